/*
 * Turns a live meter value into a y position on a loudness scale and hands it to a subclass, which
 * either draws a triangle or passes the position on through a shared value. The scale comes from
 * three shared values; a change in one of them recomputes the display range. Incoming data is then
 * checked against that range, the component's height and the last value shown.
 */
#include "LoudnessVerticalMeterListener.h"

#include <cmath>
#include <limits>

using namespace Vantor::ZelProperties;

namespace DededIdaOrvo
{
LoudnessVerticalMeterListener::LoudnessVerticalMeterListener(int meterDataKind, int slot, juce::Value& target,
                                                             juce::Value& scaleRange,
                                                             juce::Value& displayRelative)
    : MeterDataChangeListener(GMG_VantorDededIdaPlugin, meterDataKind, slot)
{
    // referTo shares the caller's value source, where an assignment would only copy its content.
    // Listeners are added last because referTo notifies listeners already present.
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange);
    m_displayRelative.referTo(displayRelative);
    UpdateDisplayRange();
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
    m_displayRelative.addListener(this);
}

LoudnessVerticalMeterListener::~LoudnessVerticalMeterListener()
{
    m_displayRelative.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
    m_target.removeListener(this);
}

bool LoudnessVerticalMeterListener::ApproximatelyEqual(float a, float b)
{
    // Infinities need the exact comparison: their difference is NaN, which would fail the
    // tolerance test even for two equal infinities.
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    const auto difference = std::abs(a - b);
    // The tolerance grows with the values: near -23 it is about 0.0000027. The fixed minimum
    // covers values at or next to zero, where the relative tolerance vanishes.
    return difference <= std::numeric_limits<float>::min() ||
           difference <= std::numeric_limits<float>::epsilon() * juce::jmax(std::abs(a), std::abs(b));
}

void LoudnessVerticalMeterListener::OnDataChange()
{
    if (!isEnabled() || !isVisible())
        return;

    const auto& values = GetFrontValues();
    if (values.m_currentValues.empty())
        return;

    const auto v = (float)values.m_currentValues.front();
    // A value that is not a number has no place on the scale: the marker stays where it is.
    if (!std::isfinite(v) || ApproximatelyEqual(v, m_lastValue))
        return;

    float y = 0.0f;
    if (!LoudnessPosition(m_displayRange, m_height, v, y))
        return;

    ProcessNewValuePos(y);
    // The value is remembered only once it has been placed. One that LoudnessPosition refused is
    // therefore tried again when it next arrives.
    m_lastValue = v;
    repaint();
}

void LoudnessVerticalMeterListener::UpdateDisplayRange()
{
    m_displayRange = LoudnessDisplayRange(m_target, m_scaleRange, m_displayRelative);
}

void LoudnessVerticalMeterListener::resized()
{
    m_height = (float)getHeight();
}

void LoudnessVerticalMeterListener::valueChanged(juce::Value&)
{
    UpdateDisplayRange();
}

//==============================================================================
LoudnessShortTermMeter::LoudnessShortTermMeter(int slot, juce::Value& target, juce::Value& scaleRange,
                                               juce::Value& displayRelative)
    : LoudnessVerticalMeterListener(MeterPluginDataType_Loud_ShortTerm, slot, target, scaleRange,
                                    displayRelative)
{
    // Three points of three entries each plus one for closing make 10, so the triangle fits the
    // reserved space.
    m_triangle.preallocateSpace(16);
}

void LoudnessShortTermMeter::ProcessNewValuePos(float y)
{
    // The old triangle must go first, or the path would gather one for every new value. For y =
    // 100 the tip is at (0, 100) and the base runs from 95.5 to 104.5 at x = 6.
    m_triangle.clear();
    m_triangle.startNewSubPath(0.0f, y);
    m_triangle.lineTo(6.0f, y - 4.5f);
    m_triangle.lineTo(6.0f, y + 4.5f);
    m_triangle.closeSubPath();
}

void LoudnessShortTermMeter::paint(juce::Graphics& g)
{
    g.setColour(MeterPluginOrvoGUIConstants::ShortTermLoudnessTriangleColour);
    g.fillPath(m_triangle);
}

//==============================================================================
LoudnessRangeLimit::LoudnessRangeLimit(int meterDataKind, int slot, juce::Value& target,
                                       juce::Value& scaleRange, juce::Value& displayRelative,
                                       juce::Value& output)
    : LoudnessVerticalMeterListener(meterDataKind, slot, target, scaleRange, displayRelative)
{
    m_output.referTo(output);
}

void LoudnessRangeLimit::ProcessNewValuePos(float y)
{
    m_output = (double)y;
}
} // namespace DededIdaOrvo
