// The meter plug-in display's meter widgets: the configuration binding, the bar meter and its
// module, the text meters block, the left-right meter, the Lissajous graph and the multi-format
// bars.
#include "ComponentImage.h"
#include "GlyphRecorder.h"
#include "MeterPluginOrvoBarMeterModule.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginOrvoLeftRightMeter.h"
#include "MeterPluginOrvoLissajousGraph.h"
#include "MeterPluginOrvoTextMeters.h"
#include "MeterPluginTestHelpers.h"
#include "MultiFormatBarsModule.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <limits>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Registrations are not checked on teardown here; tests that care destroy their widget and check
// for themselves. Widgets are locals of the test bodies, so they are gone before the comms
// manager.
class MeterWidgets : public ::testing::Test
{
protected:
    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
};

using TextReadout = VantorOrvo::ConfiguredTextMeter<MeterPluginDataType>;
} // namespace

//==============================================================================
TEST_F(MeterWidgets, AConfiguredReadoutFollowsItsNodeOnChangesOnly)
{
    const juce::String node = Leaf("TextPeakConfiguration");
    TextReadout readout(m_comms, GMG_VantorMeterPlugin, MeterPluginDataType_TextPeak, 3, 0, false, node);
    // A text no reading can produce, so the checks below can tell the invalid state from a value.
    readout.SetSpecialTextForInvalidDisplayValue("--");
    readout.RegisterForNotifications();

    // Taken after the explicit registration above, so it includes the configuration node's leaves.
    const auto subscribed = m_comms.Subscribed();
    EXPECT_TRUE(subscribed.contains(node + ".OutputValid"));
    EXPECT_TRUE(subscribed.contains(node + ".NumEnabledValues"));
    EXPECT_TRUE(subscribed.contains(node + ".MeterDataType"));
    EXPECT_FALSE(subscribed.contains(node + ".InputValid")) << "input validity never matters to a meter";

    // The first data type re-registers even when it is the one the readout was built with.
    readout.NewValues(Values({-6.0f, -7.0f}));
    m_comms.InjectInt(node + ".MeterDataType", MeterPluginDataType_TextPeak);
    EXPECT_EQ(readout.GetMeterDataType(), MeterPluginDataType_TextPeak);
    m_comms.InjectInt(node + ".MeterDataType", MeterPluginDataType_TextRms);
    EXPECT_EQ(readout.GetMeterDataType(), MeterPluginDataType_TextRms);

    // An empty count body means 0: the readout shows its invalid text at once, without meter data.
    readout.NewValues(Values({-6.0f, -7.0f}));
    EXPECT_EQ(readout.getText(), "-6.0");
    m_comms.InjectBody(node + ".NumEnabledValues", {});
    EXPECT_EQ(readout.getText(), "--");
    m_comms.InjectInt(node + ".NumEnabledValues", 2);
    // No new meter data came in between: the readout kept its last values and shows them again
    // once the count allows it.
    EXPECT_EQ(readout.getText(), "-6.0");

    struct Case
    {
        int validity;
        bool visible;
    };
    // Of these values only 2 shows the readout. The closing 2 proves that hiding can be undone.
    for (const auto c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{2, true}})
    {
        m_comms.InjectValidity(node + ".OutputValid", c.validity);
        EXPECT_EQ(readout.isVisible(), c.visible) << c.validity;
    }
    // The value 1 would hide the readout had it come as output validity.
    m_comms.InjectValidity(node + ".InputValid", 1);
    EXPECT_TRUE(readout.isVisible());

    readout.DeregisterForNotifications();
    EXPECT_FALSE(readout.isVisible()) << "withdrawing the registration hides it";
}

