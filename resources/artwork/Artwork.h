#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

/** The registry of the generator's drawings: one entry per image file, with the
    exact pixel size of the file and the function that draws it. Drawing sources
    register their images with a static `Artwork::Registration`. */
namespace Artwork
{
using DrawFunction = std::function<void(juce::Graphics&, int width, int height)>;

/** The pixel format of a picture's file: with or without an alpha channel. */
enum class Format
{
    ARGB,
    RGB
};

struct Entry
{
    int width = 0;
    int height = 0;
    DrawFunction draw;
    Format format = Format::ARGB;
};

std::map<juce::String, Entry>& Registry();

struct Registration
{
    Registration(const juce::String& fileName, int width, int height, DrawFunction draw,
                 Format format = Format::ARGB)
    {
        Registry()[fileName] = Entry{width, height, std::move(draw), format};
    }
};

/** Draws `frameCount` frames of `frameWidth` x `frameHeight`, stacked vertically,
    calling `drawFrame` once per frame with the graphics context moved onto it. */
void DrawVerticalStrip(juce::Graphics& g, int frameWidth, int frameHeight, int frameCount,
                       const std::function<void(juce::Graphics&, int frame)>& drawFrame);
} // namespace Artwork
