// The real client's main window under a window manager, which gives it a frame: the place and size
// it is closed with are those it opens with next time, a saved place off every screen opens on the
// screen, and the user cannot make the window smaller than its content.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "XDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace EndToEnd;

namespace MainWindowPlacement
{
constexpr int kWaitMs = 30000;
const juce::Rectangle<int> kScreen{0, 0, 1920, 1080};

/** A window manager on the test's display, for as long as the object lives. */
class WindowManager
{
public:
    /** Starts the program, with these arguments, as the display's window manager. */
    bool Start(const juce::File& program, const juce::StringArray& arguments = {})
    {
        juce::StringArray command{program.getFullPathName()};
        command.addArray(arguments);
        if (!program.existsAsFile() || !m_process.start(command, 0))
            return false;
        m_name = program.getFileName();
        // It takes the display first: a window shown before would be framed late, or not at all,
        // and one stopped before it has the display would never frame the window.
        return WaitFor([&] { return HasWindowManager() || !m_process.isRunning(); }, 20000) &&
               m_process.isRunning();
    }
    /** Stops or continues the window manager, as a machine too busy to run it for a while. */
    bool Signal(int signal)
    {
        const auto ids = ChildProcessIds(static_cast<int>(getpid()), m_name);
        return ids.size() == 1 && ::kill(ids[0], signal) == 0;
    }
    ~WindowManager()
    {
        // Waited for, so that it leaves no process of that name behind for the next case.
        if (m_process.isRunning())
            m_process.kill();
        m_process.waitForProcessToFinish(5000);
    }

private:
    juce::ChildProcess m_process;
    juce::String m_name;
};

/** Runs a command to its end; false when it cannot run or fails. */
bool RunToItsEnd(const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start(command, 0) && process.waitForProcessToFinish(10000) && process.getExitCode() == 0;
}

/** The saved window state: the content area and the frame around it. */
struct SavedState
{
    juce::Rectangle<int> area;
    juce::BorderSize<int> frame;
    juce::String text;
};

std::optional<SavedState> ReadState(const ClientProcess& client)
{
    const auto xml = juce::parseXML(client.GetUserFolder().getChildFile("VantorOrvo.properties"));
    if (xml == nullptr)
        return std::nullopt;
    for (auto* value : xml->getChildIterator())
        if (value->getStringAttribute("name") == "WindowState")
        {
            juce::StringArray tokens;
            tokens.addTokens(value->getStringAttribute("val"), false);
            tokens.removeEmptyStrings();
            if (tokens.size() < 4)
                return std::nullopt;
            SavedState state;
            state.text = value->getStringAttribute("val");
            state.area = {tokens[0].getIntValue(), tokens[1].getIntValue(), tokens[2].getIntValue(),
                          tokens[3].getIntValue()};
            if (tokens.size() == 9 && tokens[4] == "frame")
                state.frame = {tokens[5].getIntValue(), tokens[6].getIntValue(), tokens[7].getIntValue(),
                               tokens[8].getIntValue()};
            return state;
        }
    return std::nullopt;
}

void WriteState(const ClientProcess& client, const juce::String& state)
{
    juce::XmlElement properties("PROPERTIES");
    auto* value = properties.createNewChildElement("VALUE");
    value->setAttribute("name", "WindowState");
    value->setAttribute("val", state);
    ASSERT_TRUE(properties.writeTo(client.GetUserFolder().getChildFile("VantorOrvo.properties")));
}

class MainWindowPlacementEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
            GTEST_SKIP() << why;
        if (!StartWindowManager())
            GTEST_SKIP() << "needs a window manager";
        ASSERT_TRUE(m_core.Start({}));
    }

    virtual bool StartWindowManager() { return m_windowManager.Start(juce::File("/usr/bin/openbox")); }

    /** OpenAndClose with the window manager stopped as the client starts and let go on after
        `busyMs`, as a window manager too busy to frame the window would be. */
    std::optional<SavedState> OpenAndCloseWhileTheWindowManagerIsBusyFor(int busyMs)
    {
        EXPECT_TRUE(m_windowManager.Signal(SIGSTOP));
        return OpenAndClose({},
                            [&]
                            {
                                juce::Thread::sleep(busyMs);
                                EXPECT_TRUE(m_windowManager.Signal(SIGCONT));
                            });
    }

    /** Starts the client, waits for its window on the screen with its frame, and closes it as
        its close button does; the state it saved. */
    std::optional<SavedState> OpenAndClose(const std::function<void(MainWindowOnScreen)>& meanwhile = {},
                                           const std::function<void()>& started = {})
    {
        EXPECT_TRUE(m_client.Start());
        if (started)
            started();
        const auto window = MainWindowOnScreen::WaitForButton(0, kWaitMs);
        EXPECT_TRUE(window.has_value()) << "no window on screen";
        // The window manager frames the window a moment after it is shown, and the client then
        // moves it so that its frame too lies on the screen: wait until it has come to rest below
        // the top edge (a loaded machine can take seconds for this).
        auto rest = window;
        for (int look = 0; look < 40 && rest.has_value(); ++look)
        {
            juce::Thread::sleep(250);
            const auto now = MainWindowOnScreen::WaitForButton(0, kWaitMs);
            const auto settled = look >= 3 && now.has_value() && now->GetArea() == rest->GetArea() &&
                                 now->GetArea().getY() > 0;
            rest = now;
            if (settled)
                break;
        }
        if (window.has_value() && meanwhile)
            meanwhile(*window);
        EXPECT_TRUE(m_client.SignalAndWaitForExit(SIGTERM, kWaitMs));
        return ReadState(m_client);
    }

    WindowManager m_windowManager;
    CoreProcess m_core;
    ClientProcess m_client;
};

