// The plug-in mixer page growing its strip grid: one strip per timer tick for the
// slots the core reports, never one built twice, and a falling count hiding strips
// that come back without being rebuilt; its layout of banner, transport, centre
// column and grid; the zoom; and the DAW bridge's track-limit alert.

#include "BusyPicturePool.h"
#include "CentreSectionPanel.h"
#include "ChannelBottom.h"
#include "ChannelBottomEmpty.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "ChannelTopEmpty.h"
#include "DrawnSizeImages.h"
#include "PicturePool.h"
#include "PluginMismatchPanel.h"
#include "PluginMixerContent.h"
#include "PluginMixerZoomManager.h"
#include "RecordingMessageBoxes.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "TooltipManager.h"
#include "TransportPanel.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Drives the page by hand: Slots reports a count as the core would, BuildNextStrip stands in for
// one timer tick, and InjectKind gives a built strip the kind it needs before it shows. Tests that
// only care about the finished grid use DrainBuilds for the last two.
class PluginMixerContentTest : public ::testing::Test
{
protected:
    PluginMixerContentTest()
    {
        StripTest::LoadStripFonts();
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 530, 400);
        // The context is completed before the page is made from it. The grid gets the same context
        // and then belongs to the page, so tests reach it through Grid().
        auto context = TestPageContext::Make(m_comms);
        context.messageBoxes = &m_boxes;
        context.popoverParent = &m_popoverParent;
        // Captures the fixture, which outlives the page, and keeps the last zoom the page asked
        // for so that the zoom test can read it.
        context.setRootZoom = [this](float z) { m_rootZoom = z; };
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings), m_zoom);
        m_page->setSize(1200, 700);
        m_popoverParent.setSize(1200, 700);
        m_popoverParent.addAndMakeVisible(*m_page);
    }

    void Flag(const juce::String& leaf, bool value)
    {
        m_comms.InjectBool(StripTest::kMixer + "." + leaf, value);
    }

    // Only reports the count. New strips are queued by it and appear one by one through
    // BuildNextStrip or DrainBuilds.
    void Slots(int count) { m_comms.InjectInt(StripTest::kMixer + ".NumChannelStripSlots", count); }
    ChannelMixer& Grid() { return *m_page->GetChannelMixer(); }
    int Built() { return Grid().GetMiddleParts().size(); }

    /** Runs build ticks until the queue is empty, then the pool until the strips' pictures are
        made, as the page's next messages would; returns how many ticks built a strip. */
    int DrainBuilds()
    {
        int ticks = 0;
        while (m_page->GetNumPendingStrips() > 0)
        {
            // A tick counts only if the number of middle parts grew, so a caller's expected count
            // also fails when a tick takes a slot off the queue without building it.
            const auto before = Built();
            m_page->BuildNextStrip();
            ticks += Built() > before ? 1 : 0;
            // The strip just built is the last one, at index Built() - 1. Without a kind it would
            // stay hidden behind its outline.
            StripTest::InjectKind(m_comms, Built() - 1, 89);
        }
        Vantor::PicturePool::Finish();
        return ticks;
    }

    RecordingCommsManager m_comms;
    RecordingMessageBoxes m_boxes;
    /** Holds the page, as the window's content does, and the popovers over it. */
    juce::Component m_popoverParent;
    float m_rootZoom = 0.0f;
    // Shared with the page, so a test can change the default percentage here and watch the page
    // react.
    std::shared_ptr<PluginMixerZoomManager> m_zoom = std::make_shared<PluginMixerZoomManager>(nullptr);
    // Last of the members, so it is destroyed first, while the comms manager, the boxes, the
    // parent and the zoom manager it uses still exist. Some tests reset it earlier to play leaving
    // the page.
    std::unique_ptr<Content::PluginMixer> m_page;
};

