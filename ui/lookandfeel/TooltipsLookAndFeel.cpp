/*
 * Paints popup menus as a rounded panel with centred item texts and a header strip, from sizes and
 * colours held in public members. These are read at each call, so a change shows at the next
 * paint. The framework asks for the item size first and then has the panel, the headers and the
 * items painted into the areas that result.
 */
#include "TooltipsLookAndFeel.h"

#include "FontCache.h"

#include <BinaryData.h>

namespace Vantor
{
TooltipsLookAndFeel::TooltipsLookAndFeel()
{
    // Only the rounded panel is to be seen, not the menu window behind it.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0x00FFFFFF));
}

void TooltipsLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const auto t = static_cast<float>(m_outlineThickness);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    // The outline is what remains visible of a full-size fill once the inner panel covers it. With
    // a thickness of 1, a menu 120 wide gets an inner panel 118 wide at offset 1, its radius 3 - 1
    // = 2 so that the band stays even around the corners.
    g.setColour(m_outlineColour);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, m_cornerSize);
    g.setColour(m_backgroundColour);
    g.fillRoundedRectangle(t, t, juce::jmax(0.0f, w - 2.0f * t), juce::jmax(0.0f, h - 2.0f * t),
                           m_cornerSize - t);
}

void TooltipsLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool,
                                            bool isActive, bool isHighlighted, bool isTicked, bool,
                                            const juce::String& text, const juce::String&,
                                            const juce::Drawable*, const juce::Colour*)
{
    const auto t = m_outlineThickness;
    // The item is inset by twice the outline at the left and right, and the whole height reduction
    // falls at the bottom: a 120 by 24 item gives 116 by 22, starting at the item's top.
    const juce::Rectangle<int> textArea(area.getX() + 2 * t, area.getY(),
                                        juce::jmax(0, area.getWidth() - 4 * t),
                                        juce::jmax(0, area.getHeight() - 2 * t));

    juce::Colour fill = juce::Colours::transparentBlack;
    juce::Colour textColour = m_textColour;
    // The combined state has to be tested before the single ones, or a ticked item would not react
    // to the pointer.
    if (isTicked && isHighlighted)
    {
        fill = m_tickedColour.brighter(0.2f);
        textColour = m_tickedTextColour;
    }
    else if (isTicked)
    {
        fill = m_tickedColour;
        textColour = m_tickedTextColour;
    }
    else if (isHighlighted)
    {
        fill = m_highlightColour;
        textColour = m_textColour.brighter(0.5f);
    }

    if (!isActive)
    {
        // withAlpha would turn the transparent fill into a quarter-strength black, so a fill that
        // is not there is left alone.
        fill = fill.isTransparent() ? fill : fill.withAlpha(static_cast<juce::uint8>(0x40));
        textColour = textColour.withAlpha(static_cast<juce::uint8>(0x40));
    }

    if (!fill.isTransparent())
    {
        g.setColour(fill);
        g.fillRect(textArea);
    }

    g.setColour(textColour);
    g.setFont(getPopupMenuFont());
    g.drawText(text, textArea, juce::Justification::centred, false);
}

void TooltipsLookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                     const juce::String& sectionName)
{
    // The strip ends one outline thickness above the area's bottom, 23 of 24 pixels; jmin keeps
    // the height from going negative.
    const auto strip =
        area.withHeight(area.getHeight() - juce::jmin(area.getHeight(), m_outlineThickness)).toFloat();

    juce::Path path;
    // Only the two top corners are rounded, to follow the panel's.
    path.addRoundedRectangle(strip.getX(), strip.getY(), strip.getWidth(), strip.getHeight(), m_cornerSize,
                             m_cornerSize, true, true, false, false);
    g.setColour(m_outlineColour);
    g.fillPath(path);

    g.setColour(m_tickedTextColour);
    g.setFont(getPopupMenuFont());
    g.drawText(sectionName.toUpperCase(), strip, juce::Justification::centred, false);
}

juce::Font TooltipsLookAndFeel::getPopupMenuFont()
{
    return FontCache::GetFont(BinaryData::LatoBold_ttf, static_cast<size_t>(BinaryData::LatoBold_ttfSize))
        .withPointHeight(m_fontPointHeight);
}

void TooltipsLookAndFeel::getIdealPopupMenuItemSize(const juce::String&, bool, int, int& idealWidth,
                                                    int& idealHeight)
{
    // The text and the separator flag have no influence: a text wider than the item is cut off
    // when drawn, not given more room.
    idealWidth = m_idealItemWidth;
    idealHeight = m_idealItemHeight;
}
} // namespace Vantor
