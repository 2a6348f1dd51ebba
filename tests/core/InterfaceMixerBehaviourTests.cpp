// The stand-in core's audio-interface mixers over the real studio data: the pages follow their
// interface, links join pairs and rename them, scribble strips keep names, faders take typed
// levels, and every strip and bus names its meter slots.
#include "DefaultStudioTest.h"
#include "InterfaceMixerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace VantorOrvoCore;

namespace
{
// The trailing dot lets a strip path be appended directly. It also makes the prefix usable in
// startsWith to tell the two pages apart.
const juce::String kBrisa = "DataRoot.BrisaPage.";
const juce::String kMistral = "DataRoot.MistralPage.";

// Shared by the tests below. Slots reads a node's slot list and Invoke presses a command. Both
// take full paths, so callers build them from the two page prefixes.
struct MixerStudio : DefaultStudioTest
{
    // Buses, found by ".MasterSection." in the path, keep LevelMeter directly under their node,
    // while strips keep it under MeterSection. A leaf that holds no array gives an empty vector,
    // so a wrong path shows up as a mismatch against the expected slots.
    std::vector<int> Slots(const juce::String& node) const
    {
        std::vector<int> slots;
        const auto leaf = node.contains(".MasterSection.") ? ".LevelMeter.MeterSlots"
                                                           : ".MeterSection.LevelMeter.MeterSlots";
        // getArray gives null when the value is not an array, which skips the loop.
        if (const auto* list = Value(node + leaf).getArray())
            for (const auto& slot : *list)
                slots.push_back(static_cast<int>(slot));
        return slots;
    }

    // Only checks that the command was recognised and drops the outcome, so tests that need
    // changedPaths call studio.InvokeCommand themselves. A failed ASSERT returns from this helper
    // alone, and the calling test carries on.
    void Invoke(const juce::String& command)
    {
        ASSERT_TRUE(studio.InvokeCommand(command).recognised) << command;
    }
};
} // namespace

TEST_F(MixerStudio, StripsAndBusesStartNamedValidAndWithTheirMeterSlots)
{
    struct Row
    {
        juce::String strip;
        juce::String name;
        std::vector<int> slots;
        int mirrorValidity;
    };
    const std::vector<Row> rows{
        {kBrisa + "PerBrisaAnalogueInput[0]", "Analogue 1", {1}, 1},
        {kBrisa + "PerBrisaTalkbackChan[0]", "Talkback", {5}, 1},
        {kBrisa + "PerBrisaDigitalInput[7]", "Digital 8", {13}, 1},
        {kBrisa + "PerBrisaPlaybackReturn[0]", "Playback 1", {14}, 1},
        {kBrisa + "MasterSection.PerBrisaHeadphoneOut[0]", "Headphone A", {22, 23}, -1},
        {kBrisa + "MasterSection.PerBrisaHeadphoneOut[1]", "Headphone B", {24, 25}, -1},
        {kBrisa + "MasterSection.PerBrisaLineOut[0]", "Line 3-4", {26, 27}, -1},
        {kBrisa + "MasterSection.PerBrisaLineOut[1]", "Line 4", {27}, -1},
        {kBrisa + "MasterSection.PerBrisaMonitorOut[0]", "Monitor", {28, 29}, -1},
        {kMistral + "PerMistralTalkbackChan[0]", "Talkback", {9}, 1},
        {kMistral + "PerMistralSpdifInput[1]", "S/PDIF R", {11}, 2},
        {kMistral + "PerMistralAdatInput[0]", "ADAT 1", {12}, 2},
        {kMistral + "PerMistralPlaybackReturn[7]", "Playback 8", {35}, 2},
        {kMistral + "MasterSection.PerMistralHeadphoneOut[2]", "Headphone B", {38, 39}, -1},
        {kMistral + "MasterSection.PerMistralLineOut[1]", "Line 4", {41}, -1},
        {kMistral + "MasterSection.PerMistralMonitorOut[0]", "Monitor", {42, 43}, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.strip);
        EXPECT_EQ(Value(row.strip + ".PathName.LabelDisplayText").toString(), row.name);
        EXPECT_EQ(Slots(row.strip), row.slots);
        // Until someone edits it, the scribble strip shows the path's own name.
        EXPECT_EQ(Value(row.strip + ".ScribbleStrip.LabelDisplayText").toString(), row.name);
        if (row.mirrorValidity > 0)
        {
            // The smaller model's strips always reach the monitor bus: it has no MON key to show.
            const auto mon = row.strip.startsWith(kBrisa) ? 1 : 2;
            EXPECT_EQ(static_cast<int>(Value(row.strip + ".Mon.OutputValid")), mon);
            EXPECT_EQ(static_cast<int>(Value(row.strip + ".Mon.InputValid")), mon);
            EXPECT_TRUE(static_cast<bool>(Value(row.strip + ".SourceValid.BoolLedState")));
            // On the Mistral page the talkback row expects 1 while the other strips there expect
            // 2. The Brisa rows expect 1 throughout.
            EXPECT_EQ(static_cast<int>(Value(row.strip + ".MirrorRouting.OutputValid")), row.mirrorValidity);
            EXPECT_EQ(Value(row.strip + ".Fader.Value.DisplayString").toString(), "0.0");
        }
    }
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "IsAudioInterfaceMixerDspConnected.BoolValue")));
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "ViewState.AuxMastersView.BoolLedState")));
    EXPECT_TRUE(static_cast<bool>(Value("DataRoot.PluginMixer.MixerViewMouseScrollEnabled.BoolLedState")));
}

