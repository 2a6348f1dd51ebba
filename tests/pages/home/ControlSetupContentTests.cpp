// The control setup page with the recording comms manager: what it binds, the
// minutes it shows for the core's milliseconds and the milliseconds it sends,
// the switches' drop-downs, the sleep-timeout toggle's hold on the number, and
// the grid it lays out.
#include "ControlSetupContent.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Vantor::ZelProperties;

const juce::String kPage = "DataRoot.ControlSetupPage";
// The sleep pair lives under the home page's node, not under this page's, so its paths can't be
// built from kPage.
const juce::String kSleepOn = "DataRoot.HomePage.TileScreenSaverEnabled";
const juce::String kSleepTime = "DataRoot.HomePage.ScreenSaverTime";
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

ZelProperty_Double Milliseconds(double value)
{
    ZelProperty_Double message;
    message.set_m_value(value);
    return message;
}

struct ControlSetupTest : ::testing::Test
{
    // Bounds are set before the children register, and the registration is undone in the
    // destructor, so each test gets a page that is laid out and bound.
    ControlSetupTest() : page(kPage, TestPageContext::Make(comms))
    {
        page.setBounds(0, 0, 1136, 810);
        page.RegisterChildren();
    }

    ~ControlSetupTest() override { page.DeregisterChildren(); }

    /** The toggle on or off as the core says, the limits and the value in milliseconds. */
    void Sleep(bool on, double minimum, double maximum, double value)
    {
        comms.InjectValidity(kSleepOn + ".InputValid", 2);
        comms.InjectBool(kSleepOn + ".BoolLedState", on);
        comms.Inject(kSleepTime + ".Value.Minimum", Milliseconds(minimum));
        comms.Inject(kSleepTime + ".Value.Maximum", Milliseconds(maximum));
        comms.Inject(kSleepTime + ".Value.InputValue", Milliseconds(value));
        // The page applies the toggle's state on a later message-loop turn, so without this the
        // number would still have its old enabled state when the helper returns.
        TestMessagePump::RunPending();
    }

    /** Opens the number's editor, replaces its text by typing `typed` and commits. */
    void TypeAndCommit(const juce::String& typed)
    {
        auto& label = page.GetSleepTimeoutLabel();
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        // A fatal assertion in a helper leaves only the helper. The calling test goes on and then
        // fails on what was sent.
        ASSERT_NE(editor, nullptr);
        // Cleared without a notification, so the typed text is the first edit the editor reports.
        // An empty `typed` leaves the editor blank, which is the emptied-number case.
        editor->setText({}, false);
        editor->insertTextAtCaret(typed);
        // The argument says whether to discard the edit; false keeps it, which makes this the
        // commit.
        label.hideEditor(false);
    }

    // Collects the values sent for the sleep time in order, repeats included, so a commit that
    // should send nothing shows up as an unchanged list.
    std::vector<double> SentMilliseconds() const
    {
        std::vector<double> sent;
        for (const auto& value : comms.m_values)
            if (value.path == kSleepTime + ".Value.InputValue")
                sent.push_back(value.As<ZelProperty_Double>().m_value());
        return sent;
    }

    RecordingCommsManager comms;
    ControlSetupContent page;
};
} // namespace

TEST(ControlSetupMinutes, MillisecondsRoundToTheNearestMinuteTiesToEvenAndSaturate)
{
    // Traced: 90000 ms is 1.5 minutes and goes to 2, 150000 is 2.5 and also goes to 2, 210000 is
    // 3.5 and goes to 4, and 30000 is 0.5 and goes to 0. Just below a tie, 89999 goes to 1. Values
    // beyond int's range stop at its ends and NaN becomes 0, since converting either straight to
    // int would be undefined.
    const std::pair<double, int> toMinutes[] = {
        {0.0, 0},       {90000.0, 2},     {150000.0, 2}, // a tie goes to the even neighbour
        {210000.0, 4},  {30000.0, 0},     {89999.0, 1},      {600000.0, 10},
        {-60000.0, -1}, {1e300, kIntMax}, {-1e300, kIntMin}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [milliseconds, minutes] : toMinutes)
        EXPECT_EQ(ControlSetupContent::MillisecondsToMinutes(milliseconds), minutes) << milliseconds;

    // The product has to be computed in double: 35791 * 60000 = 2147460000 still fits a 32-bit
    // int, while 35792 * 60000 = 2147520000 exceeds its largest value, 2147483647. Each product
    // here is a whole number a double holds exactly, so comparing with EXPECT_EQ is sound.
    const std::pair<int, double> toMilliseconds[] = {
        {0, 0.0},
        {5, 300000.0},
        {35791, 2147460000.0},
        {35792, 2147520000.0}, // past the largest int
        {kIntMax, 128849018820000.0},
    };
    for (const auto& [minutes, milliseconds] : toMilliseconds)
        EXPECT_EQ(ControlSetupContent::MinutesToMilliseconds(minutes), milliseconds) << minutes;
}

