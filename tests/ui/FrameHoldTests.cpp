// The hold of a page's picture while a change to it comes: held, nothing the page or its children
// ask for reaches the window, not even a repaint of the whole page; released, the union of it all
// is asked for once; free, every repaint passes as it would without the hold.
#include "FrameHold.h"
#include "RepaintCounter.h"

#include <gtest/gtest.h>

namespace
{
/** A window of 300 x 300 holding a 200 x 200 page at (50, 20) with a 100 x 50 child. */
struct Scene
{
    Scene()
    {
        window.setBounds(0, 0, 300, 300);
        page.setBounds(50, 20, 200, 200);
        child.setBounds(10, 10, 100, 50);
        page.addAndMakeVisible(child);
        window.addAndMakeVisible(page);
        window.setVisible(true);
        hold = Vantor::FrameHold::Attach(page);
        counter = &RepaintCounter::InstallOn(window);
    }

    juce::Component window, page, child;
    Vantor::FrameHold* hold = nullptr;
    RepaintCounter* counter = nullptr;
};
} // namespace

TEST(FrameHoldTest, HeldNothingReachesTheWindowAndTheReleaseAsksForAllOfItOnce)
{
    Scene scene;
    ASSERT_NE(scene.hold, nullptr);
    EXPECT_EQ(Vantor::FrameHold::Attach(scene.page), scene.hold) << "one hold a component";

    scene.child.repaint();
    using Areas = std::vector<juce::Rectangle<int>>;
    EXPECT_EQ(scene.counter->areas, (Areas{{60, 30, 100, 50}})) << "free";

    scene.counter->Clear();
    scene.hold->Hold();
    scene.child.repaint(0, 0, 10, 10);
    scene.child.setVisible(false);
    scene.page.repaint(0, 150, 20, 20);
    scene.page.repaint();
    EXPECT_TRUE(scene.counter->areas.empty()) << "held, even the whole page";

    scene.hold->Release();
    EXPECT_EQ(scene.counter->areas, (Areas{{50, 20, 200, 200}}));
    scene.counter->Clear();
    scene.hold->Hold();
    scene.hold->Release();
    EXPECT_TRUE(scene.counter->areas.empty()) << "nothing asked, nothing to ask for";
}

TEST(FrameHoldTest, AComponentWithAnotherCachedImageGetsNoHold)
{
    juce::Component component;
    RepaintCounter::InstallOn(component);
    EXPECT_EQ(Vantor::FrameHold::Attach(component), nullptr);
}
