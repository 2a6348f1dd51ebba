/*
 * Checks the editor for a key's keyboard macro by playing the core: an array of commands injected
 * at the key's path becomes rows, and an edit in a row or a keystroke in the entry row sends the
 * whole array back to that path. The view sends nothing for a key until that key's own array has
 * arrived, so tests inject one first, even if empty. Large macros are checked for keeping row
 * components only around the part in sight. Clicks and text changes take effect through the
 * message loop, hence the pump before their results are read.
 */
#include "KeyboardMacroView.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "UsKeyboardLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace Wire = Vantor::WireModifier;
using Vantor::ZelProperties::ZelKeyCommandArray;

// Two keys of the same group, to tell apart what is sent for the old key and for the new one after
// a change of key.
const juce::String kKeyA = "DataRoot.TalonPage.UserKeys[0].CustomKeys[0]";
const juce::String kKeyB = "DataRoot.TalonPage.UserKeys[0].CustomKeys[1]";
const juce::String kArrayA = kKeyA + ".KeyCommand.KeyCommandArray";
const juce::String kArrayB = kKeyB + ".KeyCommand.KeyCommandArray";

// The code is a macOS virtual key code, in which 0x00 is the A key. Zero is thus a real key, and
// -1 stands for none.
struct Command
{
    int modifiers, code, delay;
};

ZelKeyCommandArray Array(const std::vector<Command>& commands)
{
    ZelKeyCommandArray array;
    for (const auto& c : commands)
    {
        auto* command = array.add_m_value();
        command->set_m_modifiers(c.modifiers);
        command->set_m_macscancode(c.code);
        // The PC code is set to -1 throughout, and the arrays the view sends carry -1 there as
        // well.
        command->set_m_pcscancode(-1);
        command->set_m_msdelaybefore(c.delay);
    }
    return array;
}

/** (modifiers, virtual code, pc code, delay) of every command of the last array sent to `path`. */
std::vector<std::array<int, 4>> LastSent(const RecordingCommsManager& comms, const juce::String& path)
{
    // Searches from the newest value back, so earlier sends to the same path do not matter.
    for (auto it = comms.m_values.rbegin(); it != comms.m_values.rend(); ++it)
        if (it->path == path)
        {
            std::vector<std::array<int, 4>> commands;
            // Held in a local so that the commands looped over live as long as the loop does.
            const auto array = it->As<ZelKeyCommandArray>();
            for (const auto& c : array.m_value())
                commands.push_back(
                    {c.m_modifiers(), c.m_macscancode(), c.m_pcscancode(), c.m_msdelaybefore()});
            return commands;
        }
    // An empty array that was sent and no send at all both give an empty list; this failure is
    // what tells them apart.
    ADD_FAILURE() << "nothing sent to " << path;
    return {};
}

int SentCount(const RecordingCommsManager& comms, const juce::String& path)
{
    return (int)std::count_if(comms.m_values.begin(), comms.m_values.end(),
                              [&path](const auto& value) { return value.path == path; });
}

// The view starts out bound to key A, so a test can inject at kArrayA straight away. The comms
// manager is declared first because the view is built on it and must be destroyed before it.
class KeyboardMacroViewTest : public ::testing::Test
{
protected:
    KeyboardMacroViewTest()
    {
        m_view.setBounds(0, 0, 321, 375);
        m_view.SetKeyPath(kKeyA);
    }

    RecordingCommsManager m_comms;
    KeyboardMacroView m_view{m_comms, TestPageContext::Styles()};
};
} // namespace

TEST_F(KeyboardMacroViewTest, SendsRowsThenTheEntryRowsKeystroke)
{
    // The first delay is 300 on purpose: the 0 expected below can then only come from the view,
    // not from the injected array.
    m_comms.Inject(kArrayA, Array({{Wire::Command, 0x00, 300}, {Wire::Shift, 0x0b, 250}}));
    ASSERT_EQ(m_view.GetNumRows(), 2);
    EXPECT_FALSE(m_view.GetRow(0)->GetDelayField().isVisible());
    EXPECT_TRUE(m_view.GetRow(1)->GetDelayField().isVisible());
    EXPECT_EQ(m_view.GetRow(0)->GetCommandField().getText(), "command + A");

    // The entry row's keystroke is sent after the existing rows at once, without the message loop.
    // The 'c' goes out as virtual code 0x08.
    m_view.GetEntryRow().HandleKeyPressed('c', Wire::Ctrl);

    // The first row's delay always goes as 0; the entry row's delay field is hidden.
    const std::vector<std::array<int, 4>> expected = {
        {Wire::Command, 0x00, -1, 0}, {Wire::Shift, 0x0b, -1, 250}, {Wire::Ctrl, 0x08, -1, 0}};
    EXPECT_EQ(LastSent(m_comms, kArrayA), expected);
}

