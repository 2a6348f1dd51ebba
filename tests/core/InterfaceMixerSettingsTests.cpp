// The stand-in core's settings of the audio-interface mixers over the real studio data: user keys
// perform and show their assignment, solo clear, the sample rate and clock lock, and the
// validities that follow the alternative speakers and the headphone modes.
#include "DefaultStudioTest.h"
#include "InterfaceMixerSettings.h"

#include <gtest/gtest.h>

#include <utility>

using namespace VantorOrvoCore;

namespace
{
// Both prefixes end in the dot, so a test appends the rest of a path directly.
const juce::String kBrisa = "DataRoot.BrisaPage.";
const juce::String kMistral = "DataRoot.MistralPage.";

// GoogleTest builds a new fixture for each test, so settings made in one test don't reach the
// next. Within a test the steps build on each other, and their order matters.
struct SettingsStudio : DefaultStudioTest
{
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. An unrecognised
    // command therefore fails the test, but the steps after it still run.
    CommandOutcome Invoke(const juce::String& command)
    {
        auto outcome = studio.InvokeCommand(command);
        EXPECT_TRUE(outcome.recognised) << command;
        return outcome;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The change list is
    // dropped, so a test that needs the changed paths has to read them elsewhere, as from the
    // outcome of Invoke.
    void Set(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changes;
        ASSERT_TRUE(studio.SetValue(path, value, changes).wasOk()) << path;
    }
};
} // namespace

TEST_F(SettingsStudio, UserKeysShowTheirAssignmentAndPressTheSwitchItNames)
{
    // The legends are an array of text lines, read here before anything is written, so they show
    // the assignments in the loaded data.
    EXPECT_EQ(Value(kBrisa + "UserKeys.UserKey[0].FunctionLegends")[0].toString(), "DIM");
    EXPECT_EQ(Value(kBrisa + "UserKeys.UserKey[2].FunctionLegends")[1].toString(), "TALK");

    // The assignment and the key are separate arrays joined by their index: writing assignment 1
    // relabels key 1 at once, without a tick.
    Set(kBrisa + "UserKeys.UserKeyAssignment[1].EnumValue", 3); // Mono Sum
    EXPECT_EQ(Value(kBrisa + "UserKeys.UserKey[1].FunctionLegends")[0].toString(), "MONO");
    const auto outcome = Invoke(kBrisa + "UserKeys.UserKey[1].SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "MonoButton.BoolLedState")));
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "UserKeys.UserKey[1].BoolLedState"))) << "lit with MONO";
    // The key's own lamp must be among the changes its press reports, not only change in the
    // model.
    EXPECT_TRUE(outcome.changedPaths.contains(kBrisa + "UserKeys.UserKey[1].BoolLedState"));

    // Here the button is pressed and not the key. The key's lamp must still go out, since it
    // follows the function and not its own presses.
    Invoke(kBrisa + "MonoButton.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "UserKeys.UserKey[1].BoolLedState")));

    Set(kMistral + "UserKeys.UserKeyAssignment[0].EnumValue", 7);
    // The comparison is with the whole list, so the press must yield this one client command and
    // no other.
    EXPECT_EQ(Invoke(kMistral + "UserKeys.UserKey[0].SendPressRelease").clientCommands,
              juce::StringArray("GoToBrisaMixer"));
}

TEST_F(SettingsStudio, AltSpeakersAnswerOnlyWhileEnabledAndAUserKeyCannotForceThem)
{
    // Validity is 1 while the speakers are disabled and 2 once they are enabled.
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "AltButton.InputValid")), 1);
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "AltSpkTrim.Value.InputValidity")), 1);
    Set(kBrisa + "UserKeys.UserKeyAssignment[0].EnumValue", 4);
    // The press is still a recognised command while the speakers are off; it just leaves the Alt
    // lamp dark.
    Invoke(kBrisa + "UserKeys.UserKey[0].SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "AltButton.BoolLedState")));

    Invoke(kBrisa + "AltSpkEnableButton.SendPressRelease");
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "AltButton.InputValid")), 2);
    Invoke(kBrisa + "UserKeys.UserKey[0].SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "AltButton.BoolLedState")));

    Invoke(kBrisa + "AltSpkEnableButton.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "AltButton.BoolLedState"))) << "off with the speakers";
}

TEST_F(SettingsStudio, TheMistralsAdatSourcesFollowItsSampleRate)
{
    // The sample-rate list's entry, and how many ADAT strips then have a valid source.
    const std::pair<int, int> cases[] = {{3, 8}, {0, 16}, {5, 4}, {2, 8}, {4, 4}, {1, 16}};
    // The expected counts go down and up again (8, 16, 4, 8, 4, 16), so strips must regain their
    // source as well as lose it.
    for (const auto& [index, valid] : cases)
    {
        SCOPED_TRACE(index);
        Set(kMistral + "Settings.SampleRate.SelectedIndexValue", index);
        // The valid strips are the lowest ones: at index 5 strips 0 to 3 are lit and 4 to 15 are
        // dark.
        for (int adat = 0; adat < 16; ++adat)
            EXPECT_EQ(static_cast<bool>(Value(kMistral + "PerMistralAdatInput[" + juce::String(adat) +
                                              "].SourceValid.BoolLedState")),
                      adat < valid)
                << "ADAT " << adat + 1;
    }
    Set(kBrisa + "Settings.SampleRate.SelectedIndexValue", 5);
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "PerBrisaDigitalInput[7].SourceValid.BoolLedState")))
        << "the smaller model's digital inputs stay";
}

