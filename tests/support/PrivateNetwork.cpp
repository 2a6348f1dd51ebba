#include "PrivateNetwork.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace PrivateNetwork
{
namespace
{
bool s_private = false;

bool WriteFile(const char* path, const std::string& text)
{
    const auto fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const auto written = ::write(fd, text.data(), text.size());
    ::close(fd);
    return written == static_cast<ssize_t>(text.size());
}

/** A user namespace in which the program keeps its own user and group ids, and a network
    namespace owned by it: what an unprivileged program may make. */
bool EnterAsUser()
{
    const auto uid = ::getuid();
    const auto gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    return WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
           WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

bool BringLoopbackUp()
{
    const auto fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    auto up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up)
    {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}
} // namespace

bool Enter()
{
    if (s_private)
        return true;
    if (::unshare(CLONE_NEWNET) != 0 && !EnterAsUser())
        return false;
    // A namespace without its loopback up would leave the tests no network at all.
    s_private = BringLoopbackUp();
    return s_private;
}

bool IsPrivate()
{
    return s_private;
}

juce::String WhyTheFixedPortsAreNotOurs()
{
    if (s_private)
        return {};
    return "this system allows the test no network namespace of its own, and on the machine's "
           "network another program may use the protocol's fixed ports";
}
} // namespace PrivateNetwork
