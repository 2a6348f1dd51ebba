// Every path the transport panel, its DAW-command keys and their settings popup
// subscribe is one the stand-in core's studio declares, and the core's transport
// and keys behave as the panel expects.
#include "DawCommandButtons.h"
#include "DefaultStudioData.h"
#include "PluginMixerTransport.h"
#include "RecordingCommsManager.h"
#include "StudioModel.h"
#include "TestPageContext.h"
#include "TransportPanel.h"
#include "VantorPopupZone.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage{"DataRoot.PluginMixer"};
const juce::String kTransport{kPage + ".Transport"};
const juce::String kTime{kTransport + ".TimePosition.StringDisplay"};

struct Zone : juce::Component, VantorPopupZone
{
};

// Loads the default studio before each test. Studio time is m_now, which starts at 0 and moves
// only in Run, so the results do not depend on the real clock.
struct TransportStudio : ::testing::Test
{
    void SetUp() override
    {
        const auto loaded = studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(),
                                                &VantorOrvoCore::ReadDefaultStudioFile);
        ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();
    }

    // A path the studio does not declare fails the test without ending it: the caller goes on with
    // a void var, which reads as 0, false or an empty string.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = studio.FindLeaf(path);
        EXPECT_NE(leaf, nullptr) << path;
        return leaf != nullptr ? leaf->value : juce::var();
    }

    juce::StringArray Invoke(const juce::String& command)
    {
        auto outcome = studio.InvokeCommand(command);
        EXPECT_TRUE(outcome.recognised) << command;
        return outcome.changedPaths;
    }

    /** Lets studio time pass, in steps of the core's housekeeping. */
    void Run(juce::int64 ms)
    {
        // Time moves in whole steps, so a span that is no multiple of 50 is rounded up: 120 ms
        // gives three ticks, 150 ms. The changed paths are collected for Tick's sake and then
        // dropped.
        juce::StringArray changed;
        for (juce::int64 t = 0; t < ms; t += 50)
        {
            m_now += 50;
            studio.Tick(m_now, changed);
        }
    }

    juce::String Configuration(int key, const char* leaf) const
    {
        return kPage + ".CustomisableKeyConfiguration" + juce::String(key) + "." + leaf;
    }

    VantorOrvoCore::StudioModel studio;
    juce::int64 m_now = 0;
};
} // namespace

TEST_F(TransportStudio, ThePanelSubscribesOnlyDeclaredPaths)
{
    RecordingCommsManager comms;
    auto context = TestPageContext::Make(comms);
    // The page lies in a Zone, so the panel has a VantorPopupZone above it when the resize below
    // attaches the popup.
    Zone zone;
    juce::Component page;
    zone.setSize(1600, 900);
    page.setSize(1600, 900);
    zone.addAndMakeVisible(page);
    {
        TransportPanel panel(kPage, context);
        page.addAndMakeVisible(panel);
        panel.setBounds(0, 0, 1600, 56);
        panel.GetDawCommandButtons().setSize(840, 41); // attaches the settings popup and registers it
        panel.RegisterChildren();

        for (const auto& path : comms.Subscribed())
            EXPECT_NE(studio.FindLeaf(path), nullptr) << path;
        // Guards the loop above, which would pass without checking anything if the panel
        // subscribed nothing.
        EXPECT_GT(comms.Subscribed().size(), 100);
        panel.DeregisterChildren();
    }
}

TEST_F(TransportStudio, PlayRunsTheClockAndTheWindKeysRunItEightTimesAsFast)
{
    EXPECT_EQ(Value(kTime).toString(), "01:00:00:00");
    EXPECT_TRUE((bool)Value(kTransport + ".Stop.BoolLedState"));

    Run(1000);
    EXPECT_EQ(Value(kTime).toString(), "01:00:00:00") << "a stopped transport holds its time";

    Invoke(kTransport + ".ToggleStopPlay.SendPressRelease");
    EXPECT_TRUE((bool)Value(kTransport + ".Play.BoolLedState"));
    EXPECT_FALSE((bool)Value(kTransport + ".Stop.BoolLedState"));
    Run(2000);
    EXPECT_EQ(Value(kTime).toString(), "01:00:02:00");

    // At eight times the speed one second adds 8 s to the 2 s already reached. The two seconds of
    // rewind further down would go back 16 s from 10 s, so they also show that the time stops at
    // its start.
    Invoke(kTransport + ".Forward.SendPressOnly");
    Run(1000);
    EXPECT_EQ(Value(kTime).toString(), "01:00:10:00") << "forward held: eight seconds a second";
    Invoke(kTransport + ".Forward.SendRelease");
    Invoke(kTransport + ".Rewind.SendPressOnly");
    Run(2000);
    EXPECT_EQ(Value(kTime).toString(), "01:00:00:00") << "rewinding stops at the start";
    Invoke(kTransport + ".Rewind.SendRelease");

    // Play goes on once the wind key is let go, so the time moves 2 s from the start. At 500 ms a
    // beat that is four beats, one full bar, hence bar 2, beat 1.
    Invoke(kTransport + ".ToggleSmpteBeats.SendPressRelease");
    Run(2000);
    EXPECT_EQ(Value(kTime).toString(), "2|1|1|000") << "four beats at 120 a minute: the second bar";

    Invoke(kTransport + ".Stop.SendPressRelease");
    EXPECT_FALSE((bool)Value(kTransport + ".Play.BoolLedState")) << "play and stop exclude each other";
    const auto held = Value(kTime).toString();
    Run(1000);
    EXPECT_EQ(Value(kTime).toString(), held);
}

