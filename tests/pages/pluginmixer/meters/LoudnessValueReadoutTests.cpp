// The loudness readouts: what they subscribe, the side of the valid range they test, the
// colours of their three states, "No Source", dimming, decimals, and the column's rows.
#include "FittedLabelLookAndFeel.h"
#include "LoudnessValueReadoutsModule.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using DededIdaOrvo::LoudnessValueReadout;
using DededIdaOrvo::LoudnessValueReadoutsModule;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// Holds a single readout on a recording comms manager. Tests send its range, legend and threshold
// through the helpers, then a number through Show, and read back text, colours and layout.
class LoudnessReadout : public ::testing::Test
{
protected:
    LoudnessReadout() { Build(false); }

    ~LoudnessReadout() override
    {
        m_readout.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    // Primary is readout 1, 50 px high, with meter data type 15; secondary is readout 5, 35 px
    // high, with type 19. These are the first rows of the two sets in the column test.
    void Build(bool secondary)
    {
        m_readout.reset();
        const auto index = secondary ? 5 : 1;
        m_readout = std::make_unique<LoudnessValueReadout>(m_comms, index, secondary, VantorOrvoVmPath(kPath),
                                                           2, secondary ? 19 : 15);
        m_readout->setBounds(0, 0, 80, secondary ? 35 : 50);
    }

    // Asks the readout which set it belongs to, so it must not be called once m_readout has been
    // reset.
    juce::String Configuration(const juce::String& leaf) const
    {
        return Leaf("LoudnessReadout" + juce::String(m_readout->IsPrimary() ? 1 : 5) + "Configuration." +
                    leaf);
    }

    void Double(const juce::String& leaf, double value)
    {
        ZelProperty_Double message;
        message.set_m_value(value);
        m_comms.Inject(Configuration(leaf), message);
    }

    // Sends the three parts one by one; the range test takes effect when the last has arrived.
    void Range(double start, double end, double clear)
    {
        Double("MaxRangeStart", start);
        Double("MaxRangeEnd", end);
        Double("ClearValue", clear);
    }

    void Legend(const juce::String& legend)
    {
        ZelPropertyStringArray message;
        message.add_m_value(legend.toStdString());
        m_comms.Inject(Configuration("FunctionLegends"), message);
    }

    // Gives the same number as current and peak value, so the text does not depend on
    // DisplayPeakValues.
    juce::String Show(float value, bool heldOverload = false)
    {
        m_readout->GetValueMeter().NewValues(Values({value}, {value}, {false}, {heldOverload}));
        Pump();
        return m_readout->GetValueMeter().getText();
    }

    RecordingCommsManager m_comms;
    std::unique_ptr<LoudnessValueReadout> m_readout;
};
} // namespace

TEST_F(LoudnessReadout, SubscribesItsNineLeavesInOrderAndLeavesThemWithItself)
{
    auto subscribed = m_comms.Subscribed();
    // Built before the reset below, since Configuration needs the readout. The dimming leaf hangs
    // under the readout itself and not under its configuration.
    const juce::StringArray own{Configuration("UnitsString"),
                                Configuration("FunctionLegends"),
                                Configuration("MaxRangeStart"),
                                Configuration("MaxRangeEnd"),
                                Configuration("ClearValue"),
                                Configuration("LowerAlertThreshold"),
                                Leaf("LoudnessReadout1.IsDimmed.BoolLedState"),
                                Configuration("DisplayPeakValues"),
                                Configuration("NumDecimalPlacesToDisplay")};
    // The configuration binding of the text meter stays unregistered: only the readout's own nine.
    EXPECT_EQ(own, subscribed);

    m_readout.reset();
    for (const auto& path : own)
        EXPECT_TRUE(m_comms.Unsubscribed().contains(path)) << path;
}

