/*
 * Exercises the key editor: a container that covers the page and the view inside it, which edits
 * one key at a time. `ConfigureForKey` or an arrow picks the key, injected values fill the view,
 * and presses and clicks are checked through the commands and macro arrays recorded by `m_comms`.
 * Mode changes are only requested, and the view follows the value the core returns. A macro is
 * sent when its key is left, by stepping, closing, pressing beside the panel or releasing the
 * page, but not when the connection is lost. Several cases guard the order of these events, so
 * that no key receives another key's macro.
 */
#include "CommandSelectionViewContainer.h"
#include "ConnectivityTestHelpers.h"
#include "DeckUserKeyArea.h"
#include "KeyEditorTestAreas.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
namespace Wire = Vantor::WireModifier;
using Vantor::ZelProperties::ZelKeyCommandArray;

const juce::String kPage = "DataRoot.TalonPage";

juce::String FunctionLeaf(const DeckCustomisableKey& key)
{
    return key.GetKeyPath().Extend("FunctionalitySelection.EnumValue").GetPath();
}

juce::String MacroLeaf(const DeckCustomisableKey& key)
{
    return key.GetKeyPath().Extend("KeyCommand.KeyCommandArray").GetPath();
}

// Builds an array from (modifiers, virtual code) pairs. Only the Mac code is filled in and the PC
// code is set to -1; `SentMacros` reads the same two fields back, so both sides can be compared as
// pairs.
ZelKeyCommandArray Macro(std::initializer_list<std::pair<int, int>> strokes)
{
    ZelKeyCommandArray array;
    for (const auto& [modifiers, code] : strokes)
    {
        auto* command = array.add_m_value();
        command->set_m_modifiers(modifiers);
        command->set_m_macscancode(code);
        command->set_m_pcscancode(-1);
    }
    return array;
}

/** (modifiers, virtual code) of each array sent to `path`, oldest first. */
std::vector<std::vector<std::pair<int, int>>> SentMacros(const RecordingCommsManager& comms,
                                                         const juce::String& path)
{
    std::vector<std::vector<std::pair<int, int>>> arrays;
    for (const auto& value : comms.m_values)
        if (value.path == path)
        {
            // Adds an entry before reading the strokes, so an array sent with no strokes still
            // counts as one send.
            arrays.emplace_back();
            const auto array = value.As<ZelKeyCommandArray>();
            for (const auto& c : array.m_value())
                arrays.back().emplace_back(c.m_modifiers(), c.m_macscancode());
        }
    return arrays;
}

// Casts a plain int, so that a function the editor does not know, such as 5, can be sent too.
void SetFunction(RecordingCommsManager& comms, const DeckCustomisableKey& key, int function)
{
    Vantor::ZelProperties::ZelProperty_SoftKeyFunctionType message;
    message.set_m_value((Vantor::ZelProperties::SoftKeyFunctionType)function);
    comms.Inject(FunctionLeaf(key), message);
}

/** A press on a part of the view, as the view hears it as the part's mouse listener. */
void PressOn(CommandSelectionView& view, juce::Component& part, bool right = false)
{
    // Calls the handler directly with the part as the event's component, which is how the view
    // tells its buttons apart. The position is the same for each part and only needs to lie inside
    // it.
    view.mouseDown(TestMouse::Event(part, {5.0f, 5.0f},
                                    juce::ModifierKeys(right ? juce::ModifierKeys::rightButtonModifier
                                                             : juce::ModifierKeys::leftButtonModifier)));
}

class KeyEditorTest : public ::testing::Test
{
protected:
    // `m_pageArea` is a plain field, so setting it after `setBounds` lays nothing out; the
    // explicit `resized()` does that. The view also needs its page path before a key is
    // configured.
    KeyEditorTest()
    {
        m_container.setBounds(0, 0, 1400, 1000);
        m_container.m_pageArea = {100, 50, 1200, 900};
        m_container.resized();
        m_container.setVisible(true);
        m_view.SetPagePath(kPage);
    }

    // Releases the page while the keys still exist. The members then go in reverse order: the
    // container before the key areas it can point into, and `m_comms` last.
    ~KeyEditorTest() override { m_container.ReleasePage(); }