TEST_F(PluginMixerContentTest, BuildsOneStripPerTickForEveryNewSlot)
{
    Slots(3);
    EXPECT_TRUE(m_page->IsBuildingStrips());
    EXPECT_EQ(Grid().GetSlotCount(), 0); // the next tick sets it
    m_page->BuildNextStrip();
    EXPECT_EQ(Built(), 1);
    EXPECT_EQ(Grid().GetSlotCount(), 3);
    // Three slots were queued and the tick above took one, so two are left.
    EXPECT_EQ(DrainBuilds(), 2);

    Slots(5);
    // Going from 3 to 5 queues only slots 3 and 4; the strips already built are not queued again.
    EXPECT_EQ(DrainBuilds(), 2);
    EXPECT_EQ(Grid().GetSlotCount(), 5);
    m_page->BuildNextStrip(); // an empty queue stops the timer
    EXPECT_FALSE(m_page->IsBuildingStrips());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grid().GetMiddleParts()[i]->GetStripIndex(), i);
}

TEST_F(PluginMixerContentTest, AFallingCountHidesStripsThatComeBackWithoutRebuilding)
{
    Slots(5);
    DrainBuilds();
    // Kept to compare later: the same pointer at index 2 shows that the strip was hidden and shown
    // again, not rebuilt.
    auto* third = Grid().GetMiddleParts()[2];

    Slots(2);
    // The timer may still be running, as it stops only on a tick that finds the queue empty. What
    // must not happen is that it runs with strips left to build.
    EXPECT_FALSE(m_page->IsBuildingStrips() && m_page->GetNumPendingStrips() > 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grid().GetMiddleParts()[i]->isVisible(), i < 2) << i;

    Slots(4);
    // Five strips exist and four are wanted, so nothing is queued and the fifth stays hidden.
    EXPECT_EQ(m_page->GetNumPendingStrips(), 0);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(Grid().GetMiddleParts()[2], third);
    EXPECT_FALSE(Grid().GetMiddleParts()[4]->isVisible());

    Slots(7);
    // Of seven slots five have strips, so only slots 5 and 6 are built.
    EXPECT_EQ(DrainBuilds(), 2);
    EXPECT_EQ(Built(), 7);
}

TEST_F(PluginMixerContentTest, StripsQueuedBeforeTheCountFellAreStillBuiltAndStayHidden)
{
    Slots(4);
    m_page->BuildNextStrip();
    StripTest::InjectKind(m_comms, 0, 89);
    // One strip is built and three are queued at this point. The fall to 1 leaves the queue alone,
    // so all four get built, and strips 1 to 3 must come up hidden.
    Slots(1);
    DrainBuilds();
    EXPECT_EQ(Built(), 4);
    EXPECT_EQ(Grid().GetSlotCount(), 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Grid().GetMiddleParts()[i]->isVisible()) << i;
}

TEST_F(PluginMixerContentTest, LeavingThePageMidBuildMidDragAndWithPopoversOpenTakesBackEverything)
{
    // Eight slots with three built leave five in the queue, so the page is left while its timer is
    // still running.
    Slots(8);
    for (int i = 0; i < 3; ++i)
    {
        m_page->BuildNextStrip();
        StripTest::InjectKind(m_comms, i, 89);
    }
    // The built strips' value popovers open over the grid, as while a user turns their controls.
    for (auto* row : {&Grid().GetTopRow(), &Grid().GetMiddleRow(), &Grid().GetBottomRow()})
        StripTest::MakeWaitingPopovers(*row);
    auto& tooltips = *Grid().GetTooltipManager();
    ASSERT_FALSE(tooltips.GetValuePopovers().isEmpty());
    int open = 0;
    // Show does not have to succeed for each popover, so those really showing are counted and at
    // least one is required.
    for (auto* popover : tooltips.GetValuePopovers())
    {
        popover->Show();
        open += popover->IsShowing() ? 1 : 0;
    }
    ASSERT_GT(open, 0);
    m_comms.InjectValidity(StripTest::kMixer + ".DragAndDropChannelStrip.InputValid", 2);
    auto& grid = Grid();
    // The drag is set up by hand in the state a real one would have: source index, all three parts
    // of strip 2 marked, then the flag. The mouse drag after that is what brings up the drop
    // indicator.
    grid.SetDragSourceIndex(2);
    for (const auto row : {StripHost::Row::Top, StripHost::Row::Middle, StripHost::Row::Bottom})
        grid.GetStripPart(row, 2)->SetReordering(true);
    grid.SetStripDragInProgress(true);
    const juce::Point<float> at(50.0f, 10.0f);
    grid.mouseDrag(StripTest::Mouse(grid.GetBottomViewport(), at, at, StripTest::Left()));
    // These are preconditions: without a visible indicator and a running build the test would pass
    // without having left the page in the middle of either.
    ASSERT_TRUE(grid.GetDropIndicator().isVisible());
    ASSERT_TRUE(m_page->IsBuildingStrips());

    // As the page view leaves a page: its controls first, then the page.
    m_page->DeregisterChildren();
    // The grid reference taken above points into the page and must not be used after this.
    m_page.reset();
    // The comms manager outlives the page and lists what is still registered with it, so a failure
    // names the leftovers.
    EXPECT_EQ(m_comms.DescribeRegistrationsLeft(), juce::StringArray());
}

