#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The meter window's caption-only buttons (its reset command): no background,
    the caption dimmed while idle, full while hovered, half while disabled and
    darkened while held down. */
class MeterViewButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit MeterViewButtonLookAndFeel(juce::Font font);

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** The caption colour for a button's state, as `drawButtonText` uses it. */
    static juce::Colour CaptionColour(juce::Colour colour, bool enabled, bool highlighted, bool down);

private:
    juce::Font m_font;
};