//==============================================================================
TEST_F(MeterWidgets, BarSegmentsFollowTheMeterTypeAndThePeakBarTakesTheKSystemLook)
{
    // Both bars are given this one value, so a single assignment to it switches the peak and the
    // RMS bar together.
    juce::Value meterType(juce::var(0));
    MeterPluginOrvoBarMeter peak(m_comms, Leaf("BarPeakConfiguration"), meterType, GMG_VantorMeterPlugin,
                                 MeterPluginDataType_BarPeak, 3, 1, false, 0);
    MeterPluginOrvoBarMeter rms(m_comms, Leaf("BarRmsConfiguration"), meterType, GMG_VantorMeterPlugin,
                                MeterPluginDataType_BarRms, 3, 1, true, 0);
    for (auto* bar : {&peak, &rms})
    {
        bar->SetStaticPositions(20, 0, 1);
        bar->setBounds(0, 0, 20, 200);
    }

    ASSERT_EQ(peak.GetSegments().size(), 2u);
    // Segment bounds are pixels from the top of the 200 px bar. 27.2 px down means that -5 dB sits
    // at 1 - 27.2 / 200 = 0.864 of the height on this non-linear scale.
    EXPECT_NEAR(peak.GetSegments()[0].from, 27.2f, 1e-3f) << "green ends at -5 dB";
    EXPECT_EQ(peak.GetSegments()[0].foreground, Constants::PeakBarMeterColour_Green);
    EXPECT_EQ(rms.GetSegments()[0].foreground, Constants::AverageBarMeterColour_Green);
    EXPECT_TRUE(peak.IsSegmentedLook());

    meterType = 5; // K14
    // juce::Value tells its listeners asynchronously, so the bars learn of the new type only once
    // the message loop has run.
    Pump();
    ASSERT_EQ(peak.GetSegments().size(), 3u);
    // This scale is linear over 38 dB. 0 dB lies 24 dB above the bottom, giving 200 * (1 - 24 /
    // 38) = 73.7 px from the top; +4 dB lies 28 dB above it, giving 52.6 px.
    EXPECT_NEAR(rms.GetSegments()[0].from, (1.0f - 24.0f / 38.0f) * 200.0f, 1e-3f) << "0 dB on -24..+14";
    EXPECT_NEAR(rms.GetSegments()[1].from, (1.0f - 28.0f / 38.0f) * 200.0f, 1e-3f) << "+4 dB";
    EXPECT_FALSE(peak.IsSegmentedLook());
    EXPECT_TRUE(rms.IsSegmentedLook()) << "an RMS bar keeps lit segments";

    // Going back must restore both the segmented look and the two segments, so nothing of the K
    // type may stick.
    meterType = 0;
    Pump();
    EXPECT_TRUE(peak.IsSegmentedLook());
    EXPECT_EQ(rms.GetSegments().size(), 2u);
}

TEST_F(MeterWidgets, AFullBarIsLitAndAPeakAtTheFloorShowsNoMarker)
{
    juce::Value meterType(juce::var(0));
    MeterPluginOrvoBarMeter peak(m_comms, Leaf("BarPeakConfiguration"), meterType, GMG_VantorMeterPlugin,
                                 MeterPluginDataType_BarPeak, 3, 1, false, 0);
    peak.SetStaticPositions(10, 0, 1);
    peak.setBounds(0, 0, 10, 200);
    peak.setVisible(true);

    // The value fills the bar to the top while the peak sits at -120, the floor, where no marker
    // is wanted.
    peak.NewValues(Values({0.0f}, {-120.0f}));
    Pump();
    auto image = ComponentImage::Render(peak);
    // Row 10 lies above the colour change at 27.2 px and row 190 below it, so the two samples show
    // both lit colours.
    EXPECT_EQ(image.getPixelAt(5, 10), Constants::PeakBarMeterColour_Yellow);
    EXPECT_EQ(image.getPixelAt(5, 190), Constants::PeakBarMeterColour_Green);
    // The bottom row is where a marker for a floor-level peak would appear.
    EXPECT_NE(image.getPixelAt(5, 199), Constants::PeakSegmentColour);

    // The reverse case: a value under the scale lights nothing, while the peak at -10 dB still
    // gets its marker.
    peak.NewValues(Values({-150.0f}, {-10.0f}));
    Pump();
    image = ComponentImage::Render(peak);
    EXPECT_EQ(image.getPixelAt(5, 190), Constants::BarMeterBgColour_Green) << "below the range: all unlit";
    // The marker's bottom edge sits on the peak level, -10 dB.
    EXPECT_NEAR(peak.GetPeakRect(0).getBottom(), (1.0f - 0.729f) * 200.0f, 0.01f);
    // The marker ends at 0.271 * 200 = 54.2 px, so row 53 lies just inside it. That row belongs to
    // the green part of the bar, hence the comparison with the unlit green.
    EXPECT_NE(image.getPixelAt(5, 53), Constants::BarMeterBgColour_Green) << "the marker is drawn";
}