TEST_F(ControlSetupTest, BindsTheThreeDawRowsTheSettingsAndTheSleepPairBelowTheHomePage)
{
    const auto& subscribed = comms.Subscribed();
    for (int i = 0; i < 3; ++i)
    {
        // The property array counts from 0 while the captions count from 1, so row [0] is shown as
        // "DAW 1".
        const auto row = kPage + ".DawConfigurationSelection[" + juce::String(i) + "]";
        for (const auto* leaf : {"EnumValue", "ValidEnumValues", "ValidEnumEntryNames", "InputValid"})
            EXPECT_TRUE(subscribed.contains(row + "." + leaf)) << row << " " << leaf;
        EXPECT_EQ(page.GetDawLabels()[i]->getText(), "DAW " + juce::String(i + 1));
    }
    EXPECT_EQ(page.GetDawPortLabels()[0]->getText(), "Vantor V-MIDI PORTS 1-4");
    EXPECT_EQ(page.GetDawPortLabels()[1]->getText(), "Vantor V-MIDI PORTS 5-8");
    EXPECT_EQ(page.GetDawPortLabels()[2]->getText(), "Vantor V-MIDI PORTS 9-12");

    for (const auto* node : {"PluginMixerTransportSetup", "MidiCcTransportSetup", "GlobalBrightnessType",
                             "TileTimecodeDisplayMode", "DawProfileOrvoButtonTarget"})
        EXPECT_TRUE(subscribed.contains(kPage + "." + node + ".EnumValue")) << node;
    for (const auto* node :
         {"PluginMixerSelectKeyColoursEnabled", "SoloAndCutSwitchesBacklightInFunctionBaseColour"})
        EXPECT_TRUE(subscribed.contains(kPage + "." + node + ".BoolLedState")) << node;
    for (const auto& path :
         {kSleepOn + ".BoolLedState", kSleepTime + ".Value.InputValue", kSleepTime + ".Value.Minimum",
          kSleepTime + ".Value.Maximum", kSleepTime + ".InputValid"})
        EXPECT_TRUE(subscribed.contains(path)) << path;
    // The reverse check: whatever is subscribed must lie under this page or the sleep pair. The
    // trailing dot keeps a sibling node whose name merely starts the same from passing.
    for (const auto& path : subscribed)
        EXPECT_TRUE(path.startsWith(kPage + ".") || path.startsWith(kSleepOn + ".") ||
                    path.startsWith(kSleepTime + "."))
            << path;

    // A pick on a DAW row goes to that row's value.
    comms.Inject(kPage + ".DawConfigurationSelection[2].ValidEnumEntryNames",
                 []
                 {
                     // Names and values are parallel arrays: the third name, "MIDI CC", belongs to
                     // the third value, DawType_MidiCc. Both are injected before the pick so that
                     // the drop-down has an item to select.
                     ZelPropertyStringArray names;
                     for (const auto* name : {"None", "HUI", "MIDI CC"})
                         names.add_m_value(name);
                     return names;
                 }());
    comms.Inject(kPage + ".DawConfigurationSelection[2].ValidEnumValues",
                 []
                 {
                     ZelPropertyEnumArray_DawType values;
                     for (const auto value : {DawType_None, DawType_Hui, DawType_MidiCc})
                         values.add_m_value(value);
                     return values;
                 }());
    // Item ids are the enum value plus one, because a JUCE ComboBox reserves id 0 for "nothing
    // selected". The value sent back must have that one taken off again, as the next expectation
    // checks.
    page.GetDawTypeDropDowns()[2]->setSelectedId(DawType_MidiCc + 1, juce::sendNotificationSync);
    EXPECT_EQ(comms.SentInts(kPage + ".DawConfigurationSelection[2].EnumValue"),
              std::vector<int>{DawType_MidiCc});

    // Registering must work a second time after a deregistration. The page also has to end up
    // registered here, because the fixture's destructor deregisters it once more.
    page.DeregisterChildren();
    page.RegisterChildren();
}

TEST_F(ControlSetupTest, ShowsTheCoresMillisecondsAsMinutes)
{
    // Besides the rounding, this fixes the limits of what is shown: zero is a real value and shows
    // "0", while -60000 would be -1 minute and shows an empty text. 7200000 / 60000 gives 120.
    const std::pair<double, const char*> cases[] = {
        {90000.0, "2"}, {150000.0, "2"}, {0.0, "0"}, {-60000.0, ""}, {7200000.0, "120"}};
    for (const auto& [milliseconds, shown] : cases)
    {
        comms.Inject(kSleepTime + ".Value.InputValue", Milliseconds(milliseconds));
        TestMessagePump::RunPending();
        EXPECT_EQ(page.GetSleepTimeoutLabel().getText(), shown) << milliseconds;
    }
}