TEST_F(MixerStudio, EitherPressOfALinkTogglesThePairRenamesItAndResendsBothSlotLists)
{
    const auto first = kBrisa + "PerBrisaAnalogueInput[0]", second = kBrisa + "PerBrisaAnalogueInput[1]";
    // The first pass presses the left strip, the second the right one. Each pass ends unlinked, so
    // the next starts from the same state.
    for (const auto& pressed : {first, second})
    {
        SCOPED_TRACE(pressed);
        // Called directly instead of through Invoke because the changed paths are checked below.
        const auto outcome = studio.InvokeCommand(pressed + ".Stereo.SendPressRelease");
        EXPECT_TRUE(static_cast<bool>(Value(first + ".Stereo.BoolLedState")));
        EXPECT_TRUE(static_cast<bool>(Value(second + ".Stereo.BoolLedState")));
        EXPECT_EQ(Value(first + ".PathName.LabelDisplayText").toString(), "Analogue 1-2");
        EXPECT_EQ(Value(first + ".ScribbleStrip.LabelDisplayText").toString(), "Analogue 1-2");
        // The left strip now meters both legs, slots 1 and 2, while the right one lists just its
        // own slot 2.
        EXPECT_EQ(Slots(first), (std::vector<int>{1, 2}));
        EXPECT_EQ(Slots(second), (std::vector<int>{2}));
        EXPECT_TRUE(outcome.changedPaths.contains(first + ".MeterSection.LevelMeter.MeterSlots"));
        // The right strip must be reported too, although its list holds nothing but its own slot.
        EXPECT_TRUE(outcome.changedPaths.contains(second + ".MeterSection.LevelMeter.MeterSlots"));
        // The larger model pans the legs of a linked pair apart; the right leg's polarity shows.
        EXPECT_EQ(static_cast<int>(Value(first + ".LeftPan.OutputValid")), first.contains("Mistral") ? 2 : 1);
        // Both strips are on the Brisa page, so the conditions resolve to 1 for LeftPan and 2 for
        // MonoPan: a linked pair there keeps the single pan.
        EXPECT_EQ(static_cast<int>(Value(first + ".MonoPan.OutputValid")), first.contains("Mistral") ? 1 : 2);
        EXPECT_EQ(static_cast<int>(Value(first + ".MeterSection.PolarityRightSwitch.OutputValid")), 2);

        // The same key unlinks again, which must bring back the single name and the single slot.
        Invoke(pressed + ".Stereo.SendPressRelease");
        EXPECT_FALSE(static_cast<bool>(Value(second + ".Stereo.BoolLedState")));
        EXPECT_EQ(Value(first + ".PathName.LabelDisplayText").toString(), "Analogue 1");
        EXPECT_EQ(Slots(first), (std::vector<int>{1}));
    }

    // LINE 3 and LINE 4 share one link, on at the start.
    const auto line3 = kMistral + "MasterSection.PerMistralLineOut[0]";
    Invoke(kMistral + "MasterSection.PerMistralLineOut[1].Stereo.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(line3 + ".Stereo.BoolLedState")));
    EXPECT_EQ(Value(line3 + ".PathName.LabelDisplayText").toString(), "Line 3");
    EXPECT_EQ(Slots(line3), (std::vector<int>{40}));
}

TEST_F(MixerStudio, AnEditedScribbleStripKeepsItsNameAtMostTwelveCharactersAcrossALink)
{
    const auto strip = kMistral + "PerMistralAdatInput[2]";
    juce::StringArray changed;
    // Spaces are trimmed before the cut to twelve: "Overheads left side" gives nine letters, a
    // space and "le". Cutting first would leave only "Overheads", as the two leading spaces would
    // use up part of the twelve.
    ASSERT_TRUE(studio.SetValue(strip + ".ScribbleStrip.LabelDisplayText", "  Overheads left side ", changed)
                    .wasOk());
    EXPECT_EQ(Value(strip + ".ScribbleStrip.LabelDisplayText").toString(), "Overheads le");
    // The path is reported as changed so that the sender can learn the shortened text that was
    // stored.
    EXPECT_TRUE(changed.contains(strip + ".ScribbleStrip.LabelDisplayText"));

    // Linking renames the path to "ADAT 3-4" but must leave the edited scribble strip alone. In
    // the link test above, an unedited one followed the pair's name.
    Invoke(strip + ".Stereo.SendPressRelease");
    EXPECT_EQ(Value(strip + ".PathName.LabelDisplayText").toString(), "ADAT 3-4");
    EXPECT_EQ(Value(strip + ".ScribbleStrip.LabelDisplayText").toString(), "Overheads le");
}

TEST_F(MixerStudio, TypedFaderLevelsAreParsedClampedAndJunkIsRefused)
{
    const auto fader = kBrisa + "PerBrisaPlaybackReturn[3].Fader.Value.";
    struct Row
    {
        const char* typed;
        const char* shown;
        // Expected ControlPosition, on a scale from 0 to 10 with 7.5 at level 0.
        double position;
    };
    // Below zero the position is 7.5 * 10^(level / 40), so -6 lands near 5.31. Above zero it rises
    // in a straight line to 10 at level 12, so +3 gives 7.5 + 0.625 = 8.125. Both formulas meet at
    // 7.5. +40 is clamped to 12, and "off" goes to 0.
    const std::vector<Row> rows{
        {"-6", "-6.0", 7.5 * std::pow(10.0, -6.0 / 40.0)},
        {"off", "OFF", 0.0},
        {"+3", "3.0", 7.5 + 3.0 / 12.0 * 2.5},
        {"+40", "12.0", 10.0},
        {"0", "0.0", 7.5},
        {"abc", "0.0", 7.5},  // refused: the stored value stays
        {"1.2.3", "0.0", 7.5} // likewise
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.typed);
        // Sets a known level before the first refused text, so that "kept" can be checked as 0.0.
        // The "1.2.3" row then relies on "abc" having left it there.
        if (juce::String(row.typed) == "abc")
        {
            juce::StringArray reset;
            ASSERT_TRUE(studio.SetValue(fader + "DisplayString", "0", reset).wasOk());
        }
        juce::StringArray changed;
        // SetValue reports success even for refused text. The refusal shows only in the stored
        // value staying as it was, and the echo lets a client put its field back.
        ASSERT_TRUE(studio.SetValue(fader + "DisplayString", row.typed, changed).wasOk());
        EXPECT_TRUE(changed.contains(fader + "DisplayString")) << "always echoed";
        EXPECT_EQ(Value(fader + "DisplayString").toString(), row.shown);
        EXPECT_NEAR(static_cast<double>(Value(fader + "ControlPosition")), row.position, 1e-3);
    }

    // Now the other way round: setting the position must rewrite the text. Position 0 reads "OFF",
    // not a number.
    juce::StringArray changed;
    ASSERT_TRUE(studio.SetValue(fader + "ControlPosition", 0.0, changed).wasOk());
    EXPECT_EQ(Value(fader + "DisplayString").toString(), "OFF");
    // 25 is beyond the scale and is clamped to 10, the position of level 12, so the text reads
    // "12.0".
    ASSERT_TRUE(studio.SetValue(fader + "ControlPosition", 25.0, changed).wasOk());
    EXPECT_EQ(static_cast<double>(Value(fader + "ControlPosition")), 10.0);
    EXPECT_EQ(Value(fader + "DisplayString").toString(), "12.0");
}

