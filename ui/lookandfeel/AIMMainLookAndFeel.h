#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of a whole audio-interface mixer page: set on the page content,
    it gives every scroll bar inside a slim, rounded thumb and no track, and draws
    every image button's picture from its copy at the size it is drawn at. */
class AIMMainLookAndFeel : public juce::LookAndFeel_V4
{
public:
    AIMMainLookAndFeel();

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;

    /** As the framework draws it, from the picture's copy at the drawn size: a page shows a few
        hundred buttons whose pictures are stored at twice that size. */
    void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                         juce::ImageButton& button) override;

    /** Thickness of the thumb across the bar. */
    int m_thumbThickness = 5;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMainLookAndFeel)
};
