#include "CoreProcess.h"

CoreProcess::CoreProcess() : m_log(".log"), m_logFile(m_log.getFile()) {}

CoreProcess::~CoreProcess()
{
    Kill();
}

juce::File CoreProcess::Executable()
{
    return juce::File(VANTOR_CORE_EXECUTABLE);
}

bool CoreProcess::Start(const juce::StringArray& arguments)
{
    juce::StringArray command{Executable().getFullPathName(), "--log", m_logFile.getFullPathName()};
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
