#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps what a component paints (a plug-in name label that dims with its compressor's
    bypass) as a picture at the device's scale, and draws that picture faded by the component's
    alpha in one draw. Each frame of a fade then copies pixels, where the framework would lay
    the text out again, paint it into a transparency layer of its own and blend that.

    A repaint that comes with a change of alpha keeps the picture; any other repaint of the
    component or its children, and showing it again (it may have changed while hidden, when
    nothing reaches this), paints it afresh the next time it is drawn. */
class FadingPictureCache : public juce::CachedComponentImage, private juce::ComponentListener
{
public:
    /** Installs a cache on `component`, which owns it from then on, as it owns any cached image. */
    static void InstallOn(juce::Component& component);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    ~FadingPictureCache() override;

private:
    explicit FadingPictureCache(juce::Component& owner);

    void componentVisibilityChanged(juce::Component&) override;
    void componentBeingDeleted(juce::Component&) override;

    juce::Component& m_owner;
    juce::Image m_picture;
    float m_seenAlpha;
    float m_scale = 1.0f;
    bool m_valid = false;
    bool m_listening = true;
};
