#pragma once

#include <memory>

namespace juce
{
class Component;
class VBlankAttachment;
} // namespace juce

/** Wakes the message loop for window-system events that the X library has
    already taken off the display's connection.

    The framework reads X events only when the connection's socket turns
    readable. Any call that waits for a reply from the display server (a
    pointer query, the sync after a paint) also moves the events that arrived
    meanwhile into the library's own queue, where they then waited for the next
    event on the socket: on a still page a key press took effect only once the
    key was let go or the mouse moved.

    After each X request, and after the framework's own calls that read the
    connection without one (a sync, a look for a paint's completion), the
    library's queue is looked at; when it holds events, a byte on a pipe wakes
    the message loop, which then runs the framework's reading of the display as
    a readable socket would have.

    The framework also reads the display only once the message queue is empty,
    and a run of messages that each post the next (a page built a part a
    message, a page left taken apart a piece a message, the core's answers
    arriving frame by frame) keeps it from being empty for seconds: a click, or
    an area of the window that another window uncovered, then waited for the
    run to end. So the display's queued events are also read once every frame
    of the window, before the frame paints what they ask for.

    A painted frame is flushed to the display as soon as it is written to the
    window: the framework leaves it in the library's buffer, where it waited
    for the next call that flushes, up to a frame later.

    The shared memory that holds a window's picture for the display is marked
    for removal as soon as the display has attached it, so that it goes when
    the client ends, however it ends (the framework gives it back only when the
    picture goes, and a killed client left it behind until the machine
    restarted).

    One instance at a time, made on the message thread once the framework has
    opened its display.
*/
class PendingWindowEvents
{
public:
    /** Nothing when there is no X display (headless runs). */
    static std::unique_ptr<PendingWindowEvents> Install();
    ~PendingWindowEvents();

    PendingWindowEvents(const PendingWindowEvents&) = delete;
    PendingWindowEvents& operator=(const PendingWindowEvents&) = delete;

    /** From now on the display's events are read once every frame of `window`, however busy
        the message queue; `window` must outlive this object. */
    void ServeEveryFrameOf(juce::Component& window);

private:
    PendingWindowEvents(void* display, int readEnd, int writeEnd);
    void OnReadable();
    /** Runs the framework's reading of the display when events wait in the library's queue or on
        its connection. */
    void ServeQueued();

    void* m_display;
    int m_readEnd;
    int m_writeEnd;
    bool m_serving = false;
    std::unique_ptr<juce::VBlankAttachment> m_everyFrame;
};
