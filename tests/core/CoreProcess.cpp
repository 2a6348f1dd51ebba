#include "CoreProcess.h"

#include <fcntl.h>
#include <unistd.h>

CoreProcess::CoreProcess(bool withControl) : m_log(".log"), m_logFile(m_log.getFile())
{
    if (withControl)
    {
        m_folder = m_folderHolder.getFile();
        m_folder.createDirectory();
    }
}

CoreProcess::~CoreProcess()
{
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
        command.addArray(
            {"--control", GetControlPipe().getFullPathName(), "--report", GetReportFile().getFullPathName()});
    command.addArray(arguments);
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

bool CoreProcess::WaitForLog(const juce::String& text, int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!ReadLog().contains(text))
    {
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
