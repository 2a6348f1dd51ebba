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
    A part or component deleted before then is skipped. The owner of the parts owns
    the scheduler and keeps it alive as long as they are. Message thread only. */
class RepaintScheduler : private juce::AsyncUpdater
{
public:
    RepaintScheduler();
    ~RepaintScheduler() override;

    /** Asks for `area` of `component` (in its own coordinates) to be repainted with
        `part`, the component or one of its parents, at the next flush. Nothing is
        asked while the component, or one of its parents below the part, is hidden:
        its own repaint would not reach the screen either. */
    void RequestRepaint(juce::Component& part, juce::Component& component, juce::Rectangle<int> area);

    /** Repaints every part asked for since the last flush, once each over the union
        of its areas, and forgets the requests. Returns how many parts were repainted. */
    int Flush();

private:
    void handleAsyncUpdate() override;

    struct Request
    {
        const juce::Component* key; // the part's address, to group by; the pointer below says if it lives
        juce::Component::SafePointer<juce::Component> part;
        juce::Rectangle<int> area; // in the part's coordinates
    };
    std::vector<Request> m_requests; // storage reused from frame to frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RepaintScheduler)
};
} // namespace Vantor
