/*
 * Turns a click into one command and core validity into widget state. Depending on the button's
 * click trigger, either mouseDown or mouseUp sends the command path, then hands the event to the
 * image button.
 */
#include "ActionImageButton.h"

namespace VantorOrvo
{
ActionImageButton::ActionImageButton(CommsManager* commsManager, const juce::Image& strip, int frameCount,
                                     const VantorOrvoVmPath& commandPath)
    : VantorImageButton(strip, frameCount, false, 0.0f, 1.0f, true, juce::String()),
      WithTriggerActionComms(commsManager, commandPath, VantorOrvoVmPath())
{
    SetClickBehaviour(Vantor::Buttons::PressRelease);
}

ActionImageButton::~ActionImageButton()
{
    // Dereferenced unchecked, so the manager must be non-null and outlive the button.
    m_commsManager->UnregisterForNotifications(this);
}

void ActionImageButton::SwapImageAndReposition(const juce::Image& strip, int frameCount, bool vertical,
                                               int scaleDivisor, int x, int y)
{
    // The strip goes in first because the bounds below are computed from its frame size.
    SetImageStack(strip, frameCount, vertical, true);
    // Zero or a negative divisor counts as 1, avoiding a division by zero; a 101-pixel frame with
    // divisor 2 becomes 50 wide.
    const auto divisor = juce::jmax(1, scaleDivisor);
    setBounds(x, y, GetFrameWidth() / divisor, GetFrameHeight() / divisor);
}

void ActionImageButton::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void ActionImageButton::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}

void ActionImageButton::UpdateClickingTogglesState()
{
    setClickingTogglesState(false);
}

void ActionImageButton::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isRightButtonDown() && isEnabled() && getTriggeredOnMouseDown())
        m_commsManager->CallInvokeCommandFor(m_triggerActionPath);

    VantorImageButton::mouseDown(e);
}

void ActionImageButton::mouseUp(const juce::MouseEvent& e)
{
    // Once per press, at the moment the framework fires the click.
    if (isEnabled() && !getTriggeredOnMouseDown() && isDown())
        m_commsManager->CallInvokeCommandFor(m_triggerActionPath);

    // The base handler ends the down state, so isDown() has to be read before this call.
    VantorImageButton::mouseUp(e);
}
} // namespace VantorOrvo
