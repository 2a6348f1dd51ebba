// The frame of the settings popups (the key editor's panel), drawn to be
// stretched by the nine-slice rule: its corners lie within 25 pixels of the
// edges, so that the points (25, 25) and (96, 96) cut the 120 x 120 image into
// fixed corners, stretchable edges and a plain centre.
#include "Artwork.h"

namespace
{
const Artwork::Registration settingsPopup(
    "SettingsPopup.png", 120, 120,
    [](juce::Graphics& g, int width, int height)
    {
        // The panel leaves 8 pixels around it for its shadow; its rounded
        // corners end before the slice points.
        const auto body = juce::Rectangle<float>(8.0f, 6.0f, (float)width - 16.0f, (float)height - 16.0f);
        juce::Path shape;
        shape.addRoundedRectangle(body, 12.0f);
        juce::DropShadow(juce::Colour(0x8c000000), 8, {0, 2}).drawForPath(g, shape);

        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff35373a), 0.0f, body.getY(),
                                               juce::Colour(0xff2c2e30), 0.0f, body.getBottom(), false));
        g.fillPath(shape);
        g.setColour(juce::Colour(0x26ffffff));
        g.strokePath(shape, juce::PathStrokeType(1.0f));
    });
} // namespace