TEST_F(PluginMixerContentTest, HostileSlotCountsAreHeldToTheMostACoreCanHave)
{
    Slots(std::numeric_limits<int>::max());
    // The count is clamped before it is queued. Unclamped, the largest int would queue over two
    // billion strips.
    EXPECT_EQ(m_page->GetNumPendingStrips(), Content::PluginMixer::kMaxChannelStripSlots);
    m_page->BuildNextStrip();
    EXPECT_EQ(Grid().GetSlotCount(), Content::PluginMixer::kMaxChannelStripSlots);

    Slots(-5);
    // A falling count takes effect at once, whereas a rising one waits for the next tick, as the
    // first test shows.
    EXPECT_EQ(Grid().GetSlotCount(), 0) << "a negative count means no slot in use";
    // One strip was built before the count fell, and the rest stay queued because a fall does not
    // empty the queue.
    EXPECT_EQ(m_page->GetNumPendingStrips(), Content::PluginMixer::kMaxChannelStripSlots - 1);
}

TEST_F(PluginMixerContentTest, LayoutOfBannerTransportCentreColumnAndGrid)
{
    auto& transport = *m_page->GetTransportPanel();
    auto& banner = *m_page->GetMismatchPanel();
    struct Case
    {
        const char* name;
        bool bannerShown, transportBar, busComps;
        int width;
        juce::Rectangle<int> transportBounds, centre, strips;
    };
    // The bar, the banner and the column header are each 56 high. The centre column is 56 wide, or
    // 508 with the bus comps, which leaves 1200 - 508 = 692 for the strips. Banner and bar
    // together push the strips down to 112 and leave 700 - 112 = 588. A page 300 wide gives all
    // its width to the centre column and none to the strips.
    const Case cases[] = {
        {"column header",
         false,
         false,
         false,
         1200,
         {1144, 0, 56, 56},
         {1144, 56, 56, 644},
         {0, 0, 1144, 700}},
        {"bus comps", false, false, true, 1200, {692, 0, 508, 56}, {692, 56, 508, 644}, {0, 0, 692, 700}},
        {"transport bar", false, true, true, 1200, {0, 0, 1200, 56}, {692, 56, 508, 644}, {0, 56, 692, 644}},
        {"banner and bar",
         true,
         true,
         false,
         1200,
         {0, 56, 1200, 56},
         {1144, 112, 56, 588},
         {0, 112, 1144, 588}},
        {"narrower than the column",
         false,
         false,
         true,
         300,
         {0, 0, 300, 56},
         {0, 56, 300, 644},
         {0, 0, 0, 700}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Flag("ShowBusCompPanel.BoolLedState", c.busComps);
        Flag("ShowTransportBar.BoolLedState", c.transportBar);
        banner.setVisible(c.bannerShown);
        // In the first four cases the page already has this size and JUCE's setSize then does
        // nothing, so the layout must have followed the flags and the banner's visibility by
        // itself.
        m_page->setSize(c.width, 700);
        EXPECT_EQ(transport.getBounds(), c.transportBounds);
        EXPECT_EQ(m_page->GetCentreSection().getBounds(), c.centre);
        EXPECT_EQ(m_page->GetStripArea(), c.strips);
        EXPECT_EQ(Grid().getBounds(), c.strips);
        EXPECT_EQ(m_page->GetTransportShadowArea(), c.strips.withHeight(10));
        if (c.bannerShown)
        {
            EXPECT_EQ(banner.getBounds(), juce::Rectangle<int>(0, 0, c.width, 56));
        }
    }

    // Under a bar the strip area shows the bar's shadow; under a column header it does not.
    const auto darknessBelowTheTop = [&]
    {
        // A software image with a cleared background, onto which only the page's overlay is
        // painted, so any alpha found is the shadow's. The pixel at x = 400 lies within the strip
        // area, which is 692 wide because the last case left the bus comps on.
        juce::Image image(juce::Image::ARGB, m_page->getWidth(), m_page->getHeight(), true,
                          juce::SoftwareImageType());
        juce::Graphics g(image);
        m_page->paintOverChildren(g);
        return image.getPixelAt(400, m_page->GetStripArea().getY() + 1).getAlpha();
    };
    m_page->setSize(1200, 700);
    banner.setVisible(false);
    Flag("ShowTransportBar.BoolLedState", true);
    EXPECT_GT(darknessBelowTheTop(), 0);
    Flag("ShowTransportBar.BoolLedState", false);
    EXPECT_EQ(darknessBelowTheTop(), 0);
}

TEST_F(PluginMixerContentTest, TheZoomOfTheModeInForceScalesTheGrid)
{
    // This flag picks the mode: true for the default zoom, whose percentage the manager holds, and
    // false for the overview.
    Flag("ZoomPluginMixerPage.BoolLedState", true);
    EXPECT_EQ(m_page->GetZoomScale(), 1.0f);
    EXPECT_TRUE(Grid().getTransform().isIdentity());
    EXPECT_EQ(Grid().getBounds(), m_page->GetStripArea());

    // The overview at 75 %: the grid is laid out 4/3 as large and drawn at 3/4.
    Flag("ZoomPluginMixerPage.BoolLedState", false);
    EXPECT_FLOAT_EQ(m_page->GetZoomScale(), 0.75f);
    EXPECT_FLOAT_EQ(m_rootZoom, 0.75f);
    EXPECT_EQ(Grid().getTransform(), juce::AffineTransform::scale(0.75f));
    // The strip area is 1144 x 700. Divided by 0.75 that is 1525.3 x 933.3, cut to whole pixels,
    // so that drawing at 0.75 fills the area again.
    EXPECT_EQ(Grid().getBounds(), juce::Rectangle<int>(0, 0, 1525, 933));

    // The default percentage changing while the overview is in force changes nothing yet
    // (value listeners hear of changes on a later message).
    m_zoom->m_defaultPercent = 150;
    TestMessagePump::RunPending();
    EXPECT_FLOAT_EQ(m_page->GetZoomScale(), 0.75f);
    Flag("ZoomPluginMixerPage.BoolLedState", true);
    // The 150 % set during the overview takes effect now that the default mode is back.
    EXPECT_FLOAT_EQ(m_page->GetZoomScale(), 1.5f);
    EXPECT_FLOAT_EQ(m_rootZoom, 1.5f);

    // A percentage of 0 is 100 %.
    m_zoom->m_defaultPercent = 0;
    TestMessagePump::RunPending();
    EXPECT_FLOAT_EQ(m_page->GetZoomScale(), 1.0f);
    EXPECT_TRUE(Grid().getTransform().isIdentity());
    EXPECT_EQ(Grid().getBounds(), m_page->GetStripArea());
}

TEST_F(PluginMixerContentTest, ReturningToTheDefaultZoomRestoresItsVerticalPosition)
{
    Slots(3);
    DrainBuilds();
    Flag("ZoomPluginMixerPage.BoolLedState", true);
    auto& middle = Grid().GetMiddleViewport();
    ASSERT_NE(middle.getViewedComponent(), nullptr);
    // Both sections are expanded to make the strips tall enough to scroll. A viewport clamps its
    // position to its content, so the ASSERT below checks that 120 was really reached.
    Flag("EQExpanded.BoolLedState", true);
    Flag("DynamicsExpanded.BoolLedState", true);
    middle.setViewPosition(0, 120);
    ASSERT_EQ(middle.getViewPositionY(), 120);

    Flag("ZoomPluginMixerPage.BoolLedState", false);
    // Scrolling in the overview must not overwrite the position remembered for the default zoom,
    // so the view has to return to 120 and not to 10.
    middle.setViewPosition(0, 10);
    Flag("ZoomPluginMixerPage.BoolLedState", true);
    EXPECT_EQ(middle.getViewPositionY(), 120);
}

TEST_F(PluginMixerContentTest, TheTrackLimitAlertShowsOncePerRiseAndOkTellsTheCore)
{
    const auto limit = StripTest::kMixer + ".LogicProBridgeOscTrackLimitReached";
    const auto press = limit + ".SendPressRelease";
    // The switch is followed from authorisation on; its value's listeners hear on a later message.
    m_comms.Authorise();
    // Reports the switch and then runs the pending messages, without which the page would not have
    // heard of the change when the checks follow.
    const auto reach = [&](bool reached)
    {
        m_comms.InjectBool(limit + ".BoolLedState", reached);
        TestMessagePump::RunPending();
    };
    reach(true);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].box.title, "Logic Pro Integration - 200 Track Limit Reached");
    EXPECT_EQ(m_boxes.m_shown[0].box.icon, Vantor::MessageBoxes::Icon::Warning);
    EXPECT_EQ(m_boxes.m_shown[0].buttons, juce::StringArray{"OK"});

    // Repeated, or falling and rising while the alert is open: still one alert.
    reach(true);
    reach(false);
    reach(true);
    EXPECT_EQ(m_boxes.m_shown.size(), 1u);
    // Nothing goes to the core until the user answers, however often the limit is reported
    // meanwhile.
    EXPECT_FALSE(m_comms.Commands().contains(press));

    m_boxes.Answer(true);
    // indexOf gives the first match, so a press that had also been sent earlier would fail here.
    EXPECT_EQ(m_comms.Commands().indexOf(press), m_comms.Commands().size() - 1);
    reach(false);
    reach(true);
    // With the first alert answered, a new rise shows a second one. The earlier falls and rises
    // were dropped, not saved up.
    EXPECT_EQ(m_boxes.m_shown.size(), 2u);

    // The page leaves with the alert open: its late answer sends nothing.
    const auto sent = m_comms.Commands().size();
    m_page->DeregisterChildren();
    m_page.reset();
    // The box still holds the page's callback after the page is gone, so the callback must notice
    // that and neither touch the page nor send a command.
    m_boxes.Answer(true);
    EXPECT_EQ(m_comms.Commands().size(), sent);
}

