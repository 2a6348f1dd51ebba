/*
 * Feeds metering values to text, bar, image and needle meters and checks the text, colour,
 * geometry, frame or angle that results. Values arrive through a direct NewValues call or, where
 * visibility on a page matters, as a serialised datagram through the shared distributor. A bar
 * meter takes in its level at once but repaints through a queued update, so the bar tests call
 * WidgetTest::Pump before they read rectangles or pixels. Commands and validity messages go
 * through a recording comms manager that must outlive the widgets using it.
 */
#include "ImageMeter.h"
#include "MeterDataDistributor.h"
#include "OutOfSightHold.h"
#include "RecordingCommsManager.h"
#include "RotatingNeedleMeter.h"
#include "VantorOrvoBarMeter.h"
#include "VantorOrvoTextMeter.h"
#include "VantorTargetHash.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using Vantor::ZelProperties::GMG_NativeChannelStripPlugin;
using WidgetTest::Values;

namespace
{
constexpr auto kGroup = GMG_NativeChannelStripPlugin;

juce::Colour ColourOf(const juce::Label& label)
{
    return label.findColour(juce::Label::textColourId);
}
} // namespace

//==============================================================================
TEST(TextMeter, AnIndexBeyondTheValuesShowsTheInvalidTextInTheNormalColour)
{
    // The meter reads value index 2 while the set holds indices 0 and 1. Both overload flags are
    // on and overloads are shown, yet without a value the colour stays normal and the threshold
    // index is -1.
    VantorOrvoTextMeter meter(kGroup, 0, 1, 2, false);
    meter.m_showOverloads = true;
    meter.SetSpecialTextForInvalidDisplayValue("--");
    meter.NewValues(Values({-3.0f, -4.0f}, {}, {true, true}));

    EXPECT_EQ(meter.getText(), "--");
    EXPECT_EQ(ColourOf(meter), meter.m_normalColour);
    EXPECT_EQ((int)meter.m_thresholdIndex.getValue(), -1);

    // Index -1 combines the values of a set instead of picking one; an empty set leaves nothing to
    // combine and counts as invalid too.
    meter.m_valueIndex = -1;
    meter.NewValues(Values({}));
    EXPECT_EQ(meter.getText(), "--");
}

TEST(TextMeter, WritesFixedDecimalsAndRoundsWholeNumbersAwayFromZero)
{
    struct Case
    {
        float value;
        int decimals;
        const char* text;
    };
    // A value that rounds to zero loses its minus sign: -0.04 at one decimal gives 0.0, while
    // -0.06 reaches -0.1. Halves go away from zero, so 2.5 and -2.5 become 3 and -3, where
    // rounding to even would give 2 and -2.
    const Case cases[] = {{-0.04f, 1, "0.0"}, {-0.06f, 1, "-0.1"}, {-0.001f, 2, "0.00"}, {2.5f, 0, "3"},
                          {-2.5f, 0, "-3"},   {0.49f, 0, "0"},     {-12.26f, 1, "-12.3"}};

    VantorOrvoTextMeter meter(kGroup, 0, 1, 0, false);
    for (const auto& c : cases)
    {
        meter.m_decimalPlaces = c.decimals;
        meter.NewValues(Values({c.value}));
        EXPECT_EQ(meter.getText(), juce::String(c.text)) << c.value << " with " << c.decimals;
    }
}

TEST(TextMeter, ValuesAtOrBeyondTheLimitShowTheOutOfRangeText)
{
    VantorOrvoTextMeter meter(kGroup, 0, 1, 0, false);
    meter.m_lowerLimit = -120.0f;
    meter.m_upperLimit = 120.0f;

    meter.NewValues(Values({-150.0f}));
    EXPECT_EQ(meter.getText(), "-150.0") << "no out-of-range text: the number";

    meter.SetTextForOutOfRangeValues("-inf");
    // The limit itself counts as out of range: -120.0 shows the replacement text, and -119.9, a
    // tenth inside, shows its number.
    meter.NewValues(Values({-120.0f}));
    EXPECT_EQ(meter.getText(), "-inf");
    meter.NewValues(Values({-119.9f}));
    EXPECT_EQ(meter.getText(), "-119.9");

    // With the lower end untested the upper limit still applies, and it uses the same text, so
    // 120.0 also reads -inf. A value of -200.0 now passes as a plain number.
    meter.m_testLowerEnd = false;
    meter.NewValues(Values({120.0f}));
    EXPECT_EQ(meter.getText(), "-inf");
    meter.NewValues(Values({-200.0f}));
    EXPECT_EQ(meter.getText(), "-200.0");
}

