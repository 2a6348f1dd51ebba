// The strip grid in-process with the recording comms manager: layout of the rows
// and viewports, section changes restacking strips and placeholders alike,
// scrolling by keys and surface commands on a clock the test sets, following the
// selection, and reordering strips by dragging their track labels.

#include "ChannelBottom.h"
#include "ChannelBottomEmpty.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "ChannelTopEmpty.h"
#include "ComponentImage.h"
#include "HighResolutionClock.h"
#include "PicturePool.h"
#include "RepaintCounter.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "TileBanksIndicator.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace
{
using StripTest::kMixer;

class TestClock : public Vantor::HighResolutionClock
{
public:
    double GetSeconds() const override { return m_seconds; }
    double m_seconds = 100.0;
};

class ChannelMixerTest : public ::testing::Test
{
protected:
    ChannelMixerTest() { StripTest::LoadStripFonts(); }

    /** A grid of the given size on a 1060-pixel display (22 placeholder triples). */
    ChannelMixer& Make(int width, int height)
    {
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1060, 800);
        settings.clock = &m_clock;
        m_grid = std::make_unique<ChannelMixer>("DataRoot", TestPageContext::Make(m_comms), settings);
        m_grid->setSize(width, height);
        return *m_grid;
    }

    /** Builds `count` strips of a kind, all in use, as the page does. */
    void Build(int count, int kind = 89)
    {
        m_grid->SetSlotCount(count);
        for (int i = 0; i < count; ++i)
        {
            m_grid->BuildStrip(i);
            StripTest::InjectKind(m_comms, i, kind);
        }
        m_grid->SetChannelVisibilities();
        m_grid->SetChannelViewportBounds();
        // Each part shows once the pool has made its pictures.
        Vantor::PicturePool::Finish();
    }

    void Inject(const juce::String& leaf, bool value) { m_comms.InjectBool(kMixer + "." + leaf, value); }
    void Command(const juce::String& leaf) { m_comms.InjectBody(kMixer + "." + leaf, {}); }

    /** Starts a drag of a strip's track label as the label does. */
    void StartDrag(int slot)
    {
        m_grid->SetDragSourceIndex(slot);
        for (const auto row : {StripHost::Row::Top, StripHost::Row::Middle, StripHost::Row::Bottom})
            m_grid->GetStripPart(row, slot)->SetReordering(true);
        m_grid->SetStripDragInProgress(true);
    }

    /** A drag or release at x in the bottom viewport's own coordinates. */
    juce::MouseEvent At(int x)
    {
        auto& viewport = m_grid->GetBottomViewport();
        const juce::Point<float> where((float)x, 10.0f);
        return StripTest::Mouse(viewport, where, where, StripTest::Left());
    }

    RecordingCommsManager m_comms;
    TestClock m_clock;
    std::unique_ptr<ChannelMixer> m_grid;
};

TEST_F(ChannelMixerTest, PlaceholdersFillTheWidestDisplayAtHalfZoomAndStackLikeStrips)
{
    auto& grid = Make(1000, 800);
    EXPECT_EQ(grid.GetTopPlaceholders().size(), 1060 / 53 + 2);
    ASSERT_EQ(grid.GetMiddlePlaceholders().size(), grid.GetBottomPlaceholders().size());

    // Collapsed, no DAW integration: no sends, no colour bar.
    EXPECT_EQ(grid.GetTopRow().getHeight(), 56);
    EXPECT_EQ(grid.GetMiddlePlaceholders()[0]->GetStackHeight(), 112);
    EXPECT_EQ(grid.GetBottomRow().getHeight(), 10 + 56);

    Inject("Vst3ExtensionsAvailable.BoolValue", true);
    Inject("ShowTrackColours.BoolLedState", true);
    Inject("DynamicsExpanded.BoolLedState", true);
    Inject("FadersExpanded.BoolLedState", true);
    Build(2);
    for (auto* placeholder : grid.GetMiddlePlaceholders())
        EXPECT_EQ(placeholder->GetStackHeight(), 472);
    EXPECT_EQ(grid.GetMiddleParts()[1]->GetStackHeight(), 472);
    EXPECT_EQ(grid.GetBottomRow().getHeight(), 10 + 28 + 28 + 306);
    EXPECT_EQ(grid.GetDropIndicatorY(), 36);

    // The colour row goes: the marker moves up and the bottom row shrinks by its height.
    Inject("ShowTrackColours.BoolLedState", false);
    EXPECT_EQ(grid.GetDropIndicatorY(), 8);
    EXPECT_EQ(grid.GetBottomRow().getHeight(), 10 + 28 + 306);
}