TEST_F(MainWindowPlacementEndToEnd, OpensWithThePlaceAndSizeItWasClosedWithRunAfterRun)
{
    WriteState(m_client, "200 100 1600 900");
    std::optional<SavedState> first;
    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE(round);
        const auto state = OpenAndClose();
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->area.getWidth(), 1600) << state->text;
        EXPECT_EQ(state->area.getHeight(), 900) << state->text;
        EXPECT_GT(state->frame.getTopAndBottom(), 0) << "the window had a frame: " << state->text;
        if (!first.has_value())
            first = state;
        EXPECT_EQ(state->area.getPosition(), first->area.getPosition()) << state->text;
    }
}

TEST_F(MainWindowPlacementEndToEnd,
       OpensWithThePlaceItWasClosedWithWhenTheWindowManagerAppliesEarlierPlacesLate)
{
    // The client gives the window a first place before it restores the saved one. A window manager
    // stopped as on a busy machine applies both only when it runs again, and frames the window in
    // between: for a moment the window is at the first place, framed, at the first size.
    const auto closed = OpenAndClose();
    ASSERT_TRUE(closed.has_value());
    for (const int busyMs : {300, 1500, 3000})
    {
        SCOPED_TRACE(busyMs);
        WriteState(m_client, closed->text);
        const auto state = OpenAndCloseWhileTheWindowManagerIsBusyFor(busyMs);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->area, closed->area) << state->text << ", closed with " << closed->text;
    }
}

/** Under a window manager that frames the window where it is when it is shown and carries out every
    place and size the window asked for half a second later, one after another. */
class MainWindowPlacementUnderALateWindowManager : public MainWindowPlacementEndToEnd
{
protected:
    bool StartWindowManager() override
    {
        return m_windowManager.Start(juce::File(VANTOR_LATE_WINDOW_MANAGER), {"500", "20", "1", "5", "1"});
    }
};

TEST_F(MainWindowPlacementUnderALateWindowManager, OpensWithThePlaceAndSizeItWasClosedWith)
{
    // The window is shown before the window manager has carried out its first place or the saved
    // one: it is framed at the window system's origin, then put at the first place, the centre,
    // then at the saved one, and then wherever the client asked meanwhile.
    const juce::String closed = "201 120 1600 900 frame 20 1 5 1";
    WriteState(m_client, closed);
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        // Closed once the late requests, and the client's answers to them, have all been carried out.
        const auto state = OpenAndClose([](MainWindowOnScreen) { juce::Thread::sleep(5000); });
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->text, closed);
    }
}

