/*
 * Draws flat combo boxes and compact menus from a set of public colours and sizes, some read
 * directly while painting and some through colour ids filled in by the constructor. Box and item
 * fonts are scaled from the height they are drawn in, so text follows the layout. The label covers
 * the whole box and is painted over it, with text that an optional provider can replace.
 */
#include "AIMDropDownLookAndFeel.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

AIMDropDownLookAndFeel::CustomSeparator::CustomSeparator(bool isEnd, int height)
    : juce::PopupMenu::CustomComponent(false), m_isEnd(isEnd), m_height(height)
{
}

void AIMDropDownLookAndFeel::CustomSeparator::getIdealSize(int&, int& idealHeight)
{
    // The width is left as the caller set it, so the band never widens a menu by itself.
    idealHeight = m_height;
}

AIMDropDownLookAndFeel::AIMDropDownLookAndFeel()
{
    // These are copies: a later change to m_popupTextColour or m_highlightColour does not reach
    // the ids, which need their own setColour call. Members read while painting, such as
    // m_itemBackgroundColour, take effect at the next paint.
    setColour(juce::ComboBox::textColourId, m_comboTextColour);
    setColour(juce::ComboBox::backgroundColourId, m_comboBackgroundColours[0]);
    setColour(juce::ComboBox::outlineColourId, m_highlightColour);
    setColour(juce::ComboBox::arrowColourId, juce::Colour(0x8095A0A6));
    setColour(juce::PopupMenu::textColourId, m_popupTextColour);
    setColour(juce::PopupMenu::headerTextColourId, m_popupTextColour);
    // JUCE makes the menu window opaque when this colour is opaque; a transparent one lets what
    // lies behind show outside the rounded corners.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, m_highlightColour);
    setColour(juce::PopupMenu::highlightedTextColourId, m_popupHighlightedTextColour);
}

void AIMDropDownLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // The half-pixel inset puts the one-pixel outline on whole pixels: at width 82 it runs from
    // 0.5 to 81.5, and its stroke covers 0 to 1 and 81 to 82.
    const juce::Rectangle<float> area(0.5f, 0.5f, juce::jmax(0.0f, static_cast<float>(width) - 1.0f),
                                      juce::jmax(0.0f, static_cast<float>(height) - 1.0f));
    g.setColour(m_popupBackgroundColour);
    g.fillRoundedRectangle(area, m_popupCornerSize);
    g.setColour(m_popupOutlineColour);
    g.drawRoundedRectangle(area, m_popupCornerSize, 1.0f);
}

void AIMDropDownLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                               bool isSeparator, bool isActive, bool isHighlighted,
                                               bool isTicked, bool hasSubMenu, const juce::String& text,
                                               const juce::String& shortcutKeyText, const juce::Drawable*,
                                               const juce::Colour* textColour)
{
    if (isSeparator)
        return;

    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto highlighted = isHighlighted && isActive;

    juce::Colour fill, colour;
    // The tick is tested first, so a ticked item keeps its own fill and text colour even when
    // highlighted, and ignores textColour. An inactive item never counts as highlighted.
    if (isTicked)
    {
        fill = m_tickedItemBackgroundColours[highlighted ? 1 : 0];
        colour = m_itemBackgroundColour;
    }
    else if (highlighted)
    {
        fill = findColour(juce::PopupMenu::highlightedBackgroundColourId);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        fill = m_itemBackgroundColour;
        colour = (textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId))
                     .withMultipliedAlpha(isActive ? 1.0f : 0.5f);
    }
    g.setColour(fill);
    g.fillRect(x + 2, y, juce::jmax(0, w - 4), juce::jmax(0, h));

    const auto font = getPopupMenuFont().withPointHeight(m_fontHeightRatio * static_cast<float>(h));
    // Integer division, capped at 5: an item 82 wide gets an inset of 4 and a text width of 80 - 8
    // = 72, while from 100 upwards the inset stays 5.
    const auto inset = juce::jmin(w / 20, 5);
    juce::Rectangle<int> textArea(x + 1 + inset, y + 1, juce::jmax(0, juce::jmax(0, w - 2) - 2 * inset),
                                  juce::jmax(0, h - 2));

    g.setColour(colour);
    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * font.getAscent();
        const auto arrowWidth = juce::jmin(static_cast<float>(textArea.getWidth()), arrowHeight);
        const auto x0 = static_cast<float>(textArea.getRight()) - arrowWidth;
        const auto cy = static_cast<float>(textArea.getCentreY());
        // Taken off before the text is drawn, so the text is fitted beside the arrow and not under
        // it.
        textArea.removeFromRight(static_cast<int>(arrowWidth));

        juce::Path arrow;
        arrow.startNewSubPath(x0, cy - arrowHeight / 2.0f);
        arrow.lineTo(x0 + 0.6f * arrowHeight, cy);
        arrow.lineTo(x0, cy + arrowHeight / 2.0f);
        g.strokePath(arrow,
                     juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setFont(font);
    g.drawFittedText(text, textArea, juce::Justification(m_itemJustification), 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont(font.withHeight(font.getHeight() * 0.75f).withHorizontalScale(0.95f));
        g.drawText(shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

juce::Font AIMDropDownLookAndFeel::getPopupMenuFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoBold)
        .withPointHeight(14.0f);
}

void AIMDropDownLookAndFeel::getIdealPopupMenuItemSize(const juce::String&, bool isSeparator, int,
                                                       int& idealWidth, int& idealHeight)
{
    // The standard height argument is ignored; m_itemHeight decides, and a separator is a single
    // pixel row that drawPopupMenuItem leaves unpainted.
    idealWidth = m_itemWidth;
    idealHeight = isSeparator ? 1 : m_itemHeight;
}

void AIMDropDownLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    // Children count here because the label fills the box and would otherwise hide the hover from
    // it.
    const auto active = box.isMouseOverOrDragging(true) || box.isPopupActive();
    g.setColour(m_comboBackgroundColours[active ? 1 : 0]);
    g.fillRect(0, 0, width, height);
    g.setColour(findColour(juce::ComboBox::outlineColourId));
    g.drawRect(0, 0, width, height, 1);
    DrawTriangleForComboBox(g, box, 0.3f, 1.5f, 0.2f);
}

juce::Font AIMDropDownLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // The point height set by getPopupMenuFont is replaced: a box 20 high gives 0.6 * 20 = 12.
    return getPopupMenuFont().withPointHeight(m_fontHeightRatio * static_cast<float>(box.getHeight()));
}

void AIMDropDownLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(0, 0, box.getWidth(), box.getHeight());
    // drawLabel paints with the label's stored font, so it has to be set again whenever the box is
    // laid out.
    label.setFont(getComboBoxFont(box));
}

juce::PopupMenu::Options AIMDropDownLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                juce::Label&)
{
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(box.getWidth() + 2)
        .withMaximumNumColumns(1)
        .withStandardItemHeight(m_itemHeight);
}

void AIMDropDownLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getParentComponent() == nullptr)
        return;

    const auto enabled = label.isEnabled();
    label.setMouseCursor(enabled ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    auto colour = label.findColour(juce::Label::textColourId);
    if (enabled && label.isMouseOverOrDragging(false))
        colour = colour.brighter(0.3f);
    // withAlpha replaces the alpha instead of scaling it, so a text colour with alpha 0xDD is
    // still drawn fully opaque when enabled.
    colour = colour.withAlpha(enabled ? 1.0f : 0.33f);

    g.setColour(colour);
    g.setFont(label.getFont());
    g.drawFittedText(GetTextForComboLabel(label),
                     getLabelBorderSize(label).subtractedFrom(label.getLocalBounds()),
                     label.getJustificationType(), 1);
}

std::unique_ptr<AIMDropDownLookAndFeel::CustomSeparator> AIMDropDownLookAndFeel::CreateStartCustomSeparator()
{
    return std::make_unique<CustomSeparator>(false, 2);
}

std::unique_ptr<AIMDropDownLookAndFeel::CustomSeparator> AIMDropDownLookAndFeel::CreateEndCustomSeparator()
{
    return std::make_unique<CustomSeparator>(true, 2);
}

juce::String AIMDropDownLookAndFeel::GetTextForComboLabel(juce::Label& label)
{
    // Asked again at each paint and never stored in the label, so the box's own text stays
    // unchanged. An empty provider falls back to that text.
    return m_comboLabelTextProvider ? m_comboLabelTextProvider(label) : label.getText();
}
