#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a container opaque exactly while its visible, opaque children cover every pixel of its
    bounds. Nothing behind the container is painted then, and the search the framework makes
    before each paint for the areas children cover stops at the container instead of walking
    everything inside it: a grid row holds hundreds of strip parts, each with its sections.

    It looks again whenever the container is resized, a child is added, removed, moved, resized,
    shown or hidden, and when told that a child's opacity changed; a flip of its own opacity is
    passed on to its parent the same way. A layout that moves many children holds it (`Hold`):
    it looks once when the last hold ends. */
class CoveredOpacity : private juce::ComponentListener
{
public:
    /** A container whose opacity follows its children. */
    class Follower
    {
    public:
        virtual ~Follower() = default;
        virtual CoveredOpacity& GetCoveredOpacity() noexcept = 0;
    };

    explicit CoveredOpacity(juce::Component& owner);
    ~CoveredOpacity() override;

    /** Sets the owner's opacity from its children now (or when the hold ends). */
    void Update();

    /** Tells the parent of `child`, if it follows its children, that `child`'s opacity changed. */
    static void ChildOpacityChanged(juce::Component& child);

    /** Whether the visible, opaque, untransformed, unfaded children cover all of a non-empty
        component. */
    static bool IsCovered(const juce::Component& container);

    /** Holds back looking while it lives; the last hold to end looks once if anything changed. */
    class Hold
    {
    public:
        explicit Hold(CoveredOpacity& coverage) : m_coverage(coverage) { ++m_coverage.m_holds; }
        ~Hold()
        {
            if (--m_coverage.m_holds == 0 && m_coverage.m_pending)
                m_coverage.Update();
        }

    private:
        CoveredOpacity& m_coverage;
        JUCE_DECLARE_NON_COPYABLE(Hold)
    };

private:
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void componentChildrenChanged(juce::Component& component) override;
    void componentParentHierarchyChanged(juce::Component& component) override;
    void ListenToChildren();
    void StopListening();

    juce::Component& m_owner;
    int m_holds = 0;
    bool m_pending = false;

    JUCE_DECLARE_NON_COPYABLE(CoveredOpacity)
};