    RecordingCommsManager m_comms;
    KeyEditorTestAreas m_areas{m_comms};
    CommandSelectionViewContainer m_container{m_comms, TestPageContext::Styles()};
    CommandSelectionView& m_view = m_container.m_view;
};
} // namespace

TEST_F(KeyEditorTest, PanelIsCentredOnThePageAndLaidOut)
{
    // The panel of 790 by 620 is centred on the page area, not on the container: 100 + (1200 -
    // 790) / 2 = 305 and 50 + (900 - 620) / 2 = 190.
    EXPECT_EQ(m_view.getBounds(), juce::Rectangle<int>(305, 190, 790, 620));

    m_view.ConfigureForKey(m_areas.Key(0, 0));
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> cases = {
        {&m_view.GetPreviousArrow(), {60, 22, 38, 105}},
        {&m_view.GetNextArrow(), {692, 22, 38, 105}},
        {&m_view.GetDawCommandButton(), {60, 165, 142, 19}},
        {&m_view.GetKeyboardMacroButton(), {60, 203, 142, 19}},
        {&m_view.GetNoneButton(), {60, 241, 142, 19}},
        {&m_view.GetCaptionLabel(), {60, 484, 142, 38}},
        {m_view.GetShortLabel(), {60, 522, 142, 38}},
        {&m_view.GetCommandList(), {259, 175, 321, 375}},
        {&m_view.GetMacroView(), {259, 175, 321, 375}},
        {&m_view.GetAddShortcutButton(), {642, 165, 20, 29}},
        {&m_view.GetShortcutDropDown(), {667, 165, 91, 29}},
        {&m_view.GetCloseButton(), {670, 531, 60, 29}}};
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName() << " " << bounds.toString();
    // Frames the list and the macro view, which share one place: they start 19 to the right of the
    // frame's left edge and end 14 before its right edge (594 - 580), with 10 above and below.
    EXPECT_EQ(m_view.GetPanelArea(), juce::Rectangle<int>(240, 165, 354, 395));
}

TEST_F(KeyEditorTest, HeadingNamesUnitGroupAndKey)
{
    // Area 1 is unit 2 and key index 2 is the third key, hence "UNIT 2" and "Key 3". The area's
    // caption holds a line break, which the one-line title turns into a space.
    m_view.ConfigureForKey(m_areas.Key(1, 2));
    EXPECT_EQ(m_view.GetUnitLabel().getText(), "UNIT 2");
    EXPECT_EQ(m_view.GetTitleLabel().getText(), "SECONDARY TRANSPORT");
    EXPECT_EQ(m_view.GetKeyNameLabel().getText(), "Key 3");

    // The title is centred between the arrows, the unit label ends left of it, the key name starts right of
    // it.
    const auto& title = m_view.GetTitleLabel().getBounds();
    // The heading fills the space between the arrows: the left one ends at 60 + 38 = 98 and the
    // right one starts at 692. The middle is (98 + 692) / 2 = 395, and the tolerance of 1 allows
    // for a title of odd width.
    EXPECT_EQ(m_view.GetUnitLabel().getX(), 98);
    EXPECT_EQ(m_view.GetUnitLabel().getRight() + 20, title.getX());
    EXPECT_EQ(title.getRight() + 20, m_view.GetKeyNameLabel().getX());
    EXPECT_EQ(m_view.GetKeyNameLabel().getRight(), 692);
    EXPECT_NEAR(title.getCentreX(), 395, 1);
}

TEST_F(KeyEditorTest, MacroEntryRowWaitsForTheFirstKey)
{
    // The editor exists for the whole run: its macro text fields come with the first key.
    EXPECT_FALSE(m_view.GetMacroView().HasEntryRow());
    // Releasing a page before any key was configured must not create the entry row either.
    m_container.ReleasePage();
    EXPECT_FALSE(m_view.GetMacroView().HasEntryRow());

    m_view.ConfigureForKey(m_areas.Key(0, 0));
    EXPECT_TRUE(m_view.GetMacroView().HasEntryRow());
}

