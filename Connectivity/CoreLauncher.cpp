#include "CoreLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

juce::File CoreLauncher::GetCoreExecutable() const
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("VantorOrvoCore");
}

bool CoreLauncher::Start (const juce::File& executable, const juce::StringArray& arguments)
{
    // An argument vector, never a shell: a log file name with spaces or shell
    // characters stays one argument and changes nothing else.
    const auto path = executable.getFullPathName().toStdString();
    std::vector<std::string> strings { path };

    for (const auto& argument : arguments)
        strings.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& s : strings)
        argv.push_back (s.data());

    argv.push_back (nullptr);

    pid_t pid = 0;

    if (posix_spawn (&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;

    // Reap the core if it ends before the client, so it leaves no zombie.
    std::thread ([pid] { waitpid (pid, nullptr, 0); }).detach();
    return true;
}

CoreLauncher& CoreLauncher::System()
{
    static CoreLauncher launcher;
    return launcher;
}