TEST_F(TransportStudio, FormatsBothTimeDisplays)
{
    using VantorOrvoCore::PluginMixerTransport;
    EXPECT_EQ(PluginMixerTransport::FormatTime(12 * 1000 + 200, true), "01:00:12:05");
    EXPECT_EQ(PluginMixerTransport::FormatTime(0, false), "1|1|1|000");
    // At 500 ms a beat, 24687 ms hold 49 beats and 187 ms. 49 beats are 12 bars of four and one
    // beat more: bar 13, beat 2. The 187 ms hold one sixteenth of 125 ms, so the third field is 2,
    // and the 62 ms left are 62 / 125 of 240 ticks, 119.04, cut to 119.
    EXPECT_EQ(PluginMixerTransport::FormatTime(24 * 1000 + 500 + 187, false), "13|2|2|119");
}

TEST_F(TransportStudio, AKeyPressLightsTheKeyBrieflyAndNamesItsCommand)
{
    const auto key = kPage + ".CustomisableKey2";
    Invoke(key + ".SendPrePress");
    // Called on the studio directly, because Invoke passes on only the changed paths and the notes
    // are wanted here.
    auto outcome = studio.InvokeCommand(key + ".SendPressRelease");
    EXPECT_TRUE((bool)Value(key + ".BoolLedState"));
    ASSERT_EQ(outcome.notes.size(), 1);
    EXPECT_TRUE(outcome.notes[0].contains("\"Undo\"")) << outcome.notes[0];
    Run(300);
    EXPECT_FALSE((bool)Value(key + ".BoolLedState"));
}

TEST_F(TransportStudio, ConfigurationValuesAreClampedAndResetByPartOrWhole)
{
    juce::StringArray changed;
    ASSERT_TRUE(studio.SetValue(Configuration(3, "CommandIndex.IntValue"), 999, changed).wasOk());
    // Copies of a juce::var share one array by reference count, so this pointer outlives the
    // temporary as long as the studio's leaf keeps that array.
    const auto* list = Value(kPage + ".AvailableDawCommands.ItemString").getArray();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((int)Value(Configuration(3, "CommandIndex.IntValue")), list->size() - 1);
    // Checked before the later calls, which are given the same list. A client that sent 999 learns
    // through this path that another value was taken.
    EXPECT_TRUE(changed.contains(Configuration(3, "CommandIndex.IntValue"))) << "the clamped value is echoed";

    ASSERT_TRUE(studio.SetValue(Configuration(3, "Colour.EnumValue"), 14, changed).wasOk());
    EXPECT_EQ((int)Value(Configuration(3, "Colour.EnumValue")), 12);
    ASSERT_TRUE(studio.SetValue(kPage + ".CustomisableKeysPageNumber.IntValue", 5, changed).wasOk());
    EXPECT_EQ((int)Value(kPage + ".CustomisableKeysPageNumber.IntValue"), 2);

    // An empty name takes the new command's short name; a name of the user's stays.
    ASSERT_TRUE(studio.SetValue(Configuration(4, "CustomName.StringDisplay"), "", changed).wasOk());
    // The name is emptied before the command changes, because it is the change of command that
    // fills it.
    ASSERT_TRUE(studio.SetValue(Configuration(4, "CommandIndex.IntValue"), 4, changed).wasOk());
    EXPECT_EQ(Value(Configuration(4, "CustomName.StringDisplay")).toString(),
              list->getReference(4).toString());
    ASSERT_TRUE(studio.SetValue(Configuration(4, "CustomName.StringDisplay"), "Mine", changed).wasOk());
    ASSERT_TRUE(studio.SetValue(Configuration(4, "CommandIndex.IntValue"), 5, changed).wasOk());
    EXPECT_EQ(Value(Configuration(4, "CustomName.StringDisplay")).toString(), "Mine");

    Invoke(Configuration(4, "ResetCustomName"));
    EXPECT_EQ(Value(Configuration(4, "CustomName.StringDisplay")).toString(), "Add Marker");
    EXPECT_EQ((int)Value(Configuration(4, "CommandIndex.IntValue")), 5) << "only the name was reset";
    Invoke(Configuration(4, "ResetCommandIndex"));
    EXPECT_EQ((int)Value(Configuration(4, "CommandIndex.IntValue")), 8);

    // Key 3 still holds the clamped values from above: the reset of all keys takes its command
    // from the last index back to 2 and its colour from 12 to 3.
    Invoke(kPage + ".ResetDawCommandsToDefault.SendPrePress");
    Invoke(kPage + ".ResetDawCommandsToDefault.SendPressRelease");
    EXPECT_EQ((int)Value(Configuration(3, "CommandIndex.IntValue")), 2);
    EXPECT_EQ((int)Value(Configuration(3, "Colour.EnumValue")), 3);
}
