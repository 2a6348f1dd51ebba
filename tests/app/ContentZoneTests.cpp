/*
 * Drives a ContentZone through page changes, slides and key events without a message loop or real
 * time. The fixture replaces the slide animator's clock with its own number and shares one show
 * value with the zone, so a test installs a page, changes the value and then steps the clock to
 * the moments it wants to inspect. A slide lasts 100 ms and moves the panel between x = -136 and x
 * = 0, while the content starts at the panel's right edge. The final test paints a
 * PageContentContainer by itself and reads the shadow from the pixels.
 */
#include "AppTestHelpers.h"
#include "ContentZone.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"
#include "VarnixCommon.h"

#include <gtest/gtest.h>

namespace
{
// Counts the key events it receives and claims them all as handled, so a true result from the zone
// can be traced to this content.
class KeyRecordingContent : public PageContentContainer
{
public:
    bool keyPressed(const juce::KeyPress&) override
    {
        ++keysPressed;
        return true;
    }
    bool keyStateChanged(bool) override
    {
        ++keyStateChanges;
        return true;
    }
    int keysPressed = 0;
    int keyStateChanges = 0;
};

struct ZoneFixture : public ::testing::Test
{
    ZoneFixture()
    {
        zone.setBounds(0, 0, 800, 600);
        // The lambda reads the member at each call, so changing it moves the animator's time
        // without a new clock being installed.
        zone.GetSlideAnimator().clock = [this] { return now; };
    }

    /** Installs a content and a panel the way the page view does. */
    void InstallPage(bool shown)
    {
        zone.SetContent(std::make_unique<KeyRecordingContent>());
        zone.SetOptionsPanel(std::make_unique<PageOptionsPanel>(path, "TEST", TestPageContext::Make(comms)));
        // The value is set before the zone's own value is made to refer to it, so the zone joins
        // with the right state. The panel's position and visibility are set by hand, which leaves
        // the page at rest with no slide running. Calling this again replaces the previous page.
        showValue = shown;
        zone.PlaceOptionsPanel(shown);
        zone.GetOptionsPanel()->setVisible(shown);
        zone.GetShowOptionsValue().referTo(showValue);
        zone.resized();
    }

    /** Sets the show value and delivers the change as the message loop would. */
    void SetShown(bool shown)
    {
        showValue = shown;
        // juce::Value tells its listeners through the message queue, which does not run in these
        // tests, so the listener is called directly.
        zone.valueChanged(zone.GetShowOptionsValue());
    }

    // Takes an absolute time, not an interval, and it may lie before the previous one: each step
    // works out the position from the clock afresh.
    void StepTo(double ms)
    {
        now = ms;
        zone.GetSlideAnimator().Step();
    }

    int PanelX() const { return zone.GetOptionsPanel()->getX(); }
    int ContentX() const { return zone.GetContent()->getX(); }

    RecordingCommsManager comms;
    VantorOrvoVmPath path{"DataRoot"};
    ContentZone zone{path};
    // Shared with the zone after InstallPage, so an assignment here is what the zone reads, even
    // in the middle of a slide.
    juce::Value showValue{juce::var(false)};
    double now = 0.0;
};
} // namespace

TEST_F(ZoneFixture, ShowingSlidesThePanelInOver100MsAndTheContentFollowsItsEdge)
{
    InstallPage(false);
    EXPECT_EQ(ContentX(), 0);

    SetShown(true);
    ASSERT_TRUE(zone.GetSlideAnimator().IsRunning());
    EXPECT_TRUE(zone.GetOptionsPanel()->isVisible()) << "visible from the start of a show";
    // The slide starts with the panel exactly its own width of 136 outside the left edge.
    EXPECT_EQ(PanelX(), -136);

    StepTo(50.0); // half-way through the symmetric curve: half-way across
    EXPECT_EQ(PanelX(), -68);
    EXPECT_EQ(ContentX(), 68);
    EXPECT_EQ(zone.GetContent()->getWidth(), 800 - 68);

    StepTo(25.0); // early on the ease-in: well short of a linear quarter
    // A linear quarter would stand at -136 + 34 = -102. Easing in leaves the panel further left
    // than that.
    EXPECT_LT(PanelX(), -102);

    StepTo(100.0);
    EXPECT_FALSE(zone.GetSlideAnimator().IsRunning());
    EXPECT_EQ(zone.GetOptionsPanel()->getBounds(), juce::Rectangle<int>(0, 0, 136, 600));
    EXPECT_EQ(zone.GetContent()->getBounds(), juce::Rectangle<int>(136, 0, 664, 600));
}

TEST_F(ZoneFixture, HidingKeepsThePanelVisibleUntilTheSlideEnds)
{
    InstallPage(true);
    SetShown(false);

    // Half-way gives -68 as it does for a show, because the curve is symmetric.
    StepTo(50.0);
    EXPECT_TRUE(zone.GetOptionsPanel()->isVisible());
    EXPECT_EQ(PanelX(), -68);

    StepTo(100.0);
    EXPECT_FALSE(zone.GetOptionsPanel()->isVisible());
    EXPECT_EQ(PanelX(), -136);
    EXPECT_EQ(zone.GetContent()->getBounds(), juce::Rectangle<int>(0, 0, 800, 600));
}

