#pragma once

#include "LoudnessDisplayRange.h"
#include "MeterDataChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace DededIdaOrvo
{
/** A marker that follows one live loudness value (meter group 9) on the loudness scale
    of the module's target, scale range and display-relative flag: each value that differs
    from the last by more than float rounding becomes a y position for the subclass. */
class LoudnessVerticalMeterListener : public juce::Component,
                                      public MeterDataChangeListener,
                                      private juce::Value::Listener
{
public:
    LoudnessVerticalMeterListener(int meterDataKind, int slot, juce::Value& target, juce::Value& scaleRange,
                                  juce::Value& displayRelative);
    ~LoudnessVerticalMeterListener() override;

    /** Receives the y position of a new value. */
    virtual void ProcessNewValuePos(float y) = 0;

    void OnDataChange() override;
    void UpdateDisplayRange();
    void resized() override;

    juce::Range<float> GetDisplayRange() const noexcept { return m_displayRange; }
    float GetLastValue() const noexcept { return m_lastValue; }

    /** Equal within float rounding; infinities and NaN compare exactly (NaN never equal). */
    static bool ApproximatelyEqual(float a, float b);

private:
    void valueChanged(juce::Value& value) override;

    juce::Value m_target;
    LoudnessScaleRange m_scaleRange;
    juce::Value m_displayRelative;
    juce::Range<float> m_displayRange;
    float m_lastValue = -10000.0f;
    float m_height = 0.0f;

    JUCE_DECLARE_NON_COPYABLE(LoudnessVerticalMeterListener)
};

/** The short-term loudness: a small triangle pointing left at the momentary bar. */
class LoudnessShortTermMeter : public LoudnessVerticalMeterListener
{
public:
    LoudnessShortTermMeter(int slot, juce::Value& target, juce::Value& scaleRange,
                           juce::Value& displayRelative);

    void ProcessNewValuePos(float y) override;
    void paint(juce::Graphics& g) override;

    const juce::Path& GetTriangle() const noexcept { return m_triangle; }

private:
    juce::Path m_triangle;
};

/** One end of the loudness range: it draws nothing and writes its y position to a value
    the range bracket listens to. */
class LoudnessRangeLimit : public LoudnessVerticalMeterListener
{
public:
    LoudnessRangeLimit(int meterDataKind, int slot, juce::Value& target, juce::Value& scaleRange,
                       juce::Value& displayRelative, juce::Value& output);

    void ProcessNewValuePos(float y) override;

private:
    juce::Value m_output;
};
} // namespace DededIdaOrvo
