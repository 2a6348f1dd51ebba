#pragma once

#include <juce_graphics/juce_graphics.h>

/** Constants of the audio-interface mixer pages. The looks shared with the
    rest of the interface read the colours below; the pages keep their own
    constants in this namespace as well. */
namespace AIMGUIConstants
{
/** Text of labels on strips, sections, group labels and bus strips. */
inline const juce::Colour kcStripLabelTextColour{0xff95a0a6};
/** Text of the mirror-route drop-down. */
inline const juce::Colour kcMirrorRouteComboTextColour{0xff95a0a6};
/** Background of the mirror-route drop-down. */
inline const juce::Colour kcMirrorRouteComboBgColour{0x1a000000};
} // namespace AIMGUIConstants
