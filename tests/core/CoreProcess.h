#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The real VantorOrvoCore program, started for one test with a log file of its own and killed
    at the end. */
class CoreProcess
{
public:
    CoreProcess();
    ~CoreProcess();

    /** Starts the core with the given arguments plus its log file. */
    bool Start(const juce::StringArray& arguments);
    /** Kills the core at once, as a crash would. */
    void Kill();
    bool IsRunning() const { return m_process.isRunning(); }

    juce::String ReadLog() const { return m_logFile.loadFileAsString(); }
    /** Waits until the log holds the text; false after the time-out. */
    bool WaitForLog(const juce::String& text, int timeoutMs) const;

    static juce::File Executable();

private:
    juce::TemporaryFile m_log;
    juce::File m_logFile;
    juce::ChildProcess m_process;
};

/** A UDP socket on 127.0.0.1 and a free port, standing in for the client's discovery or meter port. */
class DatagramReceiver
{
public:
    DatagramReceiver();
    int GetPort() const { return m_socket.getBoundPort(); }
    /** The next datagram, or nothing after the time-out. */
    std::optional<juce::MemoryBlock> Receive(int timeoutMs);
    /** Throws away whatever has arrived so far. */
    void Drain();

private:
    juce::DatagramSocket m_socket;
};
