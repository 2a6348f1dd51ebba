#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of outlined buttons that fill while on. It uses the buttons' own
    colours: the background colours for the outline and fill, the text colours
    for the caption. */
class OutlineButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    OutlineButtonLookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;

    /** The alpha of every colour of a button: faint when disabled, full under the pointer. */
    static juce::uint8 GetAlpha(const juce::Button& button, bool highlighted);

    const juce::Font m_font;
};
