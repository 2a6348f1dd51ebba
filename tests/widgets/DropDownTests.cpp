/*
 * Tests the drop-downs for a boolean, a list of strings and an enumeration, plus the context menu
 * built round the last. A test registers the box, injects messages as the core would, and checks
 * the items, the selected id and what a pick sends back. Item ids are one more than the index or
 * value they stand for, because a ComboBox uses id 0 for no selection. Updates from the core must
 * change the box without sending anything.
 */
#include "ConnectivityTestHelpers.h"
#include "RecordingCommsManager.h"
#include "VantorBoolDropDown.h"
#include "VantorDropDownStringList.h"
#include "VantorEnumDropDown.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Vantor::ZelProperties;

namespace
{
const juce::String kPath{"DataRoot.Settings.Source"};

using SourceDropDown =
    VantorEnumDropDown<OutputSource, ZelProperty_OutputSource, ZelPropertyEnumArray_OutputSource>;
using SourceContextMenu =
    VantorEnumContextMenu<OutputSource, ZelProperty_OutputSource, ZelPropertyEnumArray_OutputSource>;

using WidgetTest::Strings;

// Takes plain integers so that a test can also send values at the limits of int, which need not be
// named in the enumeration.
ZelPropertyEnumArray_OutputSource Sources(std::initializer_list<int> values)
{
    ZelPropertyEnumArray_OutputSource message;
    for (auto value : values)
        message.add_m_value((OutputSource)value);
    return message;
}

ZelProperty_OutputSource Source(int value)
{
    ZelProperty_OutputSource message;
    message.set_m_value((OutputSource)value);
    return message;
}

// Lists the rows from top to bottom with 0 for a separator, which cannot be mistaken for an item
// since no item may have id 0. Custom rows show up as -1.
juce::Array<int> ItemIds(juce::ComboBox& box)
{
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(*box.getRootMenu()); it.next();)
        ids.add(it.getItem().isSeparator ? 0 : it.getItem().itemID);
    return ids;
}

struct DropDownTest : ::testing::Test
{
    RecordingCommsManager comms;

    // The synchronous notification runs the box's change handling before this returns, so a test
    // can check the sent messages on its next line.
    void Pick(juce::ComboBox& box, int id) { box.setSelectedId(id, juce::sendNotificationSync); }
};
} // namespace

TEST_F(DropDownTest, BoolDropDownFollowsTheStateAndSendsCommandsBelowTheSubPath)
{
    VantorBoolDropDown box(kPath, "Off", "On", true, "Mode", &comms);
    box.RegisterForNotifications();
    // The sub-path applies to validity and to the commands, while the state is read directly below
    // the main path.
    EXPECT_EQ(comms.Subscribed(), juce::StringArray(kPath + ".Mode.InputValid", kPath + ".Mode.OutputValid",
                                                    kPath + ".BoolLedState"));

    // An empty body counts as false, so it selects the first item, "Off".
    comms.InjectBody(kPath + ".BoolLedState", {});
    EXPECT_EQ(box.getSelectedId(), 1);
    comms.InjectBool(kPath + ".BoolLedState", true);
    EXPECT_EQ(box.getSelectedId(), 2);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "updates from the core send nothing";

    // The box stands at 2 here. A ComboBox reports changes only, so picking 1 first makes both
    // picks count.
    Pick(box, 1);
    Pick(box, 2);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kPath + ".Mode.SendOff", kPath + ".Mode.SendOn"));
}

