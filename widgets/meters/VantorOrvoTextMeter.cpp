/*
 * Turns one meter value, or the largest or smallest of a slot's values, into the text and colour
 * of a label. OnDataChange() does the work in a fixed order: it picks the value, chooses the
 * colour, then writes the number or a substitute text. With no value to pick, it leaves early
 * through ShowInvalid(). Limits, colours and thresholds are read afresh on each pass, so a change
 * to them shows at the next data change.
 */
#include "VantorOrvoTextMeter.h"

#include <cmath>

VantorOrvoTextMeter::VantorOrvoTextMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType,
                                         int slot, int valueIndex, bool usePeaks)
    : juce::Label({}, {}), MeterDataChangeListener(group, meterDataType, slot), m_valueIndex(valueIndex),
      m_usePeaks(usePeaks)
{
    setBorderSize({});
    setColour(juce::Label::textColourId, m_normalColour);
    m_thresholdIndex = -1;
    setText(m_invalidText, juce::sendNotification);
}

void VantorOrvoTextMeter::SetTextForOutOfRangeValues(const juce::String& text)
{
    m_outOfRangeText = text;
}

void VantorOrvoTextMeter::SetSpecialTextForInvalidDisplayValue(const juce::String& text)
{
    m_invalidText = text;
    OnDataChange();
}

// Thresholds must be added in ascending order, since OnDataChange() searches from the last one
// down and takes the first that the value exceeds. With fewer than two, the thresholds are not
// used.
void VantorOrvoTextMeter::AddColourThreshold(double threshold, juce::Colour colour)
{
    auto entry = std::make_unique<ColourThreshold>();
    entry->m_threshold = threshold;
    entry->m_colour = colour;
    m_colourThresholds.push_back(std::move(entry));
}

void VantorOrvoTextMeter::ShowInvalid()
{
    setColour(juce::Label::textColourId, m_normalColour);
    m_thresholdIndex = -1;
    setText(m_invalidText, juce::sendNotification);
}

juce::String VantorOrvoTextMeter::FormatValue(float value, int decimalPlaces)
{
    juce::String text;
    if (decimalPlaces > 0)
    {
        text = juce::String((double)value, decimalPlaces);
    }
    else
    {
        // The cast drops the fraction, so a bias just under one half does the rounding: 2.5
        // becomes 3 and -2.5 becomes -3. A full 0.5 would lift the largest float below 0.5 to 1.
        const auto bias = value < 0.0f ? -0.49999997f : 0.49999997f;
        text = juce::String((juce::int64)(value + bias));
    }

    // A negative value that rounds to zero shows as zero.
    if (text.startsWith("-0.0") && text.getDoubleValue() == 0.0)
        text = text.substring(1);
    return text;
}

void VantorOrvoTextMeter::OnDataChange()
{
    const auto& values = GetFrontValues();

    const auto& source = m_usePeaks ? values.m_peakValues : values.m_currentValues;
    const auto sourceCount = (int)source.size();
    // A negative maximum means no cap; a maximum of 0 leaves no values, so the invalid text shows.
    const auto n = (m_maxValueCount >= 0 && m_maxValueCount < sourceCount) ? m_maxValueCount : sourceCount;
    const auto& overloads =
        m_useInfiniteHoldOverloads ? values.m_overloadInfHoldValues : values.m_overloadValues;
    const auto overloadCount = (int)overloads.size();

    float v = 0.0f;
    bool overloaded = false;

    if (m_valueIndex >= 0)
    {
        if (m_valueIndex >= n)
        {
            ShowInvalid();
            return;
        }
        v = source[(size_t)m_valueIndex];
        // A value without an entry in a shorter overload list counts as not overloaded.
        overloaded = m_showOverloads && m_valueIndex < overloadCount && overloads[(size_t)m_valueIndex];
    }
    else
    {
        if (n <= 0)
        {
            ShowInvalid();
            return;
        }
        v = source[0];
        for (int i = 1; i < n; ++i)
            v = m_combinationMode != Minimum ? juce::jmax(v, (float)source[(size_t)i])
                                             : juce::jmin(v, (float)source[(size_t)i]);

        if (m_showOverloads)
            for (int i = 0; i < overloadCount && !overloaded; ++i)
                overloaded = overloads[(size_t)i];
    }

    // The order of the branches matters: a missing source outranks an overload, and an overload
    // outranks the thresholds.
    if (!(bool)m_hasSource.getValue())
    {
        setColour(juce::Label::textColourId, m_normalColour);
        m_thresholdIndex = -1;
        m_overloaded = false;
    }
    else if (overloaded)
    {
        setColour(juce::Label::textColourId, m_overloadColour);
        m_thresholdIndex = -1;
        m_overloaded = true;
    }
    else if ((bool)m_useColourThresholds.getValue() && m_colourThresholds.size() >= 2)
    {
        int index = 0;
        // With thresholds -60, -20 and -10, a value of -15 fails -10, passes -20 and gets index 1;
        // exactly -20 gets index 0, because the test is strict.
        for (int i = (int)m_colourThresholds.size() - 1; i >= 1; --i)
        {
            if ((double)v > (double)m_colourThresholds[(size_t)i]->m_threshold.getValue())
            {
                index = i;
                break;
            }
        }
        m_thresholdIndex = index;
        setColour(juce::Label::textColourId, m_colourThresholds[(size_t)index]->m_colour);
        m_overloaded = false;
    }
    else
    {
        setColour(juce::Label::textColourId, m_normalColour);
        m_thresholdIndex = -1;
        m_overloaded = false;
    }

    const auto outOfRange = m_testLowerEnd ? (v <= m_fixedLowerLimit || v <= m_lowerLimit)
                                           : (v >= m_fixedUpperLimit || v >= m_upperLimit);
    if (m_outOfRangeText.isNotEmpty() && outOfRange)
    {
        // The remembered number is left alone here, which is why the check below also compares the
        // label's text: the number must be written again once the value is back in range.
        setText(m_outOfRangeText, juce::sendNotification);
        return;
    }

    // The label still showing the number formatted from this very value needs no new text.
    if (v == m_shownValue && m_decimalPlaces == m_shownDecimalPlaces && getText() == m_shownNumber)
        return;

    m_shownNumber = FormatValue(v, m_decimalPlaces);
    m_shownValue = v;
    m_shownDecimalPlaces = m_decimalPlaces;
    setText(m_shownNumber, juce::sendNotification);
}
