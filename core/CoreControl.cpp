#include "CoreControl.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VantorOrvoCore
{

std::unique_ptr<CoreControl> CoreControl::Open(const juce::File& path, juce::String& error)
{
    const auto name = path.getFullPathName();
    bool made = false;
    struct stat status = {};
    if (::stat(name.toRawUTF8(), &status) != 0)
    {
        if (::mkfifo(name.toRawUTF8(), 0600) != 0)
        {
            error = "cannot make the control pipe " + name + ": " + juce::String(std::strerror(errno));
            return nullptr;
        }
        made = true;
    }
    else if (!S_ISFIFO(status.st_mode))
    {
        error = "the control path " + name + " is not a named pipe";
        return nullptr;
    }

    // Opened for writing too, so the pipe always has a writer: a test closing its end is then no
    // end of file, and reading never blocks.
    const int descriptor = ::open(name.toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        error = "cannot open the control pipe " + name + ": " + juce::String(std::strerror(errno));
        if (made)
            ::unlink(name.toRawUTF8());
        return nullptr;
    }
    return std::unique_ptr<CoreControl>(new CoreControl(path, descriptor, made));
}

CoreControl::CoreControl(const juce::File& path, int descriptor, bool made)
    : m_path(path), m_descriptor(descriptor), m_made(made)
{
}

CoreControl::~CoreControl()
{
    ::close(m_descriptor);
    if (m_made)
        ::unlink(m_path.getFullPathName().toRawUTF8());
}

juce::StringArray CoreControl::ReadLines()
{
    char buffer[512];
    for (;;)
    {
        const auto count = ::read(m_descriptor, buffer, sizeof(buffer));
        if (count <= 0)
            break;
        m_pending.append(buffer, static_cast<size_t>(count));
    }

    // Bytes are kept until their line is complete, so a character split between two reads
    // arrives whole.
    juce::StringArray lines;
    for (auto end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n'))
    {
        lines.add(juce::String::fromUTF8(m_pending.data(), static_cast<int>(end)).trim());
        m_pending.erase(0, end + 1);
    }
    if (m_pending.size() > kMaxPendingBytes)
        m_pending.clear();
    lines.removeEmptyStrings();
    return lines;
}

} // namespace VantorOrvoCore
