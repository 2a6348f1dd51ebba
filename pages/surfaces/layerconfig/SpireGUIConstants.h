#pragma once

#include "TalonGUIConstants.h"

/** Titles and key names of the single-fader surface's DAW layer settings. */
namespace SpireGUIConstants
{
/** Key group titles by type; "\n" breaks a title over two lines. */
inline const juce::StringArray c_keyNamesByType{
    "SOFT KEYS",     "QUICK KEYS", "FOOT SWITCHES",        "SECONDARY\nTRANSPORT",
    "SEND / PLUGIN", "AUTOMATION", "ADDITIONAL\nCONTROLS", "SCRUB"};

inline const juce::StringArray c_secTransportKeyNames{"<",         ">",           "Loop/Cycle",
                                                      "Metronome", "Quick Key 1", "Quick Key 2"};

/** Defined for the six keys of the secondary transport group. */
inline const std::function<juce::String(int)> c_secTransportIndexToKeyNameFn = [](int index)
{ return c_secTransportKeyNames[index]; };

inline const std::function<juce::String(int)> c_scrubIndexToKeyNameFn =
    TalonGUIConstants::NamesOrNumbers({{0, "Scrub R"}, {1, "Scrub L"}});
} // namespace SpireGUIConstants
