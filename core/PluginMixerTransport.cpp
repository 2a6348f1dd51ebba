/*
 * Runs a simulated transport clock and the customisable command keys of a mixer. InvokeCommand
 * turns presses into leaf changes, AcceptClientValue brings client values into range, and
 * OnLeavesChanged starts the clock when Play, Rewind or Forward changes. The clock is a repeating
 * timed action that reads those three leaves on each tick and ends itself at rate 0, with m_moving
 * keeping a second one from starting beside it. The position lives in this object, and the studio
 * holds its text, in the format that m_smpte selects. Initialise checks the leaves first, so a
 * failed setup names the missing path.
 */
#include "PluginMixerTransport.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kShortNameLength = 12;
constexpr int kFramesPerSecond = 25;
constexpr juce::int64 kSmpteStartMs = 60 * 60 * 1000; // the session starts at one hour
constexpr juce::int64 kBeatMs = 500;                  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kSixteenthsPerBeat = 4;
constexpr int kTicksPerSixteenth = 240;
} // namespace

// The tick rate is held to 1 to 100 because it divides 1000 to give the period: this rules out a
// division by zero and keeps the period between 10 and 1000 ms.
PluginMixerTransport::PluginMixerTransport(const juce::var& spec)
    : m_mixer(spec.getProperty("mixer", "").toString()),
      m_numKeys(static_cast<int>(spec.getProperty("keys", 8))),
      m_litMs(static_cast<int>(spec.getProperty("litMs", 250))),
      m_ticksPerSecond(juce::jlimit(1, 100, static_cast<int>(spec.getProperty("ticksPerSecond", 10)))),
      m_windFactor(static_cast<int>(spec.getProperty("windFactor", 8)))
{
}

juce::String PluginMixerTransport::Transport(const juce::String& name) const
{
    return m_mixer + ".Transport." + name;
}

juce::String PluginMixerTransport::Key(int key, const juce::String& leaf) const
{
    return m_mixer + ".CustomisableKey" + juce::String(key) + "." + leaf;
}

// An empty leaf name gives a path that ends in a dot. The resets rely on this, since a search
// below key 1 then cannot match key 10.
juce::String PluginMixerTransport::Configuration(int key, const juce::String& leaf) const
{
    return m_mixer + ".CustomisableKeyConfiguration" + juce::String(key) + "." + leaf;
}

juce::Result PluginMixerTransport::Initialise(StudioModel& studio)
{
    juce::StringArray required;
    for (const auto* name : {"Play", "Stop", "Record", "Loop", "Rewind", "Forward"})
        required.add(Transport(name) + ".BoolLedState");
    required.add(Transport("TimePosition.StringDisplay"));
    required.add(m_mixer + ".AvailableDawCommands.ItemString");
    for (int key = 1; key <= m_numKeys; ++key)
    {
        required.add(Key(key, "BoolLedState"));
        required.add(Configuration(key, "CommandIndex.IntValue"));
        required.add(Configuration(key, "CustomName.StringDisplay"));
        required.add(Configuration(key, "Colour.EnumValue"));
        required.add(Configuration(key, "Colour.ValidEnumValues"));
    }
    // The first missing leaf ends the setup, before anything has been written to the studio.
    for (const auto& path : required)
        if (studio.FindLeaf(path) == nullptr)
            return juce::Result::fail("pluginMixerTransport: no leaf " + path);

    juce::StringArray changes;
    ShowTime(studio, changes);
    return juce::Result::ok();
}

// Reads the key number that follows the prefix and puts the text after the next dot into rest.
// With the prefix "CustomisableKey", "CustomisableKey3.SendPrePress" gives 3 and "SendPrePress".
// The result is 0, with rest untouched, when the path is not such a key.
int PluginMixerTransport::KeyNumberOf(const juce::String& path, const juce::String& prefix,
                                      juce::String& rest) const
{
    if (!path.startsWith(prefix))
        return 0;
    const auto tail = path.substring(prefix.length());
    const int dot = tail.indexOfChar('.');
    // The digits check also keeps the two key families apart: "CustomisableKeyConfiguration3."
    // starts with "CustomisableKey" too, but its tail begins with "Configuration3" and is turned
    // down.
    if (dot <= 0 || !tail.substring(0, dot).containsOnly("0123456789"))
        return 0;
    const int key = tail.substring(0, dot).getIntValue();
    if (key < 1 || key > m_numKeys)
        return 0;
    rest = tail.substring(dot + 1);
    return key;
}

