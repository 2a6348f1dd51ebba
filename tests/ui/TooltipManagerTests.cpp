/*
 * Checks how a manager creates, finds, updates, opens, closes and removes the popovers and context
 * menus it attaches to components. Help popovers and value popovers are kept apart: the help mode
 * value decides which kind is enabled, and opening one closes others of its own kind in the same
 * manager. Changes of that value arrive on a later message, so tests pump messages before they
 * look. Popovers become children of the root but belong to the manager, which takes them out of it
 * when it is destroyed.
 */
#include "DesktopMouse.h"
#include "PopoverTestSupport.h"
#include "TestMessagePump.h"
#include "TooltipManager.h"

#include <gtest/gtest.h>

namespace
{
using Vantor::Popover;
using Vantor::TooltipManager;

// Managers are locals of the tests, so they are destroyed before the root and anchors held here.
struct ManagerFixture : public ::testing::Test
{
    ManagerFixture()
    {
        root.setBounds(0, 0, 600, 400);
        for (auto* a : {&first, &second})
            root.addAndMakeVisible(*a);
        first.setBounds(10, 50, 56, 56);
        second.setBounds(10, 200, 56, 56);
    }

    // Calls the handler directly with an event on the popover's own anchor, so it works whether or
    // not the popover listens to that anchor.
    static void Enter(Popover& p) { p.mouseEnter(PopoverTest::Event(p.GetAnchor())); }

    // Counts direct children of the root by type, so the two anchors, which are there throughout,
    // are left out.
    int PopoverChildren() const
    {
        int n = 0;
        for (auto* child : root.getChildren())
            n += dynamic_cast<Popover*>(child) != nullptr ? 1 : 0;
        return n;
    }

    const Vantor::HelpPopoverContent::HelpDetails help{"HOME", 1, "Overview & Updates", {}, {}};
    juce::Component root, first, second;
};
} // namespace

TEST_F(ManagerFixture, AHelpPopoverIsAnInvisibleDisabledChildOfTheParentWithArrowAndShadow)
{
    TooltipManager manager;
    auto* p = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getParentComponent(), &root);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(p->GetArrowLength(), 10);
    EXPECT_FLOAT_EQ(p->m_arrowBaseWidth, 6.0f);
    EXPECT_EQ(p->m_shadow.colour, juce::Colour(0x80000000));
    EXPECT_EQ(manager.GetHelpPopovers().size(), 1);

    Enter(*p);
    EXPECT_FALSE(p->isVisible()) << "outside help mode a help popover that follows its enablement stays shut";
}

// Switching the mode on only permits opening; the pointer still has to enter. Switching it off
// closes an open popover without the pointer leaving.
TEST_F(ManagerFixture, HelpModeEnablesHelpPopoversAndTurningItOffClosesThem)
{
    TooltipManager manager;
    auto* p = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    // Value listeners hear about a change on a later message.
    manager.GetHelpModeValue() = true;
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return p->isEnabled(); }));
    Enter(*p);
    EXPECT_TRUE(p->isVisible());

    manager.GetHelpModeValue() = false;
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !p->isEnabled(); }));
    EXPECT_FALSE(p->isVisible());
}

TEST_F(ManagerFixture, OpeningAHelpPopoverClosesTheOthersOfTheSameManagerOnly)
{
    TooltipManager manager, other;
    auto* a = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    auto* b = manager.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
    auto* c = other.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
    // AlwaysEnabled lets the popovers open without help mode, which keeps the mode out of this
    // test.
    for (auto* p : {a, b, c})
        p->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;

    // The popovers b and c share an anchor but not a manager, so c staying open at the end shows
    // that the manager, not the anchor, decides what closes.
    Enter(*a);
    Enter(*c);
    EXPECT_TRUE(a->isVisible()) << "another manager's popover leaves it open";
    Enter(*b);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(c->isVisible());
}

