// The real client against the real stand-in core, driven with the pointer on the 8-fader
// surface's page: a click on a layer tab selects that layer at the core, and "More DAWs..." in a
// tab's open target menu leaves for the control setup page without the client stumbling over
// the menu of a drop-down that the page change deletes.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "PaintRecordExpectations.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

namespace
{
constexpr int kWaitMs = 30000;
constexpr int kTalonSlot = 5, kControlSetupSlot = 1;
// The surface page starts right of the page menu and the options panel; its tabs are 213 wide
// from x 38, 289 and 540 of the page, from y 38, their target drop-down 47 below that.
constexpr int kPageLeft = MainWindowOnScreen::kMenuWidth + 136;
constexpr int kTabTop = 38;
const int kTabLeft[] = {38, 289, 540};
const juce::Colour kSelectedTab{0xff414345};

juce::Point<int> InTab(const MainWindowOnScreen& window, int tab, int x, int y)
{
    return window.GetArea().getPosition() + juce::Point<int>(kPageLeft + kTabLeft[tab] + x, kTabTop + y);
}

const juce::Colour kPopupBackground{0xff27292b};

int CountPixels(const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}

/** Keeps a screenshot of the window beside the page tour's. */
void SaveScreenshot(const char* name, const MainWindowOnScreen& window)
{
    const auto shot = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile(name);
    shot.getParentDirectory().createDirectory();
    shot.deleteFile();
    juce::FileOutputStream stream(shot);
    juce::PNGImageFormat().writeImageToStream(CaptureScreen(window.GetArea()), stream);
}

bool TabIsSelected(const MainWindowOnScreen& window, int tab)
{
    return CaptureScreen().getPixelAt(InTab(window, tab, 5, 5).x, InTab(window, tab, 5, 5).y) == kSelectedTab;
}

/** Starts the core and the client and opens the 8-fader surface's page through its menu button,
    until its first layer tab shows selected. */
void OpenTheSurfacePage(CoreProcess& core, ClientProcess& client, std::optional<MainWindowOnScreen>& window)
{
    ASSERT_TRUE(core.Start({}));
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForRunLog("Varnix GUI connected to Core", kWaitMs)) << client.ReadRunLog();
    window = MainWindowOnScreen::WaitForButton(kTalonSlot, kWaitMs);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(ClickUntil(
        window->GetButton(kTalonSlot).getCentre(), [&] { return TabIsSelected(*window, 0); }, kWaitMs))
        << "the surface page with its first layer selected";
}
} // namespace

TEST(SurfacePageEndToEnd, ATabClickSelectsItsLayerAndMoreDawsLeavesForTheControlSetupPage)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;
    CoreProcess core;
    ClientProcess client;
    std::optional<MainWindowOnScreen> window;
    ASSERT_NO_FATAL_FAILURE(OpenTheSurfacePage(core, client, window));
    ASSERT_FALSE(TabIsSelected(*window, 1)) << "the surface page with its first layer selected";

    ASSERT_TRUE(Click(InTab(*window, 1, 100, 20)));
    EXPECT_TRUE(WaitFor([&] { return TabIsSelected(*window, 1) && !TabIsSelected(*window, 0); }, kWaitMs))
        << "the core selected the second layer";

    // The second layer drives the MIDI CC DAW: its content with the PAGE selector above it.
    EXPECT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the layer's content keeps moving";
    SaveScreenshot("talon-midi-cc-layer.png", *window);

    // PORT opens the port instructions over the whole content zone; a click beside them closes them.
    const auto popupArea = window->GetArea().withTrimmedLeft(kPageLeft).reduced(200, 150);
    const auto popupPixels = [&] { return CountPixels(CaptureScreen(popupArea), kPopupBackground); };
    const auto pixelsBefore = popupPixels();
    ASSERT_TRUE(Click(InTab(*window, 1, 19 + 30, 86 + 14)));
    EXPECT_TRUE(WaitFor([&] { return popupPixels() > pixelsBefore + 5000; }, kWaitMs)) << "no port popup";
    EXPECT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the popup keeps moving";
    SaveScreenshot("talon-port-popup.png", *window);
    ExpectTextsWholeAndControlsClear(client, "talon-port-popup", {"VantorPopupWithContent"});
    ASSERT_TRUE(Click(window->GetArea().getPosition() + juce::Point<int>(kPageLeft + 20, 780)));
    EXPECT_TRUE(WaitFor([&] { return popupPixels() <= pixelsBefore + 100; }, kWaitMs)) << "the popup stays";
    EXPECT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the popup's fade does not end";

    // Open the second tab's target menu; its last row, "More DAWs...", is the lowest part of
    // what changed on the screen below the drop-down.
    const auto dropDown = InTab(*window, 1, 19 + 80, 47 + 14);
    const auto before = CaptureScreen();
    ASSERT_TRUE(Click(dropDown));
    int menuBottom = -1;
    const auto menuBelow = [&]
    {
        const auto after = CaptureScreen();
        menuBottom = -1;
        for (int y = dropDown.y + 20; y < window->GetArea().getBottom(); ++y)
            if (before.getPixelAt(dropDown.x, y) != after.getPixelAt(dropDown.x, y))
                menuBottom = y;
        return menuBottom > dropDown.y + 40;
    };
    ASSERT_TRUE(WaitFor(menuBelow, kWaitMs)) << "no menu opened below the drop-down";
    // The menu fully drawn: its lowest row where it stays.
    ASSERT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the menu keeps moving";
    ASSERT_TRUE(menuBelow()) << "the menu closed again";

    ASSERT_TRUE(Click({dropDown.x, menuBottom - 12}));
    EXPECT_TRUE(WaitFor(
        [&] {
            return MainWindowOnScreen::GetSelectedSlot(CaptureScreen(window->GetArea())) == kControlSetupSlot;
        },
        kWaitMs))
        << "the control setup page";
    ASSERT_TRUE(MovePointer(window->GetRestingPoint()));
    EXPECT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid())
        << "the control setup page keeps moving";

    client.Stop();
    EXPECT_TRUE(WarningAndErrorLines(client.ReadRunLog()).isEmpty())
        << WarningAndErrorLines(client.ReadRunLog()).joinIntoString("\n");
}