TEST_F(ControlSetupTest, TypingMinutesSendsMillisecondsOnlyWhenTheNumberChanges)
{
    // In minutes: limits 1 to 120, value 10. The toggle is on and the limits differ, which are the
    // two conditions for the number to be editable.
    Sleep(true, 60000.0, 7200000.0, 600000.0);
    ASSERT_TRUE(page.GetSleepTimeoutLabel().isEnabled());

    TypeAndCommit("5");
    EXPECT_EQ(SentMilliseconds(), std::vector<double>{300000.0});

    // Nothing was injected in answer to the 5, so the number shown is still the core's 10 and
    // typing 10 changes nothing. The comparison is with the value shown, not with the one last
    // sent.
    TypeAndCommit("10");
    EXPECT_EQ(SentMilliseconds(), std::vector<double>{300000.0}) << "the number already shown";

    // Two limits act in turn: the text is read as the largest int, then that is cut to the maximum
    // of 120 minutes, which goes out as 7200000 ms.
    TypeAndCommit("99999999999"); // too long for an int: read as the largest, never wrapped
    EXPECT_EQ(SentMilliseconds(), (std::vector<double>{300000.0, 7200000.0}))
        << "typing stops at the maximum";

    TypeAndCommit("");
    EXPECT_EQ(SentMilliseconds(), (std::vector<double>{300000.0, 7200000.0, 0.0}))
        << "an emptied number is 0";
}

TEST_F(ControlSetupTest, TheNumberIsEditableOnlyWhileTheCoreSaysTheToggleIsOnAndTheLimitsDiffer)
{
    auto& toggle = page.GetSleepTimeoutToggle();
    // JUCE reports a component as enabled only when its parents are too, so asking the label also
    // takes in the state of the container around it.
    const auto editable = [this] { return page.GetSleepTimeoutLabel().isEnabled(); };
    EXPECT_FALSE(page.GetSleepTimeoutContainer().isEnabled()) << "off until the core says otherwise";

    Sleep(false, 60000.0, 7200000.0, 600000.0);
    EXPECT_FALSE(editable());

    comms.InjectBool(kSleepOn + ".BoolLedState", true);
    EXPECT_FALSE(editable()) << "the page follows the toggle on the next message-loop turn";
    TestMessagePump::RunPending();
    EXPECT_TRUE(editable());

    // Unlike the toggle, a change of the limits takes effect at once: no message-loop turn is run
    // between the injection and the expectation. With both limits at 60000 there is no other value
    // to choose, so editing is switched off.
    comms.Inject(kSleepTime + ".Value.Maximum", Milliseconds(60000.0));
    EXPECT_FALSE(editable()) << "the minimum equal to the maximum";
    comms.Inject(kSleepTime + ".Value.Maximum", Milliseconds(7200000.0));
    EXPECT_TRUE(editable());

    // A click only asks the core; the toggle and the number wait for its answer.
    comms.ClearLog();
    TestMouse::Press(toggle);
    TestMouse::Release(toggle);
    // The press and the release are separate commands, and their order is part of the expectation.
    // No LED state is sent by the page itself.
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kSleepOn + ".SendPrePress", kSleepOn + ".SendPressRelease"));
    // Gives any update queued by the click the chance to run, so the two expectations below would
    // catch a toggle that flipped without the core's answer.
    TestMessagePump::RunPending();
    EXPECT_TRUE(toggle.getToggleState());
    EXPECT_TRUE(editable());

    comms.InjectBool(kSleepOn + ".BoolLedState", false);
    TestMessagePump::RunPending();
    EXPECT_FALSE(editable());
}

TEST_F(ControlSetupTest, SwitchDropDownsSendOnForTheSecondItemAndOffForTheFirst)
{
    const std::pair<VantorBoolDropDown*, juce::String> cases[] = {
        {&page.GetSelKeysDropDown(), kPage + ".PluginMixerSelectKeyColoursEnabled"},
        {&page.GetSoloCutDropDown(), kPage + ".SoloAndCutSwitchesBacklightInFunctionBaseColour"},
    };
    // Item positions count from 0 and item ids from 1, so the text at position 1 belongs to the
    // item selected below with id 2.
    EXPECT_EQ(page.GetSelKeysDropDown().getItemText(1), "DAW Track Colours");
    EXPECT_EQ(page.GetSoloCutDropDown().getItemText(1), "Colour");
    for (const auto& [dropDown, path] : cases)
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(dropDown->getItemText(0), "White");
        comms.ClearLog();
        // The synchronous notification sends the command before the call returns, so the log holds
        // both picks, in order, without running the message loop.
        dropDown->setSelectedId(2, juce::sendNotificationSync);
        dropDown->setSelectedId(1, juce::sendNotificationSync);
        EXPECT_EQ(comms.Commands(), juce::StringArray(path + ".SendOn", path + ".SendOff"));
    }
}

