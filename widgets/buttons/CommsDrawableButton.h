#pragma once

#include "DrawableButton.h"
#include "WithBoolLedStateComms.h"

namespace VantorOrvo
{
/** The drawable button bound to a switch node: its toggle state follows
    "BoolLedState", presses invoke the node's commands, validity enables and shows
    it, and it can show one entry of the node's "FunctionLegends" as its text. */
class CommsDrawableButton : public DrawableButton, public WithBoolLedStateComms
{
public:
    /** `commsManager` null means the process-wide comms manager. */
    CommsDrawableButton(const VantorOrvoVmPath& basePath, const juce::String& text, const juce::Font& font,
                        const IconPlacement& iconPlacement, int legendIndex = -1, bool invertLedState = false,
                        bool followValidity = true, CommsManager* commsManager = nullptr);
    /** Without text (an empty text and a plain font of height 14) and without a
        legend, pressing with the given click behaviour. */
    CommsDrawableButton(const VantorOrvoVmPath& basePath, const IconPlacement& iconPlacement,
                        Vantor::Buttons::ClickBehaviour clickBehaviour = Vantor::Buttons::PressRelease,
                        bool invertLedState = false, bool followValidity = true,
                        CommsManager* commsManager = nullptr);
    ~CommsDrawableButton() override;

    void HandleFunctionLegends(const TargetedPayload& payload);
    /** Shows the legend entry at the legend index as the button text. */
    virtual void OnFunctionLegendsChanged();

    void OnLedStateChanged(bool ledState) override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void UpdateClickingTogglesState() override;
    void SendPressReleaseComms() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    const juce::StringArray& GetFunctionLegends() const noexcept { return m_functionLegends; }

protected:
    juce::StringArray m_functionLegends;
    int m_legendIndex = -1;
    bool m_invertLedState = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommsDrawableButton)
};
} // namespace VantorOrvo
