// The loudness history graphs on injected blocks: which blocks are drawn, where the curve, the
// now line, the time labels and the window box go, and what a drag sends to the core.
#include "ComponentImage.h"
#include "LoudnessHistoryGraph.h"
#include "LoudnessHistoryTimeReadouts.h"
#include "LoudnessUniverseGraph.h"
#include "MeterPluginTestHelpers.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using DededIdaOrvo::LoudnessHistoryGraph;
using DededIdaOrvo::LoudnessHistoryTimeReadouts;
using DededIdaOrvo::LoudnessUniverseGraph;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const juce::String kScrollPath = Leaf("ScrollLoudnessHistoryMilliseconds.Int64Value");

using Stamp = std::array<float, 4>;
// A stamp holds the year, the day of the year counted from 1, hours and milliseconds. With year 0
// it is a relative time, with a year it is a point in the calendar: {2025, 32, 9, 303000} is 1
// February 2025, 9:05:03, as 303000 ms are 5 minutes 3 seconds.
constexpr Stamp kZero{0, 0, 0, 0};

Stamp Relative(float millis)
{
    return {0, 0, 0, millis};
}

/** A block of `values` loudness levels followed by the start, end and now timestamps. */
std::vector<float> Block(int values, float level, Stamp start, Stamp end, Stamp now)
{
    // The three stamps add 12 floats to the levels, so the window's 601 levels make a block of 613
    // and the whole history's 759 make one of 771. The graphs tell the streams apart by that
    // length.
    std::vector<float> block((size_t)values, level);
    for (const auto& stamp : {start, end, now})
        block.insert(block.end(), stamp.begin(), stamp.end());
    return block;
}

std::vector<float> WindowBlock(float level, Stamp start = kZero, Stamp end = Relative(60000),
                               Stamp now = Relative(60000))
{
    return Block(LoudnessHistoryGraph::kValueCount, level, start, end, now);
}

std::vector<float> WholeBlock(float level, Stamp start = kZero, Stamp end = Relative(400000),
                              Stamp now = Relative(400000))
{
    return Block(LoudnessUniverseGraph::kValueCount, level, start, end, now);
}

/** The points of a path in order (the sub-path start, then each line's end). */
std::vector<juce::Point<float>> Points(const juce::Path& path)
{
    // Other elements, such as a close or a bend, are left out, so the point counts the tests
    // expect hold just for a path of straight lines.
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it(path);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath ||
            it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back(it.x1, it.y1);
    return points;
}

/** The history graph drawn the plain way, filling the bands' backgrounds through a clip shaped
    like its curve: what its own painting must look like. */
void PaintThroughCurveClip(const LoudnessHistoryGraph& graph, juce::Graphics& g)
{
    // The extent is the range of y the curve covers, its start being the highest point on screen.
    // Both ends at the graph's height mean that there is no curve; the bands are then filled with
    // their backgrounds, unclipped.
    const auto extent = graph.GetCurveExtent();
    const auto height = (float)graph.getHeight();
    {
        juce::Graphics::ScopedSaveState state(g);
        if (!(extent.getStart() == height && extent.getEnd() == height))
        {
            // Foregrounds go first, over the full band and with no clip; the backgrounds then
            // cover what lies above the curve. A band whose bottom is not below the curve's
            // highest point would be covered completely, so it is skipped.
            for (const auto& band : graph.GetBands())
                if (band.area.getBottom() > extent.getStart())
                {
                    g.setColour(band.foreground);
                    g.fillRect(band.area);
                }
            // The curve's path runs round the top of the graph, so the clip keeps the part above
            // the levels and the foreground stays visible below them.
            g.reduceClipRegion(graph.GetCurve());
        }
        for (const auto& band : graph.GetBands())
        {
            // The bands run from top to bottom, so the first one that starts at or below the
            // lowest point of the curve ends the loop: no later one can show background.
            if (!(extent.getEnd() > band.area.getY()))
                break;
            g.setColour(band.background);
            g.fillRect(band.area);
        }
    }
    // The saved state has been restored by now, so the scale lines and then the now line are drawn
    // without the clip, over foreground and background alike.
    g.setColour(Constants::LoudnessHorizontalLinesColour);
    for (const auto& line : graph.GetLines())
        g.drawLine(line, 1.0f);
    g.setColour(Constants::LoudnessNowLineColour);
    g.fillRect(graph.GetNowLine());
}

/** `paint` drawn at `scale` over a ground of one colour. */
template <typename Painter>
juce::Image DrawOver(juce::Colour ground, int width, int height, float scale, Painter&& paint)
{
    // The pixels are not cleared on creation (the false), because the clear below sets them to the
    // ground. JUCE's software image type is asked for so that both sides of a comparison go
    // through the same renderer.
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float)width * scale),
                      juce::roundToInt((float)height * scale), false, juce::SoftwareImageType());
    image.clear(image.getBounds(), ground);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    paint(g);
    return image;
}

/** The largest difference of any channel of any pixel. */
int LargestChannelDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            largest =
                std::max({largest, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                          std::abs(p.getBlue() - q.getBlue()), std::abs(p.getAlpha() - q.getAlpha())});
        }
    return largest;
}

