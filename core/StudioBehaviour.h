#pragma once

#include "StudioModel.h"

namespace VantorOrvoCore
{

/** A piece of the core's behaviour that the generic rules of the studio data cannot express:
    one concern per class, configured by a list of its own in the data.

    Behaviours see each value and command a client sends before the studio does and may take it
    over, hear of every change the studio made for a client, and are ticked by the core's
    housekeeping timer. All on the message thread. */
class StudioBehaviour
{
public:
    virtual ~StudioBehaviour() = default;

    /** A client sent `value` (as the leaf's own message reads) for the declared leaf `path`.
        Returns true when the behaviour took the value over: the studio then does not store it
        itself, and `changedPaths` holds what is to be sent now. */
    virtual bool TakeClientValue(const juce::String& path, const juce::var& value,
                                 juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(path, value, changedPaths);
        return false;
    }

    /** A client invoked `commandPath`. Returns true when the behaviour took the command over,
        with what it did in `outcome`; otherwise the studio runs the command. */
    virtual bool TakeCommand(const juce::String& commandPath, CommandOutcome& outcome)
    {
        juce::ignoreUnused(commandPath, outcome);
        return false;
    }

    /** The studio changed `changedPaths` for a client; the behaviour may change more and add
        those paths. */
    virtual void AfterChange(juce::StringArray& changedPaths) { juce::ignoreUnused(changedPaths); }

    /** The housekeeping tick; adds the paths it changed. */
    virtual void Tick(juce::int64 nowMs, juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(nowMs, changedPaths);
    }
};

} // namespace VantorOrvoCore