TEST(TextMeter, ARepeatedValueShowsItsNumberAgainAfterTheTextWasReplaced)
{
    VantorOrvoTextMeter meter(kGroup, 0, 1, 0, false);
    meter.SetSpecialTextForInvalidDisplayValue("--");
    meter.SetTextForOutOfRangeValues("-inf");
    // The same -12.26 is delivered throughout, so a shortcut for unchanged values must also notice
    // a new format, new limits or a replaced text; otherwise the old text would stay on screen.
    const auto deliver = [&] { meter.NewValues(Values({-12.26f})); };

    struct Step
    {
        const char* what;
        std::function<void()> action;
        const char* text;
    };
    // The steps run in order on one meter and build on each other. Two decimals stay in force
    // until the last step, and the limit of -12 puts -12.26 out of range until it is lowered to
    // -999.
    const Step steps[] = {
        {"first", deliver, "-12.3"},
        {"the same value", deliver, "-12.3"},
        {"two decimals", [&] { meter.m_decimalPlaces = 2, deliver(); }, "-12.26"},
        {"out of range", [&] { meter.m_lowerLimit = -12.0f, deliver(); }, "-inf"},
        {"back in range", [&] { meter.m_lowerLimit = -999.0f, deliver(); }, "-12.26"},
        {"no value", [&] { meter.NewValues(Values({})); }, "--"},
        {"the value after none", deliver, "-12.26"},
        {"the owner's text", [&] { meter.setText("x", juce::dontSendNotification); }, "x"},
        {"the value after the owner's text", deliver, "-12.26"},
        {"one decimal", [&] { meter.m_decimalPlaces = 1, deliver(); }, "-12.3"},
    };
    for (const auto& step : steps)
    {
        step.action();
        EXPECT_EQ(meter.getText(), juce::String(step.text)) << step.what;
    }
}

TEST(TextMeter, ColourThresholdsPickTheHighestThresholdExceeded)
{
    const juce::Colour a(0xff000001), b(0xff000002), c(0xff000003);
    VantorOrvoTextMeter meter(kGroup, 0, 1, 0, false);
    meter.m_useColourThresholds = true;
    meter.AddColourThreshold(-1000.0, a);
    meter.AddColourThreshold(-18.0, b);
    meter.AddColourThreshold(-9.0, c);

    // A threshold takes effect once the value is above it, not when it is equal. So -18.0 still
    // belongs to the -1000 entry with index 0, -17.9 moves to index 1, and -9.0 stays there. The
    // index is the position in which the threshold was added.
    const std::pair<float, std::pair<juce::Colour, int>> cases[] = {
        {-18.0f, {a, 0}}, {-17.9f, {b, 1}}, {-9.0f, {b, 1}}, {-5.0f, {c, 2}}};
    for (const auto& [value, expected] : cases)
    {
        meter.NewValues(Values({value}));
        EXPECT_EQ(ColourOf(meter), expected.first) << value;
        EXPECT_EQ((int)meter.m_thresholdIndex.getValue(), expected.second) << value;
    }

    // Switching thresholds off brings back the normal colour although the three entries are still
    // stored.
    meter.m_useColourThresholds = false;
    meter.NewValues(Values({-5.0f}));
    EXPECT_EQ(ColourOf(meter), meter.m_normalColour);

    // One threshold alone is not enough to colour the text: -5.0 is above -18.0, yet the normal
    // colour and index -1 remain.
    VantorOrvoTextMeter single(kGroup, 0, 1, 0, false);
    single.m_useColourThresholds = true;
    single.AddColourThreshold(-18.0, b);
    single.NewValues(Values({-5.0f}));
    EXPECT_EQ(ColourOf(single), single.m_normalColour);
    EXPECT_EQ((int)single.m_thresholdIndex.getValue(), -1);
}

TEST(TextMeter, AnOverloadWinsOverThresholdsOnlyWhenOverloadsAreShown)
{
    VantorOrvoTextMeter meter(kGroup, 0, 1, 0, false);
    meter.m_useColourThresholds = true;
    meter.AddColourThreshold(-1000.0, juce::Colours::blue);
    meter.AddColourThreshold(-18.0, juce::Colours::green);

    // The third list holds the overload flags. With overloads not shown the flag is ignored, and
    // -5.0 takes the colour of the higher threshold it exceeds, -18.0.
    meter.NewValues(Values({-5.0f}, {}, {true}));
    EXPECT_EQ(ColourOf(meter), juce::Colours::green) << "overloads not shown";
    EXPECT_FALSE((bool)meter.m_overloaded.getValue());

    meter.m_showOverloads = true;
    meter.NewValues(Values({-5.0f}, {}, {true}));
    EXPECT_EQ(ColourOf(meter), meter.m_overloadColour);
    // While an overload sets the colour no threshold counts as active, so the index drops to -1
    // even though -5.0 still exceeds both entries.
    EXPECT_EQ((int)meter.m_thresholdIndex.getValue(), -1);
    EXPECT_TRUE((bool)meter.m_overloaded.getValue());

    // With infinite hold the meter reads the fourth list instead of the third, so the held flag
    // false outweighs the momentary true.
    meter.m_useInfiniteHoldOverloads = true;
    meter.NewValues(Values({-5.0f}, {}, {true}, {false}));
    EXPECT_FALSE((bool)meter.m_overloaded.getValue());
}

TEST(TextMeter, CombinesTheLeadingValuesByMaximumOrMinimum)
{
    // Index -1 turns on combining, and the default is the maximum: of -20, -6 and -12 the meter
    // shows -6.
    VantorOrvoTextMeter meter(kGroup, 0, 1, -1, false);
    meter.NewValues(Values({-20.0f, -6.0f, -12.0f}));
    EXPECT_EQ(meter.getText(), "-6.0");

    // A count of 1 limits the combination to the first value, -20. OnDataChange works on the
    // values already held, so changed settings take effect without a new delivery.
    meter.m_maxValueCount = 1;
    meter.OnDataChange();
    EXPECT_EQ(meter.getText(), "-20.0");

    // A count of -1 lifts the limit again, and the minimum is then taken over the three values.
    meter.m_maxValueCount = -1;
    meter.m_combinationMode = VantorOrvoTextMeter::Minimum;
    meter.OnDataChange();
    EXPECT_EQ(meter.getText(), "-20.0");

    // The last argument makes the meter read the peak list: index 1 there is -2.0, while the level
    // at the same index is -6.0.
    VantorOrvoTextMeter peaks(kGroup, 0, 1, 1, true);
    peaks.NewValues(Values({-20.0f, -6.0f}, {-1.0f, -2.0f}));
    EXPECT_EQ(peaks.getText(), "-2.0");
}

