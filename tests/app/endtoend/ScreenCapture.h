#pragma once

#include <juce_graphics/juce_graphics.h>

namespace EndToEnd
{
/** A screenshot of the whole X screen of $DISPLAY; an invalid image when
    there is no display. */
juce::Image CaptureScreen();
} // namespace EndToEnd