TEST_F(KeyEditorTest, FunctionValueSwitchesButtonsAndPanel)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    struct Case
    {
        int function;
        bool daw, macro, none, listShown, macroShown;
    };
    // The last case sends 5, which selects neither the command list nor the macro view; it is
    // shown like 0, with None lit and both panels hidden.
    const Case cases[] = {{1, true, false, false, true, false},
                          {2, false, true, false, false, true},
                          {0, false, false, true, false, false},
                          {5, false, false, true, false, false}};
    for (const auto& c : cases)
    {
        SetFunction(m_comms, *key, c.function);
        EXPECT_EQ(m_view.GetDawCommandButton().getToggleState(), c.daw) << c.function;
        EXPECT_EQ(m_view.GetKeyboardMacroButton().getToggleState(), c.macro) << c.function;
        EXPECT_EQ(m_view.GetNoneButton().getToggleState(), c.none) << c.function;
        EXPECT_EQ(m_view.GetCommandList().isVisible(), c.listShown) << c.function;
        EXPECT_EQ(m_view.GetMacroView().isVisible(), c.macroShown) << c.function;
    }
}

TEST_F(KeyEditorTest, ModeButtonsOnlyAskTheCore)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    SetFunction(m_comms, *key, 0);
    m_comms.ClearLog();

    // The left press sends a command and the right press sends nothing, so exactly one command is
    // expected.
    PressOn(m_view, m_view.GetDawCommandButton());
    PressOn(m_view, m_view.GetKeyboardMacroButton(), true);
    EXPECT_EQ(m_comms.Commands(), juce::StringArray(key->GetKeyPath().Extend("SetUseDawCommand").GetPath()));
    // Nothing has answered the request yet, so the view still shows None. It switches only with
    // the function value injected next.
    EXPECT_FALSE(m_view.GetCommandList().isVisible());
    EXPECT_TRUE(m_view.GetNoneButton().getToggleState());

    SetFunction(m_comms, *key, 1);
    EXPECT_TRUE(m_view.GetCommandList().isVisible());

    PressOn(m_view, m_view.GetKeyboardMacroButton());
    PressOn(m_view, m_view.GetNoneButton());
    // The log still holds the first request at index 0, so the two new ones are at 1 and 2.
    EXPECT_EQ(m_comms.Commands()[1], key->GetKeyPath().Extend("SetUseKeyCommand").GetPath());
    EXPECT_EQ(m_comms.Commands()[2], key->GetKeyPath().Extend("SetUseNoSelection").GetPath());
}

TEST_F(KeyEditorTest, ArrowsStepThroughTheListAndWrap)
{
    auto* a = m_areas.Key(0, 0);
    auto* b = m_areas.Key(0, 1);
    auto* c = m_areas.Key(0, 2);
    // Belongs to the other area and is left out of the control list on purpose.
    auto* outside = m_areas.Key(1, 0);
    m_container.RebuildControlList({a, b, c});

    struct Step
    {
        DeckCustomisableKey* from;
        bool forward;
        DeckCustomisableKey* to;
    };
    // Covers a plain step, the wrap at both ends and a key that is not in the list. That key
    // behaves as if it stood at the first place: forward gives b and backward wraps to c.
    const Step steps[] = {{b, true, c}, {c, true, a}, {a, false, c}, {outside, true, b}, {outside, false, c}};
    for (const auto& step : steps)
    {
        m_view.ConfigureForKey(step.from);
        PressOn(m_view, step.forward ? (juce::Component&)m_view.GetNextArrow() : m_view.GetPreviousArrow());
        EXPECT_EQ(m_view.GetCurrentKey(), step.to) << step.from->GetKeyPath().GetPath();
    }

    // With an empty list there is nowhere to go, so a step has to leave the current key as it is.
    m_container.RebuildControlList({});
    m_view.ConfigureForKey(a);
    m_view.StepToKey(true);
    EXPECT_EQ(m_view.GetCurrentKey(), a);
}

