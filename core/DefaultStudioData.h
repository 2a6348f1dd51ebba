#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** The studio the core simulates when no data file is named on its command line: the checked-in
    core/data/Studio.json, compiled into the program. */
juce::String GetDefaultStudioData();

} // namespace VantorOrvoCore
