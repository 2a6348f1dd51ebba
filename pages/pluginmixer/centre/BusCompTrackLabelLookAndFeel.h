#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the bus compressor's track and plug-in name labels: the label's
    background with an inner shadow falling from its edges, its text dimmed while
    disabled, and a one-pixel outline. */
class BusCompTrackLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /** Paints `shadow` inside `area`, falling inwards from its edges. */
    static void DrawInnerShadow(juce::Graphics& g, const juce::DropShadow& shadow, juce::Rectangle<int> area);

    juce::DropShadow m_shadow;
};
