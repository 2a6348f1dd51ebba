// The plug-in mixer's strip grid in the default studio: switches of the page, selection and the
// visible bank, the host's solo clear, reordering strips by drag and drop, and a project whose
// strips arrive over time.
#include "DefaultStudioTest.h"
#include "PluginMixerGrid.h"

#include <map>

namespace
{
// The tests write leaves and invoke commands by path, then compare the resulting values and the
// list of changed paths. Slot numbers in paths run from 1 to 24, but the index leaves below count
// from 0, so strip 11 is index 10.
const juce::String kMixer = "DataRoot.PluginMixer";
const juce::String kCount = kMixer + ".NumChannelStripSlots";
const juce::String kSelectedIndex = kMixer + ".SpireSelectedChannelStripSlotIndex.IntValue";
// Index of the first strip in view, counted from 0. Where the tests see it follow a selection, it
// lands on a multiple of eight: 0, 8 or 16.
const juce::String kStartIndex = kMixer + ".VisiblePluginStripsStartIndex.IntValue";
const juce::String kVisibleCount = kMixer + ".VisiblePluginStripsCount.IntValue";
const juce::String kAutoScroll =
    "DataRoot.TalonPage.PluginMixerGlobalSettings.AutoScrollPluginMixer.BoolLedState";
const juce::String kDrag = kMixer + ".DragAndDropChannelStrip";

juce::String Slot(int number)
{
    return kMixer + ".ChannelStripSlot." + juce::String(number);
}

struct GridStudio : DefaultStudioTest
{
    // Writes one leaf as a client would and returns what that write changed. The list starts empty
    // on each call, so nothing from an earlier write can satisfy a later check. A refused write
    // fails the test but doesn't stop it.
    juce::StringArray Send(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(studio.SetValue(path, value, changed).wasOk()) << path;
        return changed;
    }

    // The outcome carries both changedPaths and notes; a command that is recognised but ignored
    // still passes here and shows itself only through those two.
    VantorOrvoCore::CommandOutcome Invoke(const juce::String& command)
    {
        auto outcome = studio.InvokeCommand(command);
        EXPECT_TRUE(outcome.recognised) << command;
        return outcome;
    }

    // Takes the node, not the leaf: the suffix is added here. A path that already ends in its
    // leaf, such as kAutoScroll, has to be read with Value instead.
    bool On(const juce::String& node) { return static_cast<bool>(Value(node + ".BoolLedState")); }

    /** What identifies a strip wherever it stands. */
    struct Strip
    {
        juce::String name, fader;
        int kind = 0, meterSlot = 0, colour = 0;
        // Compares all five fields. A field added to Strip must be added here and in StripAt too,
        // or a drag could leave it behind unnoticed.
        bool operator==(const Strip& other) const
        {
            return name == other.name && fader == other.fader && kind == other.kind &&
                   meterSlot == other.meterSlot && colour == other.colour;
        }
    };

    // The values fill Strip by position, so their order must match the declaration: name, fader,
    // kind, meterSlot, colour. The three ints could be swapped without any complaint from the
    // compiler.
    Strip StripAt(int slot)
    {
        return {Value(Slot(slot) + ".HostTrackName.StringDisplay").toString(),
                Value(Slot(slot) + ".FaderLevel.Value.DisplayString").toString(),
                (int)Value(Slot(slot) + ".PluginType.EnumValue"),
                (int)Value(Slot(slot) + ".MeterDataSlot.IntValue"),
                (int)Value(Slot(slot) + ".TrackColour.IntValue")};
    }

    // Both slots are written before the command, which takes no arguments and works from those
    // leaves. The returned outcome belongs to the command alone, so changes made by the two writes
    // are not in its changedPaths.
    VantorOrvoCore::CommandOutcome Drag(int source, int destination)
    {
        Send(kDrag + ".SourceSlot", source);
        Send(kDrag + ".DestinationSlot", destination);
        return Invoke(kDrag + ".DragAndDropSlot");
    }
};
} // namespace

