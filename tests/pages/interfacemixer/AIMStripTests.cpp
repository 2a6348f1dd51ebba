/*
 * Checks a single channel strip of the Brisa mixer: its subscriptions, when its parts grey out,
 * how it shares out its height, and the fader read-out that briefly replaces the name. StripTest
 * builds the strip on a recording comms manager, and the tests inject property values and look at
 * the sections or at the values sent back. The read-out depends on real timers, so those tests run
 * the message loop. Tests that call RegisterChildren also call DeregisterChildren before they end.
 */
#include "AIMAuxSection.h"
#include "AIMFaderSection.h"
#include "AIMLine3_4AuxSection.h"
#include "AIMMeterSection.h"
#include "AIMStrip.h"
#include "DesktopMouse.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
const juce::String kPage = "DataRoot.BrisaPage";
const juce::String kStrip = "DataRoot.BrisaPage.PerBrisaAnalogueInput[0]";

struct StripTest : ::testing::Test
{
    StripTest()
        : strip(TestPageContext::Make(comms), VantorOrvoVmPath(kPage), VantorOrvoVmPath(kStrip), tooltips, 1,
                Brisa, AnalogueInput)
    {
        // The full size, at which every section has its whole height; it is the last row of the
        // height test.
        strip.setSize(100, 722);
    }

    // Sets the four inputs of the greying rule. Three belong to the strip, while the alternative
    // speaker state is read from the page. They arrive one by one, so expectations hold only after
    // the last call.
    void States(bool direct, bool off, bool source, bool alt)
    {
        comms.InjectBool(kStrip + ".MeterSection.DirectSwitch.BoolLedState", direct);
        comms.InjectBool(kStrip + ".MeterSection.OffSwitch.BoolLedState", off);
        comms.InjectBool(kStrip + ".SourceValid.BoolLedState", source);
        comms.InjectBool(kPage + ".AltSpkEnableButton.BoolLedState", alt);
    }

    // The strip is declared last because it is constructed with comms and tooltips and has to be
    // destroyed before them.
    RecordingCommsManager comms;
    Vantor::TooltipManager tooltips;
    AIMStrip strip;
};
} // namespace

TEST_F(StripTest, SubscribesItsStatesAndItsNameRowLeaves)
{
    // Read before RegisterChildren, so these are the subscriptions the strip makes on
    // construction.
    const auto subscribed = comms.Subscribed();
    EXPECT_TRUE(subscribed.contains(kPage + ".AltSpkEnableButton.BoolLedState"));
    EXPECT_TRUE(subscribed.contains(kStrip + ".MirrorRouting.OutputValid"));

    // Empties the log so that the next list holds just what the children subscribe.
    comms.ClearLog();
    strip.RegisterChildren();
    const auto labels = comms.Subscribed();
    for (const auto* path :
         {".ScribbleStrip.LabelDisplayText", ".ScribbleStrip.InputValid", ".ScribbleStrip.OutputValid",
          ".Fader.Value.DisplayString", ".Fader.Value.DisplayStringUnits", ".Fader.InputValid"})
        EXPECT_TRUE(labels.contains(kStrip + path)) << path;
    EXPECT_EQ(comms.CountRegistrations(&strip.GetValueLabel(), kStrip + ".Fader.OutputValid"), 0)
        << "the read-out shows by itself";
    strip.DeregisterChildren();
}

TEST_F(StripTest, GreysTheSendsTheFaderAndTheNameRowWhileTheChannelCannotBeMixed)
{
    // No state has been injected yet, and an unknown source counts as not valid.
    EXPECT_TRUE(strip.IsGreyedOut()) << "a new strip has no valid source yet";
    EXPECT_TRUE(strip.GetFaderSection().IsGreyedOut());
    EXPECT_FALSE(strip.GetNameRow().isEnabled());
    EXPECT_TRUE(strip.GetMeterSection().isEnabled());

    struct Row
    {
        bool direct, off, source, alt;
        bool greyed, line34;
    };
    // The rule behind the table: greyed is direct or off or no valid source, and line34 is the
    // same or alt. The last row repeats the first to show that a strip recovers after being
    // greyed.
    const std::vector<Row> rows{
        {false, false, true, false, false, false}, {false, false, true, true, false, true},
        {true, false, true, false, true, true},    {false, true, true, false, true, true},
        {false, false, false, false, true, true},  {false, false, true, false, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "direct " << row.direct << " off " << row.off << " source "
                                        << row.source << " alt " << row.alt);
        States(row.direct, row.off, row.source, row.alt);
        EXPECT_EQ(strip.IsGreyedOut(), row.greyed);
        EXPECT_EQ(strip.GetHpaSection().IsGreyedOut(), row.greyed);
        EXPECT_EQ(strip.GetHpbSection().IsGreyedOut(), row.greyed);
        EXPECT_EQ(strip.GetFaderSection().IsGreyedOut(), row.greyed);
        EXPECT_EQ(strip.GetLine34Section().IsGreyedOut(), row.line34);
        EXPECT_EQ(strip.GetNameRow().isEnabled(), !row.greyed);
        // Never greyed by the strip; it takes input exactly while its source is valid.
        EXPECT_EQ(strip.GetMeterSection().isEnabled(), row.source);
    }
}