TEST_F(KeyEditorTest, ShortcutsFillTheDropDownAndAddToTheMacro)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    // Delivers an empty macro for the key, so the row added further down is the only one.
    m_comms.Inject(MacroLeaf(*key), ZelKeyCommandArray());

    const auto shortcuts = kPage + ".PredefinedShortcuts.KeyCommandArray";
    m_comms.Inject(shortcuts, Macro({{Wire::Command, 0x01}, {Wire::Command | Wire::Shift, 0x06}, {0, 0x31}}));
    auto& dropDown = m_view.GetShortcutDropDown();
    EXPECT_EQ(dropDown.getNumItems(), 3);
    // `getItemText` counts from 0 while item ids count from 1. Text 1 is therefore the second
    // shortcut, and the selected id 1 is the first, chosen without a click.
    EXPECT_EQ(dropDown.getItemText(1), "shift + command + Z");
    EXPECT_EQ(dropDown.getSelectedId(), 1);
    EXPECT_TRUE(dropDown.isVisible());
    EXPECT_TRUE(m_view.GetAddShortcutButton().isVisible());

    // Id 3 is the shortcut without modifiers and with code 0x31, which the macro row below must
    // hold as a space with no delay.
    dropDown.setSelectedId(3, juce::dontSendNotification);
    m_view.GetAddShortcutButton().triggerClick();
    TestMessagePump::RunPending();
    auto& macro = m_view.GetMacroView();
    ASSERT_EQ(macro.GetNumRows(), 1);
    EXPECT_EQ(*macro.GetRow(0)->GetKeystroke(), (Vantor::KeyStroke{' ', 0x31, 0, 0}));
    EXPECT_EQ(macro.GetRow(0)->GetDelay(), 0);

    // A runaway list builds no more items than a key could have, and says so once.
    ConnectivityTest::CapturingLogger log;
    ZelKeyCommandArray flood;
    for (int i = 0; i < 100000; ++i)
        flood.add_m_value()->set_m_macscancode(0x31);
    m_comms.Inject(shortcuts, flood);
    // The list is cut at `kMaxShortcuts`, so 100000 entries from the core cannot flood the menu.
    // The single log line must give the received count, the path and the limit.
    EXPECT_EQ(dropDown.getNumItems(), CommandSelectionView::kMaxShortcuts);
    const auto lines = log.Matching("The core reported");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].contains("100000 items for " + shortcuts + "; the shortcut list keeps the first 100"))
        << lines[0];

    // An empty list removes the items but keeps the drop-down visible. With nothing selected, the
    // add button must do nothing, so the macro stays at one row.
    m_comms.Inject(shortcuts, ZelKeyCommandArray());
    EXPECT_EQ(dropDown.getNumItems(), 0);
    EXPECT_TRUE(dropDown.isVisible());
    m_view.GetAddShortcutButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(macro.GetNumRows(), 1);
}

TEST_F(KeyEditorTest, CloseSendsTheMacroAndDropsTheViewsSubscriptions)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    // Gives the key a received macro of one stroke, so that closing has something to send.
    m_comms.Inject(MacroLeaf(*key), Macro({{0, 0x08}}));
    m_comms.ClearLog();

    m_view.GetCloseButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_FALSE(m_container.isVisible());
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*key)).size(), 1u);
    // Closing hides the container without destroying it, so the subscriptions must be dropped
    // explicitly or the hidden view would go on following the key.
    EXPECT_TRUE(m_comms.Unsubscribed().contains(FunctionLeaf(*key)));
    EXPECT_TRUE(m_comms.Unsubscribed().contains(kPage + ".PredefinedShortcuts.KeyCommandArray"));
}

TEST_F(KeyEditorTest, PressBesideThePanelSendsAndHidesConnectionLossOnlyHides)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    m_comms.Inject(MacroLeaf(*key), Macro({{0, 0x08}}));

    TestMouse::Press(m_view.GetCloseButton()); // reaches the container from inside: ignored
    EXPECT_TRUE(m_container.isVisible());
    // The point (5, 5) lies outside the panel, which starts at (305, 190), and the event names the
    // container itself. This counts as a press beside the panel: the macro is sent and the layer
    // hides.
    m_container.mouseDown(TestMouse::Event(m_container, {5.0f, 5.0f}));
    EXPECT_FALSE(m_container.isVisible());
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*key)).size(), 1u);

    m_container.setVisible(true);
    // Hides the layer without a send, so the count stays at the one array sent by the press
    // before.
    m_comms.LoseConnection();
    EXPECT_FALSE(m_container.isVisible());
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*key)).size(), 1u);
}

