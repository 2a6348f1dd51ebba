// The framework's X declarations are needed here, so this file is compiled
// without the shared precompiled header (which leaves them out).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "PendingWindowEvents.h"

// The framework's own entry for running the callback of one watched
// descriptor, as an outer event loop that polls for it would.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <atomic>
#include <fcntl.h>
#include <sys/shm.h>
#include <unistd.h>
#include <utility>

namespace
{
std::atomic<int> s_writeEnd{-1};
std::atomic<bool> s_wakePending{false};
int (*s_previousAfterFunction)(Display*) = nullptr;

using Symbols = juce::X11Symbols;
decltype(Symbols::xSync) s_sync = nullptr;
decltype(Symbols::xCheckTypedWindowEvent) s_checkTypedWindowEvent = nullptr;
decltype(Symbols::xCheckWindowEvent) s_checkWindowEvent = nullptr;
decltype(Symbols::xShmPutImage) s_shmPutImage = nullptr;
decltype(Symbols::xPutImage) s_putImage = nullptr;
decltype(Symbols::xShmAttach) s_shmAttach = nullptr;

// Runs on the thread that made the X call, after the library has let go of
// the display (or under the framework's own recursive lock). The events a reply
// brought along may still sit in the connection library below Xlib, so they
// are moved into the queue (without waiting) before it is counted.
void WakeIfQueued(Display* display)
{
    if (s_wakePending.load())
        return;
    if (XEventsQueued(display, QueuedAfterReading) > 0 && !s_wakePending.exchange(true))
        if (const auto fd = s_writeEnd.load(); fd >= 0)
        {
            const char byte = 'w';
            [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
        }
}

// After every request that the library runs its after-function for (those
// that wait for a reply among them).
extern "C" int AfterXRequest(Display* display)
{
    WakeIfQueued(display);
    return s_previousAfterFunction != nullptr ? s_previousAfterFunction(display) : 0;
}

// The framework's own calls that read the connection without the
// after-function: the sync after a paint or a window change, and the look for
// a paint's completion, which moves every other event that has arrived into
// the queue as well.
void SyncThenWake(Display* display, Bool discard)
{
    s_sync(display, discard);
    WakeIfQueued(display);
}

Bool CheckTypedWindowEventThenWake(Display* display, ::Window window, int type, XEvent* event)
{
    const auto found = s_checkTypedWindowEvent(display, window, type, event);
    WakeIfQueued(display);
    return found;
}

Bool CheckWindowEventThenWake(Display* display, ::Window window, long mask, XEvent* event)
{
    const auto found = s_checkWindowEvent(display, window, mask, event);
    WakeIfQueued(display);
    return found;
}

// The framework writes a painted frame to the window without flushing the connection: the
// picture then waited in the library's buffer until the next call that flushes (the look for the
// paint's completion at the window's next frame tick, up to a frame later).
Bool ShmPutImageThenFlush(Display* display, ::Drawable drawable, GC gc, XImage* image, int sourceX,
                          int sourceY, int x, int y, unsigned int width, unsigned int height, bool sendEvent)
{
    const auto put =
        s_shmPutImage(display, drawable, gc, image, sourceX, sourceY, x, y, width, height, sendEvent);
    XFlush(display);
    return put;
}

void PutImageThenFlush(Display* display, ::Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY,
                       int x, int y, unsigned int width, unsigned int height)
{
    s_putImage(display, drawable, gc, image, sourceX, sourceY, x, y, width, height);
    XFlush(display);
}

// The framework gives back the shared memory of a window's picture only when the picture goes, so
// a client that was killed or crashed left it behind until the machine restarted (a whole
// window's picture, about 4 MB, each time). Marked for removal as soon as the display has
// attached it, it goes with the last process that uses it, however the client ends.
Bool ShmAttachThenMarkForRemoval(Display* display, XShmSegmentInfo* segment)
{
    const auto attached = s_shmAttach(display, segment);
    if (attached != 0)
    {
        XSync(display, False);
        shmctl(segment->shmid, IPC_RMID, nullptr);
    }
    return attached;
}

::Display* FrameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}
} // namespace

std::unique_ptr<PendingWindowEvents> PendingWindowEvents::Install()
{
    auto* display = FrameworkDisplay();
    if (display == nullptr || s_writeEnd.load() >= 0)
        return nullptr;

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    return std::unique_ptr<PendingWindowEvents>(new PendingWindowEvents(display, ends[0], ends[1]));
}

PendingWindowEvents::PendingWindowEvents(void* display, int readEnd, int writeEnd)
    : m_display(display), m_readEnd(readEnd), m_writeEnd(writeEnd)
{
    s_writeEnd = m_writeEnd;
    juce::LinuxEventLoop::registerFdCallback(m_readEnd, [this](int) { OnReadable(); });
    juce::XWindowSystemUtilities::ScopedXLock lock;
    s_previousAfterFunction = XSetAfterFunction(static_cast<::Display*>(m_display), AfterXRequest);

    auto* symbols = Symbols::getInstance();
    s_sync = std::exchange(symbols->xSync, SyncThenWake);
    s_checkTypedWindowEvent = std::exchange(symbols->xCheckTypedWindowEvent, CheckTypedWindowEventThenWake);
    s_checkWindowEvent = std::exchange(symbols->xCheckWindowEvent, CheckWindowEventThenWake);
    s_shmPutImage = std::exchange(symbols->xShmPutImage, ShmPutImageThenFlush);
    s_putImage = std::exchange(symbols->xPutImage, PutImageThenFlush);
    s_shmAttach = std::exchange(symbols->xShmAttach, ShmAttachThenMarkForRemoval);
}

PendingWindowEvents::~PendingWindowEvents()
{
    m_everyFrame.reset();
    auto* display = static_cast<::Display*>(m_display);
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        auto* symbols = Symbols::getInstance();
        symbols->xSync = s_sync;
        symbols->xCheckTypedWindowEvent = s_checkTypedWindowEvent;
        symbols->xCheckWindowEvent = s_checkWindowEvent;
        symbols->xShmPutImage = s_shmPutImage;
        symbols->xPutImage = s_putImage;
        symbols->xShmAttach = s_shmAttach;
        XSetAfterFunction(display, s_previousAfterFunction);
        s_previousAfterFunction = nullptr;
    }
    s_writeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback(m_readEnd);
    ::close(m_readEnd);
    ::close(m_writeEnd);
    s_wakePending = false;
}

void PendingWindowEvents::OnReadable()
{
    char bytes[16];
    while (::read(m_readEnd, bytes, sizeof(bytes)) > 0)
    {
    }
    s_wakePending = false;
    ServeQueued();
}

void PendingWindowEvents::ServeEveryFrameOf(juce::Component& window)
{
    m_everyFrame = std::make_unique<juce::VBlankAttachment>(&window, [this] { ServeQueued(); });
}

void PendingWindowEvents::ServeQueued()
{
    // An event handled here may end in a paint that reads the display again.
    if (m_serving)
        return;

    // The framework's reading of the display, as when its socket turns
    // readable: it handles every queued event until none is left. Reading
    // after what is queued also takes in, without waiting, what the socket holds.
    auto* display = static_cast<::Display*>(m_display);
    const auto queued = [display]
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return XEventsQueued(display, QueuedAfterReading) > 0;
    }();
    if (!queued)
        return;
    m_serving = true;
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(ConnectionNumber(display));
    m_serving = false;
}
