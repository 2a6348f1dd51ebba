/*
 * Draws a button as a picture and a caption in two rectangles fixed at construction, so the
 * position and size passed to drawImageButton are ignored. The picture goes first and the caption
 * over it. GetLabelColour picks the caption colour by toggle state and scales only its alpha for
 * disabled or hovered buttons.
 */
#include "VantorImageButtonWithLabelLookAndFeel.h"

#include "DrawnSizeImages.h"
#include "VantorImageButton.h"

#include <cmath>

VantorImageButtonWithLabelLookAndFeel::VantorImageButtonWithLabelLookAndFeel(const juce::Font& font,
                                                                             juce::Rectangle<int> imageBounds,
                                                                             juce::Rectangle<int> labelBounds)
    : m_font(font), m_imageBounds(imageBounds), m_labelBounds(labelBounds)
{
    // A colour set on the button itself under these ids wins, since findColour looks there before
    // it asks the look.
    setColour(juce::TextButton::textColourOffId, juce::Colour(0x66ffffff));
    setColour(juce::TextButton::textColourOnId, juce::Colour(0x99ffffff));
}

juce::Colour VantorImageButtonWithLabelLookAndFeel::GetLabelColour(juce::Button& button) const
{
    auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId);

    // Disabled is tested first, so hover never brightens a disabled caption. With the default on
    // colour, alpha 153 becomes 76.5 and then 76 when disabled, or 229.5 and then 230 under the
    // mouse. The cap at 255 matters from alpha 171 up, where the product no longer fits a byte.
    float factor = 1.0f;
    if (!button.isEnabled())
        factor = 0.5f;
    else if (m_highlightOnHover && (button.isMouseOver(true) || button.isMouseButtonDown(true)))
        factor = 1.5f;
    else
        return colour;

    // Halves round to even, as the product is rounded in floating point.
    const auto alpha = juce::jmin(255.0f, std::nearbyint((float)colour.getAlpha() * factor));
    return colour.withAlpha((juce::uint8)alpha);
}

void VantorImageButtonWithLabelLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image, int, int,
                                                            int, int, const juce::Colour& overlayColour,
                                                            float imageOpacity, juce::ImageButton& button)
{
    if (image != nullptr)
        VantorImageButton::DrawPicture(g, *image, m_imageBounds, overlayColour, imageOpacity, button);

    const auto text = button.getButtonText();
    if (text.isEmpty())
        return;

    g.setColour(GetLabelColour(button));

    // At most two lines, never squeezed (minimum horizontal scale 1), with the
    // lines 2 px closer together than the font's height.
    juce::GlyphArrangement glyphs;
    const auto area = m_labelBounds.toFloat();
    glyphs.addFittedText(m_font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         m_labelJustification, 2, 1.0f);

    // Each distinct baseline is one line of text, so after sorting an index here is a line number
    // from the top. The array is filled before any glyph moves, and each glyph is looked up before
    // its own move, so the exact float comparison still matches.
    juce::Array<float> baselines;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        baselines.addIfNotAlreadyThere(glyphs.getGlyph(i).getBaselineY());
    baselines.sort();

    if (baselines.size() > 1)
    {
        // With two vertically centred lines centring is 1: the first moves down 1 px, the second
        // up 1 px, and the block keeps its middle. Otherwise the first stays and the second moves
        // up 2 px.
        constexpr float lineSpacing = -2.0f;
        const auto centring = m_labelJustification.testFlags(juce::Justification::verticallyCentred)
                                  ? -lineSpacing * (float)(baselines.size() - 1) * 0.5f
                                  : 0.0f;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            const auto line = baselines.indexOf(glyphs.getGlyph(i).getBaselineY());
            glyphs.moveRangeOfGlyphs(i, 1, 0.0f, lineSpacing * (float)line + centring);
        }
    }

    glyphs.draw(g);
}
