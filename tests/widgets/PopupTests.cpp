/*
 * Checks modal popups: a cover that fills a host component, a dialog panel on it holding the
 * content, and a manager that adds popups to the host and tracks a page. A shared boolean value
 * drives everything: setting it shows the cover and the dialog, while clearing it starts a fade
 * that hides them only when it ends. Tests therefore deliver value changes and move the fade's
 * clock by hand. Layout checks change the host and page bounds and follow where the panel ends up.
 * The content holds a bound widget, so its subscriptions show who registers it and when.
 */
#include "RecordingCommsManager.h"
#include "TestBoundWidget.h"
#include "TestMessagePump.h"
#include "VantorPopupManager.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

using WidgetTest::Left;
using WidgetTest::Mouse;

namespace
{
const juce::String kPath{"DataRoot.Home.Report"};

struct Content : VantorOrvo::ContentContainer
{
    explicit Content(RecordingCommsManager& comms) : widget(comms, kPath, true) { addAndMakeVisible(widget); }
    TestBoundWidget widget;
};

// The zone is the host a popup covers, and the page inside it is the component whose area places
// the panel.
struct PopupTest : ::testing::Test
{
    RecordingCommsManager comms;
    juce::Component zone;
    juce::Component page;

    PopupTest()
    {
        zone.setBounds(0, 0, 1000, 800);
        page.setBounds(0, 0, 1000, 800);
        zone.addAndMakeVisible(page);
    }

    std::unique_ptr<VantorPopupWithContent> Make()
    {
        auto popup = std::make_unique<VantorPopupWithContent>(512, 150, std::make_unique<Content>(comms),
                                                              "Report", juce::Colour(0xff27292b),
                                                              juce::Colour(0xff181a1c), juce::Font(14.0f));
        return popup;
    }

    static void Deliver(VantorPopupWithContent& popup)
    {
        // A juce::Value normally tells its listeners later, through the message loop. Passing true
        // calls them at once, so a test sees the popup react without pumping.
        popup.m_shown.getValueSource().sendChangeMessage(true);
    }
};
} // namespace

TEST_F(PopupTest, ThePanelFitsTheContentAndGrowsOnceForActionButtons)
{
    auto popup = Make();
    auto& dialog = popup->GetDialog();
    // The panel adds 100 px to the content's width and 120 to its height: 512 by 150 becomes 612
    // by 270.
    EXPECT_EQ(dialog.getWidth(), 612);
    EXPECT_EQ(dialog.getHeight(), 270);
    EXPECT_EQ(dialog.m_minimumHeight, dialog.m_maximumHeight) << "not resizable";
    EXPECT_FALSE(popup->isVisible());

    popup->AddActionButton("OK", [] {});
    // The first button adds a 38 px row; later buttons share it, so the height stays at 308.
    EXPECT_EQ(dialog.getHeight(), 308);
    popup->AddActionButton("A much longer caption", [] {});
    EXPECT_EQ(dialog.getHeight(), 308);

    for (int i = 0; i < popup->GetNumActionButtons(); ++i)
    {
        auto* button = popup->GetActionButton(i);
        EXPECT_GE(button->getWidth(), 50);
        EXPECT_EQ(button->getHeight(), 21);
        EXPECT_EQ(button->getBottom(), dialog.m_contentArea.getHeight() - 17);
    }
    EXPECT_LT(popup->GetActionButton(0)->getRight(), popup->GetActionButton(1)->getX());
    EXPECT_GT(popup->GetActionButton(0)->getX(), 19) << "space around every button";

    popup->ResizePopupForContentSize(300, 100);
    // The 38 is the button row and the other three terms are the fixed 120 px, so resizing the
    // content must keep the row.
    EXPECT_EQ(dialog.getHeight(), 100 + 38 + 20 + 4 + 96);
    EXPECT_EQ(popup->GetContent()->getWidth(), 300);
}