TEST_F(ControlSetupTest, LaysOutTheGridAndGivesUpWidthFromTheRightAndHeightFromTheBottom)
{
    // The smallest size that shows everything: the third column starts at 660 and is 178 wide,
    // ending at 838, and the last of three 200 px sections starts at 438 and ends at 638.
    page.setBounds(0, 0, 838, 638);
    EXPECT_EQ(page.GetDawMidiTitle().getPosition(), juce::Point<int>(38, 38));
    EXPECT_EQ(page.GetTransportTitle().getPosition(), juce::Point<int>(38, 238));
    EXPECT_EQ(page.GetControllerTitle().getPosition(), juce::Point<int>(38, 438));
    const auto row = page.GetDawLabels()[0]->getHeight();
    // The row height depends on the font's ascent, so the expectations below are written in
    // multiples of it instead of fixed pixels.
    EXPECT_EQ(row, 6 + static_cast<int>(page.GetDawMidiTitle().getFont().getAscent()));
    EXPECT_EQ(page.GetDawMidiTitle().getHeight(), 3 * row);
    EXPECT_EQ(page.GetTransportTitle().getHeight(), 4 * row);

    for (int i = 0; i < 3; ++i)
    {
        // Columns are 178 wide and start every 200 px from 260, so the gap between them is 22.
        // Caption, drop-down and port label take the second, third and fourth row of the section.
        const juce::Rectangle<int> column{260 + 200 * i, 38 + row, 178, row};
        EXPECT_EQ(page.GetDawLabels()[i]->getBounds(), column);
        EXPECT_EQ(page.GetDawTypeDropDowns()[i]->getBounds(), column.translated(0, row));
        EXPECT_EQ(page.GetDawPortLabels()[i]->getBounds(), column.translated(0, 2 * row));
    }
    EXPECT_EQ(page.GetPluginMixerTransportDropDown().getBounds(),
              juce::Rectangle<int>(260, 238 + 2 * row, 178, row));
    EXPECT_EQ(page.GetMidiCcTransportDropDown().getBounds(),
              juce::Rectangle<int>(460, 238 + 2 * row, 178, row));

    const juce::Rectangle<int> sleep{260, 438 + 2 * row, 178, row};
    EXPECT_EQ(page.GetSleepTimeoutContainer().getBounds(), sleep);
    // The label is placed relative to its container, which it fills, while the toggle is placed in
    // the page's coordinates and covers the container's leftmost 38 px.
    EXPECT_EQ(page.GetSleepTimeoutLabel().getBounds(), sleep.withPosition(0, 0));
    EXPECT_EQ(page.GetSleepTimeoutToggle().getBounds(), sleep.withWidth(38));
    EXPECT_EQ(page.GetTimecodeDropDown().getBounds(), sleep.translated(200, 0));
    EXPECT_EQ(page.GetButtonTargetDropDown().getBounds(), sleep.translated(400, 0));
    // The controller section holds two bands of controls 100 px apart, so this lower one starts at
    // 538 instead of 438.
    EXPECT_EQ(page.GetBrightnessDropDown().getBounds(), juce::Rectangle<int>(260, 538 + 2 * row, 178, row));
    EXPECT_EQ(page.GetSoloCutDropDown().getBounds(), juce::Rectangle<int>(660, 538 + 2 * row, 178, row));

    // Narrower: the third column shrinks, then vanishes.
    page.setBounds(0, 0, 760, 638);
    // The third column starts at 660, so a 760 px page leaves it 100 of its 178. At 650 it has
    // nothing left, and at 600 the second column, starting at 460, is down to 140.
    EXPECT_EQ(page.GetButtonTargetDropDown().getWidth(), 100);
    EXPECT_EQ(page.GetTimecodeDropDown().getWidth(), 178);
    page.setBounds(0, 0, 650, 638);
    EXPECT_EQ(page.GetButtonTargetDropDown().getWidth(), 0);
    EXPECT_EQ(page.GetTimecodeDropDown().getWidth(), 178);
    page.setBounds(0, 0, 600, 638);
    EXPECT_EQ(page.GetTimecodeDropDown().getWidth(), 140);

    // Lower: the controller section gives up its upper row first.
    page.setBounds(0, 0, 838, 538);
    // With 100 px less height the lower band moves up to where the upper one was, from 538 to 438
    // plus two rows, and the sleep container, in the upper band, ends up with no height.
    EXPECT_EQ(page.GetBrightnessDropDown().getY(), 438 + 2 * row);
    EXPECT_EQ(page.GetSleepTimeoutContainer().getHeight(), 0);
}
