#include "MeterPluginOrvoGUIConstants.h"

#include "PiecewiseNormalisableRange.h"

#include <cmath>

namespace MeterPluginOrvoGUIConstants
{
namespace
{
Vantor::MeterRange Linear(float start, float end)
{
    return Vantor::MeterRange(start, end);
}

std::vector<float> Steps(float from, float to, float step)
{
    std::vector<float> values;
    for (auto v = from; v <= to + 0.001f; v += step)
        values.push_back(v);
    return values;
}
} // namespace

const Vantor::MeterRange VuMeterNeedleValueRange = Vantor::PiecewiseNormalisableRange::Create(
    {-36.0f, -20.0f, -10.0f, -5.0f, -3.0f, 3.0f}, {0.0f, 0.028f, 0.144f, 0.365f, 0.5f, 1.0f});
const Vantor::MeterRange PpmMeterNeedleValueRange = Vantor::PiecewiseNormalisableRange::Create(
    {0.0f, 1.0f, 3.0f, 7.0f, 7.5f}, {0.0f, 0.055f, 0.345f, 0.961f, 1.0f});
const Vantor::MeterRange VuPpmMeterNeedleAnglesRange = Linear(-0.77f, 0.77f);

const Vantor::MeterRange NonLinearDBDisplayRange =
    Vantor::PiecewiseNormalisableRange::Create({-120.0f, -60.0f, -40.0f, -30.0f, -20.0f, -10.0f, -5.0f, 0.0f},
                                               {0.0f, 0.108f, 0.243f, 0.39189f, 0.54f, 0.729f, 0.864f, 1.0f});
const Vantor::MeterRange NonLinearDB2xDisplayRange =
    Vantor::PiecewiseNormalisableRange::Create({-120.0f, -30.0f, -20.0f, -15.0f, -10.0f, -5.0f, 0.0f},
                                               {0.0f, 0.108f, 0.243f, 0.39189f, 0.54f, 0.729f, 1.0f});
const Vantor::MeterRange LinearDBDisplayRange = Linear(-50.0f, 0.0f);
const Vantor::MeterRange LinearDB2xDisplayRange = Linear(-25.0f, 0.0f);
const Vantor::MeterRange K20LabelsRange = Linear(-24.0f, 20.0f);
const Vantor::MeterRange K14LabelsRange = Linear(-24.0f, 14.0f);
const Vantor::MeterRange K12LabelsRange = Linear(-24.0f, 12.0f);

const std::vector<float> NonLinearDBMeterLabelValues{-120.0f, -60.0f, -40.0f, -30.0f,
                                                     -20.0f,  -10.0f, -5.0f,  0.0f};
const std::vector<float> NonLinearDB2xMeterLabelValues{-120.0f, -30.0f, -20.0f, -15.0f, -10.0f, -5.0f, 0.0f};
const std::vector<float> LinearDBMeterLabelValues = Steps(-50.0f, 0.0f, 5.0f);
const std::vector<float> LinearDB2xMeterLabelValues = Steps(-25.0f, 0.0f, 5.0f);
const std::vector<float> K20MeterLabelValues = Steps(-24.0f, 20.0f, 4.0f);
const std::vector<float> K14MeterLabelValues{-24.0f, -20.0f, -16.0f, -12.0f, -8.0f,
                                             -4.0f,  0.0f,   4.0f,   8.0f,   14.0f};
const std::vector<float> K12MeterLabelValues = Steps(-24.0f, 12.0f, 4.0f);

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
    if (value <= -120.0f)
        return InfString;
    return juce::String(std::abs((int)value));
}
} // namespace MeterPluginOrvoGUIConstants
