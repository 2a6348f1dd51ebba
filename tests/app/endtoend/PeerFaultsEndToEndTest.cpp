// The real client with the stand-in core when a peer or the system misbehaves: a launched core
// that stalls and comes back, and the termination and interrupt signals.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

using namespace EndToEnd;

namespace
{
int CountOf(const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (auto at = text.indexOf(part); at >= 0; at = text.indexOf(at + part.length(), part))
        ++count;
    return count;
}

const juce::String kConnected = "Varnix GUI connected to Core";
const juce::String kLost = "Varnix GUI lost connection to Core";
// Generous: a loaded machine may run the programs slowly, and every wait ends as soon as its
// state is there.
constexpr int kWaitMs = 30000;
} // namespace

TEST(PeerFaultsEndToEnd, AStalledLaunchedCoreIsReconnectedToEachTimeItComesBack)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    ClientProcess client;
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForRunLog(kConnected, kWaitMs)) << client.ReadRunLog();
    const auto cores = client.LaunchedCores();
    ASSERT_EQ(cores.size(), 1) << "the client launches the core itself";

    // Longer than the client's time-out: the client drops the link and listens for announcements
    // again, which the core sends once it runs again and sees the link gone.
    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE(round);
        // The client times a silent core out once it is authorised: the core has authorised it,
        // and the client has built its page menu for it (the menu loses its page buttons with
        // every loss).
        ASSERT_TRUE(
            WaitFor([&] { return CountOf(client.ReadLaunchedCoreLog(), "Authorised") >= round; }, kWaitMs))
            << client.ReadLaunchedCoreLog();
        ASSERT_TRUE(MainWindowOnScreen::WaitForButton(1, kWaitMs).has_value()) << "not authorised";
        ASSERT_EQ(::kill(cores[0], SIGSTOP), 0);
        // The core comes back once the client has dropped the link.
        const auto dropped = WaitFor(
            [&]
            {
                const auto log = client.ReadRunLog();
                return CountOf(log, "Timing out on Core") >= round && CountOf(log, kLost) >= round;
            },
            kWaitMs);
        ASSERT_EQ(::kill(cores[0], SIGCONT), 0);
        ASSERT_TRUE(dropped) << client.ReadRunLog();

        EXPECT_TRUE(WaitFor([&] { return CountOf(client.ReadRunLog(), kConnected) == round + 1; }, kWaitMs))
            << client.ReadRunLog();
        EXPECT_EQ(client.LaunchedCores(), cores)
            << "the same core is reconnected to; no second one is launched";
    }
}

TEST(PeerFaultsEndToEnd, TerminationAndInterruptCloseTheClientAsItsWindowWould)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    for (const auto signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        // A core of the test's own, on the protocol's ports, so its log shows the client's disconnect.
        CoreProcess core;
        ASSERT_TRUE(core.Start({}));
        ClientProcess client;
        ASSERT_TRUE(client.Start());
        ASSERT_TRUE(client.WaitForRunLog(kConnected, kWaitMs)) << client.ReadRunLog();
        ASSERT_TRUE(core.WaitForLog("Authorised", kWaitMs)) << core.ReadLog();
        // The window state is restored (and so exists to be saved) when the window is shown, one
        // message after start; authorised, its page menu has the control setup button.
        ASSERT_TRUE(MainWindowOnScreen::WaitForButton(1, kWaitMs).has_value()) << "no window on screen";

        ASSERT_TRUE(client.SignalAndWaitForExit(signal, kWaitMs)) << "the client ends on the signal";

        const auto log = client.ReadRunLog();
        EXPECT_TRUE(log.contains("Quit requested by a signal")) << log;
        EXPECT_TRUE(log.contains("Shutting down")) << log;
        EXPECT_TRUE(core.WaitForLog("the client disconnected with reason 1", kWaitMs)) << core.ReadLog();
        const auto settings = client.GetUserFolder().getChildFile("VantorOrvo.properties").loadFileAsString();
        EXPECT_TRUE(settings.contains("WindowState")) << settings;
        EXPECT_TRUE(client.LaunchedCores().isEmpty());
    }
}

TEST(PeerFaultsEndToEnd, TheClientStartsPastADeeplyNestedSettingsFileAndANamedPipeInItsPlace)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    const juce::String deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" +
                              juce::String::repeatedString("<a>", 50000) +
                              juce::String::repeatedString("</a>", 50000) + "</PROPERTIES>\n";
    for (const auto pipe : {false, true})
    {
        SCOPED_TRACE(pipe ? "a named pipe" : "50,000 nested elements");
        ClientProcess client;
        const auto settings = client.GetUserFolder().getChildFile("VantorOrvo.properties");
        if (pipe)
            ASSERT_EQ(mkfifo(settings.getFullPathName().toRawUTF8(), 0600), 0);
        else
            ASSERT_TRUE(settings.replaceWithText(deep));

        ASSERT_TRUE(client.Start());
        EXPECT_TRUE(client.WaitForRunLog("cannot be read", 20000)) << client.ReadRunLog();
        EXPECT_TRUE(client.WaitForRunLog(kConnected, 20000)) << client.ReadRunLog();
        EXPECT_TRUE(client.IsRunning());
        EXPECT_TRUE(settings.getSiblingFile("VantorOrvo.properties.unreadable").exists());
        client.Stop();
    }
}
