#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** The plug-in mixer's transport and its eight DAW-command keys.

    Transport: while "Play" is on the time position advances in real time; while "Rewind" or
    "Forward" is held it winds `windFactor` times as fast, backwards or forwards (never before
    zero). "TimePosition.StringDisplay" shows it `ticksPerSecond` times a second as SMPTE time at
    25 frames a second from one hour ("01:00:12:05") or as bars, beats, sixteenths and ticks at
    120 beats a minute in 4/4 ("13|2|1|000"); "ToggleSmpteBeats" switches between the two, and
    "ToggleStopPlay" stops a playing transport or plays a stopped one.

    DAW-command keys: a press of "CustomisableKey<n>" lights the key for `litMs` and notes the
    command it runs (the configured command, by name). A new "CommandIndex" fills an empty
    "CustomName" with the command's short name (its first 12 characters); "ResetCommandIndex",
    "ResetCustomName" and "ResetColour" below "CustomisableKeyConfiguration<n>" return that part
    of the key to its starting value, and "ResetDawCommandsToDefault" all of every key. A client's
    command index is clamped to the command list, a colour to its valid values and a page number
    to "MinVal".."MaxVal"; a custom name is trimmed to 12 characters.

    Configured from the studio data:
        { "kind": "pluginMixerTransport", "mixer": "DataRoot.PluginMixer", "keys": 8, "litMs": 250,
          "ticksPerSecond": 10, "windFactor": 8 }
*/
class PluginMixerTransport : public StudioBehaviour
{
public:
    explicit PluginMixerTransport(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** The time display's text for a position in milliseconds. */
    static juce::String FormatTime(juce::int64 positionMs, bool smpte);

private:
    juce::String Transport(const juce::String& name) const;
    juce::String Key(int key, const juce::String& leaf) const;
    juce::String Configuration(int key, const juce::String& leaf) const;
    /** Which key the path names below `prefix` + number + ".", or 0. */
    int KeyNumberOf(const juce::String& path, const juce::String& prefix, juce::String& rest) const;
    bool IsOn(const StudioModel& studio, const juce::String& name) const;
    /** The position moves this many milliseconds per millisecond: 0 while still. */
    int Rate(const StudioModel& studio) const;
    void StartMovingIfNeeded(StudioModel& studio);
    void ShowTime(StudioModel& studio, juce::StringArray& changes);
    void ResetLeaf(StudioModel& studio, const juce::String& path, juce::StringArray& changes);
    juce::String CommandName(const StudioModel& studio, int index) const;

    juce::String m_mixer;
    int m_numKeys = 8;
    juce::int64 m_litMs = 250;
    int m_ticksPerSecond = 10;
    int m_windFactor = 8;
    juce::int64 m_positionMs = 0;
    bool m_smpte = true;
    bool m_moving = false;
};

} // namespace VantorOrvoCore