// Gives an empty text when the list is missing or the index lies outside it, which callers treat
// as no command.
juce::String PluginMixerTransport::CommandName(const StudioModel& studio, int index) const
{
    const auto* list = studio.FindLeaf(m_mixer + ".AvailableDawCommands.ItemString");
    const auto* items = list != nullptr ? list->value.getArray() : nullptr;
    if (items == nullptr || index < 0 || index >= items->size())
        return {};
    return items->getReference(index).toString();
}

bool PluginMixerTransport::AcceptClientValue(const StudioModel& studio, const juce::String& path,
                                             juce::var& value)
{
    juce::String rest;
    if (const int key = KeyNumberOf(path, m_mixer + ".CustomisableKeyConfiguration", rest); key > 0)
    {
        if (rest == "CommandIndex.IntValue")
        {
            const auto* list = studio.FindLeaf(m_mixer + ".AvailableDawCommands.ItemString");
            const auto* items = list != nullptr ? list->value.getArray() : nullptr;
            const int count = items != nullptr ? items->size() : 0;
            // With 5 commands, 9 becomes 4 and -1 becomes 0. An empty or missing list gives the
            // range 0 to 0, so the index becomes 0.
            value = juce::jlimit(0, juce::jmax(0, count - 1), static_cast<int>(value));
        }
        else if (rest == "CustomName.StringDisplay")
        {
            // Trimming comes first, so leading spaces do not use up any of the 12 characters.
            value = value.toString().trim().substring(0, kShortNameLength);
        }
        else if (rest == "Colour.EnumValue")
        {
            const auto* valid = studio.FindLeaf(Configuration(key, "Colour.ValidEnumValues"));
            const auto* values = valid != nullptr ? valid->value.getArray() : nullptr;
            // Without a list of valid colours there is no range to apply, and the client's value
            // is accepted as it came.
            if (values == nullptr || values->isEmpty())
                return true;
            // The list need not be sorted, so its lowest and highest entries are searched for.
            // With the entries 5, 2 and 9, a value of 12 becomes 9 and 0 becomes 2.
            int lowest = static_cast<int>(values->getReference(0));
            int highest = lowest;
            for (const auto& entry : *values)
            {
                lowest = juce::jmin(lowest, static_cast<int>(entry));
                highest = juce::jmax(highest, static_cast<int>(entry));
            }
            value = juce::jlimit(lowest, highest, static_cast<int>(value));
        }
        return true;
    }

    if (path == m_mixer + ".CustomisableKeysPageNumber.IntValue")
    {
        const auto* minimum = studio.FindLeaf(m_mixer + ".CustomisableKeysPageNumber.MinVal");
        const auto* maximum = studio.FindLeaf(m_mixer + ".CustomisableKeysPageNumber.MaxVal");
        // jlimit needs a lower end that is not above the upper one, so a maximum below the minimum
        // is raised to it. The minimum then wins.
        if (minimum != nullptr && maximum != nullptr)
            value =
                juce::jlimit(static_cast<int>(minimum->value),
                             juce::jmax(static_cast<int>(minimum->value), static_cast<int>(maximum->value)),
                             static_cast<int>(value));
    }
    return true;
}