TEST_F(StripTest, RowsTakeTheirHeightsFromTheBottomUp)
{
    struct Row
    {
        int height;
        int faderY, nameY, line34Y, line34H, hpaY, hpaH, meterH;
    };
    const std::vector<Row> rows{
        {400, 125, 102, 0, 102, 0, 0, 0},
        {622, 347, 324, 218, 106, 2, 106, 0},
        {722, 447, 424, 318, 106, 102, 106, 100},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.height);
        strip.setSize(100, row.height);
        EXPECT_EQ(strip.GetFaderSection().getBounds(), juce::Rectangle<int>(0, row.faderY, 100, 275));
        EXPECT_EQ(strip.GetNameRow().getBounds(), juce::Rectangle<int>(0, row.nameY, 100, 23));
        EXPECT_EQ(strip.GetLine34Section().getY(), row.line34Y);
        EXPECT_EQ(strip.GetLine34Section().getHeight(), row.line34H);
        EXPECT_EQ(strip.GetHpaSection().getY(), row.hpaY);
        EXPECT_EQ(strip.GetHpaSection().getHeight(), row.hpaH);
        EXPECT_EQ(strip.GetMeterSection().getBounds(), juce::Rectangle<int>(0, 0, 100, row.meterH));
    }
}

TEST_F(StripTest, TheFaderReadOutFollowsOnlyOnceTheStripHasShownAndHidesASecondAfterItsLastText)
{
    auto& value = strip.GetValueLabel();
    const auto text = kStrip + ".Fader.Value.DisplayString";
    strip.RegisterChildren();

    // Hidden strips never arm the read-out.
    strip.setVisible(false);
    // Longer than the 300 ms arming delay, so a hidden strip that armed by mistake would be
    // caught.
    TestMessagePump::RunFor(400);
    comms.InjectString(text, "-3.0");
    EXPECT_FALSE(value.isVisible());

    strip.setVisible(true);
    EXPECT_FALSE(value.m_hideAfterDelay) << "armed only after 300 ms";
    // The 3000 is a limit for slow machines, not the expected delay; the wait ends as soon as the
    // condition holds.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return value.m_hideAfterDelay; }, 3000));

    comms.InjectString(text, "-6.0");
    EXPECT_TRUE(value.isVisible());
    EXPECT_FALSE(strip.GetScribbleStrip().isVisible()) << "the value stands in for the name";
    const auto shownAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return !value.isVisible(); }, 5000));
    // The read-out hides after one second; 900 leaves room for timer and clock inaccuracy. The
    // unsigned subtraction stays correct even if the counter wraps.
    EXPECT_GE(juce::Time::getMillisecondCounter() - shownAt, 900u);
    EXPECT_TRUE(strip.GetScribbleStrip().isVisible());
    strip.DeregisterChildren();
}

TEST_F(StripTest, AFirstFaderValueArrivingLateIsTakenWithoutShowingAndOnlyThenTheReadOutFollows)
{
    auto& value = strip.GetValueLabel();
    const auto text = kStrip + ".Fader.Value.DisplayString";
    strip.RegisterChildren();
    strip.setVisible(true);
    // Twice the arming delay, so it is the missing value and not the time that keeps the read-out
    // from following.
    TestMessagePump::RunFor(600);
    EXPECT_FALSE(value.IsFollowing()) << "no value from the core yet";

    comms.InjectString(text, "0.0");
    EXPECT_FALSE(value.isVisible()) << "the first value is the fader's state, not a move";
    EXPECT_TRUE(strip.GetScribbleStrip().isVisible());
    EXPECT_EQ(value.GetValueText(), "0.0");
    EXPECT_TRUE(value.IsFollowing());

    // The second text is a change against a known value, so this one counts as a move and shows
    // the read-out.
    comms.InjectString(text, "-6.0");
    EXPECT_TRUE(value.isVisible());
    strip.DeregisterChildren();
}

