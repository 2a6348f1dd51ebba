#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace Vantor
{
/** Passes a component's repaints on one by one, or, while held, gathers every repaint that
    reaches it (its own and those its children pass up) and asks for their union once when
    released. A repaint of the whole component is passed on at once and covers the rest.

    A change that shows, hides, resizes and restyles many children of a strip part at once would
    otherwise hand the window one repaint per child; held through the change, the part costs one.
    The gate is the component's cached image: the component paints exactly as it would without
    it. Message thread only. */
class RepaintGate : public juce::CachedComponentImage
{
public:
    /** The gate of `component`, attached on first use (the component owns it). Null when the
        component already has another cached image, which is left alone. Attach gates when the
        component is made: attaching asks for one repaint of the whole component. */
    static RepaintGate* Attach(juce::Component& component);

    void Hold() noexcept { m_held = true; }

    /** Stops gathering and asks for what was gathered, if anything, in one repaint. */
    void Release();

    bool IsHeld() const noexcept { return m_held; }

    /** Runs `change` while dropping every repaint that reaches the gate, for a change that asks
        for a repaint but alters no pixel (a component's opacity following what covers it). */
    template <typename Change> void Dropping(Change&& change)
    {
        const auto wasDropping = std::exchange(m_dropping, true);
        change();
        m_dropping = wasDropping;
    }

    /** The gate of `component` or of its nearest parent that has one, or null. */
    static RepaintGate* Nearest(juce::Component& component);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

private:
    explicit RepaintGate(juce::Component& owner) : m_owner(owner) {}

    /** The part of `area` (the owner's coordinates) that a repaint asked now would carry up to
        the window: clipped by every parent, empty while one of them is hidden. */
    juce::Rectangle<int> ReachingWindow(juce::Rectangle<int> area) const;

    juce::Component& m_owner;
    juce::Rectangle<int> m_gathered;    // in the owner's coordinates
    juce::Rectangle<int> m_passedWhole; // the owner's bounds last passed on whole while held
    bool m_held = false;
    bool m_dropping = false;

    JUCE_DECLARE_NON_COPYABLE(RepaintGate)
};

/** Holds the gates of the components added to it and releases them when it goes; a component
    deleted meanwhile is passed over. */
class HeldRepaints
{
public:
    HeldRepaints() = default;
    ~HeldRepaints();

    /** Holds `component`'s gate, if it has one, until this goes. */
    void Add(juce::Component& component);

private:
    std::vector<juce::Component::SafePointer<juce::Component>> m_held;

    JUCE_DECLARE_NON_COPYABLE(HeldRepaints)
};
} // namespace Vantor
