#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours of the page options panels. */
namespace PageOptionsConstants
{
inline const juce::Colour PanelBgColour{0xff27292b};
inline const juce::Colour SectionBgColour{0xff333638};
inline const juce::Colour TitleTextColour{0xff798086};
inline const juce::Colour SolidPrimaryButtonColour{0xff464a4e};
inline const juce::Colour SolidSecondaryButtonColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonOnColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonOnColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonTextColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonTextColour{0xff97a8ba};
inline const juce::Colour SolidPrimaryButtonOnTextColour{0xff333638};
inline const juce::Colour SolidSecondaryButtonOnTextColour{0xff3f4a55};
} // namespace PageOptionsConstants
