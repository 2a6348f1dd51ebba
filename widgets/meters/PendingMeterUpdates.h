#pragma once

#include <juce_events/juce_events.h>

#include <vector>

/** Runs the deferred display updates of meters together, on one later message.

    A meter whose values moved queues itself here instead of posting a message
    of its own; while its update is queued it does not queue again, and the
    update shows whatever the meter holds when it runs. So a page of thousands
    of meters costs one message per batch of values, and none while nothing
    moves. Message thread only.
*/
class PendingMeterUpdates : private juce::AsyncUpdater, private juce::DeletedAtShutdown
{
public:
    /** A meter with a deferred update. Leaving the queue on destruction means
        an update never reaches a meter that is gone. */
    class Client
    {
    public:
        virtual ~Client();

        /** Called on the later message, once however often the meter queued. */
        virtual void RunPendingUpdate() = 0;

    protected:
        /** Queues the update unless it is queued already. */
        void QueuePendingUpdate();

        bool IsPendingUpdateQueued() const noexcept { return m_queued; }

    private:
        friend class PendingMeterUpdates;
        bool m_queued = false;
    };

    ~PendingMeterUpdates() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(PendingMeterUpdates)

private:
    PendingMeterUpdates() = default;

    void Add(Client& client);
    void Cancel(Client& client);
    void handleAsyncUpdate() override;

    std::vector<Client*> m_queued;
    std::vector<Client*> m_running; // the batch being run; storage reused
    bool m_isRunning = false;
};
