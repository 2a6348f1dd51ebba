#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Vantor
{
/** Gathers the repaints that many small components of a page ask for and repaints
    each part holding them once a frame, over the union of what was asked.

    A grid of hundreds of strips with a handful of meters each would otherwise hand
    the window one repaint per meter that moved; through here every part whose meters
    moved costs one, and a frame where nothing moved costs none. Everything asked for
    while one message runs (a drain of meter data) is repainted on the next message.
    The owner of the parts owns the scheduler. Message thread only. */
class RepaintScheduler : private juce::AsyncUpdater
{
public:
    /** A part's place in the scheduler: the area its children asked for since the
        last flush. The part's component owns it (as a member), so a part deleted
        before the flush leaves the scheduler on its way and costs no lookup. */
    class Part
    {
    public:
        explicit Part(juce::Component& component) : m_component(component) {}
        ~Part();

        juce::Component& GetComponent() const noexcept { return m_component; }

    private:
        friend class RepaintScheduler;

        juce::Component& m_component;
        RepaintScheduler* m_queuedWith = nullptr; // set while waiting for a flush
        juce::Rectangle<int> m_area;              // in the part's coordinates

        JUCE_DECLARE_NON_COPYABLE(Part)
    };

    RepaintScheduler();
    ~RepaintScheduler() override;

    /** Asks for `area` of `component` (in its own coordinates) to be repainted with
        `part`, whose component is the component or one of its parents, at the next
        flush. Nothing is asked while the component, or one of its parents below the
        part, is hidden: its own repaint would not reach the screen either. */
    void RequestRepaint(Part& part, juce::Component& component, juce::Rectangle<int> area);

    /** Repaints every part asked for since the last flush, once each over the union
        of its areas, and forgets the requests. Returns how many parts were repainted. */
    int Flush();

private:
    void handleAsyncUpdate() override;
    void Forget(Part& part);

    std::vector<Part*> m_queued;   // each at most once
    std::vector<Part*> m_flushing; // storage reused from frame to frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RepaintScheduler)
};
} // namespace Vantor
