#pragma once

// Follows one boolean leaf of the core through a comms manager, for tests against the real
// stand-in core: the last value heard and how many values came.

#include "CommsManager.h"
#include "VantorOrvoBaseWidget.h"

class BoolLeafWatcher : public PacketListener
{
public:
    BoolLeafWatcher(CommsManager& comms, const juce::String& path) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, path);
    }
    ~BoolLeafWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (payload.m_targetId == m_id && VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_value = message.m_value();
            ++m_received;
        }
    }

    bool m_value = false;
    int m_received = 0;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};