TEST_F(MixerStudio, TheMixerDspFollowsItsInterfaceAndComesBackAfterADrop)
{
    // This one list collects changes across the calls that follow; only the values are checked
    // here, not the list.
    juce::StringArray changed;
    // The flag lives on the home page, but the mixer page's own DSP flag must follow it, and the
    // other page's must not.
    ASSERT_TRUE(studio.SetValue("DataRoot.HomePage.IsMistralConnected", false, changed).wasOk());
    EXPECT_FALSE(static_cast<bool>(Value(kMistral + "IsAudioInterfaceMixerDspConnected.BoolValue")));
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "IsAudioInterfaceMixerDspConnected.BoolValue")));
    ASSERT_TRUE(studio.SetValue("DataRoot.HomePage.IsMistralConnected", true, changed).wasOk());
    EXPECT_TRUE(static_cast<bool>(Value(kMistral + "IsAudioInterfaceMixerDspConnected.BoolValue")));

    // A plain pointer into the studio's behaviours, usable only while the studio keeps that
    // behaviour. The null check below catches a studio without this model.
    InterfaceMixerModel* mixer = nullptr;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* candidate = dynamic_cast<InterfaceMixerModel*>(behaviour.get()))
            mixer = candidate;
    ASSERT_NE(mixer, nullptr);
    changed.clear();
    // A name that matches no interface is answered with false and drops nothing.
    EXPECT_FALSE(mixer->DropDsp(studio, "Zephyr", 1.0, changed));
    // A drop of 2.0 still holds after Tick(1000) and is over after Tick(2500). The return is
    // driven by Tick, so nothing reconnects until the studio is ticked.
    ASSERT_TRUE(mixer->DropDsp(studio, "Brisa", 2.0, changed));
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "IsAudioInterfaceMixerDspConnected.BoolValue")));
    studio.Tick(1000, changed);
    EXPECT_FALSE(static_cast<bool>(Value(kBrisa + "IsAudioInterfaceMixerDspConnected.BoolValue")));
    studio.Tick(2500, changed);
    EXPECT_TRUE(static_cast<bool>(Value(kBrisa + "IsAudioInterfaceMixerDspConnected.BoolValue")));
}

