#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A layer over a window, drawn at the scale of a zoomed part of that window, that the menus of
    that part open in: they stay components of the window, as the menus of unzoomed parts do, and
    are drawn at the zoom's size.

    The layer belongs to its window for as long as menus show in it: it takes no clicks itself,
    follows the window's size, deletes itself a moment after its last menu has gone and goes with
    the window at the latest. */
class ScaledMenuLayer final : public juce::Component,
                              private juce::ComponentListener,
                              private juce::AsyncUpdater
{
public:
    /** The layer of `window` drawn at `scale` (against the window's own), made when the window has
        none yet. */
    static ScaledMenuLayer& Of(juce::Component& window, float scale);

    ~ScaledMenuLayer() override;

private:
    ScaledMenuLayer(juce::Component& window, float scale);

    void Cover();
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted(juce::Component& component) override;
    void childrenChanged() override;
    void handleAsyncUpdate() override;

    juce::Component::SafePointer<juce::Component> m_window;
    const float m_scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScaledMenuLayer)
};
