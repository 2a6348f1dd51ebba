#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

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

    /** A client subscribed a leaf of the studio, before it is answered: the behaviour may set
        something going that a first look starts (a project that loads), adding what it changes
        to `changes`. */
    virtual void OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray& changes)
    {
        juce::ignoreUnused(studio, path, changes);
    }

    //==============================================================================
    // Values kept per scope. Some behaviours show one of several sets of values in the same
    // leaves (a surface's selected layer, a user bank, a MIDI CC page) and keep the others aside.
    // A profile saves and loads every set, each under the name of its scope.

    /** One value of a leaf in one scope. */
    struct KeptValue
    {
        juce::String scope;
        juce::String path;
        juce::var value;
    };

    /** Whether the leaf's value is kept per scope by this behaviour. */
    virtual bool KeepsLeaf(const juce::String& path) const
    {
        juce::ignoreUnused(path);
        return false;
    }

    /** Whether `scope` is one of the scopes the behaviour keeps the leaf in. */
    virtual bool HasScope(const juce::String& scope, const juce::String& path) const
    {
        juce::ignoreUnused(scope, path);
        return false;
    }

    /** The values of every scope of the leaves it keeps for which `wanted` is true: the shown
        scope's from the studio, the others' as kept (their starting values if never kept). */
    virtual void GetKeptValues(const StudioModel& studio,
                               const std::function<bool(const juce::String&)>& wanted,
                               std::vector<KeptValue>& values) const
    {
        juce::ignoreUnused(studio, wanted, values);
    }

    /** Stores a value of a leaf for a scope: for the shown scope as a client's value would be
        stored, for another one kept aside. */
    virtual void SetKeptValue(StudioModel& studio, const KeptValue& value, juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(studio, value, changedPaths);
    }

    /** Gives the leaves for which `wanted` is true their starting values in every scope. */
    virtual void ResetKeptValues(StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                                 juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(studio, wanted, changedPaths);
    }
};

} // namespace VantorOrvoCore
