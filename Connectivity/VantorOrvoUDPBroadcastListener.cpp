/*
 * Adds trace output and a single attempt at starting the core to the discovery loop. Each pass
 * without a datagram compares the time since creation with the launch delay, and starts the
 * executable once that has passed. One atomic flag stands for both a launch tried and a connection
 * seen, so either rules out a later launch.
 */
#include "VantorOrvoUDPBroadcastListener.h"
#include "CommsManager.h"

VantorOrvoUDPBroadcastListener::VantorOrvoUDPBroadcastListener(CommsManager* commsManager,
                                                               ListensForBroadcasters* broadcasterListener,
                                                               int port, CoreLauncher* launcher,
                                                               CommsTimeSource* timeSource)
    : UDPBroadcastListener(commsManager, broadcasterListener, port, timeSource),
      m_traceSource(std::make_unique<VantorOrvoTraceSource>("VantorOrvoUDPBroadcastListener")),
      m_launcher(launcher != nullptr ? *launcher : CoreLauncher::System())
{
    // Comes last because the loop calls the overrides below, which use the trace source and the
    // launcher.
    StartListening();
}

VantorOrvoUDPBroadcastListener::~VantorOrvoUDPBroadcastListener()
{
    // Ends the thread while those members still exist.
    StopListening();
}

void VantorOrvoUDPBroadcastListener::LogInfo(const juce::String& text)
{
    m_traceSource->TraceEvent(TraceEventType::Information, text);
}

void VantorOrvoUDPBroadcastListener::LogWarning(const juce::String& text)
{
    m_traceSource->TraceEvent(TraceEventType::Warning, text);
}

void VantorOrvoUDPBroadcastListener::DoConnectionCheck()
{
    // The flag only goes from false to true: losing the connection later does not bring the launch
    // back.
    if (!m_launchAttempted.load())
        m_launchAttempted = m_commsManager->HasActiveConnection();
}

juce::StringArray VantorOrvoUDPBroadcastListener::GetLaunchArguments()
{
    if (auto* fileLogger = dynamic_cast<juce::FileLogger*>(juce::Logger::getCurrentLogger()))
        return {"-noArchive", fileLogger->getLogFile().getFileName()};

    return {};
}

void VantorOrvoUDPBroadcastListener::OnNoBytesRead()
{
    const auto elapsed = m_timeSource.NowMillis() - m_creationTime;

    // At 3000 ms the loop still waits; at 3001 ms it goes on to launch.
    if (m_launchAttempted.load() || elapsed < launchDelayMs)
    {
        m_timeSource.Sleep(100);
        return;
    }

    LogInfo("Attempting to start Core after " + juce::String(elapsed) + "mS");
    // Set before the outcome is known, so a missing executable or a failed start is not tried
    // again.
    m_launchAttempted = true;

    const auto executable = m_launcher.GetCoreExecutable();
    const auto arguments = GetLaunchArguments();
    // The list is either empty or holds exactly two entries, which makes index 1 valid here.
    const auto argumentText = arguments.isEmpty() ? juce::String() : " " + arguments[0] + " " + arguments[1];

    LogInfo("Start core \"" + executable.getFullPathName() + "\" with arguments \"" + argumentText + "\".");

    if (executable.getFullPathName().isNotEmpty() && executable.existsAsFile() &&
        m_launcher.Start(executable, arguments))
        LogInfo("VantorOrvoCore application started...");
    else
        LogWarning("Unable to start VantorOrvoCore application!");
}