// Sets the TZ variable of the whole process for the life of the object and then puts back what was
// there. The expected clock labels are made with juce::Time in local time, so they need a fixed
// zone.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        // Tells an unset variable from an empty one, so the destructor can remove it again rather
        // than leave it empty.
        m_hadOld = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

// Both graphs of a test share the target, the scale range and the recording comms of this fixture,
// so one change reaches both of them.
class LoudnessHistory : public ::testing::Test
{
protected:
    LoudnessHistory()
    {
        // With target -23 and scale range 0 the values run from -41 to -14, which is the target
        // minus 18 to the target plus 9.
        m_target = -23;
        m_scaleRange.GetValue() = 0;
        m_readouts.setBounds(22, 181, 373, 15);
    }

    std::unique_ptr<LoudnessHistoryGraph> MakeGraph(int width = 316, int height = 175)
    {
        auto graph = std::make_unique<LoudnessHistoryGraph>(m_context, VantorOrvoVmPath{kPath}, 2, m_readouts,
                                                            m_target, m_scaleRange);
        graph->setBounds(58, 6, width, height);
        // The graph starts at x = 58 and the label row at 22, so the graph's left edge lies 36 px
        // into the row.
        graph->SetLabelOffset(36.0f);
        // Needed before blocks are sent: a hidden graph draws none of them, and JUCE components
        // start out hidden.
        graph->setVisible(true);
        return graph;
    }

    std::unique_ptr<LoudnessUniverseGraph> MakeUniverse(int width = 402, int height = 22)
    {
        auto graph = std::make_unique<LoudnessUniverseGraph>(m_context, VantorOrvoVmPath{kPath}, 2, m_target,
                                                             m_scaleRange);
        graph->setBounds(4, 199, width, height);
        graph->setVisible(true);
        return graph;
    }

    std::vector<juce::int64> SentScrolls() const
    {
        std::vector<juce::int64> sent;
        for (const auto& value : m_comms.m_values)
            if (value.path == kScrollPath)
                sent.push_back(value.As<ZelProperty_Int64>().m_value());
        return sent;
    }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    LoudnessHistoryTimeReadouts m_readouts;
    juce::Value m_target;
    DededIdaOrvo::LoudnessModule::ScaleRange m_scaleRange;
};
} // namespace

//==============================================================================
TEST_F(LoudnessHistory, OnlyWholeChangedBlocksOfTheRightLengthAreDrawn)
{
    auto graph = MakeGraph();
    auto universe = MakeUniverse();

    struct Case
    {
        const char* what;
        int values;
        bool drawn;
    };
    // Both graphs see the same stream; each takes only its own length.
    for (const auto& c :
         {Case{"empty", 0, false}, Case{"one short", 612, false}, Case{"one long", 614, false},
          Case{"the whole history's", 771, false}, Case{"the window's", 613, true}})
    {
        const int before = graph->GetBlocksDrawn();
        std::vector<float> block((size_t)c.values, -20.0f);
        if (c.values == 613)
            block = WindowBlock(-20.0f);
        graph->NewValues(Values(block));
        EXPECT_EQ(graph->GetBlocksDrawn() - before, c.drawn ? 1 : 0) << c.what;
    }
    const auto curve = Points(graph->GetCurve());

    // A repeat is skipped and leaves the curve; one changed value redraws; a NaN never equals
    // itself, so a block holding one is drawn every time.
    graph->NewValues(Values(WindowBlock(-20.0f)));
    EXPECT_EQ(graph->GetBlocksDrawn(), 1);
    EXPECT_EQ(Points(graph->GetCurve()), curve);
    auto changed = WindowBlock(-20.0f);
    changed[300] = -21.0f;
    graph->NewValues(Values(changed));
    EXPECT_EQ(graph->GetBlocksDrawn(), 2);
    changed[300] = kNaN;
    graph->NewValues(Values(changed));
    graph->NewValues(Values(changed));
    EXPECT_EQ(graph->GetBlocksDrawn(), 4);

    for (const auto& c : {Case{"the window's", 613, false}, Case{"one long", 772, false},
                          Case{"the whole history's", 771, true}})
    {
        const int before = universe->GetBlocksDrawn();
        std::vector<float> block((size_t)c.values, -20.0f);
        if (c.values == 771)
            block = WholeBlock(-20.0f);
        universe->NewValues(Values(block));
        EXPECT_EQ(universe->GetBlocksDrawn() - before, c.drawn ? 1 : 0) << c.what;
    }
    universe->NewValues(Values(WholeBlock(-20.0f)));
    EXPECT_EQ(universe->GetBlocksDrawn(), 1);

    // Hidden or without a size, nothing is drawn.
    graph->setVisible(false);
    universe->setVisible(false);
    // A level of -10 makes this a new block, so a skip cannot come from the check for repeats.
    graph->NewValues(Values(WindowBlock(-10.0f)));
    universe->NewValues(Values(WholeBlock(-10.0f)));
    EXPECT_EQ(graph->GetBlocksDrawn(), 4);
    EXPECT_EQ(universe->GetBlocksDrawn(), 1);
    graph->setVisible(true);
    graph->setSize(0, 175);
    graph->NewValues(Values(WindowBlock(-10.0f)));
    EXPECT_EQ(graph->GetBlocksDrawn(), 4);
}

