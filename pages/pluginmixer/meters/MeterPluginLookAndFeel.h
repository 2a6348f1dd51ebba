#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VantorOrvoStyleManager;

/** The flat, dark look of the meter window: text buttons as rounded
    rectangles in their off or on colour with a centred caption, and the
    window's label text colour. Set on the view container, it serves every
    page and control below it that has no look of its own. */
class MeterPluginLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit MeterPluginLookAndFeel(const VantorOrvoStyleManager& styles);
    ~MeterPluginLookAndFeel() override;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isHighlighted,
                        bool isDown) override;

    /** The fill a button gets in a state; fully transparent means nothing is drawn. */
    static juce::Colour BackgroundColourFor(const juce::Button& button, bool isHighlighted);
    /** The caption colour a button gets in a state; fully transparent means nothing is drawn. */
    static juce::Colour TextColourFor(const juce::Button& button, bool isHighlighted, bool isDown);

private:
    const float m_cornerSize = 2.0f;
    juce::Font m_font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginLookAndFeel)
};
