// The real client against the real stand-in core with three 8-fader surfaces: dragging the first
// surface's card onto the third place with the pointer reorders the surfaces at the core.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "TestCoreClient.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

namespace
{
constexpr int kWaitMs = 30000;

/** Where the card of the surface at `position` (1-based) of three sits in the window: the home
    page's device area starts right of the page menu and the options panel, its second row of
    cards (the surfaces, below four other devices) is centred in it. */
juce::Point<int> TalonCardCentre(const MainWindowOnScreen& window, int position)
{
    constexpr int kAreaLeft = MainWindowOnScreen::kMenuWidth + 136;
    constexpr int kAreaWidth = 1328 - kAreaLeft;
    constexpr int kStep = 266, kCards = 3;
    constexpr int kSecondRowTop = 57 + 42 + 23 + 42 + 82 + 256;
    const auto x = kAreaLeft + 20 + (position - 1) * kStep + (kAreaWidth - kCards * kStep) / 2 + 113;
    return window.GetArea().getPosition() + juce::Point<int>(x, kSecondRowTop + 100);
}

/** The grey of the cards' names and serial numbers. */
const juce::Colour kCardText{0xffb5b5b5};

int CountPixelsNear(const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            count += std::abs(pixel.getRed() - colour.getRed()) <= 8 &&
                             std::abs(pixel.getGreen() - colour.getGreen()) <= 8 &&
                             std::abs(pixel.getBlue() - colour.getBlue()) <= 8
                         ? 1
                         : 0;
        }
    return count;
}

std::vector<int> OrderAtTheCore(const CoreProcess& core)
{
    const auto log = core.ReadLog();
    const auto port = log.fromLastOccurrenceOf("Listening on 127.0.0.1:", false, false).getIntValue();
    TestCoreClient client;
    if (port <= 0 || !client.Connect(port))
        return {};
    client.LogIn();
    client.Subscribe("DataRoot.HomePage.TileOrder");
    const auto value = client.WaitForValue("DataRoot.HomePage.TileOrder", kWaitMs);
    if (!value.has_value())
        return {};
    const auto message = value->As<Vantor::ZelProperties::ZelPropertyIntArray>();
    return {message.m_value().begin(), message.m_value().end()};
}
} // namespace

TEST(DeviceDragEndToEnd, DraggingASurfaceCardReordersTheSurfacesAtTheCore)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;

    CoreProcess core;
    ASSERT_TRUE(core.Start(
        {"--data",
         juce::File(VANTOR_STUDIO_DATA_DIR).getChildFile("StudioManyDevices.json").getFullPathName()}));
    ClientProcess client;
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForRunLog("Varnix GUI connected to Core", kWaitMs)) << client.ReadRunLog();

    const auto window = MainWindowOnScreen::WaitForButton(1, kWaitMs);
    ASSERT_TRUE(window.has_value());
    // The cards are built once the core has counted the devices: the first surface's card is
    // drawn where the drag starts, and the cards have come to rest.
    const auto cardShown = [&]
    {
        const auto centre = TalonCardCentre(*window, 1);
        return CountPixelsNear(CaptureScreen(juce::Rectangle<int>(220, 240).withCentre(centre)), kCardText) >
               30;
    };
    ASSERT_TRUE(WaitFor(cardShown, kWaitMs)) << "no card of the first surface";
    ASSERT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the cards keep moving";
    EXPECT_EQ(OrderAtTheCore(core), (std::vector<int>{1, 2, 3}));

    ASSERT_TRUE(Drag(TalonCardCentre(*window, 1), TalonCardCentre(*window, 3)));
    ASSERT_TRUE(MovePointer(window->GetRestingPoint()));

    std::vector<int> order;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            order = OrderAtTheCore(core);
            return order == std::vector<int>{2, 3, 1};
        },
        kWaitMs))
        << "the core keeps " << juce::String(order.size()) << " surfaces in another order";

    // The cards slide to their places.
    EXPECT_TRUE(WaitUntilStill(window->GetArea(), kWaitMs).isValid()) << "the cards keep moving";
    const auto shot = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile("home-after-drag.png");
    shot.getParentDirectory().createDirectory();
    shot.deleteFile();
    juce::FileOutputStream stream(shot);
    juce::PNGImageFormat().writeImageToStream(CaptureScreen(window->GetArea()), stream);

    client.Stop();
    EXPECT_TRUE(WarningAndErrorLines(client.ReadRunLog()).isEmpty())
        << WarningAndErrorLines(client.ReadRunLog()).joinIntoString("\n");
}
