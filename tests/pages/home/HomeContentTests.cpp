/*
 * Drives the home page's content and option panel together, side by side in one zone, with
 * recording doubles in place of the connection, file dialogs, link opener and message boxes. A
 * test calls Build(), then acts as the core by injecting values into comms, or as the user by
 * pressing buttons. It then reads back bounds, visibility, popup state or the recorded commands.
 * The connection state lives in two places, the status value and comms, and the fixture's helpers
 * change both together. Where an effect travels through the message queue, the test pumps pending
 * messages before it checks.
 */
#include "ExportReportConfirmationPopup.h"
#include "HomeContent.h"
#include "HomePageOptions.h"
#include "RecordingCommsManager.h"
#include "RecordingFileDialogs.h"
#include "RecordingLinkOpener.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorPopupZone.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

namespace
{
// These are path prefixes: a test appends a leaf such as ".BoolLedState" to inject a value, or
// ".SendOff" to look for a recorded command.
const juce::String kCalibration = "DataRoot.HomePage.CalibrationPopup.CalibrationActive";
const juce::String kAdd = "DataRoot.HomePage.AddNewVirtualTalon";
const juce::String kRemove = "DataRoot.HomePage.RemoveVirtualTalon";

/** The shell's content zone as far as the home page cares: the host of its popups. */
class TestZone : public juce::Component, public VantorPopupZone
{
};

// Building the page is left to each test, so a derived fixture can still change the starting
// connection state in its constructor.
struct HomeFixture : ::testing::Test
{
    // The flag reaches only comms. The status value starts as Authorised whatever is passed, so a
    // fixture that passes false must set status as well.
    explicit HomeFixture(bool authorised = true) : comms(authorised) {}

    // The content comes first because the option panel takes a reference to it. The two then split
    // the zone's width without overlap: 136 for the options plus 1056 for the content gives 1192.
    void Build()
    {
        auto context = TestPageContext::Make(comms, status);
        context.fileDialogs = &dialogs;
        context.linkOpener = &links;
        context.messageBoxes = &boxes;
        zone.setSize(1192, 810);
        content = std::make_unique<HomeContent>("DataRoot", context);
        options = std::make_unique<HomePageOptions>("DataRoot", *content, context);
        zone.addAndMakeVisible(*options);
        zone.addAndMakeVisible(*content);
        options->setBounds(0, 0, 136, 810);
        content->setBounds(136, 0, 1056, 810);
    }

    // The option panel refers to the content, so it goes first. Both are gone before the zone and
    // the recording doubles are destroyed. A test may reset them itself, which makes these calls
    // do nothing.
    ~HomeFixture() override
    {
        options.reset();
        content.reset();
    }

    // The status is written before comms is told, so whatever runs inside comms.Authorise()
    // already reads the new state. LoseConnection() keeps the same order.
    void Authorise()
    {
        status = VantorOrvo::Authorised;
        comms.Authorise();
    }

    void LoseConnection()
    {
        status = VantorOrvo::ConnectionLost;
        comms.LoseConnection();
    }

    // Members are destroyed in reverse order of declaration, so the doubles and the status, whose
    // addresses or references go into the page context, must stay above the page's own pointers.
    RecordingCommsManager comms;
    juce::Value status{juce::var(VantorOrvo::Authorised)};
    RecordingFileDialogs dialogs;
    RecordingLinkOpener links;
    RecordingMessageBoxes boxes;
    TestZone zone;
    std::unique_ptr<HomeContent> content;
    std::unique_ptr<HomePageOptions> options;
};

struct OfflineHomeFixture : HomeFixture
{
    // The base constructor has already set status to Authorised. Overwriting it here, before any
    // test calls Build(), makes the page start offline in both places.
    OfflineHomeFixture() : HomeFixture(false) { status = VantorOrvo::NotYetConnected; }
};
} // namespace