TEST_F(LoudnessHistory, AScaleRangeOrTargetChangeRedrawsTheNextBlockEvenWhenUnchanged)
{
    auto graph = MakeGraph();
    auto universe = MakeUniverse();
    const auto block = WindowBlock(-23.0f);
    const auto whole = WholeBlock(-23.0f);
    graph->NewValues(Values(block));
    universe->NewValues(Values(whole));
    EXPECT_EQ(graph->GetValueRange(), juce::Range<float>(-41.0f, -14.0f));

    struct Case
    {
        const char* what;
        int scaleRange, target;
        juce::Range<float> valueRange;
        int lines;
    };
    // Each step of the scale range widens it by 18 below and 9 above the target: range 1 at -23
    // gives -59 to -5, range 2 at -18 gives -72 to 9. An invalid range such as 5 collapses onto
    // the target and has no lines.
    for (const auto& c :
         {Case{"wider range", 1, -23, {-59.0f, -5.0f}, 8}, Case{"new target", 1, -18, {-54.0f, 0.0f}, 8},
          Case{"widest range", 2, -18, {-72.0f, 9.0f}, 8},
          Case{"invalid range", 5, -18, {-18.0f, -18.0f}, 0}})
    {
        const int before = graph->GetBlocksDrawn();
        const int wholeBefore = universe->GetBlocksDrawn();
        m_scaleRange.GetValue() = c.scaleRange;
        m_target = c.target;
        // juce::Value tells its listeners asynchronously, so the change has to be delivered before
        // the ranges are read.
        Pump();
        EXPECT_EQ(graph->GetValueRange(), c.valueRange) << c.what;
        EXPECT_EQ(universe->GetValueRange(), c.valueRange) << c.what;
        EXPECT_EQ(graph->GetLines().size(), c.lines) << c.what;

        // These are the same blocks as before the loop: they would be skipped as repeats had the
        // scale not changed.
        graph->NewValues(Values(block));
        universe->NewValues(Values(whole));
        EXPECT_EQ(graph->GetBlocksDrawn() - before, 1) << c.what;
        EXPECT_EQ(universe->GetBlocksDrawn() - wholeBefore, 1) << c.what;
    }

    // An empty value range has nothing to map onto: no curve, the bands in their background
    // colours only, and nothing that is not a number.
    EXPECT_TRUE(graph->GetCurve().isEmpty());
    EXPECT_TRUE(universe->GetCurve().isEmpty());
    EXPECT_EQ(graph->GetCurveExtent(), juce::Range<float>(175.0f, 175.0f));
    const auto image = ComponentImage::Render(*graph);
    EXPECT_EQ(image.getPixelAt(150, 100), Constants::LowerLoudnessBgSegmentColour);
    ASSERT_EQ(universe->GetBands().size(), 2);
    // The bands meet at the target, here the top of an empty range, so the upper band has no
    // height and the lower one fills the whole inner area.
    EXPECT_EQ(universe->GetBands()[0].area.getHeight(), 0.0f);
    EXPECT_EQ(universe->GetBands()[1].area, universe->GetInnerArea());
}

TEST_F(LoudnessHistory, LevelsMapOntoTheScaleWithSilenceAndNaNBelowIt)
{
    // At a width of 601 the 601 levels fall on whole pixels, so a level's index is its x. Within
    // the scale, y is 100 - (level + 41) / 27 * 100: -27.5 lies 13.5 above the start and gives 50.
    auto graph = MakeGraph(601, 100);
    auto block = WindowBlock(-23.0f);
    struct Case
    {
        int index;
        float level, y;
    };
    // Range -41..-14 over 100 px; at or below the start the curve drops out of sight.
    const std::vector<Case> cases{{0, -41.0f, 101.0f},
                                  {1, -50.0f, 101.0f},
                                  {2, kNaN, 101.0f},
                                  {3, -14.0f, 0.0f},
                                  {4, 0.0f, 0.0f},
                                  {5, -27.5f, 50.0f},
                                  {6, std::numeric_limits<float>::infinity(), 0.0f},
                                  {7, -std::numeric_limits<float>::infinity(), 101.0f}};
    for (const auto& c : cases)
        block[(size_t)c.index] = c.level;
    graph->NewValues(Values(block));

    const auto points = Points(graph->GetCurve());
    ASSERT_EQ(points.size(), 2u + 601u + 2u);
    // The path runs one pixel outside the graph, down the left side, along the levels and up the
    // right side. It thus encloses what is above the curve, and its own outer edges stay out of
    // view.
    EXPECT_EQ(points.front(), juce::Point<float>(-1.0f, -1.0f));
    EXPECT_EQ(points[1], juce::Point<float>(-1.0f, 101.0f));
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(points[(size_t)c.index + 2].x, (float)c.index) << c.level;
        EXPECT_NEAR(points[(size_t)c.index + 2].y, c.y, 1e-4f) << c.level;
    }
    EXPECT_NEAR(points[2 + 100].y, 100.0f / 3.0f, 1e-4f) << "the target lies on the target line";
    EXPECT_EQ(points[points.size() - 2], juce::Point<float>(602.0f, 101.0f));
    EXPECT_EQ(points.back(), juce::Point<float>(602.0f, -1.0f));
    EXPECT_EQ(graph->GetCurveExtent(), juce::Range<float>(0.0f, 101.0f));

    // The same in the whole history, inside its 1 px margin: the bottom is the inner bottom.
    auto universe = MakeUniverse(761, 22);
    // 761 less the margins leaves 759 px for 759 levels, again one pixel each, starting at x = 1.
    // Over the inner height of 20, -14 lies at y = 1 and the target at 1 + 20 / 3.
    auto whole = WholeBlock(-23.0f);
    whole[0] = kNaN;
    whole[1] = -14.0f;
    whole[2] = -50.0f;
    universe->NewValues(Values(whole));
    const auto wholePoints = Points(universe->GetCurve());
    ASSERT_EQ(wholePoints.size(), 1u + 759u + 1u);
    EXPECT_EQ(wholePoints[1], juce::Point<float>(1.0f, 21.0f));
    EXPECT_EQ(wholePoints[2], juce::Point<float>(2.0f, 1.0f));
    EXPECT_EQ(wholePoints[3], juce::Point<float>(3.0f, 21.0f));
    EXPECT_NEAR(wholePoints[4].y, 1.0f + 20.0f / 3.0f, 1e-4f);
}

