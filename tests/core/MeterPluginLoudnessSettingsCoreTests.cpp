// The loudness settings of the professional meter plug-in in the stand-in core: what the
// loudness page subscribes is declared, shown for kind 139 only, the history window's time
// spans, the display-string buttons, the readouts' dimming and alert, and the scroller sink.
#include "DefaultStudioData.h"
#include "MeterPluginLoudnessSettings.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using namespace VantorOrvoCore;

namespace
{
// The helpers of the fixture put this prefix and a dot in front, so the tests name leaves relative
// to the node.
const juce::String kNode = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

// Loads the default studio and switches the selected node to kind 139, for which the loudness
// settings are shown. GoogleTest builds a new fixture for each test, so changes to the model do
// not carry over. Values are written as a variant through Set, as a serialised text message
// through Type, or by command through Press.
class LoudnessStudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
        Set("PluginType.EnumValue", 139);
    }

    // A missing leaf gives a marker text and not a null pointer, so a failed text comparison shows
    // in its message that the leaf is not declared.
    juce::var Get(const juce::String& leaf) const
    {
        const auto* found = m_studio.FindLeaf(kNode + "." + leaf);
        return found != nullptr ? found->value : juce::var("<undeclared>");
    }

    // The assertion leaves this helper alone: a refused write marks the test as failed, but the
    // calling test runs on.
    void Set(const juce::String& leaf, const juce::var& value)
    {
        juce::StringArray changed;
        ASSERT_TRUE(m_studio.SetValue(kNode + "." + leaf, value, changed).wasOk()) << leaf;
    }

    /** Sends typed text as a client does; gives whether the path was echoed. */
    bool Type(const juce::String& leaf, const juce::String& text)
    {
        // Goes through the serialised message and SetValueFromBody, so reading the body is tested
        // too. The result says whether the path is among the changed ones, not whether the text
        // was accepted: refused text is expected to be echoed as well.
        Vantor::ZelProperties::ZelProperty_String typed;
        typed.set_m_value(text.toStdString());
        const auto body = typed.SerializeAsString();
        juce::StringArray changed;
        m_studio.SetValueFromBody(kNode + "." + leaf, body.data(), body.size(), changed);
        return changed.contains(kNode + "." + leaf);
    }

    void Press(const juce::String& leaf)
    {
        // Takes the name of the node, without a leaf, and sends the command of a completed press.
        const auto outcome = m_studio.InvokeCommand(kNode + "." + leaf + ".SendPressRelease");
        EXPECT_TRUE(outcome.recognised) << leaf;
    }

    StudioModel m_studio;
};

// These lists group the nodes by kind of control, and the first test asks for the same set of
// leaves from each node of a list. A node added to a list must therefore be declared with all the
// leaves of its kind. kSliders is also used for the length of the legends.
const char* const kScrollers[] = {"LoudnessMeasurementOperation", "LoudnessMeterScaleRange",
                                  "LoudnessGatingMode"};
const char* const kSliders[] = {"LoudnessHistoryWindowSize",
                                "LoudnessIntegratedTarget",
                                "LoudnessIntegratedTargetVariance",
                                "LoudnessShortTermIntegrationTime",
                                "LoudnessMomentaryIntegrationTime",
                                "LoudnessMinDialogueContent",
                                "LoudnessSurroundWeighting",
                                "LoudnessAlertTruePeakMax",
                                "LoudnessAlertShortTermMax",
                                "LoudnessAlertRangeMin",
                                "LoudnessAlertRangeMax",
                                "LoudnessAlertMomentaryMax",
                                "LoudnessAlertDialogueRangeMin",
                                "LoudnessAlertDialogueRangeMax"};
const char* const kButtons[] = {"LoudnessHistoryAutoScroll", "LoudnessDialogueDetection",
                                "LoudnessTruePeak",          "LoudnessIntegratedOverlap",
                                "LoudnessAlertIntegrated",   "LoudnessAlertDialogueIntegrated",
                                "SaveLoudnessHistory"};
// These buttons show their state as text, so the page needs DisplayString from them where the
// plain buttons have BoolLedState.
const char* const kDisplayStringButtons[] = {"LoudnessMeterDisplayRelative", "LoudnessTerminology",
                                             "LoudnessMode"};
} // namespace

