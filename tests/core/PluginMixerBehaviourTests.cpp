/*
 * Drives the plug-in mixer of the default studio and reads back what its strips make of each
 * input. Values go in through SetValue and button presses through InvokeCommand; the model clamps,
 * parses or toggles, updates the leaves that depend on them and reports the changed paths. The
 * fixture loads a fresh studio per test, so steps build on each other only within a test. The
 * expectations rest on the demo's layout, in which eight plug-in kinds repeat over 24 slots, so a
 * slot number also picks a kind. One test also asks the strips' behaviour object directly where
 * the dynamics meters should stand.
 */
#include "DefaultStudioData.h"
#include "PluginMixerStrips.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using VantorOrvoCore::StudioModel;

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";

// Slot numbers count from 1, as they do in the paths.
juce::String Slot(int number)
{
    return kMixer + ".ChannelStripSlot." + juce::String(number);
}

/** The default studio, with its plug-in mixer. */
class PluginMixerBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto result = studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(),
                                                &VantorOrvoCore::ReadDefaultStudioFile);
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    }

    juce::var Value(const juce::String& path) const
    {
        // A missing leaf gives a void var, which reads as false, 0 or an empty text in the casts
        // of the tests.
        const auto* leaf = studio.FindLeaf(path);
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    // Expects the call itself to succeed even when the model refuses the value, as it does for
    // text it cannot parse. The list is new for each call, so it holds this call's changes alone.
    juce::StringArray Send(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(studio.SetValue(path, value, changed).wasOk()) << path;
        return changed;
    }

    StudioModel studio;
};
} // namespace

TEST_F(PluginMixerBehaviourTest, TheMixerAndEverySlotStartAsTheDemoSays)
{
    EXPECT_TRUE((bool)Value(kMixer + ".MetersExpanded.BoolLedState"));
    EXPECT_TRUE((bool)Value(kMixer + ".FadersExpanded.BoolLedState"));
    EXPECT_FALSE((bool)Value(kMixer + ".EQExpanded.BoolLedState"));
    EXPECT_TRUE((bool)Value(kMixer + ".Vst3ExtensionsAvailable.BoolValue"));
    EXPECT_TRUE((bool)Value(kMixer + ".PanAndFaderLevelSetToPlugins.BoolLedState"));
    EXPECT_TRUE((bool)Value(kMixer + ".IsFollowingSelectedChannelStrip.BoolLedState"));
    EXPECT_EQ((int)Value("DataRoot.HomePage.NumSpireDevices"), 1);

    // The kinds of slots 1 to 8, repeated for 9 to 16 and 17 to 24: slot 9 has the same kind as
    // slot 1.
    const int kinds[] = {89, 104, 113, 120, 142, 151, 148, 105};
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ((int)Value(Slot(n) + ".PluginType.EnumValue"), kinds[(n - 1) % 8]);
        // The place in the kind's meter group; the stub and meter kinds share group 0.
        const int place = (n - 1) % 8, cycle = (n - 1) / 8;
        // The first six kinds count one strip per cycle, so slot 9 is meter slot 2. The last two
        // count together, two per cycle: slot 7 gives 1, slot 8 gives 2, slot 15 gives 3 and slot
        // 24 gives 6.
        EXPECT_EQ((int)Value(Slot(n) + ".MeterDataSlot.IntValue"),
                  place < 6 ? cycle + 1 : cycle * 2 + place - 5);
        EXPECT_EQ(Value(Slot(n) + ".FaderLevel.Value.DisplayString").toString(), "0.0");
        EXPECT_EQ(Value(Slot(n) + ".Pan.Value.DisplayString").toString(), "C");
        EXPECT_EQ(Value(Slot(n) + ".Width.Value.DisplayString").toString(), "100");
        // An OutputValid of 2 means that the control is available and 1 that it is not. Kind 151
        // has the gate's listen switch in place of the general one, so the two are always
        // opposite.
        const bool duvavevu = kinds[(n - 1) % 8] == 151;
        EXPECT_EQ((int)Value(Slot(n) + ".SidechainListen.OutputValid"), duvavevu ? 1 : 2);
        EXPECT_EQ((int)Value(Slot(n) + ".GateSidechainListen.OutputValid"), duvavevu ? 2 : 1);
    }
    EXPECT_EQ((int)Value(Slot(3) + ".Cut.Status"), 5); // dim
    EXPECT_EQ(Value(Slot(4) + ".Width.FunctionLegends")[0].toString(), "WIDTH");
    EXPECT_EQ(Value(Slot(1) + ".OutputTrim.FunctionLegends")[0].toString(), "TRIM");
}

