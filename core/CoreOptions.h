#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** What the core's command line asks for (the options are listed by Usage()). The defaults are
    what the client expects of a core it launched; the other settings exist so tests can run several
    cores side by side and make one misbehave on purpose. */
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
    juce::File reportFile;
    juce::File controlPipe;
    bool noArchive = false;
    juce::String clientLogName;
    /** Where the diagnostic dump for an export report goes; empty: the client's current-run log
        folder. */
    juce::File dumpFolder;
    /** How long the core takes to confirm a dump request; negative: it never does. */
    int dumpEchoDelayMs = 200;
    /** How long the core waits before it answers a subscription with the leaf's value. */
    int answerDelayMs = 0;
    /** How many times faster than real time the studio's timed actions (updates and the like)
        run. */
    double timeScale = 1.0;
    /** Leaf values the studio starts with instead of its data's, as "PATH=VALUE". */
    juce::StringArray startValues;
    /** The selected meter plug-in cycles through its formats as studio time passes. */
    bool meterPluginCycle = false;
    /** The meter plug-in instances change track selection and count as studio time passes
        (off by default so that layouts stay put). */
    bool meterPluginChurn = false;
    /** The meter plug-in's and the channel strips' meters hold one moment still. */
    bool stillMeters = false;
    /** The plug-in mixer's project is loaded from the start: every channel strip slot at once. */
    bool projectLoaded = false;
    /** Where the profile dialogs start; empty: the "Profiles" folder of the core's user folder. */
    juce::File profileFolder;

    /** How long a core the client launched waits for a client before it ends, so a core left behind
        by a client that quit does not announce itself forever. */
    static constexpr double kLaunchedIdleExitSeconds = 30.0;

    /** The options above, as printed for --help and after a bad command line. */
    static const char* Usage();

    /** Reads the arguments (without the program name). Fails on an unknown option or a bad value. */
    static juce::Result Parse(const juce::StringArray& arguments, CoreOptions& options);

    /** Where the log goes when no --log is given: the user's application data folder. */
    static juce::File DefaultLogFile();
    /** The "Profiles" folder beside the core's log folder. */
    static juce::File DefaultProfileFolder();
};

} // namespace VantorOrvoCore
