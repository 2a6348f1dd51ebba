#pragma once

#include "RondelMidi.h"

#include <string>

/** The text behind a MIDIStringRef. */
struct MIDIString
{
    std::string text;
};