TEST_F(LoudnessHistory, NowLinesFollowTheNowTimestampOfTheSameKind)
{
    auto graph = MakeGraph(300, 175);
    auto universe = MakeUniverse(402, 22);
    const ScopedTimeZone utc("UTC");
    const Stamp calendar{2025, 1, 0, 0};

    struct Case
    {
        const char* what;
        Stamp start, end, now;
        float graphX;
        juce::int64 spanMs;
    };
    // On the 300 px graph the line's x is now's share of the window times 300, less 1: 45 of 90
    // seconds give 150 - 1 = 149, and 15 of 60 seconds give 75 - 1 = 74. At -1000 the line is out
    // of sight, which is where it goes when the window has no usable length.
    for (const auto& c :
         {Case{"halfway", kZero, Relative(90000), Relative(45000), 149.0f, 90000},
          Case{"now of another kind counts as the start", kZero, Relative(90000), calendar, -1.0f, 90000},
          Case{"calendar window", calendar, {2025, 1, 0, 60000}, {2025, 1, 0, 15000}, 74.0f, 60000},
          Case{"start and end of different kinds", kZero, calendar, kZero, -1000.0f, 0},
          Case{"empty window", Relative(5000), Relative(5000), Relative(5000), -1000.0f, 0},
          Case{"a NaN in the end", kZero, {0, 0, 0, kNaN}, kZero, -1000.0f, 0}})
    {
        graph->NewValues(Values(WindowBlock(-23.0f, c.start, c.end, c.now)));
        EXPECT_FLOAT_EQ(graph->GetNowLine().getX(), c.graphX) << c.what;
        EXPECT_EQ(graph->GetNowLine().getHeight(), 175.0f) << c.what;
        EXPECT_EQ(graph->GetWindowSpanMs(), c.spanMs) << c.what;

        universe->NewValues(Values(WholeBlock(-23.0f, c.start, c.end, c.now)));
        EXPECT_EQ(universe->GetWholeSpanMs(), c.spanMs) << c.what;
        // Gets the share back from the graph's x and applies it to the 400 px inner width. The
        // margin adds 1 and the line's offset takes 1 away, so halfway gives 200.
        const float universeX =
            c.graphX == -1000.0f ? -1000.0f : (c.graphX + 1.0f) / 300.0f * 400.0f + 1.0f - 1.0f;
        EXPECT_NEAR(universe->GetNowLine().getX(), universeX, 1e-3f) << c.what;
    }
}

