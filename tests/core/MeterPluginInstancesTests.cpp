// The meter plug-in instances of the stand-in core and the selected node that mirrors one of
// them: what each instance starts with, selection and bypass by command, the mirror in both
// directions, the previous and next validities, and the churn.
#include "DefaultStudioTest.h"
#include "MeterPluginBehaviour.h"
#include "MeterPluginInstances.h"

#include <map>

using namespace VantorOrvoCore;

namespace
{
// The selected node and the instances both lie below this page. A leaf keeps the same name after
// either prefix, so the tests turn a path below kSelected into an instance's path by cutting
// kSelected off and putting Instance(n) in front.
const juce::String kPage = "DataRoot.PluginMixer";
const juce::String kSelected = kPage + ".SelectedMeterPluginSlot.1";

// Numbers run from 1 and are not checked here: Instance(4) gives
// "DataRoot.PluginMixer.MeterPluginThumbnailSlot.4", and a number without a node gives a path that
// names nothing.
juce::String Instance(int n)
{
    return kPage + ".MeterPluginThumbnailSlot." + juce::String(n);
}

// Takes the studio from DefaultStudioTest and adds two borrowed pointers into its behaviour list,
// so a test can compare what a behaviour reports with what the leaves hold. Commands go in through
// Invoke and values through studio.SetValue. The pointers belong to the studio's list and must not
// be deleted or kept beyond the fixture.
class MeterPluginInstancesStudio : public DefaultStudioTest
{
protected:
    void SetUp() override
    {
        DefaultStudioTest::SetUp();
        // The list holds behaviours by their base type, so each one is tried against both wanted
        // types. The two casts are independent, and the order of the list does not matter.
        for (const auto& behaviour : studio.GetBehaviours())
        {
            if (auto* found = dynamic_cast<MeterPluginInstances*>(behaviour.get()))
                m_instances = found;
            if (auto* found = dynamic_cast<MeterPluginBehaviour*>(behaviour.get()))
                m_meterPlugin = found;
        }
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the
        // tests use both pointers without checking them again.
        ASSERT_NE(m_instances, nullptr);
        ASSERT_NE(m_meterPlugin, nullptr);
    }

    CommandOutcome Invoke(const juce::String& command) { return studio.InvokeCommand(command); }

    // Copies the values, so the map still holds the old state after a command has changed the
    // leaves. The keys are full paths including kSelected. Each path comes from the studio's own
    // list, hence the lookup is used without a null check.
    std::map<juce::String, juce::var> SelectedValues() const
    {
        std::map<juce::String, juce::var> values;
        for (const auto& path : studio.GetLeafPathsBelow(kSelected + "."))
            values[path] = studio.FindLeaf(path)->value;
        return values;
    }

    // Reads the selection from the instances' lamps, not from MeterPluginInstances, so the two can
    // be checked against each other. Gives 0 when no lamp is lit. With two lit it records a
    // failure and gives the higher number.
    int SelectedInstance() const
    {
        int selected = 0;
        for (int n = 1; n <= 5; ++n)
            if (static_cast<bool>(Value(Instance(n) + ".IsSelected.BoolLedState")))
            {
                // EXPECT, not ASSERT: GoogleTest's fatal assertions return without a value and do
                // not compile in a function that returns int.
                EXPECT_EQ(selected, 0) << "one selection at a time";
                selected = n;
            }
        return selected;
    }

    MeterPluginInstances* m_instances = nullptr;
    MeterPluginBehaviour* m_meterPlugin = nullptr;
};
} // namespace