TEST_F(GridStudio, PageSwitchesStartDeclaredAndFollowTheirCommands)
{
    // Section switches and page settings toggle on a press and take input.
    for (const auto* name :
         {"MetersExpanded", "InputExpanded", "DynamicsExpanded", "FiltersExpanded", "EQExpanded",
          "SendsExpanded", "TrackExpanded", "FadersExpanded", "ShowTrackColours",
          "MixerViewMouseScrollEnabled", "PanAndFaderLevelSetToPlugins", "IsFollowingSelectedChannelStrip"})
    {
        SCOPED_TRACE(name);
        const auto node = kMixer + "." + name;
        EXPECT_EQ((int)Value(node + ".InputValid"), 2);
        // The switches don't all have to start in the same state: the first press must flip
        // whatever was found, and the second must bring it back.
        const bool before = On(node);
        Invoke(node + ".SendPressRelease");
        EXPECT_NE(On(node), before);
        Invoke(node + ".SendPressRelease");
        EXPECT_EQ(On(node), before);
    }

    // The page starts in its default zoom; keys 1 and 2 send on and off.
    const auto zoom = kMixer + ".ZoomPluginMixerPage";
    EXPECT_TRUE(On(zoom));
    Invoke(zoom + ".SendOff");
    EXPECT_FALSE(On(zoom));
    Invoke(zoom + ".SendOn");
    EXPECT_TRUE(On(zoom));

    // Only presence is asked of these leaves. A boolean that is false still passes, because a var
    // holding false is not void.
    for (const auto* path :
         {"ShowChannelStripOutputMeters.BoolLedState", "PluginMixerShowPluginLists.BoolLedState",
          "LogicProBridgeOscTrackLimitReached.BoolLedState", "ShowBusCompPanel.BoolLedState",
          "ShowTransportBar.BoolLedState", "Vst3ExtensionsAvailable.BoolValue",
          "ProToolsScriptingLanguageAvailable.BoolLedState", "LogicProOscBridgeAvailable.BoolLedState",
          "DragAndDropChannelStrip.InputValid"})
        EXPECT_FALSE(Value(kMixer + "." + path).isVoid()) << path;
    // The transport starts as the centre column's header, beside the bus compressors.
    EXPECT_FALSE(On(kMixer + ".ShowTransportBar"));
    EXPECT_TRUE(On(kMixer + ".ShowBusCompPanel"));
    EXPECT_TRUE((bool)Value(kAutoScroll));
    EXPECT_FALSE(
        (bool)Value("DataRoot.SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel."
                    "BoolLedState"));

    // Collects distinct names only, so the final size is 24 just when no two strips share one; a
    // single duplicate would leave 23. The drag tests rely on this to tell strips apart by name.
    juce::StringArray names;
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        names.addIfNotAlreadyThere(Value(Slot(n) + ".HostTrackName.StringDisplay").toString());
        EXPECT_FALSE((bool)Value(Slot(n) + ".IsTrackSelected.BoolLedState"));
        EXPECT_GT((int)Value(Slot(n) + ".TrackColour.IntValue"), 0);
    }
    EXPECT_EQ(names.size(), 24);
}

// PluginsAreCollapsed holds the state, and the setting's light mirrors it. A press on the setting
// changes both and reports both, as does the way back.
TEST_F(GridStudio, TheCollapseSettingFlipsWhetherPluginsAreCollapsedAndIsLitWhileTheyAre)
{
    const auto setting = kMixer + ".CollapsePluginsSetting";
    const auto collapsed = kMixer + ".PluginsAreCollapsed";
    EXPECT_FALSE(On(collapsed));
    EXPECT_FALSE(On(setting));
    auto outcome = Invoke(setting + ".SendPressRelease");
    EXPECT_TRUE(On(collapsed));
    EXPECT_TRUE(On(setting));
    EXPECT_TRUE(outcome.changedPaths.contains(collapsed + ".BoolLedState"));
    EXPECT_TRUE(outcome.changedPaths.contains(setting + ".BoolLedState"));
    outcome = Invoke(setting + ".SendPressRelease");
    EXPECT_FALSE(On(collapsed));
    EXPECT_FALSE(On(setting));
    EXPECT_TRUE(outcome.changedPaths.contains(setting + ".BoolLedState"));

    // Whatever collapses the plug-ins, the light shows it; the light alone is not a setting.
    EXPECT_TRUE(Send(collapsed + ".BoolLedState", true).contains(setting + ".BoolLedState"));
    EXPECT_TRUE(On(setting));
    // Writing the light directly doesn't last: it reads true again straight after, since the
    // plug-ins are still collapsed.
    Send(setting + ".BoolLedState", false);
    EXPECT_TRUE(On(setting));
    EXPECT_TRUE(On(collapsed));
}

