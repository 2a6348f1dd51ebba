/*
 * Carries core values into a drawable button and presses back out. Incoming payloads set the
 * toggle state, the enabled and visible flags and, if a legend index was given, the text. The
 * mouse handlers run the shared press helpers before the framework's own handling, and
 * SendPressReleaseComms tells the sender whether the button is in press-and-hold mode.
 */
#include "CommsDrawableButton.h"

#include "VantorOrvoCommsManager.h"

namespace VantorOrvo
{
CommsDrawableButton::CommsDrawableButton(const VantorOrvoVmPath& basePath, const juce::String& newText,
                                         const juce::Font& font, const IconPlacement& iconPlacement,
                                         int legendIndex, bool invertLedState, bool followValidity,
                                         CommsManager* commsManager)
    : DrawableButton(iconPlacement, newText, font),
      WithBoolLedStateComms(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, followValidity),
      m_legendIndex(legendIndex), m_invertLedState(invertLedState)
{
    SetClickBehaviour(Vantor::Buttons::PressRelease);

    // A negative index, such as the -1 passed by the constructor without text, adds no binding, so
    // no legend payload can replace the text.
    if (m_legendIndex >= 0)
        AddBinding("FunctionLegends",
                   [this](const TargetedPayload& payload) { HandleFunctionLegends(payload); });
}

CommsDrawableButton::CommsDrawableButton(const VantorOrvoVmPath& basePath, const IconPlacement& iconPlacement,
                                         Vantor::Buttons::ClickBehaviour clickBehaviour, bool invertLedState,
                                         bool followValidity, CommsManager* commsManager)
    : CommsDrawableButton(basePath, juce::String(), juce::Font(14.0f), iconPlacement, -1, invertLedState,
                          followValidity, commsManager)
{
    // Replaces the PressRelease that the delegated constructor has just set.
    SetClickBehaviour(clickBehaviour);
}

CommsDrawableButton::~CommsDrawableButton()
{
    m_commsManager->UnregisterForNotifications(this);
}

void CommsDrawableButton::HandleFunctionLegends(const TargetedPayload& payload)
{
    if (ParseStringArrayBody(payload, m_functionLegends, *m_commsManager,
                             VantorOrvo::CoreValueBounds::kMaxLegends))
        OnFunctionLegendsChanged();
}

void CommsDrawableButton::OnFunctionLegendsChanged()
{
    // An index outside the list gives empty text: with three legends, index 2 shows the last one
    // and index 3 clears the button.
    const auto newText = juce::isPositiveAndBelow(m_legendIndex, m_functionLegends.size())
                             ? m_functionLegends[m_legendIndex]
                             : juce::String();

    // Unchanged text stops here, sparing a layout and a repaint when the core repeats its legends.
    if (newText == getButtonText())
        return;

    setButtonText(newText);
    // New text leaves the bounds as they are, so the layout has to be asked for explicitly.
    resized();
    repaint();
}

void CommsDrawableButton::OnLedStateChanged(bool ledState)
{
    // The inequality flips the state only when inversion is on: LED true with inversion true gives
    // false, LED true without it gives true.
    setToggleState(ledState != m_invertLedState, juce::sendNotificationSync);
}

void CommsDrawableButton::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void CommsDrawableButton::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}

void CommsDrawableButton::UpdateClickingTogglesState()
{
    setClickingTogglesState(false);
}

void CommsDrawableButton::SendPressReleaseComms()
{
    SendPressCommands(GetClickBehaviour() == Vantor::Buttons::PressAndHold);
}

void CommsDrawableButton::mouseDown(const juce::MouseEvent& e)
{
    PressOnMouseDown(*this, *this, e, true);
    DrawableButton::mouseDown(e);
}

void CommsDrawableButton::mouseUp(const juce::MouseEvent& e)
{
    PressOnMouseUp(*this, *this);
    DrawableButton::mouseUp(e);
}
} // namespace VantorOrvo