TEST_F(KeyboardMacroViewTest, ModifierOnlyEntryGoesWithoutAVirtualCode)
{
    // The core's array has to arrive before the view will send, and an empty one is enough.
    m_comms.Inject(kArrayA, ZelKeyCommandArray());
    auto& entry = m_view.GetEntryRow();
    // The modifiers build up and the keystroke is sent when they are let go. It carries the set
    // that was held, Shift | Command = 9, and not the 0 of the last call.
    entry.HandleModifiersChanged(Wire::Shift);
    entry.HandleModifiersChanged(Wire::Shift | Wire::Command);
    entry.HandleModifiersChanged(0);

    EXPECT_EQ(entry.GetCommandField().getText(), "shift + command");
    const std::vector<std::array<int, 4>> expected = {{9, -1, -1, 0}};
    EXPECT_EQ(LastSent(m_comms, kArrayA), expected);

    // The core's answer moves it into a row, shown the same way.
    m_comms.Inject(kArrayA, Array({{9, -1, 0}}));
    ASSERT_EQ(m_view.GetNumRows(), 1);
    EXPECT_EQ(m_view.GetRow(0)->GetCommandField().getText(), "shift + command");
    // The entry row keeps showing the keystroke until the core has answered with an array; only
    // then is it free for the next one.
    EXPECT_EQ(entry.GetCommandField().getText(), "");
}

TEST_F(KeyboardMacroViewTest, ClearedRowIsLeftOutAndDelaysAreClamped)
{
    m_comms.Inject(kArrayA, Array({{0, 0x00, 0}, {0, 0x0b, 10}, {0, 0x08, 20}}));

    m_view.GetRow(1)->GetClearButton().triggerClick();
    // triggerClick() only posts the click, so the button acts when the message loop runs.
    TestMessagePump::RunPending();
    std::vector<std::array<int, 4>> expected = {{0, 0x00, -1, 0}, {0, 0x08, -1, 20}};
    EXPECT_EQ(LastSent(m_comms, kArrayA), expected);

    // Typed delays are held to at most 1000, and an empty field counts as 0; 999 passes unchanged.
    const std::vector<std::pair<juce::String, int>> delays = {{"5000", 1000}, {"", 0}, {"999", 999}};
    for (const auto& [typed, delay] : delays)
    {
        // Still index 2 after row 1 was cleared: a cleared row keeps its place in the view and is
        // skipped in sending. The sent array has two commands, and its last one is this row.
        auto& field = m_view.GetRow(2)->GetDelayField();
        field.setText(typed, true);
        TestMessagePump::RunPending();
        EXPECT_EQ(field.getText(), juce::String(delay)) << typed;
        EXPECT_EQ(LastSent(m_comms, kArrayA).back()[3], delay) << typed;
    }
}

TEST_F(KeyboardMacroViewTest, ClearAllSendsAnEmptyArrayEvenWhenEmpty)
{
    m_comms.Inject(kArrayA, Array({{0, 0x00, 0}}));
    m_view.GetClearAllButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(m_view.GetNumRows(), 0);
    EXPECT_TRUE(LastSent(m_comms, kArrayA).empty());

    m_view.GetClearAllButton().triggerClick();
    TestMessagePump::RunPending();
    // The second press sends again although there was nothing left to clear.
    EXPECT_EQ(SentCount(m_comms, kArrayA), 2);
}

TEST_F(KeyboardMacroViewTest, RowLimitDisablesTheEntryRow)
{
    // One more than the view takes: the 2001st command is dropped and the entry row is locked.
    std::vector<Command> commands(2001, Command{0, 0x08, 5});
    m_comms.Inject(kArrayA, Array(commands));
    EXPECT_EQ(m_view.GetNumRows(), 2000);
    auto& entry = m_view.GetEntryRow();
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_EQ(entry.GetCommandField().getTextToShowWhenEmpty(), "MAXIMUM ENTRIES REACHED!");

    // The limit also holds for keystrokes added by code, which do not pass through the disabled
    // entry row.
    m_view.AppendKeypress({'a', 0x00, 0, 0}, 0);
    EXPECT_EQ(m_view.GetNumRows(), 2000);

    m_view.SendKeypressData();
    EXPECT_EQ(LastSent(m_comms, kArrayA).size(), 2000u);

    // An empty array from the core empties the editor and enables the entry row again.
    m_comms.Inject(kArrayA, ZelKeyCommandArray());
    EXPECT_EQ(m_view.GetNumRows(), 0);
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_EQ(entry.GetCommandField().getTextToShowWhenEmpty(), "Type your command here...");
}

