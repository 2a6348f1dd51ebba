/*
 * Checks how the core's command line becomes a CoreOptions. Parse takes the arguments as a list of
 * words, fills the options it is given and returns a juce::Result that carries the error. The
 * tests go through the defaults, the options with their values, the arguments a client launches
 * the core with, and input that has to be refused. The last one covers the default log and profile
 * folders, which depend on the environment and not on Parse.
 */
#include "CoreOptions.h"

#include <gtest/gtest.h>

using VantorOrvoCore::CoreOptions;

TEST(CoreOptions, DefaultsAreWhatALaunchedCoreNeeds)
{
    CoreOptions options;
    ASSERT_TRUE(CoreOptions::Parse({}, options).wasOk());
    EXPECT_EQ(options.tcpPort, 0);
    EXPECT_EQ(options.announcePort, 16008);
    EXPECT_EQ(options.meterPort, 16010);
    EXPECT_EQ(options.loginResult, 0);
    EXPECT_EQ(options.announceVersionMajor, 1);
    EXPECT_EQ(options.announceVersionMinor, 0);
    // The times are checked for being negative, not for an exact number: below zero means not set,
    // which leaves 0 free as a real time.
    EXPECT_LT(options.silentAfterSeconds, 0.0);
    EXPECT_LT(options.disconnectAfterSeconds, 0.0);
    EXPECT_TRUE(options.pageCommand.isEmpty());
    EXPECT_LT(options.idleExitSeconds, 0.0);
    EXPECT_FALSE(options.projectLoaded);
}

TEST(CoreOptions, ReadsEveryTestOption)
{
    CoreOptions options;
    // Options and values alternate, except that --project-loaded takes no value. --start-value
    // comes twice, and both entries are kept in the order given, each as the whole text with its
    // equals sign.
    const auto result = CoreOptions::Parse({"--port",
                                            "4100",
                                            "--announce-port",
                                            "4101",
                                            "--meter-port",
                                            "4102",
                                            "--data",
                                            "/tmp/studio.json",
                                            "--log",
                                            "/tmp/core.log",
                                            "--login-result",
                                            "too-many-clients",
                                            "--silent-after",
                                            "2.5",
                                            "--disconnect-after",
                                            "3",
                                            "--announce-version",
                                            "2.1",
                                            "--page-command",
                                            "GoToHome",
                                            "--page-command-after",
                                            "0.5",
                                            "--dump-folder",
                                            "/tmp/dumps",
                                            "--dump-echo-delay",
                                            "never",
                                            "--time-scale",
                                            "20",
                                            "--start-value",
                                            "DataRoot.A.State=Ready",
                                            "--start-value",
                                            "DataRoot.B.Value=3",
                                            "--profile-folder",
                                            "/tmp/profiles",
                                            "--project-loaded"},
                                           options);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ(options.tcpPort, 4100);
    EXPECT_EQ(options.announcePort, 4101);
    EXPECT_EQ(options.meterPort, 4102);
    EXPECT_EQ(options.dataFile, juce::File("/tmp/studio.json"));
    EXPECT_EQ(options.logFile, juce::File("/tmp/core.log"));
    // The option takes a name and stores a number: too-many-clients becomes 3, while the default
    // is 0.
    EXPECT_EQ(options.loginResult, 3);
    EXPECT_DOUBLE_EQ(options.silentAfterSeconds, 2.5);
    EXPECT_DOUBLE_EQ(options.disconnectAfterSeconds, 3.0);
    EXPECT_EQ(options.announceVersionMajor, 2);
    EXPECT_EQ(options.announceVersionMinor, 1);
    EXPECT_EQ(options.pageCommand, "GoToHome");
    EXPECT_DOUBLE_EQ(options.pageCommandAfterSeconds, 0.5);
    EXPECT_EQ(options.dumpFolder, juce::File("/tmp/dumps"));
    // The word "never" is stored as a negative delay. A negative number written out is refused, as
    // the "-5" case further down shows, so the word is the way to ask for it.
    EXPECT_LT(options.dumpEchoDelayMs, 0);
    EXPECT_DOUBLE_EQ(options.timeScale, 20.0);
    EXPECT_EQ(options.startValues, juce::StringArray("DataRoot.A.State=Ready", "DataRoot.B.Value=3"));
    EXPECT_EQ(options.profileFolder, juce::File("/tmp/profiles"));
    EXPECT_TRUE(options.projectLoaded);
}

