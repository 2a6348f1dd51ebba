#include "PrivateLockFolder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace PrivateLockFolder
{
namespace
{
const char* const kFolder = "/var/tmp";
bool s_private = false;
int s_machineFolder = -1;
} // namespace

bool Enter()
{
    if (s_private)
        return true;
    if (!juce::File(kFolder).isDirectory())
        return false;
    const auto machineFolder = ::open(kFolder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (machineFolder < 0)
        return false;
    // The mounts are made private first: a mount shared with the machine's namespace would carry
    // the fresh folder out to every other program.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", kFolder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
    {
        ::close(machineFolder);
        return false;
    }
    s_machineFolder = machineFolder;
    s_private = true;
    return true;
}

bool IsPrivate()
{
    return s_private;
}

juce::String WhyAnotherClientMayStopOurs()
{
    if (s_private)
        return {};
    return "this system allows the test no /var/tmp of its own, and a client running on the machine "
           "would make the test's one quit";
}

juce::File MachineFolder()
{
    if (!s_private)
        return {};
    return juce::File("/proc/self/fd/" + juce::String(s_machineFolder));
}
} // namespace PrivateLockFolder
