#pragma once

#include "MeterRange.h"

#include <juce_graphics/juce_graphics.h>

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

/** Where a meter page sits in the meter window, and its settings strip's viewport. */
const juce::Rectangle<int> kMeterViewBounds{0, 20, 480, 222};
const juce::Rectangle<int> kMeterPagedControlsViewportBounds{132, 227, 326, 25};
const juce::Rectangle<int> kLeftPageButtonBounds{0, 227, 18, 25};
const juce::Rectangle<int> kRightPageButtonBounds{462, 227, 18, 25};
const juce::Colour kcMeterLegendTextColour{0xff000000};
const juce::Colour kcMeterLegendBackgroundColour{0xff95999d};
const juce::Colour kcMeterViewTextColour{0xffedf6ff};

// The meter window around the pages: its bars, arrows and buttons.
inline constexpr const char* kMeterAnalogueMetersPagePath =
    "DataRoot.PluginMixer.MeterPluginAnalogueMetersParamPage";
const juce::Rectangle<int> kMeterWindowBounds{0, 0, 480, 272};
const juce::Rectangle<int> kMeterViewContainerBounds{0, 20, 480, 252};
const juce::Colour kcArrowButtonColour{0xb2ffffff};
const juce::Colour kcArrowButtonMouseoverColour{0xffffffff};
const juce::Colour kcArrowButtonDownColour{0xccffffff};
const juce::Colour ButtonOnColour{0xff9dbdfd};
const juce::Colour ButtonOffColour{0xff2b2b2b};
const juce::Colour ButtonTextOnColour{0xff2b2b2b};
const juce::Colour ButtonTextOffColour{0xff7e8698};
const juce::Colour kcMeterViewNoSelectionTextColour{0xff414345};
const juce::Colour kcMeterViewBorderColour{0xff6a6e73};
const juce::Colour kcMeterViewButtonBackgroundColour{0xff313335};
} // namespace MeterPluginOrvoGUIConstants
