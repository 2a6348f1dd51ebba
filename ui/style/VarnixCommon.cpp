/*
 * Defines two opaque background colours and a carriage-return, line-feed separator.
 */
#include "VarnixCommon.h"

namespace VarnixCommon
{
const juce::Colour ContentBackgroundColour{0xff141414};
const juce::Colour MenuBarBackgroundColour{0xff131515};
const char* const UserFileNewLineString = "\r\n";
} // namespace VarnixCommon
