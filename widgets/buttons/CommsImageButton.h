#pragma once

#include "VantorImageButton.h"
#include "WithBoolLedStateComms.h"

#include <functional>

namespace VantorOrvo
{
/** A film-strip image button bound to a switch node: its toggle state follows
    "BoolLedState", a press sends the switch's commands (press-and-hold sends
    "SendPrePress" and "SendPressOnly" on press and "SendRelease" on release), and
    owners may bind a display string and a count of selectable items to it. */
class CommsImageButton : public VantorImageButton, public WithBoolLedStateComms
{
public:
    using NumberOfSelectableItemsCallback = std::function<void(int count, CommsImageButton* button)>;

    CommsImageButton(CommsManager* commsManager, const juce::Image& strip, int frameCount,
                     const VantorOrvoVmPath& path, bool invertDisplay, float hitAlphaThreshold,
                     float overOpacity, bool vertical, const juce::String& name, bool followValidity);
    ~CommsImageButton() override;

    void OnLedStateChanged(bool ledState) override;
    /** Handler for a string leaf an owner binds ("DisplayString"). */
    virtual void OnDisplayStringChanged(const TargetedPayload& payload);
    /** Handler for an integer leaf an owner binds ("NumberOfSelectableItems"). */
    virtual void OnNumberOfSelectableItemsChanged(const TargetedPayload& payload);
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    /** The shown state comes from the core only: clicking never toggles. */
    void UpdateClickingTogglesState() override;
    void SendPressReleaseComms() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::Value m_displayString{juce::var(juce::String())};
    juce::Value m_numberOfSelectableItems{juce::var(-1)};
    NumberOfSelectableItemsCallback m_onNumberOfSelectableItemsChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommsImageButton)
};
} // namespace VantorOrvo
