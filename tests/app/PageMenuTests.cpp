/*
 * Checks which buttons the page menu offers, which of them are visible, how they are stacked, and
 * how clicks and device reports act on the page value; the last tests cover the colours of the
 * home button. A report is injected into the recording comms manager, which leads the menu to post
 * an update, and the effect can be seen once the message loop has been pumped. Tests therefore
 * authorise first, since until then the menu has just the home button, then inject, pump and look.
 * The page value is shared between the fixture and the menu, so a test can both set it and watch
 * the menu change it.
 */
#include "AppTestHelpers.h"
#include "HomeMenuItem.h"
#include "MainMenuComponent.h"
#include "RecordingCommsManager.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

namespace
{
using ContentIdHelpers::PageId;

// The menu has no parent and is on no screen here. Its size is set by hand and its handlers are
// called directly.
struct MenuFixture : public ::testing::Test
{
    MenuFixture() : comms(false), menu(std::make_unique<MainMenuComponent>(root, pageValue, comms))
    {
        pageValue = ContentIdHelpers::Home;
        menu->setBounds(0, 0, 56, 810);
        AppTest::PumpPending();
    }

    juce::Array<PageId> ItemPages() const
    {
        juce::Array<PageId> pages;
        for (auto* item : menu->GetItems())
            pages.add(item->GetPage());
        return pages;
    }

    // Reads each button's own visibility flag, which does not depend on the menu being on screen.
    // The pages come in the menu's order.
    juce::Array<PageId> VisiblePages() const
    {
        juce::Array<PageId> pages;
        for (auto* item : menu->GetItems())
            if (item->isVisible())
                pages.add(item->GetPage());
        return pages;
    }

    /** Injects a device report and runs the update it posts. */
    void Report(const char* leaf, int value)
    {
        const auto path = juce::String("DataRoot.HomePage.") + leaf;
        // The name picks the type of the value: "NumTalonDevices" with 2 is sent as the integer 2,
        // "IsBrisaConnected" with 1 as the boolean true. A new integer leaf has to start with
        // "Num" to be sent correctly.
        if (juce::String(leaf).startsWith("Num"))
            comms.InjectInt(path, value);
        else
            comms.InjectBool(path, value != 0);
        AppTest::PumpPending();
    }

    // The menu is built from the three members above it, so it has to be declared after them; it
    // is also destroyed before them.
    VantorOrvoVmPath root{"DataRoot"};
    Vantor::EnumValue<PageId> pageValue{ContentIdHelpers::None};
    RecordingCommsManager comms;
    std::unique_ptr<MainMenuComponent> menu;
};
} // namespace

TEST_F(MenuFixture, OffersOnlyTheHomeButtonUntilAuthorisedThenTheDeviceIndependentPages)
{
    EXPECT_EQ(ItemPages(), juce::Array<PageId>({ContentIdHelpers::Home}));
    EXPECT_FALSE(menu->GetOptionsToggle()->isEnabled());

    comms.Authorise();
    EXPECT_EQ(ItemPages(),
              juce::Array<PageId>({ContentIdHelpers::Home, ContentIdHelpers::ControlSetup,
                                   ContentIdHelpers::PluginMixer, ContentIdHelpers::BrisaMixer,
                                   ContentIdHelpers::MistralMixer, ContentIdHelpers::TalonLayerConfig,
                                   ContentIdHelpers::SpireLayerConfig}));
    // The four buttons that depend on a device are created at authorisation but stay hidden until
    // a report makes their page available.
    EXPECT_EQ(VisiblePages(), juce::Array<PageId>({ContentIdHelpers::Home, ContentIdHelpers::ControlSetup,
                                                   ContentIdHelpers::PluginMixer}));
    for (const auto* leaf : {"NumTalonDevices", "NumSpireDevices", "IsBrisaConnected", "IsMistralConnected"})
        EXPECT_TRUE(comms.Subscribed().contains(juce::String("DataRoot.HomePage.") + leaf)) << leaf;
    EXPECT_EQ(menu->FindItem(ContentIdHelpers::PluginMixer)->getButtonText(), "Mix");
    EXPECT_EQ(menu->GetHelpDetails().at(ContentIdHelpers::TalonLayerConfig).m_title, "Vantor Talon");
}

