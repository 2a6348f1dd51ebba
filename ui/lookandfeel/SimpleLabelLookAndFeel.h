#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** A label drawn as a plain filled box, square or with rounded corners, and
    its text on one line: no outline, and no squeezing of the text to fit. */
class SimpleLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** A radius of 0 or less draws square corners. */
    explicit SimpleLabelLookAndFeel(float cornerRadius) : m_cornerRadius(cornerRadius) {}

    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    float GetCornerRadius() const noexcept { return m_cornerRadius; }

private:
    const float m_cornerRadius;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SimpleLabelLookAndFeel)
};
} // namespace Vantor
