/*
 * Turns trace events into single log lines and keeps the registry that finds their sources by
 * name. A source enters the registry when constructed and leaves it when destroyed; the registry
 * holds plain pointers and owns none of them. `TraceEvent` filters by level, formats the line,
 * then passes it to the current logger or to standard error.
 */
#include "VantorOrvoTraceSource.h"
#include "LogText.h"
#include "VantorTargetHash.h"

#include <iostream>

JUCE_IMPLEMENT_SINGLETON(VantorOrvoTraceSourceManager)

VantorOrvoTraceSource::VantorOrvoTraceSource(const juce::String& name) : m_name(name)
{
    VantorOrvoTraceSourceManager::getInstance()->Add(*this);
}

VantorOrvoTraceSource::~VantorOrvoTraceSource()
{
    // A source destroyed after the registry must not create a new one merely to leave it.
    if (auto* registry = VantorOrvoTraceSourceManager::getInstanceWithoutCreating())
        registry->Remove(*this);
}

juce::String VantorOrvoTraceSource::LevelWord(TraceEventType type)
{
    switch (type)
    {
    case TraceEventType::Error:
        return "Error";
    case TraceEventType::Warning:
        return "Warning";
    case TraceEventType::Information:
        return "Information";
    }

    // Reached by a number cast to the enum that matches none of its enumerators.
    return "Unknown";
}

juce::String VantorOrvoTraceSource::FormatLine(juce::Time when, TraceEventType type,
                                               const juce::String& sourceName, const juce::String& message)
{
    // Messages carry texts from the core, the network and files: escaped, none can forge a line.
    return when.formatted("%Y-%m-%d %H:%M:%S") + " | " + LevelWord(type) + " | " +
           LogText::Escape(sourceName) + " | " + LogText::Escape(message);
}

void VantorOrvoTraceSource::TraceEvent(TraceEventType type, const juce::String& message) const
{
    // A smaller number is more severe: at level Warning (4) an Error (2) passes, while an
    // Information (8) stops here before any formatting.
    if ((int)type > (int)m_level)
        return;

    const auto line = FormatLine(juce::Time::getCurrentTime(), type, m_name, message);

    if (auto* logger = juce::Logger::getCurrentLogger())
    {
        logger->writeToLog(line);
    }
    else
    {
        std::cerr << line.toStdString() << "\n";
        std::cerr.flush();
    }
}

//==============================================================================
VantorOrvoTraceSourceManager::~VantorOrvoTraceSourceManager()
{
    // Resets the singleton pointer, so that `getInstanceWithoutCreating` then gives null rather
    // than a deleted registry.
    clearSingletonInstance();
}

VantorOrvoTraceSource* VantorOrvoTraceSourceManager::FindSource(const juce::String& name) const
{
    const auto found = m_sources.find(VantorTargetHash(name));
    return found != m_sources.end() ? found->second : nullptr;
}

void VantorOrvoTraceSourceManager::Add(VantorOrvoTraceSource& source)
{
    m_sources[VantorTargetHash(source.m_name)] = &source;
}

void VantorOrvoTraceSourceManager::Remove(const VantorOrvoTraceSource& source)
{
    // Whichever source holds the key goes: a later source of the same name
    // may have taken the entry over.
    m_sources.erase(VantorTargetHash(source.m_name));
}