TEST_F(MixerStudio, AMirrorRouteMovesFromItsHolderAndEveryListFollows)
{
    const auto a = kMistral + "PerMistralAnalogueInput[0].MirrorRouting";
    const auto b = kMistral + "PerMistralAdatInput[3].MirrorRouting";
    const auto bus = kMistral + "MasterSection.PerMistralHeadphoneOut[0].MirrorRouting";
    // Used only until the first SetValue. After each change the checks fetch the list again.
    const auto* items = Value(a + ".ItemString").getArray();
    ASSERT_NE(items, nullptr);
    ASSERT_GT(items->size(), 2);
    EXPECT_EQ((*items)[0].toString(), "Off");
    // An entry reads output, "<--", then its holder written twice around "#". It goes from
    // None#None to Analogue 1#Analogue 1, then ADAT 4#ADAT 4, and back to None#None.
    EXPECT_EQ((*items)[1].toString(), "Line Output 3 + 4<--None#None");
    // -1 means no route. It differs from item 0, "Off", which is a choice that results in -1; item
    // 1 is the first real output.
    EXPECT_EQ(static_cast<int>(Value(a + ".SelectedIndexValue")), -1);
    EXPECT_EQ(Value(a + ".SelectedMirrorRouteName").toString(), "-");

    juce::StringArray changed;
    ASSERT_TRUE(studio.SetValue(a + ".SelectedIndexValue", 1, changed).wasOk());
    EXPECT_EQ(Value(a + ".SelectedMirrorRouteName").toString(), "Line Output 3 + 4");
    // The post-fader switch becomes available only while the strip holds a route, and goes back to
    // 1 when the route is lost.
    EXPECT_EQ(static_cast<int>(Value(a + ".MirrorSourcePostFader.InputValid")), 2);
    // The headphone bus was not touched, yet its list names the new holder, because each list
    // shows who holds an output.
    EXPECT_EQ((*Value(bus + ".ItemString").getArray())[1].toString(),
              "Line Output 3 + 4<--Analogue 1#Analogue 1");

    // Cleared so that the check on strip a's list below cannot be met by the earlier edit.
    changed.clear();
    ASSERT_TRUE(studio.SetValue(b + ".SelectedIndexValue", 1, changed).wasOk());
    EXPECT_EQ(Value(b + ".SelectedMirrorRouteName").toString(), "Line Output 3 + 4");
    EXPECT_EQ(static_cast<int>(Value(a + ".SelectedIndexValue")), -1)
        << "the output left its previous holder";
    EXPECT_EQ(Value(a + ".SelectedMirrorRouteName").toString(), "-");
    EXPECT_EQ(static_cast<int>(Value(a + ".MirrorSourcePostFader.InputValid")), 1);
    // The edit was made on strip b, but a's list changed with it and must be reported, or clients
    // showing a would keep the old holder.
    EXPECT_TRUE(changed.contains(a + ".ItemString"));
    EXPECT_EQ((*Value(a + ".ItemString").getArray())[1].toString(), "Line Output 3 + 4<--ADAT 4#ADAT 4");

    changed.clear();
    ASSERT_TRUE(studio.SetValue(b + ".SelectedIndexValue", 0, changed).wasOk());
    EXPECT_EQ(static_cast<int>(Value(b + ".SelectedIndexValue")), -1) << "Off clears the route";
    EXPECT_EQ((*Value(b + ".ItemString").getArray())[1].toString(), "Line Output 3 + 4<--None#None");
}

