#pragma once

#include "TargetedPayload.h"

#include <optional>

/** Where an announced core listens, taken from a core announcement. */
struct CoreAnnouncement
{
    juce::String m_host;
    int m_port = 0;

    /** The host (`IpAddress`) and TCP port (`Port`) of an announcement body;
        nothing when a non-empty body does not parse. */
    static std::optional<CoreAnnouncement> FromPayload(const TargetedPayload& payload);

    /** True for numeric loopback addresses (127.0.0.0/8, ::1): the only hosts
        the client connects to, since the core always runs on this machine. */
    static bool IsLoopbackHost(const juce::String& host);
};