TEST_F(PluginMixerBehaviourTest, PositionsShowTheirValueByLawAndAreClamped)
{
    struct Case
    {
        const char* leaf;
        double position;
        double value;
        const char* text;
    };
    // Positions run from 0 to 10, and each control has its own law. Pan is centred at 5 with 20
    // per unit, so 3.5 gives -30. Trim has 4 dB per unit around 5, width 20 per unit from 0, and
    // the fader reaches 0 dB at 7.5.
    const Case cases[] = {
        {"FaderLevel", 0.0, -144.0, "-inf"}, {"FaderLevel", 7.5, 0.0, "0.0"},
        {"FaderLevel", 10.0, 10.0, "+10.0"}, {"FaderLevel", 20.0, 10.0, "+10.0"},
        {"Width", 2.5, 50.0, "50"},          {"Width", -3.0, 0.0, "0"},
        {"Pan", 3.5, -30.0, "L30"},          {"Pan", 5.0, 0.0, "C"},
        {"Pan", 10.0, 100.0, "R100"},        {"OutputTrim", 10.0, 20.0, "+20.0"},
        {"OutputTrim", 0.0, -20.0, "-20.0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.leaf) + " " + juce::String(c.position));
        // This node holds one value in three forms: the position, the value in its unit and the
        // text. Setting one has to bring the others along.
        const auto node = Slot(2) + "." + c.leaf + ".Value";
        const auto changed = Send(node + ".ControlPosition", c.position);
        EXPECT_TRUE(changed.contains(node + ".ControlPosition"));
        // The stored position is the clamped one: 20 becomes 10 and -3 becomes 0.
        EXPECT_NEAR((double)Value(node + ".ControlPosition"), juce::jlimit(0.0, 10.0, c.position), 1e-9);
        EXPECT_NEAR((double)Value(node + ".InputValue"), c.value, 1e-9);
        EXPECT_EQ(Value(node + ".DisplayString").toString(), c.text);
    }
}

TEST_F(PluginMixerBehaviourTest, TypedTextIsParsedAndAnsweredOrSentBack)
{
    const auto width = Slot(1) + ".Width.Value";
    auto changed = Send(width + ".DisplayString", "50");
    EXPECT_EQ(Value(width + ".DisplayString").toString(), "50");
    EXPECT_NEAR((double)Value(width + ".ControlPosition"), 2.5, 1e-9);
    // The sent leaf and the one derived from it are both reported, so a client can move its knob
    // to the typed value.
    EXPECT_TRUE(changed.contains(width + ".DisplayString"));
    EXPECT_TRUE(changed.contains(width + ".ControlPosition"));

    // Text that names no value is refused: the stored text goes back unchanged.
    changed = Send(width + ".DisplayString", "wide");
    EXPECT_EQ(Value(width + ".DisplayString").toString(), "50");
    // The text is reported although the stored one is the same as before. Otherwise the client
    // would go on showing the refused entry.
    EXPECT_TRUE(changed.contains(width + ".DisplayString"));
    EXPECT_NEAR((double)Value(width + ".ControlPosition"), 2.5, 1e-9);

    const auto pan = Slot(1) + ".Pan.Value";
    // The side letter may be lower case; the answer has the usual spelling.
    Send(pan + ".DisplayString", "l30");
    EXPECT_EQ(Value(pan + ".DisplayString").toString(), "L30");
    EXPECT_NEAR((double)Value(pan + ".InputValue"), -30.0, 1e-9);
    Send(pan + ".DisplayString", "R250");
    // Text out of range is clamped like a position, not refused: 250 becomes 100.
    EXPECT_EQ(Value(pan + ".DisplayString").toString(), "R100");

    const auto level = Slot(1) + ".FaderLevel.Value";
    Send(level + ".DisplayString", "-inf");
    EXPECT_NEAR((double)Value(level + ".ControlPosition"), 0.0, 1e-9);
    Send(level + ".DisplayString", "+4");
    EXPECT_EQ(Value(level + ".DisplayString").toString(), "+4.0");
    // Above 0 dB the fader has 4 dB per unit, so +4 lies one unit past 7.5.
    EXPECT_NEAR((double)Value(level + ".ControlPosition"), 8.5, 1e-9);
    Send(level + ".DisplayString", "1e3");
    // Exponents are not read as numbers. Had 1e3 been taken as 1000, the clamp would have left
    // +10.0 here.
    EXPECT_EQ(Value(level + ".DisplayString").toString(), "+4.0");
}

TEST_F(PluginMixerBehaviourTest, StripSwitchesAndCommandsBehave)
{
    // Selecting a slot selects it alone.
    studio.InvokeCommand(Slot(2) + ".IsSelected.SendPressRelease");
    // Slot 2 was selected just before, so there is an earlier selection for this press to take
    // away.
    studio.InvokeCommand(Slot(5) + ".IsSelected.SendPressRelease");
    EXPECT_FALSE((bool)Value(Slot(2) + ".IsSelected.BoolLedState"));
    EXPECT_TRUE((bool)Value(Slot(5) + ".IsSelected.BoolLedState"));

    // Cut turns on and off per press, and a dim cut turns on.
    EXPECT_TRUE(studio.InvokeCommand(Slot(1) + ".Cut.SendPrePress").recognised);
    studio.InvokeCommand(Slot(1) + ".Cut.SendPressRelease");
    // The status is 2 for a cut that is on and 1 for one that is off; a dim cut starts at 5 and
    // goes to 2, not to 1.
    EXPECT_EQ((int)Value(Slot(1) + ".Cut.Status"), 2);
    studio.InvokeCommand(Slot(1) + ".Cut.SendPressRelease");
    EXPECT_EQ((int)Value(Slot(1) + ".Cut.Status"), 1);
    studio.InvokeCommand(Slot(3) + ".Cut.SendPressRelease");
    EXPECT_EQ((int)Value(Slot(3) + ".Cut.Status"), 2);

    // Side-chain listen is held, solo toggles, bypass toggles.
    studio.InvokeCommand(Slot(1) + ".SidechainListen.SendPressRelease");
    // A complete click ends with the release, so a held switch is off again afterwards. The press
    // and release sent apart show the on state between them.
    EXPECT_FALSE((bool)Value(Slot(1) + ".SidechainListen.BoolLedState"));
    studio.InvokeCommand(Slot(1) + ".SidechainListen.SendPressOnly");
    EXPECT_TRUE((bool)Value(Slot(1) + ".SidechainListen.BoolLedState"));
    studio.InvokeCommand(Slot(1) + ".SidechainListen.SendRelease");
    EXPECT_FALSE((bool)Value(Slot(1) + ".SidechainListen.BoolLedState"));
    studio.InvokeCommand(Slot(1) + ".Bypass.SendPressRelease");
    EXPECT_TRUE((bool)Value(Slot(1) + ".Bypass.BoolLedState"));

    // The slider commands are understood; reset to zero sets the value 0.
    EXPECT_TRUE(studio.InvokeCommand(Slot(1) + ".Pan.SendTouchOn").recognised);
    EXPECT_TRUE(studio.InvokeCommand(Slot(1) + ".Pan.SendTouchOff").recognised);
    // Moves the trim to +16 dB first, so the reset has something to undo.
    Send(Slot(1) + ".OutputTrim.Value.ControlPosition", 9.0);
    EXPECT_TRUE(studio.InvokeCommand(Slot(1) + ".OutputTrim.ResetToZero").recognised);
    EXPECT_EQ(Value(Slot(1) + ".OutputTrim.Value.DisplayString").toString(), "0.0");

    // The single-fader surface's master.
    EXPECT_TRUE(studio.InvokeCommand(Slot(7) + ".SetAsSpireSelectedPlugin").recognised);
    // The command carries no value: the slot number stored is taken from the path it was sent to.
    EXPECT_EQ((int)Value(kMixer + ".SpireMasterChannelStripSlot.IntValue"), 7);
}

TEST_F(PluginMixerBehaviourTest, SectionSwitchesLatchOnAPressAndShowWhereTheKindHasThem)
{
    const auto node = Slot(2) + ".SaturationIn";
    EXPECT_FALSE((bool)Value(node + ".BoolLedState"));
    studio.InvokeCommand(node + ".SendPrePress");
    studio.InvokeCommand(node + ".SendPressOnly");
    // The press alone changes the switch. The pre-press before it must not count as a second
    // press, or the switch would be off again here.
    EXPECT_TRUE((bool)Value(node + ".BoolLedState"));
    studio.InvokeCommand(node + ".SendRelease");
    // The release leaves a latching switch alone, unlike the side-chain listen, which lets go.
    EXPECT_TRUE((bool)Value(node + ".BoolLedState"));
    // A complete click counts as one press and so turns the switch off.
    studio.InvokeCommand(node + ".SendPressRelease");
    EXPECT_FALSE((bool)Value(node + ".BoolLedState"));

    EXPECT_EQ((int)Value(Slot(1) + ".SaturationIn.OutputValid"), 1); // native: no saturation
    EXPECT_EQ((int)Value(Slot(5) + ".ImpedanceIn.OutputValid"), 2);  // Heritage G
    EXPECT_EQ((int)Value(Slot(6) + ".CompMode.OutputValid"), 2);     // Duvavevu 32C
    // The same control is available in slot 6 and not in slot 5: validity depends on the kind of
    // plug-in in the slot.
    EXPECT_EQ((int)Value(Slot(5) + ".CompMode.OutputValid"), 1);
    EXPECT_EQ((int)Value(Slot(3) + ".EqColour.OutputValid"), 2); // Heritage E
    EXPECT_EQ((int)Value(Slot(4) + ".CompMix.OutputValid"), 2);  // generic
    EXPECT_EQ((int)Value(Slot(1) + ".CompMix.OutputValid"), 1);
    EXPECT_EQ(Value(Slot(1) + ".PhaseInvert.DisplayString").toString(), "Out");
    EXPECT_EQ((int)Value(kMixer + ".NumChannelStripSlots"), 24);
}

TEST_F(PluginMixerBehaviourTest, SectionKnobsClampQuantiseAndParseTypedText)
{
    // Input trim: +-20 dB, typed text clamped and answered with the position.
    Send(Slot(1) + ".InputTrim.Value.DisplayString", "-3.5");
    EXPECT_EQ(Value(Slot(1) + ".InputTrim.Value.DisplayString").toString(), "-3.5");
    // With 4 dB per unit around the middle, -3.5 dB lies at 5 - 0.875 = 4.125.
    EXPECT_NEAR((double)Value(Slot(1) + ".InputTrim.Value.ControlPosition"), 4.125, 1e-9);
    Send(Slot(1) + ".InputTrim.Value.DisplayString", "99");
    EXPECT_EQ(Value(Slot(1) + ".InputTrim.Value.DisplayString").toString(), "+20.0");

    // The low-pass filter reads kilohertz and is "Off" at its top.
    Send(Slot(1) + ".LowPassFreq.Value.DisplayString", "Off");
    EXPECT_EQ(Value(Slot(1) + ".LowPassFreq.Value.DisplayString").toString(), "Off");
    // "Off" is a place on the scale and not a separate switch, so typing it moves the knob to the
    // end.
    EXPECT_DOUBLE_EQ((double)Value(Slot(1) + ".LowPassFreq.Value.ControlPosition"), 10.0);
    Send(Slot(1) + ".LowPassFreq.Value.DisplayString", "5k");
    // The answer is written in the model's own form, with one decimal, and not as it was typed.
    EXPECT_EQ(Value(Slot(1) + ".LowPassFreq.Value.DisplayString").toString(), "5.0k");
    // Text that names no value is refused.
    juce::StringArray changed;
    EXPECT_FALSE(studio.SetValue(Slot(1) + ".LowPassFreq.Value.DisplayString", "loud", changed).wasOk() &&
                 Value(Slot(1) + ".LowPassFreq.Value.DisplayString").toString() == "loud");

    // The Heritage B ratio has five steps: a position between them snaps.
    Send(Slot(2) + ".CompRatio.Value.ControlPosition", 3.4);
    // Five steps spread over 0 to 10 lie 2.5 apart. 3.4 is 0.9 away from 2.5 and 1.6 away from 5,
    // so it goes down to 2.5.
    EXPECT_DOUBLE_EQ((double)Value(Slot(2) + ".CompRatio.Value.ControlPosition"), 2.5);
    Send(Slot(1) + ".CompRatio.Value.ControlPosition", 3.4);
    // The same position on another kind is kept as sent, because that kind's ratio is continuous.
    EXPECT_DOUBLE_EQ((double)Value(Slot(1) + ".CompRatio.Value.ControlPosition"), 3.4);
    Send(Slot(1) + ".CompRatio.Value.ControlPosition", 12.0);
    // A continuous ratio is still limited to the end of the travel.
    EXPECT_DOUBLE_EQ((double)Value(Slot(1) + ".CompRatio.Value.ControlPosition"), 10.0);
}

TEST_F(PluginMixerBehaviourTest, SwitchesReshapeTheirStripsDependentControls)
{
    // Heritage G: "E" makes the /3 and x3 switches available.
    EXPECT_EQ((int)Value(Slot(5) + ".LowMidEqDiv3.OutputValid"), 1);
    // The test presses the switch rather than setting the dependent leaves, since their validity
    // is worked out from the switch's state.
    studio.InvokeCommand(Slot(5) + ".EqE.SendPressRelease");
    EXPECT_EQ((int)Value(Slot(5) + ".LowMidEqDiv3.OutputValid"), 2);
    EXPECT_EQ((int)Value(Slot(5) + ".HighMidEqMult3.OutputValid"), 2);
    studio.InvokeCommand(Slot(5) + ".EqE.SendPressRelease");
    // The second press takes the availability back, so it follows the switch in both directions.
    EXPECT_EQ((int)Value(Slot(5) + ".HighMidEqMult3.OutputValid"), 1);

    // Generic: the meters' configurations are valid only while dynamics are in.
    EXPECT_EQ((int)Value(Slot(4) + ".CompGainMeterConfiguration.OutputValid"), 1);
    // This strip starts with its dynamics out, so one press brings them in.
    studio.InvokeCommand(Slot(4) + ".DynamicsIn.SendPressRelease");
    EXPECT_EQ((int)Value(Slot(4) + ".CompGainMeterConfiguration.OutputValid"), 2);
    // No press is needed in slot 1, whose dynamics start in.
    EXPECT_EQ((int)Value(Slot(1) + ".GateGainMeterConfiguration.OutputValid"), 2);

    // The expander turns the gate's hold field into a ratio.
    studio.InvokeCommand(Slot(6) + ".GateExpander.SendPressRelease");
    // The leaf stays the same in both modes; its units and the neighbouring legend tell a client
    // which of the two meanings applies.
    EXPECT_EQ(Value(Slot(6) + ".GateHoldOrExpanderRatio.Value.DisplayStringUnits").toString(), ":1");
    EXPECT_EQ(Value(Slot(6) + ".GateHysteresisOrExpanderKnee.FunctionLegends")[0].toString(), "KNEE");
}

TEST_F(PluginMixerBehaviourTest, SectionSwitchesReadInOrOutAsTheyStand)
{
    // Slot 5 (Heritage G) has every section switch; its dynamics start in.
    const char* switches[] = {"PhaseInvert",
                              "SaturationIn",
                              "ImpedanceIn",
                              "DynamicsIn",
                              "CompFastAttack",
                              "CompPeak",
                              "GateExpander",
                              "GateFastAttack",
                              "CompEmphasisIn",
                              "GateSidechainFiltIn",
                              "DynSectionCompAutoMakeUp",
                              "FiltersIn",
                              "EqIn",
                              "EqE",
                              "LowEqBell",
                              "HighEqBell",
                              "LowMidEqDiv3",
                              "HighMidEqMult3"};
    for (const auto* name : switches)
    {
        SCOPED_TRACE(name);
        const auto node = Slot(5) + "." + name;
        // Reads the leaf anew at each call, so the same lambda serves before and after the
        // presses.
        const auto text = [&] { return Value(node + ".DisplayString").toString(); };
        // The switches do not all start the same way, so the expectations below are relative to
        // the state found.
        const bool startsOn = Value(node + ".BoolLedState");
        EXPECT_EQ(text(), startsOn ? "In" : "Out");
        const auto outcome = studio.InvokeCommand(node + ".SendPressRelease");
        EXPECT_EQ(text(), startsOn ? "Out" : "In");
        // The text is derived from the switch, so the press has to report it too, or clients would
        // keep the old word.
        EXPECT_TRUE(outcome.changedPaths.contains(node + ".DisplayString")) << "sent to the clients";
        studio.InvokeCommand(node + ".SendPressOnly");
        // The press without a release toggles as well, so after two presses the switch stands as
        // it did at the start.
        EXPECT_EQ(text(), startsOn ? "In" : "Out");

        // Text sent for the switch is answered with what the switch says.
        const auto changed = Send(node + ".DisplayString", "Maybe");
        // This text is an output: what is sent to it neither moves the switch nor stays stored,
        // and the report lets the sender correct its display.
        EXPECT_EQ(text(), startsOn ? "In" : "Out");
        EXPECT_TRUE(changed.contains(node + ".DisplayString"));
    }
    EXPECT_EQ(Value(Slot(4) + ".DynamicsIn.DisplayString").toString(), "Out")
        << "a generic strip's start out";
    // Other switches with a text keep theirs.
    EXPECT_EQ(Value(Slot(1) + ".MultiPurposeSwitch1.DisplayString").toString(), "");
}

TEST_F(PluginMixerBehaviourTest,
       StripsDynamicsMetersFollowTheirDynamicsSwitchAndGateRangeWhereverTheStripMoves)
{
    // Borrowed from the studio, which owns the behaviours, so the pointer must not outlive it.
    const VantorOrvoCore::PluginMixerStrips* strips = nullptr;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* found = dynamic_cast<const VantorOrvoCore::PluginMixerStrips*>(behaviour.get()))
            strips = found;
    ASSERT_NE(strips, nullptr);
    // The meter is asked for by its group and the slot within that group, not by mixer slot. A
    // value means that it is held there, and nullopt that it moves freely.
    const auto held = [&](int group, int meterSlot)
    { return strips->DynamicsHeldAt(studio, group, meterSlot); };
    const auto floor = [&](int group, int meterSlot)
    { return strips->GateFloorAt(studio, group, meterSlot); };

    // Slot 1 of the native kind's group is strip 1, with its dynamics in; the generic strip 4's are out.
    EXPECT_EQ(held(1, 1), std::nullopt);
    EXPECT_EQ(held(7, 1), std::optional<float>(0.0f));
    studio.InvokeCommand(Slot(1) + ".DynamicsIn.SendPressRelease");
    // With the dynamics out there is no gain reduction to show, so the meter rests at 0.
    EXPECT_EQ(held(1, 1), std::optional<float>(0.0f));
    EXPECT_EQ(held(1, 2), std::nullopt) << "strip 9, another of the kind";

    // The gate closes by its range (0 to 80 dB): 40 dB at the start, then 20 dB.
    EXPECT_NEAR(*floor(1, 1), -40.0f, 1e-4f);
    Send(Slot(1) + ".GateRange.Value.ControlPosition", 2.5);
    // A quarter of the travel over 80 dB is 20 dB, and the floor is its negative, since the meter
    // reads reduction downwards.
    EXPECT_NEAR(*floor(1, 1), -20.0f, 1e-4f);

    // Nothing meters a slot no strip has, nor a kind without meters.
    EXPECT_EQ(held(1, 4), std::nullopt);
    EXPECT_EQ(floor(1, 4), std::nullopt);
    EXPECT_EQ(held(0, 1), std::nullopt);

    // Strip 1 dragged to slot 3 keeps its meters: they follow its switch and range there.
    Send(kMixer + ".DragAndDropChannelStrip.SourceSlot", 1);
    Send(kMixer + ".DragAndDropChannelStrip.DestinationSlot", 3);
    ASSERT_TRUE(studio.InvokeCommand(kMixer + ".DragAndDropChannelStrip.DragAndDropSlot").recognised);
    // Confirms the move before the meters are checked, as the next lines would otherwise look at
    // the wrong strip.
    ASSERT_EQ((int)Value(Slot(3) + ".PluginType.EnumValue"), 89);
    // Asked with the same group and meter slot as before the move: the strip keeps its meter
    // place, and its switch and range are now read at slot 3.
    EXPECT_EQ(held(1, 1), std::optional<float>(0.0f));
    EXPECT_NEAR(*floor(1, 1), -20.0f, 1e-4f);
    studio.InvokeCommand(Slot(3) + ".DynamicsIn.SendPressRelease");
    EXPECT_EQ(held(1, 1), std::nullopt);
    // The strip from slot 2 moved up to fill the gap, so the drag inserts and does not swap the
    // two slots.
    EXPECT_EQ(held(4, 1), std::nullopt) << "Heritage B's first strip, moved up to slot 1";
    // Slot 1 now has the other strip, so this press must reach that one's meter.
    studio.InvokeCommand(Slot(1) + ".DynamicsIn.SendPressRelease");
    EXPECT_EQ(held(4, 1), std::optional<float>(0.0f));
}

TEST_F(PluginMixerBehaviourTest, ABusCompressorsKnobShowsItsValueAgainByTheLawItsTypeBrings)
{
    // The ratio's law is linear from 1.5 to 10 until the type is the one with seven ratio steps.
    const auto slot = kMixer + ".BusCompSlot.1";
    const auto ratio = slot + ".Ratio.Value";
    // Sets a type with the linear law first, so the position below does not depend on the type the
    // demo starts with.
    Send(slot + ".PluginType.EnumValue", 0);
    Send(ratio + ".ControlPosition", 5.0);
    // The middle of the travel from 1.5 to 10 is 1.5 + 0.5 * 8.5 = 5.75.
    EXPECT_NEAR((double)Value(ratio + ".InputValue"), 5.75, 1e-6);

    const auto changed = Send(slot + ".PluginType.EnumValue", 90);
    // The change of type has to report the position although nobody sent one: the ratio is placed
    // anew under the other law, and clients must move the knob.
    EXPECT_TRUE(changed.contains(ratio + ".ControlPosition"));
    EXPECT_GT((double)Value(ratio + ".ControlPosition"), 5.0)
        << "5.75 lies past the middle of the seven steps";
}
