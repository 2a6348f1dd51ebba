#include "PopoverTestSupport.h"
#include "TestMessagePump.h"
#include "TooltipManager.h"

#include <gtest/gtest.h>

namespace
{
using Vantor::Popover;
using Vantor::TooltipManager;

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

    static void Enter(Popover& p) { p.mouseEnter(PopoverTest::Event(p.GetAnchor())); }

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
    for (auto* p : {a, b, c})
        p->m_enablementMode = Popover::EnablementMode::AlwaysEnabled;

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
    const auto title = [](Popover* p) {
        return dynamic_cast<Vantor::HelpPopoverContent*>(p->GetContent())->GetTitle();
    };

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
    EXPECT_EQ(a1->GetHolder().getWidth(), a1->GetContent()->getWidth() + 2);
}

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