//==============================================================================
namespace
{
// Fixture for the bar meter tests. Make builds a meter for slot 7 and Deliver addresses the same
// group and slot, so a test can feed the meter directly or through the distributor.
struct BarMeterTest : ::testing::Test
{
    // The bar is 120 pixels high over -60 to 0 dB, so one dB is 2 pixels and the colour threshold
    // of -10 dB lies at y = 20. With dB false the values are linear: 1.0 is 0 dB, 0.1 is -20 dB
    // and 0.01 is -40 dB. With dB true they are taken as decibels.
    std::unique_ptr<VantorOrvoBarMeter> Make(int overloadMode = 0, bool smoothing = false,
                                             bool showPeak = false, bool fixedPeak = false, bool dB = false)
    {
        auto meter =
            std::make_unique<VantorOrvoBarMeter>(kGroup, 0, 7, 1, VantorOrvoBarMeter::Vertical, true,
                                                 showPeak, fixedPeak, overloadMode, 0, dB, smoothing);
        meter->SetStaticPositions(10, 0, 3);
        meter->SetDisplayRangeAndColours(-60.0f, 0.0f, juce::Colours::green, juce::Colours::yellow,
                                         juce::Colours::red, juce::Colours::red, -10.0f, 0.0f,
                                         juce::Colours::red, juce::Colours::black);
        meter->setBounds(0, 0, 10, 120);
        // JUCE components start hidden, and a hidden meter takes no values from the distributor,
        // so it has to be shown before a test feeds it.
        meter->setVisible(true);
        return meter;
    }

    /** One level for the test meters' slot as a datagram, through the distributor they listen to. */
    static void Deliver(float level)
    {
        // Group and slot must equal those that Make passes, or the level would not reach the
        // test's meter. The chunk size of 1 goes with the single value sent for the single slot.
        Vantor::ZelProperties::MeterValuesBatchData batch;
        batch.set_metergroup(kGroup);
        batch.add_slotnumbers(7);
        batch.add_currentmetervalues(level);
        batch.set_chunksize(1);
        TargetedPayload payload(VantorTargetHash(meterTarget));
        const auto body = batch.SerializeAsString();
        payload.m_body.replaceAll(body.data(), body.size());
        MeterDataDistributor::getInstance()->ProcessDatagramPayload(payload);
    }
};
} // namespace

TEST_F(BarMeterTest, FullScaleFillsTheBarWithTheUpperColourAboveTheThreshold)
{
    auto meter = Make();
    meter->NewValues(Values({1.0f}));
    WidgetTest::Pump();

    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 1.0f);
    EXPECT_EQ(meter->GetLevelRect(0), juce::Rectangle<float>(0.0f, 0.0f, 10.0f, 120.0f));
    // -10 dB sits at 1/6 of the height from the top.
    EXPECT_EQ(WidgetTest::PixelOf(*meter, 5, 5), juce::Colours::yellow);
    EXPECT_EQ(WidgetTest::PixelOf(*meter, 5, 100), juce::Colours::green);
}

TEST_F(BarMeterTest, ALevelAtTheThresholdIsDrawnInTheLevelColourOnly)
{
    auto meter = Make(0, false, false, false, true);
    meter->NewValues(Values({-10.0f}));
    WidgetTest::Pump();

    // The bar's top lies exactly on the threshold, 10 dB or 20 pixels below the upper edge. No
    // part of the bar is above it, so the pixel just inside is green and the area higher up stays
    // background.
    EXPECT_NEAR(meter->GetLevelRect(0).getY(), 20.0f, 1e-3f);
    EXPECT_EQ(WidgetTest::PixelOf(*meter, 5, 21), juce::Colours::green);
    EXPECT_EQ(WidgetTest::PixelOf(*meter, 5, 10), juce::Colours::black);
}

TEST_F(BarMeterTest, SilenceAndMissingValuesGiveAnEmptyBar)
{
    auto meter = Make();
    // Zero, a negative amplitude and NaN have no finite decibel value, and the last set holds no
    // value. Full scale is delivered before each of them, so an empty bar must come from the set
    // under test and not from the starting state.
    for (const auto& values : {Values({0.0f}), Values({-1.0f}), Values({std::nanf("")}), Values({})})
    {
        meter->NewValues(Values({1.0f}));
        meter->NewValues(values);
        EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 0.0f);
    }
}

TEST_F(BarMeterTest, SmoothingReleasesByTheCoefficientPerValueSetAndAttacksAtOnce)
{
    auto meter = Make(0, true);
    EXPECT_FLOAT_EQ(meter->GetBallistics().m_levelRelease, 0.015872657f);

    meter->NewValues(Values({1.0f}));
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 1.0f) << "rises at once";

    // The bar falls towards one dB below the range start (-61 dB).
    for (int i = 0; i < 62; ++i)
        meter->NewValues(Values({0.0f}));
    // A set keeps 1 - 0.015872657 of the distance to -61 dB. After 62 sets 0.98413 to the power 62
    // leaves about 0.371 of the original 61 dB, a level near -38.4 dB. The fall depends on how
    // many sets arrive, not on elapsed time.
    const auto remaining = (meter->GetBallistics().m_smoothedLevel[0] + 61.0f) / 61.0f;
    EXPECT_NEAR(remaining, 0.37f, 0.01f);
}

