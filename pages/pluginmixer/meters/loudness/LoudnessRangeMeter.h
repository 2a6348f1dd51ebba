#pragma once

#include "LoudnessVerticalMeterListener.h"

namespace DededIdaOrvo
{
/** The loudness range as a bracket between its low and its high limit, on the loudness
    scale; each limit is a marker of its own meter data kind (13 low, 14 high). */
class LoudnessRangeMeter : public juce::Component, private juce::Value::Listener
{
public:
    LoudnessRangeMeter(int slot, juce::Value& target, juce::Value& scaleRange, juce::Value& displayRelative);
    ~LoudnessRangeMeter() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::Path& GetBracket() const noexcept { return m_bracket; }
    LoudnessRangeLimit& GetHighLimit() noexcept { return m_highLimit; }
    LoudnessRangeLimit& GetLowLimit() noexcept { return m_lowLimit; }

    /** Where a limit sits until it reports: below anything visible. */
    static constexpr double kOffScreen = 10000.0;

private:
    void valueChanged(juce::Value& value) override;

    juce::Value m_highPosition{juce::var(kOffScreen)};
    juce::Value m_lowPosition{juce::var(kOffScreen)};
    LoudnessRangeLimit m_highLimit;
    LoudnessRangeLimit m_lowLimit;
    float m_bracketX = 1.0f;
    int m_width = 0, m_height = 0;
    juce::Path m_bracket;
    float m_bracketInset = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessRangeMeter)
};
} // namespace DededIdaOrvo