TEST_F(ChannelMixerTest, LayoutGivesRowsTheirWidthAndTheScrollbarOnlyWhenNeeded)
{
    struct Case
    {
        int width, height, slots;
        bool scrollbar;
        int rowWidth;
    };
    // Needed height: 56 top + 112 middle + 66 bottom + 16 = 250.
    for (const auto& c : {Case{1073, 800, 5, false, 1000}, Case{1073, 800, 20, false, 2140},
                          Case{1073, 200, 5, true, 1000 - 16}, Case{60, 800, 0, false, 0}})
    {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height) + " " + juce::String(c.slots));
        auto& grid = Make(c.width, c.height);
        Build(c.slots);
        grid.resized();
        EXPECT_EQ(grid.GetVerticalScrollViewport().isVisible(), c.scrollbar);
        EXPECT_EQ(grid.GetRightInset(), c.scrollbar ? 16 : 0);
        EXPECT_EQ(grid.GetMiddleRow().getWidth(), c.rowWidth);
        EXPECT_EQ(grid.GetTopRow().getWidth(), c.rowWidth);
        EXPECT_EQ(grid.GetBottomRow().getWidth(), c.rowWidth);
        EXPECT_EQ(grid.GetMiddleViewport().getX(), std::min(c.width, 73));
        EXPECT_EQ(grid.GetBankIndicator().getWidth(), c.rowWidth);
    }
}

TEST_F(ChannelMixerTest, FewerSlotsHideStripsAndShowTheirPlaceholders)
{
    auto& grid = Make(1000, 800);
    Build(5);
    grid.SetSlotCount(2);
    grid.SetChannelVisibilities();
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(grid.GetMiddleParts()[i]->isVisible(), i < 2) << i;
        EXPECT_EQ(grid.GetBottomParts()[i]->isVisible(), i < 2) << i;
        EXPECT_EQ(grid.GetMiddlePlaceholders()[i]->isVisible(), i >= 2) << i;
    }
    // Positions without a strip keep their placeholders.
    EXPECT_TRUE(grid.GetTopPlaceholders()[7]->isVisible());
}

TEST_F(ChannelMixerTest, ScrollingOneViewportMovesEachOtherOnce)
{
    auto& grid = Make(600, 300);
    Inject("DynamicsExpanded.BoolLedState", true);
    Inject("EQExpanded.BoolLedState", true);
    Build(20);
    grid.GetMiddleViewport().setViewPosition(321, 40);
    EXPECT_EQ(grid.GetTopViewport().getViewPositionX(), 321);
    EXPECT_EQ(grid.GetBottomViewport().getViewPositionX(), 321);
    EXPECT_EQ(grid.GetSidebarViewport().getViewPositionY(), 40);
    EXPECT_EQ(grid.GetVerticalScrollViewport().getViewPositionY(), 40);

    grid.GetBottomViewport().setViewPosition(107, 0);
    EXPECT_EQ(grid.GetMiddleViewport().getViewPosition(), juce::Point<int>(107, 40));
    grid.GetSidebarViewport().setViewPosition(0, 12);
    EXPECT_EQ(grid.GetMiddleViewport().getViewPositionY(), 12);
}