TEST_F(LoudnessHistory, TimeLabelsFollowTheMeasurementOperation)
{
    const ScopedTimeZone utc("UTC");
    auto graph = MakeGraph(300, 175);
    const Stamp feb{2025, 32, 9, 303000}; // 1 February 2025, 9:05:03
    const Stamp febEnd{2025, 32, 9, 393000};
    // juce::Time counts months from 0, so 1 is February. The last argument asks for local time,
    // which is UTC here.
    const auto clock = [](int hours, int minutes, int seconds)
    { return juce::Time(2025, 1, 1, hours, minutes, seconds, 0, true); };

    struct Case
    {
        int operation;
        Stamp start, end;
        std::array<juce::String, 4> labels;
    };
    const juce::String none;
    // The labels stand at the start, a third, two thirds and the end of the window. Host timeline
    // sync shows relative times alone and system clock sync calendar times alone, while
    // AutoPauseAndReset takes either kind. The window from -999 ms to 443000000 ms shows that
    // parts of a second are cut off towards zero and that hours run on past 24.
    const std::vector<Case> cases{
        {DededIdaLoudnessOperation_HostTimelineSync,
         kZero,
         Relative(90000),
         {"00:00:00", "00:00:30", "00:01:00", "00:01:30"}},
        {DededIdaLoudnessOperation_HostTimelineSync,
         Relative(-5000),
         Relative(25000),
         {"-00:00:05", "00:00:05", "00:00:15", "00:00:25"}},
        {DededIdaLoudnessOperation_HostTimelineSync,
         Relative(-999),
         Relative(443000000),
         {"00:00:00", "41:01:06", "82:02:13", "123:03:20"}},
        {DededIdaLoudnessOperation_HostTimelineSync, feb, febEnd, {none, none, none, none}},
        {DededIdaLoudnessOperation_SystemClockSync,
         feb,
         febEnd,
         {clock(9, 5, 3).toString(false, true, true, true), clock(9, 5, 33).toString(false, true, true, true),
          clock(9, 6, 3).toString(false, true, true, true),
          clock(9, 6, 33).toString(false, true, true, true)}},
        {DededIdaLoudnessOperation_SystemClockSync, kZero, Relative(90000), {none, none, none, none}},
        {DededIdaLoudnessOperation_Continuous,
         kZero,
         Relative(90000),
         {"0", juce::RelativeTime(30).getDescription(), juce::RelativeTime(60).getDescription(),
          juce::RelativeTime(90).getDescription()}},
        {DededIdaLoudnessOperation_AutoPause,
         feb,
         febEnd,
         {clock(9, 5, 3).toString(true, true, true, true), clock(9, 5, 33).toString(true, true, true, true),
          clock(9, 6, 3).toString(true, true, true, true), clock(9, 6, 33).toString(true, true, true, true)}},
        // Start and end of different kinds: the start three times, then the end.
        {DededIdaLoudnessOperation_AutoPauseAndReset,
         Relative(30000),
         feb,
         {juce::RelativeTime(30).getDescription(), juce::RelativeTime(30).getDescription(),
          juce::RelativeTime(30).getDescription(), clock(9, 5, 3).toString(true, true, true, true)}},
        {7, kZero, Relative(90000), {none, none, none, none}},
        {-1, kZero, Relative(90000), {none, none, none, none}},
        // No timestamp at all: no text.
        {DededIdaLoudnessOperation_HostTimelineSync,
         {kNaN, 0, 0, 0},
         {0, 0, 0, 1.0e10f},
         {none, none, none, none}},
    };
    const auto operationLeaf = Leaf("LoudnessMeasurementOperation.EnumValue");
    for (const auto& c : cases)
    {
        // The two neighbouring cases from feb to febEnd send the same block and differ just in the
        // operation, so the labels must follow the operation even when the block is a repeat.
        InjectEnum<ZelProperty_Int32>(m_comms, operationLeaf, c.operation);
        ASSERT_EQ(graph->GetOperation(), c.operation);
        graph->NewValues(Values(WindowBlock(-23.0f, c.start, c.end, c.start)));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(graph->GetLabelText(k), c.labels[(size_t)k]) << c.operation << " label " << k;
    }
    EXPECT_EQ(clock(9, 5, 3).toString(false, true, true, true), "9:05:03");

    // An operation body that does not parse changes nothing; an empty one means 0.
    m_comms.InjectBody(operationLeaf, "\x08");
    EXPECT_EQ(graph->GetOperation(), DededIdaLoudnessOperation_HostTimelineSync);
    m_comms.InjectBody(operationLeaf, {});
    EXPECT_EQ(graph->GetOperation(), 0);
}

TEST_F(LoudnessHistory, TimeLabelsSitUnderTheirPointsAndTheLastStopsAtTheRowsEnd)
{
    auto graph = MakeGraph(316, 175);
    InjectEnum<ZelProperty_DededIdaLoudnessOperation>(m_comms, Leaf("LoudnessMeasurementOperation.EnumValue"),
                                                      DededIdaLoudnessOperation_HostTimelineSync);
    graph->NewValues(Values(WindowBlock(-23.0f, kZero, Relative(90000))));

    const auto& labels = graph->GetLabels();
    ASSERT_EQ(labels.size(), 4);
    // Labels 0-2 centred under 0, 1/3 and 2/3 of the graph (36 px into the row); label 3 ends
    // at the row's limit: 373 - 80 - 0.5 + 36 - 40 + 80.
    for (int k = 0; k < 3; ++k)
    {
        const auto box = labels[k]->getBoundingBox(0, -1, true);
        EXPECT_FALSE(box.isEmpty()) << k;
        EXPECT_NEAR(box.getCentreX(), 36.0f + (float)k * 316.0f / 3.0f, 1.0f) << k;
        EXPECT_NEAR(box.getCentreY(), 10.0f, 1.5f) << k;
    }
    // Centred under the graph's end, the label would have its middle at 36 + 316 = 352 and, in a
    // box 80 px wide, reach 392, past the row's 373.
    const auto last = labels[3]->getBoundingBox(0, -1, true);
    EXPECT_NEAR(last.getRight(), 368.5f, 1.0f);

    // The row draws them, in its readout colour, only while it has them.
    const auto image = ComponentImage::Render(m_readouts);
    EXPECT_FALSE(ComponentImage::IsClear(image, {0, 0, 80, 15}));
    // The row outlives the graph, so destroying the graph has to take its labels out of the row.
    graph.reset();
    EXPECT_TRUE(ComponentImage::IsClear(ComponentImage::Render(m_readouts), m_readouts.getLocalBounds()));
}