TEST_F(SettingsStudio, SampleRateListSetsThePageRateAndANewClockLocksAfterADelay)
{
    // The list index and the page's enum number the rates differently: index 3 gives enum 2, and
    // index 0 gives enum 5.
    Set(kMistral + "Settings.SampleRate.SelectedIndexValue", 3);
    EXPECT_EQ(static_cast<int>(Value(kMistral + "SampleRate.EnumValue")), 2) << "96 kHz";
    Set(kMistral + "Settings.SampleRate.SelectedIndexValue", 0);
    EXPECT_EQ(static_cast<int>(Value(kMistral + "SampleRate.EnumValue")), 5) << "44.1 kHz";

    Set(kBrisa + "Settings.ClockSource.SelectedIndexValue", 1);
    // The lock is lost as soon as the source is chosen, before any tick.
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "Settings.IsClockSourceValid.BoolValue")));
    juce::StringArray changes;
    // The delay is measured from the studio's own clock, so the test doesn't depend on that clock
    // starting at zero.
    const auto now = studio.GetTimedActions().GetNow();
    // One millisecond early the clock is still unlocked; at exactly the delay it locks, so the
    // limit is inclusive.
    studio.Tick(now + InterfaceMixerSettings::kClockLockMs - 1, changes);
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "Settings.IsClockSourceValid.BoolValue")));
    studio.Tick(now + InterfaceMixerSettings::kClockLockMs, changes);
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "Settings.IsClockSourceValid.BoolValue")));
}

TEST_F(SettingsStudio, PeakHoldAndFrontPanelMetersAreExclusiveAndUnbalancedFollowsLineMode)
{
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "Settings.HoldThreeSeconds.BoolLedState")));
    Invoke(kBrisa + "Settings.HoldInfinite.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "Settings.HoldThreeSeconds.BoolLedState")));
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "Settings.HoldInfinite.BoolLedState")));

    Invoke(kMistral + "FrontPanelMetersSetToOutputs.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kMistral + "FrontPanelMetersSetToInputs.BoolLedState")));

    EXPECT_EQ(static_cast<int>(Value(kBrisa + "Settings.HpaUnbalancedWhenMono.InputValid")), 1);
    // One press moves the Hpa option from 1 to 2 and leaves the Hpb option at 1, so the two
    // outputs are judged apart.
    Invoke(kBrisa + "Settings.HpaStereo.SendPressRelease");
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "Settings.HpaUnbalancedWhenMono.InputValid")), 2);
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "Settings.HpbUnbalancedWhenMono.InputValid")), 1);
}

TEST_F(SettingsStudio, AnySoloLightsSoloClearWhichSwitchesEverySoloOff)
{
    const auto clear = kMistral + "SoloClearButton.BoolLedState";
    EXPECT_FALSE(static_cast<bool>(Value(clear)));
    // The solos are on two kinds of strip, so the lamp has to take account of both arrays.
    Invoke(kMistral + "PerMistralAdatInput[3].Solo.SendPressRelease");
    Invoke(kMistral + "PerMistralTalkbackChan[0].Solo.SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(clear)));
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "SoloClearButton.BoolLedState")))
        << "the other page has none";

    // A second press takes this solo off again, leaving the talkback solo to keep the lamp lit.
    Invoke(kMistral + "PerMistralAdatInput[3].Solo.SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(clear))) << "one solo is still on";
    Invoke(kMistral + "SoloClearButton.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(kMistral + "PerMistralTalkbackChan[0].Solo.BoolLedState")));
    EXPECT_FALSE(static_cast<bool>(Value(clear)));
}
