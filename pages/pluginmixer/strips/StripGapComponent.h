#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The filler below the last section of a strip's middle part: the strip's
    edge lines and, under the section above it, a shadow. The grid's empty
    placeholder strip uses one without shadow. */
class StripGapComponent : public juce::Component
{
public:
    StripGapComponent(const juce::Colour& lightLineColour, const juce::Colour& darkLineColour, bool shadow);

    void paint(juce::Graphics& g) override;

private:
    juce::Colour m_lightLineColour;
    juce::Colour m_darkLineColour;
    bool m_shadow;
    const juce::Rectangle<int> m_shadowArea{0, 0, 107, 6};
    juce::ColourGradient m_shadowGradient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StripGapComponent)
};
