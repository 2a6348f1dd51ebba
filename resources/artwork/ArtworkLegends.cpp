// A legend is laid out once, with the glyph arrangement drawText itself uses, so the ink noted is
// the ink drawn.
#include "ArtworkLegends.h"

namespace ArtworkLegends
{
namespace
{
std::vector<Place>& Current()
{
    // Made on first use and shared by Draw, Begin and Noted, so the notes of one picture are held
    // at a time.
    static std::vector<Place> places;
    return places;
}

juce::GlyphArrangement Layout(const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                              juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // The line is laid out at the origin and moved into the area afterwards. A text wider than the
    // area is shortened with an ellipsis, so not all its letters need have ink.
    glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, area.getWidth(), true);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(),
                         area.getHeight(), justification);
    return glyphs;
}
} // namespace

juce::Rectangle<float> InkOf(const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                             juce::Justification justification)
{
    juce::Path outline;
    Layout(font, text, area, justification).createPath(outline);
    return outline.getBounds();
}

void Draw(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
          juce::Justification justification)
{
    const auto glyphs = Layout(g.getCurrentFont(), text, area, justification);
    glyphs.draw(g);
    juce::Path outline;
    glyphs.createPath(outline);
    // The full text is noted even where the glyphs were shortened.
    Current().push_back({text, outline.getBounds()});
}

void Begin()
{
    Current().clear();
}

const std::vector<Place>& Noted()
{
    // The reference is to the live list: the next Begin empties it.
    return Current();
}
} // namespace ArtworkLegends
