#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace EndToEnd
{
/** Empty when the real client can run here, else why a test of it is skipped: it needs a
    display to show on, a network of the test program's own, since it uses the protocol's fixed
    ports, which another program on the machine's network may be using, and a lock folder of the
    program's own, since a client running on the machine would make it quit. */
juce::String WhyTheClientCannotRunHere();

/** The ids of the running processes whose parent is `parent` and whose name is `name`. */
juce::Array<int> ChildProcessIds(int parent, const juce::String& name);

/** Waits until `done` is true, checking every 20 ms; false after the time-out. */
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

/** The real VantorOrvo program, started under the test's display with a user folder of its own
    (settings and run logs), and killed at the end together with any core it launched. */
class ClientProcess
{
public:
    ClientProcess();
    ~ClientProcess();

    /** Starts the client with these arguments; false when the program does not start. */
    bool Start(const juce::StringArray& arguments = {});
    /** Kills the client, and the cores it started, at once. */
    void Stop();
    bool IsRunning() const { return m_process.isRunning(); }
    /** Waits for the client to end by itself; its exit code (0 also when a signal ended it, a
        crash among them), or -1 when it still runs after the time-out. */
    int WaitForExitCode(int timeoutMs);
    /** Sends the client a signal and waits for it to end; false if it still runs after the time-out. */
    bool SignalAndWaitForExit(int signal, int timeoutMs);
    /** The client's user folder (settings file and run logs). */
    juce::File GetUserFolder() const { return m_userFolder; }

    /** The client's run log so far. */
    juce::String ReadRunLog() const;
    bool WaitForRunLog(const juce::String& text, int timeoutMs) const;

    /** The log of the core the client launched, kept in the client's user folder. */
    juce::String ReadLaunchedCoreLog() const;

    /** The cores the client has launched from beside itself and that still run. */
    juce::Array<int> LaunchedCores() const;

    /** What every shown window of the client paints now (a list of paint records, one per
        window), asked for under a name; void when no answer comes in time. */
    juce::var RecordPaint(const juce::String& name, int timeoutMs = 20000) const;
    juce::File GetPaintRecordFolder() const { return m_userFolder.getChildFile("paint-records"); }

    static juce::File Executable();

private:
    juce::TemporaryFile m_userFolderHolder;
    juce::File m_userFolder;
    juce::ChildProcess m_process;
    int m_processId = -1;
};

/** The lines of a log written by the client or the core ("time | level | source | message") whose
    level is a warning or an error. */
juce::StringArray WarningAndErrorLines(const juce::String& log);
} // namespace EndToEnd