TEST_F(MeterPluginInstancesStudio, InstancesStartAsTheStudioDeclaresThemWithTheSecondMirrored)
{
    struct Row
    {
        int kind;
        const char* track;
        int slot;
        bool selected, trackSelected, bypassed;
    };
    // Row 0 is instance 1, and so on. The fifth row has kind 89 and slot -1. It takes part in the
    // count of five, but the selection tests below expect it to be refused as a meter plug-in.
    const Row rows[] = {{105, "Drum Bus", 1, false, false, false},
                        {139, "Mix Bus", 2, true, true, false},
                        {105, "Lead Vocal", 3, false, false, true},
                        {139, "Dialogue Stem", 4, false, false, false},
                        {89, "Bass DI", -1, false, false, false}};
    EXPECT_EQ(static_cast<int>(Value(kPage + ".NumMeterPluginThumbnailSlots")), 5);
    for (int n = 1; n <= 5; ++n)
    {
        const auto& row = rows[n - 1];
        const auto path = Instance(n);
        EXPECT_EQ(static_cast<int>(Value(path + ".PluginType.EnumValue")), row.kind) << n;
        EXPECT_EQ(Value(path + ".HostTrackName.StringDisplay").toString(), row.track) << n;
        EXPECT_EQ(static_cast<int>(Value(path + ".MeterDataSlot.IntValue")), row.slot) << n;
        EXPECT_EQ(static_cast<bool>(Value(path + ".IsSelected.BoolLedState")), row.selected) << n;
        EXPECT_EQ(static_cast<bool>(Value(path + ".IsTrackSelected.BoolLedState")), row.trackSelected) << n;
        EXPECT_EQ(static_cast<bool>(Value(path + ".Bypass.BoolLedState")), row.bypassed) << n;
    }

    // The behaviour's own record has to agree with the lamps checked in the loop, and the selected
    // node has to carry the second row's track name before any command was sent.
    EXPECT_EQ(m_instances->GetSelectedInstance(), 2);
    EXPECT_EQ(Value(kSelected + ".HostTrackName.StringDisplay").toString(), "Mix Bus");
    EXPECT_EQ(static_cast<int>(Value(kSelected + ".SelectedView.EnumValue")), 3);
    EXPECT_EQ(m_meterPlugin->GetSlot(studio), 2) << "the meters come from the selected instance's slot";
}

TEST_F(MeterPluginInstancesStudio, EveryLeafBelowTheSelectedNodeExistsPerInstanceAndTheReverse)
{
    const auto selectedLeaves = studio.GetLeafPathsBelow(kSelected + ".");
    // Without this floor two empty lists would have equal sizes and the loop over the leaves would
    // check nothing.
    ASSERT_GT(selectedLeaves.size(), 50) << "the overview's leaves are below the selected node";
    for (int n = 1; n <= 5; ++n)
    {
        const auto below = studio.GetLeafPathsBelow(Instance(n) + ".");
        // Equal counts cover the reverse direction. If each selected leaf is found below the
        // instance and the counts match, the instance has no leaf of its own beyond them.
        EXPECT_EQ(below.size(), selectedLeaves.size()) << n;
        for (const auto& path : selectedLeaves)
        {
            // The cut leaves the leading dot in place: ".Bypass.BoolLedState" is appended to
            // Instance(n) as it stands.
            const auto* leaf = studio.FindLeaf(Instance(n) + path.substring(kSelected.length()));
            ASSERT_NE(leaf, nullptr) << path << " below instance " << n;
            EXPECT_EQ(leaf->messageType, studio.FindLeaf(path)->messageType) << path;
        }
    }
}

TEST_F(MeterPluginInstancesStudio, SelectingCopiesOnlyTheValuesThatDifferToTheSelectedNode)
{
    // Has to be taken before the command, as the loop below needs the old values to decide which
    // paths should be reported.
    const auto before = SelectedValues();
    const auto outcome = Invoke(Instance(4) + ".IsSelected.SendPressRelease");
    ASSERT_TRUE(outcome.recognised);
    EXPECT_EQ(SelectedInstance(), 4);

    for (const auto& [path, old] : before)
    {
        const auto now = studio.FindLeaf(path)->value;
        const auto relative = path.substring(kSelected.length());
        EXPECT_EQ(now, studio.FindLeaf(Instance(4) + relative)->value) << path;
        // Works in both directions: a changed value that is not reported fails, and so does a
        // reported value that did not change. From instance 2 to 4 the track name goes from "Mix
        // Bus" to "Dialogue Stem" and must be listed, while Bypass is off in both and must be
        // absent.
        EXPECT_EQ(outcome.changedPaths.contains(path), now != old) << path;
    }
    EXPECT_EQ(Value(kSelected + ".HostTrackName.StringDisplay").toString(), "Dialogue Stem");
    EXPECT_EQ(static_cast<int>(Value(kSelected + ".BarPeakConfiguration.NumEnabledValues")), 6) << "5.1";
    EXPECT_EQ(static_cast<int>(Value(Instance(4) + ".BarPeakConfiguration.NumEnabledValues")), 6);
    EXPECT_EQ(m_meterPlugin->GetSlot(studio), 4);

    // A second selection shows that the meter behaviour follows each change: the channel count
    // drops to 1 after the six channels of instance 4.
    Invoke(Instance(3) + ".IsSelected.SendPressRelease");
    EXPECT_EQ(m_meterPlugin->GetChannelCount(studio), 1) << "the mono stereo-meter instance";
}

