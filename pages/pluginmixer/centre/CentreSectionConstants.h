#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours of the centre column's meter plug-in selector strip. */
namespace CentreSectionConstants
{
// The selector frame picture: a one-pixel bevel around a dark inside.
inline const juce::Colour kcTopEdgeColour{0xff101011};
inline const juce::Colour kcBottomEdgeColour{0xff676768};
inline const juce::Colour kcSideEdgeColour{0xff333333};
inline const juce::Colour kcInnerBorderColour{0xff171717};

// An empty socket of the strip, seen where no selector covers it.
inline const juce::Colour kcEmptyMeterSelectorBorderColour{0xff383d3f};
inline const juce::Colour kcEmptyMeterSelectorBgColour{0xff1d1d1e};

// A selector's label background by state.
inline const juce::Colour kcNormalLabelBgColour{0xff080808};
inline const juce::Colour kcBypassedLabelBgColour{0xff1d1d1e};
inline const juce::Colour kcTrackSelectedLabelBgColour{0xff3a3b3c};
inline const juce::Colour kcSelectedLabelBgColour{0xff3a465b};
} // namespace CentreSectionConstants
