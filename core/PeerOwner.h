#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <optional>
#include <string>

namespace VantorOrvoCore
{

/** Which user owns the other end of a loopback TCP link. The kernel lists every TCP socket with
    its owner's user id in /proc/net/tcp (and /proc/net/tcp6); the peer's socket is the one whose
    local end is the link's remote end and the other way round. */
namespace PeerOwner
{
/** The owner of the peer of the connected socket, or nothing when it is not listed (the peer has
    gone, or the tables cannot be read). */
std::optional<uid_t> Find(int socketHandle);

/** The owner listed in a table of the kernel's format for the socket whose local end is
    `localEnd` and remote end `remoteEnd`, both written as the table writes them
    ("0100007F:1F90" for 127.0.0.1:8080). */
std::optional<uid_t> FindInTable(const std::string& table, const juce::String& localEnd,
                                 const juce::String& remoteEnd);
} // namespace PeerOwner

} // namespace VantorOrvoCore