TEST_F(KeyEditorTest, EachKeyKeepsItsOwnMacroWhenSteppingFasterThanTheCore)
{
    auto* a = m_areas.Key(0, 0);
    auto* b = m_areas.Key(0, 1);
    m_container.RebuildControlList({a, b});
    m_view.ConfigureForKey(a);
    m_comms.Inject(MacroLeaf(*a), Macro({{0, 0x00}, {0, 0x0b}}));

    // A to B, then CLOSE, before B's array arrives.
    m_view.StepToKey(true);
    // A's rows must be gone at once, although nothing has arrived for B. If they stayed, CLOSE
    // would send A's strokes under B's path.
    EXPECT_EQ(m_view.GetMacroView().GetNumRows(), 0);
    m_view.GetCloseButton().triggerClick();
    TestMessagePump::RunPending();

    // A's macro is sent exactly once, when the view steps away from A. CLOSE must not send it
    // again.
    const std::vector<std::vector<std::pair<int, int>>> sentToA = {{{0, 0x00}, {0, 0x0b}}};
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*a)), sentToA);
    // B's array was not received, so an array sent now would carry the empty view and not B's own
    // strokes.
    EXPECT_TRUE(SentMacros(m_comms, MacroLeaf(*b)).empty());
}

TEST_F(KeyEditorTest, ReleasingThePageForgetsKeysAndSubscriptions)
{
    auto* a = m_areas.Key(0, 0);
    m_container.RebuildControlList({a});
    m_view.ConfigureForKey(a);
    m_comms.Inject(MacroLeaf(*a), Macro({{0, 0x00}}));
    // Drops earlier sends, so the one array counted below comes from the release.
    m_comms.m_values.clear();

    m_container.ReleasePage();
    EXPECT_FALSE(m_container.isVisible());
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*a)).size(), 1u);
    EXPECT_EQ(m_view.GetCurrentKey(), nullptr);
    // Looks only for the leaves the view subscribes to. Other registrations may remain, because
    // the container and the key areas are still alive.
    for (const auto& left : m_comms.DescribeRegistrationsLeft())
        for (const auto* leaf : {"KeyCommand", "CommandIndex", "FunctionalitySelection.EnumValue",
                                 "CustomName", "AvailableDawCommands", "PredefinedShortcuts"})
            EXPECT_FALSE(left.contains(leaf)) << left;

    // The release also empties the control list. A step must not bring back a key whose page may
    // be gone.
    m_view.StepToKey(true);
    EXPECT_EQ(m_view.GetCurrentKey(), nullptr);
}

TEST_F(KeyEditorTest, ModifiersPressedWithTheMouseAnywhereReachTheFocusedRow)
{
    auto* key = m_areas.Key(0, 0);
    m_view.ConfigureForKey(key);
    m_comms.Inject(MacroLeaf(*key), ZelKeyCommandArray());
    // Function 2 shows the macro view. Its entry field has to be on screen, inside a real window,
    // before it can take the keyboard focus.
    SetFunction(m_comms, *key, 2);

    // A small window in the screen's corner, out of the way of tests that drive the pointer.
    m_container.setBounds(1900, 1060, 20, 20);
    m_container.addToDesktop(0);
    m_container.setVisible(true);
    auto& field = m_view.GetMacroView().GetEntryRow().GetCommandField();
    field.grabKeyboardFocus();
    // The window system grants focus through later messages, so the pump runs until the field, or
    // a component inside it, has it.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return field.hasKeyboardFocus(true); }));

    // Heard by the layer, as when the mouse rests beside the panel.
    m_container.modifierKeysChanged(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    // Letting go of shift without another key ends the stroke. It is sent as a modifier alone,
    // with -1 in place of a key code.
    m_container.modifierKeysChanged(juce::ModifierKeys());
    const std::vector<std::vector<std::pair<int, int>>> sent = {{{Wire::Shift, -1}}};
    EXPECT_EQ(SentMacros(m_comms, MacroLeaf(*key)), sent);
    // Takes the window away before the fixture goes, so it cannot hold the focus during the next
    // test.
    m_container.removeFromDesktop();
}
