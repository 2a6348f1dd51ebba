// The root component's own behaviour (connection status, page commands, zoom
// overlay) and the main window's settings, with a fake of the process seam.
#include "AppTestHelpers.h"
#include "ApplicationProcess.h"
#include "CoreLauncher.h"
#include "MainContentComponent.h"
#include "MainView.h"
#include "MeterDataDistributor.h"
#include "RecordingCommsManager.h"
#include "UserFolders.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"
#include "VarnixGUIApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Counts the calls and also keeps the foreground state they lead to, so the root reads back the
// result of its own requests. A test can set foreground directly to play a user who switches
// applications.
class FakeProcess : public ApplicationProcess
{
public:
    void Hide() override
    {
        ++hides;
        foreground = false;
    }
    void MakeForeground() override
    {
        ++foregrounds;
        foreground = true;
    }
    bool IsForeground() const override { return foreground; }

    bool foreground = true;
    int hides = 0;
    int foregrounds = 0;
};

// Reports every start as failed, so that no core process is launched from a test.
class NoLauncher : public CoreLauncher
{
public:
    bool Start(const juce::File&, const juce::StringArray&) override { return false; }
};

// Binding to port 0 lets the system pick a free port. The probe closes its socket on return, which
// leaves the number for the root to bind.
int UnusedUdpPort()
{
    juce::DatagramSocket probe;
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** Whether windows can be shown: a display is named and the framework has opened it. One named
    that could not be opened fails the test that needs it, which says so, rather than leaving the
    window to be placed on no screen. */
bool HasDisplay()
{
    const auto named = juce::SystemStats::getEnvironmentVariable("DISPLAY", {});
    // Without a named display the caller skips its test and nothing is recorded as wrong.
    if (named.isEmpty())
        return false;
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        return true;
    // The caller skips after this too, but a failure already recorded keeps the test failed.
    ADD_FAILURE() << "the display \"" << named << "\" is named, but the framework could not open it";
    return false;
}

/** A root (and, where a display exists, its main window) in a user folder of
    its own, with the process seam faked. */
struct RootFixture : public ::testing::Test
{
    // Folder, variable and process seam must be in place before a root is created, so that the
    // settings are looked up in this test's own folder and hide requests reach the fake.
    RootFixture()
    {
        userFolder.getFile().createDirectory();
        setenv(UserFolders::kUserFolderVariable, userFolder.getFile().getFullPathName().toRawUTF8(), 1);
        ApplicationProcess::SetInstance(&process);
    }

    ~RootFixture() override
    {
        // Asks without creating, because a test may already have deleted the root together with
        // its window.
        if (auto* root = MainContentComponent::getInstanceWithoutCreating())
            root->OnConnectionLost();
        // The window shows the root as its content, so it goes first. Deleting it saves the window
        // state and deletes the root as well.
        window.reset();
        MainContentComponent::deleteInstance();
        // The distributor the root made works with this fixture's manager.
        MeterDataDistributor::deleteInstance();
        // The fake is a member of this fixture and is about to be destroyed, so the seam must stop
        // pointing at it.
        ApplicationProcess::SetInstance(nullptr);
        unsetenv(UserFolders::kUserFolderVariable);
    }

    MainContentComponent& CreateRoot()
    {
        auto* root = MainContentComponent::CreateInstance(UnusedUdpPort(), &launcher, &comms);
        // The first page is built through the message loop. The root is handed out once its
        // content exists, so tests can use it right away.
        AppTest::PumpUntil([root] { return root->GetMainView()->GetContentZone().GetContent() != nullptr; });
        return *root;
    }

    VarnixGUIApplication::MainWindow& CreateWindow(MainContentComponent& root)
    {
        window = std::make_unique<VarnixGUIApplication::MainWindow>("Test window");
        // The false keeps the window from resizing itself to the content; its size is set by the
        // next call.
        window->setContentNonOwned(&root, false);
        window->centreWithSize(MainContentComponent::kInitialWidth, MainContentComponent::kInitialHeight);
        return *window;
    }

    // Takes the path of a page command from the payload onwards: the name is hashed into a payload
    // and handed straight to the root, with no connection involved.
    void Command(MainContentComponent& root, const char* name)
    {
        TargetedPayload payload(VantorTargetHash(name));
        root.ProcessPageCommand(payload);
        AppTest::PumpPending();
    }

    // Asks the content zone and not the page value, because the value changes first and the zone
    // follows later.
    static int ShownPage(MainContentComponent& root)
    {
        return static_cast<int>(root.GetMainView()->GetContentZone().GetCurrentPage());
    }

    RecordingCommsManager comms{false};
    juce::TemporaryFile userFolder;
    FakeProcess process;
    NoLauncher launcher;
    std::unique_ptr<VarnixGUIApplication::MainWindow> window;
};
} // namespace