TEST_F(GridStudio, SelectingAStripDeselectsTheOthersAndBringsItsBankIntoView)
{
    // Strip 2 is selected first so that there is an earlier selection for strip 11 to take away.
    Invoke(Slot(2) + ".IsSelected.SendPressRelease");
    Invoke(Slot(11) + ".IsSelected.SendPressRelease");
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(On(Slot(n) + ".IsSelected"), n == 11) << n;
    // Strip 11 is index 10, which lies in the second bank of eight, indexes 8 to 15, so the view
    // starts at 8. Strip 24 is index 23 and moves the start to 16.
    EXPECT_EQ((int)Value(kSelectedIndex), 10);
    EXPECT_EQ((int)Value(kStartIndex), 8);

    const auto outcome = Invoke(Slot(24) + ".IsSelected.SendPressRelease");
    EXPECT_EQ((int)Value(kStartIndex), 16);
    EXPECT_TRUE(outcome.changedPaths.contains(kStartIndex));
    EXPECT_TRUE(outcome.changedPaths.contains(kSelectedIndex));
    // The strip that lost the selection must be published as well, or a client would go on showing
    // two selected strips.
    EXPECT_TRUE(outcome.changedPaths.contains(Slot(11) + ".IsSelected.BoolLedState"));

    // Without auto-scroll the view stays where it is.
    Send(kAutoScroll, false);
    // Strip 3 is index 2, in the bank starting at 0. The selection moves there, while the start
    // index keeps the 16 left by strip 24.
    Invoke(Slot(3) + ".IsSelected.SendPressRelease");
    EXPECT_EQ((int)Value(kSelectedIndex), 2);
    EXPECT_EQ((int)Value(kStartIndex), 16);
}

TEST_F(GridStudio, EachFaderSurfaceShowsOneBankOfStrips)
{
    // The device count is read rather than assumed, so the test holds for any number of devices in
    // the default studio; each one adds eight visible strips.
    const int talons = (int)Value("DataRoot.HomePage.NumTalonDevices");
    EXPECT_EQ((int)Value(kVisibleCount), 8 * talons);
    const auto outcome = Invoke("DataRoot.HomePage.AddNewVirtualTalon.SendPressRelease");
    EXPECT_EQ((int)Value(kVisibleCount), 8 * (talons + 1));
    EXPECT_TRUE(outcome.changedPaths.contains(kVisibleCount));
}

TEST_F(GridStudio, ClientValuesAreHeldToTheGrid)
{
    struct Case
    {
        juce::String path;
        int sent, stored;
    };
    const int visible = (int)Value(kVisibleCount);
    // Index leaves are held to 0 to 23 and drag slots to 1 to 24. The visible count isn't clamped
    // but keeps the value derived from the devices, whatever a client sends. The cases run in
    // order on one studio.
    const Case cases[] = {{kStartIndex, 99, 23},         {kStartIndex, -5, 0},
                          {kStartIndex, 16, 16},         {kSelectedIndex, 30, 23},
                          {kSelectedIndex, 4, 4},        {kVisibleCount, 40, visible},
                          {kDrag + ".SourceSlot", 0, 1}, {kDrag + ".DestinationSlot", 99, 24}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path + " " + juce::String(c.sent));
        const auto changed = Send(c.path, c.sent);
        EXPECT_EQ((int)Value(c.path), c.stored);
        // The path is reported even when the stored value ends where it began, as with the visible
        // count, so the sender hears that its 40 was not kept.
        EXPECT_TRUE(changed.contains(c.path)); // echoed
    }
}