TEST_F(MeterPluginInstancesStudio, SelectionCommandsThatMustNotSelect)
{
    struct Case
    {
        const char* command;
        int selectedAfter;
    };
    // In order: an instance of kind 89, the instance that is already selected, the first half of a
    // press without its release, and a number beyond the five instances. The cases share one
    // studio, so a selection made wrongly by one would also show in the next.
    for (const auto& c : {Case{"MeterPluginThumbnailSlot.5.IsSelected.SendPressRelease", 2},
                          Case{"MeterPluginThumbnailSlot.2.IsSelected.SendPressRelease", 2},
                          Case{"MeterPluginThumbnailSlot.1.IsSelected.SendPrePress", 2},
                          Case{"MeterPluginThumbnailSlot.9.IsSelected.SendPressRelease", 2}})
    {
        Invoke(kPage + "." + c.command);
        EXPECT_EQ(SelectedInstance(), c.selectedAfter) << c.command;
        EXPECT_EQ(m_instances->GetSelectedInstance(), c.selectedAfter) << c.command;
    }

    // Nor does a value: a selection is never taken back, nor given to another kind.
    juce::StringArray changed;
    // The results of these two writes are not looked at. What counts is that instance 2 is still
    // the one lit afterwards, whichever way the writes were answered.
    studio.SetValue(Instance(2) + ".IsSelected.BoolLedState", false, changed);
    studio.SetValue(Instance(5) + ".IsSelected.BoolLedState", true, changed);
    EXPECT_EQ(SelectedInstance(), 2);
}