TEST_F(PopupTest, CentresThePanelOverTheTrackedComponentAndKeepsItInside)
{
    auto popup = Make();
    VantorPopupManager manager;
    manager.RegisterPopupToBeManaged(popup.get());
    manager.AddPopups(&page, &zone);
    popup->setBounds(zone.getLocalBounds());

    auto& dialog = popup->GetDialog();
    // The panel is centred in the drag limits, not on the page. Those reach 32 px past each side,
    // 8 above and 56 below, so the vertical centre is 424 and the top 424 - 135 = 289.
    EXPECT_EQ(dialog.getPosition(), juce::Point<int>(194, 289));
    EXPECT_EQ(dialog.m_dragLimits, juce::Rectangle<int>(-32, -8, 1064, 864));

    popup->m_shown = true;
    Deliver(*popup);
    EXPECT_TRUE(popup->isVisible());
    // Stands for a drag by the user. While the popup is open, a resize keeps this position as far
    // as the limits allow instead of centring again.
    dialog.setTopLeftPosition(400, 500);
    page.setBounds(0, 0, 700, 600); // the window shrinks while open
    // The limits now end at 732 and 656. The panel would reach 1012 and 770, so it moves back to
    // 120 and 386.
    EXPECT_EQ(dialog.getPosition(), juce::Point<int>(700 + 48 - 16 - 612, 600 + 72 - 16 - 270))
        << "the dragged position stays, clamped 16 px inside";

    page.setBounds(0, 0, 300, 200);
    // The limits are 364 by 264, smaller than the 612 by 270 panel, so no position would fit.
    EXPECT_EQ(dialog.getPosition(), juce::Point<int>(120, 386)) << "too small: left where it is";
    EXPECT_EQ(dialog.m_dragLimits, juce::Rectangle<int>(-32, -8, 364, 264));

    page.setBounds(0, 0, 0, 200);
    EXPECT_EQ(dialog.m_dragLimits, juce::Rectangle<int>(-32, -8, 364, 264))
        << "an empty area changes nothing";
}

TEST_F(PopupTest, ThePopupCoversItsHostAsTheWindowGrowsAndShrinks)
{
    auto popup = Make();
    VantorPopupManager manager;
    manager.RegisterPopupToBeManaged(popup.get());
    manager.AddPopups(&page, &zone);
    popup->setBounds(zone.getLocalBounds());

    // The window grows: the host first, then the page it lays out; the panel is centred on the
    // page again and lies inside the cover, where clicks reach it.
    zone.setBounds(0, 0, 1800, 1000);
    page.setBounds(0, 0, 1800, 1000);
    // Measures the content area in the cover's coordinates. The whole dialog would not do, since
    // its limits reach past the page.
    const auto panelInside = [&]
    {
        auto& panel = popup->GetDialog().m_contentArea;
        return popup->getLocalBounds().contains(popup->getLocalArea(&panel, panel.getLocalBounds()));
    };
    EXPECT_EQ(popup->getBounds(), zone.getLocalBounds());
    EXPECT_TRUE(panelInside());

    popup->m_shown = true;
    Deliver(*popup);
    zone.setBounds(0, 0, 900, 700);
    page.setBounds(0, 0, 900, 700);
    EXPECT_EQ(popup->getBounds(), zone.getLocalBounds()) << "and shrinks with it while open";
    EXPECT_TRUE(panelInside());
}

