#pragma once

#include <juce_graphics/juce_graphics.h>

/** The strips' pictures, decoded when first drawn or read rather than when a
    table names them: a mixer of one plug-in kind never decodes the others'
    artwork, and a form never shown never decodes its own.

    A picture's size and pixel format come from its PNG header, so components
    lay themselves out from it without decoding. Every table naming the same
    data shares one picture. Once its drawn-size copies are made a picture lets
    go of its pixels, and decodes them again when another size (or anything else)
    reads them. */
namespace StripPicture
{
/** The picture of the PNG data, undecoded. Data whose header does not read as a
    PNG is decoded at once, as the image cache would (invalid if it fails). */
juce::Image FromPng(const char* data, int dataSize);

/** Whether the picture's pixels are decoded now (always, for an image that
    did not come from FromPng). */
bool IsDecoded(const juce::Image& picture);

/** How many times the picture's pixels have been decoded (1 for an image that
    did not come from FromPng). */
int Decodes(const juce::Image& picture);

/** Keeps every picture made (and so its pixels, once decoded) until the matching
    Release: one per living image store, so the pictures go when the last store
    does and its holders let go. */
void Retain();
void Release();
} // namespace StripPicture
