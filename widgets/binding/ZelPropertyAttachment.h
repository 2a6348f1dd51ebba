#pragma once

#include "CommsManager.h"
#include "ConnectionEventListener.h"
#include "PacketListener.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoVmPath.h"

#include <juce_data_structures/juce_data_structures.h>

namespace VantorOrvo
{
/** Ties one core property to a framework value without a widget: subscribes the
    property's full path while the client is authorised and copies every value the
    core sends into `m_value`, which any number of components may refer to.

    T is the value type, Message the property message whose `m_value` carries it. */
template <typename T, typename Message>
class ZelPropertyAttachment : public ConnectionEventListener, public PacketListener
{
public:
    /** Attaches through the process-wide comms manager. */
    ZelPropertyAttachment(const VantorOrvoVmPath& propertyPath, T initialValue)
        : ConnectionEventListener(), m_value(juce::var(initialValue)), m_lastReceived(initialValue),
          m_propertyPath(propertyPath.GetPath())
    {
        SubscribeIfAuthorised();
    }

    /** Attaches through the given comms manager, which must outlive the attachment. */
    ZelPropertyAttachment(CommsManager& commsManager, const VantorOrvoVmPath& propertyPath, T initialValue)
        : ConnectionEventListener(commsManager), m_value(juce::var(initialValue)),
          m_lastReceived(initialValue), m_propertyPath(propertyPath.GetPath())
    {
        SubscribeIfAuthorised();
    }

    ~ZelPropertyAttachment() override
    {
        if (m_commsManager != nullptr)
            m_commsManager->UnregisterForNotifications(this);
    }

    void OnConnectionAuthorised() override
    {
        m_registrationId = m_commsManager->RegisterForNotifications(this, m_propertyPath);
    }

    /** The value and the last received value keep the core's last word across a loss. */
    void OnConnectionLost() override { m_commsManager->UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        if (payload.m_targetId != m_registrationId)
            return;

        Message message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;

        m_lastReceived = static_cast<T>(message.m_value());
        m_value.setValue(juce::var(m_lastReceived));
    }

    const juce::String& GetPropertyPath() const noexcept { return m_propertyPath; }
    T GetLastReceived() const noexcept { return m_lastReceived; }

    /** The shared value; refer to it or listen to it. */
    juce::Value m_value;

protected:
    T m_lastReceived;
    juce::String m_propertyPath;
    juce::int64 m_registrationId = 0;

private:
    void SubscribeIfAuthorised()
    {
        if (m_commsManager != nullptr && m_commsManager->HasActiveConnection() &&
            m_commsManager->GetClientId() != 0)
            OnConnectionAuthorised();
    }

    JUCE_DECLARE_NON_COPYABLE(ZelPropertyAttachment)
};

using ZelBoolPropertyAttachment = ZelPropertyAttachment<bool, Vantor::ZelProperties::ZelProperty_Boolean>;
} // namespace VantorOrvo
