#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws an image button as its image in one fixed rectangle and its text as a
    caption in a second fixed rectangle, both in the button's coordinates. A
    button owns one with the rectangles of its layout. */
class VantorImageButtonWithLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VantorImageButtonWithLabelLookAndFeel(const juce::Font& font, juce::Rectangle<int> imageBounds,
                                          juce::Rectangle<int> labelBounds);

    void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                         juce::ImageButton& button) override;

    /** The caption colour for the button's toggle, enablement and hover state. */
    juce::Colour GetLabelColour(juce::Button& button) const;

    juce::Font m_font;
    juce::Rectangle<int> m_imageBounds;
    juce::Rectangle<int> m_labelBounds;
    juce::Justification m_labelJustification{juce::Justification::centredLeft};
    bool m_highlightOnHover = true;
};