TEST_F(BarMeterTest, ATinyPeakMovesTheMarkerOutOfSight)
{
    auto meter = Make(0, false, true);
    // The peak is -59.97 dB converted to a linear value. That is 0.03 of 60 dB above the bottom, a
    // proportion of 0.0005, too small to show, so the marker goes to y = 123, below the 120 pixel
    // high meter.
    meter->NewValues(Values({0.0f}, {std::pow(10.0f, (-60.0f + 0.03f) / 20.0f)}));
    WidgetTest::Pump();

    EXPECT_NEAR(meter->GetPeakProportion(0), 0.0005f, 1e-4f);
    EXPECT_FLOAT_EQ(meter->GetPeakRect(0).getY(), 123.0f);
}

TEST_F(BarMeterTest, OverloadModesDriveTheStripAndTheTint)
{
    struct Case
    {
        int mode;
        bool overload, hold, strip, tint;
    };
    // Mode 1 shows the strip for the momentary flag and mode 2 shows the tint for the held flag.
    // Mode 4 alone shows neither, but combined with both as 0x07 it lets either flag turn on the
    // strip and the tint together.
    const Case cases[] = {{1, true, false, true, false},   {1, false, true, false, false},
                          {2, false, true, false, true},   {2, true, false, false, false},
                          {0x07, true, false, true, true}, {0x07, false, true, true, true},
                          {0x04, true, true, false, false}};

    for (const auto& c : cases)
    {
        auto meter = Make(c.mode);
        meter->NewValues(Values({0.5f}, {}, {c.overload}, {c.hold}));
        EXPECT_EQ(meter->IsOverloadStripShown(0), c.strip) << "mode " << c.mode;
        EXPECT_EQ(meter->IsTintShown(0), c.tint) << "mode " << c.mode;
    }

    // The level is at the floor here, so a red pixel at the top edge can come from the overload
    // strip alone.
    auto meter = Make(1);
    meter->NewValues(Values({0.0f}, {}, {true}));
    WidgetTest::Pump();
    EXPECT_EQ(WidgetTest::PixelOf(*meter, 5, 1), juce::Colours::red);
}

TEST_F(BarMeterTest, ADisabledMeterNeitherUpdatesNorPaints)
{
    juce::Component parent;
    auto meter = Make();
    parent.setBounds(0, 0, 10, 120);
    parent.addAndMakeVisible(*meter);
    // The meter itself stays enabled; JUCE's isEnabled also asks the parents, so disabling the
    // parent is enough to stop it.
    parent.setEnabled(false);

    meter->NewValues(Values({1.0f}));
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 0.0f);

    // The image starts fully transparent, so an alpha of 0 in the middle shows that paint drew
    // nothing there, not even the background.
    juce::Image image(juce::Image::ARGB, 10, 120, true);
    juce::Graphics g(image);
    meter->paint(g);
    EXPECT_EQ(image.getPixelAt(5, 60).getAlpha(), 0);
}

TEST_F(BarMeterTest, AMeterOutOfViewTakesNoValuesAndComesBackFromTheBottom)
{
    juce::Component window, strip;
    window.setBounds(0, 0, 10, 120);
    window.setVisible(true);
    strip.setBounds(window.getLocalBounds());
    window.addAndMakeVisible(strip);
    // Smoothing is on so that a level kept from before the meter was hidden would show up at the
    // end as a slow fall.
    auto meter = Make(0, true);
    strip.addAndMakeVisible(*meter);

    Deliver(1.0f);
    WidgetTest::Pump();
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 1.0f);

    // Hiding the strip leaves the meter's own visible flag on, so the meter has to take its
    // parents into account.
    strip.setVisible(false);
    Deliver(1.0f);
    WidgetTest::Pump();
    // The count is read after the first hidden delivery has emptied the bar. Emptying may cost a
    // repaint; the five sets that follow must not.
    const auto repaints = meter->GetRepaintRequestCount();
    for (int i = 0; i < 5; ++i)
        Deliver(0.5f);
    WidgetTest::Pump();
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 0.0f) << "emptied once out of view";
    EXPECT_EQ(meter->GetRepaintRequestCount(), repaints);

    // Back in view it rises from the bottom: -40 dB at once, not a slow fall from full scale.
    strip.setVisible(true);
    Deliver(0.01f);
    WidgetTest::Pump();
    EXPECT_NEAR(meter->GetLevelProportion(0), 1.0f / 3.0f, 1e-4f);
}

