/*
 * Runs the core program as a child process and lets a test watch and steer it from outside. The
 * paths chosen in the constructor go onto the command line in Start, and FindPid later recognises
 * the process by them. An empty m_folder means that no control pipe or report was asked for.
 * Instructions go in through the pipe and results come back through the log and the report file,
 * which the waiting methods poll. A separate class receives the core's datagrams.
 */
#include "CoreProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

CoreProcess::CoreProcess(bool withControl, bool withReport)
    : m_log(".log"), m_logFile(m_log.getFile()), m_withReport(withReport)
{
    if (withControl)
    {
        m_folder = m_folderHolder.getFile();
        m_folder.createDirectory();
    }
}

CoreProcess::~CoreProcess()
{
    // The core has to be gone before its files are removed, or it could still write into them.
    Kill();
    if (m_folder != juce::File())
        m_folder.deleteRecursively();
}

juce::File CoreProcess::Executable()
{
    return juce::File(VANTOR_CORE_EXECUTABLE);
}

bool CoreProcess::Start(const juce::StringArray& arguments)
{
    juce::StringArray command{Executable().getFullPathName(), "--log", m_logFile.getFullPathName()};
    if (m_folder != juce::File())
        command.addArray({"--control", GetControlPipe().getFullPathName()});
    if (m_folder != juce::File() && m_withReport)
        command.addArray({"--report", GetReportFile().getFullPathName()});
    command.addArray(arguments);
    // The zero asks for neither standard output nor standard error, so no pipe can fill up unread;
    // tests look at the log file instead.
    return m_process.start(command, 0);
}

void CoreProcess::Kill()
{
    if (m_process.isRunning())
    {
        m_process.kill();
        m_process.waitForProcessToFinish(5000);
    }
}

int CoreProcess::FindPid() const
{
    for (const auto& entry :
         juce::RangedDirectoryIterator(juce::File("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto name = entry.getFile().getFileName();
        if (!name.containsOnly("0123456789"))
            continue;
        // The file reports no size: read until it ends. The arguments are separated by nulls.
        std::ifstream file(entry.getFile().getChildFile("cmdline").getFullPathName().toStdString());
        const std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        // Each round takes one argument up to its null: "a\0b\0" gives "a" from position 0 and "b"
        // from position 2, then stops at 4. A last argument without a null is taken to the end.
        for (size_t at = 0; at < command.size();)
        {
            const auto end = command.find('\0', at);
            arguments.push_back(command.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? command.size() : end + 1;
        }
        const auto has = [&arguments](const juce::File& f)
        {
            return std::find(arguments.begin(), arguments.end(), f.getFullPathName().toStdString()) !=
                   arguments.end();
        };
        // Several cores may run at once from the same executable; the log file's path tells this
        // one apart.
        if (has(Executable()) && has(m_logFile))
            return name.getIntValue();
    }
    return 0;
}

juce::int64 CoreProcess::ReadStatus(const juce::String& field) const
{
    const auto pid = FindPid();
    if (pid == 0)
        return -1;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The added colon makes the whole field name match. From "VmRSS:   1234 kB" the number read is
    // 1234, without its unit.
    for (std::string line; std::getline(status, line);)
        if (juce::String(line).startsWith(field + ":"))
            return juce::String(line).fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
    return -1;
}

bool CoreProcess::WaitForLog(const juce::String& text, int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!ReadLog().contains(text))
    {
        // The time is checked after a read, so even a time-out of 0 looks at the log once. Text
        // logged before the call counts too.
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(20);
    }
    return true;
}

bool CoreProcess::Instruct(const juce::String& line) const
{
    // Without a reader the open fails at once instead of waiting for one.
    const int pipe =
        ::open(GetControlPipe().getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pipe < 0)
        return false;
    const auto text = (line + "\n").toStdString();
    const auto written = ::write(pipe, text.data(), text.size());
    ::close(pipe);
    return written == static_cast<ssize_t>(text.size());
}

juce::var CoreProcess::ReadReport() const
{
    return juce::JSON::parse(GetReportFile().loadFileAsString());
}

juce::var CoreProcess::RequestReport(int timeoutMs)
{
    // A new tag for each request keeps an earlier report from passing as the answer. A missing or
    // half-written file does not carry the tag, so it is simply read again.
    const auto tag = "request-" + juce::String(++m_reportRequests);
    if (!Instruct("report " + tag))
        return {};

    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    for (;;)
    {
        const auto report = ReadReport();
        if (report["request"].toString() == tag)
            return report;
        if (juce::Time::getMillisecondCounter() > end)
            return {};
        juce::Thread::sleep(10);
    }
}

DatagramReceiver::DatagramReceiver() : m_socket(false)
{
    m_socket.bindToPort(0, "127.0.0.1");
}

std::optional<juce::MemoryBlock> DatagramReceiver::Receive(int timeoutMs)
{
    if (m_socket.waitUntilReady(true, timeoutMs) != 1)
        return std::nullopt;

    // No UDP datagram is larger than this, so none is cut short.
    juce::HeapBlock<char> buffer(65536);
    const int size = m_socket.read(buffer.get(), 65536, false);
    if (size <= 0)
        return std::nullopt;
    return juce::MemoryBlock(buffer.get(), static_cast<size_t>(size));
}

void DatagramReceiver::Drain()
{
    while (Receive(0))
    {
    }
}
