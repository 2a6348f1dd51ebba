#pragma once

#include "PageContentContainer.h"
#include "PageOptionsPanel.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <memory>

class CommsManager;

/** The pages the page view has left. A page leaves the screen at once, so that the page put in
    its place shows without waiting; it is taken apart a little after that page's first frame has
    been painted (or shortly after, when no frame comes), a step a message: its options panel
    deregistered and deleted, then the pieces its content takes apart itself, then the content
    deregistered, then deleted. Each step's unsubscribes go out in one write. When the last page
    is gone, `onAllGone` is called. Message thread only. */
class RetiredPages : private juce::AsyncUpdater, private juce::Timer
{
public:
    /** How long a left page waits for the next frame before it is taken apart anyway. */
    static constexpr int kFrameWaitMs = 250;
    /** How long after the frame the first step waits. The new page's first frame is the largest
        paint of the switch: the display is still drawing it when the paint returns, and a step
        that asks the display anything (a viewport deleted asks where the pointer is) would wait
        for all of it, on the message thread, right after the paint; nor would the timers due in
        between get their turn before the step. */
    static constexpr int kAfterFrameMs = 20;

    explicit RetiredPages(CommsManager& comms);
    /** Tears down at once what is left. */
    ~RetiredPages() override;

    /** Takes a page that has left the screen (either part may be null). */
    void Add(std::unique_ptr<PageContentContainer> content, std::unique_ptr<PageOptionsPanel> panel);

    /** A frame has been painted: the pages waiting for it are taken apart `kAfterFrameMs` later. */
    void OnFramePainted();

    /** Deregisters and deletes every page left, now. */
    void TearDownAll();

    bool IsEmpty() const noexcept { return m_pages.empty(); }

    std::function<void()> onAllGone;

private:
    struct Page
    {
        std::unique_ptr<PageContentContainer> content;
        std::unique_ptr<PageOptionsPanel> panel;
        bool contentDeregistered = false;
    };

    void Start();
    /** One step of the oldest page's teardown; false when no page was left. */
    bool TearDownStep();
    void handleAsyncUpdate() override;
    void timerCallback() override;

    CommsManager& m_comms;
    std::deque<Page> m_pages;
    bool m_started = false;
    bool m_framePainted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RetiredPages)
};