TEST_F(BarMeterTest, AMeterHeldOutOfSightUntilItsPageIsWholeTakesValuesMeanwhile)
{
    // A page built off screen, hidden until it is whole: when it shows, its meters show the level.
    juce::Component window, page, strip;
    window.setBounds(0, 0, 10, 120);
    window.setVisible(true);
    // addChildComponent adds the page without showing it. The hold set next is what separates a
    // page waiting to be shown from one that is simply hidden.
    window.addChildComponent(page);
    Vantor::OutOfSightHold::Set(page, true);
    page.addAndMakeVisible(strip);
    auto meter = Make();
    strip.addAndMakeVisible(*meter);
    // 0.01 is -40 dB, which is 20 of the 60 dB, hence a proportion of one third.
    Deliver(0.01f);
    WidgetTest::Pump();
    EXPECT_NEAR(meter->GetLevelProportion(0), 1.0f / 3.0f, 1e-4f) << "held out of sight";

    // Hidden inside the held page, or the page hidden for good: no values.
    strip.setVisible(false);
    Deliver(1.0f);
    WidgetTest::Pump();
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 0.0f) << "hidden inside the held page";
    // The strip is shown again before the hold is released, so the hidden page is the one
    // remaining reason for the meter to refuse values.
    strip.setVisible(true);
    Vantor::OutOfSightHold::Set(page, false);
    Deliver(1.0f);
    WidgetTest::Pump();
    EXPECT_FLOAT_EQ(meter->GetLevelProportion(0), 0.0f) << "on a page hidden for good";
}

TEST_F(BarMeterTest, AMeterDroppedToItsFloorCountsAsHavingNoValuesUntilTheNextCome)
{
    // A page waits for its meters' values; a meter emptied after taking some shows none.
    auto meter = Make();
    meter->setVisible(true);
    meter->NewValues(Values({0.5f}));
    EXPECT_TRUE(meter->HasTakenValues());
    // Hiding the meter empties it at once; no further value set is needed before HasTakenValues
    // turns false.
    meter->setVisible(false);
    EXPECT_FALSE(meter->HasTakenValues()) << "hidden, emptied";
    meter->setVisible(true);
    meter->NewValues(Values({0.5f}));
    EXPECT_TRUE(meter->HasTakenValues());
    // Group and slot stay the same, so the changed data type alone is enough to discard the old
    // values, which belonged to another kind of measurement.
    meter->ChangeMeterDataSource(meter->GetMeterGroup(), meter->GetMeterDataType() + 1, meter->GetSlot());
    EXPECT_FALSE(meter->HasTakenValues()) << "moved to another kind of values, emptied";
}

TEST_F(BarMeterTest, ASteadySignalPostsNoRepaint)
{
    auto meter = Make(3, true, true);
    meter->NewValues(Values({0.5f}, {0.5f}, {true}, {false}));
    WidgetTest::Pump();
    const auto repaints = meter->GetRepaintRequestCount();

    for (int i = 0; i < 400; ++i)
        meter->NewValues(Values({0.5f}, {0.5f}, {true}, {false}));
    WidgetTest::Pump();
    // The smoothing settles within the first sets; after that nothing moves.
    const auto settled = meter->GetRepaintRequestCount();
    // Once settled, another 50 equal sets with level, peak and overload unchanged must leave the
    // repaint count where it is.
    for (int i = 0; i < 50; ++i)
        meter->NewValues(Values({0.5f}, {0.5f}, {true}, {false}));
    WidgetTest::Pump();

    EXPECT_GT(settled, repaints - 1);
    EXPECT_EQ(meter->GetRepaintRequestCount(), settled);
}

TEST_F(BarMeterTest, ValueSetsBeforeTheUpdateRunsShareOneUpdateThatShowsTheLatest)
{
    auto meter = Make();
    // Building, sizing and showing the meter may already have asked for repaints, so the test
    // compares against this count and not against zero.
    const auto before = meter->GetRepaintRequestCount();
    meter->NewValues(Values({1.0f}));
    meter->NewValues(Values({0.1f}));
    meter->NewValues(Values({0.01f})); // -40 dB: a third of the -60..0 range
    WidgetTest::Pump();

    EXPECT_EQ(meter->GetRepaintRequestCount(), before + 1);
    // A third of 120 pixels is 40. The set before it, 0.1 or -20 dB, would have given 80, so the
    // height shows that the last set won.
    EXPECT_NEAR(meter->GetLevelRect(0).getHeight(), 40.0f, 1e-3f);

    // A meter destroyed with its update queued is simply left out.
    meter->NewValues(Values({1.0f}));
    meter.reset();
    WidgetTest::Pump();
}

TEST_F(BarMeterTest, ChannelsShowTheirOwnValuesOfTheSlot)
{
    // Two channels start at value index 2, so the first reads index 2 and the second index 3. The
    // values are decibels, and the range is again -60 to 0.
    VantorOrvoBarMeter meter(kGroup, 0, 7, 2, VantorOrvoBarMeter::Vertical, true, false, false, 0, 2, true,
                             false);
    meter.SetStaticPositions(10, 0, 3);
    meter.SetDisplayRangeAndColours(-60.0f, 0.0f, juce::Colours::green, juce::Colours::yellow,
                                    juce::Colours::red, juce::Colours::red, -10.0f, 0.0f, juce::Colours::red,
                                    juce::Colours::black);
    meter.setBounds(0, 0, 20, 120);
    meter.setVisible(true);

    meter.NewValues(Values({0.0f, -60.0f, -30.0f, 0.0f, -6.0f}));
    WidgetTest::Pump();
    // Index 2 holds -30 dB, half of the range, and index 3 holds 0 dB, the top. The values around
    // them belong to neither channel.
    EXPECT_NEAR(meter.GetLevelProportion(0), 0.5f, 1e-4f);
    EXPECT_NEAR(meter.GetLevelProportion(1), 1.0f, 1e-4f);

    // Three values: the second channel's is missing and shows the floor.
    meter.NewValues(Values({0.0f, 0.0f, -15.0f}));
    WidgetTest::Pump();
    EXPECT_NEAR(meter.GetLevelProportion(0), 0.75f, 1e-4f);
    EXPECT_NEAR(meter.GetLevelProportion(1), 0.0f, 1e-4f);
}

