// The plug-in mixer's options in the default studio: the controlled DAWs, the
// automation modes, the DAW scripting connection that comes up once a client
// watches it, and a connection whose restart ends in another colour.
#include "DefaultStudioTest.h"

namespace
{
// Presses buttons and moves the studio's clock by hand, then reads lights, colours and validity
// back from the leaves. No test waits in real time: timed changes happen only when Tick is called.
const juce::String kMixer = "DataRoot.PluginMixer";
const juce::String kDaws = kMixer + ".SelectControlledDawViewModels";
const juce::String kManager = kMixer + ".RestartProToolsScriptingLanguageManager";
// The order matters: Mode(), the colour table and the list of presses all refer to these names by
// index, so 1 is AutomationRead and 4 is AutomationLatch.
const char* const kModes[] = {"AutomationOff",  "AutomationRead",  "AutomationWrite",
                              "AutomationTrim", "AutomationLatch", "AutomationTouch"};

struct OptionsStudio : DefaultStudioTest
{
    // Sends the pre-press and then the release, as a full button press. Only the release's outcome
    // is returned, so anything the pre-press changed is not in it.
    VantorOrvoCore::CommandOutcome Press(const juce::String& node)
    {
        EXPECT_TRUE(studio.InvokeCommand(node + ".SendPrePress").recognised) << node;
        auto outcome = studio.InvokeCommand(node + ".SendPressRelease");
        EXPECT_TRUE(outcome.recognised) << node;
        return outcome;
    }
    bool On(const juce::String& node) { return static_cast<bool>(Value(node + ".BoolLedState")); }
    int Int(const juce::String& path) { return static_cast<int>(Value(path)); }
    juce::String Daw(int number) { return kDaws + ".SelectPerControlledDaw." + juce::String(number); }
    juce::String Mode(int index) { return kMixer + "." + kModes[index]; }

    // Tick expects an absolute time, so the step is added to the current one. The list belongs to
    // the caller, who clears it when earlier changes would confuse a check.
    void AdvanceBy(juce::int64 ms, juce::StringArray& changed)
    {
        studio.Tick(studio.GetTimedActions().GetNow() + ms, changed);
    }
};
} // namespace

TEST_F(OptionsStudio, OneControlledDawIsChosenAtATimeAndStaysChosenWhenPressedAgain)
{
    EXPECT_EQ(Value(kDaws + ".HostNamePerControlledDaw.1.StringDisplay").toString(), "Pro Tools");
    EXPECT_EQ(Value(kDaws + ".HostNamePerControlledDaw.2.StringDisplay").toString(), "Logic Pro");
    EXPECT_EQ(Value(kDaws + ".HostNamePerControlledDaw.3.StringDisplay").toString(), "");
    EXPECT_EQ(Int(Daw(3) + ".OutputValid"), 1) << "no third DAW";
    EXPECT_EQ(Int(Daw(2) + ".OutputValid"), 2);
    EXPECT_TRUE(On(Daw(1)));

    // One press reports two leaves, the DAW now chosen and the one that gave way.
    const auto changed = Press(Daw(2)).changedPaths;
    EXPECT_TRUE(On(Daw(2)));
    EXPECT_FALSE(On(Daw(1)));
    EXPECT_TRUE(changed.contains(Daw(1) + ".BoolLedState") && changed.contains(Daw(2) + ".BoolLedState"));
    // A second press leaves the choice lit, unlike a toggle, so some DAW remains chosen.
    Press(Daw(2));
    EXPECT_TRUE(On(Daw(2)));
}

TEST_F(OptionsStudio, AutomationModesAreExclusiveEachInItsOwnColour)
{
    EXPECT_TRUE(On(kMixer + ".AutomationSectionActive"));
    const int colours[] = {1, 3, 2, 8, 9, 7}; // White, Green, Red, Orange, Purple, Yellow
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(kModes[i]);
        EXPECT_EQ(Int(Mode(i) + ".MainColour"), colours[i]);
        EXPECT_EQ(Int(Mode(i) + ".InputValid"), 2);
        EXPECT_EQ(On(Mode(i)), i == 1) << "the studio starts in READ";
    }

    // Latch comes twice to show that a repeated press doesn't switch a mode off. AutomationOff is
    // a mode like the others: pressing it lights its own button and puts Latch out.
    const int presses[] = {4, 4, 0, 5};
    for (const auto pressed : presses)
    {
        SCOPED_TRACE(kModes[pressed]);
        Press(Mode(pressed));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(On(Mode(i)), i == pressed) << kModes[i];
    }
}