TEST_F(MixerStudio, AShiftPressPutsAFaderOrASendLevelBackToZeroAndATouchChangesNothing)
{
    // Covers a fader on each page, a send level and a bus fader, so the reset is not tied to one
    // kind of node.
    for (const auto& level :
         {kBrisa + "PerBrisaPlaybackReturn[3].Fader", kMistral + "PerMistralAnalogueInput[0].Fader",
          kMistral + "PerMistralAnalogueInput[0].HPA.Gain",
          kBrisa + "MasterSection.PerBrisaHeadphoneOut[0].Fader"})
    {
        SCOPED_TRACE(level);
        juce::StringArray changed;
        ASSERT_TRUE(studio.SetValue(level + ".Value.DisplayString", "-20", changed).wasOk());
        // Asserted because a level still at 0.0 would let the reset check below pass without a
        // reset.
        ASSERT_EQ(Value(level + ".Value.DisplayString").toString(), "-20.0");

        // Touch commands must be recognised, as Invoke asserts, but leave the level at -20.0.
        Invoke(level + ".SendTouchOn");
        Invoke(level + ".SendTouchOff");
        EXPECT_EQ(Value(level + ".Value.DisplayString").toString(), "-20.0");

        const auto outcome = studio.InvokeCommand(level + ".ResetToZero");
        EXPECT_TRUE(outcome.recognised);
        EXPECT_TRUE(outcome.changedPaths.contains(level + ".Value.DisplayString"));
        EXPECT_EQ(Value(level + ".Value.DisplayString").toString(), "0.0");
        // Text, position and input value must agree after the reset: "0.0", 7.5 and 0.
        EXPECT_NEAR(static_cast<double>(Value(level + ".Value.ControlPosition")), 7.5, 1e-9);
        EXPECT_NEAR(static_cast<double>(Value(level + ".Value.InputValue")), 0.0, 1e-9);
    }
}