TEST_F(ManagerFixture, UpdateAllHelpTextReachesEveryPopoverOnTheAnchorAndNoOther)
{
    TooltipManager manager;
    auto* a1 = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    auto* a2 = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Below);
    auto* b = manager.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
    // The cast is used unchecked, so GetContent must give a help content even for a popover that
    // has not opened yet, as a1 at the first use.
    const auto title = [](Popover* p)
    { return dynamic_cast<Vantor::HelpPopoverContent*>(p->GetContent())->GetTitle(); };

    // A null anchor matches no popover; it does not stand for all of them.
    manager.UpdateAllHelpText(nullptr, {"NEW", 1, "x", {}, {}});
    EXPECT_EQ(title(a1), "HOME");

    // A shown popover is resized at once.
    a1->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    Enter(*a1);
    const auto widthBefore = a1->GetContent()->getWidth();
    manager.UpdateAllHelpText(&first, {"A MUCH LONGER TITLE THAN BEFORE", 1, "x", {}, {}});
    EXPECT_EQ(title(a1), "A MUCH LONGER TITLE THAN BEFORE");
    EXPECT_EQ(title(a2), "A MUCH LONGER TITLE THAN BEFORE");
    EXPECT_EQ(title(b), "HOME");
    EXPECT_GT(a1->GetContent()->getWidth(), widthBefore);
    // The holder adds a frame of one pixel on each side, hence the 2.
    EXPECT_EQ(a1->GetHolder().getWidth(), a1->GetContent()->getWidth() + 2);
}

// Working out texts is put off until they are needed. Two providers given before opening cost no
// call, the opening calls the latest one once, and from then on a new provider is called as soon
// as it is given.
TEST_F(ManagerFixture, HelpTextsFromAProviderAreWorkedOutWhenThePopoverFirstOpens)
{
    TooltipManager manager;
    auto* shut = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    auto* open = manager.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
    open->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    shut->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    // HasContent asks without touching the content, which has to come before any look at the
    // content itself.
    EXPECT_FALSE(shut->HasContent()) << "a help popover has nothing made before it opens";

    int asked = 0;
    // Builds a provider that counts its calls in asked, so the test can tell when texts are worked
    // out and not just which ones end up shown.
    const auto titled = [&asked](const char* title)
    {
        return [&asked, title]
        {
            ++asked;
            return Vantor::HelpPopoverContent::HelpDetails{title, 1, "x", {}, {}};
        };
    };
    manager.UpdateAllHelpText(&first, titled("FIRST"));
    manager.UpdateAllHelpText(&first, titled("SECOND"));
    EXPECT_EQ(asked, 0);

    Enter(*shut);
    ASSERT_TRUE(shut->isVisible());
    const auto title = [](Popover* p)
    { return dynamic_cast<Vantor::HelpPopoverContent*>(p->GetContent())->GetTitle(); };
    EXPECT_EQ(title(shut), "SECOND") << "the latest texts given";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shut->GetHolder().getWidth(), shut->GetContent()->getWidth() + 2);

    manager.UpdateAllHelpText(&first, titled("A MUCH LONGER TITLE THAN BEFORE"));
    EXPECT_EQ(asked, 2) << "a made popover takes them at once";
    EXPECT_EQ(title(shut), "A MUCH LONGER TITLE THAN BEFORE");

    manager.UpdateAllHelpText(&second, titled("IGNORED"));
    // The plain texts replace the provider waiting on this anchor, so "IGNORED" is never asked for
    // and the count stays at 2.
    manager.UpdateAllHelpText(&second, {"PLAIN", 1, "x", {}, {}});
    Enter(*open);
    EXPECT_EQ(title(open), "PLAIN") << "plain texts given later stand instead of the provider";
    EXPECT_EQ(asked, 2);
}

// The popover b is added between a1 and a2 so that the order within one anchor is tested with
// another anchor's popover in the way.
TEST_F(ManagerFixture, AnAnchorsHelpPopoversAreFoundInTheOrderAddedAndARemovedOneIsLetGo)
{
    TooltipManager manager;
    auto* a1 = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    auto* b = manager.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
    auto* a2 = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Below);
    auto* a3 = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Left);
    EXPECT_EQ(manager.HelpPopoversOf(first), (juce::Array<Popover*>{a1, a2, a3}));
    EXPECT_EQ(manager.HelpPopoversOf(second), (juce::Array<Popover*>{b}));
    EXPECT_TRUE(manager.HelpPopoversOf(root).isEmpty());

    // Deletes the popover, so a2 must not be used after this line.
    manager.RemovePopover(a2);
    EXPECT_EQ(manager.HelpPopoversOf(first), (juce::Array<Popover*>{a1, a3}));
    // The texts reach the popovers left, and nothing of the one deleted.
    manager.UpdateAllHelpText(&first, {"NEW", 1, "x", {}, {}});
    for (auto* p : {a1, a3})
        EXPECT_EQ(dynamic_cast<Vantor::HelpPopoverContent*>(p->GetContent())->GetTitle(), "NEW");

    manager.DeleteAllPopovers();
    EXPECT_TRUE(manager.HelpPopoversOf(first).isEmpty());
    EXPECT_TRUE(manager.HelpPopoversOf(second).isEmpty());
    // Nothing is left on the anchor here. Both calls have to get by with an anchor that has no
    // help popover, and running through is all that is checked.
    manager.UpdateAllHelpText(&first, help);
    manager.CreateHelpGroup(first, {&second});
}

