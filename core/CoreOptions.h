#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** What the core's command line asks for. The defaults are what the client expects of a core
    it launched; the other settings exist so tests can run several cores side by side and make
    one misbehave on purpose.

        --port N                 TCP port to listen on, 127.0.0.1 only (default 0: any free port)
        --announce-port N        UDP port announcements go to on 127.0.0.1 (default 16008)
        --meter-port N           UDP port meter datagrams go to on 127.0.0.1 (default 16010)
        --data FILE              studio data file (default: the studio built into the program)
        --log FILE               the core's own log file
        --login-result R         accepted, refused, banned or too-many-clients (or 0 to 3)
        --silent-after S         S seconds after the first authorisation, stop sending and answering
        --disconnect-after S     S seconds after the first authorisation, disconnect every client
        --announce-version M.N   protocol version written on announcements (default 1.0)
        --page-command NAME      send this page command ("GoToHome", ...) to each authorised client
        --page-command-after S   ... S seconds after its authorisation (default 1)
        --idle-exit S            exit after S seconds without any connected client (default: never,
                                 or 30 when the client launched the core)
        -noArchive NAME          as the client launches the core: NAME is the client's log file
*/
struct CoreOptions
{
    int tcpPort = 0;
    int announcePort = 16008;
    int meterPort = 16010;
    juce::File dataFile;
    juce::File logFile;
    int loginResult = 0;
    double silentAfterSeconds = -1.0;
    double disconnectAfterSeconds = -1.0;
    int announceVersionMajor = 1;
    int announceVersionMinor = 0;
    juce::String pageCommand;
    double pageCommandAfterSeconds = 1.0;
    double idleExitSeconds = -1.0;
    bool noArchive = false;
    juce::String clientLogName;

    /** How long a core the client launched waits for a client before it ends, so a core left behind
        by a client that quit does not announce itself forever. */
    static constexpr double kLaunchedIdleExitSeconds = 30.0;

    /** Reads the arguments (without the program name). Fails on an unknown option or a bad value. */
    static juce::Result Parse(const juce::StringArray& arguments, CoreOptions& options);

    /** Where the log goes when no --log is given: the user's application data folder. */
    static juce::File DefaultLogFile();
};

} // namespace VantorOrvoCore