TEST_F(MixerStudio, SendLevelsTakeTypedTextAndPansFollowTheirSwitch)
{
    const auto send = kBrisa + "PerBrisaAnalogueInput[0].HPA.";
    // Send levels start at OFF, unlike the strip faders, which start at 0.0.
    EXPECT_EQ(Value(send + "Gain.Value.DisplayString").toString(), "OFF");
    juce::StringArray changed;
    ASSERT_TRUE(studio.SetValue(send + "Gain.Value.DisplayString", "-6", changed).wasOk());
    EXPECT_EQ(Value(send + "Gain.Value.DisplayString").toString(), "-6.0");
    EXPECT_GT(static_cast<double>(Value(send + "Gain.Value.ControlPosition")), 0.0);

    // The pan is unavailable (1) until its switch is pressed (2), so the switch comes before the
    // typed pan below.
    EXPECT_EQ(static_cast<int>(Value(send + "Pan.Value.InputValidity")), 1);
    Invoke(send + "PanOnOff.SendPressRelease");
    EXPECT_EQ(static_cast<int>(Value(send + "Pan.Value.InputValidity")), 2);
    changed.clear();
    ASSERT_TRUE(studio.SetValue(send + "Pan.Value.DisplayString", "L25", changed).wasOk());
    EXPECT_EQ(Value(send + "Pan.Value.DisplayString").toString(), "L25");

    // LINE 3 and LINE 4 start linked: no LINE 4 controls until they are unlinked.
    const auto line4 = kBrisa + "PerBrisaAnalogueInput[0].Line_3_4.Line4Gain.OutputValid";
    EXPECT_EQ(static_cast<int>(Value(line4)), 1);
    // The key is on the LINE bus, while the control it brings back is on an input strip.
    Invoke(kBrisa + "MasterSection.PerBrisaLineOut[0].Stereo.SendPressRelease");
    EXPECT_EQ(static_cast<int>(Value(line4)), 2);
}