TEST_F(HomeFixture, TheBannerMovesTheStatusAreaAndTheShadowBand)
{
    Build();
    auto* banner = content->GetBanner();
    ASSERT_NE(banner, nullptr) << "built while authorised: the banner at once";
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(content->GetStatusArea().getBounds(), juce::Rectangle<int>(0, 0, 1056, 810));

    // The banner takes 56 pixels from the top, so the status area and the 16 pixel shadow band
    // both start at 56 and keep 810 - 56 = 754 of height.
    comms.InjectBool("DataRoot.HomePage.CoreOutOfDate", true);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getBounds(), juce::Rectangle<int>(0, 0, 1056, 56));
    EXPECT_EQ(content->GetStatusArea().getBounds(), juce::Rectangle<int>(0, 56, 1056, 754));
    EXPECT_EQ(content->GetShadowBand(), juce::Rectangle<int>(0, 56, 16, 754));

    comms.InjectBool("DataRoot.HomePage.CoreOutOfDate", false);
    EXPECT_EQ(content->GetStatusArea().getBounds(), juce::Rectangle<int>(0, 0, 1056, 810));
    EXPECT_EQ(content->GetShadowBand(), juce::Rectangle<int>(0, 0, 16, 810));

    // With only 40 pixels of page height the usual 56 would overflow, so the banner is cut to 40.
    content->setSize(1056, 40);
    comms.InjectBool("DataRoot.HomePage.CoreOutOfDate", true);
    EXPECT_EQ(banner->getHeight(), 40) << "never taller than the page";
}

TEST_F(HomeFixture, TheCalibrationPopupFollowsTheCoreAndClosingItAsksTheCoreToStop)
{
    Build();
    auto& frame = content->GetCalibrationFrame();
    comms.InjectBool(kCalibration + ".BoolLedState", true);
    // Injecting only reports the core's state. Pending messages are run before the frame is
    // checked, because JUCE values notify their listeners through the message queue.
    TestMessagePump::RunPending();
    EXPECT_TRUE((bool)frame.m_shown.getValue());
    EXPECT_TRUE(frame.isVisible());

    frame.ClosePopup();
    TestMessagePump::RunPending();
    EXPECT_TRUE(comms.Commands().contains(kCalibration + ".SendOff"));
}

TEST_F(HomeFixture, ALostConnectionClosesOnlyTheCalibrationPopupAndDropsTheBanner)
{
    Build();
    comms.InjectBool(kCalibration + ".BoolLedState", true);
    // These two popups are opened through their shown values, without the core, so the test can
    // tell a popup tied to the connection from those that must survive its loss.
    content->GetAboutFrame().m_shown = true;
    content->GetExportFrame().m_shown = true;

    LoseConnection();
    EXPECT_FALSE((bool)content->GetCalibrationFrame().m_shown.getValue());
    EXPECT_TRUE((bool)content->GetAboutFrame().m_shown.getValue());
    EXPECT_TRUE((bool)content->GetExportFrame().m_shown.getValue());
    // The banner object itself is gone, not just hidden, so a pointer taken from GetBanner() must
    // not be kept across a lost connection.
    EXPECT_EQ(content->GetBanner(), nullptr);

    Authorise();
    EXPECT_NE(content->GetBanner(), nullptr) << "a new banner on each authorisation";
}

TEST_F(HomeFixture, LeavingTheHomePageSwitchesCalibrationOff)
{
    Build();
    // Drops what building the page recorded, so the exact comparison below sees only the commands
    // sent during teardown: one SendOff and nothing else.
    comms.ClearLog();
    options.reset();
    content.reset();
    EXPECT_EQ(comms.Commands(), juce::StringArray({kCalibration + ".SendOff"}))
        << "also when the popup was closed";
}

