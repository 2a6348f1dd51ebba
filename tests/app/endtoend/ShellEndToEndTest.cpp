// Starts the real client under the test's display with an empty user folder:
// it launches the stand-in core from beside itself, connects, is authorised
// and shows the home page with the page menu. A screenshot of the screen is
// kept in the build folder.
#include "ClientProcess.h"
#include "MainWindowOnScreen.h"
#include "PrivateLockFolder.h"
#include "XDisplay.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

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

/** A display that takes connections and never answers, as a display server that has stopped or
    hangs: a listening socket where the display library looks first for display `number`, in the
    abstract names of the program's own network, which nothing outside it sees. */
class SilentDisplay
{
public:
    explicit SilentDisplay(int number) : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto name = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        m_listening = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                      ::listen(m_socket, 8) == 0;
    }
    ~SilentDisplay()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool IsListening() const { return m_listening; }

private:
    int m_socket;
    bool m_listening = false;
};

/** Sets $DISPLAY for the test's own requests, and puts it back. */
class DisplayVariable
{
public:
    explicit DisplayVariable(const juce::String& display)
        : m_previous(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}))
    {
        setenv("DISPLAY", display.toRawUTF8(), 1);
    }
    ~DisplayVariable() { setenv("DISPLAY", m_previous.toRawUTF8(), 1); }

private:
    juce::String m_previous;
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

TEST(ShellEndToEnd, ADisplayThatStopsAnsweringFailsTheCaseWithinTheLimitInsteadOfHoldingItForever)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    // A display number no server on this machine holds (neither its lock nor its socket).
    int number = 900;
    while (juce::File("/tmp/.X" + juce::String(number) + "-lock").exists() ||
           juce::File("/tmp/.X11-unix/X" + juce::String(number)).exists())
        ++number;
    const auto limitMs = 300;
    {
        const SilentDisplay silent(number);
        ASSERT_TRUE(silent.IsListening());
        SetDisplayAnswerLimit(limitMs);
        const DisplayVariable display(":" + juce::String(number));
        const auto started = juce::Time::getMillisecondCounterHiRes();
        juce::Image shot;
        EXPECT_NONFATAL_FAILURE(shot = CaptureScreen(), "did not answer");
        EXPECT_FALSE(shot.isValid());
        EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - started, 10.0 * limitMs);

        // What follows gives up at once: a case fails within one limit, not one per look.
        const auto again = juce::Time::getMillisecondCounterHiRes();
        EXPECT_FALSE(Click({10, 10}));
        EXPECT_FALSE(CaptureScreen().isValid());
        EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - again, static_cast<double>(limitMs));
    }
    // Closing the silent display ends the connection left waiting; the test's own display answers
    // again once the stall is forgotten (a whole screen takes longer than the short limit).
    SetDisplayAnswerLimit(20000);
    EXPECT_TRUE(CaptureScreen().isValid());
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