TEST_F(MeterPluginInstancesStudio, BypassTogglesItsInstanceAndReachesTheSelectedNodeOnlyWhileSelected)
{
    // Instance 4 starts with bypass off, so one press turns it on. The selected node still mirrors
    // instance 2 and has to stay off.
    Invoke(Instance(4) + ".Bypass.SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(Instance(4) + ".Bypass.BoolLedState")));
    EXPECT_FALSE(static_cast<bool>(Value(kSelected + ".Bypass.BoolLedState")));

    Invoke(Instance(4) + ".IsSelected.SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(kSelected + ".Bypass.BoolLedState")));

    // A command to the selected node acts on the instance.
    const auto outcome = Invoke(kSelected + ".Bypass.SendPressRelease");
    // This press is the second toggle for instance 4, now sent through the mirror, so the instance
    // and the selected node both go back to off.
    EXPECT_FALSE(static_cast<bool>(Value(Instance(4) + ".Bypass.BoolLedState")));
    EXPECT_FALSE(static_cast<bool>(Value(kSelected + ".Bypass.BoolLedState")));
    EXPECT_TRUE(outcome.changedPaths.contains(kSelected + ".Bypass.BoolLedState"));
    // Instance 2 was mirrored at the start. The press must reach the instance selected now, not
    // the one selected first.
    EXPECT_FALSE(static_cast<bool>(Value(Instance(2) + ".Bypass.BoolLedState")));
}

TEST_F(MeterPluginInstancesStudio, ValuesCrossTheMirrorBothWaysAndKeepTheSelectedNodesLimits)
{
    juce::StringArray changed;
    // Instance 2 is mirrored at the start, so it takes the 4, while instance 1 keeps its 0.
    ASSERT_TRUE(studio.SetValue(kSelected + ".DigitalMetersType.EnumValue", 4, changed).wasOk());
    EXPECT_EQ(static_cast<int>(Value(Instance(2) + ".DigitalMetersType.EnumValue")), 4);
    EXPECT_EQ(static_cast<int>(Value(Instance(1) + ".DigitalMetersType.EnumValue")), 0);

    // Emptied so that a path left from the write above cannot satisfy the check on the reported
    // paths.
    changed.clear();
    ASSERT_TRUE(studio.SetValue(Instance(2) + ".LissajousFadeTime.EnumValue", 5, changed).wasOk());
    EXPECT_EQ(static_cast<int>(Value(kSelected + ".LissajousFadeTime.EnumValue")), 5);
    EXPECT_TRUE(changed.contains(kSelected + ".LissajousFadeTime.EnumValue"));

    // Sent to an instance that is not selected: clamped as the selected node would clamp it.
    ASSERT_TRUE(studio.SetValue(Instance(1) + ".GlobalDelay.Value.InputValue", 500.0, changed).wasOk());
    // 500 comes down to the upper limit of 100. The selected node stays at 0 because it mirrors
    // instance 2, not instance 1.
    EXPECT_EQ(static_cast<double>(Value(Instance(1) + ".GlobalDelay.Value.InputValue")), 100.0);
    EXPECT_EQ(static_cast<double>(Value(kSelected + ".GlobalDelay.Value.InputValue")), 0.0);

    // Text typed into a slider of the selected node is read by its law, there and in the instance.
    changed.clear();
    ASSERT_TRUE(
        studio.SetValue(kSelected + ".AnalogueMetersRefLevel.Value.DisplayString", "-20", changed).wasOk());
    // The typed "-20" comes back in the slider's own form, "-20.0", and moves the number as well.
    // Text and number are checked on both sides because a mirror that copied just one of them
    // would leave the two disagreeing.
    EXPECT_EQ(Value(kSelected + ".AnalogueMetersRefLevel.Value.DisplayString").toString(), "-20.0");
    EXPECT_EQ(static_cast<double>(Value(kSelected + ".AnalogueMetersRefLevel.Value.InputValue")), -20.0);
    EXPECT_EQ(Value(Instance(2) + ".AnalogueMetersRefLevel.Value.DisplayString").toString(), "-20.0");
    EXPECT_EQ(static_cast<double>(Value(Instance(2) + ".AnalogueMetersRefLevel.Value.InputValue")), -20.0);
}

TEST_F(MeterPluginInstancesStudio, PreviousAndNextAreValidWhileAMeterPluginLiesThatWay)
{
    const auto prev = kPage + ".SelectPrevMeterPlugin";
    const auto next = kPage + ".SelectNextMeterPlugin";
    struct Case
    {
        int select, prevValid, nextValid;
    };
    // 2 stands for valid and 1 for not valid. Instance 1 has nothing before it. Instance 4 has no
    // next although instance 5 exists, since that one is no meter plug-in. The case for 3 comes
    // last because the presses below start from there.
    for (const auto c : {Case{2, 2, 2}, Case{1, 1, 2}, Case{4, 2, 1}, Case{3, 2, 2}})
    {
        Invoke(Instance(c.select) + ".IsSelected.SendPressRelease");
        EXPECT_EQ(static_cast<int>(Value(prev + ".InputValid")), c.prevValid) << c.select;
        EXPECT_EQ(static_cast<int>(Value(next + ".InputValid")), c.nextValid) << c.select;
    }

    Invoke(next + ".SendPressRelease");
    EXPECT_EQ(SelectedInstance(), 4);
    Invoke(next + ".SendPressRelease");
    EXPECT_EQ(SelectedInstance(), 4) << "nothing after it is a meter plug-in";
    // The first half of a press must not step. The full press after it moves from 4 to 3.
    Invoke(prev + ".SendPrePress");
    EXPECT_EQ(SelectedInstance(), 4);
    Invoke(prev + ".SendPressRelease");
    EXPECT_EQ(SelectedInstance(), 3);
}

TEST_F(MeterPluginInstancesStudio, ChurnMovesTheTrackSelectionAndTheCount)
{
    // The churn is started by hand, ahead of the first tick. The other tests of this fixture
    // neither start it nor tick, so their instances hold still.
    m_instances->StartChurn(studio);
    juce::StringArray changed;
    studio.Tick(20000, changed);
    EXPECT_TRUE(static_cast<bool>(Value(Instance(3) + ".IsTrackSelected.BoolLedState")));
    EXPECT_FALSE(static_cast<bool>(Value(Instance(2) + ".IsTrackSelected.BoolLedState")));
    // The track selection moved from instance 2 to 3, but the plug-in selection did not. The
    // selected node still mirrors instance 2 and so loses its lamp with it.
    EXPECT_FALSE(static_cast<bool>(Value(kSelected + ".IsTrackSelected.BoolLedState"))) << "mirrored";

    studio.Tick(60000, changed);
    // The count falls from 5 to 4 and is back at 5 after the next tick.
    EXPECT_EQ(static_cast<int>(Value(kPage + ".NumMeterPluginThumbnailSlots")), 4);
    studio.Tick(120000, changed);
    EXPECT_EQ(static_cast<int>(Value(kPage + ".NumMeterPluginThumbnailSlots")), 5);
}