bool PluginMixerTransport::IsOn(const StudioModel& studio, const juce::String& name) const
{
    const auto* leaf = studio.FindLeaf(Transport(name) + ".BoolLedState");
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

// Gives the speed as a multiple of real time, negative for backwards. Winding takes precedence
// over Play, and Forward and Rewind together cancel out, leaving the rate to Play.
int PluginMixerTransport::Rate(const StudioModel& studio) const
{
    const bool forward = IsOn(studio, "Forward");
    const bool rewind = IsOn(studio, "Rewind");
    if (forward != rewind)
        return forward ? m_windFactor : -m_windFactor;
    return IsOn(studio, "Play") ? 1 : 0;
}

void PluginMixerTransport::ShowTime(StudioModel& studio, juce::StringArray& changes)
{
    const auto path = Transport("TimePosition.StringDisplay");
    const auto text = FormatTime(m_positionMs, m_smpte);
    // The text is compared first, so ticks that do not alter the visible time add no change.
    if (const auto* leaf = studio.FindLeaf(path); leaf != nullptr && leaf->value.toString() != text)
        studio.UpdateValue(path, text, changes);
}

void PluginMixerTransport::StartMovingIfNeeded(StudioModel& studio)
{
    // If Play goes off and on again between two ticks, the running action is still there and
    // simply carries on.
    if (m_moving || Rate(studio) == 0)
        return;

    m_moving = true;
    // The same whole number of milliseconds serves as the timer's period and as the step, so
    // rounding does not alter the speed: 30 ticks a second give 33 ms for both.
    const juce::int64 periodMs = 1000 / m_ticksPerSecond;
    studio.GetTimedActions().Every(periodMs,
                                   [this, &studio, periodMs](juce::StringArray& changes)
                                   {
                                       const int rate = Rate(studio);
                                       // At 10 ticks a second, Play adds 100 ms per tick and
                                       // Forward, with a factor of 8, adds 800 ms. Rewinding stops
                                       // at 0, but the action keeps ticking while Rewind stays
                                       // lit.
                                       m_positionMs =
                                           juce::jmax<juce::int64>(0, m_positionMs + rate * periodMs);
                                       ShowTime(studio, changes);
                                       // The flag and the result must agree: if the action ended
                                       // with the flag still set, StartMovingIfNeeded would not
                                       // start another one.
                                       m_moving = rate != 0;
                                       return m_moving;
                                   });
}

void PluginMixerTransport::ResetLeaf(StudioModel& studio, const juce::String& path,
                                     juce::StringArray& changes)
{
    // A leaf without a message type is left as it is, so a reset touches just those leaves that
    // have one.
    if (const auto* leaf = studio.FindLeaf(path); leaf != nullptr && leaf->messageType.isNotEmpty())
        studio.UpdateValue(path, leaf->defaultValue, changes);
}

// The result tells whether the command belongs to this behaviour. A pre-press of a known button is
// claimed without any effect, so the action happens once, on the press and release.
bool PluginMixerTransport::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                         CommandOutcome& outcome)
{
    auto& changes = outcome.changedPaths;
    const auto node = commandPath.upToLastOccurrenceOf(".", false, false);
    const auto name = commandPath.fromLastOccurrenceOf(".", false, false);
    const bool isPress = name == "SendPressRelease";
    const bool isPrePress = name == "SendPrePress";

    if (node == Transport("ToggleStopPlay") && (isPress || isPrePress))
    {
        if (isPress)
        {
            // Play and Stop are written as opposites, so one of them is lit after a toggle. The
            // clock is not started here; that is left to OnLeavesChanged, when Play is among the
            // changed paths.
            const bool play = !IsOn(studio, "Play");
            studio.UpdateValue(Transport("Play.BoolLedState"), play, changes);
            studio.UpdateValue(Transport("Stop.BoolLedState"), !play, changes);
        }
        return true;
    }

    if (node == Transport("ToggleSmpteBeats") && (isPress || isPrePress))
    {
        if (isPress)
        {
            m_smpte = !m_smpte;
            // The text is rewritten at once, because with the transport at rest no tick would come
            // to do it.
            ShowTime(studio, changes);
        }
        return true;
    }

    if (node == m_mixer + ".ResetDawCommandsToDefault" && (isPress || isPrePress))
    {
        if (isPress)
        {
            for (int key = 1; key <= m_numKeys; ++key)
                for (const auto& path : studio.GetLeafPathsBelow(Configuration(key, "")))
                    ResetLeaf(studio, path, changes);
            outcome.notes.add("DAW-command keys reset to their defaults");
        }
        return true;
    }

    juce::String rest;
    if (const int key = KeyNumberOf(commandPath, m_mixer + ".CustomisableKey", rest); key > 0)
    {
        if (rest == "SendPrePress")
            return true;
        if (rest != "SendPressRelease")
            return false;

        // The path is captured by value, since the action that turns the light off runs after this
        // call has returned.
        const auto ledPath = Key(key, "BoolLedState");
        studio.UpdateValue(ledPath, true, changes);
        studio.GetTimedActions().After(m_litMs, [&studio, ledPath](juce::StringArray& later)
                                       { studio.UpdateValue(ledPath, false, later); });
        const auto* index = studio.FindLeaf(Configuration(key, "CommandIndex.IntValue"));
        const auto command =
            index != nullptr ? CommandName(studio, static_cast<int>(index->value)) : juce::String();
        // The press lights the key and leaves this note; an index outside the command list puts an
        // empty name in it.
        outcome.notes.add("DAW-command key " + juce::String(key) + " runs \"" + command + "\"");
        return true;
    }

    if (const int key = KeyNumberOf(commandPath, m_mixer + ".CustomisableKeyConfiguration", rest); key > 0)
    {
        // The trailing dot keeps the search to leaves below that one node. An unknown name leaves
        // the part empty, which is refused below before it could match every leaf of the key.
        const auto part = rest == "ResetCommandIndex" ? juce::String("CommandIndex.")
                          : rest == "ResetCustomName" ? juce::String("CustomName.")
                          : rest == "ResetColour"     ? juce::String("Colour.")
                                                      : juce::String();
        if (part.isEmpty())
            return false;
        for (const auto& path : studio.GetLeafPathsBelow(Configuration(key, part)))
            ResetLeaf(studio, path, changes);
        return true;
    }

    return false;
}