TEST_F(MainWindowPlacementEndToEnd, AMoveTheUserMakesWhileTheWindowFindsItsPlaceStays)
{
    const juce::File mover("/usr/bin/xdotool");
    if (!mover.existsAsFile())
        GTEST_SKIP() << "needs xdotool to move the window as a user would";
    const auto closed = OpenAndClose();
    ASSERT_TRUE(closed.has_value());
    WriteState(m_client, closed->text);
    // Moved through the window manager just after it has framed the window late, while the client
    // still holds the window at its place against the window manager's late requests.
    ASSERT_TRUE(m_windowManager.Signal(SIGSTOP));
    const auto state =
        OpenAndClose({},
                     [&]
                     {
                         juce::Thread::sleep(1500);
                         EXPECT_TRUE(m_windowManager.Signal(SIGCONT));
                         juce::Thread::sleep(500);
                         EXPECT_TRUE(RunToItsEnd({mover.getFullPathName(), "search", "--sync", "--name",
                                                  "Vantor Orvo", "windowmove", "400", "200"}));
                     });
    ASSERT_TRUE(state.has_value());
    EXPECT_NEAR(state->area.getX(), 400, 30) << state->text;
    EXPECT_NEAR(state->area.getY(), 200, 30) << state->text;
    EXPECT_EQ(state->area.getWidth(), closed->area.getWidth()) << state->text;
}

TEST_F(MainWindowPlacementEndToEnd, ASavedPlaceOffTheScreenOpensOnTheScreenAndIsSavedSo)
{
    for (const auto* saved : {"0 0 99999 99999", "-5000 -5000 1400 900", "30000 200 1400 900"})
    {
        SCOPED_TRACE(saved);
        WriteState(m_client, saved);
        const auto state = OpenAndClose();
        ASSERT_TRUE(state.has_value());
        const auto framed = state->frame.addedTo(state->area);
        EXPECT_TRUE(kScreen.contains(framed)) << state->text;
        EXPECT_GE(state->area.getWidth(), MainWindowOnScreen::kWidth) << state->text;
        EXPECT_GE(state->area.getHeight(), MainWindowOnScreen::kHeight) << state->text;
    }
}

TEST_F(MainWindowPlacementEndToEnd, AWindowManagerTooBusyToFrameTheWindowForSecondsStillLeavesItOnTheScreen)
{
    // The window manager, stopped as on a machine too busy to run it, frames the window only when
    // it runs again and then applies every size and place the client asked for meanwhile. It has
    // framed a window before: one stopped while it still starts up may not frame one for long.
    ASSERT_TRUE(OpenAndClose().has_value());
    for (const int busyMs : {3000, 7000})
    {
        SCOPED_TRACE(busyMs);
        WriteState(m_client, "0 0 99999 99999");
        const auto state = OpenAndCloseWhileTheWindowManagerIsBusyFor(busyMs);
        ASSERT_TRUE(state.has_value());
        EXPECT_TRUE(kScreen.contains(state->frame.addedTo(state->area))) << state->text;
        EXPECT_GT(state->frame.getTopAndBottom(), 0) << "the window had a frame: " << state->text;
        EXPECT_GE(state->area.getWidth(), MainWindowOnScreen::kWidth) << state->text;
        EXPECT_GE(state->area.getHeight(), MainWindowOnScreen::kHeight) << state->text;
    }
}

TEST_F(MainWindowPlacementEndToEnd, CannotBeMadeSmallerThanItsContent)
{
    const juce::File resizer("/usr/bin/xdotool");
    if (!resizer.existsAsFile())
        GTEST_SKIP() << "needs xdotool to resize the window as a user would";
    WriteState(m_client, "100 100 1500 900");
    const auto state = OpenAndClose(
        [&](MainWindowOnScreen)
        {
            // As a user drags the frame's corner, through the window manager, which holds the
            // window to the smallest size the window asks for.
            EXPECT_TRUE(RunToItsEnd({resizer.getFullPathName(), "search", "--sync", "--name", "Vantor Orvo",
                                     "windowsize", "900", "500"}));
            juce::Thread::sleep(1000);
        });
    ASSERT_TRUE(state.has_value());
    EXPECT_GE(state->area.getWidth(), MainWindowOnScreen::kWidth) << state->text;
    EXPECT_GE(state->area.getHeight(), MainWindowOnScreen::kHeight) << state->text;
}
} // namespace MainWindowPlacement
