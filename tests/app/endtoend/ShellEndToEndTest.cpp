// Starts the real client under the test's display with an empty user folder:
// it launches the stand-in core from beside itself, connects, is authorised
// and shows the home page with the page menu. A screenshot of the screen is
// kept in the build folder.
#include "ScreenCapture.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace
{
/** The ids of the running processes whose parent is `parent` and whose name is `name`. */
juce::Array<int> ChildProcessIds(int parent, const juce::String& name)
{
    juce::Array<int> ids;
    for (const auto& entry :
         juce::RangedDirectoryIterator(juce::File("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto stat = entry.getFile().getChildFile("stat").loadFileAsString();
        const auto close = stat.lastIndexOfChar(')');
        if (close < 0)
            continue;
        const auto comm = stat.substring(stat.indexOfChar('(') + 1, close);
        const auto fields = juce::StringArray::fromTokens(stat.substring(close + 2), " ", {});
        if (fields.size() > 1 && comm == name && fields[1].getIntValue() == parent)
            ids.add(entry.getFile().getFileName().getIntValue());
    }
    return ids;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(50);
    }
    return true;
}

juce::String ReadRunLog(const juce::File& userFolder)
{
    juce::String text;
    for (const auto& file :
         userFolder.getChildFile("LogFiles/CurrentRun").findChildFiles(juce::File::findFiles, false, "*.log"))
        text << file.loadFileAsString();
    return text;
}

/** Finds the page menu: the top-left corner of the largest area in its colour. */
juce::Point<int> FindMenuCorner(const juce::Image& screen)
{
    const auto menuColour = juce::Colour(0xff131515);
    for (int y = 0; y < screen.getHeight(); ++y)
        for (int x = 0; x < screen.getWidth(); ++x)
            if (screen.getPixelAt(x, y) == menuColour && x + 40 < screen.getWidth() &&
                y + 40 < screen.getHeight() && screen.getPixelAt(x + 40, y + 40) == menuColour)
                return {x, y};
    return {-1, -1};
}

bool AreaHasColourOtherThan(const juce::Image& screen, juce::Rectangle<int> area, juce::Colour background)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (screen.getPixelAt(x, y) != background)
                return true;
    return false;
}
} // namespace

TEST(ShellEndToEnd, StartsTheCoreConnectsIsAuthorisedAndShowsTheHomePage)
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    const juce::File client(VANTOR_CLIENT_EXECUTABLE);
    ASSERT_TRUE(client.existsAsFile());
    ASSERT_TRUE(client.getSiblingFile("VantorOrvoCore").existsAsFile());

    juce::TemporaryFile userFolderHolder;
    const auto userFolder = userFolderHolder.getFile();
    ASSERT_TRUE(userFolder.createDirectory());
    setenv("VANTOR_USER_FOLDER", userFolder.getFullPathName().toRawUTF8(), 1);

    juce::ChildProcess process;
    ASSERT_TRUE(process.start(juce::StringArray{client.getFullPathName()}, 0));
    // The client process is ours; its name shows once the program has replaced the fork.
    juce::Array<int> clients;
    WaitFor([&] { return (clients = ChildProcessIds(static_cast<int>(getpid()), "VantorOrvo")).size() == 1; },
            5000);
    const auto clientId = clients.isEmpty() ? -1 : clients[0];

    // No core announces itself: the client starts one after about three seconds.
    const auto connected =
        WaitFor([&] { return ReadRunLog(userFolder).contains("Varnix GUI connected to Core"); }, 20000);

    // Authorisation builds the page menu's buttons; the home page stays shown.
    juce::Image screen;
    juce::Point<int> menu;
    const auto menuBuilt =
        connected && WaitFor(
                         [&]
                         {
                             screen = EndToEnd::CaptureScreen();
                             menu = FindMenuCorner(screen);
                             // The second button ("Setup") exists only once authorised.
                             return menu.x >= 0 &&
                                    AreaHasColourOtherThan(screen, {menu.x, menu.y + 2 * 56 + 4, 56, 48},
                                                           juce::Colour(0xff131515));
                         },
                         15000);

    if (screen.isValid())
    {
        const auto shot = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile("VantorOrvo-main-window.png");
        shot.deleteFile();
        juce::FileOutputStream stream(shot);
        juce::PNGImageFormat().writeImageToStream(screen, stream);
    }

    const auto cores = ChildProcessIds(clientId, "VantorOrvoCore");
    process.kill();
    process.waitForProcessToFinish(5000);
    for (const auto core : cores)
        ::kill(core, SIGTERM);
    unsetenv("VANTOR_USER_FOLDER");

    const auto log = ReadRunLog(userFolder);
    EXPECT_TRUE(connected) << log;
    ASSERT_TRUE(menuBuilt) << "no authorised page menu on screen";
    // A core already announcing on this machine is used instead of a new one.
    EXPECT_EQ(cores.size(), log.contains("VantorOrvoCore application started") ? 1 : 0) << log;

    // The home button, first below the toggle square, is drawn selected.
    EXPECT_EQ(screen.getPixelAt(menu.x + 2, menu.y + 56 + 2), juce::Colour(0xff27292b));
    userFolder.deleteRecursively();
}