TEST_F(LoudnessHistory, DragsScrollTheWindowByTheirShareOfTheSpan)
{
    auto graph = MakeGraph(300, 175);
    auto universe = MakeUniverse(300, 22);
    graph->NewValues(Values(WindowBlock(-23.0f, kZero, Relative(60000))));
    universe->NewValues(Values(WholeBlock(-23.0f, kZero, {0, 0, 1, 0})));
    ASSERT_EQ(universe->GetWholeSpanMs(), 3600000);

    struct Case
    {
        const char* what;
        juce::Component& graph;
        float from;
        std::vector<float> moves;
        // At 60000 ms over 300 px a pixel is worth 200 ms. In "history slowly" the first move of 1
        // px is held back, the second makes it 2 px and sends -400, and the last 0.5 px is held
        // back again. "whole slowly" ends 0.5 px from where it began, so nothing goes out.
        std::vector<juce::int64> sent;
    };
    // The history graph moves the window against the drag (a drag to the left shows later
    // times); the whole history's box moves with it. Moves of a pixel or less add up.
    for (const auto& c : {Case{"history left", *graph, 200.0f, {170.0f}, {6000}},
                          Case{"history right", *graph, 100.0f, {130.0f}, {-6000}},
                          Case{"history slowly", *graph, 100.0f, {101.0f, 102.0f, 102.5f}, {-400}},
                          Case{"history half a step", *graph, 100.0f, {101.5f, 103.0f}, {-300, -300}},
                          Case{"whole right", *universe, 100.0f, {130.0f}, {360000}},
                          Case{"whole left", *universe, 100.0f, {70.0f}, {-360000}},
                          Case{"whole slowly", *universe, 100.0f, {99.0f, 100.5f}, {}}})
    {
        m_comms.m_values.clear();
        c.graph.mouseDown(TestMouse::Event(c.graph, {c.from, 10.0f}));
        for (const auto x : c.moves)
            c.graph.mouseDrag(TestMouse::Event(c.graph, {x, 10.0f}));
        EXPECT_EQ(SentScrolls(), c.sent) << c.what;
    }

    // Half a millisecond rounds to even: 2.5 -> 2, 7.5 -> 8.
    graph->NewValues(Values(WindowBlock(-23.0f, kZero, Relative(375))));
    m_comms.m_values.clear();
    graph->mouseDown(TestMouse::Event(*graph, {100.0f, 10.0f}));
    // 375 ms over 300 px make 1.25 ms a pixel, so these 2 px are 2.5 ms and the next 6 px are 7.5
    // ms.
    graph->mouseDrag(TestMouse::Event(*graph, {98.0f, 10.0f}));
    graph->mouseDrag(TestMouse::Event(*graph, {92.0f, 10.0f}));
    EXPECT_EQ(SentScrolls(), (std::vector<juce::int64>{2, 8}));

    // Without a width there is no share to take.
    for (juce::Component* g : {(juce::Component*)graph.get(), (juce::Component*)universe.get()})
    {
        m_comms.m_values.clear();
        g->setSize(0, 20);
        g->mouseDown(TestMouse::Event(*g, {0.0f, 10.0f}));
        g->mouseDrag(TestMouse::Event(*g, {50.0f, 10.0f}));
        EXPECT_TRUE(SentScrolls().empty());
    }
}

TEST_F(LoudnessHistory, ABlockTakenBeforeTheScaleRangeIsKnownIsDrawnOnceItComes)
{
    // Set before the graphs are made, so they see no valid range until the 0 below. Range -1
    // leaves the curve empty, but the block has to be kept for later.
    m_scaleRange.GetValue() = -1;
    auto graph = MakeGraph();
    auto universe = MakeUniverse();
    graph->NewValues(Values(WindowBlock(-20.0f)));
    universe->NewValues(Values(WholeBlock(-20.0f)));
    EXPECT_TRUE(graph->GetCurve().isEmpty()) << "no scale to draw on";
    EXPECT_TRUE(universe->GetCurve().isEmpty());

    // The core's scale range comes; no new block does (a paused measurement sends the same).
    m_scaleRange.GetValue() = 0;
    Pump();
    EXPECT_FALSE(graph->GetCurve().isEmpty());
    EXPECT_FALSE(universe->GetCurve().isEmpty());
}

