#pragma once

// What the home family's end-to-end tests need to reach the real stand-in core from the test
// process with the client's own connection code: free loopback ports, a connector that does what
// the root component does with an announcement, and a launcher that never starts a core.

#include "AnnouncedCoreConnector.h"
#include "CommsManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

/** Saves a picture of `component` at twice its size as `<folder>/<name>.png`; false when the
    file cannot be written. */
inline bool SaveSnapshot(juce::Component& component, const juce::String& folder, const juce::String& name)
{
    const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 2.0f);
    const auto file = juce::File(folder).getChildFile(name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream);
}
} // namespace LoopbackConnection
