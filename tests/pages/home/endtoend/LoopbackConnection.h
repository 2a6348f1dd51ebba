#pragma once

// What the home family's end-to-end tests need to reach the real stand-in core from the test
// process with the client's own connection code: free loopback ports, a connector that does what
// the root component does with an announcement, and a launcher that never starts a core.

#include "AnnouncedCoreConnector.h"
#include "CommsManager.h"

#include <juce_core/juce_core.h>

namespace LoopbackConnection
{
inline int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** A comms manager's settings for a test: meter data on `meterPort`, and the protocol-buffer
    library left alive for the next test. */
inline CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

/** Connects to an announced core the way the root component does, on the discovery thread. */
using Connector = AnnouncedCoreConnector;

/** The test starts the core itself: the discovery listener never launches one. */
using NoLaunch = NoCoreLaunch;
} // namespace LoopbackConnection