TEST_F(MixerStudio, HeadphonePansLeaveInLineModeAndInsertsFollowTheirSends)
{
    for (const auto& page : {kBrisa + "PerBrisaDigitalInput[2].", kMistral + "PerMistralAdatInput[5]."})
    {
        // Cuts the strip path at the first "Per" to get the page:
        // "DataRoot.BrisaPage.PerBrisaDigitalInput[2]." becomes "DataRoot.BrisaPage." and then
        // "DataRoot.BrisaPage.Settings.".
        const auto settings = page.upToFirstOccurrenceOf("Per", false, false) + "Settings.";
        EXPECT_EQ(static_cast<int>(Value(page + "HPA.Pan.OutputValid")), 2) << "headphone mode at start";
        // The key toggles: this press takes the HPA pans away, and the one at the end of the loop
        // brings them back.
        Invoke(settings + "HpaStereo.SendPressRelease");
        EXPECT_EQ(static_cast<int>(Value(page + "HPA.Pan.OutputValid")), 1) << page;
        EXPECT_EQ(static_cast<int>(Value(page + "HPB.Pan.OutputValid")), 2)
            << "the other output keeps its pans";
        EXPECT_EQ(static_cast<int>(Value(page + "Line_3_4.Pan.OutputValid")), 2);
        Invoke(settings + "HpaStereo.SendPressRelease");
        EXPECT_EQ(static_cast<int>(Value(page + "HPA.Pan.OutputValid")), 2);
    }

    // Gives InputValid and OutputValid of one Mistral analogue strip's insert switch, by index.
    // (1, 1) is absent and (2, 2) is available; the two are expected to move together.
    const auto insert = [this](const juce::String& strip)
    {
        const auto node = kMistral + "PerMistralAnalogueInput[" + strip + "].InsertSwitch.";
        return std::pair<int, int>(static_cast<int>(Value(node + "InputValid")),
                                   static_cast<int>(Value(node + "OutputValid")));
    };
    EXPECT_EQ(insert("0"), std::make_pair(1, 1));
    Invoke(kMistral + "Settings.LineOutput9UseAsInsertSend.SendPressRelease");
    EXPECT_EQ(insert("0"), std::make_pair(2, 2));
    EXPECT_EQ(insert("1"), std::make_pair(1, 1)) << "line output 10 serves analogue 2";
    Invoke(kMistral + "Settings.LineOutput10UseAsInsertSend.SendPressRelease");
    EXPECT_EQ(insert("1"), std::make_pair(2, 2));
    // Both insert outputs are on at this point, so the third strip stays without an insert
    // whichever output is used.
    EXPECT_EQ(insert("2"), std::make_pair(1, 1)) << "no insert beyond the first two";
    Invoke(kMistral + "Settings.LineOutput9UseAsInsertSend.SendPressRelease");
    EXPECT_EQ(insert("0"), std::make_pair(1, 1));
    EXPECT_EQ(static_cast<int>(Value(kBrisa + "PerBrisaAnalogueInput[0].InsertSwitch.OutputValid")), 1);
}

TEST_F(MixerStudio, AMeterClickClearsTheHoldsOfItsPagesMeters)
{
    // One recorded call of the clearer. The equality operator is needed to compare whole vectors,
    // which checks order and count as well.
    struct Clear
    {
        // The data type tells the page: 0 for Brisa, 1 for Mistral. The group is 3 for both.
        int group, dataType;
        bool overloads;
        bool operator==(const Clear& other) const
        {
            return group == other.group && dataType == other.dataType && overloads == other.overloads;
        }
    };
    // The callback holds this vector by reference, so no meter command may be invoked once the
    // test body has ended.
    std::vector<Clear> clears;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* mixer = dynamic_cast<InterfaceMixerModel*>(behaviour.get()))
            mixer->SetMeterHoldsClearer(
                [&clears](int group, int dataType, bool overloads) {
                    clears.push_back({group, dataType, overloads});
                });

    const auto strip = kBrisa + "PerBrisaAnalogueInput[1].MeterSection.LevelMeter.";
    Invoke(strip + "ClearAllOverloads.SendPrePress");
    EXPECT_TRUE(clears.empty()) << "the release half clears";
    Invoke(strip + "ClearAllOverloads.SendPressRelease");
    Invoke(kMistral + "MasterSection.PerMistralMonitorOut[0].LevelMeter.ClearAllPeakHolds.SendPressRelease");
    // Exactly two calls: overloads cleared on the Brisa page (type 0, true), then peak holds on
    // the Mistral page (type 1, false). The pre-press added none.
    EXPECT_EQ(clears, (std::vector<Clear>{{3, 0, true}, {3, 1, false}}));
    // SendOn is not a command of this key and must be reported as unknown, not quietly accepted.
    EXPECT_FALSE(studio.InvokeCommand(strip + "ClearAllOverloads.SendOn").recognised);
}