TEST_F(LoudnessHistory, TheWindowBoxMarksTheWindowWithinTheWholeHistory)
{
    auto universe = MakeUniverse(402, 22);
    // The box gets its window from blocks of the window's length, through this listener, while
    // NewValues on the graph itself takes the whole history.
    auto& listener = universe->GetWindowListener();
    const auto window = [&](Stamp start, Stamp end)
    { listener.NewValues(Values(WindowBlock(-23.0f, start, end, end))); };

    // Before the whole history is known the box stays hidden.
    window(Relative(100000), Relative(200000));
    EXPECT_EQ(universe->GetWindowBox().getX(), -1000.0f);

    universe->NewValues(Values(WholeBlock(-23.0f, kZero, Relative(400000))));
    struct Case
    {
        const char* what;
        Stamp start, end;
        float x, width;
    };
    // One second is 1 px, at 400 seconds over the 400 px inner width. The box starts at the
    // window's start and is 2 px wider than the window: 100 to 200 seconds give x = 100 and a
    // width of 102. A window without length gets a width of 0, not 2.
    for (const auto& c :
         {Case{"25 to 50 %", Relative(100000), Relative(200000), 100.0f, 102.0f},
          Case{"the whole", kZero, Relative(400000), 0.0f, 402.0f},
          Case{"an end of another kind counts as the start", Relative(100000), {2025, 1, 0, 0}, 100.0f, 0.0f},
          Case{"a start of another kind hides it", {2025, 1, 0, 0}, Relative(200000), -1000.0f, 0.0f},
          Case{"no start hides it", {0, kNaN, 0, 0}, Relative(200000), -1000.0f, 0.0f}})
    {
        window(c.start, c.end);
        EXPECT_FLOAT_EQ(universe->GetWindowBox().getX(), c.x) << c.what;
        EXPECT_FLOAT_EQ(universe->GetWindowBox().getWidth(), c.width) << c.what;
        EXPECT_EQ(universe->GetWindowBox().getHeight(), 22.0f) << c.what;
    }

    // A new layout or scale range, and a new whole history, place the box again from the last
    // window, so a paused measurement keeps its box.
    window(Relative(100000), Relative(200000));
    universe->setBounds(4, 199, 802, 22);
    EXPECT_FLOAT_EQ(universe->GetWindowBox().getX(), 200.0f);
    m_scaleRange.GetValue() = 2;
    Pump();
    EXPECT_FLOAT_EQ(universe->GetWindowBox().getX(), 200.0f);
    universe->NewValues(Values(WholeBlock(-23.0f, kZero, Relative(800000))));
    EXPECT_FLOAT_EQ(universe->GetWindowBox().getX(), 100.0f);
    EXPECT_FLOAT_EQ(universe->GetWindowBox().getWidth(), 102.0f);

    // A block of another length is not a window.
    window(kZero, Relative(800000));
    // One value short of a window block, so it is dropped and the box stays where the last valid
    // window put it.
    listener.NewValues(Values(std::vector<float>(612, 0.0f)));
    EXPECT_FLOAT_EQ(universe->GetWindowBox().getX(), 0.0f);
}

TEST_F(LoudnessHistory, TheWindowListenerReportsOnlyNewWindows)
{
    // A listener on its own, without a graph. It calls back when the window's start or end
    // changes; a move of the now stamp alone does not count.
    DededIdaOrvo::ScrollingHistoryListener listener(m_comms, VantorOrvoVmPath{kPath}, 2);
    int reports = 0;
    listener.SetCallback([&](const auto&, const auto&) { ++reports; });

    struct Case
    {
        const char* what;
        Stamp start, end, now;
        int reports;
    };
    // The last number is the running total of reports, not the count for the case. An end that
    // holds a NaN is no time and cannot match the one before, so both blocks with such an end are
    // reported.
    for (const auto& c : {Case{"first", kZero, Relative(60000), Relative(1000), 1},
                          Case{"only now moves", kZero, Relative(60000), Relative(2000), 1},
                          Case{"end moves", kZero, Relative(60100), Relative(2000), 2},
                          Case{"start changes kind", {2025, 1, 0, 0}, Relative(60100), kZero, 3},
                          Case{"same again", {2025, 1, 0, 0}, Relative(60100), kZero, 3},
                          Case{"an empty end always counts", {2025, 1, 0, 0}, {kNaN, 0, 0, 0}, kZero, 4},
                          Case{"and again", {2025, 1, 0, 0}, {kNaN, 0, 0, 0}, kZero, 5}})
    {
        listener.NewValues(Values(WindowBlock(-23.0f, c.start, c.end, c.now)));
        EXPECT_EQ(reports, c.reports) << c.what;
    }
    listener.NewValues(Values(std::vector<float>(771, 0.0f)));
    EXPECT_EQ(reports, 5);
}

