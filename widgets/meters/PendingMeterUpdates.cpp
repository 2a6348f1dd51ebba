#include "PendingMeterUpdates.h"

#include <algorithm>

JUCE_IMPLEMENT_SINGLETON(PendingMeterUpdates)

PendingMeterUpdates::Client::~Client()
{
    if (m_queued)
        if (auto* updates = PendingMeterUpdates::getInstanceWithoutCreating())
            updates->Cancel(*this);
}

void PendingMeterUpdates::Client::QueuePendingUpdate()
{
    if (!m_queued)
        PendingMeterUpdates::getInstance()->Add(*this);
}

PendingMeterUpdates::~PendingMeterUpdates()
{
    cancelPendingUpdate();

    for (auto* list : {&m_queued, &m_running})
        for (auto* client : *list)
            if (client != nullptr)
                client->m_queued = false;

    clearSingletonInstance();
}

void PendingMeterUpdates::Add(Client& client)
{
    client.m_queued = true;
    m_queued.push_back(&client);
    triggerAsyncUpdate();
}

void PendingMeterUpdates::Cancel(Client& client)
{
    for (auto* list : {&m_queued, &m_running})
        std::replace(list->begin(), list->end(), &client, static_cast<Client*>(nullptr));

    client.m_queued = false;
}

void PendingMeterUpdates::handleAsyncUpdate()
{
    // An update that runs a nested message loop must not start another batch
    // over the one in hand: that one goes on the next message.
    if (m_isRunning)
    {
        triggerAsyncUpdate();
        return;
    }

    const juce::ScopedValueSetter<bool> running(m_isRunning, true);

    // Meters that queue again while this batch runs wait for the next message.
    m_running.swap(m_queued);

    for (size_t i = 0; i < m_running.size(); ++i)
    {
        if (auto* client = m_running[i])
        {
            m_running[i] = nullptr;
            client->m_queued = false;
            client->RunPendingUpdate();
        }
    }

    m_running.clear();
}