TEST_F(HomeFixture, PopupsCoverTheContentZone)
{
    Build();
    const auto& popups = content->GetPopupManager().GetPopups();
    // The size is asserted rather than expected because the next lines index the first three
    // entries.
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0], &content->GetAboutFrame());
    EXPECT_EQ(popups[1], &content->GetCalibrationFrame());
    EXPECT_EQ(popups[2], &content->GetExportFrame());
    for (auto* popup : popups)
    {
        // The popups are children of the zone, not of the content, so they cover the full 1192 x
        // 810, including the option panel, instead of the content's 1056.
        EXPECT_EQ(popup->getParentComponent(), &zone);
        EXPECT_EQ(popup->getBounds(), zone.getLocalBounds());
    }
}

TEST_F(HomeFixture, TheExportAndAboutButtonsAreTheirPopupsShownState)
{
    Build();
    // Each button is checked against its own frame: one click opens, a second closes, and closing
    // from the popup's side clears the button. No messages are pumped in between, so button and
    // frame must agree at once, not through a queued callback.
    for (auto [button, frame] : {std::pair{&options->GetExportButton(), &content->GetExportFrame()},
                                 std::pair{&options->GetAboutButton(), &content->GetAboutFrame()}})
    {
        TestMouse::Press(*button);
        TestMouse::Release(*button);
        EXPECT_TRUE((bool)frame->m_shown.getValue());
        TestMouse::Press(*button);
        TestMouse::Release(*button);
        EXPECT_FALSE((bool)frame->m_shown.getValue()) << "pressed while open, it closes";
        frame->m_shown = true;
        frame->ClosePopup();
        EXPECT_FALSE(button->getToggleState()) << "closing the popup releases the button";
    }

    // The export popup's CANCEL closes its frame.
    content->GetExportFrame().m_shown = true;
    content->GetExportPopup().GetCancelButton().onClick();
    EXPECT_FALSE((bool)content->GetExportFrame().m_shown.getValue());
}

TEST_F(HomeFixture, LinksOpenTheirAddresses)
{
    Build();
    // The order matters, since the recorded addresses are compared as a list. Five buttons and the
    // version button give six entries, and the call with an empty URL must not add a seventh.
    for (auto* button :
         {&options->GetSupportButton(), &options->GetWebsiteButton(), &options->GetPhotoNetworkButton(),
          &options->GetSocialNetworkButton(), &options->GetVideoChannelButton()})
    {
        button->onClick();
    }
    options->GetVersionButton().onClick();
    options->CreateTriggerUrlFunction(juce::URL())();

    const juce::StringArray expected{
        VarnixGUICommon::SupportUrl.toString(true),   VarnixGUICommon::VantorWebsiteUrl.toString(true),
        VarnixGUICommon::InstagramUrl.toString(true), VarnixGUICommon::FacebookUrl.toString(true),
        VarnixGUICommon::YoutubeUrl.toString(true),   VarnixGUICommon::ReleaseNotesUrl.toString(true)};
    EXPECT_EQ(links.m_opened, expected) << "an empty address opens nothing";
    EXPECT_EQ(options->GetVersionButton().getButtonText(), "v2.1.12.72214");
}

TEST_F(HomeFixture, TheVirtualDevicesSectionShowsTheButtonsTheCoreReportsValid)
{
    Build();
    auto& section = options->GetVirtualDevicesSection();
    struct Case
    {
        int add, remove;
        bool shown;
        double height;
    };
    // A reported 2 shows a button and a 1 hides it; the section disappears only when both are
    // hidden. The heights share a fixed part of 36: the add button brings 32 (68), the remove
    // button 24 (60), and both together 36 + 32 + 24 = 92.
    for (const auto& c :
         {Case{2, 1, true, 68.0}, Case{1, 2, true, 60.0}, Case{2, 2, true, 92.0}, Case{1, 1, false, 0.0}})
    {
        SCOPED_TRACE(juce::String(c.add) + " " + juce::String(c.remove));
        comms.InjectValidity(kAdd + ".OutputValid", c.add);
        comms.InjectValidity(kRemove + ".OutputValid", c.remove);
        TestMessagePump::RunPending();
        EXPECT_EQ(section.isVisible(), c.shown);
        // A hidden section's height is not compared, so the 0.0 in the last case only fills the
        // field.
        if (c.shown)
        {
            EXPECT_EQ(section.GetRequiredHeight(), c.height);
        }
    }

    // The last case left the add button hidden, so it is made valid again before it is pressed.
    comms.InjectValidity(kAdd + ".InputValid", 2);
    comms.InjectValidity(kAdd + ".OutputValid", 2);
    TestMouse::Press(options->GetAddButton());
    TestMouse::Release(options->GetAddButton());
    EXPECT_TRUE(comms.Commands().contains(kAdd + ".SendPressRelease")) << comms.m_log.joinIntoString("\n");
}

