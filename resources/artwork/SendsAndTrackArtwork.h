#pragma once

#include <juce_graphics/juce_graphics.h>

/** The drawings of the strips' sends and track pictures, for the strip artwork
    pipeline: it hands each manifest row of these families here. */
namespace SendsAndTrackArtwork
{
/** One picture to draw: its manifest row's image name, picture id, family,
    size, frames and the first plug-in kind that takes it. */
struct Picture
{
    juce::String image, picture, family;
    int kind = 89;
    int width = 0, height = 0, frames = 1;
    bool vertical = true;
};

/** Whether the family is one of these pictures'. */
bool IsFamily(const juce::String& family);
/** Draws the picture; false when its family is not one of these. */
bool Draw(juce::Graphics& g, const Picture& picture);
} // namespace SendsAndTrackArtwork
