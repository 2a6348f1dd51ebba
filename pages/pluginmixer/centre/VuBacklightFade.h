#pragma once

#include "VuLayerImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The back-light of a bus compressor's VU meter, shared by the full view and
    both thumbnails: active shows the lit face and lit bezel over the dark face,
    bypassed the dark glass, each change faded by the desktop's component
    animator, a layer fading out through its proxy. The animator holds its
    components weakly, so a meter deleted in the middle of a fade takes its fade
    with it. */
namespace VuBacklightFade
{
inline constexpr int kToActiveMs = 150;
inline constexpr int kToBypassedMs = 300;
inline constexpr float kBypassedNameAlpha = 0.4f;

/** Fades the layers to the state. `immediate` lands every layer at once (a new
    kind or a new view); otherwise running fades stop where they are and the new
    ones start from there. `nameLabel`, when given, dims to 0.4 while bypassed,
    faded when it shows a text. */
void Apply(VuLayerImage& litFace, VuLayerImage& litBezel, VuLayerImage& unlitGlass, juce::Label* nameLabel,
           bool bypassed, bool immediate);
} // namespace VuBacklightFade