TEST_F(LoudnessHistory, PaintingShowsForegroundsBelowTheCurveAndBackgroundsAbove)
{
    auto graph = MakeGraph(316, 175);
    // Before any block: the bands in their background colours, then the scale lines.
    auto image = ComponentImage::Render(*graph);
    EXPECT_EQ(image.getPixelAt(150, 25), Constants::UpperLoudnessBgSegmentColour);
    EXPECT_EQ(image.getPixelAt(150, 150), Constants::LowerLoudnessBgSegmentColour);

    // A level of -30 (target -23, range -41..-14) lies at y = 175 - 11 / 27 * 175 = 103.7.
    graph->NewValues(Values(WindowBlock(-30.0f, kZero, Relative(60000), Relative(30000))));
    image = ComponentImage::Render(*graph);
    // Rows 25 and 90 lie above the curve and 120 below it. Now is halfway, so its line starts at
    // 316 / 2 - 1 = 157.
    EXPECT_EQ(image.getPixelAt(100, 25), Constants::UpperLoudnessBgSegmentColour);
    EXPECT_EQ(image.getPixelAt(100, 90), Constants::LowerLoudnessBgSegmentColour);
    EXPECT_EQ(image.getPixelAt(100, 120), Constants::LowerLoudnessFgSegmentColour);
    EXPECT_EQ(image.getPixelAt(157, 120), Constants::LoudnessNowLineColour);

    // A level above the target shows the upper band's foreground under the curve.
    graph->NewValues(Values(WindowBlock(-16.0f, kZero, Relative(60000), Relative(30000))));
    image = ComponentImage::Render(*graph);
    // -16 lies at y = 175 - 25 / 27 * 175 = 13.0, so 5 is above the curve, 45 below it in the
    // upper band and 120 below it in the lower.
    EXPECT_EQ(image.getPixelAt(100, 5), Constants::UpperLoudnessBgSegmentColour);
    EXPECT_EQ(image.getPixelAt(100, 45), Constants::UpperLoudnessFgSegmentColour);
    EXPECT_EQ(image.getPixelAt(100, 120), Constants::LowerLoudnessFgSegmentColour);

    auto universe = MakeUniverse(402, 22);
    universe->NewValues(Values(WholeBlock(-30.0f, kZero, Relative(400000), Relative(200000))));
    // juce::RelativeTime takes seconds. 100 to 200 of 400 seconds put the box's left edge at x =
    // 100, which is checked last. Levels of -30 lie at y = 12.9 and the target at 7.7, so row 16
    // shows foreground and row 3 background.
    universe->OnWindowChanged(juce::RelativeTime(100.0), juce::RelativeTime(200.0));
    image = ComponentImage::Render(*universe);
    EXPECT_EQ(image.getPixelAt(50, 16), Constants::LowerLoudnessFgSegmentColour);
    EXPECT_EQ(image.getPixelAt(50, 3), Constants::UpperLoudnessBgSegmentColour);
    EXPECT_EQ(image.getPixelAt(200, 16), Constants::LoudnessNowLineColour);
    EXPECT_EQ(image.getPixelAt(100, 10), Constants::LoudnessUniverseBoxColour);
}

TEST_F(LoudnessHistory, PaintingMatchesFillingTheBackgroundsThroughACurveShapedClip)
{
    auto graph = MakeGraph(316, 175);

    std::vector<float> swell, mixed, noise;
    // The fixed seed gives the same numbers on every run with a given standard library. The levels
    // go past both ends of the scale, -41 to -14, so the noise also runs into the limits.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> anyLevel(-80.0f, 12.0f);
    for (int i = 0; i < LoudnessHistoryGraph::kValueCount; ++i)
    {
        swell.push_back(-23.0f + 5.0f * std::sin((float)i * 0.05f));
        // Stretches of nothing, silence, levels over the top and steps across the target line.
        const int phase = i % 50;
        // Out of 50 levels, 8 are NaN, 8 lie at -70 and 8 at 0. The other 26 climb from -30 to -15
        // in steps of 2.5 and start over, crossing the target at -23.
        mixed.push_back(phase < 8    ? kNaN
                        : phase < 16 ? -70.0f
                        : phase < 24 ? 0.0f
                                     : -30.0f + (float)(i % 7) * 2.5f);
        noise.push_back(anyLevel(random));
    }
    const auto withLevels = [](const std::vector<float>& levels)
    {
        // Just the levels at the front are overwritten, so the timestamps stay valid. `levels`
        // must hold no more than kValueCount values, or they would run into the stamps.
        auto block = WindowBlock(0.0f, kZero, Relative(60000), Relative(41000));
        std::copy(levels.begin(), levels.end(), block.begin());
        return block;
    };

    struct Case
    {
        const char* what;
        std::vector<float> block;
        int scaleRange, target;
    };
    const std::vector<Case> cases{
        {"a swell about the target", withLevels(swell), 0, -23},
        {"gaps, silence and overloads", withLevels(mixed), 0, -23},
        {"noise over the whole scale", withLevels(noise), 0, -23},
        {"level on the target line", WindowBlock(-23.0f), 0, -23},
        {"wider range", withLevels(swell), 1, -23},
        {"widest range, other target", withLevels(noise), 2, -18},
        {"empty range", withLevels(swell), 5, -18},
    };
    for (const auto& c : cases)
    {
        m_scaleRange.GetValue() = c.scaleRange;
        m_target = c.target;
        Pump();
        graph->NewValues(Values(c.block));
        // Each block is painted at two pixel scales and over two grounds, so a picture kept
        // from the paint before is checked as well as a fresh one.
        for (const float scale : {1.0f, 2.0f})
            for (const auto ground : {juce::Colours::transparentBlack, juce::Colour(0xff102030)})
            {
                // The expected picture uses the graph's own curve, bands and lines, so this checks
                // the way of painting and not the geometry, which the tests before cover.
                const auto expected = DrawOver(ground, 316, 175, scale,
                                               [&](juce::Graphics& g) { PaintThroughCurveClip(*graph, g); });
                const auto painted =
                    DrawOver(ground, 316, 175, scale, [&](juce::Graphics& g) { graph->paint(g); });
                // A difference of 2 out of 255 leaves room for rounding where partly covered
                // pixels at the curve's edge are blended along different routes.
                EXPECT_LE(LargestChannelDifference(expected, painted), 2)
                    << c.what << " at scale " << scale << " over " << ground.toDisplayString(true);
            }
    }
}