TEST_F(BarMeterTest, AnEmptyRangeGivesAnEmptyBarRatherThanNaN)
{
    auto meter = Make();
    // Start and end are equal, so dividing by the width of the range would divide by zero, and a
    // NaN would spread into the rectangle that is painted.
    meter->SetDisplayRangeAndColours(-20.0f, -20.0f, juce::Colours::green, juce::Colours::yellow,
                                     juce::Colours::red, juce::Colours::red, -10.0f, 0.0f, juce::Colours::red,
                                     juce::Colours::black);
    meter->NewValues(Values({1.0f}));
    WidgetTest::Pump();
    EXPECT_FALSE(std::isnan(meter->GetLevelProportion(0)));
    EXPECT_FALSE(std::isnan(meter->GetLevelRect(0).getHeight()));
}

TEST_F(BarMeterTest, AReversedRangeHangsTheBarFromTheTop)
{
    auto meter = Make(0, false, false, false, true);
    meter->m_valueRange.reversed = true;
    // Mirrored by the range, mirrored back for the normal direction: the
    // proportion stays, and the bar hangs from the top.
    EXPECT_FLOAT_EQ(meter->GetProportion(-60.0f), 0.0f);
    // -45 dB is 15 dB above the range start, a quarter of 60 dB and so 30 of the 120 pixels,
    // measured down from y = 0.
    meter->NewValues(Values({-45.0f}));
    WidgetTest::Pump();
    EXPECT_FLOAT_EQ(meter->GetLevelRect(0).getY(), 0.0f);
    EXPECT_NEAR(meter->GetLevelRect(0).getHeight(), 30.0f, 1e-3f);
}

//==============================================================================
TEST(BarMeterWithLabels, LabelsReadTheScaleAndThinOutOnShortMeters)
{
    // Declared before the meters so that it is destroyed after them; they are handed its address.
    RecordingCommsManager comms;
    VantorOrvoBarMeterWithLabels meters(kGroup, 0, "DataRoot.Mixer.Meters", 0, juce::Font(10.0f), 7, 20, 10,
                                        2, 6, -60.0f, 0.0f, true, true, false, 1, &comms);
    // Seven labels leave six steps over 60 dB, so label j reads 10 * j. The texts carry no minus
    // sign: -60 dB is written as 60.
    ASSERT_EQ(meters.GetNumLabels(), 7);
    for (int j = 0; j < 7; ++j)
        EXPECT_DOUBLE_EQ(meters.GetLabel(j)->getText().getDoubleValue(), 10.0 * j);

    meters.SetActiveSlotIds({3});
    meters.setBounds(0, 0, 60, 190);
    // A total height of 190 leaves 180 pixels for the meter, or 30 per label step, and every
    // second label is hidden. Both end labels stay. At a height of 300 there is room for the full
    // set.
    ASSERT_EQ(meters.GetMeter(0)->getHeight(), 180);
    const bool expected[] = {true, false, true, false, true, false, true};
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(meters.GetLabel(j)->isVisible(), expected[j]) << j;
    EXPECT_EQ(meters.GetLabel(0)->getY(), 5 - 5) << "0 dB at the meter's top";

    meters.setBounds(0, 0, 60, 300);
    for (int j = 0; j < 7; ++j)
        EXPECT_TRUE(meters.GetLabel(j)->isVisible()) << j;
}

TEST(BarMeterWithLabels, ActiveSlotsCreateParkReuseAndMoveMeters)
{
    RecordingCommsManager comms;
    VantorOrvoBarMeterWithLabels meters(kGroup, 0, "DataRoot.Mixer.Meters", 0, juce::Font(10.0f), 3, 20, 10,
                                        2, 6, -60.0f, 0.0f, true, true, false, 1, &comms);
    meters.setBounds(0, 0, 80, 200);

    meters.SetActiveSlotIds({3, 4});
    ASSERT_EQ(meters.GetNumMeters(), 2);
    // The pointer is kept to tell later whether the same object is used again. It stays valid
    // while the slot is inactive, because the meter is parked and not deleted.
    auto* second = meters.GetMeter(1);
    EXPECT_EQ(second->GetSlot(), 4);

    meters.SetActiveSlotIds({3});
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(second->isEnabled());
    second->NewValues(Values({1.0f}));
    EXPECT_FLOAT_EQ(second->GetLevelProportion(0), 0.0f) << "a parked meter ignores data";

    meters.SetActiveSlotIds({3, 4});
    EXPECT_EQ(meters.GetMeter(1), second) << "reused, not recreated";
    EXPECT_TRUE(second->isEnabled());
    EXPECT_TRUE(second->isVisible());

    // Replacing slot 4 by 9 points the existing meter at the new slot, so a pointer to it stays
    // good but its data source changes.
    meters.SetActiveSlotIds({3, 9});
    EXPECT_EQ(second->GetSlot(), 9);
    EXPECT_TRUE(second->isEnabled());
}