// Ids come from the position in the array and not in the menu: "C" at index 2 has id 3 although it
// is the second item shown, and picking it sends 2.
TEST_F(DropDownTest, StringListSkipsEmptyEntriesKeepsIdsAndSendsTheIndex)
{
    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    box.RegisterForNotifications();

    comms.Inject(kPath + ".ItemString", Strings({"A", "", "C"}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({1, 3}));

    Pick(box, 3);
    EXPECT_EQ(comms.SentInts(kPath + ".SelectedIndexValue"), std::vector<int>{2});

    comms.Inject(kPath + ".ItemString", Strings({"X", "Y", "Z"}));
    EXPECT_EQ(box.getSelectedId(), 3) << "the selection survives a rebuild with the same id";
    // Id 3 no longer exists in a list of one, so the selection is dropped. An index of -1 likewise
    // selects nothing, and neither sends an index.
    comms.Inject(kPath + ".ItemString", Strings({"X"}));
    EXPECT_EQ(box.getSelectedId(), 0);

    comms.InjectInt(kPath + ".SelectedIndexValue", -1);
    EXPECT_EQ(box.getSelectedId(), 0);
    EXPECT_EQ(comms.SentInts(kPath + ".SelectedIndexValue").size(), 1u);
}

TEST_F(DropDownTest, StringListEnablementFollowsItsItems)
{
    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    box.RegisterForNotifications();
    // Blank entries and no entries are different cases: two blanks give a list with nothing to
    // choose and disable the box, while an empty array changes nothing.
    comms.Inject(kPath + ".ItemString", Strings({"", ""}));
    EXPECT_FALSE(box.isEnabled());
    comms.Inject(kPath + ".ItemString", Strings({}));
    EXPECT_FALSE(box.isEnabled()) << "an empty array leaves the enablement alone";
    comms.Inject(kPath + ".ItemString", Strings({"A"}));
    EXPECT_TRUE(box.isEnabled());
}

TEST_F(DropDownTest, SeparatorsAndCustomRowsFrameTheItems)
{
    struct Row : juce::PopupMenu::CustomComponent
    {
        Row() : juce::PopupMenu::CustomComponent(false) {}
        void getIdealSize(int& w, int& h) override { w = 10, h = 2; }
    };
    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    // Factories are passed instead of components, so every rebuild of the menu can be given new
    // rows to own.
    box.CustomiseMenu(
        true, [] { return std::make_unique<Row>(); }, [] { return std::make_unique<Row>(); });
    box.RegisterForNotifications();

    comms.Inject(kPath + ".ItemString", Strings({"A", "B", "C"}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({-1, 1, 0, 2, 0, 3, -1}));

    // The blank third entry loses its item, but the separator after "B" stays in front of the
    // closing custom row.
    comms.Inject(kPath + ".ItemString", Strings({"A", "B", ""}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({-1, 1, 0, 2, 0, -1}))
        << "a separator follows the last shown item";
}

TEST_F(DropDownTest, ValidityEnablesAndShowsUnlessTheOwnerKeepsItVisible)
{
    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    box.setVisible(true);
    box.RegisterForNotifications();
    EXPECT_TRUE(box.isEnabled());

    // A validity of 1 means not valid: on the input it disables the box, on the output it hides
    // it.
    comms.InjectValidity(kPath + ".InputValid", 1);
    EXPECT_FALSE(box.isEnabled());
    comms.InjectValidity(kPath + ".OutputValid", 1);
    EXPECT_FALSE(box.isVisible());

    box.SetHideWhenOutputInvalid(false);
    box.setVisible(true);
    comms.InjectValidity(kPath + ".OutputValid", 0);
    EXPECT_TRUE(box.isVisible());
}

// Names and values arrive in separate messages, so items are built when both arrays have the same
// length. Ids follow the values: 0, 2 and 5 give 1, 3 and 6, and picking id 3 sends 2.
TEST_F(DropDownTest, EnumerationItemsAppearWhenNamesAndValuesAgree)
{
    SourceDropDown box(kPath, false, {}, &comms);
    // Declared after the box, so it is destroyed first and deregisters while the box still exists.
    const WidgetTest::DeregisterAtScopeEnd deregister(box); // the owner's duty for this drop-down
    box.RegisterForNotifications();

    comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"Off", "Play 1-2", "Play 7-8"}));
    EXPECT_TRUE(ItemIds(box).isEmpty()) << "names alone";
    comms.Inject(kPath + ".ValidEnumValues", Sources({0, 2, 5}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({1, 3, 6}));

    comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"a", "b", "c", "d"}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({1, 3, 6})) << "a longer names array keeps the old items";

    Pick(box, 3);
    ASSERT_EQ(comms.m_values.size(), 1u);
    EXPECT_EQ(comms.m_values[0].path, kPath + ".EnumValue");
    EXPECT_EQ(comms.m_values[0].As<ZelProperty_OutputSource>().m_value(), 2);
}

TEST_F(DropDownTest, EnumerationSelectionFollowsTheCoreNotThePick)
{
    SourceDropDown box(kPath, true, {}, &comms);
    const WidgetTest::DeregisterAtScopeEnd deregister(box); // the owner's duty for this drop-down
    box.RegisterForNotifications();
    comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"off", "play"}));
    comms.Inject(kPath + ".ValidEnumValues", Sources({0, 2}));
    EXPECT_EQ(box.getItemText(1), "PLAY");

    // The value 4 has no item yet, but it is remembered: once the list contains it, id 5 is
    // selected without the core sending it again.
    comms.Inject(kPath + ".EnumValue", Source(4));
    EXPECT_EQ(box.getSelectedId(), 0) << "a value that is not valid selects nothing";
    comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"off", "play", "four"}));
    comms.Inject(kPath + ".ValidEnumValues", Sources({0, 2, 4}));
    EXPECT_EQ(box.getSelectedId(), 5);

    // The pick is a request that the core has not confirmed, so its last reported value, 4, still
    // decides the selection after the rebuild.
    Pick(box, 1);
    comms.Inject(kPath + ".ValidEnumValues", Sources({0, 2, 4}));
    EXPECT_EQ(box.getSelectedId(), 5) << "a rebuild restores the core's value";
}