//==============================================================================
TEST_F(MeterWidgets, TheBarModuleBuildsItsBarsFromThePeakConfigurationCount)
{
    auto module = std::make_unique<MeterPluginOrvoBarMeterModule>(m_context, kPath, 3);
    module->setBounds(0, 6, 148, 214);
    EXPECT_EQ(module->GetPeakBar(), nullptr) << "no bars before the count arrives";

    struct Case
    {
        int count, bars, width;
        size_t indicators;
    };
    // A count above 2 is held to 2 bars. A count of 0 leaves no bars and no indicators, but the
    // bars area keeps its two-bar width of 80.
    for (const auto c : {Case{1, 1, 48, 1}, Case{2, 2, 80, 2}, Case{5, 2, 80, 2}, Case{0, 0, 80, 0}})
    {
        m_comms.InjectInt(Leaf("BarPeakConfiguration.NumEnabledValues"), c.count);
        Pump();
        EXPECT_EQ(module->GetBarCount(), c.bars) << c.count;
        // The bar object exists from the first count on, even when a later count of 0 leaves it
        // without channels.
        ASSERT_NE(module->GetPeakBar(), nullptr);
        EXPECT_EQ(module->GetPeakBar()->GetChannelCount(), c.bars);
        EXPECT_EQ(module->GetOverloadRects().size(), c.indicators);
        EXPECT_EQ(module->GetBarsArea().getWidth(), c.width);
        // The meter area is the 148 px module less 23 px on each side, which is 102. One bar
        // starts at 23 + 54 / 2 = 50, two bars at 23 + 22 / 2 = 34.
        EXPECT_EQ(module->GetBarsArea().getX(), 23 + (102 - c.width) / 2) << "centred in the meter area";
    }

    // The last case left no indicators, and the rectangles read below need two.
    m_comms.InjectInt(Leaf("BarPeakConfiguration.NumEnabledValues"), 2);
    Pump();
    EXPECT_EQ(module->GetOverloadRects()[0].getWidth(), 34.0f);
    // Two indicators of 34 px at a pitch of 46 leave a gap of 12 and together span the 80 px of
    // the bars area.
    EXPECT_EQ(module->GetOverloadRects()[1].getX(), module->GetOverloadRects()[0].getX() + 46.0f);

    // A held overload on the second channel lights only the right indicator.
    module->NewValues(Values({-10.0f, -10.0f}, {}, {false, false}, {false, true}));
    Pump();
    EXPECT_EQ(module->GetOverloadFlags(), (std::vector<bool>{false, true}));
    // The next set changes the levels but not the flags, so any increase of this count would come
    // from repainting an unchanged indicator.
    const auto repaints = module->GetOverloadRepaintCount();
    module->NewValues(Values({-12.0f, -11.0f}, {}, {false, false}, {false, true}));
    Pump();
    EXPECT_EQ(module->GetOverloadRepaintCount(), repaints) << "steady flags repaint nothing";
    module->NewValues(Values({-10.0f, -10.0f}, {}, {false, false}, {false, false}));
    Pump();
    EXPECT_EQ(module->GetOverloadFlags(), (std::vector<bool>{false, false}));

    // Scale numbers: "inf" at the bottom of the non-linear scale, magnitudes on K20.
    EXPECT_EQ(module->GetLeftLabelTexts()[0], "inf");
    InjectEnum<ZelProperty_MeterPluginDigitalMetersType>(m_comms, Leaf("DigitalMetersType.EnumValue"), 4);
    // Read from the bottom, this is -24 to +20 in steps of 4 with the signs dropped, so the
    // numbers fall to 0 and rise again. The labels are checked before the pump, the bar's look
    // after it.
    EXPECT_EQ(module->GetLeftLabelTexts().joinIntoString(" "), "24 20 16 12 8 4 0 4 8 12 16 20");
    Pump();
    EXPECT_FALSE(module->GetPeakBar()->IsSegmentedLook());

    // The module must be destroyed before the check, as its own registrations stand until then.
    module.reset();
    EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
        << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

//==============================================================================
TEST_F(MeterWidgets, TheTextBlockLaysOutItsSectionsAndFollowsTypeAndTruePeak)
{
    MeterPluginOrvoTextMeters block(m_context, kPath, 3);
    block.setBounds(150, 7, 89, 208);
    EXPECT_EQ(block.GetMaxPeakReadout(), nullptr) << "only labels before a channel count";

    // The channel count of the whole block, peak section included, comes from the RMS text node.
    m_comms.InjectInt(Leaf("TextRmsConfiguration.NumEnabledValues"), 2);
    Pump();
    ASSERT_NE(block.GetMaxPeakReadout(), nullptr);
    // The max boxes are 54 px wide and centred in the 89 px block: (89 - 54) / 2 rounds down to
    // 17.
    EXPECT_EQ(block.GetMaxPeakReadout()->getBounds(), juce::Rectangle<int>(17, 20, 54, 22));
    EXPECT_EQ(block.GetMaxRmsReadout()->getBounds(), juce::Rectangle<int>(17, 126, 54, 22));
    EXPECT_EQ(block.GetLabel(MeterPluginOrvoTextMeters::PeakMax).getBounds(),
              juce::Rectangle<int>(3, 43, 83, 16));
    EXPECT_EQ(block.GetLabel(MeterPluginOrvoTextMeters::RmsCurrent).getBounds(),
              juce::Rectangle<int>(3, 192, 83, 13));
    ASSERT_EQ(block.GetPeakReadouts().size(), 2u);
    EXPECT_EQ(block.GetPeakReadouts()[0]->getBounds(), juce::Rectangle<int>(3, 66, 38, 15));
    EXPECT_EQ(block.GetPeakReadouts()[1]->getBounds(), juce::Rectangle<int>(48, 66, 38, 15));
    // The one-pixel divider at x = 44 separates the halves, which run from 3 to 41 and from 48 to
    // 86.
    EXPECT_TRUE(block.GetFillList().containsRectangle({44.0f, 63.0f, 1.0f, 20.0f}));

    // A count of 0 is laid out as one channel: a single readout takes the full width, and the
    // section does not go empty.
    m_comms.InjectInt(Leaf("TextRmsConfiguration.NumEnabledValues"), 0);
    Pump();
    ASSERT_EQ(block.GetPeakReadouts().size(), 1u);
    EXPECT_EQ(block.GetPeakReadouts()[0]->getBounds(), juce::Rectangle<int>(1, 64, 87, 19));
    EXPECT_EQ(block.GetRmsReadouts()[0]->getBounds(), juce::Rectangle<int>(3, 172, 83, 15));

    // Type 5 changes the section titles and units; going back to type 1 below must restore "RMS".
    InjectEnum<ZelProperty_MeterPluginDigitalMetersType>(m_comms, Leaf("DigitalMetersType.EnumValue"), 5);
    EXPECT_EQ(block.GetLabel(MeterPluginOrvoTextMeters::RmsTitle).getText(), "AVG");
    EXPECT_EQ(block.GetLabel(MeterPluginOrvoTextMeters::PeakUnit).getText(), "dB");
    InjectEnum<ZelProperty_MeterPluginDigitalMetersType>(m_comms, Leaf("DigitalMetersType.EnumValue"), 1);
    EXPECT_EQ(block.GetLabel(MeterPluginOrvoTextMeters::RmsTitle).getText(), "RMS");

    // True peak renames the peak title and also recolours it, so both are checked on the same
    // label.
    m_comms.InjectBool(Leaf("DigitalMetersTruePeak.BoolLedState"), true);
    auto& title = block.GetLabel(MeterPluginOrvoTextMeters::PeakTitle);
    EXPECT_EQ(title.getText(), "T PEAK");
    EXPECT_EQ(title.findColour(juce::Label::textColourId), juce::Colour(0xffbac6dc));

    // The plug-in type decides which meter group the readouts belong to. A max readout and a
    // channel readout are both checked, since both kinds have to move to the new group.
    InjectEnum<ZelProperty_AssignerRegularity>(m_comms, Leaf("PluginType.EnumValue"), 139);
    EXPECT_EQ(block.GetMaxPeakReadout()->GetMeterGroup(), GMG_VantorDededIdaPlugin);
    EXPECT_EQ(block.GetRmsReadouts()[0]->GetMeterGroup(), GMG_VantorDededIdaPlugin);
}

//==============================================================================
TEST_F(MeterWidgets, TheLeftRightMeterShowsMagnitudesOnItsSideAndRestsOnNonsense)
{
    // The image stacks 49 frames of 178 by 24, numbered 0 to 48. The strips show them at half that
    // size, 89 by 12.
    juce::Image strip(juce::Image::ARGB, 178, 24 * 49, true);
    MeterPluginOrvoLeftRightMeter meter(m_context, kPath, MeterPluginDataType_StereoBalance, 3, strip, strip,
                                        "L", "R");
    meter.setBounds(0, 0, 200, 12);
    // The labels take 18 px at each end. The strips, 18 to 107 and 93 to 182, overlap by 14 px in
    // the middle.
    EXPECT_EQ(meter.GetLeftStrip().getBounds(), juce::Rectangle<int>(18, 0, 89, 12));
    EXPECT_EQ(meter.GetRightStrip().getBounds(), juce::Rectangle<int>(93, 0, 89, 12));
    EXPECT_EQ(meter.GetRightLabel().getBounds(), juce::Rectangle<int>(182, 0, 18, 12));

    struct Case
    {
        float value;
        int left, right;
    };
    // The sign picks the side and the magnitude times 48 picks the frame: -0.25 gives frame 12 on
    // the left, 0.5 gives frame 24 on the right. 3.0 is held at 48, and NaN puts both sides at
    // frame 0.
    for (const auto c : {Case{-0.25f, 12, 0}, Case{1.0f, 0, 48}, Case{3.0f, 0, 48}, Case{-1.0f, 48, 0},
                         Case{0.5f, 0, 24}, Case{kNaN, 0, 0}, Case{0.0f, 0, 0}})
    {
        meter.NewValues(Values({c.value}));
        // Both sides are checked every time, because a change of sign must also send the other
        // side back to 0.
        EXPECT_EQ(meter.GetLeftFrame(), c.left) << c.value;
        EXPECT_EQ(meter.GetRightFrame(), c.right) << c.value;
    }

    // A known state to count from: the repaint for this change is over before the count is taken.
    meter.NewValues(Values({0.5f}));
    Pump();
    const auto repaints = meter.GetRepaintCount();
    meter.NewValues(Values({0.5f}));
    meter.NewValues(Values({}));
    meter.NewValues(Values({}));
    Pump();
    EXPECT_EQ(meter.GetRepaintCount(), repaints + 1) << "a repeat repaints nothing; the empty set rests once";
    EXPECT_EQ(meter.GetRightFrame(), 0);

    // Frame 0 is the defined answer for a range of zero, whatever the value.
    EXPECT_EQ(MeterPluginOrvoLeftRightMeter::FrameForValue(0.5f, 0.0f), 0)
        << "an empty range divides by nothing";
}

//==============================================================================
TEST_F(MeterWidgets, TheLissajousGraphWritesChunksAtOnceAndRepaintsPerFrame)
{
    using Graph = MeterPluginOrvoLissajousGraph;
    // The pixels form a diamond of radius 92, numbered row by row from the top: one pixel in row
    // 0, three in row 1 starting at x = 91, up to 185 in the middle row and back to one. That
    // makes 2 * 92 * 92 + 2 * 92 + 1 = 17113 pixels, with index 17112 at the bottom tip.
    EXPECT_EQ(Graph::PixelOf(0), juce::Point<int>(92, 0));
    EXPECT_EQ(Graph::PixelOf(1), juce::Point<int>(91, 1));
    EXPECT_EQ(Graph::PixelOf(17112), juce::Point<int>(92, 184));

    Graph graph(m_context, kPath, 3);
    graph.setBounds(0, 0, 187, 187);
    // A frame arrives in chunks: the offset is the index of the chunk's first pixel, and the
    // maximum count tells the graph where the frame ends.
    const auto chunk = [&](int offset, std::vector<float> intensities, int maxCount = Graph::kPixelCount)
    {
        auto values = Values(std::move(intensities));
        values.m_chunkOffset = offset;
        values.m_maxValueCount = maxCount;
        graph.NewValues(values);
    };

    // Rows 0 to 30 hold 31 * 31 = 961 pixels, so 1000 values cover row 30 whole and part of row
    // 31.
    chunk(0, std::vector<float>(1000, 1.0f));
    EXPECT_EQ(graph.GetFrameRepaintCount(), 0) << "an earlier chunk only writes pixels";
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 0), juce::Colour(239, 255, 133));
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 30), juce::Colour(239, 255, 133)) << "row 30 is written";
    EXPECT_EQ(graph.GetImage().getPixelAt(0, 0).getAlpha(), 0) << "corners stay transparent";

    // Offset 17110 is the middle pixel of row 183. The three values land on (92, 183), (93, 183)
    // and the bottom tip (92, 184), and the count reaches 17113, which completes the frame.
    chunk(17113 - 3, {0.0f, kNaN, 7.0f});
    EXPECT_EQ(graph.GetFrameRepaintCount(), 1) << "the chunk that completes the frame repaints";
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 183), juce::Colour(28, 28, 28));
    EXPECT_EQ(graph.GetImage().getPixelAt(93, 183), juce::Colour(28, 28, 28)) << "NaN reads as 0";
    EXPECT_EQ(graph.GetImage().getPixelAt(91, 183).getAlpha(), 0) << "not part of the chunk";
    // An intensity of 7 is held at full and gives the same colour as 1.
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 184), juce::Colour(239, 255, 133)) << "clamped, not wrapped";

    // Chunks past the tables are skipped value by value, also at the edge of the int range.
    chunk(-5, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f});
    // The offset of -5 puts the six values on indices -5 to 0, and the last of them, 0.0, turns
    // the top pixel dark.
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 0), juce::Colour(28, 28, 28)) << "only index 0 is written";
    // Adding the position in the chunk to this offset passes the largest int by the third value,
    // so the index must not be formed in plain int arithmetic.
    chunk(std::numeric_limits<int>::max() - 1, {1.0f, 1.0f, 1.0f, 1.0f}, std::numeric_limits<int>::max());
    // The first value still belongs to the last pixel; the two zeros after it lie past the end and
    // must not darken anything.
    chunk(17112, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(graph.GetImage().getPixelAt(92, 184), juce::Colour(239, 255, 133));

    EXPECT_TRUE(graph.GetInnerAxes().getBounds().expanded(0.6f).contains(139.75f, 139.75f));
}