// The clear value picks the side: with -70..10 and clear 5 the end is 5 away and the start 75, so
// numbers from 10 up become dashes. With clear -70 the start is tested, and 12.0, though past the
// end, is still shown.
TEST_F(LoudnessReadout, TestsTheSideOfTheRangeNearerItsClearValue)
{
    struct Case
    {
        double start, end, clear;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {-70.0, 10.0, -70.0, -70.0f, "---"},   {-70.0, 10.0, -70.0, -90.0f, "---"},
        {-70.0, 10.0, -70.0, -69.9f, "-69.9"}, {-70.0, 10.0, -70.0, 12.0f, "12.0"},
        {0.0, 50.0, 50.0, 50.0f, "---"},       {0.0, 50.0, 50.0, 49.5f, "49.5"},
        {0.0, 50.0, 50.0, -3.0f, "-3.0"},      {-70.0, 20.0, -70.0, 19.0f, "19.0"},
        {0.0, 50.0, 0.0, 0.0f, "---"},         {0.0, 50.0, 25.0, 0.0f, "---"}, // a tie tests the lower side
        {0.0, 50.0, 25.0, 55.0f, "55.0"},      {-70.0, 10.0, 5.0, 10.0f, "---"},
    };
    for (const auto& c : cases)
    {
        // A fresh readout for each case, so that no part of the last range is left to mix with the
        // new one.
        Build(false);
        Range(c.start, c.end, c.clear);
        EXPECT_EQ(juce::String(c.text), Show(c.value))
            << c.start << ".." << c.end << " clear " << c.clear << " value " << c.value;
    }
}

TEST_F(LoudnessReadout, UntilTheWholeRangeArrivedOrWhenAPartIsNotANumberOnlyTheDisplayFloorApplies)
{
    // The floor is -120: a number at it turns into dashes, while -119 is shown.
    EXPECT_EQ(juce::String("---"), Show(-120.0f));
    EXPECT_EQ(juce::String("-119.0"), Show(-119.0f));

    Double("MaxRangeStart", 0.0);
    Double("MaxRangeEnd", 50.0);
    // -119 lies far below the start of 0, yet is shown, because two parts of three do not make a
    // range.
    EXPECT_EQ(juce::String("-119.0"), Show(-119.0f)) << "no clear value yet";

    // A NaN clear value would choose a side by accident; it is not taken, so none has arrived.
    Double("ClearValue", std::nan(""));
    // The end itself is still shown, as the range is incomplete; -150 is then dashed by the floor
    // alone.
    EXPECT_EQ(juce::String("50.0"), Show(50.0f));
    EXPECT_EQ(juce::String("---"), Show(-150.0f));
    // Completes the range: the clear value equals the end, so the upper side is tested and 50
    // turns into dashes.
    Double("ClearValue", 50.0);
    EXPECT_EQ(juce::String("---"), Show(50.0f));
    Double("MaxRangeEnd", std::numeric_limits<double>::infinity());
    // Clear value 0 equals the start, which moves the test to the lower side; 50, at the upper
    // end, is a number again.
    Double("ClearValue", 0.0);
    EXPECT_EQ(juce::String("50.0"), Show(50.0f))
        << "the infinite end is not taken: the range still ends at 50";
}