TEST_F(ZoneFixture, TogglingTwiceWithinASlideEndsWhereTheLastValueSays)
{
    struct Case
    {
        const char* name;
        bool start;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {"show then hide", false, true, false},
        {"hide then show", true, false, true},
    };

    for (const auto& c : cases)
    {
        // Both cases start from time zero, so their steps fall at the same points of a slide.
        now = 0.0;
        InstallPage(c.start);
        SetShown(c.first);
        StepTo(40.0);
        SetShown(c.second);
        StepTo(80.0);
        // The steps at 200 and 300 ms leave room for a slide started afresh by the second change
        // at 40 ms, so only the resting place is checked here, not the route to it.
        StepTo(200.0);
        StepTo(300.0);

        EXPECT_FALSE(zone.GetSlideAnimator().IsRunning()) << c.name;
        EXPECT_EQ(zone.GetOptionsPanel()->isVisible(), c.second) << c.name;
        EXPECT_EQ(PanelX(), c.second ? 0 : -136) << c.name;
        EXPECT_EQ(ContentX(), c.second ? 136 : 0) << c.name;
    }
}

TEST_F(ZoneFixture, AShowAskedForDuringAHideTurnsThePanelRoundWithoutRestarting)
{
    InstallPage(true);
    SetShown(false);
    StepTo(30.0);
    const auto xWhileHiding = PanelX();

    // The panel is still visible, so no new slide starts: the running one reads
    // the new value and puts the panel where a show stands at this progress.
    SetShown(true);
    StepTo(30.0);
    // At the same progress the show and hide positions add up to -136. If the hide had reached
    // -40, for instance, the show would stand at -96.
    EXPECT_EQ(PanelX(), -136 - xWhileHiding);
    // The end still comes at 100 ms from the start of the hide. A restarted slide would not finish
    // before 130 ms.
    StepTo(100.0);
    EXPECT_EQ(PanelX(), 0);
    EXPECT_TRUE(zone.GetOptionsPanel()->isVisible());
}

TEST_F(ZoneFixture, LayoutWithoutPageWithoutPanelAndInANarrowZone)
{
    // No content: nothing is laid out and only the background is painted.
    zone.resized();
    const auto image = AppTest::Render(zone);
    EXPECT_EQ(image.getPixelAt(400, 300), VarnixCommon::ContentBackgroundColour);

    // A page without a panel: the content takes the whole zone, and show values
    // only lay out again.
    zone.SetContent(std::make_unique<KeyRecordingContent>());
    zone.resized();
    EXPECT_EQ(zone.GetContent()->getBounds(), zone.getLocalBounds());
    SetShown(true);
    EXPECT_FALSE(zone.GetSlideAnimator().IsRunning());

    // A zone narrower than the shown panel gives the content no width.
    InstallPage(true);
    zone.setSize(100, 600);
    // The content's left edge is limited to the zone's width: 100 instead of the panel's 136,
    // which leaves a width of 0 and not -36.
    EXPECT_EQ(zone.GetContent()->getBounds(), juce::Rectangle<int>(100, 0, 0, 600));
}

TEST_F(ZoneFixture, KeysReachingThePanelGoToTheContentOthersAreNotHandled)
{
    InstallPage(true);
    auto& content = static_cast<KeyRecordingContent&>(*zone.GetContent());
    const juce::KeyPress key('a');

    EXPECT_TRUE(zone.keyPressed(key, zone.GetOptionsPanel()));
    EXPECT_TRUE(zone.keyStateChanged(true, zone.GetOptionsPanel()));
    EXPECT_EQ(content.keysPressed, 1);
    EXPECT_EQ(content.keyStateChanges, 1);

    // Only events that come from the panel are passed on. One that started at the content must not
    // be sent back to it, which the unchanged count confirms.
    EXPECT_FALSE(zone.keyPressed(key, &content));
    EXPECT_FALSE(zone.keyStateChanged(false, nullptr));
    EXPECT_EQ(content.keysPressed, 1);
}

TEST(PageContentContainer, ShadowsItsLeftEdgeOverItsChildren)
{
    // A plain white child that fills the page, so any darkening in the picture must have been
    // painted after the children.
    struct White : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
    };

    struct Case
    {
        int width;
        int expectedBand;
    };
    // The band is 16 pixels wide but never wider than the page, so a page of width 10 has a band
    // of 10.
    for (const auto c : {Case{300, 16}, Case{10, 10}})
    {
        PageContentContainer page;
        White child;
        page.addAndMakeVisible(child);
        page.setBounds(0, 0, c.width, 40);
        child.setBounds(page.getLocalBounds());

        EXPECT_EQ(page.GetShadowBand(), juce::Rectangle<int>(0, 0, c.expectedBand, 40));

        const auto image = AppTest::Render(page);
        // White under black at alpha 0x40 gives about 255 - 64 = 191, and the tolerance of 2
        // allows for rounding in the blend.
        EXPECT_NEAR(image.getPixelAt(0, 20).getRed(), 255 - 0x40, 2) << "black at alpha 0x40 over the child";
        EXPECT_GT(image.getPixelAt(c.expectedBand - 1, 20).getRed(), image.getPixelAt(0, 20).getRed())
            << "fading towards the band's right edge";
        // Column 20 exists only in the wide page's picture, where it lies past the band's last
        // column, 15.
        if (c.width > 16)
        {
            EXPECT_EQ(image.getPixelAt(20, 20), juce::Colours::white) << "nothing beyond the band";
        }
    }
}
