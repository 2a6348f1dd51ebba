/*
 * Draws a compact drop-down in two parts: the closed box, made of a label and a corner triangle,
 * and a popup of fixed-size chips on a rounded panel. Colours that JUCE looks up by id are
 * registered in the constructor and read back while drawing; the remaining ones come straight from
 * the constant members. The bypass flag is a plain field that overrides the closed box's colours
 * and is read at paint time, so whoever changes it must also repaint the box. The popup does not
 * look at it.
 */
#include "CompModeDropDownLookAndFeel.h"

#include "PluginMixerConstants.h"

namespace PMC = PluginMixerConstants;

// Passing false turns off JUCE's automatic triggering on a click. The class has no paint of its
// own, so the popup panel shows through the strip.
CompModeDropDownLookAndFeel::CustomSeparator::CustomSeparator(bool isEnd, int width, int height)
    : juce::PopupMenu::CustomComponent(false), m_isEnd(isEnd), m_width(width), m_height(height)
{
}

void CompModeDropDownLookAndFeel::CustomSeparator::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = m_width;
    idealHeight = m_height;
}

// The colour members have initialisers in the class, so they already hold their values when this
// body copies them into the look's colour table.
CompModeDropDownLookAndFeel::CompModeDropDownLookAndFeel(const juce::Font& popupFont) : m_popupFont(popupFont)
{
    setColour(juce::ComboBox::textColourId, PMC::Riz32uTextColour);
    setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::arrowColourId, PMC::Riz32uTextColour);
    setColour(juce::PopupMenu::textColourId, m_textColour);
    setColour(juce::PopupMenu::headerTextColourId, m_textColour);
    // A transparent popup background makes the menu window non-opaque, so the
    // corners outside the rounded panel stay unpainted.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, m_highlightedBackgroundColour);
    setColour(juce::PopupMenu::highlightedTextColourId, m_highlightedTextColour);
}

// The half-pixel offset puts the 1-pixel outline on pixel centres, which keeps it sharp and inside
// the window: a 48-pixel width gives an area from 0.5 to 47.5, and the stroke covers 0 to 48. The
// clamps avoid a negative size.
void CompModeDropDownLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const auto area =
        juce::Rectangle<float>(0.5f, 0.5f, (float)juce::jmax(width - 1, 0), (float)juce::jmax(height - 1, 0));
    g.setColour(m_popupBackgroundColour);
    g.fillRoundedRectangle(area, m_popupCornerSize);
    g.setColour(m_outlineColour);
    g.drawRoundedRectangle(area, m_popupCornerSize, 1.0f);
}

void CompModeDropDownLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    bool isSeparator, bool isActive, bool isHighlighted,
                                                    bool isTicked, bool hasSubMenu, const juce::String& text,
                                                    const juce::String& shortcutKeyText,
                                                    const juce::Drawable*, const juce::Colour* textColour)
{
    // Plain separators take up their one pixel of height but draw nothing, so the panel shows as a
    // thin gap.
    if (isSeparator)
        return;

    const auto chip = juce::Rectangle<int>(area.getX() + 2, area.getY(), juce::jmax(area.getWidth() - 4, 0),
                                           area.getHeight())
                          .toFloat();
    juce::Colour chipColour, textColourToUse;
    // The tick is tested first, so the current mode looks the same with or without the mouse over
    // it. Its text takes the normal chip colour, which gives dark text on a light chip.
    if (isTicked)
    {
        chipColour = m_tickedBackgroundColour;
        textColourToUse = m_itemBackgroundColour;
    }
    else if (isActive && isHighlighted)
    {
        chipColour = findColour(juce::PopupMenu::highlightedBackgroundColourId);
        textColourToUse = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        chipColour = m_itemBackgroundColour;
        const auto base = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
        // Inactive items keep their colour at half its alpha: an opaque 255 becomes 128. The limit
        // of 255 is applied before the cast to 8 bits, where a larger value would wrap round.
        const auto alpha =
            juce::jmin(255, juce::roundToInt((float)base.getAlpha() * (isActive ? 1.0f : 0.5f)));
        textColourToUse = base.withAlpha((juce::uint8)alpha);
    }
    g.setColour(chipColour);
    g.fillRoundedRectangle(chip, m_itemCornerSize);

    const auto font = getPopupMenuFont();
    g.setFont(font);
    g.setColour(textColourToUse);

    // The margin is a twentieth of the width, at most 5. An item 48 by 17 gets a margin of 2, so
    // its text starts 3 pixels in and has an area of 42 by 15.
    const auto margin = juce::jmin(area.getWidth() / 20, 5);
    auto textArea =
        juce::Rectangle<float>((float)(area.getX() + 1 + margin), (float)(area.getY() + 1),
                               (float)juce::jmax(juce::jmax(area.getWidth() - 2, 0) - 2 * margin, 0),
                               (float)juce::jmax(area.getHeight() - 2, 0));

    // The arrow's size follows the font: with an ascent of 10 it is 6 high, its tip lies 3.6 right
    // of its base, and 6 pixels are cut from the text area so that the name cannot run under it.
    if (hasSubMenu)
    {
        const auto a = 0.6f * font.getAscent();
        const auto aw = juce::jmin(textArea.getWidth(), a);
        const auto x0 = textArea.getRight() - aw;
        const auto cy = textArea.getCentreY();
        juce::Path arrow;
        arrow.startNewSubPath(x0, cy - a / 2.0f);
        arrow.lineTo(x0 + 0.6f * a, cy);
        arrow.lineTo(x0, cy + a / 2.0f);
        g.strokePath(arrow, juce::PathStrokeType(2.0f));
        textArea.removeFromRight(aw);
    }

    // One line is allowed, and a scale of 0 selects JUCE's default limit for squeezing the text
    // before it is shortened.
    g.drawFittedText(text, textArea.getSmallestIntegerContainer(), m_itemJustification, 1, 0.0f);

    // The shortcut shares the name's text area at three quarters of the font height, and stands
    // left of the arrow if there is one.
    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont(font.withHeight(font.getHeight() * 0.75f).withHorizontalScale(0.95f));
        g.drawText(shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

juce::Font CompModeDropDownLookAndFeel::getPopupMenuFont()
{
    return m_popupFont;
}

// The text is ignored, so a long name does not widen the popup but is squeezed by
// drawPopupMenuItem. The standard height passed in is ignored too; the member constant decides.
void CompModeDropDownLookAndFeel::getIdealPopupMenuItemSize(const juce::String&, bool isSeparator, int,
                                                            int& idealWidth, int& idealHeight)
{
    idealWidth = m_idealItemWidth;
    idealHeight = isSeparator ? 1 : m_idealItemHeight;
}

// With no border the first item would touch the panel's rounded edge; the custom separators can
// supply the space at top and bottom.
int CompModeDropDownLookAndFeel::getPopupMenuBorderSize()
{
    return 0;
}

// Paints just the triangle; the name is painted by the box's label through drawLabel. In a box 50
// by 17 the corners are (45, 12), (49, 8) and (49, 12), a right angle towards the bottom right.
void CompModeDropDownLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int,
                                               int, juce::ComboBox& box)
{
    juce::Path triangle;
    triangle.addTriangle((float)width - 5.0f, (float)height - 5.0f, (float)width - 1.0f, (float)height - 9.0f,
                         (float)width - 1.0f, (float)height - 5.0f);
    g.setColour(m_bypassed ? PMC::Riz32uBypassedTextColour : box.findColour(juce::ComboBox::arrowColourId));
    g.fillPath(triangle);
}

juce::Font CompModeDropDownLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return getPopupMenuFont();
}

// The label covers the whole box, triangle corner included. The font is set only when it differs,
// so repeated layouts cause no needless repaint.
void CompModeDropDownLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(0, 0, box.getWidth(), box.getHeight());
    const auto font = getComboBoxFont(box);
    if (label.getFont() != font)
    {
        label.setFont(font);
        label.repaint();
    }
}

// The popup is attached to the box, at least as wide as it, in one column, and opens with the
// current item in view. The direction is a preference, so JUCE may still open it elsewhere when
// space is short.
juce::PopupMenu::Options CompModeDropDownLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                     juce::Label&)
{
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withItemThatMustBeVisible(box.getSelectedId())
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(box.getWidth())
        .withMaximumNumColumns(1)
        .withStandardItemHeight(m_idealItemHeight)
        .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards);
}

// A label without a parent is skipped because the cursor choice reads the parent's enabled state.
// The cursor is set while painting, so it follows a change of that state at the next repaint.
// Bypass wins over the mouse-over colour, which wins over the normal one.
void CompModeDropDownLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getParentComponent() == nullptr)
        return;

    label.setMouseCursor(label.isEnabled() && label.getParentComponent()->isEnabled()
                             ? juce::MouseCursor::PointingHandCursor
                             : juce::MouseCursor::NormalCursor);

    juce::Colour colour;
    if (m_bypassed)
        colour = PMC::Riz32uBypassedTextColour;
    else if (label.isMouseOverOrDragging())
        colour = PMC::Riz32uMouseOverTextColour;
    else
        colour = label.findColour(juce::ComboBox::textColourId);

    g.setFont(label.getFont());
    g.setColour(colour);
    g.drawFittedText(label.getText(), label.getLocalBounds(), m_itemJustification, 1, 0.0f);
}

// The caller owns the returned strip. It is 2 pixels high, while an ordinary separator item is 1.
std::unique_ptr<juce::PopupMenu::CustomComponent> CompModeDropDownLookAndFeel::CreateStartCustomSeparator()
{
    return std::make_unique<CustomSeparator>(false, m_idealItemWidth, 2);
}

std::unique_ptr<juce::PopupMenu::CustomComponent> CompModeDropDownLookAndFeel::CreateEndCustomSeparator()
{
    return std::make_unique<CustomSeparator>(true, m_idealItemWidth, 2);
}