TEST_F(LoudnessStudio, EveryLeafThePageSubscribesIsDeclaredAndShownForTheProfessionalKindOnly)
{
    // The list is built once and used twice: first to see that each leaf is declared, then to
    // follow the OutputValid leaves while the kind changes.
    juce::StringArray leaves;
    for (const auto* node : kScrollers)
        for (const auto* leaf :
             {"EnumValue", "ValidEnumValues", "ValidEnumEntryShortNames", "InputValid", "OutputValid"})
            leaves.add(juce::String(node) + "." + leaf);
    for (const auto* node : kSliders)
        for (const auto* leaf : {"Value.ControlPosition", "Value.InputValue", "Value.Minimum",
                                 "Value.Maximum", "Value.DisplayString", "Value.DisplayStringUnits",
                                 "Value.InputValidity", "OutputValid", "FunctionLegends"})
            leaves.add(juce::String(node) + "." + leaf);
    for (const auto* node : kButtons)
        for (const auto* leaf : {"BoolLedState", "InputValid", "OutputValid"})
            leaves.add(juce::String(node) + "." + leaf);
    for (const auto* node : kDisplayStringButtons)
        for (const auto* leaf : {"DisplayString", "InputValid", "OutputValid"})
            leaves.add(juce::String(node) + "." + leaf);
    // Of the three display-string buttons this is the one that must also declare legends.
    leaves.add("LoudnessMode.FunctionLegends");
    for (const auto* leaf : {"ScrollValue", "FunctionLegends", "InputValid", "OutputValid"})
        leaves.add(juce::String("ScrollLoudnessHistory.") + leaf);
    // The readouts are numbered from 1 to 10. Each has a configuration node with eight leaves and,
    // on a node of its own, the dimming lamp.
    for (int k = 1; k <= 10; ++k)
    {
        const auto configuration = "LoudnessReadout" + juce::String(k) + "Configuration.";
        for (const auto* leaf :
             {"UnitsString", "FunctionLegends", "MaxRangeStart", "MaxRangeEnd", "ClearValue",
              "LowerAlertThreshold", "DisplayPeakValues", "NumDecimalPlacesToDisplay"})
            leaves.add(configuration + leaf);
        leaves.add("LoudnessReadout" + juce::String(k) + ".IsDimmed.BoolLedState");
    }
    for (const auto& leaf : leaves)
        EXPECT_NE(m_studio.FindLeaf(kNode + "." + leaf), nullptr) << leaf;

    // SetUp left the node at 139, so the first 105 is already a real change. The second one shows
    // that the settings are hidden again after having been shown.
    for (const auto kind : {105, 139, 105})
    {
        Set("PluginType.EnumValue", kind);
        for (const auto& leaf : leaves)
            if (leaf.endsWith(".OutputValid"))
            {
                // 2 means shown and 1 hidden.
                EXPECT_EQ(static_cast<int>(Get(leaf)), kind == 139 ? 2 : 1) << leaf << " " << kind;
            }
    }

    // Legends fit the page's 38-pixel labels: six characters at most.
    for (const auto* node : kSliders)
        for (const auto& legend : *Get(juce::String(node) + ".FunctionLegends").getArray())
            EXPECT_LE(legend.toString().length(), 6) << node;
}

TEST_F(LoudnessStudio, TheHistoryWindowTakesTimeSpansAndAnswersThemInOneForm)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        double seconds;
    };
    // The window opens at one minute, which is the 60 s that the scrolling tests of the loudness
    // measurement count with.
    const auto leaf = juce::String("LoudnessHistoryWindowSize.Value.DisplayString");
    EXPECT_EQ(Get(leaf).toString(), "1 min");
    // The order matters, as refused text leaves the last value standing. Case and a missing space
    // are accepted, "5 sec" rises to the minimum of 10 s, and "30 dy" falls to 7 days, 7 x 86400 =
    // 604800 s. An unknown unit, zero, a negative number, a missing number and a double space then
    // keep "7 dy". The last case shows that valid text still gets through. "auto" is stored as 0,
    // below the minimum, and is not raised.
    for (const auto c :
         {Case{"10 min", "10 min", 600.0}, Case{"30SEC", "30 sec", 30.0}, Case{"1.5hr", "1.5 hr", 5400.0},
          Case{"2 dy", "2 dy", 172800.0}, Case{"AUTO", "auto", 0.0}, Case{"10min", "10 min", 600.0},
          Case{"5 sec", "10 sec", 10.0}, Case{"30 dy", "7 dy", 604800.0}, Case{"1 week", "7 dy", 604800.0},
          Case{"0 min", "7 dy", 604800.0}, Case{"-3 min", "7 dy", 604800.0}, Case{"min", "7 dy", 604800.0},
          Case{"2  hr", "7 dy", 604800.0}, Case{".5 hr", "0.5 hr", 1800.0}})
    {
        // The echo matters most for refused or limited text: a client that typed "1 week" has to
        // be told that "7 dy" stands.
        EXPECT_TRUE(Type(leaf, c.typed)) << "always echoed: " << c.typed;
        EXPECT_EQ(Get(leaf).toString(), juce::String(c.shown)) << c.typed;
        EXPECT_EQ(static_cast<double>(Get("LoudnessHistoryWindowSize.Value.InputValue")), c.seconds)
            << c.typed;
    }
}

