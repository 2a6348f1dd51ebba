#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <map>

/** Severity of a trace event; a source writes events whose number is not
    greater than its level. */
enum class TraceEventType
{
    Error = 2,
    Warning = 4,
    Information = 8
};

/** A named writer of run-log lines: "time | level | source | message".

    Lines go to the process's current logger (the run log) or, without one,
    to standard error. Every live source is entered in the
    `VantorOrvoTraceSourceManager` under the hash of its name.
*/
class VantorOrvoTraceSource
{
public:
    explicit VantorOrvoTraceSource(const juce::String& name);
    ~VantorOrvoTraceSource();

    /** Writes one line when `type` passes the source's level. */
    void TraceEvent(TraceEventType type, const juce::String& message) const;

    /** The line that `TraceEvent` writes at time `when` (local time, seconds), control
        characters of the source and the message escaped. */
    static juce::String FormatLine(juce::Time when, TraceEventType type, const juce::String& sourceName,
                                   const juce::String& message);

    /** "Error", "Warning", "Information", or "Unknown" for any other number. */
    static juce::String LevelWord(TraceEventType type);

    const juce::String& GetName() const noexcept { return m_name; }

    const juce::String m_name;
    TraceEventType m_level = TraceEventType::Information;

private:
    JUCE_DECLARE_NON_COPYABLE(VantorOrvoTraceSource)
};

/** The process-wide registry of live trace sources, keyed by the hash of
    their names; one key holds the source created last under it. Sources are
    created and destroyed on the message thread. */
class VantorOrvoTraceSourceManager : private juce::DeletedAtShutdown
{
public:
    VantorOrvoTraceSourceManager() = default;
    ~VantorOrvoTraceSourceManager() override;

    /** The source registered under `name`, or null. */
    VantorOrvoTraceSource* FindSource(const juce::String& name) const;

    void Add(VantorOrvoTraceSource& source);
    void Remove(const VantorOrvoTraceSource& source);

    std::map<juce::int64, VantorOrvoTraceSource*> m_sources;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(VantorOrvoTraceSourceManager)
};