TEST_F(OptionsStudio, TheSelectionLinksAreSwitchesOfTheirOwn)
{
    // The first link is still on when the second is checked to be off, which shows that pressing
    // one doesn't light the other.
    for (const auto* leaf : {".BusCompSelectionsLinked", ".MeterPluginSelectionsLinked"})
    {
        SCOPED_TRACE(leaf);
        EXPECT_FALSE(On(kMixer + leaf));
        Press(kMixer + leaf);
        EXPECT_TRUE(On(kMixer + leaf));
    }
}

TEST_F(OptionsStudio, TheScriptingConnectionComesUpWhenFirstWatchedAndOnEveryRestart)
{
    EXPECT_EQ(Int(kManager + ".MainColour"), 8) << "connecting";
    EXPECT_EQ(Int(kManager + ".OutputValid"), 2);
    EXPECT_TRUE(studio.GetTimedActions().IsEmpty()) << "nothing runs before a client looks";

    juce::StringArray changed;
    studio.NoteSubscription(kManager + ".MainColour", changed);
    // Stops one millisecond short of the 2000 ms that connecting takes, so the colour must still
    // be 8.
    AdvanceBy(1999, changed);
    EXPECT_EQ(Int(kManager + ".MainColour"), 8);
    // The ignored press doesn't restart the wait either: one more millisecond completes the
    // original 2000.
    EXPECT_TRUE(Press(kManager).changedPaths.isEmpty()) << "a restart while connecting is ignored";
    AdvanceBy(1, changed);
    EXPECT_EQ(Int(kManager + ".MainColour"), 3) << "active";
    EXPECT_TRUE(changed.contains(kManager + ".MainColour"));

    // Without this, the path recorded when the first connection came up would satisfy the last
    // check of the test, even if the restart reported nothing.
    changed.clear();
    studio.NoteSubscription(kManager + ".MainColour", changed);
    EXPECT_TRUE(studio.GetTimedActions().IsEmpty()) << "only the first look connects";

    EXPECT_TRUE(Press(kManager).changedPaths.contains(kManager + ".MainColour"));
    EXPECT_EQ(Int(kManager + ".MainColour"), 8);
    AdvanceBy(2000, changed);
    EXPECT_EQ(Int(kManager + ".MainColour"), 3);
    EXPECT_TRUE(changed.contains(kManager + ".MainColour"));
}

// The behaviour gives 3 as the general active colour and the manager gives 2 for itself. The
// restart passes through 8 and must end at 2, which shows the manager's own value wins.
TEST(ScriptingConnectionTest, AManagersOwnActiveColourIsWhereItsRestartEnds)
{
    VantorOrvoCore::StudioModel studio;
    const auto loaded = studio.LoadFromJson(R"({
      "nodes": [{"path": "DataRoot.P.Restart", "press": "trigger",
                 "leaves": {"BoolLedState": ["ZelProperty_Boolean", false],
                            "MainColour": ["ZelProperty_LedColourType", "Red"],
                            "InputValid": ["ZelProperty_InputValidity", 2],
                            "OutputValid": ["ZelProperty_OutputValidity", 2]}}],
      "behaviours": [{"kind": "scriptingConnection", "connectingMs": 500, "activeColour": 3,
                      "managers": [{"path": "DataRoot.P.Restart", "activeColour": 2}]}]
    })");
    ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();
    // Looks the leaf up on each call, so it gives the current colour rather than the one at the
    // time of loading.
    const auto colour = [&]
    { return static_cast<int>(studio.FindLeaf("DataRoot.P.Restart.MainColour")->value); };
    EXPECT_EQ(colour(), 2);
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.P.Restart.OutputValid")->value), 2)
        << "without layer options the data's validity stands";

    // No subscription comes first: a press alone starts the connection, which then takes the 500
    // ms given in the JSON.
    EXPECT_TRUE(studio.InvokeCommand("DataRoot.P.Restart.SendPressRelease").recognised);
    EXPECT_EQ(colour(), 8);
    juce::StringArray changed;
    studio.Tick(studio.GetTimedActions().GetNow() + 500, changed);
    EXPECT_EQ(colour(), 2);
}
