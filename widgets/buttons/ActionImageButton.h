#pragma once

#include "SwappableAndPositionableImageComponent.h"
#include "VantorImageButton.h"
#include "WithTriggerActionComms.h"

namespace VantorOrvo
{
/** An image button that invokes one command when the framework fires its click,
    follows the command node's input validity, and can swap its strip and move. */
class ActionImageButton : public VantorImageButton,
                          public WithTriggerActionComms,
                          public Vantor::SwappableAndPositionableImageComponent
{
public:
    ActionImageButton(CommsManager* commsManager, const juce::Image& strip, int frameCount,
                      const VantorOrvoVmPath& commandPath);
    ~ActionImageButton() override;

    void SwapImageAndReposition(const juce::Image& strip, int frameCount, bool vertical, int scaleDivisor,
                                int x, int y) override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void UpdateClickingTogglesState() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ActionImageButton)
};
} // namespace VantorOrvo
