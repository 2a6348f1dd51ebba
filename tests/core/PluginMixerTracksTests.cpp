// The plug-in mixer's sends, track names and colours and the expanded track's
// controls in the default studio: what the strips subscribe, how sends take
// typed levels, how the DAW's track selection follows the strip selection, and
// Solo Clear.
#include "DefaultStudioTest.h"

namespace
{
// This and Slot are local to the file through the unnamed namespace, so other test files can use
// the same names.
const juce::String kMixer = "DataRoot.PluginMixer";

// Takes the strip number from 1 upwards and adds no trailing dot.
juce::String Slot(int number)
{
    return kMixer + ".ChannelStripSlot." + juce::String(number);
}

class PluginMixerTracksTest : public DefaultStudioTest
{
protected:
    // Expects the core to accept the write, even if it then stores something else or keeps the old
    // value. The tests read the leaf afterwards to see the outcome.
    juce::StringArray Send(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(studio.SetValue(path, value, changed).wasOk()) << path;
        return changed;
    }

    // Tick is given the running total and not the step: AdvanceMs(29) followed by AdvanceMs(1)
    // calls it with 29 and then 30. Timed actions that fall due on the way run inside it.
    void AdvanceMs(juce::int64 ms)
    {
        m_now += ms;
        juce::StringArray changed;
        studio.Tick(m_now, changed);
    }

    juce::int64 m_now = 0;
};
} // namespace

TEST_F(PluginMixerTracksTest, SendsStartWithTheirOnSwitchesValidForTheFirstFourOnly)
{
    for (int n = 1; n <= 24; ++n)
        for (int send = 1; send <= 8; ++send)
        {
            SCOPED_TRACE(juce::String(n) + "/" + juce::String(send));
            const auto level = Slot(n) + ".DawSendLevel" + juce::String(send);
            const auto on = Slot(n) + ".DawSendOn" + juce::String(send);
            // The switches of sends 1 to 4 are valid on every strip, those of 5 to 8 on none.
            EXPECT_EQ((int)Value(on + ".OutputValid"), send <= 4 ? 2 : 1);
            // Sends 7 and 8 of strip 2 are the only levels that take no input.
            EXPECT_EQ((int)Value(level + ".Value.InputValidity"), n == 2 && send >= 7 ? 1 : 2);
            EXPECT_EQ(Value(level + ".Value.DisplayString").toString(), "Off");
            // Only the type is checked here, because the switches do not all start alike: send 2
            // of strip 3 is on.
            EXPECT_TRUE(Value(on + ".BoolLedState").isBool());
        }
    EXPECT_TRUE((bool)Value(Slot(3) + ".DawSendOn2.BoolLedState"));
    EXPECT_FALSE((bool)Value(kMixer + ".SendsExpanded.BoolLedState"));
}

TEST_F(PluginMixerTracksTest, SendLevelsTakeTypedDecibelsAndOff)
{
    const auto level = Slot(3) + ".DawSendLevel2.Value";
    // Covers a number without decimals, a value above the top (+9 is held at +6.0), and "off" in
    // either case. Each "off" follows a number, so the text really has to change.
    const std::pair<const char*, const char*> cases[] = {
        {"-12", "-12.0"}, {"+9", "+6.0"}, {"off", "Off"}, {"-3.5", "-3.5"}, {"OFF", "Off"}};
    for (const auto& [typed, shown] : cases)
    {
        SCOPED_TRACE(typed);
        Send(level + ".DisplayString", typed);
        EXPECT_EQ(Value(level + ".DisplayString").toString(), shown);
    }
    // Text that is no level is accepted without an error but changes nothing: the level keeps the
    // "Off" of the last case.
    Send(level + ".DisplayString", "loud");
    EXPECT_EQ(Value(level + ".DisplayString").toString(), "Off");
}

TEST_F(PluginMixerTracksTest, TracksHaveNamesAndColoursWithoutAlpha)
{
    EXPECT_EQ(Value(Slot(1) + ".HostTrackName.StringDisplay").toString(), "Kick In");
    // A long name has to arrive whole; the core does not shorten it.
    EXPECT_EQ(Value(Slot(7) + ".HostTrackName.StringDisplay").toString(),
              "FX Return Long Name For Compaction");
    EXPECT_EQ((int)Value(Slot(1) + ".TrackColour.IntValue"), 0x00D64545);
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        // The mask picks out the top byte, which must be zero on every strip.
        EXPECT_EQ((int)Value(Slot(n) + ".TrackColour.IntValue") & (int)0xFF000000, 0);
        EXPECT_FALSE((bool)Value(Slot(n) + ".IsTrackSelected.BoolLedState"));
    }
}