TEST_F(MenuFixture, DeviceReportsShowAndHideTheirPagesButtons)
{
    comms.Authorise();

    Report("NumTalonDevices", 0); // a first report of none is stored, the button stays hidden
    EXPECT_FALSE(menu->FindItem(ContentIdHelpers::TalonLayerConfig)->isVisible());
    // The return value says whether the stored availability changed. The report of 0 has already
    // stored false.
    EXPECT_FALSE(menu->StoreOrUpdatePageAvailability(ContentIdHelpers::TalonLayerConfig, false))
        << "the same availability again is no change";

    Report("NumTalonDevices", 2);
    Report("IsMistralConnected", 1);
    EXPECT_TRUE(menu->FindItem(ContentIdHelpers::TalonLayerConfig)->isVisible());
    EXPECT_TRUE(menu->FindItem(ContentIdHelpers::MistralMixer)->isVisible());
    EXPECT_FALSE(menu->FindItem(ContentIdHelpers::SpireLayerConfig)->isVisible()) << "never reported";

    // An unparsable body is dropped; an empty one is the default (none).
    comms.InjectBody("DataRoot.HomePage.NumTalonDevices", std::string("\xff\xff\xff", 3));
    AppTest::PumpPending();
    // The count of 2 reported earlier still applies. Had the bad body been read as 0, the button
    // would be hidden here.
    EXPECT_TRUE(menu->FindItem(ContentIdHelpers::TalonLayerConfig)->isVisible());
    comms.InjectBody("DataRoot.HomePage.NumTalonDevices", {});
    AppTest::PumpPending();
    EXPECT_FALSE(menu->FindItem(ContentIdHelpers::TalonLayerConfig)->isVisible());
}

TEST_F(MenuFixture, ADisconnectedInterfaceOnScreenSendsThePageHomeAndHidesItsButton)
{
    comms.Authorise();
    Report("IsBrisaConnected", 1);
    // The page has to be on screen before its device goes away, otherwise there would be nothing
    // to send home.
    pageValue = ContentIdHelpers::BrisaMixer;
    AppTest::PumpPending();

    Report("IsBrisaConnected", 0);
    EXPECT_EQ(pageValue.Get(), ContentIdHelpers::Home);
    EXPECT_FALSE(menu->FindItem(ContentIdHelpers::BrisaMixer)->isVisible());
}

TEST_F(MenuFixture, APostedVisibilityUpdateOutlivedByItsMenuDoesNothing)
{
    comms.Authorise();
    // Injected directly because Report would pump the message loop and run the update while the
    // menu still exists.
    comms.InjectInt("DataRoot.HomePage.NumSpireDevices", 1); // posts the update
    menu.reset();
    AppTest::PumpPending(); // must not touch the deleted menu
    // There is no state left to compare; the test passes if pumping gets through without a crash.
    SUCCEED();
}

TEST_F(MenuFixture, StacksVisibleButtonsBelowTheToggleAndCutsThemToTheHeight)
{
    comms.Authorise();
    // Makes all seven buttons visible, since hidden ones take no part in the stacking.
    for (const auto* leaf : {"NumTalonDevices", "NumSpireDevices", "IsBrisaConnected", "IsMistralConnected"})
        Report(leaf, 1);

    struct Case
    {
        int height;
        std::vector<int> itemHeights;
        juce::Rectangle<int> toggle;
    };
    // The toggle takes the top 56 px. At 448 the rest is 392 = 7 * 56, an exact fit. At 300 it is
    // 244, enough for four buttons and 20 px of the fifth. At 40 nothing is left. The 22 px toggle
    // is centred in its area: (56 - 22) / 2 = 17, and (40 - 22) / 2 = 9 when the menu is lower
    // than 56.
    const Case cases[] = {
        {448, {56, 56, 56, 56, 56, 56, 56}, {17, 17, 22, 22}},
        {300, {56, 56, 56, 56, 20, 0, 0}, {17, 17, 22, 22}},
        {40, {0, 0, 0, 0, 0, 0, 0}, {17, 9, 22, 22}},
    };
    for (const auto& c : cases)
    {
        menu->setSize(56, c.height);
        std::vector<int> heights;
        for (auto* item : menu->GetItems())
            heights.push_back(item->getHeight());
        EXPECT_EQ(heights, c.itemHeights) << c.height;
        EXPECT_EQ(menu->GetItems()[0]->getY(), juce::jmin(56, c.height)) << c.height;
        if (menu->GetOptionsToggle()->GetFrameWidth() > 0)
        {
            EXPECT_EQ(menu->GetOptionsToggle()->getBounds(), c.toggle) << c.height;
        }
    }
}

