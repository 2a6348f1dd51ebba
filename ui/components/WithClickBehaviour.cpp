/*
 * Keeps a watched button's click-toggling flag in line with its chosen behaviour. A new behaviour
 * and a click notification both lead to the same update, which prepares the flag for the next
 * click.
 */
#include "WithClickBehaviour.h"

namespace Vantor
{
WithClickBehaviour::WithClickBehaviour(juce::Button* button) : m_button(button)
{
    if (m_button != nullptr)
        m_button->addListener(this);
}

WithClickBehaviour::~WithClickBehaviour()
{
    // The pointer is not owned, so the button must outlive this object.
    if (m_button != nullptr)
        m_button->removeListener(this);
}

void WithClickBehaviour::buttonClicked(juce::Button*)
{
    // Also runs when code changes the toggle state with a click notification, so the
    // TurnOnOnly / TurnOffOnly rules follow state changes that come from the core.
    UpdateClickingTogglesState();
}

bool WithClickBehaviour::GetDisplayedToggleState() const
{
    return m_button != nullptr && m_button->getToggleState();
}

void WithClickBehaviour::SetClickBehaviour(Buttons::ClickBehaviour behaviour)
{
    if (behaviour == m_clickBehaviour)
        return;

    m_clickBehaviour = behaviour;
    UpdateClickingTogglesState();
}

void WithClickBehaviour::UpdateClickingTogglesState()
{
    if (m_button == nullptr)
        return;

    switch (m_clickBehaviour)
    {
    case Buttons::PressRelease:
        m_button->setClickingTogglesState(false);
        break;
    case Buttons::Toggle:
        m_button->setClickingTogglesState(true);
        break;
    case Buttons::TurnOnOnly:
        // An off button may toggle on; once shown on, the flag is cleared and further clicks leave
        // it on.
        m_button->setClickingTogglesState(!GetDisplayedToggleState());
        break;
    case Buttons::TurnOffOnly:
        m_button->setClickingTogglesState(GetDisplayedToggleState());
        break;
    // These leave the flag as the previous behaviour set it.
    case Buttons::None:
    case Buttons::PressAndHold:
    default:
        break;
    }
}
} // namespace Vantor