TEST_F(PluginMixerContentTest, TheBannerAppearingReLaysThePageOut)
{
    auto& banner = *m_page->GetMismatchPanel();
    EXPECT_FALSE(banner.isVisible());
    m_comms.InjectString(StripTest::kMixer + ".PluginTypesMismatchedError.StringDisplay", "Plug-ins differ");
    ASSERT_TRUE(banner.isVisible());
    // The page is not resized in this test, so the strip area can move by the banner's 56 only if
    // the change of visibility itself triggers a layout.
    EXPECT_EQ(m_page->GetStripArea().getY(), 56);
    m_comms.InjectString(StripTest::kMixer + ".PluginTypesMismatchedError.StringDisplay", "");
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(m_page->GetStripArea().getY(), 0);
}
} // namespace

TEST_F(PluginMixerContentTest, AStripShowsOnceThePicturesOfEverySectionInsideItAreMade)
{
    // Pictures kept from earlier tests in the same process would count as ready, so they are
    // dropped first.
    Vantor::KeptPictures::Clear();
    Slots(2);
    DrainBuilds();
    const auto scale = Grid().GetPictureScale();
    int sections = 0;
    for (auto* middle : Grid().GetMiddleParts())
    {
        ASSERT_TRUE(middle->isVisible());
        // The sections a part holds hear of the kind after the part: their pictures come with it.
        std::function<void(juce::Component&)> inside = [&](juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                // Only visible sections are checked, but the walk goes on into every child,
                // whether or not it is a section.
                if (auto* section = dynamic_cast<ChannelStripSection*>(child);
                    section != nullptr && child->isVisible())
                {
                    ++sections;
                    section->GetResources()
                        .GetTable(section->GetPluginType())
                        .ForEach(
                            [&](juce::int64, const ImageStackData& stack)
                            {
                                // Readiness is asked for the exact size the grid draws at: the
                                // stack's image, frame count and direction, the sections' image
                                // scale and the current picture scale. A picture made for another
                                // scale does not count.
                                EXPECT_TRUE(
                                    Vantor::DrawnSizeImages::IsReady(Vantor::DrawnSizeImages::AtDividedSize(
                                        stack.image, stack.numFrames, stack.isVertical,
                                        ChannelStripSection::kImageScale, scale)))
                                    << typeid(*section).name();
                            });
                }
                inside(*child);
            }
        };
        inside(*middle);
    }
    // Without this the test would pass when the walk found no section at all.
    EXPECT_GT(sections, 0);
}

