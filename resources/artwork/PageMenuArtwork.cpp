// The page menu's options toggle: four 44 x 44 frames stacked vertically, the
// first two a left-pointing chevron on a light rounded square (panel shown,
// normal and highlighted), the last two a right-pointing chevron outline
// (panel hidden, normal and highlighted).
#include "Artwork.h"

namespace
{
void DrawChevron(juce::Graphics& g, juce::Rectangle<float> area, bool pointsLeft, juce::Colour colour)
{
    juce::Path chevron;
    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    const auto dx = pointsLeft ? 4.0f : -4.0f;
    chevron.startNewSubPath(cx + dx, cy - 8.0f);
    chevron.lineTo(cx - dx, cy);
    chevron.lineTo(cx + dx, cy + 8.0f);
    g.setColour(colour);
    g.strokePath(chevron,
                 juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

const Artwork::Registration optionsToggle(
    "MenuOptionsToggle.png", 44, 176,
    [](juce::Graphics& g, int width, int height)
    {
        const auto frameHeight = height / 4;
        Artwork::DrawVerticalStrip(
            g, width, frameHeight, 4,
            [width, frameHeight](juce::Graphics& frameGraphics, int frame)
            {
                const auto area = juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width),
                                                         static_cast<float>(frameHeight))
                                      .reduced(4.0f);
                const auto highlighted = (frame % 2) == 1;
                if (frame < 2)
                {
                    frameGraphics.setColour(juce::Colour(highlighted ? 0xffd0d3d6 : 0xffa4a8ad));
                    frameGraphics.fillRoundedRectangle(area, 6.0f);
                    DrawChevron(frameGraphics, area, true, juce::Colour(0xff27292b));
                }
                else
                {
                    const auto colour = juce::Colour(highlighted ? 0xffd0d3d6 : 0xff798086);
                    frameGraphics.setColour(colour);
                    frameGraphics.drawRoundedRectangle(area.reduced(1.0f), 6.0f, 2.0f);
                    DrawChevron(frameGraphics, area, false, colour);
                }
            });
    });
} // namespace
