#include "PartsBuiltLater.h"

#include "CommsManager.h"

PartsBuiltLater::PartsBuiltLater(CommsManager& comms) : m_comms(comms) {}

PartsBuiltLater::~PartsBuiltLater()
{
    stopTimer();
    cancelPendingUpdate();
}

void PartsBuiltLater::Add(Part part)
{
    m_parts.push_back(std::move(part));
    if (m_started)
        triggerAsyncUpdate();
    else if (!isTimerRunning())
        startTimer(kFrameWaitMs);
}

void PartsBuiltLater::FillIn()
{
    if (!m_started)
        Start();
}

void PartsBuiltLater::Start()
{
    stopTimer();
    m_started = true;
    if (IsFillingIn())
        triggerAsyncUpdate();
}

bool PartsBuiltLater::BuildNext()
{
    if (m_parts.empty())
        return false;

    // Taken off the queue first: a part may queue others.
    auto part = std::move(m_parts.front());
    m_parts.pop_front();

    const CommsManager::ScopedSendBatch batch(m_comms);
    if (const auto* built = part(); built != nullptr && m_registered)
        built->RegisterChildren();
    return true;
}

void PartsBuiltLater::Stop()
{
    m_parts.clear();
    stopTimer();
    cancelPendingUpdate();
}

void PartsBuiltLater::handleAsyncUpdate()
{
    BuildNext();
    // Posted again rather than looped: what arrived meanwhile (the core's answers, the
    // window's frame, the heartbeat's tick) runs before the next part.
    if (IsFillingIn())
        triggerAsyncUpdate();
}

void PartsBuiltLater::timerCallback()
{
    Start();
}
