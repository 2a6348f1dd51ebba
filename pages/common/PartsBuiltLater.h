#pragma once

#include "ContentContainer.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

class CommsManager;

/** The parts of a page that its first frame does not need, built after that frame on later
    messages: one part a message, in the order they were asked for, so that the page shows at once
    and no single message holds the message thread for the whole page (the connection's heartbeat
    and the window's frames go on between the parts). The page view has them built at once, off
    screen, and shows the page when they are all there; a page built outside the page view starts
    them after `kFrameWaitMs`.

    A part is made by a function that adds it where it belongs and returns the container holding
    its bound controls (or null). When the page's controls are registered at that moment the
    part's are registered at once, and what they subscribe goes out in one write with the part;
    otherwise they wait unregistered, as the rest of the page does. A part not yet built when the
    page stops filling in (it has been left) is never built. Message thread only. */
class PartsBuiltLater : private juce::AsyncUpdater, private juce::Timer
{
public:
    using Part = std::function<const VantorOrvo::ContentContainer*()>;

    /** How long the first part waits when nothing starts the parts. */
    static constexpr int kFrameWaitMs = 250;

    explicit PartsBuiltLater(CommsManager& comms);
    ~PartsBuiltLater() override;

    /** Queues `part` after those already queued. */
    void Add(Part part);

    /** The parts follow from the next message on, without waiting for a frame: the page view
        builds the page off screen and shows it once every part is there. */
    void FillIn();

    /** Whether the page's controls are registered now; the parts built from then on follow. */
    void SetRegistered(bool registered) noexcept { m_registered = registered; }

    /** Whether parts are still to come. */
    bool IsFillingIn() const noexcept { return !m_parts.empty(); }

    /** Builds the next part now; false when none was left. */
    bool BuildNext();

    /** Drops the parts still to come. */
    void Stop();

private:
    void Start();
    void handleAsyncUpdate() override;
    void timerCallback() override;

    CommsManager& m_comms;
    std::deque<Part> m_parts;
    bool m_registered = false;
    bool m_started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PartsBuiltLater)
};
