#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace VantorOrvoCore
{

/** The core's control pipe: a named pipe through which a test (or a person, with `echo`) gives
    the running core one instruction per line. It is read without blocking, so the service polls
    it on the message thread. */
class CoreControl
{
public:
    /** Opens the pipe at `path`, making it first when nothing is there; null, with the reason in
        `error`, when that fails or something else than a named pipe is there. */
    static std::unique_ptr<CoreControl> Open(const juce::File& path, juce::String& error);
    ~CoreControl();

    /** The complete lines that arrived since the last call, trimmed, empty ones left out. */
    juce::StringArray ReadLines();

private:
    CoreControl(const juce::File& path, int descriptor, bool made);

    // Longer than any instruction: what grows past it without a line end is thrown away.
    static constexpr size_t kMaxPendingBytes = 4096;

    juce::File m_path;
    int m_descriptor = -1;
    bool m_made = false;
    std::string m_pending;
};

} // namespace VantorOrvoCore