// The root outlives the manager, so popovers left behind would still be counted among its
// children.
TEST_F(ManagerFixture, DeletingTheManagerTakesItsPopoversOutOfTheParent)
{
    {
        TooltipManager manager;
        manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
        manager.AddHelpPopover(root, second, help, 0, Popover::Position::Right);
        EXPECT_EQ(PopoverChildren(), 2);
    }
    EXPECT_EQ(PopoverChildren(), 0);
}

namespace
{
// Fills in fixed or empty values for the settings these tests don't look at; the value and the
// anchor are what differ between calls.
Popover* AddValuePopover(TooltipManager& manager, juce::Component& root, juce::Component& anchor,
                         juce::Value& value)
{
    return manager.AddCommsValuePopover(root, anchor, value, {}, {}, {}, {}, {}, {}, {}, -1, 0.0f, 0.0f, 38,
                                        Popover::Position::Above);
}
} // namespace

// Outside help mode value popovers are enabled and help popovers are not; help mode turns both
// around. Popovers added through AddPopover belong to neither list and keep their state.
TEST_F(ManagerFixture, HelpModeSwapsWhichListReacts)
{
    TooltipManager manager;
    juce::Value value{juce::var(1.0)};
    auto* helpPopover = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    auto* valuePopover = AddValuePopover(manager, root, second, value);
    auto* plain = manager.AddPopover(first, std::make_unique<PopoverTest::SizedContent>(20, 20), root,
                                     Popover::Position::Above);
    EXPECT_TRUE(valuePopover->isEnabled());
    EXPECT_FALSE(valuePopover->GetArrowLength() > 0) << "value popovers have no arrow";
    EXPECT_EQ(valuePopover->m_shadow.colour, juce::Colour(0x80000000));

    manager.GetHelpModeValue() = true;
    // Waiting for the help popover is enough, because the value popovers are switched by the same
    // change and can be checked straight after.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return helpPopover->isEnabled(); }));
    EXPECT_FALSE(valuePopover->isEnabled());
    EXPECT_TRUE(plain->isEnabled()) << "plain popovers are not touched";
    // Created after the switch, this popover hears of no change, so it must take its state from
    // the mode at the time it is added. It is in the list all the same and comes back with the
    // others.
    auto* late = AddValuePopover(manager, root, first, value);
    EXPECT_FALSE(late->isEnabled()) << "one made in help mode stays quiet like the others";

    manager.GetHelpModeValue() = false;
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return valuePopover->isEnabled(); }));
    EXPECT_FALSE(helpPopover->isEnabled());
    EXPECT_TRUE(late->isEnabled());
}

// The help popover is open before either value popover and shares an anchor with the first one,
// yet neither opening closes it.
TEST_F(ManagerFixture, OpeningAValuePopoverClosesTheOtherValuePopoversOnly)
{
    TooltipManager manager;
    juce::Value value{juce::var(1.0)};
    auto* helpPopover = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    helpPopover->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    auto* a = AddValuePopover(manager, root, first, value);
    auto* b = AddValuePopover(manager, root, second, value);

    Enter(*helpPopover);
    Enter(*a);
    EXPECT_TRUE(a->isVisible());
    Enter(*b);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(helpPopover->isVisible());
}