TEST_F(ChannelMixerTest, ArrowKeysStepTheMiddleRow)
{
    auto& grid = Make(1073, 600 + 56 + 66 + 16);
    for (const auto* leaf : {"DynamicsExpanded", "EQExpanded", "InputExpanded", "FiltersExpanded"})
        Inject(juce::String(leaf) + ".BoolLedState", true);
    Build(20);
    auto& middle = grid.GetMiddleViewport();
    ASSERT_EQ(middle.getHeight(), 600);

    EXPECT_TRUE(grid.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(middle.getViewPositionY(), 200);
    grid.keyPressed(juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(middle.getViewPositionY(), 0);
    grid.keyPressed(juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(middle.getViewPositionY(), grid.GetMiddleRow().getHeight() - 600); // limited by the content

    grid.keyPressed(juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(middle.getViewPositionX(), 856);
    grid.keyPressed(juce::KeyPress(juce::KeyPress::leftKey));
    EXPECT_EQ(middle.getViewPositionX(), 856 - 107);
    EXPECT_FALSE(grid.keyPressed(juce::KeyPress('x')));
}

TEST_F(ChannelMixerTest, PageKeysInvokeTheirCommands)
{
    auto& grid = Make(800, 600);
    const std::pair<int, const char*> keys[] = {{'1', "ZoomPluginMixerPage.SendOn"},
                                                {juce::KeyPress::numberPad2, "ZoomPluginMixerPage.SendOff"},
                                                {'c', "CollapsePluginsSetting.SendPressRelease"},
                                                {'m', "MixerViewMouseScrollEnabled.SendPressRelease"},
                                                {'s', "CurrentDawHostSoloClear.SendPressRelease"},
                                                {'d', "PanAndFaderLevelSetToPlugins.SendPressRelease"}};
    for (const auto& [key, leaf] : keys)
    {
        m_comms.ClearLog();
        EXPECT_TRUE(grid.keyPressed(juce::KeyPress(key)));
        EXPECT_EQ(m_comms.Commands(), juce::StringArray(kMixer + "." + leaf));
    }
}

TEST_F(ChannelMixerTest, SurfaceScrollStepsAtOnceRepeatsAfterHalfASecondAndStopsAtTheEnd)
{
    auto& grid = Make(73 + 535, 400);
    Build(10); // content 1070 wide, view 535: five steps to the end
    auto& middle = grid.GetMiddleViewport();

    Command("ScrollRight.Press");
    EXPECT_EQ(middle.getViewPositionX(), 107);
    EXPECT_TRUE(grid.IsScrollTimerRunning());

    m_clock.m_seconds += 0.4;
    grid.TickScrollRepeat();
    EXPECT_EQ(middle.getViewPositionX(), 107); // nothing before 500 ms
    m_clock.m_seconds += 0.2;
    grid.TickScrollRepeat();
    EXPECT_EQ(middle.getViewPositionX(), 214);
    for (int i = 0; i < 10; ++i)
        grid.TickScrollRepeat();
    EXPECT_EQ(middle.getViewPositionX(), 535);
    EXPECT_FALSE(grid.IsScrollTimerRunning()); // an end stops it

    // A press at the end makes no step and starts nothing; its release only clears the key.
    Command("ScrollRight.Release");
    Command("ScrollRight.Press");
    EXPECT_FALSE(grid.IsScrollTimerRunning());
    Command("ScrollRight.Release");
    EXPECT_EQ(grid.GetScrollKey(), 0);

    // Overlapping pairs: Left takes over, the release of Right is ignored, Left's stops it.
    Command("ScrollRight.Press");
    Command("ScrollLeft.Press");
    EXPECT_EQ(middle.getViewPositionX(), 535 - 107);
    Command("ScrollRight.Release");
    EXPECT_TRUE(grid.IsScrollTimerRunning());
    Command("ScrollLeft.Release");
    EXPECT_FALSE(grid.IsScrollTimerRunning());
}

TEST_F(ChannelMixerTest, FollowingAndBankRangesScrollTheLeastThatShowsThem)
{
    auto& grid = Make(73 + 535, 400);
    Build(20);
    auto& middle = grid.GetMiddleViewport();

    // The selected strip 50 pixels right of the view: exactly 50 pixels.
    middle.setViewPosition(0, 0);
    grid.SetSelectedStripX(535 + 50 - 107);
    Inject("IsFollowingSelectedChannelStrip.BoolLedState", true);
    EXPECT_EQ(middle.getViewPositionX(), 50);

    grid.SetSelectedStripX(0);
    grid.ShowSelectedStrip();
    EXPECT_EQ(middle.getViewPositionX(), 0);

    grid.ScrollToShowRange({428, 0, 856, 10}); // wider than the view: its start at the left
    EXPECT_EQ(middle.getViewPositionX(), 428);
    grid.ScrollToShowRange({500, 0, 107, 10}); // already in view
    EXPECT_EQ(middle.getViewPositionX(), 428);
    grid.ScrollToShowRange({1070, 0, 107, 10});
    EXPECT_EQ(middle.getViewPositionX(), 1177 - 535);
}

TEST_F(ChannelMixerTest, DroppingAStripAsksTheCoreToMoveIt)
{
    auto& grid = Make(73 + 1070, 400);
    Build(6);
    m_comms.InjectValidity(kMixer + ".DragAndDropChannelStrip.InputValid", 2);
    ASSERT_TRUE(grid.IsStripDragValid());

    // Slot 4 onto slot 1: the marker 15 px left of strip 1, the line on its left edge.
    StartDrag(4);
    grid.mouseDrag(At(107 + 50));
    auto& marker = grid.GetDropIndicator();
    EXPECT_TRUE(marker.isVisible());
    EXPECT_EQ(marker.getPosition(), juce::Point<int>(107 - 15, 8));

    m_comms.ClearLog();
    grid.mouseUp(At(107 + 50));
    EXPECT_FALSE(marker.isVisible());
    EXPECT_FALSE(grid.IsStripDragInProgress());
    EXPECT_FALSE(grid.GetMiddleParts()[4]->IsReordering());
    const auto node = kMixer + ".DragAndDropChannelStrip.";
    EXPECT_EQ(m_comms.m_log,
              juce::StringArray("value " + node + "SourceSlot", "value " + node + "DestinationSlot",
                                "command " + node + "DragAndDropSlot"));
    EXPECT_EQ(m_comms.SentInts(node + "SourceSlot").back(), 5);
    EXPECT_EQ(m_comms.SentInts(node + "DestinationSlot").back(), 2);

    // Slot 1 onto slot 3: the marker at strip 3's x + 92.
    StartDrag(1);
    grid.mouseDrag(At(3 * 107 + 10));
    EXPECT_EQ(marker.getPosition(), juce::Point<int>(3 * 107 + 92, 8));

    // Over itself: the marker hides, a release sends nothing and ends the overlay.
    grid.mouseDrag(At(107 + 10));
    EXPECT_FALSE(marker.isVisible());
    m_comms.ClearLog();
    grid.mouseUp(At(107 + 10));
    EXPECT_TRUE(m_comms.Commands().isEmpty());
    EXPECT_FALSE(grid.GetBottomParts()[1]->IsReordering());

    // Beyond the last strip in use: the last slot; left of the first: the first.
    for (const auto& [x, destination] : {std::pair<int, int>{1069, 6}, std::pair<int, int>{-40, 1}})
    {
        StartDrag(2);
        m_comms.ClearLog();
        grid.mouseUp(At(x));
        EXPECT_EQ(m_comms.SentInts(kMixer + ".DragAndDropChannelStrip.DestinationSlot").back(), destination)
            << x;
    }
}

TEST_F(ChannelMixerTest, EdgeZonesScrollTheRowsAndAReleaseThereSendsNothing)
{
    auto& grid = Make(73 + 535, 400);
    Build(10);
    m_comms.InjectValidity(kMixer + ".DragAndDropChannelStrip.InputValid", 2);

    StartDrag(0);
    grid.mouseDrag(At(535 - 107 + 40)); // 40 deep in the right zone: 10 px a step
    EXPECT_EQ(grid.GetMiddleViewport().getViewPositionX(), 10);
    EXPECT_FALSE(grid.GetDropIndicator().isVisible());
    m_comms.ClearLog();
    grid.mouseUp(At(535 - 107 + 40));
    EXPECT_TRUE(m_comms.Commands().isEmpty());
}

TEST_F(ChannelMixerTest, AStripGoingOutOfUseMidDragCancelsTheDrag)
{
    auto& grid = Make(73 + 1070, 400);
    Build(6);
    m_comms.InjectValidity(kMixer + ".DragAndDropChannelStrip.InputValid", 2);
    StartDrag(5);
    grid.mouseDrag(At(107 + 50));
    ASSERT_TRUE(grid.GetDropIndicator().isVisible());

    grid.SetSlotCount(3);
    EXPECT_FALSE(grid.IsStripDragInProgress());
    EXPECT_FALSE(grid.GetDropIndicator().isVisible());
    EXPECT_FALSE(grid.GetTopParts()[5]->IsReordering());
    m_comms.ClearLog();
    grid.mouseUp(At(107 + 50));
    EXPECT_TRUE(m_comms.Lines("value").isEmpty());
    EXPECT_TRUE(m_comms.Commands().isEmpty());
}

TEST_F(ChannelMixerTest, OnlyTheFirstSelectedStripIsOutlined)
{
    auto& grid = Make(73 + 1070, 500);
    Build(6);
    for (const auto slot : {2, 4})
        m_comms.InjectBool(StripTest::Slot(slot) + ".IsSelected.BoolLedState", true);

    juce::Image image(juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        grid.paintEntireComponent(g, true);
    }
    const auto outline = VarnixGUICommon::kMixerHighlightedTextColour;
    EXPECT_EQ(image.getPixelAt(73 + 2 * 107, 200), outline);
    EXPECT_NE(image.getPixelAt(73 + 4 * 107, 200), outline);
}

TEST_F(ChannelMixerTest, AFlipMakesTheFormsOfStripsInViewAndEveryWayOfScrollingMakesTheOthersBeforeTheyPaint)
{
    // Pictures decoded afresh: a form made at the flip in a strip already shown shows at once, with no
    // hole while its pictures would be made.
    Vantor::KeptPictures::Clear();
    using Section = ChannelStripExpandableSectionsManager::Section;
    const auto input = [this](int strip) -> ExpandableComponent&
    { return *m_grid->GetMiddleParts()[strip]->GetSections().Find(Section::Input); };
    /** The strips the middle row shows now, whole or in part. */
    const auto inView = [this]
    {
        const auto& viewport = m_grid->GetMiddleViewport();
        const auto x = viewport.getViewPositionX();
        return juce::Range<int>(x / 107, (x + viewport.getViewWidth() - 1) / 107 + 1)
            .getIntersectionWith({0, m_grid->GetMiddleParts().size()});
    };
    const auto render = [this]
    {
        juce::Image image(juce::Image::ARGB, m_grid->getWidth(), m_grid->getHeight(), true,
                          juce::SoftwareImageType());
        juce::Graphics g(image);
        m_grid->paintEntireComponent(g, true);
        return image;
    };
    // What the far end of the grid shows when every strip made its expanded form at the flip.
    Make(73 + 20 * 107 + 16, 800);
    Build(20);
    Inject("InputExpanded.BoolLedState", true);
    TestMessagePump::RunPending();
    m_grid->setSize(1000, 800);
    m_grid->GetMiddleViewport().setViewPosition(20 * 107, 0);
    const auto allMade = render();

    // Scrolled to the far end, the grid paints what the grid that made every form paints.
    Make(1000, 800);
    Build(20);
    Inject("InputExpanded.BoolLedState", true);
    m_grid->GetMiddleViewport().setViewPosition(20 * 107, 0);
    TestMessagePump::RunPending();
    EXPECT_TRUE(ComponentImage::Same(render(), allMade));

    const struct
    {
        const char* name;
        std::function<void(ChannelMixer&)> scroll;
    } ways[] = {
        {"arrow keys",
         [](ChannelMixer& grid)
         {
             for (int i = 0; i < 3; ++i)
                 grid.keyPressed(
                     juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::ctrlModifier, 0));
         }},
        {"mouse wheel",
         [](ChannelMixer& grid)
         {
             juce::MouseWheelDetails wheel{-1.0f, 0.0f, false, false, false};
             auto& viewport = grid.GetMiddleViewport();
             viewport.useMouseWheelMoveIfNeeded(StripTest::Mouse(viewport, {5.0f, 5.0f}, {5.0f, 5.0f}, {}),
                                                wheel);
         }},
        {"surface", [this](ChannelMixer&) { Command("ScrollRight.Press"); }},
        {"bank range",
         [](ChannelMixer& grid) {
             grid.ScrollToShowRange({12 * 107, 0, 107, 10});
         }},
        {"drag edge", [](ChannelMixer& grid) { grid.GetBottomViewport().setViewPosition(4 * 107 + 30, 0); }},
        {"zoom out", [](ChannelMixer& grid) { grid.setSize(1800, 800); }},
        {"following the selection",
         [this](ChannelMixer& grid)
         {
             grid.SetSelectedStripX(15 * 107);
             Inject("IsFollowingSelectedChannelStrip.BoolLedState", true);
         }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        auto& grid = Make(1000, 800);
        Build(20);
        Inject("InputExpanded.BoolLedState", true);
        const auto shown = inView();
        ASSERT_GT(shown.getLength(), 1);
        for (int s = 0; s < 20; ++s)
        {
            // A strip out of view waits, laid out at the size its form will have.
            EXPECT_EQ(input(s).GetExpanded() != nullptr, shown.contains(s)) << s;
            EXPECT_EQ(input(s).getHeight(), input(0).getHeight()) << s;
            EXPECT_EQ(grid.GetMiddleParts()[s]->GetStackHeight(), grid.GetMiddleParts()[0]->GetStackHeight());
        }
        std::vector<juce::Component*> made;
        for (int s = shown.getStart(); s < shown.getEnd(); ++s)
            made.push_back(input(s).GetExpanded());

        way.scroll(grid);
        const auto now = inView();
        ASSERT_NE(now, shown);
        // Made at once, before anything can paint; the values their strips have follow on the
        // next message, as they reach every form made late.
        for (int s = now.getStart(); s < now.getEnd(); ++s)
            ASSERT_NE(input(s).GetExpanded(), nullptr) << s;
        TestMessagePump::RunPending();
        for (int s = now.getStart(); s < now.getEnd(); ++s)
            EXPECT_TRUE(input(s).GetExpanded()->isVisible()) << s;

        // Made once: a collapse and a second expansion keep every form and make no other.
        Inject("InputExpanded.BoolLedState", false);
        Inject("InputExpanded.BoolLedState", true);
        for (int s = shown.getStart(); s < shown.getEnd(); ++s)
            EXPECT_EQ(input(s).GetExpanded(), made[(size_t)(s - shown.getStart())]) << s;
        for (int s = now.getEnd(); s < 20; ++s)
            EXPECT_EQ(input(s).GetExpanded(), nullptr) << s;
    }
}

TEST_F(ChannelMixerTest, TheSidebarsPaintNothingOverTheRows)
{
    auto& grid = Make(1000, 800);
    Build(5);
    const auto paint = [](juce::Component& component)
    {
        juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                          juce::SoftwareImageType());
        juce::Graphics g(image);
        component.paintEntireComponent(g, true);
        return image;
    };
    const auto whole = paint(grid);
    auto& middle = grid.GetMiddleViewport();
    const auto rows = paint(middle);
    // A placeholder's outline and a strip's gap, away from the shadows.
    for (const juce::Point<int> at : {juce::Point<int>(535, 300), juce::Point<int>(150, 300)})
        EXPECT_EQ(whole.getPixelAt(middle.getX() + at.x, middle.getY() + at.y), rows.getPixelAt(at.x, at.y))
            << at.toString();
}
} // namespace

namespace
{
/** The strip parts of `row` that have a repaint gate and show, with their bounds. */
std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> GatedParts(juce::Component& row)
{
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> parts;
    for (auto* part : row.getChildren())
        if (part->isShowing() && part->getCachedComponentImage() != nullptr)
            parts.emplace_back(part, part->getBounds());
    return parts;
}
} // namespace

TEST_F(ChannelMixerTest, ASectionFlipOnScreenAsksTheWindowOnceForEachStripPart)
{
    auto& grid = Make(1000, 800);
    Inject("Vst3ExtensionsAvailable.BoolValue", true);
    Build(6);
    grid.addToDesktop(0);
    grid.setVisible(true);
    auto& middle = *grid.GetMiddleParts()[0]->getParentComponent();
    auto& bottom = *grid.GetBottomParts()[0]->getParentComponent();
    auto& middleLog = RepaintCounter::InstallOn(middle);
    auto& bottomLog = RepaintCounter::InstallOn(bottom);

    for (const auto* leaf : {"SendsExpanded", "TrackExpanded", "EQExpanded", "SendsExpanded"})
        for (const auto expanded : {true, false})
        {
            middleLog.Clear();
            bottomLog.Clear();
            const auto middleParts = GatedParts(middle);
            const auto bottomParts = GatedParts(bottom);
            Inject(juce::String(leaf) + ".BoolLedState", expanded);
            for (const auto* row : {&middleParts, &bottomParts})
            {
                const auto& areas = row == &middleParts ? middleLog.areas : bottomLog.areas;
                ASSERT_FALSE(row->empty());
                for (const auto& [part, before] : *row)
                {
                    // A part's own requests come as one; a resized part's parent is also asked
                    // for the part's old bounds, as the framework does for every resize.
                    const auto count =
                        std::count_if(areas.begin(), areas.end(),
                                      [&](const juce::Rectangle<int>& area)
                                      { return part->getBounds().getUnion(before).contains(area); });
                    EXPECT_LE(count, part->getBounds() == before ? 1 : 2)
                        << leaf << (expanded ? " on" : " off");
                }
            }
        }
    middle.setCachedComponentImage(nullptr);
    bottom.setCachedComponentImage(nullptr);
    grid.removeFromDesktop();
}

TEST_F(ChannelMixerTest, AStripWideChangeOnScreenAsksOnceForEachStripPartAndOnlyForWhatItChanges)
{
    auto& grid = Make(1000, 800);
    Build(6);
    grid.addToDesktop(0);
    grid.setVisible(true);
    const auto selected = [](int slot) { return StripTest::Slot(slot) + ".IsSelected.BoolLedState"; };
    m_comms.InjectBool(selected(2), true);
    TestMessagePump::RunPending();

    // The selection outline and its shadows sit over a strip's column, beside the sidebars.
    const auto column = [&](int slot)
    { return juce::Rectangle<int>(73 + slot * 107 - 10, 0, 127, grid.getHeight()); };
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<int> columns; // where the grid may be asked to repaint; empty: within the parts
    };
    const Case cases[] = {
        {"levels to the DAW", [&] { Inject("PanAndFaderLevelSetToPlugins.BoolLedState", false); }, {}},
        {"levels to the plug-ins", [&] { Inject("PanAndFaderLevelSetToPlugins.BoolLedState", true); }, {}},
        {"selection moved",
         [&]
         {
             m_comms.InjectBool(selected(2), false);
             m_comms.InjectBool(selected(4), true);
         },
         {2, 4}},
    };

    std::vector<juce::Component*> rows;
    for (auto* row :
         {grid.GetTopParts()[0]->getParentComponent(), grid.GetMiddleParts()[0]->getParentComponent(),
          grid.GetBottomParts()[0]->getParentComponent()})
        rows.push_back(row);
    auto& gridLog = RepaintCounter::InstallOn(grid);
    for (const auto& c : cases)
    {
        std::vector<RepaintCounter*> logs;
        for (auto* row : rows)
            logs.push_back(&RepaintCounter::InstallOn(*row));
        gridLog.Clear();
        c.change();
        TestMessagePump::RunPending();

        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [part, bounds] : GatedParts(*rows[r]))
            {
                const auto& areas = logs[r]->areas;
                EXPECT_LE(std::count_if(areas.begin(), areas.end(),
                                        [&](const juce::Rectangle<int>& area)
                                        { return bounds.contains(area); }),
                          1)
                    << c.name << ", row " << r << ", part at " << bounds.getX();
            }
        // Nothing else of the grid is asked for: no repaint of the whole grid.
        std::vector<juce::Rectangle<int>> allowed;
        for (const auto slot : c.columns)
            allowed.push_back(column(slot));
        if (c.columns.empty())
            for (auto* row : rows)
                for (const auto& part : GatedParts(*row))
                    allowed.push_back(grid.getLocalArea(part.first, part.first->getLocalBounds()));
        EXPECT_FALSE(gridLog.areas.empty()) << c.name;
        for (const auto& area : gridLog.areas)
            EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                                    [&](const juce::Rectangle<int>& a) { return a.contains(area); }))
                << c.name << ": " << area.toString();
    }
    for (auto* row : rows)
        row->setCachedComponentImage(nullptr);
    grid.setCachedComponentImage(nullptr);
    grid.removeFromDesktop();
}

