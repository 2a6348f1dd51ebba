/*
 * Keeps a switch's LED state and colour from incoming payloads and sends its presses as commands
 * below the base path. A payload is parsed, stored and handed to a virtual change hook. A press
 * runs the other way: a mouse entry point calls RunStandardPress, which asks
 * ShouldSendPressRelease and then sends through TriggerPressReleaseAction, at once or when the
 * confirmation hook calls back. SendPressCommands and ReleaseHeldPress share m_holdPending, so a
 * release goes out only after a held press.
 */
#include "WithBoolLedStateComms.h"

#include "LedColourMapper.h"
#include "VmLeafNames.h"

#include <utility>

namespace VantorOrvo
{
WithBoolLedStateComms::WithBoolLedStateComms(CommsManager* commsManager, const VantorOrvoVmPath& path,
                                             bool followValidity)
    : VantorOrvoBaseWidget(commsManager, path, followValidity)
{
    AddBinding(VantorOrvo::LeafNames::BoolLedState,
               [this](const TargetedPayload& payload) { HandleLedStatePayload(payload); });
}

WithBoolLedStateComms::~WithBoolLedStateComms() = default;

void WithBoolLedStateComms::HandleLedStatePayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    // A refused body leaves the last state in place, while an empty one is accepted as the
    // message's default and still reaches the hook.
    if (!ParsePayloadBody(payload, message))
        return;

    // Every accepted value is passed on, also a repeated one.
    m_ledState = message.m_value();
    OnLedStateChanged(m_ledState);
}

void WithBoolLedStateComms::HandleLedColourPayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_LedColourType message;
    if (!ParsePayloadBody(payload, message))
        return;

    // Unlike the LED state, a repeated colour type stops here. The field starts as
    // LedColourType_NotSet, so a first payload with that value calls no hook and m_ledColour stays
    // transparent.
    const auto value = message.m_value();
    if (value == m_ledColourType)
        return;

    m_ledColourType = value;
    auto colour = Vantor::LedColourMapper::GetJuceColourFromLedColour(value);
    if (m_colourTransform != nullptr)
        colour = m_colourTransform(value, colour);

    m_ledColour = colour;
    OnLedColourChanged(m_ledColour, m_ledColourType);
}

// Decides from the shown state, not m_ledState: TurnOnOnly on a button shown as on gives false,
// shown as off gives true. A behaviour not listed sends.
bool WithBoolLedStateComms::ShouldSendPressRelease(Vantor::Buttons::ClickBehaviour behaviour, bool shownState)
{
    switch (behaviour)
    {
    case Vantor::Buttons::None:
        return false;
    case Vantor::Buttons::TurnOnOnly:
        return !shownState;
    case Vantor::Buttons::TurnOffOnly:
        return shownState;
    case Vantor::Buttons::PressRelease:
    case Vantor::Buttons::Toggle:
    case Vantor::Buttons::PressAndHold:
    default:
        return true;
    }
}

void WithBoolLedStateComms::TriggerPressReleaseAction(bool shownState)
{
    if (m_pressReleaseConfirmation == nullptr)
    {
        SendPressReleaseComms();
        return;
    }

    if (m_aliveToken == nullptr)
        m_aliveToken = std::make_shared<bool>(true);
    // Captured weakly, because a shared copy inside the action would keep the token from ever
    // expiring.
    std::weak_ptr<bool> alive = m_aliveToken;
    m_pressReleaseConfirmation(
        [this, alive]
        {
            if (!alive.expired())
                SendPressReleaseComms();
        },
        shownState);
}

void WithBoolLedStateComms::SendPressReleaseComms()
{
    m_commsManager->CallInvokeCommandFor(GetSendPrePressPath());
    m_commsManager->CallInvokeCommandFor(GetSendPressReleasePath());
}

void WithBoolLedStateComms::SendPressCommands(bool pressAndHold)
{
    m_commsManager->CallInvokeCommandFor(GetSendPrePressPath());

    if (pressAndHold)
    {
        m_commsManager->CallInvokeCommandFor(GetSendPressOnlyPath());
        m_holdPending = true;
    }
    else
    {
        m_commsManager->CallInvokeCommandFor(GetSendPressReleasePath());
    }
}

void WithBoolLedStateComms::ReleaseHeldPress()
{
    // The flag is cleared as it is read, so a second call sends nothing.
    if (std::exchange(m_holdPending, false))
        m_commsManager->CallInvokeCommandFor(GetSendReleasePath());
}

void WithBoolLedStateComms::PressOnMouseDown(juce::Button& button, const Vantor::WithClickBehaviour& click,
                                             const juce::MouseEvent& e, bool onlyWhenTriggeredOnMouseDown)
{
    if (e.mods.isRightButtonDown() || !button.isEnabled())
        return;
    if (onlyWhenTriggeredOnMouseDown && !button.getTriggeredOnMouseDown())
        return;
    RunStandardPress(click.GetClickBehaviour(), click.GetDisplayedToggleState());
}

void WithBoolLedStateComms::PressOnMouseUp(juce::Button& button, const Vantor::WithClickBehaviour& click)
{
    if (click.GetClickBehaviour() == Vantor::Buttons::PressAndHold)
        ReleaseHeldPress();
    else if (button.isDown() && !button.getTriggeredOnMouseDown())
        RunStandardPress(click.GetClickBehaviour(), click.GetDisplayedToggleState());
}

void WithBoolLedStateComms::RunStandardPress(Vantor::Buttons::ClickBehaviour behaviour, bool shownState)
{
    if (ShouldSendPressRelease(behaviour, shownState))
        TriggerPressReleaseAction(shownState);
}
} // namespace VantorOrvo