void PluginMixerTransport::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                           juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
    {
        // Most changes are another page's: no text is built for them.
        if (!path.startsWith(m_mixer))
            continue;
        // Any change of these leaves leads here, even switching off; StartMovingIfNeeded then
        // looks at the combined rate and does nothing when it is 0.
        if (path == Transport("Play.BoolLedState") || path == Transport("Rewind.BoolLedState") ||
            path == Transport("Forward.BoolLedState"))
        {
            StartMovingIfNeeded(studio);
            continue;
        }

        // A newly chosen command names a key that has no name of its own yet.
        juce::String rest;
        const int key = KeyNumberOf(path, m_mixer + ".CustomisableKeyConfiguration", rest);
        if (key == 0 || rest != "CommandIndex.IntValue")
            continue;
        const auto namePath = Configuration(key, "CustomName.StringDisplay");
        const auto* name = studio.FindLeaf(namePath);
        const auto* index = studio.FindLeaf(path);
        // A key that already has a name keeps it, so choosing another command later does not
        // replace the text.
        if (name == nullptr || index == nullptr || name->value.toString().isNotEmpty())
            continue;
        const auto command = CommandName(studio, static_cast<int>(index->value));
        // The cut comes before the trim here, so a space left at the cut goes too: "Next Marker
        // Go" is cut to "Next Marker " and ends as "Next Marker".
        if (command.isNotEmpty())
            studio.UpdateValue(namePath, command.substring(0, kShortNameLength).trim(), furtherChanges);
    }
}

juce::String PluginMixerTransport::FormatTime(juce::int64 positionMs, bool smpte)
{
    if (smpte)
    {
        // A position of 83480 ms gives a total of 3683480 ms: 480 * 25 / 1000 = 12 frames, 23
        // seconds, 1 minute and 1 hour, shown as "01:01:23:12". Divisions round down, so a frame
        // appears once it is complete, and hours do not wrap at 24.
        const auto total = kSmpteStartMs + positionMs;
        const auto frames = (total % 1000) * kFramesPerSecond / 1000;
        const auto seconds = (total / 1000) % 60;
        const auto minutes = (total / 60000) % 60;
        const auto hours = total / 3600000;
        return juce::String::formatted("%02d:%02d:%02d:%02d", (int)hours, (int)minutes, (int)seconds,
                                       (int)frames);
    }

    // Bars, beats and sixteenths count from 1 and ticks from 0, so position 0 reads "1|1|1|000".
    // At 3190 ms there are 6 whole beats and 190 ms over: bar 6 / 4 + 1 = 2, beat 6 % 4 + 1 = 3,
    // sixteenth 190 / 125 + 1 = 2, and 65 * 240 / 125 = 124 ticks, which reads "2|3|2|124".
    const auto beats = positionMs / kBeatMs;
    const auto withinBeat = positionMs % kBeatMs;
    const auto sixteenthMs = kBeatMs / kSixteenthsPerBeat;
    const auto sixteenth = withinBeat / sixteenthMs;
    const auto ticks = (withinBeat % sixteenthMs) * kTicksPerSixteenth / sixteenthMs;
    return juce::String(beats / kBeatsPerBar + 1) + "|" + juce::String(beats % kBeatsPerBar + 1) + "|" +
           juce::String(sixteenth + 1) + "|" + juce::String::formatted("%03d", (int)ticks);
}

} // namespace VantorOrvoCore