TEST_F(LoudnessReadout, ColoursFollowOverloadThresholdAndSource)
{
    struct Case
    {
        const char* legend;
        double threshold;
        float value;
        bool held;
        juce::Colour background, legendColour, valueColour;
        bool numberShown;
    };
    const auto P = [](juce::Colour c) { return c; };
    const Case cases[] = {
        {"Integrated", -24.0, -23.0f, false, P(Constants::PrimaryLoudnessReadouts_NormalBgColour),
         Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour,
         Constants::PrimaryLoudnessReadouts_Value_NormalColour, true},
        // A value at the threshold is below it.
        {"Integrated", -24.0, -24.0f, false, Constants::PrimaryLoudnessReadouts_UnderloadedBgColour,
         Constants::PrimaryLoudnessReadouts_UnitsAndLegend_UnderloadColour,
         Constants::PrimaryLoudnessReadouts_Value_UnderloadColour, true},
        {"True Peak Max", -24.0, 0.5f, true, Constants::PrimaryLoudnessReadouts_OverloadedBgColour,
         Constants::PrimaryLoudnessReadouts_UnitsAndLegend_OverloadColour,
         Constants::PrimaryLoudnessReadouts_Value_OverloadColour, true},
        // No source hides the number and keeps the normal colours, even overloaded.
        {"No Source", -24.0, 0.5f, true, Constants::PrimaryLoudnessReadouts_NormalBgColour,
         Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour,
         Constants::PrimaryLoudnessReadouts_Value_NormalColour, false},
        {"No Source", -24.0, -40.0f, false, Constants::PrimaryLoudnessReadouts_NormalBgColour,
         Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour,
         Constants::PrimaryLoudnessReadouts_Value_NormalColour, false},
    };
    for (const auto& c : cases)
    {
        Build(false);
        Legend(c.legend);
        Double("LowerAlertThreshold", c.threshold);
        Show(c.value, c.held);
        SCOPED_TRACE(juce::String(c.legend) + " " + juce::String(c.value));
        EXPECT_EQ(c.background, m_readout->GetBackgroundColour());
        EXPECT_EQ(c.legendColour, m_readout->GetLegendLabel().findColour(juce::Label::textColourId));
        EXPECT_EQ(c.legendColour, m_readout->GetUnitsLabel().findColour(juce::Label::textColourId));
        EXPECT_EQ(c.valueColour, m_readout->GetValueMeter().findColour(juce::Label::textColourId));
        EXPECT_EQ(c.numberShown, m_readout->GetValueMeter().isVisible());
        EXPECT_EQ(juce::String(c.legend), m_readout->GetLegendLabel().getText());
    }

    // The threshold moves with the core's value; the next number is measured against it.
    Build(false);
    Legend("Integrated");
    Double("LowerAlertThreshold", -24.0);
    Show(-23.0f);
    // -23.1 lies above the old threshold of -24 and below the new one of -20, so just the new one
    // gives the underload colour.
    Double("LowerAlertThreshold", -20.0);
    Show(-23.1f);
    EXPECT_EQ(Constants::PrimaryLoudnessReadouts_UnderloadedBgColour, m_readout->GetBackgroundColour());
}

