#pragma once

#include "EnumValue.h"
#include "MeterRange.h"

#include "PropertyTypes.pb.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>
#include <vector>

/** The scales, colours and texts shared by the meter plug-in display's pages
    and meter widgets, built once at start-up. */
namespace MeterPluginOrvoGUIConstants
{
// Needle scales of the analogue meters.
extern const Vantor::MeterRange VuMeterNeedleValueRange;
extern const Vantor::MeterRange PpmMeterNeedleValueRange;
extern const Vantor::MeterRange VuPpmMeterNeedleAnglesRange;

// Display ranges of the bar meters (dB).
extern const Vantor::MeterRange NonLinearDBDisplayRange;
extern const Vantor::MeterRange NonLinearDB2xDisplayRange;
extern const Vantor::MeterRange LinearDBDisplayRange;
extern const Vantor::MeterRange LinearDB2xDisplayRange;
extern const Vantor::MeterRange K20LabelsRange;
extern const Vantor::MeterRange K14LabelsRange;
extern const Vantor::MeterRange K12LabelsRange;

// Scale numbers of the bar meters (dB).
extern const std::vector<float> NonLinearDBMeterLabelValues;
extern const std::vector<float> NonLinearDB2xMeterLabelValues;
extern const std::vector<float> LinearDBMeterLabelValues;
extern const std::vector<float> LinearDB2xMeterLabelValues;
extern const std::vector<float> K20MeterLabelValues;
extern const std::vector<float> K14MeterLabelValues;
extern const std::vector<float> K12MeterLabelValues;

/** The display range of a digital meter type (`MeterPluginDigitalMetersType`);
    types outside 1..6 take the non-linear scale. */
const Vantor::MeterRange& DisplayRangeForMeterType(int meterType);

/** The scale numbers of a digital meter type, chosen as the range is. */
const std::vector<float>& LabelValuesForMeterType(int meterType);

/** The K-system types (K20, K14, K12) draw and label their bars differently. */
inline bool IsKSystemMeterType(int meterType)
{
    return meterType >= 4 && meterType <= 6;
}

/** The groups of a `PluginMeterChannelFormat`, each a list of channel indices in
    display order; every format's groups list 0..n-1 ascending. Unformatted and
    unknown formats have none. */
std::vector<std::vector<int>> GetChannelGrouping(int channelFormat);

/** The proportion of `value` on `range` as its meter draws it: clamped,
    mapped, and mirrored when the range descends. */
float ProportionOnScale(const Vantor::MeterRange& range, float value);

/** The scale number written for a label value: the magnitude truncated to an
    integer without sign, or "inf" at -120 dB and below. */
juce::String ScaleLabelText(float value);

// Bar colours.
const juce::Colour AverageBarMeterColour_Green{0xffe0ff81};
const juce::Colour AverageBarMeterColour_Yellow{0xffffc68c};
const juce::Colour AverageBarMeterColour_Red{0xffe25959};
const juce::Colour PeakBarMeterColour_Green{0xff8c9b63};
const juce::Colour PeakBarMeterColour_Yellow{0xffa98969};
const juce::Colour PeakBarMeterColour_Red{0xff993f3f};
const juce::Colour BarMeterBgColour_Green{0xff2b2d24};
const juce::Colour BarMeterBgColour_Yellow{0xff2e2b29};
const juce::Colour BarMeterBgColour_Red{0xff362020};
const juce::Colour OverloadColour{0xffe25959};
const juce::Colour PeakSegmentColour{0xffc5ccb3};
const juce::Colour KSysCurrentSegmentColour{0xffaaaaaa};
const juce::Colour GreyLabelColour{0xff6a6e73};
const juce::Colour kcMeterBackgroundFillColour{0xff1e1f1f};

// Analogue, text meter and graph colours.
const juce::Colour VuNeedleColour{0xff2f2d2c};
const juce::Colour VuPeakNeedleColour{0xffcc0000};
const juce::Colour PpmNeedleColour{0xffffffff};
const juce::Colour PpmPeakNeedleColour{0xffff4444};
const juce::Colour NeedleShadowColour{0x442f2d2c};
const juce::Colour AnalogueMeterTopLabelColour{0xff9da0a4};
const juce::Colour AnalogueTextMeterColour{0xffe5e5e5};
const juce::Colour AnalogueTextMeterLabelColour{0xff95a0a6};
const juce::Colour MaxLabelColour{0xffce7175};
const juce::Colour ComboTextColour{0xffbac6dc};
const juce::Colour ComboItemTextColour{0xffbac6dc};
const juce::Colour DefaultTextMeterColour{0xffecffb2};
const juce::Colour DefaultRMSTextMeterColour{0xffc7d699};
const juce::Colour TextMeterPeakLabelColour{0xffc5c8c9};
const juce::Colour TextMeterRMSLabelColour{0xffadadae};
const juce::Colour PeakTextMeterBackgroundColour{0xff3e454a};
const juce::Colour RMSTextMeterBackgroundColour{0xff313335};
const juce::Colour LissajousBorderColour{0xff6e7178};
const juce::Colour LissajousInnerLineColour{0x556e7178};

// Texts.
inline constexpr const char* CurrentAsString = "current";
inline constexpr const char* MaxAsString = "max";
inline constexpr const char* InvalidValueString = "--";
inline constexpr const char* MinusInfString = "-inf";
inline constexpr const char* InfString = "inf";
inline constexpr const char* ZeroString = "0.0";
inline constexpr const char* Mono_String = "MONO";
inline constexpr const char* L_String = "L";
inline constexpr const char* R_String = "R";
inline constexpr const char* M_String = "M";
inline constexpr const char* S_String = "S";
inline constexpr const char* MinusOneString = "-1";
inline constexpr const char* PlusOneString = "+1";
inline constexpr const char* PeakAsString = "PEAK";
inline constexpr const char* TruePeakAsString = "T PEAK";
inline constexpr const char* TruePeakAsShortString = "T PK";
inline constexpr const char* RMSAsString = "RMS";
inline constexpr const char* AverageAsString = "AVG";
inline constexpr const char* dBAsString = "dB";
inline constexpr const char* dBFSAsString = "dBFS";

/** The overview page's settings page leaf ("IntValue" below it). */
inline constexpr const char* kMeterOverviewPagePath = "DataRoot.PluginMixer.MeterPluginOverviewParamPage";

// The meter window's arrows and buttons; the window's own bounds and colours are the
// centre section's.
const juce::Colour kcArrowButtonColour{0xb2ffffff};
const juce::Colour kcArrowButtonMouseoverColour{0xffffffff};
const juce::Colour kcArrowButtonDownColour{0xccffffff};
const juce::Colour ButtonOnColour{0xff9dbdfd};
const juce::Colour ButtonOffColour{0xff2b2b2b};
const juce::Colour ButtonTextOnColour{0xff2b2b2b};
const juce::Colour ButtonTextOffColour{0xff7e8698};
/** The grey of the labels at half opacity: an item that cannot be chosen. */
const juce::Colour DisabledComboTextColour = GreyLabelColour.withAlpha((juce::uint8)0x80);

// Analyser bars and readouts.
const juce::Colour RTA_BAR_BgColour{0xff252628};
const juce::Colour RTA_BAR_CurrentFill{0xff9dbdfd};
const juce::Colour RTA_BAR_PeakFill{0xff555f74};
const juce::Colour RTA_BAR_SelectedBgColour{0xff362e47};
const juce::Colour RTA_BAR_SelectedCurrentFill{0xffccb2ff};
const juce::Colour RTA_BAR_SelectedPeakFill{0xff9882c4};
const juce::Colour RTA_BAR_MouseoverBgColour{0xff283040};
const juce::Colour RTA_BAR_MouseoverCurrentFill{0xff80aaff};
const juce::Colour RTA_BAR_MouseoverPeakFill{0xff435a88};
const juce::Colour RTA_Readout_SelectedColour{0xffccb3ff};
const juce::Colour RTA_Readout_MouseoverColour{0xff80aaff};
const juce::Colour RTA_Readout_InvertedTextColour{0xff151616};
const juce::Colour RTA_Readout_SelectedBgColour{0xff45414f};
const juce::Colour RTA_Readout_MouseoverBgColour{0xff343a4a};

/** The labels under the 31 analyser bars, lowest band first. */
extern const juce::StringArray RTA31BandFreqLabels;
/** The names of the analyser bands by `MeterPluginRtaSelectedBand` (0 is no band). */
extern const std::map<int, juce::String> RtaSelectedBandLabels;
/** The name of a band; a number without a band gives an empty name. */
juce::String GetRtaBandName(int band);

// Loudness graphs and meters.
const juce::Colour UpperLoudnessFgSegmentColour{0xff7385a6};
const juce::Colour LowerLoudnessFgSegmentColour{0xff384a6f};
const juce::Colour UpperLoudnessBgSegmentColour{0xff2f363f};
const juce::Colour LowerLoudnessBgSegmentColour{0xff1d2532};
const juce::Colour UpperMomentaryLoudnessFgSegmentColour{0xff8390a8};
const juce::Colour LowerMomentaryLoudnessFgSegmentColour{0xff697896};
const juce::Colour LoudnessUniverseBoxColour{0xff9dbdfd};
const juce::Colour LoudnessValueColour{0xff6a6e73};
const juce::Colour LoudnessTargetValueColour{0xffb1ccff};
const juce::Colour LoudnessNowLineColour{0xffc5d2ec};
const juce::Colour LoudnessHorizontalLinesColour{0x1f9dbdfd};
const juce::Colour ShortTermLoudnessTriangleColour{0xffb3ccff};
const juce::Colour LraBracketColour{0xffb3ccff};
const juce::Colour LoudnessBackgroundFill{0xff1d1f20};
extern const juce::Font LoudnessValueFont;
extern const juce::Font LoudnessTimeReadoutFont;

/** A coloured horizontal band of the loudness graphs. */
struct LoudnessFillSegment
{
    juce::Rectangle<float> area;
    juce::Colour foreground, background;
};

// Loudness readouts, primary and secondary.
const juce::Colour PrimaryLoudnessReadouts_NormalBgColour{0xff3e454a};
const juce::Colour PrimaryLoudnessReadouts_OverloadedBgColour{0xff42252a};
const juce::Colour PrimaryLoudnessReadouts_UnderloadedBgColour{0xff384a6f};
const juce::Colour PrimaryLoudnessReadouts_Value_NormalColour{0xffccddff};
const juce::Colour PrimaryLoudnessReadouts_Value_OverloadColour{0xffffaebc};
const juce::Colour PrimaryLoudnessReadouts_Value_UnderloadColour{0xff99c0ff};
const juce::Colour PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour{0xffa1b0c9};
const juce::Colour PrimaryLoudnessReadouts_UnitsAndLegend_OverloadColour{0xffc78591};
const juce::Colour PrimaryLoudnessReadouts_UnitsAndLegend_UnderloadColour{0xff7595cb};
extern const juce::Font PrimaryLoudnessReadouts_ValueFont;
extern const juce::Font PrimaryLoudnessReadouts_UnitsFont;
const juce::Colour SecondaryLoudnessReadouts_NormalBgColour{0xff313335};
const juce::Colour SecondaryLoudnessReadouts_OverloadedBgColour{0xff3b2125};
const juce::Colour SecondaryLoudnessReadouts_UnderloadedBgColour{0xff2e3d5c};
const juce::Colour SecondaryLoudnessReadouts_Value_NormalColour{0xffadbbd7};
const juce::Colour SecondaryLoudnessReadouts_Value_OverloadColour{0xffd8929d};
const juce::Colour SecondaryLoudnessReadouts_Value_UnderloadColour{0xff83a6de};
const juce::Colour SecondaryLoudnessReadouts_UnitsAndLegend_NormalColour{0xff7c8596};
const juce::Colour SecondaryLoudnessReadouts_UnitsAndLegend_OverloadColour{0xffc5848f};
const juce::Colour SecondaryLoudnessReadouts_UnitsAndLegend_UnderloadColour{0xff7998ce};
extern const juce::Font SecondaryLoudnessReadouts_ValueFont;
extern const juce::Font SecondaryLoudnessReadouts_UnitsFont;

/** How many scale marks a loudness scale range has. */
inline constexpr int NumLoudnessScaleMarks = 8;
using LoudnessScaleMarks = std::array<float, (size_t)NumLoudnessScaleMarks>;

/** The scale marks of a loudness scale range as below, read in place (a relabel copies
    nothing); null for a range without marks. */
const LoudnessScaleMarks* FindLoudnessScaleMarks(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange);

/** The eight scale marks of the loudness meters for a scale range, in LU from the target,
    ascending; none for a range without marks. */
juce::Array<float> GetRelativeValuesForDisplayMarkings(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange);

/** The loudness window of a scale range, low to high in LU from the target: -18..+9, -36..+18
    or -54..+27; an empty range (0..0) for any other value. */
juce::Range<float> GetRelativeRangeForScaleRange(
    const Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>& scaleRange);

// Further texts.
inline constexpr const char* RTAReadouts_Current_String = "now";
inline constexpr const char* RTAReadouts_Max_String = "max";
inline constexpr const char* RTAReadouts_dBFS_String = " dBFS";
inline constexpr const char* TimeString_Colon = ":";
inline constexpr const char* TimeString_Minus = "-";

// The other pages' settings page leaves.
inline constexpr const char* kMeterAnalogueMetersPagePath =
    "DataRoot.PluginMixer.MeterPluginAnalogueMetersParamPage";
inline constexpr const char* kMeterRtaPagePath = "DataRoot.PluginMixer.MeterPluginRtaParamPage";
inline constexpr const char* kMeterLoudnessPagePath = "DataRoot.PluginMixer.MeterPluginLoudnessParamPage";

} // namespace MeterPluginOrvoGUIConstants
