#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** Keeps what the window shows of a component while a change to it is under way: held, every
    repaint that reaches it (its own, its children's and the whole component's) is gathered
    instead of reaching the window, and their union is asked for once on release, so the change
    is seen in one frame. The hold is the component's cached image: the component paints exactly
    as it would without it. Message thread only. */
class FrameHold : public juce::CachedComponentImage
{
public:
    /** The hold of `component`, attached on first use (the component owns it). Null when the
        component already has another cached image, which is left alone. */
    static FrameHold* Attach(juce::Component& component);

    void Hold() noexcept { m_held = true; }
    /** Stops gathering and asks for what was gathered, if anything, in one repaint. */
    void Release();
    bool IsHeld() const noexcept { return m_held; }

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

private:
    explicit FrameHold(juce::Component& owner) : m_owner(owner) {}

    juce::Component& m_owner;
    juce::Rectangle<int> m_gathered; // in the owner's coordinates
    bool m_held = false;

    JUCE_DECLARE_NON_COPYABLE(FrameHold)
};
} // namespace Vantor