TEST_F(LoudnessStudio, DisplayStringButtonsStepOnAPress)
{
    // The lamp follows the text: on for "Relative", off for "Absolute". The second press has to
    // undo both.
    Press("LoudnessMeterDisplayRelative");
    EXPECT_EQ(Get("LoudnessMeterDisplayRelative.DisplayString").toString(), "Relative");
    EXPECT_TRUE(static_cast<bool>(Get("LoudnessMeterDisplayRelative.BoolLedState")));
    Press("LoudnessMeterDisplayRelative");
    EXPECT_EQ(Get("LoudnessMeterDisplayRelative.DisplayString").toString(), "Absolute");
    EXPECT_FALSE(static_cast<bool>(Get("LoudnessMeterDisplayRelative.BoolLedState")));

    // One press is one step, so the order of the names here is the order in which the modes follow
    // each other.
    for (const auto* expected : {"Streaming", "Film", "Broadcast"})
    {
        Press("LoudnessMode");
        EXPECT_EQ(Get("LoudnessMode.DisplayString").toString(), juce::String(expected));
    }

    // The terminology renames the scale's unit everywhere it is written, and nothing else.
    for (const auto* expected : {"LKFS", "LUFS"})
    {
        // The first press gives LKFS, the second goes back to LUFS. Two readouts and the unit of
        // the integrated target must follow both times, while LU and dBTP are other units and
        // stay.
        Press("LoudnessTerminology");
        EXPECT_EQ(Get("LoudnessTerminology.DisplayString").toString(), juce::String(expected));
        EXPECT_EQ(Get("LoudnessReadout1Configuration.UnitsString").toString(), juce::String(expected));
        EXPECT_EQ(Get("LoudnessReadout5Configuration.UnitsString").toString(), juce::String(expected));
        EXPECT_EQ(Get("LoudnessIntegratedTarget.Value.DisplayStringUnits").toString(),
                  juce::String(expected));
        EXPECT_EQ(Get("LoudnessReadout2Configuration.UnitsString").toString(), "LU");
        EXPECT_EQ(Get("LoudnessReadout4Configuration.UnitsString").toString(), "dBTP");
    }

    // Checks that the command is known to the studio, and nothing about what it saves.
    EXPECT_TRUE(m_studio.InvokeCommand(kNode + ".SaveLoudnessHistory.SendPressRelease").recognised);
}

TEST_F(LoudnessStudio, ReadoutsDimWhileThePlayIsOffAndTheIntegratedAlertFollowsTargetAndVariance)
{
    // Joins the ten lamps into one text with readout 1 at the left, so a failed comparison shows
    // at once which readouts differ.
    const auto dimmed = [this]
    {
        juce::String flags;
        for (int k = 1; k <= 10; ++k)
            flags << (static_cast<bool>(Get("LoudnessReadout" + juce::String(k) + ".IsDimmed.BoolLedState"))
                          ? "1"
                          : "0");
        return flags;
    };
    EXPECT_EQ(dimmed(), "0000000000");
    Set("LoudnessPlay.BoolLedState", false);
    EXPECT_EQ(dimmed(), "1111111111");
    Set("LoudnessPlay.BoolLedState", true);
    EXPECT_EQ(dimmed(), "0000000000");

    // Read anew at each call. The threshold is the target minus the variance.
    const auto alert = [this]
    { return static_cast<double>(Get("LoudnessReadout1Configuration.LowerAlertThreshold")); };
    EXPECT_EQ(alert(), -24.0);
    EXPECT_TRUE(Type("LoudnessIntegratedTarget.Value.DisplayString", "-16"));
    // -16 with a threshold of -17 means a variance of 1, so the -24 at the start belongs to a
    // target of -23. With the variance at 2.5 it becomes -16 - 2.5 = -18.5.
    EXPECT_EQ(alert(), -17.0);
    EXPECT_TRUE(Type("LoudnessIntegratedTargetVariance.Value.DisplayString", "2.5"));
    EXPECT_EQ(alert(), -18.5);
    EXPECT_TRUE(Type("LoudnessIntegratedTarget.Value.DisplayString", "-99"));
    EXPECT_EQ(static_cast<double>(Get("LoudnessIntegratedTarget.Value.InputValue")), -36.0) << "clamped";
    // The threshold is worked out from the limited target, -36 - 2.5 = -38.5, and not from the
    // typed -99.
    EXPECT_EQ(alert(), -38.5);
}

TEST_F(LoudnessStudio, TheHistoryScrollerIsASinkOfSingleSteps)
{
    // The leaf reads 0 again after each send, also for values beyond a single step. It takes steps
    // and holds no position. How far a step moves the window is tested with the loudness
    // measurement.
    for (const auto sent : {1, -1, 5, -40})
    {
        Set("ScrollLoudnessHistory.ScrollValue", sent);
        EXPECT_EQ(static_cast<int>(Get("ScrollLoudnessHistory.ScrollValue")), 0) << sent;
    }
    const auto legends = Get("ScrollLoudnessHistory.FunctionLegends");
    // The marker text that Get returns for a missing leaf is no array, so this stops the test
    // before the pointer is used.
    ASSERT_NE(legends.getArray(), nullptr);
    EXPECT_EQ(legends.getArray()->getLast().toString(), "Scroll History") << "short to long";
}
