/*
 * Binds a film-strip button to a switch node in both directions. LED and validity changes drive
 * the button's state, while text and count payloads are parsed, compared with the stored values
 * and written only when they differ. Presses pass through the shared helpers first and then the
 * image button.
 */
#include "CommsImageButton.h"

#include "CoreValueBounds.h"

namespace VantorOrvo
{
CommsImageButton::CommsImageButton(CommsManager* commsManager, const juce::Image& strip, int frameCount,
                                   const VantorOrvoVmPath& path, bool invertDisplay, float hitAlphaThreshold,
                                   float overAlpha, bool vertical, const juce::String& name,
                                   bool followValidity)
    : VantorImageButton(strip, frameCount, invertDisplay, hitAlphaThreshold, overAlpha, vertical, name),
      WithBoolLedStateComms(commsManager, path, followValidity)
{
    // Bound image buttons press on mouse-down unless an owner asks for mouse-up.
    setTriggeredOnMouseDown(true);
    SetClickBehaviour(Vantor::Buttons::PressRelease);
}

CommsImageButton::~CommsImageButton()
{
    m_commsManager->UnregisterForNotifications(this);
}

void CommsImageButton::OnLedStateChanged(bool ledState)
{
    // With a click notification, so click listeners and onClick follow the core too.
    setToggleState(ledState, juce::sendNotificationSync);
}

void CommsImageButton::OnDisplayStringChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return;

    // The comparison below uses the text as bounded here, the same form that was stored last time,
    // so a repeated long text still counts as unchanged.
    const auto newText = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (m_displayString.getValue().toString() != newText)
        m_displayString = newText;
}

void CommsImageButton::OnNumberOfSelectableItemsChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;

    const int count = message.m_value();
    // The stored count starts at -1, so a first count of 0 is reported, while a second 0 in a row
    // is dropped.
    if ((int)m_numberOfSelectableItems.getValue() == count)
        return;

    // Stored before the callback runs, so an owner that reads the value from inside the callback
    // finds the new count.
    m_numberOfSelectableItems = count;
    if (m_onNumberOfSelectableItemsChanged != nullptr)
        m_onNumberOfSelectableItemsChanged(count, this);
}

void CommsImageButton::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void CommsImageButton::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}

void CommsImageButton::UpdateClickingTogglesState()
{
    setClickingTogglesState(false);
}

void CommsImageButton::SendPressReleaseComms()
{
    // True only for press-and-hold; each other click behaviour passes false.
    SendPressCommands(GetClickBehaviour() == Vantor::Buttons::PressAndHold);
}

void CommsImageButton::mouseDown(const juce::MouseEvent& e)
{
    // A right press ends here, before both the helper and the base handler, so it neither sends a
    // command nor puts the button down.
    if (e.mods.isRightButtonDown())
        return;

    PressOnMouseDown(*this, *this, e, true);
    VantorImageButton::mouseDown(e);
}

void CommsImageButton::mouseUp(const juce::MouseEvent& e)
{
    // Runs ahead of the base handler, which ends the down state and may fire the click.
    PressOnMouseUp(*this, *this);
    VantorImageButton::mouseUp(e);
}
} // namespace VantorOrvo
