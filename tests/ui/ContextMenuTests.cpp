/*
 * Checks how ContextMenu turns its entries into a JUCE popup menu, maps a chosen id back to an
 * entry and item, and decides which mouse presses open it. The menu is built and its results are
 * handed in directly, so these tests do not need an open popup. A press only marks the menu as
 * pending and the rest runs from the message queue, which the tests pump with
 * TestMessagePump::RunPending.
 */
#include "ContextMenu.h"
#include "DesktopMouse.h"
#include "PopoverTestSupport.h"
#include "TestMessagePump.h"
#include "TooltipsLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using Vantor::ContextMenu;
using Details = ContextMenu::MenuDetails;

// A copy of what the tests read from a menu item, so it stays valid after a temporary PopupMenu is
// gone.
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled;
    bool ticked;
    bool header;
    bool submenu;
};

std::vector<MenuItem> Items(const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    // The iterator does not descend into submenus; a submenu counts as one item here, and its
    // contents need another call.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back({item.itemID, item.text, item.isEnabled, item.isTicked,
                         dynamic_cast<ContextMenu::Header*>(item.customComponent.get()) != nullptr,
                         item.subMenu != nullptr});
    }
    return items;
}

// Makes an event for a direct mouseDown call, without any window.
juce::MouseEvent Press(juce::Component& c, juce::ModifierKeys::Flags button)
{
    return PopoverTest::Event(c, juce::ModifierKeys(button));
}

struct ContextMenuFixture : public ::testing::Test
{
    ContextMenuFixture()
    {
        root.setBounds(0, 0, 400, 300);
        root.addAndMakeVisible(listed);
        listed.setBounds(10, 10, 100, 40);
        listed.addAndMakeVisible(child);
        child.setBounds(5, 5, 10, 10);
    }

    // The list includes a null component, which the menu has to accept. The callbacks capture the
    // fixture, and the menu borrows its look, so the returned menu must be destroyed before the
    // fixture; a local in the test body is.
    std::unique_ptr<ContextMenu> Make(std::vector<Details> details)
    {
        auto menu = std::make_unique<ContextMenu>(
            juce::Array<juce::Component*>{&listed, nullptr}, [details] { return details; },
            [this] { ++hooks; }, [this](const juce::MouseEvent&) { return filterAccepts; });
        menu->setLookAndFeel(&look);
        root.addChildComponent(*menu);
        return menu;
    }

    // Declared before the components, so it is destroyed after them.
    Vantor::TooltipsLookAndFeel look;
    juce::Component root, listed, child;
    int hooks = 0;
    bool filterAccepts = true;
};
} // namespace

TEST_F(ContextMenuFixture, OneEntryGetsAHeaderAndIdsFromOne)
{
    std::vector<int> chosen;
    // Ticks and choices count from 1, but the enabled test counts from 0: getTickedItem returning
    // 2 ticks B, while i != 2 turns off C.
    Details options{"Options",
                    {"A", "B", "C"},
                    [] { return 2; },
                    [&](int n) { chosen.push_back(n); },
                    [](int i) { return i != 2; }};
    auto menu = Make({});
    menu->SetMenuDetails({options});

    const auto items = Items(menu->BuildPopupMenu());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].header);
    // The header's id of -1 keeps it apart from the items, which start at 1.
    EXPECT_EQ(items[0].id, -1);
    EXPECT_EQ(items[1].id, 1);
    EXPECT_EQ(items[2].id, 2);
    EXPECT_EQ(items[3].id, 3);
    EXPECT_TRUE(items[2].ticked);
    EXPECT_FALSE(items[1].ticked);
    EXPECT_FALSE(items[3].enabled) << "an item that is not enabled cannot be chosen";

    menu->HandlePopupResult(2);
    // JUCE reports 0 when a popup is closed without a choice.
    menu->HandlePopupResult(0);
    EXPECT_EQ(chosen, std::vector<int>{2}) << "a dismissed menu chooses nothing";

    options.title = {};
    // Items count from 1, so 0 ticks nothing.
    options.getTickedItem = [] { return 0; };
    menu->SetMenuDetails({options});
    const auto untitled = Items(menu->BuildPopupMenu());
    ASSERT_EQ(untitled.size(), 3u) << "no header strip without a title";
    EXPECT_FALSE(untitled[0].header);
    for (const auto& item : untitled)
        EXPECT_FALSE(item.ticked);
}