TEST_F(PopupTest, ClicksBesideThePanelCloseItAndClicksOnItDoNot)
{
    auto popup = Make();
    zone.addAndMakeVisible(*popup);
    popup->setBounds(zone.getLocalBounds());
    popup->resized();
    popup->m_shown = true;
    Deliver(*popup);
    auto& dialog = popup->GetDialog();

    // The event names the dialog as its component, which is how the popup tells a press on the
    // panel from one beside it.
    popup->mouseDown(Mouse(dialog, {100.0f, 30.0f}, Left()));
    EXPECT_TRUE((bool)popup->m_shown.getValue()) << "the title bar";

    popup->mouseDown(Mouse(*popup, {5.0f, 5.0f}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE((bool)popup->m_shown.getValue()) << "a right-button press";

    popup->mouseDown(Mouse(*popup, {5.0f, 5.0f}, Left()));
    EXPECT_FALSE((bool)popup->m_shown.getValue());
    EXPECT_TRUE(popup->isVisible()) << "visible until the fade ends";

    // A clock far in the future makes a single step finish the fade, so the test does not wait for
    // real time.
    dialog.GetAnimator().clock = [] { return 1.0e12; };
    dialog.GetAnimator().Step();
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupTest, ASharedShownValueOpensAndClosesThePopupAndItsDialog)
{
    auto popup = Make();
    zone.addAndMakeVisible(*popup);
    popup->setBounds(zone.getLocalBounds());
    auto& dialog = popup->GetDialog();

    juce::Value source{true};
    // From here on the popup and the source share one value, so a change on either side reaches
    // the other.
    popup->ReferShownValueTo(source);
    EXPECT_TRUE(popup->isVisible()) << "takes on the source's state at once";
    EXPECT_TRUE(dialog.isVisible());

    // Closing from the dialog's own cross reaches the source.
    dialog.GetCloseButton().triggerClick();
    // The click is posted as a message, so the source is cleared only once the pump has run.
    TestMessagePump::RunPending();
    EXPECT_FALSE((bool)source.getValue());
    dialog.GetAnimator().clock = [] { return 1.0e12; };
    dialog.GetAnimator().Step();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(dialog.isVisible());

    // And the source opens both again.
    source = true;
    TestMessagePump::RunPending();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PopupTest, TheManagerPlacesAndRegistersOnce)
{
    auto popup = Make();
    auto late = Make();
    VantorPopupManager manager;
    manager.AddPopups(&page, &zone);
    // Popups are added once. A call that finds none must not use up that one time, or popups
    // registered afterwards would never be placed.
    EXPECT_FALSE(manager.ArePopupsAdded()) << "no popups yet: the next call tries again";

    manager.RegisterPopupToBeManaged(popup.get());
    // A null popup is ignored, and the next AddPopups call still works.
    manager.RegisterPopupToBeManaged(nullptr);
    manager.AddPopups(&page, &zone);
    manager.RegisterPopupToBeManaged(late.get());
    manager.AddPopups(&page, &zone);

    auto& widget = static_cast<Content*>(popup->GetContent())->widget;
    // The second AddPopups call does nothing: the widget is not registered twice, and the late
    // popup stays without a parent.
    EXPECT_EQ(comms.CountRegistrations(&widget, kPath + ".InputValid"), 1);
    EXPECT_EQ(popup->getParentComponent(), &zone);
    EXPECT_EQ(late->getParentComponent(), nullptr) << "registered after the popups were added";

    popup.reset();
    // Destroying the popup also ends its content's subscriptions, one for each validity node.
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray(kPath + ".InputValid", kPath + ".OutputValid"));
}

TEST_F(PopupTest, WithoutAPopupParentThePopupJoinsTheOwnersTree)
{
    auto popup = Make();
    VantorPopupManager manager;
    manager.RegisterPopupToBeManaged(popup.get());
    manager.AddPopups(&page, nullptr);
    EXPECT_EQ(popup->getParentComponent(), &page);
    EXPECT_TRUE(comms.Subscribed().isEmpty()) << "the owner's registration reaches it";

    // Plays the owner's registration, which subscribes both validity nodes of the content.
    popup->RegisterChildren();
    EXPECT_EQ(comms.Subscribed().size(), 2);
    popup->DeregisterChildren();
    // Clears the unsubscriptions just made, so that the last check sees only what destruction
    // does: nothing is left to end a second time.
    comms.ClearLog();
    popup.reset();
    EXPECT_TRUE(comms.Unsubscribed().isEmpty());
}

TEST(MouseBlocker, TakesPressesAndPaintsItsColour)
{
    juce::Component page;
    page.setBounds(0, 0, 100, 100);
    // getComponentAt finds nothing in an invisible component, so the page has to be made visible
    // first.
    page.setVisible(true);
    VantorMouseBlockerComponent blocker(juce::Colours::orange);
    page.addAndMakeVisible(blocker);
    blocker.setBounds(page.getLocalBounds());
    EXPECT_EQ(page.getComponentAt(50, 50), &blocker);
    EXPECT_EQ(WidgetTest::PixelOf(blocker, 5, 5), juce::Colours::orange);
}
