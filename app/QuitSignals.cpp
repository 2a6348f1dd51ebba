/*
 * Carries SIGTERM and SIGINT out of signal context: the handler finds the pipe's write end in a
 * file-wide atomic, and the event loop's callback empties the read end before calling the quit
 * function.
 */
#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<int> s_writeEnd{-1};
struct sigaction s_previousTerm;
struct sigaction s_previousInt;

extern "C" void WriteQuitByte(int)
{
    // The handler can interrupt code between a failed call and its look at errno, which the write
    // may change.
    const auto savedErrno = errno;
    if (const auto fd = s_writeEnd.load(); fd >= 0)
    {
        const char byte = 'q';
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit))
{
    int ends[2];
    // On failure both ends stay -1 and no handler is installed, so the destructor has nothing to
    // undo.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    s_writeEnd = m_writeEnd;

    juce::LinuxEventLoop::registerFdCallback(m_readEnd, [this](int) { OnReadable(); });

    struct sigaction action
    {
    };
    action.sa_handler = WriteQuitByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &s_previousTerm);
    sigaction(SIGINT, &action, &s_previousInt);
}

QuitSignals::~QuitSignals()
{
    if (m_readEnd < 0)
        return;
    // Handlers go back first, so that no later signal writes to a closed descriptor.
    sigaction(SIGTERM, &s_previousTerm, nullptr);
    sigaction(SIGINT, &s_previousInt, nullptr);
    s_writeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback(m_readEnd);
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void QuitSignals::OnReadable()
{
    char bytes[16];
    bool any = false;
    // The non-blocking read ends the loop once the pipe is empty; three waiting bytes give one
    // call.
    while (::read(m_readEnd, bytes, sizeof(bytes)) > 0)
        any = true;
    if (any && m_onQuit)
        m_onQuit();
}
