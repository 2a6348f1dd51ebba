/*
 * Holds at most one registration with the comms manager: subscribing drops the old path first, and
 * the id that registering returns then picks the payloads handed to the handler, with 0 standing
 * for no subscription.
 */
#include "PathSubscription.h"

PathSubscription::PathSubscription(CommsManager& comms, Handler handler)
    : m_comms(comms), m_handler(std::move(handler))
{
}

PathSubscription::~PathSubscription()
{
    Drop();
}

void PathSubscription::Subscribe(const juce::String& fullPath)
{
    Drop();
    m_path = fullPath;
    m_targetId = m_comms.RegisterForNotifications(this, fullPath);
}

void PathSubscription::Drop()
{
    if (m_targetId == 0)
        return;
    m_comms.UnregisterForNotifications(this);
    m_registeredPaths.clear();
    m_targetId = 0;
    m_path.clear();
}

void PathSubscription::ProcessPayload(const TargetedPayload& payload)
{
    if (m_targetId != 0 && payload.m_targetId == m_targetId && m_handler)
        m_handler(payload);
}
