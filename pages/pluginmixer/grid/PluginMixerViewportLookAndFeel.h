#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scrollbars of the plug-in mixer's strip grid: 16 pixels thick, a flat
    ground and a rounded thumb inset from the bar's edges, brighter while the
    pointer is over it or presses it. Every strip in the grid inherits this look:
    its image buttons are drawn from their pictures' shared drawn-size copies, as
    the application's look draws them, rather than resampled on every paint.
    Every other look is the framework's. */
class PluginMixerViewportLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PluginMixerViewportLookAndFeel() = default;

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;
    void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                         juce::ImageButton& button) override;

    /** The thumb colour while the pointer is over the bar or presses it: each colour
        channel moved a fifth of the way to white, rounded down, alpha kept. */
    static juce::Colour HighlightedThumbColour(juce::Colour thumb);

private:
    int m_thumbInset = 4;
    int m_scrollbarWidth = 16;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerViewportLookAndFeel)
};