// The menu acts as the owner of its drop-down: it registers on construction and deregisters on
// destruction. The inner scope ends the menu so that the second half can be checked.
TEST_F(DropDownTest, ContextMenuRegistersItsDropDownForItsLifetime)
{
    {
        SourceContextMenu menu(kPath, false, &comms);
        EXPECT_TRUE(menu.m_dropDown.IsRegistered());
        EXPECT_EQ(comms.Subscribed().size(), 5);
        EXPECT_TRUE(menu.m_dropDown.m_upperCase);
    }
    EXPECT_EQ(comms.Unsubscribed().size(), 5);
}

TEST_F(DropDownTest, TheLastIntegersAreValuesNoItemStandsForAndSelectNothingWithOneLine)
{
    // An item's id is its value plus one: the value -1 and the last int have none.
    constexpr int kLast = std::numeric_limits<int>::max();
    ConnectivityTest::CapturingLogger log;
    SourceDropDown box(kPath, false, {}, &comms);
    const WidgetTest::DeregisterAtScopeEnd deregister(box);
    box.RegisterForNotifications();
    comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"min", "none", "off", "last"}));
    // All four names have a value, so the list is built, but two rows are left out: -1 would get
    // id 0, which means no selection, and the last int plus one would overflow. The smallest int
    // is fine and gets a negative id.
    comms.Inject(kPath + ".ValidEnumValues", Sources({std::numeric_limits<int>::min(), -1, 0, kLast}));
    EXPECT_EQ(ItemIds(box), juce::Array<int>({std::numeric_limits<int>::min() + 1, 1}));

    comms.Inject(kPath + ".EnumValue", Source(0));
    EXPECT_EQ(box.getSelectedId(), 1);
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        comms.Inject(kPath + ".EnumValue", Source(kLast));
        EXPECT_EQ(box.getSelectedId(), 0);
    }
    const auto lines = log.Matching("The core reported");
    ASSERT_EQ(lines.size(), 1) << "once, until a value is taken again";
    EXPECT_TRUE(lines[0].contains("The core reported 2147483647 for " + kPath +
                                  ".EnumValue; "
                                  "the drop-down shows no entry for it"))
        << lines[0];

    // Taking a value that has an item arms the message again, so the next unknown value logs a
    // second line.
    comms.Inject(kPath + ".EnumValue", Source(0));
    comms.Inject(kPath + ".EnumValue", Source(kLast));
    EXPECT_EQ(log.Matching("The core reported").size(), 2);
}

TEST_F(DropDownTest, AStringListIndexAtTheLastIntegerSelectsNothing)
{
    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    box.RegisterForNotifications();
    comms.Inject(kPath + ".ItemString", Strings({"A", "B"}));
    comms.InjectInt(kPath + ".SelectedIndexValue", 1);
    EXPECT_EQ(box.getSelectedId(), 2);
    // Adding one to this index would overflow, so it has to be caught before an id is formed; the
    // earlier selection is cleared.
    comms.InjectInt(kPath + ".SelectedIndexValue", std::numeric_limits<int>::max());
    EXPECT_EQ(box.getSelectedId(), 0);
    box.DeregisterForNotifications();
}

TEST_F(DropDownTest, TheTextBoxIsMadeAgainOnlyWhenAnotherLookTakesEffect)
{
    const auto textBox = [](juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return label;
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<juce::Label*>(nullptr);
    };
    // Declared before the components that use it, so the look outlives them.
    struct GreenLook : juce::LookAndFeel_V4
    {
        GreenLook() { setColour(juce::ComboBox::textColourId, juce::Colours::green); }
    } green;

    VantorDropDownStringList box(kPath, true, {}, "ItemString", "SelectedIndexValue", &comms);
    box.setText("Kept", juce::dontSendNotification);
    auto* first = textBox(box);
    ASSERT_NE(first, nullptr);

    juce::Component inner, outer;
    inner.addAndMakeVisible(box);
    outer.addAndMakeVisible(inner);
    EXPECT_EQ(textBox(box), first) << "a new ancestor with the same look keeps the text box";

    juce::Component greenParent;
    greenParent.setLookAndFeel(&green);
    greenParent.addAndMakeVisible(outer);
    auto* madeAgain = textBox(box);
    ASSERT_NE(madeAgain, nullptr);
    EXPECT_NE(madeAgain, first);
    EXPECT_EQ(madeAgain->findColour(juce::Label::textColourId), juce::Colours::green);
    EXPECT_EQ(box.getText(), "Kept");

    // The box stays inside `inner` and `outer`; only the ancestor that carried the look is gone.
    greenParent.removeChildComponent(&outer);
    EXPECT_NE(textBox(box)->findColour(juce::Label::textColourId), juce::Colours::green)
        << "leaving the look makes it again with the one in effect";
    greenParent.setLookAndFeel(nullptr);
}
