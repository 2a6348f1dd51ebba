/*
 * Spreads the deletion of left pages over the message loop. Add queues a page and starts a timer,
 * which the first painted frame restarts with a shorter wait; the timer then sets off a chain of
 * async updates, each running one step on the front page until the queue is empty. TearDownAll
 * runs the same steps in one loop.
 */
#include "RetiredPages.h"

#include "CommsManager.h"

#include <utility>

RetiredPages::RetiredPages(CommsManager& comms) : m_comms(comms) {}

RetiredPages::~RetiredPages()
{
    stopTimer();
    cancelPendingUpdate();
    // Cleared first, as the last step of TearDownAll would otherwise call it during destruction.
    onAllGone = nullptr;
    TearDownAll();
}

void RetiredPages::Add(std::unique_ptr<PageContentContainer> content, std::unique_ptr<PageOptionsPanel> panel)
{
    if (content == nullptr && panel == nullptr)
        return;
    m_pages.push_back({std::move(content), std::move(panel)});
    // A page added during a run is reached by the chain already going; one added during the wait
    // shares the running timer.
    if (!m_started && !isTimerRunning())
        startTimer(kFrameWaitMs);
}

void RetiredPages::OnFramePainted()
{
    // Frames come every few milliseconds while the new page settles: the first one counts.
    if (m_pages.empty() || m_started || std::exchange(m_framePainted, true))
        return;
    // Replaces the wait still running: a frame 30 ms after Add starts the teardown at about 50 ms,
    // not 250.
    startTimer(kAfterFrameMs);
}

void RetiredPages::Start()
{
    stopTimer();
    m_started = true;
    m_framePainted = false;
    triggerAsyncUpdate();
}

void RetiredPages::TearDownAll()
{
    stopTimer();
    cancelPendingUpdate();
    m_framePainted = false;
    const CommsManager::ScopedSendBatch batch(m_comms);
    while (TearDownStep())
    {
    }
}

// Each call takes the first branch that applies: a page with a panel and three content pieces goes
// in six calls (panel, three pieces, deregistering, deletion).
bool RetiredPages::TearDownStep()
{
    if (m_pages.empty())
        return false;

    auto& page = m_pages.front();
    {
        const CommsManager::ScopedSendBatch batch(m_comms);
        // Deregistered before deleted: the comms manager holds plain pointers to the widgets.
        if (page.panel != nullptr)
        {
            page.panel->DeregisterChildren();
            page.panel.reset();
        }
        else if (page.content != nullptr && !page.contentDeregistered && page.content->TakeApartPiece())
        {
        }
        else if (page.content != nullptr && !page.contentDeregistered)
        {
            page.content->DeregisterChildren();
            page.contentDeregistered = true;
        }
        else
        {
            page.content.reset();
        }
    }

    if (page.content == nullptr && page.panel == nullptr)
    {
        m_pages.pop_front();
        if (m_pages.empty())
        {
            m_started = false;
            if (onAllGone)
                onAllGone();
        }
    }
    return true;
}

void RetiredPages::handleAsyncUpdate()
{
    TearDownStep();
    // Posted again rather than looped: the new page's messages and frames come between the steps.
    if (!m_pages.empty())
        triggerAsyncUpdate();
}

void RetiredPages::timerCallback()
{
    Start();
}
