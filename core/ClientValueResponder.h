#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** A part of the core service that answers certain values and commands from clients with work
    outside the studio's values (writing files, answering later), so it needs the command line's
    settings and the log. It sees a client's value or command before the studio does and may take
    it over, and hears what the studio changed for the client otherwise; the service's
    housekeeping timer ticks it. Configured by a top-level list of the studio data. */
class ClientValueResponder
{
public:
    virtual ~ClientValueResponder() = default;

    /** A client sent `value` (as the leaf's own message reads) for the declared leaf `path`.
        Returns true when the responder took the value over: `changedPaths` then holds what is
        to be sent now. */
    virtual bool TakeClientValue(const juce::String& path, const juce::var& value,
                                 juce::StringArray& changedPaths) = 0;

    /** A client invoked `commandPath`. Returns true when the responder took the command over:
        `changedPaths` then holds what is to be sent now. */
    virtual bool TakeClientCommand(const juce::String& commandPath, juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(commandPath, changedPaths);
        return false;
    }

    /** The studio changed `changedPaths` for a client's value or command that no responder took;
        adds what the responder changes in turn to `furtherChanges`. */
    virtual void OnClientChanged(const juce::StringArray& changedPaths, juce::StringArray& furtherChanges)
    {
        juce::ignoreUnused(changedPaths, furtherChanges);
    }

    /** The housekeeping tick; adds the paths it changed. */
    virtual void Tick(juce::int64 nowMs, juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(nowMs, changedPaths);
    }
};

} // namespace VantorOrvoCore