/** The flood of the most commands a frame may carry: row i has the delay i, so each row's field
    tells which row it shows. */
ZelKeyCommandArray Flood()
{
    // Command 1503, for example, has modifiers 1503 % 4 = 3, code 1503 % 40 = 23 and delay 1503.
    std::vector<Command> commands;
    for (int i = 0; i < 30000; ++i)
        commands.push_back({i % 4, i % 40, i});
    return Array(commands);
}

/** What row `index` of the flood shows: its command text and, but for the first row, its delay. */
void ExpectFloodRow(KeyboardMacroView& view, int index)
{
    auto* row = view.GetRow(index);
    // GetRow() gives null for a row that has no component at the moment. The assertion leaves only
    // this helper, so the calling test goes on.
    ASSERT_NE(row, nullptr) << index;
    EXPECT_EQ(row->GetCommandField().getText(),
              Vantor::UsKeyboardLayout::StrokeFromScanCode(index % 40, index % 4).GetTextDescription())
        << index;
    EXPECT_EQ(row->GetDelayField().isVisible(), index != 0) << index;
    if (index != 0)
    {
        EXPECT_EQ(row->GetDelayField().getText(), juce::String(index)) << index;
    }
    // Positions are those in the scrolled container, not in the viewport: row 1000 sits at y =
    // 28000 wherever the view is scrolled to.
    EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(0, index * 28, 307, 28)) << index;
}

TEST_F(KeyboardMacroViewTest, AFloodBuildsOnlyTheRowsInSightAndScrollingShowsEachRowsValues)
{
    m_comms.Inject(kArrayA, Flood());
    ASSERT_EQ(m_view.GetNumRows(), 2000);

    // Some 11 rows are in sight; a few either side are built, never the whole macro.
    auto& viewport = m_view.GetViewport();
    auto& container = *viewport.getViewedComponent();
    // The extra child of the container is the entry row, which is not counted among the row
    // components.
    const auto bounded = [&]
    {
        EXPECT_LE(m_view.GetNumRowComponents(), 24);
        EXPECT_EQ(container.getNumChildComponents(), m_view.GetNumRowComponents() + 1);
    };
    bounded();
    // 2000 rows and the entry row below them, 28 each.
    EXPECT_EQ(container.getHeight(), 28 * 2001);
    // After an array arrives the view stands at the very bottom, with the entry row in sight.
    EXPECT_EQ(viewport.getViewPositionY(), 28 * 2001 - viewport.getMaximumVisibleHeight());
    EXPECT_EQ(m_view.GetRow(0), nullptr);
    ExpectFloodRow(m_view, 1999);
    ExpectFloodRow(m_view, 1990);

    // The top, a spot 13 pixels into row 1000, and a place near the top again, so that components
    // are reused in both directions.
    for (const auto top : {0, 28 * 1000 + 13, 28 * 3})
    {
        viewport.setViewPosition(0, top);
        bounded();
        // Starts with the row cut by the upper edge; the division leaves out one cut by the lower
        // edge.
        for (int index = top / 28; index < (top + viewport.getMaximumVisibleHeight()) / 28; ++index)
            ExpectFloodRow(m_view, index);
        EXPECT_EQ(m_view.GetRow(1999), nullptr);
    }

    // Edits made in a row travel with the whole macro, and are shown again once scrolled back.
    m_view.GetRow(5)->GetDelayField().setText("42", true);
    TestMessagePump::RunPending();
    auto sent = LastSent(m_comms, kArrayA);
    ASSERT_EQ(sent.size(), 2000u);
    EXPECT_EQ(sent[5][3], 42);
    EXPECT_EQ(sent[0][3], 0);
    // 1999 is above the 1000 that a typed delay is held to: delays from the core go back as they
    // came.
    EXPECT_EQ(sent[1999], (std::array<int, 4>{1999 % 4, 1999 % 40, -1, 1999}));

    viewport.setViewPosition(0, 28 * 1500);
    m_view.GetRow(1503)->GetClearButton().triggerClick();
    TestMessagePump::RunPending();
    viewport.setViewPosition(0, 0);
    EXPECT_EQ(m_view.GetRow(5)->GetDelayField().getText(), "42");
    sent = LastSent(m_comms, kArrayA);
    ASSERT_EQ(sent.size(), 1999u);
    EXPECT_EQ(sent[5][3], 42);
    // With row 1503 skipped, command 1504 moves up to index 1503 of the sent array, while index 5,
    // ahead of the gap, is unmoved.
    EXPECT_EQ(sent[1503][3], 1504);

    // A smaller array drops the rows beyond it; the rows left show the new values.
    m_comms.Inject(kArrayA, Array({{0, 0x08, 0}, {0, 0x0b, 7}}));
    EXPECT_EQ(m_view.GetNumRows(), 2);
    EXPECT_EQ(m_view.GetNumRowComponents(), 2);
    EXPECT_EQ(m_view.GetRow(1)->GetDelayField().getText(), "7");
    EXPECT_EQ(m_view.GetEntryRow().getY(), 56);
}

