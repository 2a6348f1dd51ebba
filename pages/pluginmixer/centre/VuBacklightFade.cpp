/*
 * Swaps a VU meter between its lit and dark looks by fading two groups of layers in opposite
 * directions. Apply first stops the fades still running, then starts the fade-ins on the desktop's
 * animator and leaves the fade-outs to VuLayerImage::FadeOut, and last brings the name label to
 * its alpha.
 */
#include "VuBacklightFade.h"

namespace VuBacklightFade
{
void Apply(VuLayerImage& litFace, VuLayerImage& litBezel, VuLayerImage& unlitGlass, juce::Label* nameLabel,
           bool bypassed, bool immediate)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (animator.isAnimating())
    {
        for (auto* layer : {&litFace, &litBezel, &unlitGlass})
        {
            animator.cancelAnimation(layer, immediate);
            // The proxy is a component of its own, so cancelling the layer's animation does not
            // reach it; StopFadeOut takes it away.
            layer->StopFadeOut();
        }
        if (nameLabel != nullptr)
            animator.cancelAnimation(nameLabel, immediate);
    }

    const auto ms = bypassed ? kToBypassedMs : kToActiveMs;

    const auto fadeIn = [&](VuLayerImage& part)
    {
        // A layer already fully shown is left alone: without this test it would drop to alpha 0
        // and fade in again.
        if (part.isVisible() && part.getAlpha() >= 1.0f)
            return;
        if (immediate)
        {
            part.setAlpha(1.0f);
            part.setVisible(true);
            return;
        }
        part.setAlpha(0.0f);
        part.setVisible(true);
        animator.animateComponent(&part, part.getBounds(), 1.0f, ms, false, 1.0, 1.0);
    };
    const auto fadeOut = [&](VuLayerImage& part)
    {
        // The proxy starts from the part's current alpha; the part itself hides at once.
        part.FadeOut(immediate ? 0 : ms);
    };

    if (bypassed)
    {
        fadeOut(litFace);
        fadeOut(litBezel);
        fadeIn(unlitGlass);
    }
    else
    {
        fadeIn(litFace);
        fadeIn(litBezel);
        fadeOut(unlitGlass);
    }

    if (nameLabel != nullptr)
    {
        const auto target = bypassed ? kBypassedNameAlpha : 1.0f;
        if (!immediate && nameLabel->isVisible() && nameLabel->getText().isNotEmpty())
            animator.animateComponent(nameLabel, nameLabel->getBounds(), target, ms, false, 1.0, 1.0);
        else
            nameLabel->setAlpha(target);
    }
}
} // namespace VuBacklightFade