TEST_F(MixerStudio, TheTalkbackCompressorWorksOnlyWithCompressionAndTalkbackOn)
{
    const InterfaceMixerModel* mixer = nullptr;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* candidate = dynamic_cast<const InterfaceMixerModel*>(behaviour.get()))
            mixer = candidate;
    ASSERT_NE(mixer, nullptr);
    // The Mistral talkback is the one IsCompressing looks at; the last step presses the Brisa
    // switch to show that it has no say.
    const auto talkback = kMistral + "PerMistralTalkbackChan[0].";
    EXPECT_FALSE(mixer->IsCompressing(studio)) << "compression starts off";
    Invoke(talkback + "MeterSection.CompressionInSwitch.SendPressRelease");
    EXPECT_TRUE(mixer->IsCompressing(studio));
    Invoke(talkback + "Talkback.SendPressRelease");
    EXPECT_FALSE(mixer->IsCompressing(studio)) << "talkback off is silent";
    // Talkback comes back on with compression still in, so the result is true again before the
    // other page's switch is pressed.
    Invoke(talkback + "Talkback.SendPressRelease");
    Invoke(kBrisa + "PerBrisaTalkbackChan[0].MeterSection.CompressionInSwitch.SendPressRelease");
    EXPECT_TRUE(mixer->IsCompressing(studio)) << "the other model's switch is not the metered one";
}

TEST_F(MixerStudio, InvalidSourcesAndTalkbackOffMeterSilenceAndPeaksHoldAsTheSettingsChoose)
{
    const InterfaceMixerModel* mixer = nullptr;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* candidate = dynamic_cast<const InterfaceMixerModel*>(behaviour.get()))
            mixer = candidate;
    ASSERT_NE(mixer, nullptr);
    // The Mistral page's data type, the same number the hold clearer receives for that page.
    constexpr int kMistralLevels = 1;
    // Analogue 1, talkback, ADAT 1 and the monitor's left slot of the Mistral page.
    const auto held = [&](int slot) { return mixer->LevelHeldAt(studio, kMistralLevels, slot); };
    // nullopt means the slot is not held and its meter may move, while 0.0 pins it to silence. The
    // slots match the first test's rows: 9 is the talkback, 12 is ADAT 1.
    for (const auto slot : {1, 9, 12, 42})
        EXPECT_EQ(held(slot), std::nullopt) << "slot " << slot << " plays at start";

    juce::StringArray changes;
    ASSERT_TRUE(studio.SetValue(kMistral + "PerMistralAdatInput[0].SourceValid.BoolLedState", false, changes)
                    .wasOk());
    EXPECT_EQ(held(12), std::optional<float>(0.0f)) << "an invalid source is silent";
    Invoke(kMistral + "PerMistralTalkbackChan[0].Talkback.SendPressRelease");
    EXPECT_EQ(held(9), std::optional<float>(0.0f)) << "talkback off is silent";
    // Slot 5 of data type 0 is the Brisa talkback. Pressing the Mistral key must not silence it.
    EXPECT_EQ(mixer->LevelHeldAt(studio, 0, 5), std::nullopt) << "the other model's talkback still talks";
    // Slot 1 still plays: silence applies to the slot of the strip concerned, not to the whole
    // page.
    EXPECT_EQ(held(1), std::nullopt);

    using Hold = MeterSimulator::PeakHold;
    EXPECT_EQ(mixer->PeakHoldOf(studio, kMistralLevels).mode, Hold::Timed) << "3 s at start";
    EXPECT_EQ(mixer->PeakHoldOf(studio, kMistralLevels).seconds, 3.0);
    // The page starts at Timed, so that mode comes last. Each press then has to change the mode
    // and cannot pass on what was already set.
    const std::pair<const char*, Hold::Mode> choices[] = {
        {"NoPeakHold", Hold::None}, {"HoldInfinite", Hold::UntilCleared}, {"HoldThreeSeconds", Hold::Timed}};
    for (const auto& [leaf, mode] : choices)
    {
        Invoke(kMistral + "Settings." + leaf + ".SendPressRelease");
        EXPECT_EQ(mixer->PeakHoldOf(studio, kMistralLevels).mode, mode) << leaf;
        EXPECT_EQ(mixer->PeakHoldOf(studio, 0).mode, Hold::Timed) << "the other page keeps its choice";
    }
}
