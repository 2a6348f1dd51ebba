#pragma once

#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>

/** A mixer page picture by resource symbol, cached by the framework, so strips
    that show the same picture share its pixels. */
inline juce::Image AIMImage(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}
