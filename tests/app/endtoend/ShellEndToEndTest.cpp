// Starts the real client under the test's display with an empty user folder:
// it launches the stand-in core from beside itself, connects, is authorised
// and shows the home page with the page menu. A screenshot of the screen is
// kept in the build folder.
#include "ClientProcess.h"
#include "MainWindowOnScreen.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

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
