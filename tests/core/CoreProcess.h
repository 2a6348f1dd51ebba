#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The real VantorOrvoCore program, started for one test with a log file of its own and killed
    at the end. With `withControl`, it also gets a control pipe and (unless `withReport` is false:
    the report keeps what ended clients subscribed) a subscription report in a folder of its own,
    for Instruct and RequestReport. */
class CoreProcess
{
public:
    explicit CoreProcess(bool withControl = false, bool withReport = true);
    ~CoreProcess();

    /** Starts the core with the given arguments plus its log file (and control pipe and report). */
    bool Start(const juce::StringArray& arguments);
    /** Kills the core at once, as a crash would. */
    void Kill();
    bool IsRunning() const { return m_process.isRunning(); }

    juce::String ReadLog() const { return m_logFile.loadFileAsString(); }
    /** The running core's process id (found by its log file on its command line), or 0. */
    int FindPid() const;
    /** A line of the core's /proc status ("VmRSS", "Threads"): its number, or -1. */
    juce::int64 ReadStatus(const juce::String& field) const;
    /** Waits until the log holds the text; false after the time-out. */
    bool WaitForLog(const juce::String& text, int timeoutMs) const;

    static juce::File Executable();

    /** Writes one instruction line to the core's control pipe; false when no core reads it. */
    bool Instruct(const juce::String& line) const;
    /** Asks the core for a subscription report and waits until it is written; a void var after
        the time-out. */
    juce::var RequestReport(int timeoutMs);
    /** The report as it stands (written at start, on request and at exit); void when there is none. */
    juce::var ReadReport() const;
    juce::File GetReportFile() const { return m_folder.getChildFile("report.json"); }
    juce::File GetControlPipe() const { return m_folder.getChildFile("control"); }

private:
    juce::TemporaryFile m_log;
    juce::File m_logFile;
    juce::TemporaryFile m_folderHolder;
    juce::File m_folder;
    bool m_withReport = true;
    int m_reportRequests = 0;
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
