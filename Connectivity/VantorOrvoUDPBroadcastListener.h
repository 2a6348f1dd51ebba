#pragma once

#include "CoreLauncher.h"
#include "UDPBroadcastListener.h"
#include "VantorOrvoTraceSource.h"

/** The application's discovery listener: logs on its own trace source and
    starts the core, once, when no connection has come about 3001 ms after
    the listener was created. */
class VantorOrvoUDPBroadcastListener : public UDPBroadcastListener
{
public:
    static constexpr int launchDelayMs = 3001;

    VantorOrvoUDPBroadcastListener(CommsManager* commsManager, ListensForBroadcasters* broadcasterListener,
                                   int port = defaultPort, CoreLauncher* launcher = nullptr,
                                   CommsTimeSource* timeSource = nullptr);
    ~VantorOrvoUDPBroadcastListener() override;

    void OnNoBytesRead() override;
    void LogInfo(const juce::String& text) override;
    void LogWarning(const juce::String& text) override;
    void DoConnectionCheck() override;

    bool HasLaunchBeenAttempted() const noexcept { return m_launchAttempted.load(); }

    /** The arguments the core is started with: "-noArchive" and the run log's
        file name when the current logger writes a file, else none. */
    static juce::StringArray GetLaunchArguments();

private:
    std::unique_ptr<VantorOrvoTraceSource> m_traceSource;
    CoreLauncher& m_launcher;
    std::atomic<bool> m_launchAttempted{false};
};
