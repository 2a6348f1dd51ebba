#pragma once

#include "DrawnSizeImages.h"

#include <memory>

/** A picture layer of a bus compressor's view (its backdrop or one of its VU meter's layers),
    stored at twice the size it is shown at. It is drawn from the shared copy at its drawn size,
    and a faded layer is drawn faded in that one draw: the framework would otherwise paint a
    faded component into a transparency layer of its own and blend that, on every frame of a
    fade.

    A layer fading out hides at once and a proxy of its own, showing its picture, fades out in
    its place from the layer's alpha, behind it, then hides. The desktop's animator holds the
    proxy weakly, so a layer deleted mid-fade takes its proxy and the fade with it. */
class VuLayerImage : public Vantor::DrawnSizeImageComponent
{
public:
    explicit VuLayerImage(const juce::String& name = {});
    ~VuLayerImage() override;

    /** Hides the layer at once; when it is showing and `milliseconds` is above 0, its proxy
        fades from the layer's alpha to nothing over that time, and the layer is left at alpha 0
        as a fade of its own would leave it. */
    void FadeOut(int milliseconds);

    /** Stops a running fade-out where it stands and takes the proxy away. */
    void StopFadeOut();

    /** The proxy of the last fade-out, or null before the first. */
    const VuLayerImage* GetFadeProxy() const noexcept { return m_proxy.get(); }

private:
    class FadedDraw;

    void alphaChanged() override;

    std::unique_ptr<VuLayerImage> m_proxy;
    bool m_isProxy = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VuLayerImage)
};