TEST_F(ContextMenuFixture, SeveralEntriesBecomeSubmenusWithStridedIds)
{
    std::vector<std::pair<int, int>> chosen;
    std::vector<Details> entries;
    // Item n of entry k gets the id 100 * k + n. The lambda captures k by value, since the loop
    // variable is gone when it runs. The tick and enabled callbacks are left empty, which an entry
    // may do.
    for (int k = 0; k < 3; ++k)
        entries.push_back({"Entry " + juce::String(k + 1),
                           {"x", "y"},
                           {},
                           [&, k](int n) {
                               chosen.push_back({k, n});
                           },
                           {}});
    auto menu = Make({});
    menu->SetMenuDetails(entries);

    // Kept in a named variable, because the iterator and the submenu pointer below refer into it.
    juce::PopupMenu built = menu->BuildPopupMenu();
    const auto top = Items(built);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1].text, "Entry 2");
    EXPECT_TRUE(top[1].submenu);

    juce::PopupMenu::MenuItemIterator it(built);
    // The first call moves onto the first entry, the second onto Entry 2.
    it.next();
    it.next();
    const auto second = Items(*it.getItem().subMenu);
    EXPECT_EQ(second[0].id, 101);
    EXPECT_EQ(second[1].id, 102);

    // 101 is entry 1, item 1; 2 is entry 0, item 2; 202 is entry 2, item 2. 399 points to an entry
    // 3 that does not exist, 300 and 100 have item 0, and -1 is no item id.
    for (int result : {101, 2, 202, 399, 300, 100, -1})
        menu->HandlePopupResult(result);
    const std::vector<std::pair<int, int>> expected{{1, 1}, {0, 2}, {2, 2}};
    EXPECT_EQ(chosen, expected) << "ids past the last entry or of no item choose nothing";
}

TEST_F(ContextMenuFixture, AnEntryHoldsAtMost99Items)
{
    juce::StringArray many;
    for (int i = 1; i <= 150; ++i)
        many.add("Item " + juce::String(i));
    int chosen = 0;
    auto menu = Make({});
    // A second entry is needed to get submenus and their ids. With a step of 100, a hundredth item
    // would get id 100 and reach into the range of the second entry, so the list of 150 is cut at
    // 99.
    menu->SetMenuDetails({{"", many, {}, [&](int n) { chosen = n; }, {}}, {"Second", {"only"}, {}, {}, {}}});

    juce::PopupMenu built = menu->BuildPopupMenu();
    juce::PopupMenu::MenuItemIterator it(built);
    ASSERT_TRUE(it.next());
    const auto first = Items(*it.getItem().subMenu);
    ASSERT_EQ(first.size(), 99u);
    EXPECT_EQ(first.back().id, 99) << "no id runs into the next entry's";

    menu->HandlePopupResult(99);
    EXPECT_EQ(chosen, 99);
}

TEST_F(ContextMenuFixture, OnlyARightPressOnAListedComponentOpensIt)
{
    auto menu = Make({{"T", {"a"}, {}, {}, {}}});

    menu->mouseDown(Press(listed, juce::ModifierKeys::leftButtonModifier));
    // JUCE treats ctrl with the left button as a popup click on macOS; this menu does not open on
    // it.
    menu->mouseDown(Press(listed, juce::ModifierKeys::Flags(juce::ModifierKeys::leftButtonModifier |
                                                            juce::ModifierKeys::ctrlModifier)));
    // The child lies inside the listed component but is not listed itself, so its press does not
    // count.
    menu->mouseDown(Press(child, juce::ModifierKeys::rightButtonModifier));
    filterAccepts = false;
    menu->mouseDown(Press(listed, juce::ModifierKeys::rightButtonModifier));
    // Checked once for the four refused presses, since any of them would have left the mark or
    // raised the count.
    EXPECT_FALSE(menu->IsPending());
    EXPECT_EQ(hooks, 0);

    filterAccepts = true;
    menu->mouseDown(Press(listed, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(menu->IsPending());
    menu->mouseDown(Press(listed, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(hooks, 1) << "a second right-click while pending does nothing";

    // Dismissing also works before the queue has run, and clears the mark.
    menu->DismissIfActive();
    EXPECT_FALSE(menu->IsPending());
}

TEST_F(ContextMenuFixture, ADisabledMenuOrAnEmptyProviderShowsNothing)
{
    auto menu = Make({});
    menu->mouseDown(Press(listed, juce::ModifierKeys::rightButtonModifier));
    // The press marks the menu even though the provider is empty; that only shows once the queued
    // step runs.
    EXPECT_TRUE(menu->IsPending());
    TestMessagePump::RunPending();
    EXPECT_FALSE(menu->IsPending()) << "no entries: the mark is cleared and nothing is shown";

    // JUCE counts a component as disabled when a parent is, so this disables the menu through its
    // root.
    root.setEnabled(false);
    menu->mouseDown(Press(listed, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE(menu->IsPending());
}

TEST_F(ContextMenuFixture, ADeletedMenuIsNotCalledBackAndStopsListening)
{
    // Real presses through the window system reach the component's mouse listeners.
    DesktopMouse mouse(root);
    const auto rightClick = [&] { mouse.Click(listed, juce::ModifierKeys::rightButtonModifier); };

    auto menu = Make({{"T", {"a"}, {}, [](int) { FAIL() << "a deleted menu must not be called"; }, {}}});
    rightClick();
    EXPECT_TRUE(menu->IsPending());
    EXPECT_EQ(hooks, 1);

    // Deleted while the opening is still queued. The queued step must notice that the menu is
    // gone, and the later click must not reach a listener that no longer exists, so hooks stays at
    // 1.
    menu.reset();
    TestMessagePump::RunPending();
    rightClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(hooks, 1);
}