TEST_F(PluginMixerContentTest, AStripShowsWholeInOneGoAndItsOutlineStaysUntilThen)
{
    // Two strips whose kinds come while the pool is busy: each part waits for its own pictures,
    // made one after the other. No moment shows a hole where a strip will be, or a part of one.
    Vantor::KeptPictures::Clear();
    Slots(2);
    m_page->BuildNextStrip();
    m_page->BuildNextStrip();
    ASSERT_EQ(Built(), 2);
    // Both counters add up over every call of the lambda below, so a bad state seen once still
    // fails at the end, even if the final picture is right.
    int partial = 0, holes = 0;
    const auto shown = [&]
    {
        int whole = 0;
        for (int s = 0; s < 2; ++s)
        {
            const auto parts = (int)Grid().GetTopParts()[s]->isVisible() +
                               (int)Grid().GetMiddleParts()[s]->isVisible() +
                               (int)Grid().GetBottomParts()[s]->isVisible();
            const auto outline = Grid().GetTopPlaceholders()[s]->isVisible() &&
                                 Grid().GetMiddlePlaceholders()[s]->isVisible() &&
                                 Grid().GetBottomPlaceholders()[s]->isVisible();
            // A strip has three parts, in the top, middle and bottom rows. One or two showing is a
            // partial strip; none showing is allowed only while all three outlines stand in for
            // them.
            partial += parts == 1 || parts == 2 ? 1 : 0;
            holes += parts == 0 && !outline ? 1 : 0;
            whole += parts == 3 ? 1 : 0;
        }
        return whole;
    };
    EXPECT_EQ(shown(), 0) << "no kind yet";
    {
        // Keeps the pool occupied, so the pictures asked for when the kinds arrive cannot be made
        // until Free is called.
        OneBusyPicturer pool;
        StripTest::InjectKind(m_comms, 0, 104);
        StripTest::InjectKind(m_comms, 1, 113);
        TestMessagePump::RunFor(40);
        EXPECT_EQ(shown(), 0) << "their pictures wait for the pool";
        pool.Free();
        // The condition is also the probe: each time it is evaluated it samples both strips, so
        // the states on the way to the finished one are counted too. The wait gives up after 10000
        // ms.
        EXPECT_TRUE(TestMessagePump::RunUntil([&] { return shown() == 2; }, 10000));
    }
    EXPECT_EQ(partial, 0) << "moments that showed a part of a strip without the rest";
    EXPECT_EQ(holes, 0) << "moments that showed neither a strip nor its outline";
    for (int s = 0; s < 2; ++s)
        EXPECT_FALSE(Grid().GetMiddlePlaceholders()[s]->isVisible()) << "the strip shown covers its place";
}
