#pragma once

#include <juce_graphics/juce_graphics.h>

/** Application-wide constants of the client's frame: the backgrounds of the
    content zone and the page menu, and the line separator of files written for
    the user. */
namespace VarnixCommon
{
extern const juce::Colour ContentBackgroundColour;
extern const juce::Colour MenuBarBackgroundColour;
/** Line separator of the text files the client writes for the user. */
extern const char* const UserFileNewLineString;
} // namespace VarnixCommon
