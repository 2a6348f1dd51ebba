#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures of a strip's top part (nameplate, meter sections, routing views,
    plug-in list), drawn for the strip artwork pipeline. */
namespace StripTopArtwork
{
/** Whether the manifest family is one of the top part's. */
bool IsFamily(const juce::String& family);

/** Draws the whole picture (every frame) of a top-part family in the look of the
    plug-in kind; false when the family is not one of the top part's. */
bool Draw(juce::Graphics& g, const juce::String& family, int kind, int width, int height, int frames,
          bool vertical);
} // namespace StripTopArtwork
