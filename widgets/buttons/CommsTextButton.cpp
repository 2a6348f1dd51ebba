#include "CommsTextButton.h"

#include "CoreValueBounds.h"

#include <utility>

namespace VantorOrvo
{
/** Keeps the toggle state as the framework's own source does, except that a change made while
    held reaches the listeners synchronously when the hold ends. The framework's source posts a
    message per change: a value reaching the switches of a page of thousands of buttons would queue
    thousands of messages, each of which only tells the button what it already shows. */
class CommsTextButton::LedToggleSource : public juce::Value::ValueSource
{
public:
    explicit LedToggleSource(const juce::var& initialValue) : m_value(initialValue) {}

    juce::var getValue() const override { return m_value; }

    void setValue(const juce::var& newValue) override
    {
        if (newValue.equalsWithSameType(m_value))
            return;

        m_value = newValue;

        if (m_holding)
            m_changedWhileHeld = true;
        else
            sendChangeMessage(false);
    }

    /** Holds the listeners' notification for the length of its life. */
    struct Hold
    {
        explicit Hold(LedToggleSource& source) : m_source(&source) { m_source->m_holding = true; }

        ~Hold()
        {
            m_source->m_holding = false;

            if (std::exchange(m_source->m_changedWhileHeld, false))
                m_source->sendChangeMessage(true);
        }

        // Keeps the source while the button it serves may be deleted by its own click listeners.
        juce::ReferenceCountedObjectPtr<LedToggleSource> m_source;
    };

private:
    juce::var m_value;
    bool m_holding = false;
    bool m_changedWhileHeld = false;
};

CommsTextButton::CommsTextButton(CommsManager* commsManager, const VantorOrvoVmPath& path,
                                 juce::StringRef caption, bool outputValidityDisables, bool invertLedState,
                                 bool followValidity)
    : juce::TextButton(juce::String(caption)),
      WithBoolLedStateComms(commsManager, path, followValidity), Vantor::WithClickBehaviour(this),
      m_outputValidityDisables(outputValidityDisables), m_invertLedState(invertLedState),
      m_ledToggleSource(new LedToggleSource(getToggleStateValue().getValue()))
{
    getToggleStateValue().referTo(juce::Value(m_ledToggleSource.get()));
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

    const auto newText = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (newText != getButtonText())
    {
        setButtonText(newText);
        repaint();
    }
}

void CommsTextButton::OnLedStateChanged(bool ledState)
{
    // The state's listeners hear of it once the button has taken it: the button's own listener
    // then finds nothing to do. An owner may have made the state refer to a value of its own.
    if (&getToggleStateValue().getValueSource() == m_ledToggleSource.get())
    {
        const LedToggleSource::Hold hold(*m_ledToggleSource);
        setToggleState(ledState != m_invertLedState, juce::sendNotificationSync);
        return;
    }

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
