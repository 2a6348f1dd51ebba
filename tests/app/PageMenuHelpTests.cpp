/*
 * Checks the help popovers of the page menu: when they come into being, where they are placed,
 * what they show and what hides or removes them. The fixture puts a MainMenuComponent inside a
 * plain component that plays the page view, and a recording comms manager lets a test grant or
 * drop authorisation at will. Popovers are looked up from two sides, among the page view's
 * children and in the menu's tooltip manager. A test authorises first, because no popover exists
 * before that, and then calls the mouse handlers directly instead of moving a real pointer.
 */
#include "AppTestHelpers.h"
#include "HelpPopoverContent.h"
#include "MainMenuComponent.h"
#include "PaintRecorder.h"
#include "RecordingCommsManager.h"

#include <gtest/gtest.h>

namespace
{
using ContentIdHelpers::PageId;
using Vantor::Popover;

// The component is both the receiver and the origin of the event, which lets a handler tell what
// was hit. The same event serves as a hover and as a press, since the tests choose the handler
// themselves.
juce::MouseEvent EventOn(juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const auto position = component.getLocalBounds().getCentre().toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &component, &component, now, position, now, 1, false);
}

/** The menu inside a stand-in for the page view, which holds its help popovers. */
struct MenuHelpFixture : public ::testing::Test
{
    MenuHelpFixture() : comms(false), menu(std::make_unique<MainMenuComponent>(root, pageValue, comms))
    {
        pageValue = ContentIdHelpers::Home;
        pageView.setBounds(0, 0, 1000, 810);
        pageView.addAndMakeVisible(*menu);
        menu->setBounds(0, 0, 56, 810);
        // The page value was changed after the menu was built, and a page change hides the help.
        // Whatever it posted runs now rather than in the middle of a test.
        AppTest::PumpPending();
    }

    juce::Array<Popover*> PopoversInPageView() const
    {
        juce::Array<Popover*> popovers;
        for (auto* child : pageView.getChildren())
            if (auto* popover = dynamic_cast<Popover*>(child))
                popovers.add(popover);
        return popovers;
    }

    // Finds the popover by the address of its anchor, which is the page's button. Gives null when
    // the tooltip manager holds no popover for that button.
    Popover* PopoverOf(PageId page) const
    {
        for (auto* popover : menu->GetTooltipManager().GetHelpPopovers())
            if (&popover->GetAnchor() == menu->FindItem(page))
                return popover;
        return nullptr;
    }

    // The popover handles the mouse events of its anchor, so the event names the button and not
    // the popover.
    static void Hover(Popover& popover) { popover.mouseEnter(EventOn(popover.GetAnchor())); }

    // The menu is built from root, pageValue and comms, so they must be declared before it. Being
    // last, it is destroyed first, while its parent pageView still exists.
    VantorOrvoVmPath root{"DataRoot"};
    Vantor::EnumValue<PageId> pageValue{ContentIdHelpers::None};
    RecordingCommsManager comms;
    juce::Component pageView;
    std::unique_ptr<MainMenuComponent> menu;
};
} // namespace

TEST_F(MenuHelpFixture, AuthorisationGivesEveryButtonAHelpPopoverInThePageView)
{
    EXPECT_TRUE(PopoversInPageView().isEmpty());
    comms.Authorise();

    EXPECT_EQ(PopoversInPageView().size(), 7);
    for (auto* item : menu->GetItems())
    {
        SCOPED_TRACE(MenuItem::TextFor(item->GetPage()));
        auto* popover = PopoverOf(item->GetPage());
        ASSERT_NE(popover, nullptr);
        // A parent clips its children, so a popover inside the 56 px wide menu would be cut off.
        // It has to be a child of the page view.
        EXPECT_EQ(popover->getParentComponent(), &pageView);
        EXPECT_FALSE(popover->isVisible());
        EXPECT_EQ(popover->m_enablementMode, Popover::EnablementMode::AlwaysEnabled);
        EXPECT_EQ(popover->m_offset, juce::Point<int>(0, 12));
        EXPECT_TRUE(popover->m_followAnchor);

        auto* content = dynamic_cast<Vantor::HelpPopoverContent*>(popover->GetContent());
        ASSERT_NE(content, nullptr);
        const auto& details = menu->GetHelpDetails().at(item->GetPage());
        EXPECT_EQ(content->GetTitle(), details.m_title);
        EXPECT_EQ(content->GetPageText(0), details.m_page1Text);
    }
}

TEST_F(MenuHelpFixture, HoveringAButtonShowsItsHelpToTheRightOutsideHelpMode)
{
    comms.Authorise();
    // Guards the premise of the test: the help must appear on hover although help mode is off.
    ASSERT_FALSE(menu->GetTooltipManager().GetHelpModeValue().getValue());

    auto* setup = menu->FindItem(ContentIdHelpers::ControlSetup);
    auto* popover = PopoverOf(ContentIdHelpers::ControlSetup);
    ASSERT_NE(popover, nullptr);
    Hover(*popover);
    ASSERT_TRUE(popover->isVisible());

    // Right of the button, centred on it, then 12 px lower.
    const auto hh = popover->GetHolder().getHeight();
    // The button's bounds are used unconverted, which holds because the menu stands at the page
    // view's origin. For example, a button 56 px high at y = 112 with a holder 100 px high puts
    // the bubble at 112 - 22 + 12 = 102.
    const auto bubble = popover->GetBubbleBounds();
    EXPECT_EQ(popover->GetPlacedSide(), Popover::Position::Right);
    EXPECT_EQ(bubble.getX(), setup->getRight());
    EXPECT_EQ(bubble.getY(), setup->getY() - (hh - setup->getHeight()) / 2 + 12);

    // Hovering another button closes the first one's help.
    auto* mix = PopoverOf(ContentIdHelpers::PluginMixer);
    Hover(*mix);
    EXPECT_TRUE(mix->isVisible());
    EXPECT_FALSE(popover->isVisible());
}

