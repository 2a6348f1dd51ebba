// The real client against the real stand-in core: a popup that the home page's options panel
// opens closes with the Escape key at once, without a click into it first, as a user expects of
// a box that has just come up.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

namespace
{
constexpr int kWaitMs = 30000;

/** The popups' ground; the home page's own picture has next to none of it. */
const juce::Colour kPopupGround{0xff27292b};

/** The home page's area right of the page menu and the options panel, on the screen. */
juce::Rectangle<int> PageArea(const MainWindowOnScreen& window)
{
    return window.GetArea().withTrimmedLeft(MainWindowOnScreen::kMenuWidth + 136);
}

bool ShowsAPopup(const MainWindowOnScreen& window)
{
    const auto picture = CaptureScreen(PageArea(window));
    int ground = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            ground += picture.getPixelAt(x, y) == kPopupGround ? 1 : 0;
    return ground > 40000;
}

struct PopupButton
{
    const char* name;
    juce::Point<int> inWindow; // the button's centre in the options panel
};

// The export button heads the panel's scrolling column (from y 70, its top margin -4); the
// about button sits above the version strip at the panel's foot.
const PopupButton kPopupButtons[] = {{"EXPORT REPORT", {56 + 68, 84}}, {"ABOUT", {56 + 68, 810 - 33 - 18}}};
} // namespace

TEST(PopupKeysEndToEnd, EscapeClosesAPopupRightAfterItsButtonOpenedIt)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    CoreProcess core;
    ASSERT_TRUE(core.Start({"--still-meters"}));
    ClientProcess client;
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForRunLog("Varnix GUI connected to Core", kWaitMs)) << client.ReadRunLog();
    const auto window = MainWindowOnScreen::WaitForButton(1, kWaitMs);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the home page keeps moving";
    ASSERT_FALSE(ShowsAPopup(*window));

    for (const auto& button : kPopupButtons)
    {
        SCOPED_TRACE(button.name);
        ASSERT_TRUE(ClickUntil(
            window->GetArea().getPosition() + button.inWindow, [&] { return ShowsAPopup(*window); }, kWaitMs))
            << "the button opens no popup";
        ASSERT_TRUE(MovePointer(window->GetRestingPoint()));
        ASSERT_TRUE(PressKey("Escape"));
        EXPECT_TRUE(WaitFor([&] { return !ShowsAPopup(*window); }, 5000)) << "Escape leaves the popup open";
        if (ShowsAPopup(*window)) // a click on the button closes it again for the next case
            ClickUntil(
                window->GetArea().getPosition() + button.inWindow, [&] { return !ShowsAPopup(*window); },
                kWaitMs);
    }

    client.Stop();
}