namespace
{
/** The showing components under `component` (itself included) that say they are opaque. */
void CollectOpaque(juce::Component& component, std::vector<juce::Component*>& found)
{
    if (!component.isVisible() || component.getWidth() <= 0 || component.getHeight() <= 0)
        return;
    if (component.isOpaque())
        found.push_back(&component);
    for (auto* child : component.getChildren())
        CollectOpaque(*child, found);
}

/** The component painted alone over a ground of `ground`. */
juce::Image PaintOver(juce::Component& component, juce::Colour ground)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                      juce::SoftwareImageType());
    image.clear(image.getBounds(), ground);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

/** The first pixel at which the component shows what lay under it, or nothing. */
std::optional<juce::Point<int>> SeeThrough(juce::Component& component)
{
    const auto overMagenta = PaintOver(component, juce::Colours::magenta);
    const auto overGreen = PaintOver(component, juce::Colours::lime);
    for (int y = 0; y < overMagenta.getHeight(); ++y)
        for (int x = 0; x < overMagenta.getWidth(); ++x)
            if (overMagenta.getPixelAt(x, y) != overGreen.getPixelAt(x, y))
                return juce::Point<int>(x, y);
    return std::nullopt;
}
} // namespace

TEST_F(ChannelMixerTest, EveryOpaqueComponentOfTheGridPaintsAllItsPixelsAsSectionsAndSlotsChange)
{
    using Section = ChannelStripExpandableSectionsManager::Section;
    // Five strips fill the 527 pixels of row in view, so no placeholder shows at first.
    auto& grid = Make(600, 800);
    Build(5);

    const auto check = [&](const char* state)
    {
        std::vector<juce::Component*> opaque;
        CollectOpaque(grid, opaque);
        for (auto* component : opaque)
            if (const auto at = SeeThrough(*component))
                ADD_FAILURE() << state << ": " << typeid(*component).name() << " at "
                              << component->getBounds().toString() << " shows through at " << at->toString();
    };

    check("as built");
    // The search for covered areas stops at the rows and the parts, not at their controls.
    EXPECT_TRUE(grid.GetMiddleRow().isOpaque());
    EXPECT_TRUE(grid.GetTopRow().isOpaque());
    EXPECT_TRUE(grid.GetMiddleParts()[0]->isOpaque());
    EXPECT_TRUE(grid.GetTopParts()[0]->isOpaque());

    const struct
    {
        const char* state;
        Section section;
        bool expanded, visible;
    } flips[] = {
        {"meters hidden", Section::Meters, false, false},
        {"input expanded", Section::Input, true, true},
        {"sends hidden", Section::Sends, false, false},
        {"eq expanded", Section::Eq, true, true},
        {"faders expanded", Section::Faders, true, true},
        {"track colour hidden", Section::TrackColour, false, false},
        {"track expanded", Section::Track, true, true},
        {"meters shown", Section::Meters, false, true},
    };
    for (const auto& flip : flips)
    {
        grid.OnSectionExpanded(flip.section, flip.expanded, flip.visible);
        check(flip.state);
    }

    // Strips going out of use show placeholders in their places.
    grid.SetSlotCount(2);
    grid.SetChannelVisibilities();
    check("two slots in use");
    grid.SetSlotCount(5);
    grid.SetChannelVisibilities();
    check("five slots again");
    // The forms first shown by the flips wait for their strip's kind before they show: the
    // parts and rows cover again once it comes.
    EXPECT_FALSE(grid.GetMiddleRow().isOpaque());
    for (int i = 0; i < 5; ++i)
        StripTest::InjectKind(m_comms, i, 89);
    Vantor::PicturePool::Finish();
    check("kind known");
    EXPECT_TRUE(grid.GetMiddleRow().isOpaque());

    // A taller grid than the middle stack: the strip gaps reach down to the foot.
    grid.setSize(600, 1400);
    check("taller than the stack");
}