TEST_F(MenuFixture, ALeftClickSelectsThePageARightClickDoesNot)
{
    comms.Authorise();
    auto* mix = menu->FindItem(ContentIdHelpers::PluginMixer);
    const auto centre = mix->getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    auto source = juce::Desktop::getInstance().getMainMouseSource();

    const auto press = [&](juce::ModifierKeys mods)
    {
        return juce::MouseEvent(source, centre, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, mix, mix, now, centre,
                                now, 1, false);
    };

    // The right press comes first, while the page is still Home, so an unchanged value shows that
    // it was ignored.
    mix->mouseDown(press(juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    AppTest::PumpPending();
    EXPECT_EQ(pageValue.Get(), ContentIdHelpers::Home);

    mix->mouseDown(press(juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)));
    AppTest::PumpPending();
    EXPECT_EQ(pageValue.Get(), ContentIdHelpers::PluginMixer);
    EXPECT_TRUE(mix->getToggleState()) << "the button follows the page value";
    EXPECT_FALSE(menu->FindItem(ContentIdHelpers::Home)->getToggleState());
}

TEST_F(MenuFixture, ReconnectingRebuildsTheButtonsAndWaitsForFreshReports)
{
    comms.Authorise();
    Report("NumTalonDevices", 1);
    comms.LoseConnection();

    EXPECT_EQ(ItemPages(), juce::Array<PageId>({ContentIdHelpers::Home}));
    for (const auto* leaf : {"NumTalonDevices", "NumSpireDevices", "IsBrisaConnected", "IsMistralConnected"})
        EXPECT_TRUE(comms.Unsubscribed().contains(juce::String("DataRoot.HomePage.") + leaf)) << leaf;

    comms.Authorise();
    // The Talon button was visible before the loss. It is hidden again because the earlier report
    // does not carry over to the new connection.
    EXPECT_EQ(VisiblePages(), juce::Array<PageId>({ContentIdHelpers::Home, ContentIdHelpers::ControlSetup,
                                                   ContentIdHelpers::PluginMixer}));
}

//==============================================================================
TEST(HomeMenuItem, ColourStateRulesFirstMatchWins)
{
    using namespace Vantor::ZelProperties;
    struct Case
    {
        UpdaterState state;
        bool firmware;
        int expected;
    };
    // Without the firmware flag the updater state decides: 0 for nothing to do, 1 for a download
    // offered or running, 2 for an installer ready or running. With the flag the result is 1, even
    // for InstallerReady, which alone would give 2.
    const Case cases[] = {
        {UpToDate, false, 0},      {Checking, false, 0},       {DownloadAvailable, false, 1},
        {Downloading, false, 1},   {InstallerReady, false, 2}, {Installing, false, 2},
        {InstallerReady, true, 1}, {UpToDate, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeMenuItem::ColourStateFor(c.state, c.firmware), c.expected)
            << c.state << " " << c.firmware;
}

// Without the mouse the badge has the plain widget colour. Under it 0xb3 (179) becomes 255 - 76 /
// 1.3 = 196 (0xc4), 0x66 (102) becomes 255 - 153 / 1.3 = 137 (0x89), and 0xff stays as it is.
TEST(HomeMenuItem, BadgeBrightensUnderTheMouse)
{
    EXPECT_EQ(HomeMenuItem::BadgeColourFor(2, false), VarnixGUICommon::GreenWidgetColour);
    EXPECT_EQ(HomeMenuItem::BadgeColourFor(1, false), VarnixGUICommon::OrangeWidgetColour);
    // 0xffffb366: each channel c becomes 255 - (255 - c) / 1.3, truncated.
    EXPECT_EQ(HomeMenuItem::BadgeColourFor(1, true), juce::Colour(0xffffc489));
}

TEST_F(MenuFixture, HomeButtonFollowsTheUpdaterAndTheFirmwareFlag)
{
    comms.Authorise();
    auto* home = dynamic_cast<HomeMenuItem*>(menu->FindItem(ContentIdHelpers::Home));
    ASSERT_NE(home, nullptr);
    home->setSize(56, 56);

    const auto setUpdater = [&](int state)
    {
        comms.InjectInt(HomeMenuItem::kUpdaterStatePath, state);
        AppTest::PumpPending();
    };
    // Paints the button afresh at each call, so the pixel shows the current state. The point (3,
    // 4) lies inside the badge when the button is 56 by 56.
    const auto badgePixel = [&] { return AppTest::Render(*home).getPixelAt(3, 4); };

    setUpdater(Vantor::ZelProperties::DownloadAvailable);
    EXPECT_EQ(static_cast<int>(home->GetColourState().getValue()), 1);
    EXPECT_EQ(home->findColour(juce::DrawableButton::textColourOnId), VarnixGUICommon::OrangeWidgetColour);
    EXPECT_EQ(badgePixel(), VarnixGUICommon::OrangeWidgetColour);

    setUpdater(Vantor::ZelProperties::InstallerReady);
    EXPECT_EQ(home->findColour(juce::DrawableButton::textColourOnId), VarnixGUICommon::GreenWidgetColour);
    EXPECT_EQ(badgePixel(), VarnixGUICommon::GreenWidgetColour);

    // The updater is still at InstallerReady, so the step from 2 back to 1 comes from the firmware
    // flag alone.
    comms.InjectBool(HomeMenuItem::kFirmwareUpdatePath, true);
    AppTest::PumpPending();
    EXPECT_EQ(static_cast<int>(home->GetColourState().getValue()), 1) << "firmware comes first";

    comms.InjectBool(HomeMenuItem::kFirmwareUpdatePath, false);
    comms.InjectBody(HomeMenuItem::kUpdaterStatePath, {}); // empty body: up to date
    AppTest::PumpPending();
    EXPECT_EQ(static_cast<int>(home->GetColourState().getValue()), 0);
    EXPECT_EQ(home->findColour(juce::DrawableButton::textColourOnId),
              VarnixGUICommon::SelectedMenuItemTextColour);
    // In state 0 the pixel must show neither badge colour; what it does show is left open.
    EXPECT_NE(badgePixel(), VarnixGUICommon::OrangeWidgetColour);
    EXPECT_NE(badgePixel(), VarnixGUICommon::GreenWidgetColour);
}
