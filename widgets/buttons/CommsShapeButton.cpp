/*
 * Connects a shape button to a switch node: LED and validity callbacks set its toggle, enabled and
 * visible state, and mouse events go to the shared press helpers before the shape button handles
 * them.
 */
#include "CommsShapeButton.h"

#include "VantorOrvoCommsManager.h"

namespace VantorOrvo
{
CommsShapeButton::CommsShapeButton(const VantorOrvoVmPath& basePath, juce::Colour normal, juce::Colour over,
                                   juce::Colour down, CommsManager* commsManager)
    : ShapeButton(juce::String(), normal, over, down),
      WithBoolLedStateComms(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, true)
{
    SetClickBehaviour(Vantor::Buttons::PressRelease);
}

CommsShapeButton::~CommsShapeButton()
{
    m_commsManager->UnregisterForNotifications(this);
}

void CommsShapeButton::OnLedStateChanged(bool ledState)
{
    // Inversion starts off and nothing here turns it on, though a derived class can; LED true
    // would then show as untoggled.
    setToggleState(ledState != m_invertLedState, juce::sendNotificationSync);
}

void CommsShapeButton::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void CommsShapeButton::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}

void CommsShapeButton::UpdateClickingTogglesState()
{
    setClickingTogglesState(false);
}

void CommsShapeButton::SendPressReleaseComms()
{
    SendPressCommands(GetClickBehaviour() == Vantor::Buttons::PressAndHold);
}

void CommsShapeButton::mouseDown(const juce::MouseEvent& e)
{
    PressOnMouseDown(*this, *this, e, false);
    ShapeButton::mouseDown(e);
}

void CommsShapeButton::mouseUp(const juce::MouseEvent& e)
{
    // Kept before the base call, which changes the down state.
    PressOnMouseUp(*this, *this);
    ShapeButton::mouseUp(e);
}
} // namespace VantorOrvo
