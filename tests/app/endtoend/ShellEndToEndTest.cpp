// Starts the real client under the test's display with an empty user folder:
// it launches the stand-in core from beside itself, connects, is authorised
// and shows the home page with the page menu. A screenshot of the screen is
// kept in the build folder.
#include "ClientProcess.h"
#include "MainWindowOnScreen.h"
#include "PrivateLockFolder.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

using namespace EndToEnd;

namespace
{
/** The framework's lock of one running instance, held as a running client holds it: a write lock
    on the whole file. Held also when another program on the machine holds it already. */
class HeldInstanceLock
{
public:
    explicit HeldInstanceLock(const juce::File& folder)
        : m_file(::open(folder.getChildFile("juceAppLock_Vantor Orvo").getFullPathName().toRawUTF8(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_file < 0)
            return;
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        m_held = ::fcntl(m_file, F_SETLK, &whole) == 0 || errno == EAGAIN || errno == EACCES;
    }
    ~HeldInstanceLock()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    bool IsHeld() const { return m_held; }

private:
    int m_file;
    bool m_held = false;
};
} // namespace

TEST(ShellEndToEnd, StartsTheCoreConnectsIsAuthorisedAndShowsTheHomePage)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    ASSERT_TRUE(ClientProcess::Executable().existsAsFile());
    ASSERT_TRUE(ClientProcess::Executable().getSiblingFile("VantorOrvoCore").existsAsFile());

    ClientProcess client;
    ASSERT_TRUE(client.Start()) << "the client did not start";

    // No core announces itself: the client starts one after about three seconds.
    const auto connected = client.WaitForRunLog("Varnix GUI connected to Core", 30000);

    // Authorisation builds the page menu's buttons; the home page stays shown.
    juce::Image screen;
    std::optional<MainWindowOnScreen> window;
    const auto menuBuilt = connected && WaitFor(
                                            [&]
                                            {
                                                screen = CaptureScreen();
                                                window = MainWindowOnScreen::Find(screen);
                                                // The second button ("Setup") exists only once authorised;
                                                // the home button is drawn selected from the frame after it
                                                // was built.
                                                if (!window)
                                                    return false;
                                                const auto area = screen.getClippedImage(window->GetArea());
                                                return MainWindowOnScreen::HasButton(area, 1) &&
                                                       MainWindowOnScreen::GetSelectedSlot(area) == 0;
                                            },
                                            30000);

    if (screen.isValid())
    {
        const auto shot = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile("VantorOrvo-main-window.png");
        shot.getParentDirectory().createDirectory();
        shot.deleteFile();
        juce::FileOutputStream stream(shot);
        juce::PNGImageFormat().writeImageToStream(screen, stream);
    }

    const auto cores = client.LaunchedCores();
    client.Stop();

    const auto log = client.ReadRunLog();
    EXPECT_TRUE(connected) << log;
    ASSERT_TRUE(menuBuilt) << "no authorised page menu on screen";
    // A core already announcing on this machine is used instead of a new one.
    EXPECT_EQ(cores.size(), log.contains("VantorOrvoCore application started") ? 1 : 0) << log;

    // The home button, first below the toggle square, is drawn selected.
    EXPECT_EQ(MainWindowOnScreen::GetSelectedSlot(screen.getClippedImage(window->GetArea())), 0)
        << "window at " << window->GetArea().toString();
}

TEST(ShellEndToEnd, AClientRunningOnTheMachineDoesNotStopTheTestsClient)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    struct Case
    {
        const char* where;
        juce::File folder;
        bool runs;
    };
    // In the test program's own folder the lock does stop the client: it is the lock the client
    // takes, so the first case shows what it should.
    const Case cases[] = {{"held in the machine's /var/tmp", PrivateLockFolder::MachineFolder(), true},
                          {"held in the test program's own /var/tmp", juce::File("/var/tmp"), false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        const HeldInstanceLock lock(c.folder);
        ASSERT_TRUE(lock.IsHeld());
        ClientProcess client;
        client.Start();
        if (c.runs)
        {
            EXPECT_TRUE(client.WaitForRunLog("Varnix GUI connected to Core", 30000)) << client.ReadRunLog();
            EXPECT_TRUE(MainWindowOnScreen::WaitForButton(1, 30000).has_value()) << "no authorised window";
        }
        else
        {
            EXPECT_TRUE(WaitFor([&] { return !client.IsRunning(); }, 30000)) << "the client did not quit";
            EXPECT_FALSE(client.ReadRunLog().contains("connected")) << client.ReadRunLog();
        }
    }
}

TEST(ShellEndToEnd, WithoutADisplayTheClientSaysSoAndEndsWithAFailure)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    // A display number no server on this machine holds (neither its lock nor its socket).
    int number = 900;
    while (juce::File("/tmp/.X" + juce::String(number) + "-lock").exists() ||
           juce::File("/tmp/.X11-unix/X" + juce::String(number)).exists())
        ++number;
    const auto testDisplay = juce::SystemStats::getEnvironmentVariable("DISPLAY", {});
    const auto noDisplay = ":" + juce::String(number);

    // The child takes the display with it; the test's own process keeps its own.
    ClientProcess client;
    setenv("DISPLAY", noDisplay.toRawUTF8(), 1);
    client.Start();
    setenv("DISPLAY", testDisplay.toRawUTF8(), 1);

    EXPECT_EQ(client.WaitForExitCode(30000), 1) << client.ReadRunLog();
    EXPECT_TRUE(client.ReadRunLog().contains("Cannot open the display \"" + noDisplay + "\""))
        << client.ReadRunLog();
    EXPECT_TRUE(client.LaunchedCores().isEmpty());
}
