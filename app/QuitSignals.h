#pragma once

#include <functional>

/** Turns the termination and interrupt signals (a session logging out, a
    service manager stopping the client, Ctrl-C) into a quit request handled
    on the message thread, so the client closes as when its window is closed.

    The handler only writes a byte to a pipe; the message loop watches the
    pipe and calls `onQuit` there. One instance at a time; the previous
    handlers come back when it is destroyed.
*/
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals();

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void OnReadable();

    std::function<void()> m_onQuit;
    int m_readEnd = -1;
    int m_writeEnd = -1;
};