TEST_F(RootFixture, ConnectionStatusFollowsAuthorisationAndLoss)
{
    auto& root = CreateRoot();
    // Kept to compare addresses after authorisation: the same pointer means that the page was not
    // built a second time.
    auto* homeContent = root.GetMainView()->GetContentZone().GetContent();
    EXPECT_EQ(static_cast<int>(root.GetConnectionStatus().getValue()), 0);

    root.OnConnectionAuthorised();
    EXPECT_EQ(static_cast<int>(root.GetConnectionStatus().getValue()), 1);
    EXPECT_EQ(root.GetPageCommandListener().m_commandIds.size(), 7u);
    AppTest::PumpPending();
    EXPECT_EQ(root.GetMainView()->GetContentZone().GetContent(), homeContent)
        << "the initial home page is not rebuilt on authorisation";

    root.OnConnectionLost();
    // The status is 0 before the first authorisation, 1 while authorised and 2 after a loss. A
    // loss does not lead back to 0, and a new authorisation leads from 2 to 1.
    EXPECT_EQ(static_cast<int>(root.GetConnectionStatus().getValue()), 2);
    root.OnConnectionAuthorised();
    EXPECT_EQ(static_cast<int>(root.GetConnectionStatus().getValue()), 1);
}

TEST_F(RootFixture, AuthorisationShowsTheInitialPageFromTheCommandLine)
{
    auto& root = CreateRoot();
    VarnixGUIApplication::ApplyCommandLine("-p=mix");
    EXPECT_EQ(root.GetInitialPage(), ContentIdHelpers::PluginMixer);
    // Gives a premature page switch the chance to happen, so that the check below means something.
    AppTest::PumpPending();
    EXPECT_EQ(ShownPage(root), ContentIdHelpers::Home) << "not authorised yet: only remembered";

    root.OnConnectionAuthorised();
    AppTest::PumpUntil([&] { return ShownPage(root) == ContentIdHelpers::PluginMixer; });
    EXPECT_EQ(ShownPage(root), ContentIdHelpers::PluginMixer);
}

TEST_F(RootFixture, ResumingTheApplicationMakesTheDiscoveryListenerBindItsSocketAgain)
{
    auto& root = CreateRoot();
    auto* listener = root.GetDiscoveryListener();
    ASSERT_NE(listener, nullptr);
    // The first bind has to be seen before resuming, or the count of 2 below could not be put down
    // to the resume.
    ASSERT_TRUE(AppTest::PumpUntil([&] { return listener->GetBindCount() == 1; }));

    VarnixGUIApplication application;
    // The application object is not given the root, so it has to find the existing one by itself.
    application.resumed();
    // The count shows that a second bind took place, and IsBound that the listener holds a socket
    // afterwards.
    EXPECT_TRUE(AppTest::PumpUntil([&] { return listener->GetBindCount() == 2 && listener->IsBound(); }));
}

TEST_F(RootFixture, ZoomOverlayCoversTheRootDividedByTheScale)
{
    auto& root = CreateRoot();
    // At the initial scale of 1 the overlay is exactly as large as the root.
    EXPECT_EQ(root.GetZoomOverlay().getBounds(), root.getLocalBounds());
    // Children are painted in order, so the last one lies in front of the others.
    EXPECT_EQ(root.getChildComponent(root.getNumChildComponents() - 1), &root.GetZoomOverlay()) << "topmost";

    root.SetZoomScale(0.5f);
    // The root is 1328 by 810, and dividing by 0.5 gives 2656 by 1620. Scaled back down, the
    // overlay covers the root exactly.
    EXPECT_EQ(root.GetZoomOverlay().getBounds(), juce::Rectangle<int>(0, 0, 2656, 1620));
}

TEST_F(RootFixture, PageCommandsSwitchPagesAndToggleTheApplicationAway)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display for the main window";

    auto& root = CreateRoot();
    CreateWindow(root);
    root.OnConnectionAuthorised();
    AppTest::PumpPending();

    // The page on screen in the frontmost application: it hides.
    Command(root, "GoToHome");
    // The fake starts in the foreground and Home is the page shown, so both conditions for hiding
    // are met.
    EXPECT_EQ(process.hides, 1);
    EXPECT_TRUE(root.IsHiddenByCommand());

    // Again: it comes back, the page unchanged.
    Command(root, "GoToHome");
    EXPECT_EQ(process.foregrounds, 1);
    EXPECT_FALSE(root.IsHiddenByCommand());
    EXPECT_EQ(ShownPage(root), ContentIdHelpers::Home);

    // Another page while in the background: the page changes and the
    // application comes to the front.
    process.foreground = false;
    Command(root, "GoToControlSetup");
    AppTest::PumpUntil([&] { return ShownPage(root) == ContentIdHelpers::ControlSetup; });
    EXPECT_EQ(ShownPage(root), ContentIdHelpers::ControlSetup);
    // One call came from the return to Home above, the second from this page change.
    EXPECT_EQ(process.foregrounds, 2);

    // Hidden by a command, then brought back by the user: the next command for
    // the page on screen only clears the flag, the one after hides again.
    Command(root, "GoToControlSetup");
    // The previous command brought the application to the front with this page on screen, so the
    // same command now hides it.
    EXPECT_TRUE(root.IsHiddenByCommand());
    // Set directly, without MakeForeground, so the root does not hear of it and its hidden flag
    // stays set.
    process.foreground = true;
    Command(root, "GoToControlSetup");
    EXPECT_FALSE(root.IsHiddenByCommand());
    EXPECT_TRUE(process.foreground);
    Command(root, "GoToControlSetup");
    EXPECT_TRUE(root.IsHiddenByCommand());

    // An id the root does not know counts as the plug-in mixer's command.
    process.foreground = false;
    Command(root, "SomethingElse");
    AppTest::PumpUntil([&] { return ShownPage(root) == ContentIdHelpers::PluginMixer; });
    EXPECT_EQ(ShownPage(root), ContentIdHelpers::PluginMixer);
}

