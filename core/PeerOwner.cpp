#include "PeerOwner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace VantorOrvoCore::PeerOwner
{

namespace
{
/** The table's words are the address's 32-bit words as this machine stores them. */
juce::String Words(const void* address, size_t size)
{
    juce::String text;
    for (size_t at = 0; at < size; at += 4)
    {
        std::uint32_t word = 0;
        std::memcpy(&word, static_cast<const char*>(address) + at, 4);
        text << juce::String::toHexString(static_cast<juce::int64>(word)).paddedLeft('0', 8).toUpperCase();
    }
    return text;
}

juce::String Port(std::uint16_t networkOrder)
{
    return juce::String::toHexString(static_cast<int>(ntohs(networkOrder))).paddedLeft('0', 4).toUpperCase();
}

/** The end as /proc/net/tcp and, for a socket of the other family, /proc/net/tcp6 write it. */
struct Written
{
    juce::String asIpv4; // empty for an IPv6 address that holds no IPv4 one
    juce::String asIpv6;
};

Written Write(const sockaddr_storage& end)
{
    if (end.ss_family == AF_INET)
    {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(end);
        in6_addr mapped{};
        mapped.s6_addr[10] = 0xff;
        mapped.s6_addr[11] = 0xff;
        std::memcpy(&mapped.s6_addr[12], &v4.sin_addr, 4);
        return {Words(&v4.sin_addr, 4) + ":" + Port(v4.sin_port),
                Words(&mapped, 16) + ":" + Port(v4.sin_port)};
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(end);
    Written written{{}, Words(&v6.sin6_addr, 16) + ":" + Port(v6.sin6_port)};
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr))
        written.asIpv4 = Words(&v6.sin6_addr.s6_addr[12], 4) + ":" + Port(v6.sin6_port);
    return written;
}

std::string ReadTable(const char* name)
{
    // The files report no size: read until they end, in large reads, since the kernel may skip
    // a socket that comes or goes between two reads.
    std::string text;
    const int file = ::open(name, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return text;
    std::vector<char> buffer(1 << 20);
    for (ssize_t got; (got = ::read(file, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<size_t>(got));
    ::close(file);
    return text;
}
} // namespace

std::optional<uid_t> FindInTable(const std::string& table, const juce::String& localEnd,
                                 const juce::String& remoteEnd)
{
    // The table may list thousands of sockets: one search for the pair, then only that line is
    // read ("sl: local remote st tx:rx tr:when retrnsmt uid ...").
    const auto& text = table;
    const auto pair = ": " + localEnd.toStdString() + " " + remoteEnd.toStdString() + " ";
    const auto at = text.find(pair);
    if (at == std::string::npos)
        return std::nullopt;
    const auto end = text.find('\n', at);
    std::istringstream rest(
        text.substr(at + pair.size(), end == std::string::npos ? std::string::npos : end - at - pair.size()));
    std::string state, queues, timer, retransmits;
    long long uid = -1;
    if (!(rest >> state >> queues >> timer >> retransmits >> uid) || uid < 0)
        return std::nullopt;
    return static_cast<uid_t>(uid);
}

std::optional<uid_t> Find(int socketHandle)
{
    sockaddr_storage ours{}, theirs{};
    socklen_t oursSize = sizeof(ours), theirsSize = sizeof(theirs);
    if (getsockname(socketHandle, reinterpret_cast<sockaddr*>(&ours), &oursSize) != 0 ||
        getpeername(socketHandle, reinterpret_cast<sockaddr*>(&theirs), &theirsSize) != 0)
        return std::nullopt;
    if ((ours.ss_family != AF_INET && ours.ss_family != AF_INET6) || theirs.ss_family != ours.ss_family)
        return std::nullopt;

    // The peer's socket: its local end is our remote end. A table read while other sockets come
    // and go may miss it, so a miss is read again a few times.
    const auto peer = Write(theirs);
    const auto self = Write(ours);
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (peer.asIpv4.isNotEmpty() && self.asIpv4.isNotEmpty())
            if (auto owner = FindInTable(ReadTable("/proc/net/tcp"), peer.asIpv4, self.asIpv4))
                return owner;
        if (auto owner = FindInTable(ReadTable("/proc/net/tcp6"), peer.asIpv6, self.asIpv6))
            return owner;
        juce::Thread::sleep(attempt);
    }
    return std::nullopt;
}

} // namespace VantorOrvoCore::PeerOwner
