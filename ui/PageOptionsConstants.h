#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours of the page options panels. */
namespace PageOptionsConstants
{
inline const juce::Colour PanelBgColour{0xff27292b};
inline const juce::Colour SectionBgColour{0xff333638};
inline const juce::Colour TitleTextColour{0xff798086};
inline const juce::Colour SolidPrimaryButtonOnColour{0xffa4a8ad};
} // namespace PageOptionsConstants