TEST_F(GridStudio, ClearingTheHostsSoloTakesEverySoloAway)
{
    // One strip from each bank of eight, so a clear that reached only the visible strips would be
    // caught.
    for (const int n : {1, 9, 24})
        Invoke(Slot(n) + ".Solo.SendPressRelease");
    Invoke(Slot(5) + ".SoloSafe.SendPressRelease");
    ASSERT_TRUE(On(Slot(9) + ".Solo"));

    const auto outcome = Invoke(kMixer + ".CurrentDawHostSoloClear.SendPressRelease");
    for (int n = 1; n <= 24; ++n)
        EXPECT_FALSE(On(Slot(n) + ".Solo")) << n;
    EXPECT_TRUE(On(Slot(5) + ".SoloSafe"));
    // Exactly the three solos that were lit. Strips without a solo are not reported, and neither
    // is the solo-safe strip.
    EXPECT_EQ(outcome.changedPaths.size(), 3);
}

TEST_F(GridStudio, DraggingAStripMovesItsLeavesAndShiftsThoseBetween)
{
    struct Case
    {
        int source, destination;
    };
    for (const auto& c : {Case{2, 6}, Case{6, 2}, Case{1, 24}, Case{24, 1}, Case{7, 8}})
    {
        SCOPED_TRACE(juce::String(c.source) + " -> " + juce::String(c.destination));
        // Runs the fixture's set-up again for each case, in addition to the run GoogleTest makes
        // before the test body.
        SetUp();
        // A value of the source's own, so its values are seen to travel.
        Send(Slot(c.source) + ".FaderLevel.Value.DisplayString", "-12");
        // Taken after the fader write, so the snapshot already contains the source's own value.
        std::map<int, Strip> before;
        for (int n = 1; n <= 24; ++n)
            before[n] = StripAt(n);

        const auto outcome = Drag(c.source, c.destination);
        const int step = c.source < c.destination ? 1 : -1;
        for (int n = 1; n <= 24; ++n)
        {
            // The product is zero at either end and negative between them, whichever way the drag
            // goes. For 2 to 6, slot 4 gives 2 * -2 = -4 and is inside; slot 7 gives 5 * 1 = 5 and
            // is outside.
            const bool between = (n - c.source) * (n - c.destination) <= 0;
            // Finds the slot whose old strip should now stand at n. Dragging 2 to 6 puts old 2 in
            // slot 6, and slots 2 to 5 take old 3 to 6. Dragging 6 to 2 has step -1, so slots 3 to
            // 6 take old 2 to 5.
            const int from = n == c.destination ? c.source : (between ? n + step : n);
            EXPECT_EQ(StripAt(n), before[from]) << n;
            // Every leaf that changed is published, and nothing outside the moved range changes.
            const auto name = Slot(n) + ".HostTrackName.StringDisplay";
            EXPECT_EQ(outcome.changedPaths.contains(name), between) << n;
        }
        // Sent as "-12" and read back as "-12.0": the model formats the level when it is written,
        // and the drag carries the formatted text.
        EXPECT_EQ(Value(Slot(c.destination) + ".FaderLevel.Value.DisplayString").toString(), "-12.0");
    }
}

TEST_F(GridStudio, TheSelectionTravelsWithItsDraggedStrip)
{
    Invoke(Slot(3) + ".IsSelected.SendPressRelease");
    Drag(3, 12);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(On(Slot(n) + ".IsSelected"), n == 12) << n;
    // Slot 12 is index 11, in the bank starting at 8. Both leaves have to follow the drag, as no
    // new selection is made after it.
    EXPECT_EQ((int)Value(kSelectedIndex), 11);
    EXPECT_EQ((int)Value(kStartIndex), 8);
}

