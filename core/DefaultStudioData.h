#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** The studio the core simulates when no data file is named on its command line: the checked-in
    core/data/Studio.json, compiled into the program. */
juce::String GetDefaultStudioData();

/** Another compiled-in studio data file by its name below core/data (such as "pages/Home.json"),
    or empty when there is none. */
juce::String GetDefaultStudioFile(const juce::String& name);

/** Reads a compiled-in studio data file for an "include" list; fails for a name there is none of. */
juce::Result ReadDefaultStudioFile(const juce::String& name, juce::String& text);

} // namespace VantorOrvoCore
