#pragma once

#include "VarnixLookAndFeel.h"

/** The look of buttons that are only text: a font of the owner's and two
    colours of the look's own, for on and off, whatever the button sets. */
class TextButtonLookAndFeel : public VarnixLookAndFeel
{
public:
    /** Keeps a reference to `font`: the owner keeps the font alive as long as
        this look, and a change to it shows at the next paint. */
    TextButtonLookAndFeel(const juce::Font& font, const juce::Colour& onColour,
                          const juce::Colour& offColour);

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;

    const juce::Font& m_font;
    juce::Justification m_justification{juce::Justification::centred};
    juce::Colour m_highlightColour{juce::Colours::transparentBlack};
    juce::BorderSize<int> m_textInsets{0};
};
