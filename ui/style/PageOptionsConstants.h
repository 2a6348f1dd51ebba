#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours shared by every page's options side panel, the option-button and
    solid-button looks built on it and the action buttons of popups. */
namespace PageOptionsConstants
{
inline const juce::Colour PanelBgColour{0xff27292b};
inline const juce::Colour SectionBgColour{0xff333638};
inline const juce::Colour DefaultTextColour{0xff798086};
inline const juce::Colour TitleTextColour{0xff798086};

// Option-button looks: a button that is off draws no background, only its text.
inline const juce::Colour SolidButtonTextColour{0xff27292b};
inline const juce::Colour ButtonOffTextColour{0xff798086};
inline const juce::Colour PrimaryButtonOnTextColour{0xffb1b5b9};
inline const juce::Colour SecondaryButtonOnTextColour{0xffa3b5c8};
inline const juce::Colour PrimaryButtonColour{0x00000000};
inline const juce::Colour SecondaryButtonColour{0x00000000};
inline const juce::Colour PrimaryButtonOnColour{0xff464a4e};
inline const juce::Colour SecondaryButtonOnColour{0xff3f4a55};

// Solid-button looks: the primary one inverts between off and on, the
// secondary one keeps its background.
inline const juce::Colour SolidPrimaryButtonColour{0xff464a4e};
inline const juce::Colour SolidSecondaryButtonColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonOnColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonOnColour{0xff3f4a55};
inline const juce::Colour SolidPrimaryButtonTextColour{0xffa4a8ad};
inline const juce::Colour SolidSecondaryButtonTextColour{0xff97a8ba};
inline const juce::Colour SolidPrimaryButtonOnTextColour{0xff333638};
inline const juce::Colour SolidSecondaryButtonOnTextColour{0xff3f4a55};
} // namespace PageOptionsConstants