TEST(CoreOptions, TakesTheClientsLaunchArgumentsWholeOrSplit)
{
    // The first form is a single argument with a leading space and both words in it, the second
    // has the words apart; both must give the same options.
    for (const auto& arguments : {juce::StringArray{" -noArchive VantorOrvo_2026.log"},
                                  juce::StringArray{"-noArchive", "VantorOrvo_2026.log"}})
    {
        CoreOptions options;
        ASSERT_TRUE(CoreOptions::Parse(arguments, options).wasOk());
        EXPECT_TRUE(options.noArchive);
        EXPECT_EQ(options.clientLogName, "VantorOrvo_2026.log");
        EXPECT_DOUBLE_EQ(options.idleExitSeconds, CoreOptions::kLaunchedIdleExitSeconds)
            << "a core the client launched does not outlive its clients for ever";
    }

    // An explicit --idle-exit wins over the limit that -noArchive brings, even though -noArchive
    // comes later in the list.
    CoreOptions told;
    ASSERT_TRUE(CoreOptions::Parse({"--idle-exit", "5", "-noArchive", "x.log"}, told).wasOk());
    EXPECT_DOUBLE_EQ(told.idleExitSeconds, 5.0);

    // The log name after -noArchive is optional: a following word that is itself an option is not
    // taken for the name, so --port still gets its 5.
    CoreOptions options;
    ASSERT_TRUE(CoreOptions::Parse({"-noArchive", "--port", "5"}, options).wasOk());
    EXPECT_TRUE(options.clientLogName.isEmpty());
    EXPECT_EQ(options.tcpPort, 5);
}

TEST(CoreOptions, RefusesUnknownOptionsAndBadValues)
{
    // The cases cover an unknown name, a missing value, numbers out of range (a port ends at
    // 65535, so 70000 fails), words where a number belongs, and incomplete values: a version needs
    // both parts, and a start value needs a path before its equals sign. Port 0 is refused for
    // --announce-port, although 0 is the default of tcpPort.
    const juce::StringArray bad[] = {
        {"--bogus", "1"},
        {"--port"},
        {"--port", "70000"},
        {"--port", "-1"},
        {"--announce-port", "0"},
        {"--login-result", "maybe"},
        {"--silent-after", "soon"},
        {"--announce-version", "2"},
        {"--dump-echo-delay", "soon"},
        {"--dump-echo-delay", "-5"},
        {"--time-scale", "0"},
        {"--time-scale", "fast"},
        {"--start-value", "DataRoot.A.State"},
        {"--start-value", "=3"},
        {"stray"},
    };
    for (const auto& arguments : bad)
    {
        // Fresh options for each case, so nothing from an earlier one carries over. Only the
        // failure is checked, not what the options hold afterwards.
        CoreOptions options;
        EXPECT_TRUE(CoreOptions::Parse(arguments, options).failed()) << arguments.joinIntoString(" ");
    }
}

TEST(CoreOptions, ReadsTheReportFileAndTheControlPipe)
{
    CoreOptions options;
    ASSERT_TRUE(
        CoreOptions::Parse({"--report", "/tmp/report.json", "--control", "/tmp/control"}, options).wasOk());
    EXPECT_EQ(options.reportFile, juce::File("/tmp/report.json"));
    EXPECT_EQ(options.controlPipe, juce::File("/tmp/control"));

    // Without the two options both files stay the empty juce::File, which is how a caller can tell
    // they were not given.
    CoreOptions none;
    ASSERT_TRUE(CoreOptions::Parse({}, none).wasOk());
    EXPECT_EQ(none.reportFile, juce::File());
    EXPECT_EQ(none.controlPipe, juce::File());
}

TEST(CoreOptions, LogAndProfilesLiveInTheUsersConfigurationFolderAsTheClientsDo)
{
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const auto previous = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);

    // XDG_CONFIG_HOME counts only as an absolute path.
    const std::pair<const char*, juce::File> cases[] = {
        {"/tmp/vantor-core-config", juce::File("/tmp/vantor-core-config")},
        {"relative/config", home.getChildFile(".config")},
        {"", home.getChildFile(".config")},
    };

    for (const auto& [variable, base] : cases)
    {
        SCOPED_TRACE(variable);
        // The folders have to follow the variable on each call; a path remembered from the first
        // case would fail the second.
        setenv("XDG_CONFIG_HOME", variable, 1);
        // The first case, for example, gives /tmp/vantor-core-config/Vantor/VantorOrvoCore, with
        // LogFiles and Profiles beneath it.
        const auto folder = base.getChildFile("Vantor").getChildFile("VantorOrvoCore");
        EXPECT_EQ(CoreOptions::DefaultLogFile(),
                  folder.getChildFile("LogFiles").getChildFile("VantorOrvoCore.log"));
        EXPECT_EQ(CoreOptions::DefaultProfileFolder(), folder.getChildFile("Profiles"));
    }

    if (previous.isNotEmpty())
        setenv("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
