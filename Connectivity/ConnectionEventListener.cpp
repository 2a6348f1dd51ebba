/*
 * Ties a listener's place in a comms manager's list to its lifetime: construction adds it,
 * destruction removes it unless m_commsManager has been cleared by then.
 */
#include "ConnectionEventListener.h"
#include "VantorOrvoCommsManager.h"

ConnectionEventListener::ConnectionEventListener()
    : ConnectionEventListener(VantorOrvoCommsManagerInstance::Get())
{
}

ConnectionEventListener::ConnectionEventListener(CommsManager& commsManager) : m_commsManager(&commsManager)
{
    m_commsManager->AddConnectionEventListener(this);
}

ConnectionEventListener::~ConnectionEventListener()
{
    if (m_commsManager != nullptr)
        m_commsManager->RemoveConnectionEventListener(this);
}