TEST_F(LoudnessReadout, DimmingDarkensBackgroundAndTextsAndUndimmingRestoresThem)
{
    m_comms.InjectString(Configuration("UnitsString"), "LUFS");
    Legend("Integrated");
    Show(-23.0f);

    // Paints into a fresh image. The point (40, 3) lies above the rows of text, which start at y =
    // 11, so it shows bare background.
    const auto pixel = [this](int x, int y)
    {
        juce::Image image(juce::Image::ARGB, 80, 50, true);
        juce::Graphics g(image);
        m_readout->paintEntireComponent(g, false);
        return image.getPixelAt(x, y);
    };
    const auto normal = Constants::PrimaryLoudnessReadouts_NormalBgColour;
    EXPECT_EQ(normal, pixel(40, 3));

    m_comms.InjectBool(Leaf("LoudnessReadout1.IsDimmed.BoolLedState"), true);
    EXPECT_TRUE(m_readout->IsDimmed());
    const auto dimmed = pixel(40, 3);
    EXPECT_EQ(juce::Colour((juce::uint8)(normal.getRed() * 5 / 6), (juce::uint8)(normal.getGreen() * 5 / 6),
                           (juce::uint8)(normal.getBlue() * 5 / 6), (juce::uint8)0xff),
              dimmed);

    // The legend's text is drawn at 10/19 of its colour: no pixel of it is brighter.
    const auto brightest = [&]
    {
        // On black, so that no pixel's colour is read back from a faint alpha.
        juce::Image image(juce::Image::RGB, 80, 15, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        m_readout->GetLegendLabel().paintEntireComponent(g, false);
        // Green serves as the measure of brightness, and the largest value over the legend's 80 by
        // 15 px row is kept.
        int best = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                best = juce::jmax(best, (int)image.getPixelAt(x, y).getGreen());
        return best;
    };
    const auto legendGreen = (int)Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour.getGreen();
    EXPECT_LE(brightest(), legendGreen * 10 / 19 + 1);

    m_comms.InjectBool(Leaf("LoudnessReadout1.IsDimmed.BoolLedState"), false);
    EXPECT_EQ(normal, pixel(40, 3));
    // Shows that the bound above held because of the dimming and not because no text was drawn.
    EXPECT_GT(brightest(), legendGreen * 10 / 19 + 1);
}

TEST_F(LoudnessReadout, DarkeningTruncatesEachChannelAndKeepsAlpha)
{
    // Alpha 0x80 passes through. Red 60 gives 50, and blue 71 gives 59.17, cut to 59 (0x3b). In
    // the second case 255 times 10/19 is 134.2, cut to 134 (0x86).
    EXPECT_EQ(juce::Colour(0x80320000u + 0x3b),
              LoudnessValueReadout::Darken(juce::Colour(0x803c0047u), 0.8333333f));
    EXPECT_EQ(juce::Colour(0xff868686u), LoudnessValueReadout::Darken(juce::Colour(0xffffffffu), 0.5263158f));
}

TEST_F(LoudnessReadout, DecimalsAreHeldToWhatADoubleCanShow)
{
    struct Case
    {
        int decimals;
        float value;
        const char* text;
    };
    // Negative counts are taken as 0 and 1000 as 6. Halves round away from zero: 4.5 gives 5,
    // where rounding to even would give 4, and -23.5 gives -24.
    const Case cases[] = {{0, -23.5f, "-24"},    {0, 23.5f, "24"},          {-3, -23.5f, "-24"},
                          {2, -23.5f, "-23.50"}, {1000, 1.25f, "1.250000"}, {INT32_MIN, 4.5f, "5"}};
    for (const auto& c : cases)
    {
        ZelProperty_Int32 message;
        message.set_m_value(c.decimals);
        m_comms.Inject(Configuration("NumDecimalPlacesToDisplay"), message);
        EXPECT_EQ(juce::String(c.text), Show(c.value)) << c.decimals;
    }
}

TEST_F(LoudnessReadout, PeakValuesAreShownWhenTheCoreAsks)
{
    m_readout->GetValueMeter().NewValues(Values({-30.0f}, {-12.0f}));
    EXPECT_EQ(juce::String("-30.0"), m_readout->GetValueMeter().getText());
    m_comms.InjectBool(Configuration("DisplayPeakValues"), true);
    // The same numbers are sent again after the switch, so the different text comes from the
    // switch alone: peak -12.0 in place of current -30.0.
    m_readout->GetValueMeter().NewValues(Values({-30.0f}, {-12.0f}));
    EXPECT_EQ(juce::String("-12.0"), m_readout->GetValueMeter().getText());
}

TEST_F(LoudnessReadout, RowsOfBothSetsAreLaidOutInTheirColumn)
{
    struct Case
    {
        bool secondary;
        juce::Rectangle<int> legend, units, value;
    };
    // In both sets the value stands left of the units and the legend fills the full width below.
    // Primary: the value ends at 51, the units start at 53 and the legend at 11 + 24 = 35.
    // Secondary: 52, 56 and 4 + 18 = 22.
    const Case cases[] = {{false, {0, 35, 80, 15}, {53, 11, 27, 21}, {0, 11, 51, 24}},
                          {true, {0, 22, 80, 13}, {56, 4, 24, 16}, {0, 4, 52, 18}}};
    for (const auto& c : cases)
    {
        Build(c.secondary);
        EXPECT_EQ(c.legend, m_readout->GetLegendLabel().getBounds());
        EXPECT_EQ(c.units, m_readout->GetUnitsLabel().getBounds());
        EXPECT_EQ(c.value, m_readout->GetValueMeter().getBounds());
    }

    // Smaller than the rows: nothing goes negative.
    m_readout->setBounds(0, 0, 10, 5);
    // Still the secondary readout of the last case. The legend is cut to the whole 10 by 5 px,
    // which leaves no height for units or value.
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 10, 5), m_readout->GetLegendLabel().getBounds());
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 10, 0), m_readout->GetUnitsLabel().getBounds());
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 0, 0), m_readout->GetValueMeter().getBounds());
}

