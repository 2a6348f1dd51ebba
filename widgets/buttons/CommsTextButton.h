#pragma once

#include "WithBoolLedStateComms.h"
#include "WithClickBehaviour.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VantorOrvo
{
/** A text button bound to a switch node: its toggle state follows "BoolLedState"
    (inverted on request), a press sends the switch's commands on mouse-down, and
    its caption can follow a text leaf of the core. */
class CommsTextButton : public juce::TextButton,
                        public WithBoolLedStateComms,
                        public Vantor::WithClickBehaviour
{
public:
    CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path, juce::StringRef caption,
                    bool outputValidityDisables, bool invertLedState, bool followValidity);
    /** As above; spares a string literal the choice between a caption and a text path. */
    CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path, const char* caption,
                    bool outputValidityDisables, bool invertLedState, bool followValidity)
        : CommsTextButton(commsManager, path, juce::StringRef(caption), outputValidityDisables,
                          invertLedState, followValidity)
    {
    }
    /** The caption follows the text the core sends for `textPath` (a full path). */
    CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path,
                    const VantorOrvoVmPath& textPath, bool outputValidityDisables, bool invertLedState,
                    bool followValidity);
    ~CommsTextButton() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    /** Registers the bindings and the text path, so a caption keeps following its
        text leaf after the button was deregistered and registered again. */
    void RegisterForNotifications() override;
    void OnLedStateChanged(bool ledState) override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void UpdateClickingTogglesState() override;

    void mouseDown(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void enablementChanged() override;

    /** When not empty, only points inside it take clicks (button coordinates). */
    juce::Rectangle<int> m_hitArea;

protected:
    bool m_outputValidityDisables = false;
    bool m_invertLedState = false;
    VantorOrvoVmPath m_textPath;
    juce::int64 m_textPathId = 0;

private:
    void RegisterTextPath();

    /** The source of the button's toggle state, so that a change of the LED state tells the
        state's listeners at once instead of posting a message per button. */
    class LedToggleSource;
    juce::ReferenceCountedObjectPtr<LedToggleSource> m_ledToggleSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommsTextButton)
};
} // namespace VantorOrvo
