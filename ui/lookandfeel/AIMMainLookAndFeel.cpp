/*
 * Gives scroll bars a fixed set of colours and a rounded thumb, and passes the pictures of image
 * buttons on to VantorImageButton. drawScrollbar looks its colour up through the bar, so a thumb
 * colour set on one bar wins over the constructor's.
 */
#include "AIMMainLookAndFeel.h"

#include "VantorImageButton.h"

AIMMainLookAndFeel::AIMMainLookAndFeel()
{
    setColour(juce::ScrollBar::backgroundColourId, juce::Colour(0xFF282A2C));
    setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xFF3C3E40));
    setColour(juce::ScrollBar::trackColourId, juce::Colour(0xFF282A2C));
}

void AIMMainLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int, int, int width,
                                       int height, bool isScrollbarVertical, int thumbStartPosition,
                                       int thumbSize, bool isMouseOver, bool isMouseDown)
{
    const auto t = m_thumbThickness;
    // The thumb stops 3 pixels short of its slot at each end and is centred across the bar: in a
    // bar 11 wide, a thickness of 5 puts it at x = (11 - 5) / 2 = 3.
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<int>((width - t) / 2, thumbStartPosition + 3, t, thumbSize - 6)
                           : juce::Rectangle<int>(thumbStartPosition + 3, (height - t) / 2, thumbSize - 6, t);

    auto colour = scrollbar.findColour(juce::ScrollBar::thumbColourId);
    if (isMouseOver || isMouseDown)
    {
        // Each channel moves a fifth of the way to white; the alpha stays.
        const auto lift = [](juce::uint8 c) { return static_cast<juce::uint8>(255.0 - 0.8 * (255 - c)); };
        // The default red of 0x3C (60) becomes 255 - 0.8 * 195 = 99.
        colour = juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()),
                              colour.getAlpha());
    }

    g.setColour(colour);
    g.fillRoundedRectangle(thumb.toFloat(), static_cast<float>(t) * 0.5f);
}

void AIMMainLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY,
                                         int imageW, int imageH, const juce::Colour& overlayColour,
                                         float imageOpacity, juce::ImageButton& button)
{
    if (image != nullptr)
        VantorImageButton::DrawPicture(g, *image, {imageX, imageY, imageW, imageH}, overlayColour,
                                       imageOpacity, button);
}