TEST(BarMeterWithLabels, ALeftPressClearsOverloadsAndPeakHolds)
{
    RecordingCommsManager comms;
    VantorOrvoBarMeterWithLabels meters(kGroup, 0, "DataRoot.Mixer.Meters", 0, juce::Font(10.0f), 3, 20, 10,
                                        2, 6, -60.0f, 0.0f, true, true, false, 1, &comms);
    meters.setBounds(0, 0, 80, 200);

    meters.mouseDown(WidgetTest::Mouse(meters, {5.0f, 5.0f}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(comms.Commands().isEmpty());

    meters.mouseDown(WidgetTest::Mouse(meters, {5.0f, 5.0f}));
    // One press sends two commands, overloads first and peak holds second, and the comparison
    // includes that order. The right press before it added nothing to the list.
    EXPECT_EQ(comms.Commands(),
              juce::StringArray("DataRoot.Mixer.Meters.ClearAllOverloads.SendPressRelease",
                                "DataRoot.Mixer.Meters.ClearAllPeakHolds.SendPressRelease"));
}

//==============================================================================
namespace
{
// 15 frames of 4 x 2 pixels stacked vertically; frame f has red = f.
juce::Image NumberedStrip(int frames, bool vertical = true)
{
    // The frames run down or across the image depending on `vertical`. Red is one byte, so at most
    // 256 frames can be told apart by it.
    juce::Image strip(juce::Image::ARGB, vertical ? 4 : 4 * frames, vertical ? 2 * frames : 2, true);
    for (int f = 0; f < frames; ++f)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                strip.setPixelAt(vertical ? x : f * 4 + x, vertical ? f * 2 + y : y,
                                 juce::Colour((juce::uint8)f, 0, 0, (juce::uint8)255));
    return strip;
}
} // namespace

TEST(ImageMeter, MapsValuesToFramesByTheRoundingMode)
{
    RecordingCommsManager comms;
    Vantor::ImageMeter meter(kGroup, 0, 1, NumberedStrip(15), 15, 2, false, true, 0, {}, &comms);
    meter.m_valueMinimum = -60.0f;
    meter.m_valueMaximum = 0.0f;

    struct Case
    {
        int mode;
        float value;
        int frame;
    };
    // 15 frames give 14 steps over 60. A value of -32 lies at 28 / 60 * 14 = 6.53, which mode 0
    // rounds to 7 and mode 1 cuts to 6. For -59 the position is 0.23, which mode 2 raises to 1.
    // Values above the range stop at the last frame, and NaN shows frame 0.
    const Case cases[] = {{0, -60.0f, 0}, {0, 0.0f, 14},        {0, -30.0f, 7}, {0, -32.0f, 7},
                          {1, -32.0f, 6}, {1, 0.0f, 14},        {2, -60.0f, 0}, {2, -59.0f, 1},
                          {0, 10.0f, 14}, {0, std::nanf(""), 0}};
    for (const auto& c : cases)
    {
        meter.m_roundingMode = c.mode;
        meter.NewValues(Values({c.value}));
        EXPECT_EQ(meter.GetCurrentFrame(), c.frame) << "mode " << c.mode << " value " << c.value;
        EXPECT_EQ(meter.GetCurrentImage().getPixelAt(0, 0).getRed(), c.frame);
    }
}

TEST(ImageMeter, AbsoluteValuesMissingIndicesAndEmptyRangesAreSafe)
{
    RecordingCommsManager comms;
    Vantor::ImageMeter meter(kGroup, 0, 1, NumberedStrip(11), 11, 2, true, true, 1, {}, &comms);
    // The minimum keeps its default of 0. With 11 frames there are 10 steps, so a magnitude of 0.5
    // lands on frame 5.
    meter.m_valueMaximum = 1.0f;

    meter.NewValues(Values({0.9f, -0.5f}));
    EXPECT_EQ(meter.GetCurrentFrame(), 5) << "the magnitude of value index 1";

    meter.NewValues(Values({0.9f}));
    EXPECT_EQ(meter.GetCurrentFrame(), 0) << "a missing value counts as 0";

    meter.m_valueMaximum = 0.0f;
    meter.NewValues(Values({0.9f, 0.7f}));
    EXPECT_EQ(meter.GetCurrentFrame(), 0) << "minimum equal to maximum";

    // A frame count of 0 cannot be used to divide the strip; the meter reports a width of 0 and an
    // invalid image, and still accepts values.
    Vantor::ImageMeter noFrames(kGroup, 0, 1, NumberedStrip(3), 0, 2, false, true, 0, {}, &comms);
    noFrames.m_valueMaximum = 1.0f;
    noFrames.NewValues(Values({0.5f}));
    EXPECT_EQ(noFrames.GetFrameWidth(), 0);
    EXPECT_FALSE(noFrames.GetCurrentImage().isValid());
}

TEST(ImageMeter, FollowsOutputValidityWithTheInvalidImage)
{
    RecordingCommsManager comms;
    Vantor::ImageMeter meter(kGroup, 0, 1, NumberedStrip(15), 15, 2, false, true, 0, {}, &comms);
    meter.m_valueMaximum = 1.0f;
    meter.setBounds(0, 0, 4, 2);
    int callbacks = 0;
    juce::Image invalid(juce::Image::ARGB, 4, 2, true);
    invalid.clear(invalid.getBounds(), juce::Colours::blue);
    meter.FollowOutputValidity("DataRoot.Strip", invalid, [&] { ++callbacks; });
    EXPECT_EQ(comms.Subscribed(), juce::StringArray("DataRoot.Strip.OutputValid"));

    // The value arrives before the validity messages. Frame 14 appears as soon as the output is
    // valid again, without another delivery, so the meter keeps its frame while the invalid image
    // covers it.
    meter.NewValues(Values({1.0f}));
    // Validity 1 selects the invalid image and 2 returns to the strip. The callback follows
    // changes of state, so repeating 1 does not call it again.
    comms.InjectValidity("DataRoot.Strip.OutputValid", 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(WidgetTest::PixelOf(meter, 1, 1), juce::Colours::blue);

    comms.InjectValidity("DataRoot.Strip.OutputValid", 1);
    EXPECT_EQ(callbacks, 1) << "no change, no callback";

    comms.InjectValidity("DataRoot.Strip.OutputValid", 2);
    EXPECT_EQ(WidgetTest::PixelOf(meter, 1, 1).getRed(), 14);
}

TEST(ImageMeter, AChangedOverloadFlagBroadcastsOnce)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    RecordingCommsManager comms;
    Vantor::ImageMeter meter(kGroup, 0, 1, NumberedStrip(3), 3, 2, false, true, 0, {}, &comms);
    meter.addChangeListener(&counter);
    meter.NewValues(Values({0.0f}, {}, {true}));
    meter.NewValues(Values({0.0f}, {}, {true}));
    // JUCE's sendChangeMessage is asynchronous, so the counter is read after the message queue has
    // run.
    WidgetTest::Pump();
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(meter.IsOverloaded());
    meter.removeChangeListener(&counter);
}

TEST(ImageMeter, SwapImageAndRepositionSizesToAFrame)
{
    RecordingCommsManager comms;
    Vantor::ImageMeter meter(kGroup, 0, 1, NumberedStrip(3), 3, 2, false, true, 0, {}, &comms);
    // 6400 pixels over 64 frames make frames of 100 x 100, and the divisor 2 halves both sides to
    // 50. The meter moves to the last two arguments, 7 and 9.
    meter.SwapImageAndReposition(juce::Image(juce::Image::ARGB, 100, 6400, true), 64, true, 2, 7, 9);
    EXPECT_EQ(meter.getBounds(), juce::Rectangle<int>(7, 9, 50, 50));
}

//==============================================================================
TEST(RotatingNeedleMeter, TheMiddleOfTheRangePointsStraightUpWithTheShadowAbove)
{
    RecordingCommsManager comms;
    Vantor::RotatingNeedleMeter meter(
        kGroup, 0, 1, Vantor::MeterRange(-20.0f, 0.0f), Vantor::MeterRange(-0.8f, 0.8f), juce::Colours::white,
        juce::Colours::black, 40, false, 0, false, 1, {0.0f, 0.0f, 2.0f, 60.0f}, 2, &comms);
    meter.setBounds(0, 0, 100, 80);

    // -10 is halfway between -20 and 0 and maps to the middle of -0.8 to 0.8, an angle of 0.
    // Further down, 5.0 stops at the upper end and NaN goes to the start of the range.
    meter.NewValues(Values({-10.0f}));
    EXPECT_NEAR(meter.GetLastAngle(), 0.0f, 1e-6f);

    meter.NewValues(Values({-20.0f}));
    EXPECT_NEAR(meter.GetLastAngle(), -0.8f, 1e-6f);
    meter.NewValues(Values({5.0f}));
    EXPECT_NEAR(meter.GetLastAngle(), 0.8f, 1e-6f);
    meter.NewValues(Values({std::nanf("")}));
    EXPECT_NEAR(meter.GetLastAngle(), -0.8f, 1e-6f);

    // The needle rests at -0.8 here, so the check covers a tilted needle: the shadow is offset
    // straight up by 3 pixels, not along the needle. Y grows downwards in JUCE, hence the minus
    // sign.
    const auto needle = meter.GetNeedle().getTransform();
    const auto shadow = meter.GetShadow().getTransform();
    EXPECT_NEAR(shadow.getTranslationY() - needle.getTranslationY(), -3.0f, 1e-4f);
    EXPECT_NEAR(shadow.getTranslationX(), needle.getTranslationX(), 1e-4f);
}

TEST(RotatingNeedleMeter, ReversedRangesMirrorAndValidityHidesTheNeedle)
{
    RecordingCommsManager comms;
    Vantor::MeterRange angles(-0.8f, 0.8f);
    angles.reversed = true;
    Vantor::RotatingNeedleMeter meter(kGroup, 0, 1, Vantor::MeterRange(0.0f, 1.0f), angles,
                                      juce::Colours::white, juce::Colours::black, 40, true, 0, false, 1,
                                      {0.0f, 0.0f, 2.0f, 60.0f}, 2, &comms);
    // The value is made absolute first and becomes 1.0, the top of its range, which would be 0.8;
    // the reversed angle range turns that into -0.8.
    EXPECT_NEAR(meter.AngleForValue(-1.0f), -0.8f, 1e-6f) << "absolute 1.0, mirrored";

    // Neither an invalid image nor a callback is given, and both are optional: the meter then
    // hides needle and shadow while the output is invalid and shows the needle again afterwards.
    meter.FollowOutputValidity("DataRoot.Meter", {}, nullptr);
    comms.InjectValidity("DataRoot.Meter.OutputValid", 1);
    EXPECT_FALSE(meter.GetNeedle().isVisible());
    EXPECT_FALSE(meter.GetShadow().isVisible());
    comms.InjectValidity("DataRoot.Meter.OutputValid", 2);
    EXPECT_TRUE(meter.GetNeedle().isVisible());
}
