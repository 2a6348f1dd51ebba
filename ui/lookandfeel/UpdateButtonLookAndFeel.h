#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the coloured update buttons: a flat rounded fill in the given
    colour, lighter under the pointer and darker while pressed or disabled,
    with dark text. */
class UpdateButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit UpdateButtonLookAndFeel(juce::Colour colour);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    /** The fill for a button in `colour` in the given states. */
    static juce::Colour GetFillColour(juce::Colour colour, bool highlighted, bool downOrDisabled);

    const juce::Font m_font;
    const juce::Colour m_textColour{0xff262627};
};
