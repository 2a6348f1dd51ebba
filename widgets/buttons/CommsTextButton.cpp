#include "CommsTextButton.h"

namespace VantorOrvo
{
CommsTextButton::CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path,
                                 juce::StringRef caption, bool outputValidityDisables, bool invertLedState,
                                 bool followValidity)
    : juce::TextButton(juce::String(caption)),
      WithBoolLedStateComms(commsManager, path, followValidity), Vantor::WithClickBehaviour(this),
      m_outputValidityDisables(outputValidityDisables), m_invertLedState(invertLedState)
{
    SetClickBehaviour(Vantor::Buttons::PressRelease);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

CommsTextButton::CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path,
                                 const VantorOrvoVmPath& textPath, bool outputValidityDisables,
                                 bool invertLedState, bool followValidity)
    : CommsTextButton(commsManager, path, juce::StringRef(), outputValidityDisables, invertLedState,
                      followValidity)
{
    m_textPath = textPath;
    RegisterTextPath();
}

CommsTextButton::~CommsTextButton()
{
    m_commsManager->UnregisterForNotifications(this);
}

void CommsTextButton::RegisterTextPath()
{
    // Stand once under the text path: drop an earlier entry (locally) before
    // subscribing again, as a reconnection needs a fresh subscription.
    m_commsManager->UnRegisterSpecificPropertyForNotifications(this, m_textPath);
    m_textPathId = m_commsManager->RegisterForNotifications(this, m_textPath);
}

void CommsTextButton::RegisterForNotifications()
{
    WithBoolLedStateComms::RegisterForNotifications();

    if (!m_textPath.IsEmpty())
        RegisterTextPath();
}

void CommsTextButton::ProcessPayload(const TargetedPayload& payload)
{
    WithBoolLedStateComms::ProcessPayload(payload);

    if (m_textPathId == 0 || payload.m_targetId != m_textPathId)
        return;

    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return;

    const auto newText = juce::String::fromUTF8(message.m_value().data(), (int)message.m_value().size());
    if (newText != getButtonText())
    {
        setButtonText(newText);
        repaint();
    }
}

void CommsTextButton::OnLedStateChanged(bool ledState)
{
    setToggleState(ledState != m_invertLedState, juce::sendNotificationSync);
}

void CommsTextButton::InputValidityChangedInternal()
{
    if (m_outputValidityDisables)
        setEnabled(IsInputValid() && IsOutputValid());
    else
        setEnabled(IsInputValid());
}

void CommsTextButton::OutputValidityChangedInternal()
{
    if (m_outputValidityDisables)
        setEnabled(IsInputValid() && IsOutputValid());
    else
        setVisible(IsOutputValid());
}

void CommsTextButton::UpdateClickingTogglesState()
{
    setClickingTogglesState(false);
}

void CommsTextButton::mouseDown(const juce::MouseEvent& e)
{
    // Commands go out on mouse-down whatever the button's click trigger.
    if (!e.mods.isRightButtonDown() && isEnabled())
        RunStandardPress(GetClickBehaviour(), GetDisplayedToggleState());

    juce::TextButton::mouseDown(e);
}

bool CommsTextButton::hitTest(int x, int y)
{
    if (!juce::TextButton::hitTest(x, y))
        return false;

    if (m_hitArea.getWidth() > 0 && m_hitArea.getHeight() > 0)
        return m_hitArea.contains(x, y);

    return true;
}

void CommsTextButton::enablementChanged()
{
    setMouseCursor(isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    juce::TextButton::enablementChanged();
}
} // namespace VantorOrvo