TEST_F(MenuHelpFixture, EveryButtonsHelpShowsItsOneLineDescriptionOnOneLine)
{
    comms.Authorise();
    for (auto* item : menu->GetItems())
    {
        SCOPED_TRACE(MenuItem::TextFor(item->GetPage()));
        auto* popover = PopoverOf(item->GetPage());
        ASSERT_NE(popover, nullptr);
        Hover(*popover);
        ASSERT_TRUE(popover->isVisible());
        auto* content = popover->GetContent();
        ASSERT_NE(content, nullptr);

        // Below the 17 px title strip the page's letters stand on one line, all of them.
        const auto record = Vantor::PaintRecorder::Paint(*content);
        juce::Range<float> centres;
        juce::String drawn;
        for (const auto& mark : record.marks)
            if (mark.kind == Vantor::PaintRecorder::Mark::Kind::glyph && mark.bounds.getY() >= 17.0f &&
                !juce::CharacterFunctions::isWhitespace(mark.character))
            {
                const auto y = mark.bounds.getCentreY();
                // The first letter starts the range at its own centre. Joining it to the default
                // range, which starts at 0, would stretch the result up to the top and fail the
                // check below.
                centres = drawn.isEmpty() ? juce::Range<float>(y, y) : centres.getUnionWith(y);
                drawn += juce::String::charToString(mark.character);
            }
        const auto& details = menu->GetHelpDetails().at(item->GetPage());
        // Blanks were skipped while collecting, so they are taken out of the expected text too.
        EXPECT_EQ(drawn, details.m_page1Text.removeCharacters(" "));
        // Letters of one line lie within half a line of one another (descenders and capitals
        // included); the next line stands a whole line lower.
        EXPECT_LT(centres.getLength(), 7.0f) << "\"" << details.m_page1Text << "\" breaks into lines";
    }
}

TEST_F(MenuHelpFixture, APressOnAButtonOrAPageChangeHidesTheHelp)
{
    comms.Authorise();
    auto* mixItem = menu->FindItem(ContentIdHelpers::PluginMixer);
    auto* popover = PopoverOf(ContentIdHelpers::PluginMixer);

    Hover(*popover);
    // Both presses go to the menu's own handler; only the component named in the event differs.
    menu->mouseDown(EventOn(*menu));
    EXPECT_TRUE(popover->isVisible()) << "a press on the column itself is ignored";
    menu->mouseDown(EventOn(*mixItem));
    EXPECT_FALSE(popover->isVisible());

    Hover(*popover);
    pageValue = ContentIdHelpers::ControlSetup;
    // The page change reaches the menu later, through the message loop, so the hiding is waited
    // for. The press above acts at once.
    EXPECT_TRUE(AppTest::PumpUntil([&] { return !popover->isVisible(); }));
}

TEST_F(MenuHelpFixture, LosingTheConnectionOrDeletingTheMenuLeavesNoPopoverBehind)
{
    comms.Authorise();
    Hover(*PopoverOf(ContentIdHelpers::Home));
    comms.LoseConnection();
    EXPECT_TRUE(PopoversInPageView().isEmpty());
    EXPECT_TRUE(menu->GetTooltipManager().GetHelpPopovers().isEmpty());

    comms.Authorise();
    EXPECT_EQ(PopoversInPageView().size(), 7);
    menu.reset();
    // The popovers are children of the page view, not of the menu, so deleting the menu has to
    // take them away as well.
    EXPECT_TRUE(PopoversInPageView().isEmpty());
}

TEST(MenuHelp, AMenuAuthorisedBeforeItHasAParentAddsItsHelpOncePlaced)
{
    RecordingCommsManager comms(false);
    Vantor::EnumValue<PageId> pageValue{ContentIdHelpers::Home};
    MainMenuComponent menu(VantorOrvoVmPath("DataRoot"), pageValue, comms);
    menu.setBounds(0, 0, 56, 810);
    comms.Authorise();
    EXPECT_EQ(menu.GetItems().size(), 7);
    // The buttons exist by now, but without a parent there is nothing to hold the popovers.
    EXPECT_TRUE(menu.GetTooltipManager().GetHelpPopovers().isEmpty());

    // Declared after the menu and so destroyed before it. A component does not delete its
    // children, so the menu is merely detached.
    juce::Component pageView;
    pageView.addAndMakeVisible(menu);
    EXPECT_EQ(menu.GetTooltipManager().GetHelpPopovers().size(), 7);
    for (auto* popover : menu.GetTooltipManager().GetHelpPopovers())
        EXPECT_EQ(popover->getParentComponent(), &pageView);
}
