#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace VantorOrvoCore
{

/** The core's run log: lines of time, level, source and message separated by " | ", written
    to the log file, or to standard error when no file could be opened. Control characters in
    the source and the message are escaped, so every line is one line. Thread-safe. */
class CoreLog
{
public:
    enum class Level
    {
        Error,
        Warning,
        Information
    };

    /** Opens (appending to) the given file, creating its folder; an empty file means standard error. */
    explicit CoreLog(const juce::File& file);

    void Write(Level level, const juce::String& source, const juce::String& message);

    void Information(const juce::String& source, const juce::String& message)
    {
        Write(Level::Information, source, message);
    }
    void Warning(const juce::String& source, const juce::String& message)
    {
        Write(Level::Warning, source, message);
    }
    void Error(const juce::String& source, const juce::String& message)
    {
        Write(Level::Error, source, message);
    }

    juce::File GetFile() const { return m_file; }

private:
    juce::File m_file;
    std::unique_ptr<juce::FileOutputStream> m_stream;
    juce::CriticalSection m_lock;
};

} // namespace VantorOrvoCore