TEST_F(StripTest, TextTypedIntoTheReadOutGoesToTheFadersDisplayString)
{
    auto& value = strip.GetValueLabel();
    strip.RegisterChildren();
    // This first value is swallowed as the starting state; without it the read-out would not arm
    // below.
    comms.InjectString(kStrip + ".Fader.Value.DisplayString", "0.0");
    strip.setVisible(true);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return value.m_hideAfterDelay; }, 3000));
    comms.ClearLog();
    for (const auto* typed : {"-6", "off"})
    {
        value.setVisible(true);
        value.setText(typed, juce::sendNotificationSync);
        // Calling the label's edit hook directly replays the end of an edit without opening a text
        // editor.
        value.textWasEdited();
    }
    const auto sent = comms.Lines("value");
    EXPECT_EQ(sent.size(), 2);
    for (const auto& line : sent)
        EXPECT_EQ(line, kStrip + ".Fader.Value.DisplayString");
    ASSERT_EQ(comms.m_values.size(), 2u);
    // The text goes out as typed, so a word such as "off" is passed on like a number and is not
    // interpreted here.
    EXPECT_EQ(comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "-6");
    EXPECT_EQ(comms.m_values[1].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "off");
    strip.DeregisterChildren();
}

TEST_F(StripTest, ADoubleClickOnTheFaderEditsTheReadOutOnceItFollowsTheFader)
{
    auto& value = strip.GetValueLabel();
    auto& fader = strip.GetFaderSection().GetFaderControl();
    strip.RegisterChildren();
    // A valid source with Direct and Off released leaves the fader ungreyed, so it can receive the
    // clicks.
    States(false, false, true, false);
    comms.InjectValidity(kStrip + ".Fader.InputValid", 2);
    comms.InjectValidity(kStrip + ".Fader.OutputValid", 2);
    comms.InjectString(kStrip + ".Fader.Value.DisplayString", "-3.0");

    DesktopMouse mouse(strip); // shows the strip: the read-out follows the fader 300 ms later
    // The fader takes the mouse only on and below its cap.
    juce::Point<float> onFader;
    // Searches the middle column of the fader from the bottom up for the first point where the
    // strip's own hit test finds the fader. The origin serves as the mark for "not found yet" and
    // ends the loop once replaced.
    for (int y = fader.getHeight() - 1; y >= 0 && onFader.isOrigin(); --y)
    {
        const auto at = strip.getLocalPoint(&fader, juce::Point<int>(fader.getWidth() / 2, y));
        if (strip.getComponentAt(at) == &fader)
            onFader = at.toFloat();
    }
    ASSERT_FALSE(onFader.isOrigin());

    // Comes before the 300 ms have passed, so the double click must not open an editor.
    mouse.DoubleClick(onFader);
    EXPECT_FALSE(value.isBeingEdited()) << "the read-out does not follow the fader yet";
    EXPECT_FALSE(value.isVisible());

    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return value.m_hideAfterDelay; }, 3000));
    mouse.DoubleClick(onFader);
    // Has to stop the test on failure, since getCurrentTextEditor returns null when no editor is
    // open.
    ASSERT_TRUE(value.isBeingEdited());
    EXPECT_TRUE(value.isVisible());
    EXPECT_FALSE(strip.GetScribbleStrip().isVisible());

    comms.ClearLog();
    // Drops values recorded earlier, so the single entry expected below can only come from this
    // edit.
    comms.m_values.clear();
    value.getCurrentTextEditor()->setText("-6", false);
    // The argument false means "do not discard", so closing the editor commits the new text, which
    // is what sends it.
    value.hideEditor(false);
    ASSERT_EQ(comms.m_values.size(), 1u);
    EXPECT_EQ(comms.m_values[0].path, kStrip + ".Fader.Value.DisplayString");
    EXPECT_EQ(comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "-6");
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !value.isVisible(); }, 3000))
        << "closing the editor starts the countdown again";
    strip.DeregisterChildren();
}
