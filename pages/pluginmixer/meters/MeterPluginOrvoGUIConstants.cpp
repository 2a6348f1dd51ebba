/*
 * Defines the scales, label numbers, channel groups, fonts and band texts that the meter widgets
 * look up by number. A widget turns a meter type into a display range and a matching list of scale
 * numbers, then places each number with ProportionOnScale and writes it with ScaleLabelText. The
 * loudness functions do the same for a scale range setting, from one table of marks. The constants
 * are built in the order they stand here, so the helpers come before them, and static initialisers
 * in other source files must not read them.
 */
#include "MeterPluginOrvoGUIConstants.h"

#include "BreakpointRange.h"
#include "FontCache.h"

#include <BinaryData.h>

#include <cmath>
#include <iterator>

namespace MeterPluginOrvoGUIConstants
{
namespace
{
Vantor::MeterRange Linear(float start, float end)
{
    return Vantor::MeterRange(start, end);
}

// Counts up from `from` and includes `to`: the 0.001 slack keeps the last value when repeated
// float addition lands slightly above it. Steps(-24, 20, 4) gives 12 values, -24 to 20. The step
// must be positive or the loop does not reach its end; a `from` above `to` gives an empty list.
std::vector<float> Steps(float from, float to, float step)
{
    std::vector<float> values;
    for (auto v = from; v <= to + 0.001f; v += step)
        values.push_back(v);
    return values;
}
} // namespace

// The two lists pair up by index: -20 goes with 0.028 and -3 with 0.5, the middle of the scale.
// Add or remove a breakpoint in both lists together.
const Vantor::MeterRange VuMeterNeedleValueRange = Vantor::PiecewiseNormalisableRange::Create(
    {-36.0f, -20.0f, -10.0f, -5.0f, -3.0f, 3.0f}, {0.0f, 0.028f, 0.144f, 0.365f, 0.5f, 1.0f});
const Vantor::MeterRange PpmMeterNeedleValueRange = Vantor::PiecewiseNormalisableRange::Create(
    {0.0f, 1.0f, 3.0f, 7.0f, 7.5f}, {0.0f, 0.055f, 0.345f, 0.961f, 1.0f});
// Symmetric about zero, so the middle of a needle scale lies at angle 0.
const Vantor::MeterRange VuPpmMeterNeedleAnglesRange = Linear(-0.77f, 0.77f);

const Vantor::MeterRange NonLinearDBDisplayRange =
    Vantor::PiecewiseNormalisableRange::Create({-120.0f, -60.0f, -40.0f, -30.0f, -20.0f, -10.0f, -5.0f, 0.0f},
                                               {0.0f, 0.108f, 0.243f, 0.39189f, 0.54f, 0.729f, 0.864f, 1.0f});
// Uses the proportions of the scale above without 0.864, but with higher levels on them. The top
// 10 dB thus fill 0.46 of the bar (0.54 to 1.0) instead of 0.271.
const Vantor::MeterRange NonLinearDB2xDisplayRange =
    Vantor::PiecewiseNormalisableRange::Create({-120.0f, -30.0f, -20.0f, -15.0f, -10.0f, -5.0f, 0.0f},
                                               {0.0f, 0.108f, 0.243f, 0.39189f, 0.54f, 0.729f, 1.0f});
// One dB takes 1/50 of the bar here and 1/25 on the 2x range below, so the same change in level
// moves twice as far there.
const Vantor::MeterRange LinearDBDisplayRange = Linear(-50.0f, 0.0f);
const Vantor::MeterRange LinearDB2xDisplayRange = Linear(-25.0f, 0.0f);
const Vantor::MeterRange K20LabelsRange = Linear(-24.0f, 20.0f);
const Vantor::MeterRange K14LabelsRange = Linear(-24.0f, 14.0f);
const Vantor::MeterRange K12LabelsRange = Linear(-24.0f, 12.0f);

// These numbers are the breakpoints of NonLinearDBDisplayRange, and the next list those of the 2x
// range. Change a list and its range together, or the numbers no longer mark where the scale
// bends.
const std::vector<float> NonLinearDBMeterLabelValues{-120.0f, -60.0f, -40.0f, -30.0f,
                                                     -20.0f,  -10.0f, -5.0f,  0.0f};
const std::vector<float> NonLinearDB2xMeterLabelValues{-120.0f, -30.0f, -20.0f, -15.0f, -10.0f, -5.0f, 0.0f};
const std::vector<float> LinearDBMeterLabelValues = Steps(-50.0f, 0.0f, 5.0f);
const std::vector<float> LinearDB2xMeterLabelValues = Steps(-25.0f, 0.0f, 5.0f);
const std::vector<float> K20MeterLabelValues = Steps(-24.0f, 20.0f, 4.0f);
// Written out because steps of 4 from -24 would end at 12 and miss the top of the range; the last
// gap is 6 dB, from 8 to 14.
const std::vector<float> K14MeterLabelValues{-24.0f, -20.0f, -16.0f, -12.0f, -8.0f,
                                             -4.0f,  0.0f,   4.0f,   8.0f,   14.0f};
const std::vector<float> K12MeterLabelValues = Steps(-24.0f, 12.0f, 4.0f);

// Returns a reference to a constant that lasts for the whole run, so callers may hold on to it.
// The case numbers must match those in LabelValuesForMeterType.
const Vantor::MeterRange& DisplayRangeForMeterType(int meterType)
{
    switch (meterType)
    {
    case 1:
        return NonLinearDB2xDisplayRange;
    case 2:
        return LinearDBDisplayRange;
    case 3:
        return LinearDB2xDisplayRange;
    case 4:
        return K20LabelsRange;
    case 5:
        return K14LabelsRange;
    case 6:
        return K12LabelsRange;
    default:
        return NonLinearDBDisplayRange;
    }
}

// A type that picks a different scale here than in DisplayRangeForMeterType would get numbers that
// don't fit its bars. Type 3, for example, pairs the -25..0 range with the six numbers -25, -20,
// -15, -10, -5 and 0.
const std::vector<float>& LabelValuesForMeterType(int meterType)
{
    switch (meterType)
    {
    case 1:
        return NonLinearDB2xMeterLabelValues;
    case 2:
        return LinearDBMeterLabelValues;
    case 3:
        return LinearDB2xMeterLabelValues;
    case 4:
        return K20MeterLabelValues;
    case 5:
        return K14MeterLabelValues;
    case 6:
        return K12MeterLabelValues;
    default:
        return NonLinearDBMeterLabelValues;
    }
}

// The outer list gives the groups and the inner lists their channels, so format 6 has five
// channels in groups of 2, 2 and 1. Callers must allow for an empty result, which has no first
// group.
std::vector<std::vector<int>> GetChannelGrouping(int format)
{
    switch (format)
    {
    case 1:
        return {{0}};
    case 2:
        return {{0, 1}};
    case 3:
    case 4:
        return {{0, 1, 2}};
    case 5:
        return {{0, 1}, {2, 3}};
    case 6:
        return {{0, 1}, {2, 3}, {4}};
    case 7:
    case 8:
        return {{0, 1, 2}, {3, 4}};
    case 9:
        return {{0, 1}, {2, 3}, {4}, {5}};
    case 10:
        return {{0, 1, 2}, {3}, {4, 5}};
    case 11:
        return {{0, 1, 2}, {3, 4}, {5}};
    case 12:
    case 16:
    case 18:
        return {{0, 1, 2}, {3}, {4, 5}, {6, 7}};
    case 13:
    case 14:
        return {{0, 1, 2}, {3, 4}, {5, 6}, {7}};
    case 15:
        return {{0, 1}, {2, 3}, {4}, {5}, {6, 7}};
    case 17:
        return {{0, 1, 2, 3, 4}, {5, 6}, {7}};
    // From here on each format is an eight-channel one with pairs added: 19 and 22 are format 12
    // plus {8, 9}, and 23 and 26 also add {10, 11}.
    case 19:
    case 22:
        return {{0, 1, 2}, {3}, {4, 5}, {6, 7}, {8, 9}};
    case 20:
        return {{0, 1, 2}, {3, 4}, {5, 6}, {7}, {8, 9}};
    case 21:
        return {{0, 1}, {2, 3}, {4}, {5}, {6, 7}, {8, 9}};
    case 23:
    case 26:
        return {{0, 1, 2}, {3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};
    case 24:
        return {{0, 1, 2}, {3, 4}, {5, 6}, {7}, {8, 9}, {10, 11}};
    case 25:
        return {{0, 1}, {2, 3}, {4}, {5}, {6, 7}, {8, 9}, {10, 11}};
    default:
        return {};
    }
}

float ProportionOnScale(const Vantor::MeterRange& range, float value)
{
    // MeterRange clamps, maps and mirrors, and reads NaN as the bottom.
    return range.ValueToProportion(value);
}

juce::String ScaleLabelText(float value)
{
    // Tested before the number is formed, so the bottom of the non-linear scales reads "inf"
    // rather than "120".
    if (value <= -120.0f)
        return InfString;
    // The cast drops the fraction before the sign goes, so -12.7 gives "12", and -4 and 4 both
    // give "4".
    return juce::String(std::abs((int)value));
}
namespace
{
juce::Font Lato(const char* data, int size, float pointHeight)
{
    // withPointHeight returns a resized copy, so one typeface can serve several sizes.
    return Vantor::FontCache::GetFont(data, (size_t)size).withPointHeight(pointHeight);
}
} // namespace

const juce::Font LoudnessValueFont = Lato(BinaryData::LatoMedium_ttf, BinaryData::LatoMedium_ttfSize, 9.0f);
const juce::Font LoudnessTimeReadoutFont =
    Lato(BinaryData::LatoMedium_ttf, BinaryData::LatoMedium_ttfSize, 10.0f);
const juce::Font PrimaryLoudnessReadouts_ValueFont =
    Lato(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, 20.0f);
const juce::Font PrimaryLoudnessReadouts_UnitsFont =
    Lato(BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, 10.0f);
const juce::Font SecondaryLoudnessReadouts_ValueFont =
    Lato(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, 16.0f);
const juce::Font SecondaryLoudnessReadouts_UnitsFont =
    Lato(BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, 9.0f);

// Band numbers start at 1 but this array at 0, so the label of band n is at n - 1: band 18 is "1k"
// at index 17.
const juce::StringArray RTA31BandFreqLabels{"20",  "25",   "31.5",  "40",   "50",    "63",   "80",    "100",
                                            "125", "160",  "200",   "250",  "315",   "400",  "500",   "630",
                                            "800", "1k",   "1.25k", "1.6k", "2k",    "2.5k", "3.15k", "4k",
                                            "5k",  "6.3k", "8k",    "10k",  "12.5k", "16k",  "20k"};

const std::map<int, juce::String> RtaSelectedBandLabels{
    {0, "No Band Selected"}, {1, "20 Hz Band"},     {2, "25 Hz Band"},     {3, "31.5 Hz Band"},
    {4, "40 Hz Band"},       {5, "50 Hz Band"},     {6, "63 Hz Band"},     {7, "80 Hz Band"},
    {8, "100 Hz Band"},      {9, "125 Hz Band"},    {10, "160 Hz Band"},   {11, "200 Hz Band"},
    {12, "250 Hz Band"},     {13, "315 Hz Band"},   {14, "400 Hz Band"},   {15, "500 Hz Band"},
    {16, "630 Hz Band"},     {17, "800 Hz Band"},   {18, "1.0 kHz Band"},  {19, "1.25 kHz Band"},
    {20, "1.6 kHz Band"},    {21, "2.0 kHz Band"},  {22, "2.5 kHz Band"},  {23, "3.15 kHz Band"},
    {24, "4.0 kHz Band"},    {25, "5.0 kHz Band"},  {26, "6.3 kHz Band"},  {27, "8.0 kHz Band"},
    {28, "10.0 kHz Band"},   {29, "12.5 kHz Band"}, {30, "16.0 kHz Band"}, {31, "20.0 kHz Band"}};

juce::String GetRtaBandName(int band)
{
    // Looked up, never indexed: the shared map must not grow an entry for a stray number.
    const auto found = RtaSelectedBandLabels.find(band);
    // Band 0 is in the map and gives "No Band Selected"; only numbers outside 0..31 give the empty
    // string.
    return found != RtaSelectedBandLabels.end() ? found->second : juce::String();
}

const LoudnessScaleMarks* FindLoudnessScaleMarks(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange)
{
    // The second row is the first times 2 and the third the first times 3, so a mark keeps its
    // relative place when the range changes. The table is static, so the returned pointer stays
    // valid.
    static constexpr LoudnessScaleMarks marks[] = {{-18.0f, -12.0f, -6.0f, -3.0f, 0.0f, 3.0f, 6.0f, 9.0f},
                                                   {-36.0f, -24.0f, -12.0f, -6.0f, 0.0f, 6.0f, 12.0f, 18.0f},
                                                   {-54.0f, -36.0f, -18.0f, -9.0f, 0.0f, 9.0f, 18.0f, 27.0f}};
    const auto range = (int)scaleRange.GetValue().getValue();
    // Both ends are checked because the setting arrives as a plain integer: 2 picks the last row,
    // while -1 and 3 give null.
    return range >= 0 && range < (int)std::size(marks) ? &marks[range] : nullptr;
}

juce::Array<float> GetRelativeValuesForDisplayMarkings(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange)
{
    // Copies the eight marks into a new array, which the caller may change without touching the
    // table.
    if (const auto* marks = FindLoudnessScaleMarks(scaleRange))
        return juce::Array<float>(marks->data(), (int)marks->size());
    return {};
}

juce::Range<float> GetRelativeRangeForScaleRange(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange)
{
    // Each pair is the first and last mark of the matching row in FindLoudnessScaleMarks, so
    // change them together. The default range has length 0, so check it before dividing by the
    // length.
    switch ((int)scaleRange.GetValue().getValue())
    {
    case 0:
        return {-18.0f, 9.0f};
    case 1:
        return {-36.0f, 18.0f};
    case 2:
        return {-54.0f, 27.0f};
    default:
        return {};
    }
}
} // namespace MeterPluginOrvoGUIConstants
