#pragma once

// A software renderer that also notes every glyph painted through it, with its place: what a
// caption looks like on screen, letter by letter, including letters a clip region would hide.

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Glyph
    {
        int number;
        /** The letter's outline bounds, in the painted component's coordinates. */
        juce::Rectangle<float> bounds;
        juce::Font font;
        /** Where the glyph's baseline starts, in the painted component's coordinates. */
        juce::Point<float> origin;
    };

    explicit GlyphRecorder(const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer(image) {}

    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override
    {
        const auto font = getFont();
        juce::Path outline;
        if (auto typeface = font.getTypefacePtr())
            typeface->getOutlineForGlyph(glyphNumber, outline);
        outline.applyTransform(
            juce::AffineTransform::scale(font.getHeight() * font.getHorizontalScale(), font.getHeight())
                .followedBy(transform));
        m_glyphs.push_back(
            {glyphNumber, outline.getBounds(), font, juce::Point<float>().transformedBy(transform)});
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyphNumber, transform);
    }

    /** Paints a component (and its children) as the screen would show it, noting its glyphs. */
    static std::vector<Glyph> Paint(juce::Component& component)
    {
        juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                          juce::jmax(1, component.getHeight()), true);
        GlyphRecorder recorder(image);
        {
            juce::Graphics g(recorder);
            component.paintEntireComponent(g, false);
        }
        return recorder.m_glyphs;
    }

    /** The glyphs a text is made of in a font, in order, spaces left out as painting leaves
        them out. */
    static std::vector<int> GlyphsOf(const juce::String& text, const juce::Font& font)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        if (auto typeface = font.getTypefacePtr())
            typeface->getGlyphPositions(text, numbers, offsets);
        std::vector<int> glyphs;
        auto character = text.getCharPointer();
        for (const auto number : numbers)
        {
            const auto c = character.getAndAdvance();
            if (!juce::CharacterFunctions::isWhitespace(c))
                glyphs.push_back(number);
        }
        return glyphs;
    }

    std::vector<Glyph> m_glyphs;
};
