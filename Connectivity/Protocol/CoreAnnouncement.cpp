/*
 * Turns an announcement body into a host and port, and separately tests whether a host text is a
 * numeric loopback address, without any name lookup.
 */
#include "CoreAnnouncement.h"

#include "PropertyTypes.pb.h"

std::optional<CoreAnnouncement> CoreAnnouncement::FromPayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelPropertyConnectionAnnouncementData data;

    if (payload.GetBodySize() > 0 && !data.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
        return std::nullopt;

    CoreAnnouncement announcement;
    announcement.m_host = juce::String::fromUTF8(data.ipaddress().data(), (int)data.ipaddress().size());
    // Capped before the cast, so that a port above the int range cannot turn negative.
    announcement.m_port = (int)juce::jmin(data.port(), (juce::uint32)std::numeric_limits<int>::max());
    return announcement;
}

bool CoreAnnouncement::IsLoopbackHost(const juce::String& host)
{
    if (host == "::1")
        return true;

    const auto parts = juce::StringArray::fromTokens(host, ".", "");

    if (parts.size() != 4 || parts[0] != "127")
        return false;

    // An empty part would pass containsOnly, so it is tested apart; the length limit keeps
    // getIntValue from overflowing.
    for (const auto& part : parts)
        if (part.isEmpty() || part.length() > 3 || !part.containsOnly("0123456789") ||
            part.getIntValue() > 255)
            return false;

    return true;
}
