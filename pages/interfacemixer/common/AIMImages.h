#pragma once

#include "BinaryData.h"
#include "StripPicture.h"

#include <juce_graphics/juce_graphics.h>

/** A mixer page picture by resource symbol, shared by every strip that shows it: its size is
    known at once, its pixels are decoded when first drawn, or ahead of that on the picture pool
    while the page is built off screen. */
inline juce::Image AIMImage(const char* data, int size)
{
    return StripPicture::FromPng(data, size);
}
