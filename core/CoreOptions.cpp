/*
 * Turns the core's command line into a CoreOptions and supplies the usage text and the default
 * paths. Parse first flattens the arguments into tokens, then walks them once, handing most
 * numeric values to small readers that check the text before converting it. A reader returns false
 * for text it refuses, and Parse turns that into an error naming the option and the value. The
 * idle limit of a core the client launched is settled after the walk.
 */
#include "CoreOptions.h"

namespace VantorOrvoCore
{

namespace
{
// Digits only, so a sign or a blank is refused before conversion. The number is stored before its
// range is checked: "70000" leaves 70000 in port and returns false, so port means nothing after a
// refusal.
bool ReadPort(const juce::String& text, int& port)
{
    if (!text.containsOnly("0123456789") || text.isEmpty())
        return false;
    port = text.getIntValue();
    return port >= 0 && port <= 65535;
}

// The character check leaves no room for a minus sign, so the negative values that switch a timed
// option off can only come from the defaults in CoreOptions. Parse also reads the factor of
// --time-scale with it and adds its own range check.
bool ReadSeconds(const juce::String& text, double& seconds)
{
    if (text.isEmpty() || !text.containsOnly("0123456789."))
        return false;
    seconds = text.getDoubleValue();
    return true;
}

bool ReadLoginResult(const juce::String& text, int& result)
{
    // A name's position here is the number stored, so the order must not change: "Refused" gives
    // 1, as case is ignored. Text that is no name may still be a plain number: "7" gives 7.
    const juce::StringArray names{"accepted", "refused", "banned", "too-many-clients"};
    const int index = names.indexOf(text, true);
    if (index >= 0)
    {
        result = index;
        return true;
    }
    if (text.isEmpty() || !text.containsOnly("0123456789"))
        return false;
    result = text.getIntValue();
    return true;
}

bool ReadVersion(const juce::String& text, int& major, int& minor)
{
    // The text is split at the first point and the halves are read as two whole numbers, not as a
    // fraction: "1.10" gives 1 and 10, while "1", "1." and "1.2.3" are refused. The limit of 65535
    // below keeps both within the 16 bits CorePackets::Build casts them to.
    const auto majorText = text.upToFirstOccurrenceOf(".", false, false);
    const auto minorText = text.fromFirstOccurrenceOf(".", false, false);
    if (majorText.isEmpty() || minorText.isEmpty() || !majorText.containsOnly("0123456789") ||
        !minorText.containsOnly("0123456789"))
        return false;
    major = majorText.getIntValue();
    minor = minorText.getIntValue();
    return major <= 65535 && minor <= 65535;
}
} // namespace

namespace
{
// The user's configuration folder, as the client finds its own: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
juce::File CoreUserFolder()
{
    const auto configHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    const auto base =
        configHome.isNotEmpty() && juce::File::isAbsolutePath(configHome)
            ? juce::File(configHome)
            : juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
    // Only a path is put together here; nothing creates the folder. The default log file and
    // profile folder both hang below it, so a change moves both.
    return base.getChildFile("Vantor").getChildFile("VantorOrvoCore");
}
} // namespace

juce::File CoreOptions::DefaultLogFile()
{
    return CoreUserFolder().getChildFile("LogFiles").getChildFile("VantorOrvoCore.log");
}

juce::File CoreOptions::DefaultProfileFolder()
{
    return CoreUserFolder().getChildFile("Profiles");
}

// The text repeats by hand what Parse accepts and the defaults set in CoreOptions, such as 16008,
// 16010 and 200, so a change to either needs the same change here.
const char* CoreOptions::Usage()
{
    return "usage: VantorOrvoCore [options]\n"
           "  --port N                 TCP port on 127.0.0.1 (default: any free port)\n"
           "  --announce-port N        UDP port announcements go to on 127.0.0.1 (default 16008)\n"
           "  --meter-port N           UDP port meter datagrams go to on 127.0.0.1 (default 16010)\n"
           "  --data FILE              studio data file (default: the built-in studio)\n"
           "  --log FILE               the core's own log file\n"
           "  --login-result R         accepted, refused, banned or too-many-clients\n"
           "  --silent-after S         go silent S seconds after the first authorisation\n"
           "  --disconnect-after S     disconnect every client S seconds after the first authorisation\n"
           "  --announce-version M.N   protocol version written on announcements (default 1.0)\n"
           "  --page-command NAME      send this page command (\"GoToHome\", ...) to each client\n"
           "  --page-command-after S   ... S seconds after its authorisation (default 1)\n"
           "  --idle-exit S            exit after S seconds without a connected client\n"
           "  --dump-folder DIR        where the diagnostic dump for an export report goes\n"
           "                           (default: the client's current-run log folder)\n"
           "  --dump-echo-delay MS     confirm a dump request after MS milliseconds, or \"never\"\n"
           "                           (default 200)\n"
           "  --answer-delay MS        answer each subscription only MS milliseconds later, as a\n"
           "                           slow core would (default 0)\n"
           "  --profile-folder DIR     where the profile dialogs start (default: Profiles in the\n"
           "                           core's user folder)\n"
           "  --report FILE            write the clients' subscriptions (JSON) to FILE at start,\n"
           "                           when the control pipe asks and at exit\n"
           "  --control PIPE           read instructions, one a line, from this named pipe (made if\n"
           "                           missing): \"report [TAG]\", \"page-command NAME\",\n"
           "                           \"invoke COMMAND-PATH\", \"dsp-drop Brisa|Mistral SECONDS\",\n"
           "                           \"set PATH=VALUE\" (VALUE as --start-value writes it)\n"
           "  --time-scale X           run the studio's timed actions (updates) X times as fast\n"
           "  --start-value PATH=VALUE start with this value of a leaf instead of the data's; may\n"
           "                           be repeated (an enumerator by name, a number, true, false\n"
           "                           or a text)\n"
           "  --meter-plugin-cycle     the selected meter plug-in cycles stereo, 5.1 and 7.1.4\n"
           "  --meter-plugin-churn     the meter plug-ins' track selection moves every 20 s and\n"
           "                           their count goes 5 <-> 4 every 60 s\n"
           "  --still-meters           the meter plug-in's and the channel strips' meters hold\n"
           "                           still (for screenshots)\n"
           "  --project-loaded         the plug-in mixer has every channel strip slot at once\n"
           "                           (without it they arrive a bank at a time)\n"
           "  -noArchive NAME          as the client launches the core: NAME is the client's log file\n";
}

// Options are filled in place, so after a failure they hold whatever was read up to then and
// should be discarded. A repeated option overwrites its earlier value, except --start-value, which
// collects. File names are resolved from the working directory with getChildFile, which leaves an
// absolute path as it is.
juce::Result CoreOptions::Parse(const juce::StringArray& arguments, CoreOptions& options)
{
    // The client launches the core with one argument text, " -noArchive " and its log file's
    // name, which may arrive split by a shell or as one argument.
    juce::StringArray tokens;
    for (const auto& argument : arguments)
    {
        // After trimming, a space behind the name means the file name is in the same argument; it
        // is split at spaces, with a quoted part kept whole. A bare "-noArchive" has no such space
        // and is added as one token like the rest.
        if (argument.trim().startsWith("-noArchive "))
            tokens.addTokens(argument.trim(), " ", "\"");
        else
            tokens.add(argument.trim());
    }
    tokens.removeEmptyStrings();

    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto option = tokens[i];
        const bool hasValue = i + 1 < tokens.size();
        const auto value = hasValue ? tokens[i + 1] : juce::String();
        auto bad = [&] { return juce::Result::fail("bad value for " + option + ": \"" + value + "\""); };

        if (option == "-noArchive")
        {
            options.noArchive = true;
            // The file name is optional: a following token that begins with a dash is left to be
            // read as the next option, so "-noArchive --still-meters" sets both switches and no
            // name.
            if (hasValue && !value.startsWith("-"))
            {
                options.clientLogName = value;
                ++i;
            }
            continue;
        }

        // Switches without a value.
        if (option == "--project-loaded")
        {
            options.projectLoaded = true;
            continue;
        }
        if (option == "--meter-plugin-churn")
        {
            options.meterPluginChurn = true;
            continue;
        }
        if (option == "--meter-plugin-cycle" || option == "--still-meters")
        {
            (option == "--still-meters" ? options.stillMeters : options.meterPluginCycle) = true;
            continue;
        }

        if (!option.startsWith("--"))
            return juce::Result::fail("unexpected argument \"" + option + "\"");
        if (!hasValue)
            return juce::Result::fail(option + " needs a value");
        // From here the option owns the next token whatever it looks like, even one that starts
        // with dashes.
        ++i;

        if (option == "--port")
        {
            if (!ReadPort(value, options.tcpPort))
                return bad();
        }
        else if (option == "--announce-port")
        {
            // Port 0 is refused here and for the meters, as it cannot be a destination for
            // datagrams; --port takes it to mean any free port.
            if (!ReadPort(value, options.announcePort) || options.announcePort == 0)
                return bad();
        }
        else if (option == "--meter-port")
        {
            if (!ReadPort(value, options.meterPort) || options.meterPort == 0)
                return bad();
        }
        else if (option == "--data")
            options.dataFile = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--log")
            options.logFile = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--report")
            options.reportFile = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--control")
            options.controlPipe = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--login-result")
        {
            if (!ReadLoginResult(value, options.loginResult))
                return bad();
        }
        else if (option == "--silent-after")
        {
            if (!ReadSeconds(value, options.silentAfterSeconds))
                return bad();
        }
        else if (option == "--disconnect-after")
        {
            if (!ReadSeconds(value, options.disconnectAfterSeconds))
                return bad();
        }
        else if (option == "--announce-version")
        {
            if (!ReadVersion(value, options.announceVersionMajor, options.announceVersionMinor))
                return bad();
        }
        else if (option == "--page-command")
            options.pageCommand = value;
        else if (option == "--page-command-after")
        {
            if (!ReadSeconds(value, options.pageCommandAfterSeconds))
                return bad();
        }
        else if (option == "--profile-folder")
            options.profileFolder = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--dump-folder")
            options.dumpFolder = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (option == "--time-scale")
        {
            // Zero would stop the studio's clock, which CoreService advances by real time
            // multiplied by this factor; "0.5" runs it at half speed.
            if (!ReadSeconds(value, options.timeScale) || options.timeScale <= 0.0 ||
                options.timeScale > 1000.0)
                return bad();
        }
        else if (option == "--start-value")
        {
            // Only the form is checked: there must be an equals sign with a path before it, while
            // the text after it may be empty. Whether the studio has the leaf is found out by
            // CoreService::ApplyStartValues once the data is loaded.
            if (!value.containsChar('=') || value.upToFirstOccurrenceOf("=", false, false).trim().isEmpty())
                return bad();
            options.startValues.add(value);
        }
        else if (option == "--dump-echo-delay")
        {
            // At most seven digits, so the number fits an int: the longest delay is 9999999 ms, a
            // little under 2.8 hours. "never" is stored as -1, which digits alone cannot produce.
            if (value == "never")
                options.dumpEchoDelayMs = -1;
            else if (value.isNotEmpty() && value.length() <= 7 && value.containsOnly("0123456789"))
                options.dumpEchoDelayMs = value.getIntValue();
            else
                return bad();
        }
        else if (option == "--answer-delay")
        {
            if (value.isNotEmpty() && value.length() <= 7 && value.containsOnly("0123456789"))
                options.answerDelayMs = value.getIntValue();
            else
                return bad();
        }
        else if (option == "--idle-exit")
        {
            if (!ReadSeconds(value, options.idleExitSeconds))
                return bad();
        }
        else
            return juce::Result::fail("unknown option " + option);
    }

    // Settled after the loop because -noArchive and --idle-exit may come in either order. With
    // "-noArchive" alone the limit becomes 30 s, with "--idle-exit 5" as well it stays 5, and with
    // neither it stays at -1, which means no limit.
    const bool idleExitGiven = tokens.contains("--idle-exit");
    if (options.noArchive && !idleExitGiven)
        options.idleExitSeconds = kLaunchedIdleExitSeconds;
    return juce::Result::ok();
}

} // namespace VantorOrvoCore