TEST_F(GridStudio, DragsOntoTheSameSlotOrOutsideTheLoadedSlotsAreIgnored)
{
    // Only the first bank has arrived: slot 20 is not there yet.
    juce::StringArray loading;
    // Subscribing to the count starts the gradual arrival and drops it to 8. Slot 20 is within the
    // 1 to 24 that a drag slot accepts, so only the loaded count can rule it out.
    studio.NoteSubscription(kCount, loading);
    ASSERT_EQ((int)Value(kCount), 8);

    struct Case
    {
        int source, destination;
    };
    for (const auto& c : {Case{4, 4}, Case{3, 20}, Case{20, 3}})
    {
        SCOPED_TRACE(juce::String(c.source) + " -> " + juce::String(c.destination));
        std::map<int, Strip> before;
        for (int n = 1; n <= 24; ++n)
            before[n] = StripAt(n);
        const auto outcome = Drag(c.source, c.destination);
        EXPECT_TRUE(outcome.changedPaths.isEmpty());
        // Stops the test here on a mismatch, because the next line reads the first note.
        ASSERT_EQ(outcome.notes.size(), 1);
        EXPECT_TRUE(outcome.notes[0].contains("ignored"));
        for (int n = 1; n <= 24; ++n)
            EXPECT_EQ(StripAt(n), before[n]) << n;
    }
}

TEST_F(GridStudio, AProjectsStripsArriveABankAtATimeOnceTheCountIsFirstSubscribed)
{
    EXPECT_EQ((int)Value(kCount), 24);
    juce::StringArray changed;
    // Watching some other leaf must not start the arrival; only the count does.
    studio.NoteSubscription(kMixer + ".MetersExpanded.BoolLedState", changed);
    EXPECT_EQ((int)Value(kCount), 24);

    studio.NoteSubscription(kCount, changed);
    EXPECT_EQ((int)Value(kCount), 8);
    EXPECT_TRUE(changed.contains(kCount));

    struct Step
    {
        juce::int64 atMs;
        int count;
    };
    // Tick takes absolute times, and a bank arrives every 400 ms: 8 strips up to 399, 16 from 400,
    // 24 from 800. Each step has its own list, so the count is reported only on the tick that
    // changes it.
    for (const auto& step : {Step{399, 8}, Step{400, 16}, Step{799, 16}, Step{800, 24}, Step{5000, 24}})
    {
        juce::StringArray timed;
        studio.Tick(step.atMs, timed);
        EXPECT_EQ((int)Value(kCount), step.count) << step.atMs;
        EXPECT_EQ(timed.contains(kCount), step.atMs == 400 || step.atMs == 800) << step.atMs;
    }
    EXPECT_TRUE(studio.GetTimedActions().IsEmpty());

    // A later subscription finds the project loaded.
    juce::StringArray again;
    studio.NoteSubscription(kCount, again);
    EXPECT_EQ((int)Value(kCount), 24);
    EXPECT_TRUE(again.isEmpty());
}

TEST_F(GridStudio, AProjectLoadedFromTheStartHasEveryStripAtOnce)
{
    // Has to happen before the first subscription, since that is what would otherwise drop the
    // count to 8 and queue the timed banks.
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* grid = dynamic_cast<VantorOrvoCore::PluginMixerGrid*>(behaviour.get()))
            grid->StartLoaded();
    juce::StringArray changed;
    studio.NoteSubscription(kCount, changed);
    EXPECT_EQ((int)Value(kCount), 24);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(studio.GetTimedActions().IsEmpty());
}

// Uses no fixture because it loads another studio file. The leaves must still exist and be false,
// so a client can tell an unavailable extension from an unknown path.
TEST(GridStudioVariants, ADawWithoutExtensionsOffersNone)
{
    VantorOrvoCore::StudioModel studio;
    const auto result =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioFile("StudioNoDawExtensions.json"),
                            VantorOrvoCore::ReadDefaultStudioFile);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    for (const auto* path :
         {"Vst3ExtensionsAvailable.BoolValue", "ProToolsScriptingLanguageAvailable.BoolLedState",
          "LogicProOscBridgeAvailable.BoolLedState"})
    {
        const auto* leaf = studio.FindLeaf(kMixer + "." + path);
        ASSERT_NE(leaf, nullptr) << path;
        EXPECT_FALSE(static_cast<bool>(leaf->value)) << path;
    }
}
