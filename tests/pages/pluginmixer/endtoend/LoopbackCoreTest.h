#pragma once

// The strip tests' common ground with the real stand-in core over loopback: a
// core on free ports, the client's own discovery and connection code, a message
// pump with a generous limit, and the value popover of a strip control.

#include "AnnouncedCoreConnector.h"
#include "CoreProcess.h"
#include "TestMessagePump.h"
#include "TooltipManager.h"
#include "ValuePopoverContent.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace LoopbackCore
{
constexpr int kWaitMs = 15000;
inline const juce::String kMixer = "DataRoot.PluginMixer";

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

inline int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** The value popover that a tooltip manager attached to `anchor`. */
inline Vantor::ValuePopoverContent& PopoverOf(Vantor::TooltipManager& tooltips, const juce::Component* anchor)
{
    for (auto* popover : tooltips.GetValuePopovers())
        if (&popover->GetAnchor() == anchor)
            return *dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent());
    throw std::runtime_error("no popover on the control");
}

/** A fixture whose `Connect` starts the core (with extra arguments) and links the client's
    comms manager to it. */
class LoopbackCoreTest : public ::testing::Test
{
protected:
    LoopbackCoreTest() : m_comms(MakeSettings(m_meterPort)), m_connector(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    ~LoopbackCoreTest() override { m_discovery.reset(); }

    /** Starts the core and waits for the client to be authorised (a fatal failure otherwise). */
    void Connect(const juce::StringArray& extraArguments = {})
    {
        auto arguments = juce::StringArray{"--announce-port", juce::String(m_announcePort), "--meter-port",
                                           juce::String(m_meterPort)};
        arguments.addArray(extraArguments);
        ASSERT_TRUE(m_core.Start(arguments));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(PumpUntil([this] { return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0; }))
            << m_core.ReadLog();
    }

    static CommsManager::Settings MakeSettings(int meterPort)
    {
        CommsManager::Settings settings;
        settings.meterPort = meterPort;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    CoreProcess m_core{true};
    VantorOrvoCommsManager m_comms;
    AnnouncedCoreConnector m_connector;
    NoCoreLaunch m_noLaunch;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace LoopbackCore
