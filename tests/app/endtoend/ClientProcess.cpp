/*
 * Runs the client as a child process whose user folder is handed over in environment variables,
 * then follows it through /proc and through the files it writes. Start has to succeed first: it
 * finds the process id that signalling and the search for launched cores depend on. Logs and paint
 * records are read from the user folder, so the logs can still be read after Stop, until the
 * destructor deletes the folder.
 */
#include "ClientProcess.h"

#include "PrivateLockFolder.h"
#include "PrivateNetwork.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include <string>

namespace EndToEnd
{
juce::Array<int> ChildProcessIds(int parent, const juce::String& name)
{
    juce::Array<int> ids;
    for (const auto& entry :
         juce::RangedDirectoryIterator(juce::File("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto stat = entry.getFile().getChildFile("stat").loadFileAsString();
        // A stat line reads like "812 (VantorOrvo) S 700 ...". The name may itself hold spaces or
        // brackets, so the last bracket ends it; after it, field 0 is the state and field 1 the
        // parent, here 700. A process that ended during the scan gives an empty text and is passed
        // over.
        const auto close = stat.lastIndexOfChar(')');
        if (close < 0)
            continue;
        const auto comm = stat.substring(stat.indexOfChar('(') + 1, close);
        const auto fields = juce::StringArray::fromTokens(stat.substring(close + 2), " ", {});
        if (fields.size() > 1 && comm == name && fields[1].getIntValue() == parent)
            ids.add(entry.getFile().getFileName().getIntValue());
    }
    return ids;
}

juce::String WhyTheClientCannotRunHere()
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
        return "needs a display";
    if (const auto why = PrivateNetwork::WhyTheFixedPortsAreNotOurs(); why.isNotEmpty())
        return why;
    return PrivateLockFolder::WhyAnotherClientMayStopOurs();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    // The condition is tested before the clock, so even a time-out of 0 checks once, and a last
    // check follows the final sleep.
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(20);
    }
    return true;
}

ClientProcess::ClientProcess() : m_userFolder(m_userFolderHolder.getFile())
{
    // The temporary file holder only picks an unused name; the folder has to be made here.
    m_userFolder.createDirectory();
}

ClientProcess::~ClientProcess()
{
    Stop();
    m_userFolder.deleteRecursively();
}

juce::var ClientProcess::RecordPaint(const juce::String& name, int timeoutMs) const
{
    const auto folder = GetPaintRecordFolder();
    const auto answer = folder.getChildFile(name + ".json");
    // An answer left from an earlier request under the same name would otherwise be taken for the
    // new one.
    answer.deleteFile();
    folder.createDirectory();
    folder.getChildFile("request").replaceWithText(name);
    if (!WaitFor([&] { return answer.existsAsFile(); }, timeoutMs))
        return {};
    return juce::JSON::parse(answer);
}

juce::File ClientProcess::Executable()
{
    return juce::File(VANTOR_CLIENT_EXECUTABLE);
}

bool ClientProcess::Start(const juce::StringArray& arguments)
{
    // The child takes the variables with it; the test's own process does not keep them. A core
    // the client launches keeps its log and profiles under the configuration folder, here the
    // client's user folder, not the user's home that other tests and programs share.
    const auto* configHome = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the text getenv pointed to; afterwards configHome only
    // tells whether the variable was set.
    const std::string previousConfigHome = configHome != nullptr ? configHome : "";
    setenv("VANTOR_USER_FOLDER", m_userFolder.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", m_userFolder.getFullPathName().toRawUTF8(), 1);
    setenv("VANTOR_PAINT_RECORDS", GetPaintRecordFolder().getFullPathName().toRawUTF8(), 1);
    juce::StringArray command{Executable().getFullPathName()};
    command.addArray(arguments);
    // With flags 0 no output is captured, so there is no pipe to drain.
    const auto started = m_process.start(command, 0);
    unsetenv("VANTOR_USER_FOLDER");
    unsetenv("VANTOR_PAINT_RECORDS");
    if (configHome != nullptr)
        setenv("XDG_CONFIG_HOME", previousConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (!started)
        return false;

    // The process is ours; its name shows once the program has replaced the fork.
    juce::Array<int> ids;
    // Until then the child still bears the test program's name. Exactly one match ends the wait,
    // so a second client running under the same test process would hold it for the full 5 seconds.
    WaitFor([&] { return (ids = ChildProcessIds(static_cast<int>(getpid()), "VantorOrvo")).size() == 1; },
            5000);
    m_processId = ids.isEmpty() ? -1 : ids[0];
    return m_processId > 0;
}

juce::Array<int> ClientProcess::LaunchedCores() const
{
    return m_processId > 0 ? ChildProcessIds(m_processId, "VantorOrvoCore") : juce::Array<int>();
}

int ClientProcess::WaitForExitCode(int timeoutMs)
{
    return m_process.waitForProcessToFinish(timeoutMs) ? static_cast<int>(m_process.getExitCode()) : -1;
}

bool ClientProcess::SignalAndWaitForExit(int signal, int timeoutMs)
{
    // kill treats 0 and negative ids as process groups or as every process it may signal, so an
    // unset id of -1 must not reach it.
    if (m_processId <= 0 || ::kill(m_processId, signal) != 0)
        return false;
    return m_process.waitForProcessToFinish(timeoutMs);
}

void ClientProcess::Stop()
{
    // Listed before the client is killed: once it is gone, its cores get another parent and the
    // search by parent no longer finds them.
    const auto cores = LaunchedCores();
    if (m_process.isRunning())
    {
        m_process.kill();
        m_process.waitForProcessToFinish(5000);
    }
    for (const auto core : cores)
        ::kill(core, SIGTERM);
    m_processId = -1;
}

juce::String ClientProcess::ReadRunLog() const
{
    juce::String text;
    for (const auto& file : m_userFolder.getChildFile("LogFiles/CurrentRun")
                                .findChildFiles(juce::File::findFiles, false, "*.log"))
        text << file.loadFileAsString();
    return text;
}

juce::String ClientProcess::ReadLaunchedCoreLog() const
{
    return m_userFolder.getChildFile("Vantor/VantorOrvoCore/LogFiles/VantorOrvoCore.log").loadFileAsString();
}

bool ClientProcess::WaitForRunLog(const juce::String& text, int timeoutMs) const
{
    // The whole log is read again at each check, so text written before the call counts too.
    return WaitFor([&] { return ReadRunLog().contains(text); }, timeoutMs);
}

juce::StringArray WarningAndErrorLines(const juce::String& log)
{
    juce::StringArray lines;
    // The separators belong to the match, so the bare word "Error" within a message does not
    // count.
    for (const auto& line : juce::StringArray::fromLines(log))
        if (line.contains(" | Warning | ") || line.contains(" | Error | "))
            lines.add(line);
    return lines;
}
} // namespace EndToEnd
