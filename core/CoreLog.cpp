#include "CoreLog.h"

#include "LogText.h"

#include <iostream>

namespace VantorOrvoCore
{

CoreLog::CoreLog(const juce::File& file) : m_file(file)
{
    if (file == juce::File())
        return;

    file.getParentDirectory().createDirectory();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (stream->openedOk())
        m_stream = std::move(stream);
}

void CoreLog::Write(Level level, const juce::String& source, const juce::String& message)
{
    static const char* const words[] = {"Error", "Warning", "Information"};
    // Messages carry paths, names and texts that peers and files chose: one of them must never
    // end the line and forge the next.
    const auto line = juce::Time::getCurrentTime().formatted("%Y-%m-%d %H:%M:%S") + " | " +
                      words[static_cast<int>(level)] + " | " + LogText::Escape(source) + " | " +
                      LogText::Escape(message);

    const juce::ScopedLock lock(m_lock);
    if (m_stream != nullptr)
    {
        m_stream->writeText(line + "\n", false, false, nullptr);
        m_stream->flush();
        return;
    }
    std::cerr << line << std::endl;
}

} // namespace VantorOrvoCore