TEST_F(HomeFixture, TheAboutAndVersionButtonsSitAtTheBottom)
{
    Build();
    // The button is inset by 6 on both sides, 136 - 12 = 124 wide, and starts at 810 - 33 - 36 =
    // 741. The version text starts 10 below the button's bottom edge, at 787, and is centred on
    // 136 / 2 = 68, with one pixel allowed for rounding.
    EXPECT_EQ(options->GetAboutButton().getBounds(), juce::Rectangle<int>(6, 810 - 33 - 36, 124, 36));
    const auto& version = options->GetVersionButton().getBounds();
    EXPECT_EQ(version.getHeight(), 13);
    EXPECT_EQ(version.getY(), 810 - 33 + 10);
    EXPECT_NEAR(version.getCentreX(), 68, 1);

    // On a panel too small for the layout the width is held at zero, since 10 - 12 would be
    // negative. The vertical position is not held: the version text moves to 10 - 33 + 10 = -13,
    // above the panel.
    options->setSize(10, 10);
    EXPECT_EQ(options->GetAboutButton().getWidth(), 0);
    EXPECT_LT(options->GetVersionButton().getY(), 0);
}

TEST_F(OfflineHomeFixture, WithoutAConnectionTheLinksWorkAndTheSectionIsHidden)
{
    Build();
    EXPECT_EQ(content->GetBanner(), nullptr);
    EXPECT_FALSE(options->GetVirtualDevicesSection().isVisible());
    for (auto* button :
         {&options->GetExportButton(), &options->GetSupportButton(), &options->GetWebsiteButton(),
          &options->GetPhotoNetworkButton(), &options->GetSocialNetworkButton(),
          &options->GetVideoChannelButton(), &options->GetAboutButton()})
        EXPECT_TRUE(button->isVisible()) << button->getButtonText();
    EXPECT_TRUE(options->GetVersionButton().isVisible());
}

TEST_F(OfflineHomeFixture, EachAuthorisationRegistersThePanelOnceAndTheViewsRegistrationAddsNothing)
{
    Build();
    // Registering while offline must not subscribe yet, which is why the count below is still 0.
    // It must not lead to a second subscription on authorisation either.
    options->RegisterChildren(); // as the page view would
    // Counts exact matches instead of asking whether the path is present, because a double
    // registration would otherwise go unnoticed.
    const auto subscriptionsOfAdd = [this]
    {
        int count = 0;
        for (const auto& path : comms.Subscribed())
            count += path == kAdd + ".OutputValid" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(subscriptionsOfAdd(), 0);

    // The second round shows that a lost connection ends the registration properly: authorising
    // again subscribes once more, neither zero times nor twice. The log is cleared first so that
    // each round counts only its own subscriptions.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        comms.ClearLog();
        Authorise();
        EXPECT_EQ(subscriptionsOfAdd(), 1);
        LoseConnection();
        EXPECT_FALSE(options->GetAddButton().isVisible());
        EXPECT_FALSE(options->GetRemoveButton().isVisible());
    }
}