TEST(LoudnessReadoutsColumn, FourOrSixReadoutsStackInTheColumnOfTheBody)
{
    RecordingCommsManager comms;
    struct Case
    {
        bool secondary;
        std::vector<int> tops, heights;
        std::vector<int> kinds;
        int firstIndex;
    };
    // Primary rows are 55 px apart (50 + 5) and the last ends at 215. Secondary rows are 37 apart
    // (35 + 2); the sixth would end at 185 + 35 = 220, so it is cut to 30 to stay within the
    // column's 215.
    const Case cases[] = {
        {false, {0, 55, 110, 165}, {50, 50, 50, 50}, {15, 16, 17, 18}, 1},
        {true, {0, 37, 74, 111, 148, 185}, {35, 35, 35, 35, 35, 30}, {19, 20, 21, 22, 23, 24}, 5}};
    for (const auto& c : cases)
    {
        // Lives for one pass, so the first set is gone before the second is built, and the second
        // is gone before the registrations are checked after the loop.
        LoudnessValueReadoutsModule column(comms, VantorOrvoVmPath(kPath), 3, c.secondary);
        column.setBounds(396, 4, 80, 215);
        ASSERT_EQ((int)c.tops.size(), column.GetNumReadouts());
        for (int row = 0; row < column.GetNumReadouts(); ++row)
        {
            auto& readout = column.GetReadout(row);
            EXPECT_EQ(juce::Rectangle<int>(0, c.tops[(size_t)row], 80, c.heights[(size_t)row]),
                      readout.getBounds());
            EXPECT_EQ(c.kinds[(size_t)row], readout.GetValueMeter().GetMeterDataType());
            EXPECT_EQ(3, readout.GetValueMeter().GetSlot());
            EXPECT_EQ(GMG_VantorDededIdaPlugin, readout.GetValueMeter().GetMeterGroup());
            // The number in the path runs on from the first index: 1 to 4 for the primary set, 5
            // to 10 for the secondary.
            EXPECT_EQ(Leaf("LoudnessReadout" + juce::String(c.firstIndex + row)).toStdString(),
                      readout.GetReadoutPath().GetPath().toStdString());
            EXPECT_EQ(c.secondary, !readout.IsPrimary());
        }
    }
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty());
}

TEST(LoudnessReadoutText, AValueOrUnitTooWideForItsAreaIsNarrowedThenMadeSmallerNeverCut)
{
    using Look = FittedLabelLookAndFeel;
    const juce::Font font(24.0f, juce::Font::bold);
    const auto full = font.getStringWidthFloat("-23.0");
    struct Case
    {
        float width;
        bool narrowed, smaller;
    };
    // At 0.9 of the width, narrowing the glyphs is enough. At 0.5 it would need a scale below the
    // limit of 0.75, so the height has to shrink as well, to about two thirds if the scale stays
    // at 0.75.
    for (const auto c :
         {Case{full + 1.0f, false, false}, Case{full * 0.9f, true, false}, Case{full * 0.5f, true, true}})
    {
        SCOPED_TRACE(c.width / full);
        const auto fitted = Look::FitToWidth(font, "-23.0", c.width);
        EXPECT_LE(fitted.getStringWidthFloat("-23.0"), c.width + 0.5f);
        EXPECT_EQ(fitted.getHorizontalScale() < font.getHorizontalScale(), c.narrowed);
        EXPECT_EQ(fitted.getHeight() < font.getHeight(), c.smaller);
        EXPECT_GE(fitted.getHorizontalScale(), 0.75f * font.getHorizontalScale() - 1.0e-4f);
    }
}

TEST_F(LoudnessReadout, TheLegendIsDrawnInItsRow)
{
    Legend("Integrated");
    Pump();
    juce::Image image(juce::Image::ARGB, 80, 50, true);
    {
        juce::Graphics g(image);
        m_readout->paintEntireComponent(g, false);
    }
    int bright = 0;
    // Rows 35 to 49 are the legend's row in a 50 px primary readout, 1200 px in all; more than 20
    // bright ones are taken as drawn text.
    for (int y = 35; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            bright += image.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT(bright, 20) << m_readout->GetLegendLabel().getText() << " font "
                          << m_readout->GetLegendLabel().getFont().getHeight();
}
