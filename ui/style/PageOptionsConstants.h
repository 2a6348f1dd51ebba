#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours of the page options panels, their sections and their buttons. */
namespace PageOptionsConstants
{
inline const juce::Colour PanelBgColour{0xff27292b};
inline const juce::Colour SectionBgColour{0xff333638};
inline const juce::Colour TitleTextColour{0xff798086};
/** Plain text of the panels, such as their links. */
inline const juce::Colour DefaultTextColour{0xff798086};

// Option buttons: primary ones are on/off options, secondary ones members of a choice.
inline const juce::Colour ButtonOffTextColour{0xff798086};
inline const juce::Colour PrimaryButtonColour{0x00000000};
inline const juce::Colour SecondaryButtonColour{0x00000000};
inline const juce::Colour PrimaryButtonOnColour{0xff464a4e};
inline const juce::Colour SecondaryButtonOnColour{0xff3f4a55};
inline const juce::Colour PrimaryButtonOnTextColour{0xffb1b5b9};
inline const juce::Colour SecondaryButtonOnTextColour{0xffa3b5c8};
inline const juce::Colour SolidButtonTextColour{0xff27292b};

// Solid action buttons.
inline const juce::Colour SolidPrimaryButtonColour{0xff464a4e};
inline const juce::Colour SolidSecondaryButtonColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonOnColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonOnColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonTextColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonTextColour{0xff97a8ba};
inline const juce::Colour SolidPrimaryButtonOnTextColour{0xff333638};
inline const juce::Colour SolidSecondaryButtonOnTextColour{0xff3f4a55};
} // namespace PageOptionsConstants
