#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** A part of the core service that answers certain values from clients with work outside the
    studio's values (writing files, answering later), so it needs the command line's settings and
    the log. It sees a client's value before the studio does and may take it over; the service's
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

    /** The housekeeping tick; adds the paths it changed. */
    virtual void Tick(juce::int64 nowMs, juce::StringArray& changedPaths)
    {
        juce::ignoreUnused(nowMs, changedPaths);
    }
};

} // namespace VantorOrvoCore