// Which popovers a right press closes depends on the mode at that moment: value popovers outside
// help mode, help popovers inside it. The menu does this from its own mouseDown, even with no
// entries to show.
TEST_F(ManagerFixture, ARightClickClosesThePopoversOfTheKindThatReacts)
{
    TooltipManager manager;
    juce::Value value{juce::var(1.0)};
    auto* helpPopover = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    helpPopover->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    auto* valuePopover = AddValuePopover(manager, root, second, value);
    auto* menu = manager.AddContextMenuToComponent(
        {&first, &second}, [] { return std::vector<Vantor::ContextMenu::MenuDetails>(); }, root);
    EXPECT_EQ(menu->getParentComponent(), &root);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(&menu->getLookAndFeel(), &manager.GetLookAndFeel());

    // Hands the press straight to the menu with the clicked component as its source, then pumps
    // messages, because the menu opens and finishes on a later one.
    const auto rightPress = [&](juce::Component& c)
    {
        menu->mouseDown(PopoverTest::Event(c, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
        TestMessagePump::RunPending(); // no entries: the menu finishes at once
    };

    Enter(*helpPopover);
    Enter(*valuePopover);
    rightPress(second);
    EXPECT_FALSE(valuePopover->isVisible());
    EXPECT_TRUE(helpPopover->isVisible()) << "outside help mode only value popovers close";

    manager.GetHelpModeValue() = true;
    // Without this the manager would not yet have heard of help mode, and the next press would
    // still go by the old one.
    TestMessagePump::RunPending();
    rightPress(first);
    EXPECT_FALSE(helpPopover->isVisible());
}

// Asking for a popup only marks the menu as pending; the entries are fetched on a later message.
// Hiding in between has to cancel that message's work, so the provider is never called.
TEST_F(ManagerFixture, HideContextMenusEndsEveryPendingMenu)
{
    // (Whether the framework's open popups close with them cannot be watched here: a popup of a
    // process without a focused window closes itself.)
    TooltipManager manager;
    int asked = 0;
    auto* pending = manager.AddContextMenuToComponent(
        {&first},
        [&asked]
        {
            ++asked;
            return std::vector<Vantor::ContextMenu::MenuDetails>{{"T", {"a"}, {}, {}, {}}};
        },
        root);
    auto* idle = manager.AddContextMenuToComponent({&second}, {}, root);

    // Hiding with nothing pending has to be harmless, so it is tried before the first menu is
    // asked for.
    manager.HideContextMenus();
    EXPECT_FALSE(pending->IsPending());

    pending->ShowPopupIfNotActive();
    ASSERT_TRUE(pending->IsPending());
    manager.HideContextMenus();
    EXPECT_FALSE(pending->IsPending());
    EXPECT_FALSE(idle->IsPending());

    // Gives the cancelled opening its chance to run; checking the count before this would prove
    // nothing.
    TestMessagePump::RunPending();
    EXPECT_EQ(asked, 0) << "the opening asked for before does not happen";
    EXPECT_FALSE(pending->IsPending());
}

TEST_F(ManagerFixture, AHelpGroupMemberOpensTheAnchorsHelpOnce)
{
    // Declared ahead of the manager so that it is still alive when the manager and its popover are
    // destroyed.
    juce::Component member;
    root.addAndMakeVisible(member);
    member.setBounds(300, 50, 40, 40);

    TooltipManager manager;
    auto* p = manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
    p->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;
    // The null entry is skipped, and naming the same member again in the next call is allowed.
    manager.CreateHelpGroup(first, {&member, nullptr});
    manager.CreateHelpGroup(first, {&member});
    EXPECT_TRUE(p->IsListeningTo(member));

    DesktopMouse mouse(root);
    // Moving the pointer, rather than calling Enter, reaches the popover only through its
    // listening to the member.
    mouse.MoveTo(member);
    EXPECT_TRUE(p->isVisible()) << "pointing at a member opens the anchor's help";
}

// The components were given popovers, a help group and a menu, and all of these go with the
// manager at the end of the inner block. A listener left registered on a component would then be
// called after its object is gone, which the clicks below would bring out.
TEST_F(ManagerFixture, AManagerDeletedBeforeItsAnchorsLeavesThemSafeToUse)
{
    juce::Component member;
    root.addAndMakeVisible(member);
    member.setBounds(300, 50, 40, 40);
    juce::Value value{juce::var(1.0)};

    // Created outside the inner block because the mouse is needed after the manager has been
    // destroyed.
    DesktopMouse mouse(root);
    {
        TooltipManager manager;
        manager.AddHelpPopover(root, first, help, 0, Popover::Position::Right);
        manager.CreateHelpGroup(first, {&member});
        AddValuePopover(manager, root, second, value);
        manager.AddContextMenuToComponent({&first, &second, &member}, {}, root);
    }
    EXPECT_EQ(PopoverChildren(), 0);

    // Every decorated component is pointed at, clicked and right-clicked
    // after its popovers and menus are gone.
    for (auto* c : {&first, &second, &member})
    {
        mouse.MoveTo(*c);
        mouse.Click(*c, juce::ModifierKeys::rightButtonModifier);
        mouse.Click(*c, juce::ModifierKeys::leftButtonModifier);
    }
    TestMessagePump::RunPending();
    // The two anchors and the member are what remains, so the menu has left the root as well as
    // the popovers.
    EXPECT_EQ(root.getNumChildComponents(), 3);
}
