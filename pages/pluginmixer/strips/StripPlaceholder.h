#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** What the empty strip parts (ChannelTopEmpty, ChannelMiddleEmpty, ChannelBottomEmpty) share.
    They stand behind a strip's parts at every place of the grid: outlines of the
    sections of one row, following the same section states and stacking as the
    real part, so places without a strip still show a strip's layout and the grid
    can take its row heights from them. They bind to nothing. */
namespace StripPlaceholder
{
/** A picture embedded in the resources, decoded once for every place of the grid. */
juce::Image Picture(const char* data, int size);
/** An image component showing the picture at half its pixel size (rounded down), at (0, 0). */
std::unique_ptr<juce::Component> CreateImageComponent(const juce::Image& image);
} // namespace StripPlaceholder