TEST_F(KeyboardMacroViewTest, ARowBeingEditedKeepsItsFocusWhenScrolledOutOfSight)
{
    m_comms.Inject(kArrayA, Flood());
    auto& viewport = m_view.GetViewport();
    viewport.setViewPosition(0, 0);

    // A window in the screen's corner, out of the way of tests that drive the pointer.
    m_view.setTopLeftPosition(1500, 600);
    // A component can take the keyboard focus only inside a window, so the view gets one of its
    // own.
    m_view.addToDesktop(0);
    m_view.setVisible(true);
    auto& field = m_view.GetRow(2)->GetDelayField();
    field.grabKeyboardFocus();
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return field.hasKeyboardFocus(true); }));

    viewport.setViewPosition(0, 28 * 1200);
    // The row's component is the same one as before the scroll, not a new one for the same index;
    // replacing it would have taken the focus from the user.
    ASSERT_EQ(static_cast<juce::Component*>(m_view.GetRow(2)), field.getParentComponent());
    EXPECT_TRUE(field.hasKeyboardFocus(true));
    // One above the usual 24, for the focused row kept out of sight.
    EXPECT_LE(m_view.GetNumRowComponents(), 25);

    field.setText("77", true);
    TestMessagePump::RunPending();
    EXPECT_EQ(LastSent(m_comms, kArrayA)[2][3], 77);

    // Once it lets go of the focus out of sight, its component goes to rows in sight.
    m_view.GetRow(1205)->GetDelayField().grabKeyboardFocus();
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_view.GetRow(1205)->hasKeyboardFocus(true); }));
    // Scrolling by a row makes the view share out its components again. From here on `field` may
    // belong to another row, so the delay is looked up through GetRow().
    viewport.setViewPosition(0, 28 * 1201);
    EXPECT_EQ(m_view.GetRow(2), nullptr);
    viewport.setViewPosition(0, 0);
    EXPECT_EQ(m_view.GetRow(2)->GetDelayField().getText(), "77");
    m_view.removeFromDesktop();
}

// The check has to rest on the key code and not on the virtual code, because the A key has virtual
// code 0x00 and must still make a row.
TEST_F(KeyboardMacroViewTest, KeyCodeZeroNeverMakesARow)
{
    m_view.AppendKeypress({0, -1, 0, 0}, 0);
    EXPECT_EQ(m_view.GetNumRows(), 0);
    m_view.AppendKeypress({'a', 0x00, 0, 0}, 0);
    EXPECT_EQ(m_view.GetNumRows(), 1);
}

TEST_F(KeyboardMacroViewTest, AnotherKeysRowsNeverReachTheNewKey)
{
    m_comms.Inject(kArrayA, Array({{0, 0x00, 0}, {0, 0x0b, 0}}));
    // Empties the log and the sent values, so that what is checked below comes from the change of
    // key.
    m_comms.ClearLog();
    m_comms.m_values.clear();

    m_view.SetKeyPath(kKeyB);
    EXPECT_EQ(m_view.GetNumRows(), 0);
    EXPECT_EQ(m_comms.Unsubscribed(), juce::StringArray(kArrayA));
    EXPECT_EQ(m_comms.Subscribed(), juce::StringArray(kArrayB));

    // Until B's own array arrives nothing is sent, whatever asks for it.
    m_view.SendKeypressData();
    m_view.GetEntryRow().HandleKeyPressed('c', 0);
    EXPECT_TRUE(m_comms.m_values.empty());

    m_comms.Inject(kArrayB, Array({{0, 0x08, 0}}));
    m_view.SendKeypressData();
    // A single command: the 'c' typed while the view was waiting for B's array has not been added
    // to it.
    const std::vector<std::array<int, 4>> expected = {{0, 0x08, -1, 0}};
    EXPECT_EQ(LastSent(m_comms, kArrayB), expected);
    EXPECT_EQ(SentCount(m_comms, kArrayA), 0);
}

