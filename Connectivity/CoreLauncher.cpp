#include "CoreLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

juce::File CoreLauncher::GetCoreExecutable() const
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("VantorOrvoCore");
}

bool CoreLauncher::Start(const juce::File& executable, const juce::StringArray& arguments)
{
    // An argument vector, never a shell: a log file name with spaces or shell
    // characters stays one argument and changes nothing else.
    const auto path = executable.getFullPathName().toStdString();
    std::vector<std::string> strings{path};

    for (const auto& argument : arguments)
        strings.push_back(argument.toStdString());

    std::vector<char*> argv;

    for (auto& s : strings)
        argv.push_back(s.data());

    argv.push_back(nullptr);

    // The core gets none of the client's descriptors: a copy of the discovery
    // socket in the core would take announcements meant for the client, and the
    // lock file, the logs and the framework's pipes are the client's alone.
    posix_spawn_file_actions_t actions;

    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;

    pid_t pid = 0;
    const auto spawned = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                         posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);

    if (!spawned)
        return false;

    // Reap the core if it ends before the client, so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

CoreLauncher& CoreLauncher::System()
{
    static CoreLauncher launcher;
    return launcher;
}
