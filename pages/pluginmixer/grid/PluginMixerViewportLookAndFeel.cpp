/*
 * Draws the scroll bars as a flat track with a rounded, inset thumb that brightens while the mouse
 * is over it or pressing it, and passes image buttons on to the shared picture drawing. The
 * thumb's place and size come from JUCE on each call; the inset and the bar width are members that
 * the drawing only reads.
 */
#include "PluginMixerViewportLookAndFeel.h"

#include "DrawnSizeImages.h"
#include "PluginMixerConstants.h"
#include "VantorImageButton.h"

namespace
{
// 255 - 0.8 * (255 - c), rounded down, in whole numbers: floating point would
// round 255 - 124.000001 down to 130 where 131 is meant.
juce::uint8 Brighten(juce::uint8 channel)
{
    // Adding 4 before dividing by 5 rounds the kept distance up, so the result rounds down: for
    // 100 the distance is 155, (620 + 4) / 5 = 124, giving 131. White stays 255.
    const int distanceToWhite = 255 - channel;
    return (juce::uint8)(255 - (4 * distanceToWhite + 4) / 5);
}

// The drawing takes 2 more off this length, so the minimum of 2 ends as an empty thumb and not a
// negative size.
int OrTwoIfBelowThree(int length)
{
    return length < 3 ? 2 : length;
}
} // namespace

juce::Colour PluginMixerViewportLookAndFeel::HighlightedThumbColour(juce::Colour thumb)
{
    return juce::Colour(Brighten(thumb.getRed()), Brighten(thumb.getGreen()), Brighten(thumb.getBlue()),
                        thumb.getAlpha());
}

void PluginMixerViewportLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x,
                                                   int y, int width, int height, bool isScrollbarVertical,
                                                   int thumbStartPosition, int thumbSize, bool isMouseOver,
                                                   bool isMouseDown)
{
    juce::ignoreUnused(scrollbar, x, y);
    const int p = m_thumbInset;

    g.fillAll(PluginMixerConstants::ScrollBarBackgroundColour);

    // With an inset of 2, a thumb of 40 starting at 10 gives length 36 and is drawn from 13 to 47,
    // 3 pixels in at both ends.
    const int length = OrTwoIfBelowThree(thumbSize - 2 * p);
    const int breadth = OrTwoIfBelowThree((isScrollbarVertical ? width : height) - 2 * p);

    const auto thumb = PluginMixerConstants::ScrollBarThumbColour;
    g.setColour(isMouseOver || isMouseDown ? HighlightedThumbColour(thumb) : thumb);

    const auto along = (float)(thumbStartPosition + p + 1);
    const auto across = (float)(p + 1);
    const auto thumbLength = (float)(length - 2);
    const auto thumbBreadth = (float)(breadth - 2);
    if (isScrollbarVertical)
        g.fillRoundedRectangle(across, along, thumbBreadth, thumbLength, 3.0f);
    else
        g.fillRoundedRectangle(along, across, thumbLength, thumbBreadth, 3.0f);
}

int PluginMixerViewportLookAndFeel::getDefaultScrollbarWidth()
{
    return m_scrollbarWidth;
}

void PluginMixerViewportLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image, int imageX,
                                                     int imageY, int imageW, int imageH,
                                                     const juce::Colour& overlayColour, float imageOpacity,
                                                     juce::ImageButton& button)
{
    // Without an image nothing is drawn.
    if (image != nullptr)
        VantorImageButton::DrawPicture(g, *image, {imageX, imageY, imageW, imageH}, overlayColour,
                                       imageOpacity, button);
}
