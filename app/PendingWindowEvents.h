#pragma once

#include <memory>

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

private:
    PendingWindowEvents(void* display, int readEnd, int writeEnd);
    void OnReadable();

    void* m_display;
    int m_readEnd;
    int m_writeEnd;
};
