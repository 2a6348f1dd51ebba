#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

/** Titles and key names of the 8-fader surface's DAW layer settings. */
namespace TalonGUIConstants
{
/** Key group titles by type; "\n" breaks a title over two lines. */
inline const juce::StringArray c_keyNamesByType{
    "SOFT KEYS",     "QUICK KEYS", "FOOT SWITCHES", "SECONDARY\nTRANSPORT",
    "SEND / PLUGIN", "AUTOMATION", "PAN & SHIFT",   "CHANNEL\nENCODER"};

/** A name function: the name from `names` where it has one, else the index + 1 in decimal. */
inline std::function<juce::String(int)> NamesOrNumbers(std::map<int, juce::String> names)
{
    return [names = std::move(names)](int index)
    {
        const auto found = names.find(index);
        return found != names.end() ? found->second : juce::String(index + 1);
    };
}

inline const std::function<juce::String(int)> c_sendPluginIndexToKeyNameFn =
    NamesOrNumbers({{8, "Plugin"}, {9, "Channel"}, {10, "Page Left"}, {11, "Page Right"}, {12, "Flip"}});
inline const std::function<juce::String(int)> c_automationIndexToKeyNameFn =
    NamesOrNumbers({{0, "Off"}, {1, "Read"}, {2, "Write"}, {3, "Trim"}, {4, "Latch"}, {5, "Touch"}});
inline const std::function<juce::String(int)> c_panShiftIndexToKeyNameFn =
    NamesOrNumbers({{0, "Pan"}, {1, "Shift"}});
inline const std::function<juce::String(int)> c_nudgeIndexToKeyNameFn =
    NamesOrNumbers({{0, "Nudge R"}, {1, "Nudge L"}});
} // namespace TalonGUIConstants
