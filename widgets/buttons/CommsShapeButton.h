#pragma once

#include "ShapeButton.h"
#include "WithBoolLedStateComms.h"

namespace VantorOrvo
{
/** The shape button bound to a switch node; the owner sets its shape and border. */
class CommsShapeButton : public ShapeButton, public WithBoolLedStateComms
{
public:
    /** `commsManager` null means the process-wide comms manager. */
    CommsShapeButton(const VantorOrvoVmPath& basePath, juce::Colour normal, juce::Colour over,
                     juce::Colour down, CommsManager* commsManager = nullptr);
    ~CommsShapeButton() override;

    void OnLedStateChanged(bool ledState) override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void UpdateClickingTogglesState() override;
    void SendPressReleaseComms() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    bool m_invertLedState = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommsShapeButton)
};
} // namespace VantorOrvo
