#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The words the generator writes into strip pictures, and where their letters land. Each picture's
    legends are noted while it is drawn and listed beside the pictures, so whatever shows a picture
    can be checked for words hidden under its controls or run into one another. */
namespace ArtworkLegends
{
struct Place
{
    juce::String text;
    /** The letters' ink, in the picture's pixels. */
    juce::Rectangle<float> ink;
};

/** Where the letters of `text` in `font` lie when drawn in `area` as Graphics::drawText draws them. */
juce::Rectangle<float> InkOf(const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                             juce::Justification justification);

/** Draws the legend with the context's font and colour, as Graphics::drawText would, and notes it
    for the picture being drawn. The context's origin must be the picture's corner. */
void Draw(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
          juce::Justification justification);

/** Starts a new picture: the legends noted so far are dropped. */
void Begin();

/** The legends noted since the last Begin. */
const std::vector<Place>& Noted();
} // namespace ArtworkLegends