//==============================================================================
TEST_F(MeterWidgets, MultiFormatChannelsFollowTheFormatsNamesAndGroups)
{
    using DededIdaOrvo::MultiFormatBarsModule;
    auto module = std::make_unique<MultiFormatBarsModule>(m_context, kPath, 3);
    module->setBounds(0, 4, 480, 214);
    const auto setFormat = [&](int format)
    {
        InjectEnum<ZelProperty_PluginMeterChannelFormat>(
            m_comms, Leaf("BarPeakConfiguration.MeterChannelFormat"), format);
    };
    const auto names = [&]
    {
        juce::StringArray result;
        for (int i = 0; i < module->GetChannelCount(); ++i)
            result.add(module->GetChannel(i).GetName());
        return result.joinIntoString(" ");
    };
    // Group gaps are flex items without a component, which is how they are told from channels.
    const auto spacers = [&]
    {
        int count = 0;
        for (const auto& item : module->GetFlexBox().items)
            count += item.associatedComponent == nullptr ? 1 : 0;
        return count;
    };

    setFormat(10);
    EXPECT_EQ(names(), "L R C LFE Ls Rs");
    // Six channels and two gaps make the eight items.
    EXPECT_EQ(module->GetFlexBox().items.size(), 8) << "L R C | LFE | Ls Rs";
    EXPECT_EQ(spacers(), 2);
    for (int i = 0; i < module->GetChannelCount(); ++i)
    {
        EXPECT_LE(module->GetChannel(i).getWidth(), 54);
        // The channels stay 36 px clear of either side, where the scale columns are: 480 - 36 =
        // 444.
        EXPECT_GE(module->GetChannel(i).getX(), 36);
        EXPECT_LE(module->GetChannel(i).getRight(), 444);
    }
    // Kept across the format changes below to show by its address that the first channel object is
    // never replaced.
    auto* firstChannel = &module->GetChannel(0);

    setFormat(17);
    EXPECT_EQ(names(), "L Lc C Rc R Ls Rs LFE");
    EXPECT_EQ(spacers(), 2);
    // Eight channels share the same room, so their greatest width drops from 54 to 42.
    EXPECT_LE(module->GetChannel(0).getWidth(), 42);

    // The module shrinks from eight channels to six and then to five, and names and order must
    // follow each time.
    setFormat(10);
    setFormat(7);
    EXPECT_EQ(names(), "L R C Ls Rs");
    EXPECT_EQ(&module->GetChannel(0), firstChannel) << "channels are reused";

    setFormat(23);
    EXPECT_EQ(module->GetChannelCount(), 12);
    const auto& channel = module->GetChannel(0);
    EXPECT_EQ(channel.GetOverloadRect().getY(), 31.0f);
    EXPECT_EQ(module->GetChannel(0).getHeight(), 214);

    // Neither 0 nor 27 gives a channel layout, so the channels of the format before must
    // disappear.
    setFormat(0);
    EXPECT_EQ(module->GetChannelCount(), 0);
    setFormat(27);
    EXPECT_EQ(module->GetChannelCount(), 0);

    // The captions belong to the module and not to its channels: they change here although no
    // channel exists.
    m_comms.InjectBool(Leaf("DigitalMetersTruePeak.BoolLedState"), true);
    InjectEnum<ZelProperty_MeterPluginDigitalMetersType>(m_comms, Leaf("DigitalMetersType.EnumValue"), 6);
    EXPECT_EQ(module->GetCaption(0).getText(), "T PK");
    EXPECT_EQ(module->GetCaption(3).getText(), "AVG");

    module.reset();
    EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
        << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

TEST_F(MeterWidgets, TheMultiFormatScaleShowsDownBothSidesWhicheverArrivesFirst)
{
    using DededIdaOrvo::MultiFormatBarsModule;
    constexpr int kMeterType = 1;
    // Rows of scale numbers in a scale column, below the captions: groups of rows that hold text.
    const auto numbersIn = [](const juce::Image& image, int left, int right)
    {
        int groups = 0;
        bool inText = false;
        for (int y = 30; y < image.getHeight(); ++y)
        {
            // One opaque enough pixel makes the whole row count as text, so the scan of a row
            // stops at the first.
            bool text = false;
            for (int x = left; x < right && !text; ++x)
                text = image.getPixelAt(x, y).getAlpha() > 0x80;
            // A group is counted on its first row only. Rows reading text, text, blank, text give
            // 2.
            groups += text && !inText ? 1 : 0;
            inText = text;
        }
        return groups;
    };

    struct Order
    {
        const char* name;
        bool meterTypeFirst;
    };
    // The scale needs both payloads, and either may come first. Each order gets a new module, so
    // the second run cannot profit from the first.
    for (const auto order : {Order{"meter type first", true}, Order{"channel format first", false}})
    {
        SCOPED_TRACE(order.name);
        auto module = std::make_unique<MultiFormatBarsModule>(m_context, kPath, 3);
        module->setBounds(0, 4, 480, 214);
        const auto meterType = [&]
        {
            InjectEnum<ZelProperty_MeterPluginDigitalMetersType>(m_comms, Leaf("DigitalMetersType.EnumValue"),
                                                                 kMeterType);
        };
        const auto format = [&]
        {
            InjectEnum<ZelProperty_PluginMeterChannelFormat>(
                m_comms, Leaf("BarPeakConfiguration.MeterChannelFormat"), 10);
        };
        if (order.meterTypeFirst)
        {
            meterType();
            format();
        }
        else
        {
            format();
            meterType();
        }

        const auto image = ComponentImage::Render(*module);
        const auto left = numbersIn(image, 0, 23);
        // Without a minimum, two empty columns would pass the comparison below as 0 equal to 0.
        EXPECT_GE(left, 4) << "scale numbers down the left side";
        // The right column mirrors the left one: the last 23 px of the 480.
        EXPECT_EQ(numbersIn(image, 480 - 23, 480), left) << "the same numbers down the right side";
    }
}

TEST_F(MeterWidgets, ReadingsAndCaptionsShowWholeAtTheirPointSizes)
{
    // The program's own face: a fallback face's letters are of other widths.
    VantorOrvoStyleManager::GetInstance().LoadFont(BinaryData::LatoBold_ttf,
                                                   (juce::uint64)BinaryData::LatoBold_ttfSize, "latobold");
    // Takes any label, so readouts and captions go through the same check. A failed ASSERT in here
    // leaves just the lambda, and the remaining labels are still checked.
    const auto expectWhole = [](juce::Label& label)
    {
        SCOPED_TRACE(label.getText());
        const auto glyphs = GlyphRecorder::Paint(label);
        // The last comparison takes its font from the first glyph, so an empty recording must stop
        // here.
        ASSERT_FALSE(glyphs.empty()) << "nothing painted of \"" << label.getText() << "\" at "
                                     << label.getBounds().toString();
        std::vector<int> drawn;
        for (const auto& glyph : glyphs)
        {
            drawn.push_back(glyph.number);
            // Half a pixel of slack allows for glyph edges that fall between pixels.
            EXPECT_TRUE(label.getLocalBounds().toFloat().expanded(0.5f).contains(glyph.bounds))
                << glyph.bounds.toString() << " beyond " << label.getLocalBounds().toString();
        }
        // Staying within the bounds is not enough, since text cut short with an ellipsis does that
        // too. The painted glyph numbers must equal those of the full text in the same font.
        EXPECT_EQ(drawn, GlyphRecorder::GlyphsOf(label.getText(), glyphs.front().font)) << "a letter is lost";
    };

    // The text block's readings, in their 38 px channel halves and 54 px max boxes.
    MeterPluginOrvoTextMeters block(m_context, kPath, 3);
    block.setBounds(150, 7, 89, 208);
    m_comms.InjectInt(Leaf("TextRmsConfiguration.NumEnabledValues"), 2);
    Pump();
    ASSERT_EQ(block.GetPeakReadouts().size(), 2u);
    // The readouts, built on the count, hear their nodes' counts.
    for (const auto* node : {"TextPeakConfiguration", "TextRmsConfiguration"})
        m_comms.InjectInt(Leaf(juce::String(node) + ".NumEnabledValues"), 2);
    // The readings grow in width: 8 in place of 1, then a third digit before the point.
    for (const auto reading : {-18.4f, -88.8f, -119.8f})
    {
        for (auto* readout : {block.GetMaxPeakReadout(), block.GetPeakReadouts()[0].get(),
                              block.GetPeakReadouts()[1].get(), block.GetMaxRmsReadout()})
        {
            // Values and peaks carry the same number, so the max boxes and the channel halves are
            // tested with the same text.
            readout->NewValues(Values({reading, reading}, {reading, reading}));
            expectWhole(*readout);
        }
    }

    // The multi-format channels' readings in their 26 px, and the module's captions.
    DededIdaOrvo::MultiFormatBarsModule module(m_context, kPath, 3);
    module.setBounds(0, 4, 480, 214);
    // Format 23 gives twelve channels, which makes this the tight case for a reading's width.
    InjectEnum<ZelProperty_PluginMeterChannelFormat>(m_comms, Leaf("BarPeakConfiguration.MeterChannelFormat"),
                                                     23);
    ASSERT_EQ(module.GetChannelCount(), 12);
    auto& readout = module.GetChannel(0).GetPeakReadout();
    for (const auto reading : {-18.4f, -88.8f})
    {
        // One value for each of the twelve channels, though only the first channel's readout is
        // fed and checked.
        readout.NewValues(Values(std::vector<float>(12, reading)));
        expectWhole(readout);
    }
    // True peak is switched on first because it changes the first caption to "T PK"; afterwards
    // that caption is checked again in its plain form.
    m_comms.InjectBool(Leaf("DigitalMetersTruePeak.BoolLedState"), true);
    for (int i = 0; i < 4; ++i)
        expectWhole(module.GetCaption(i));
    m_comms.InjectBool(Leaf("DigitalMetersTruePeak.BoolLedState"), false);
    expectWhole(module.GetCaption(0));
    module.DeregisterChildren();
}