TEST_F(RootFixture, WindowStateIsRestoredFromAndSavedToTheSettingsFile)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display for the main window";

    // A settings file from an earlier run, with the obsolete key.
    {
        // The inner block closes this file object before the root is created, so the two do not
        // work on the settings at the same time.
        juce::PropertiesFile earlier(UserFolders::GetSettingsFile(), UserFolders::GetSettingsOptions());
        // The numbers are x, y, width and height of the window.
        earlier.setValue("WindowState", "110 120 1400 900");
        earlier.setValue("MacKioskMode", false);
        earlier.setValue("UseOpenGL", true);
        ASSERT_TRUE(earlier.save());
    }

    auto& root = CreateRoot();
    auto& mainWindow = CreateWindow(root);
    mainWindow.RestoreWindowStateFromAppProperties();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(process.foregrounds, 1);
    // Just the size is compared; the position on screen is left open.
    EXPECT_EQ(mainWindow.getWidth(), 1400);
    EXPECT_EQ(mainWindow.getHeight(), 900);

    window.reset(); // saves, then deletes the root
    EXPECT_EQ(MainContentComponent::getInstanceWithoutCreating(), nullptr);

    juce::PropertiesFile saved(UserFolders::GetSettingsFile(), UserFolders::GetSettingsOptions());
    EXPECT_TRUE(saved.containsKey("WindowState"));
    EXPECT_TRUE(saved.containsKey("MacKioskMode"));
    // The fallback is true, so a result of false can only come from a stored value.
    EXPECT_FALSE(saved.getBoolValue("MacKioskMode", true));
    // The obsolete key was in the file at the start and has to be gone after saving.
    EXPECT_FALSE(saved.containsKey("UseOpenGL"));
    EXPECT_TRUE(saved.getValue("WindowState").contains("1400 900"));
}

TEST_F(RootFixture, ASavedWindowLargerThanTheDisplayIsFittedToItsUserArea)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display for the main window";

    {
        juce::PropertiesFile earlier(UserFolders::GetSettingsFile(), UserFolders::GetSettingsOptions());
        // A size larger than any real display, so that it has to be reduced.
        earlier.setValue("WindowState", "40 30 99999 99999");
        ASSERT_TRUE(earlier.save());
    }

    auto& root = CreateRoot();
    auto& mainWindow = CreateWindow(root);
    mainWindow.RestoreWindowStateFromAppProperties();
    const auto* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForRect(mainWindow.getScreenBounds());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->userArea.contains(mainWindow.getScreenBounds()))
        << mainWindow.getScreenBounds().toString() << " in " << display->userArea.toString();
    // Fitting must not shrink the window below its initial width, so this test needs a display
    // whose user area is at least that wide.
    EXPECT_GE(mainWindow.getWidth(), MainContentComponent::kInitialWidth);
}

TEST_F(RootFixture, AWindowWithoutSavedStateKeepsItsCentredPlacement)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display for the main window";

    auto& root = CreateRoot();
    auto& mainWindow = CreateWindow(root);
    // Taken after centring. The user folder is new and holds no settings file, so restoring finds
    // no saved state.
    const auto before = mainWindow.getBounds();
    mainWindow.RestoreWindowStateFromAppProperties();
    EXPECT_EQ(mainWindow.getBounds(), before);
}

TEST_F(RootFixture, ClosingTheWindowHidesTheApplicationAndEmptiesThePageView)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display for the main window";

    auto& root = CreateRoot();
    auto& mainWindow = CreateWindow(root);
    // Shown by hand, since CreateWindow leaves that out; otherwise the check for a hidden window
    // would prove nothing.
    mainWindow.setVisible(true);
    // Moves away from the initial page first, so that emptying the view is tested on a page chosen
    // later.
    root.GetMainView()->GetPageValue() = ContentIdHelpers::ControlSetup;
    AppTest::PumpUntil([&] { return ShownPage(root) == ContentIdHelpers::ControlSetup; });

    mainWindow.closeButtonPressed();
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(process.hides, 1);

    // The window hides at once, but the page view empties through the message loop and has to be
    // waited for.
    AppTest::PumpUntil([&] { return ShownPage(root) == ContentIdHelpers::None; });
    auto& zone = root.GetMainView()->GetContentZone();
    EXPECT_EQ(zone.GetContent(), nullptr);
    EXPECT_EQ(zone.GetOptionsPanel(), nullptr);
    // With no page there is no options panel to open, so its toggle is disabled too.
    EXPECT_FALSE(root.GetMainView()->GetPageMenu().GetOptionsToggle()->isEnabled());
}