TEST_F(PluginMixerTracksTest, TheTrackSelectionFollowsTheStripSelectionThirtyMillisecondsLater)
{
    // Pressing selects the strip at once, before any time passes. Only the track selection waits
    // for the clock.
    studio.InvokeCommand(Slot(4) + ".IsSelected.SendPressRelease");
    ASSERT_TRUE((bool)Value(Slot(4) + ".IsSelected.BoolLedState"));
    // 29 ms and then 1 ms more show that the delay is exactly 30 ms, neither shorter nor longer.
    AdvanceMs(29);
    EXPECT_FALSE((bool)Value(Slot(4) + ".IsTrackSelected.BoolLedState"));
    AdvanceMs(1);
    EXPECT_TRUE((bool)Value(Slot(4) + ".IsTrackSelected.BoolLedState"));

    // Selecting another strip moves the track selection with it.
    studio.InvokeCommand(Slot(9) + ".IsSelected.SendPressRelease");
    AdvanceMs(30);
    // The old track must be released as the new one is taken, so that the two are not selected
    // together.
    EXPECT_FALSE((bool)Value(Slot(4) + ".IsTrackSelected.BoolLedState"));
    EXPECT_TRUE((bool)Value(Slot(9) + ".IsTrackSelected.BoolLedState"));
}

TEST_F(PluginMixerTracksTest, ExtraControlsAreValidByKind)
{
    // The strips repeat these eight kinds in order, so strip 10 has kind 104 at index 9 % 8 = 1.
    const int kinds[] = {89, 104, 113, 120, 142, 151, 148, 105};
    const char* extras[] = {"AnalogueVca", "CompExternalKey", "GateExternalKey",           "CompAutoMakeUp",
                            "WidthMode",   "WidthFreq",       "CompAutoMakeUpCompensation"};
    for (int n = 1; n <= 24; ++n)
    {
        const auto kind = kinds[(n - 1) % 8];
        for (auto* extra : extras)
        {
            SCOPED_TRACE(juce::String(n) + " " + extra);
            // Matches CompExternalKey and GateExternalKey. These two are invalid on kinds 89 and
            // 104; the other five extras are valid on every strip.
            const bool key = juce::String(extra).endsWith("ExternalKey");
            EXPECT_EQ((int)Value(Slot(n) + "." + extra + ".OutputValid"),
                      key && (kind == 89 || kind == 104) ? 1 : 2);
        }
    }
    EXPECT_EQ(Value(Slot(1) + ".WidthMode.ValidEnumEntryNames").size(), 3);
    EXPECT_EQ((int)Value(Slot(1) + ".WidthMode.EnumValue"), 0);

    // Typed values are held at the ends of the range: 800 comes back as 500, and below -20 comes
    // back as -10.0.
    Send(Slot(5) + ".WidthFreq.Value.DisplayString", "800");
    EXPECT_EQ(Value(Slot(5) + ".WidthFreq.Value.DisplayString").toString(), "500");
    Send(Slot(5) + ".CompAutoMakeUpCompensation.Value.DisplayString", "-20");
    EXPECT_EQ(Value(Slot(5) + ".CompAutoMakeUpCompensation.Value.DisplayString").toString(), "-10.0");
}

TEST_F(PluginMixerTracksTest, SoloClearClearsEverySoloAndUndoIsATrigger)
{
    // Two strips lying far apart are soloed, so that clearing only the first or the current one
    // would not pass.
    studio.InvokeCommand(Slot(1) + ".Solo.SendPressRelease");
    studio.InvokeCommand(Slot(12) + ".Solo.SendPressRelease");
    // Makes sure that a solo is on, as the checks after the clearing would otherwise prove
    // nothing.
    ASSERT_TRUE((bool)Value(Slot(12) + ".Solo.BoolLedState"));
    EXPECT_TRUE(studio.InvokeCommand(kMixer + ".CurrentDawHostSoloClear.SendPressRelease").recognised);
    for (int n = 1; n <= 24; ++n)
        EXPECT_FALSE((bool)Value(Slot(n) + ".Solo.BoolLedState")) << n;

    // Undo is a trigger: a press leaves its switch off.
    studio.InvokeCommand(Slot(1) + ".Undo.SendPressRelease");
    EXPECT_FALSE((bool)Value(Slot(1) + ".Undo.BoolLedState"));
    EXPECT_EQ((int)Value(kMixer + ".DragAndDropChannelStrip.InputValid"), 2);
}
