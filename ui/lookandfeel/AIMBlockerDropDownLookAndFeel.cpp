/*
 * Paints a combo box and its menu as one joined shape, with colours that depend on whether the
 * menu is open. The constructor replaces the base's palette and item size, and the menu takes the
 * fill of the open box. Painting the box also stores the current text colour in this look, and the
 * label, painted after its parent, reads it from there.
 */
#include "AIMBlockerDropDownLookAndFeel.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

namespace
{
constexpr float kCornerSize = 3.0f;
}

AIMBlockerDropDownLookAndFeel::AIMBlockerDropDownLookAndFeel()
{
    m_comboTextColour = juce::Colour(0xFF222426);
    m_comboBackgroundColours[0] = juce::Colour(0xFFA6A6A6);
    m_popupTextColour = juce::Colour(0xFFA6A6A6);
    m_popupBackgroundColour = m_openBackgroundColour;
    m_itemBackgroundColour = juce::Colour(0xFF222426);
    m_tickedItemBackgroundColours[0] = juce::Colour(0xFFA2A4A6);
    m_tickedItemBackgroundColours[1] = juce::Colour(0xFFB0B2B4);

    // The base constructor has already registered its own colours under these ids, so setting the
    // members alone would leave findColour returning the old ones.
    setColour(juce::ComboBox::textColourId, juce::Colour(0xFF222426));
    setColour(juce::ComboBox::arrowColourId, m_comboTextColour);
    setColour(juce::ComboBox::backgroundColourId, m_comboBackgroundColours[0]);
    setColour(juce::PopupMenu::textColourId, m_popupTextColour);
    setColour(juce::PopupMenu::headerTextColourId, m_popupTextColour);
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF323639));

    m_itemHeight = 19;
    // Worked out again because the base's initialiser ran with the base's border of 0, giving 82.
    // With the border of 2 used here it becomes 82 - 4 = 78.
    m_itemWidth = 82 - 2 * getPopupMenuBorderSize();
    m_triangleStyle = 2;
}

void AIMBlockerDropDownLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    juce::Path shape;
    shape.addRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), kCornerSize,
                              kCornerSize, false, false, true, true);
    g.setColour(m_popupBackgroundColour);
    g.fillPath(shape);
    g.setColour(m_popupOutlineColour);
    g.strokePath(shape, juce::PathStrokeType(1.0f));
}

juce::Font AIMBlockerDropDownLookAndFeel::getPopupMenuFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoSemibold)
        .withPointHeight(12.0f);
}

void AIMBlockerDropDownLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int,
                                                 int, int, juce::ComboBox& box)
{
    const auto open = box.isPopupActive();
    box.setMouseCursor(box.isEnabled() ? juce::MouseCursor::PointingHandCursor
                                       : juce::MouseCursor::NormalCursor);

    juce::Path shape;
    // The last two flags round the bottom corners; they are off while the menu is open, so the box
    // meets the menu's square top edge.
    shape.addRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), kCornerSize,
                              kCornerSize, true, true, !open, !open);

    juce::Colour fill;
    if (open)
    {
        setColour(juce::ComboBox::textColourId, m_openTextColour);
        setColour(juce::ComboBox::arrowColourId, m_openTextColour);
        fill = m_openBackgroundColour;
    }
    else
    {
        setColour(juce::ComboBox::textColourId, m_comboTextColour);
        setColour(juce::ComboBox::arrowColourId, m_comboTextColour);
        // isMouseOver(false) ignores child components, so hovering over the text counts only
        // because drawLabel makes the label let the mouse through. The closed fill comes from the
        // colour id, not from m_comboBackgroundColours.
        fill =
            box.isMouseOver(false) ? m_hoverBackgroundColour : findColour(juce::ComboBox::backgroundColourId);
    }

    g.setColour(fill);
    g.fillPath(shape);
    DrawTriangleForComboBox(g, box, 0.33f, 1.5f, 0.2f);
}

void AIMBlockerDropDownLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getParentComponent() == nullptr)
        return;

    // Presses go through the label to the combo box.
    label.setInterceptsMouseClicks(false, false);

    // This is the colour drawComboBox has just chosen for the open or closed state; the label's
    // own colour and font are not used.
    g.setColour(findColour(juce::ComboBox::textColourId));
    g.setFont(getPopupMenuFont());
    g.drawText(
        label.getText(),
        juce::Rectangle<int>(4, 0, juce::jmax(0, label.getWidth() - 4), juce::jmax(1, label.getHeight()) - 1),
        label.getJustificationType(), false);
}
