#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

class StudioModel;
struct CommandOutcome;

/** Behaviour of the simulated studio that the generic rules of the data cannot express, such as
    a surface whose selected layer swaps a whole set of values. Each behaviour is a small class
    configured from an entry of the data's "behaviours" list; the studio model consults it when
    a client sends a value or a command and tells it what changed. */
class StudioBehaviour
{
public:
    virtual ~StudioBehaviour() = default;

    /** Called once the whole studio is loaded: check the configuration against the leaves and
        set the values the behaviour derives. A failure stops the loading. */
    virtual juce::Result Initialise(StudioModel& studio) = 0;

    /** A client sent a value for a leaf: the behaviour may change it (clamp it to a range) or
        refuse it by returning false, in which case the stored value stays and is sent back. */
    virtual bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
    {
        juce::ignoreUnused(studio, path, value);
        return true;
    }

    /** Gives the behaviour a command first; returns true when it carried the command out, in
        which case the generic switch and rule handling is skipped. */
    virtual bool InvokeCommand(StudioModel& studio, const juce::String& commandPath, CommandOutcome& outcome)
    {
        juce::ignoreUnused(studio, commandPath, outcome);
        return false;
    }

    /** Leaves changed (by a client, a command or a behaviour): the behaviour follows them and
        adds what it changes in turn to `furtherChanges`. */
    virtual void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                 juce::StringArray& furtherChanges)
    {
        juce::ignoreUnused(studio, changedPaths, furtherChanges);
    }
};

} // namespace VantorOrvoCore
