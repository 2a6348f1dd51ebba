#pragma once

#include <juce_graphics/juce_graphics.h>

/** The frames of film strips, cut once: every control showing the same frame of the same strip
    gets one image, so that what is made from a frame (its copy at the size it is drawn at, say)
    is made once for all of them rather than once per control. A cut lives while something holds
    it, and holds its strip while it lives. Message thread only. */
namespace FilmStripFrames
{
/** The area `frame` of `strip` (inside the strip's bounds), shared with everyone who asked for it
    and still holds it. An empty area gives an invalid image. */
juce::Image Cut(const juce::Image& strip, juce::Rectangle<int> frame);

/** The cuts held now. */
size_t CountHeld();
} // namespace FilmStripFrames
