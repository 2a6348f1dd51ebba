/*
 * Shows a fader's value and holds back its timed display until two things have happened, in either
 * order: the delay begun by StartFollowing has run out, and a first text value has parsed. Each
 * sets its flag and calls FollowWhenReady, and the later one switches the timed hiding on.
 */
#include "AIMFaderReadOut.h"

#include "InputFilters.h"
#include "PropertyTypes.pb.h"
#include "VmLeafNames.h"

AIMFaderReadOut::AIMFaderReadOut(CommsManager& commsManager, const VantorOrvoVmPath& faderPath, int shownMs)
    : VantorOrvoLabel(&commsManager, faderPath, juce::String("Value.DisplayString"),
                      juce::String("FaderValueLabel"), false, true),
      m_shownMs(shownMs)
{
    // It shows and hides by itself (after a fader move), never by validity.
    RemoveBasePropertyName(VantorOrvo::LeafNames::OutputValid);
    m_allowedCharacters = Vantor::InputFilters::RealAndOffAllowedChars;
    m_maxLength = 5;
    AddUnitPath(faderPath, "Value.DisplayStringUnits");
    m_delay.onElapsed = [this]
    {
        m_delayOver = true;
        FollowWhenReady();
    };
}

AIMFaderReadOut::~AIMFaderReadOut()
{
    m_delay.stopTimer();
}

void AIMFaderReadOut::StartFollowing(int delayMs)
{
    // The exchange returns the old flag, so a repeated call can't restart the delay.
    if (std::exchange(m_started, true))
        return;
    m_delay.startTimer(delayMs);
}

void AIMFaderReadOut::OnTextValueChanged(const TargetedPayload& payload)
{
    // The first value is only taken: it is the fader's state, not a move.
    VantorOrvoLabel::OnTextValueChanged(payload);
    Vantor::ZelProperties::ZelProperty_String message;
    // A body that does not parse leaves the wait open for the next value.
    if (m_valueCame || !ParsePayloadBody(payload, message))
        return;
    m_valueCame = true;
    FollowWhenReady();
}

void AIMFaderReadOut::FollowWhenReady()
{
    if (!m_delayOver || !m_valueCame || m_hideAfterDelay)
        return;
    m_hideDelayMs = m_shownMs;
    m_hideAfterDelay = true;
}