TEST_F(KeyboardMacroViewTest, UnparsableArrayLeavesTheRows)
{
    // One row to begin with, so that a body that cannot be read would be noticed if it emptied the
    // view.
    m_comms.Inject(kArrayA, Array({{0, 0x00, 0}}));
    m_comms.InjectBody(kArrayA, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(m_view.GetNumRows(), 1);
}

// Built without the fixture, whose constructor points the view at a key and would thereby build
// the entry row before the case begins.
TEST(KeyboardMacroViewEntryRow, IsBuiltWhenPointedAtAKeyOrShownAndThenTakesKeystrokes)
{
    struct Case
    {
        const char* what;
        std::function<void(KeyboardMacroView&)> act;
        bool built;
    };
    const Case cases[] = {
        {"nothing", [](KeyboardMacroView&) {}, false},
        {"let go of no key", [](KeyboardMacroView& view) { view.SetKeyPath({}); }, false},
        {"modifiers elsewhere",
         [](KeyboardMacroView& view)
         { view.ModifierKeysChangedElsewhere(juce::ModifierKeys(juce::ModifierKeys::shiftModifier)); },
         false},
        {"pointed at a key", [](KeyboardMacroView& view) { view.SetKeyPath(kKeyA); }, true},
        {"shown", [](KeyboardMacroView& view) { view.setVisible(true); }, true},
    };
    for (const auto& c : cases)
    {
        RecordingCommsManager comms;
        KeyboardMacroView view(comms, TestPageContext::Styles());
        // The bounds are set before the entry row exists, so a row built later has to take its
        // place from a view already laid out.
        view.setBounds(0, 0, 321, 375);
        c.act(view);
        EXPECT_EQ(view.HasEntryRow(), c.built) << c.what;
        if (!c.built)
            continue;

        // Laid out and dressed as if it had been built with the view.
        auto& entry = view.GetEntryRow();
        EXPECT_EQ(entry.getBounds(), juce::Rectangle<int>(0, 0, 307, 28)) << c.what;
        EXPECT_TRUE(entry.isVisible()) << c.what;
        EXPECT_FALSE(entry.GetDelayField().isVisible()) << c.what;
        EXPECT_FALSE(entry.GetClearButton().isVisible()) << c.what;
        EXPECT_EQ(entry.GetCommandField().getTextToShowWhenEmpty(), KeyboardMacroView::kEntryPlaceholder)
            << c.what;

        // The case that only shows the view has no key yet. It needs one, and that key's array,
        // before a keystroke can be sent.
        view.SetKeyPath(kKeyA);
        comms.Inject(kArrayA, ZelKeyCommandArray());
        entry.HandleKeyPressed('a', Wire::Command);
        EXPECT_EQ(entry.GetCommandField().getText(), "command + A") << c.what;
        const std::vector<std::array<int, 4>> expected = {{Wire::Command, 0x00, -1, 0}};
        EXPECT_EQ(LastSent(comms, kArrayA), expected) << c.what;
    }
}

// At 317 wide the delay ends at 59, the command runs from 62 to 287 and the clear button from 292
// to 314. At 40 wide the delay shrinks to 40 - 2 = 38, and the command field gets a width of 0,
// never a negative one.
TEST(KeyboardMacroRow, LaysOutDelayCommandAndClear)
{
    KeyboardMacroRow row(TestPageContext::Styles());
    row.setBounds(0, 0, 317, 28);
    EXPECT_EQ(row.GetDelayField().getBounds(), juce::Rectangle<int>(1, 2, 58, 24));
    EXPECT_EQ(row.GetClearButton().getBounds(), juce::Rectangle<int>(292, 3, 22, 22));
    EXPECT_EQ(row.GetCommandField().getBounds(), juce::Rectangle<int>(62, 2, 225, 24));

    row.setBounds(0, 0, 40, 28);
    EXPECT_EQ(row.GetDelayField().getBounds(), juce::Rectangle<int>(1, 2, 38, 24));
    EXPECT_EQ(row.GetCommandField().getBounds(), juce::Rectangle<int>(42, 2, 0, 24));
}