namespace
{
// The key editor's 790 x 620 panel is centred on the page (x 192 to the window's right edge);
// the first soft key's function label lies below the fader and user bank rows of the first
// layer's DAW settings.
const juce::Rectangle<int> kEditorPanel{kPageLeft + (MainWindowOnScreen::kWidth - kPageLeft - 790) / 2,
                                        (MainWindowOnScreen::kHeight - 620) / 2, 790, 620};
const juce::Point<int> kFirstSoftKeyFunction{kPageLeft + 38 + 190 + 153 + 90 + 140, 447};
const juce::Point<int> kEditorClose{kEditorPanel.getX() + 670 + 30, kEditorPanel.getY() + 531 + 14};
const juce::Point<int> kEditorHeading{kEditorPanel.getX() + 30, kEditorPanel.getY() + 60};

juce::Colour PixelAt(const MainWindowOnScreen& window, juce::Point<int> point)
{
    const auto p = window.GetArea().getPosition() + point;
    return CaptureScreen().getPixelAt(p.x, p.y);
}
} // namespace

TEST(SurfacePageEndToEnd, AKeysFunctionOpensTheKeyEditorOverThePageAndCloseLeavesIt)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;
    CoreProcess core;
    ClientProcess client;
    std::optional<MainWindowOnScreen> window;
    ASSERT_NO_FATAL_FAILURE(OpenTheSurfacePage(core, client, window));

    ASSERT_TRUE(WaitFor([&] { return PixelAt(*window, kFirstSoftKeyFunction) != kSelectedTab; }, kWaitMs))
        << "the first soft key's function label";
    // The page's own background where the editor's heading will be, once the layer's settings
    // have filled in from the core's answers.
    ASSERT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the layer's settings keep moving";
    const auto pageColour = PixelAt(*window, kEditorHeading);
    ASSERT_TRUE(Click(window->GetArea().getPosition() + kFirstSoftKeyFunction));
    EXPECT_TRUE(WaitFor([&] { return PixelAt(*window, kEditorHeading) != pageColour; }, kWaitMs))
        << "the key editor's panel over the page";
    ASSERT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid());
    ExpectTextsWholeAndControlsClear(client, "key-editor", {"CommandSelectionViewContainer"});

    ASSERT_TRUE(Click(window->GetArea().getPosition() + kEditorClose));
    EXPECT_TRUE(WaitFor([&] { return PixelAt(*window, kEditorHeading) == pageColour; }, kWaitMs))
        << "CLOSE hides the editor";
    ASSERT_TRUE(MovePointer(window->GetRestingPoint()));

    client.Stop();
    EXPECT_TRUE(WarningAndErrorLines(client.ReadRunLog()).isEmpty())
        << WarningAndErrorLines(client.ReadRunLog()).joinIntoString("\n");
}
