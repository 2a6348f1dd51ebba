#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ParsedArtwork
{
/** A drawing of the embedded SVG `data`, parsed once per process and copied for every caller:
    the keys and rows of a surface page draw the same few icons hundreds of times, and parsing
    the artwork for each was most of building the page. The copy is the caller's to recolour.
    Null when the data is not a drawing. Message thread. */
std::unique_ptr<juce::Drawable> CopyOf(const char* data, int size);
} // namespace ParsedArtwork
