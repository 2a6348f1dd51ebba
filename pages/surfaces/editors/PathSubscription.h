#pragma once

#include "CommsManager.h"
#include "PacketListener.h"

#include <functional>

/** One subscription of a key editor part that moves from path to path: moving
    it or dropping it tells the core, so that what the editor subscribes it
    also unsubscribes, however often the edited key or page changes. */
class PathSubscription : public PacketListener
{
public:
    using Handler = std::function<void(const TargetedPayload&)>;

    /** `comms` must outlive the subscription. */
    PathSubscription(CommsManager& comms, Handler handler);
    ~PathSubscription() override;

    /** Drops the present path, then subscribes `fullPath`. */
    void Subscribe(const juce::String& fullPath);

    /** Unsubscribes the present path, if any. */
    void Drop();

    bool IsSubscribed() const noexcept { return m_targetId != 0; }
    const juce::String& GetPath() const noexcept { return m_path; }
    juce::int64 GetTargetId() const noexcept { return m_targetId; }

    void ProcessPayload(const TargetedPayload& payload) override;

private:
    CommsManager& m_comms;
    Handler m_handler;
    juce::String m_path;
    juce::int64 m_targetId = 0;

    JUCE_DECLARE_NON_COPYABLE(PathSubscription)
};
