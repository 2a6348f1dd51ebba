/*
 * Draws the drop-down boxes, their popup lists and the label inside each box. The box itself
 * paints just the ground and the triangle: positionComboBoxText stretches the label over the whole
 * box and hands it the box's title, and drawLabel then uses GetTitledAreas to place title and
 * value side by side. Colours, fonts and the triangle's path are made once in the constructor, so
 * painting does not go back to the style manager. The list and the closed box share one item font.
 */
#include "ComboLookAndFeel.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixLookAndFeel.h"

#include <cmath>

namespace MeterPluginsOrvo
{
namespace
{
/** Half the alpha, rounded to even, for anything drawn inside a disabled component. */
juce::Colour DimmedWhenDisabled(juce::Colour colour, const juce::Component& component)
{
    if (component.isEnabled())
        return colour;
    // An opaque 255 halves to 127.5, which goes to the even 128.
    return colour.withAlpha((juce::uint8)juce::jmin(255.0f, std::nearbyint((float)colour.getAlpha() * 0.5f)));
}
} // namespace

ComboLookAndFeel::ComboLookAndFeel(const VantorOrvoStyleManager& styles)
    : m_tickedItemColour(MeterPluginOrvoGUIConstants::ComboItemTextColour.darker(0.4f)),
      m_textColour(MeterPluginOrvoGUIConstants::ComboTextColour),
      m_titleFont(styles.GetFont("latoregular").withPointHeight(11.0f)),
      m_itemFont(styles.GetFont("latobold").withPointHeight(11.0f))
{
    // A right-angled triangle with 4 px legs, its right angle 2 px inside the designed box's
    // bottom-right corner and that corner rounded.
    const auto w = (float)kBoxWidth, h = (float)kBoxHeight;
    // In the 96 x 19 box the path runs from (90, 17) up to (94, 13), down to (94, 16), round the
    // corner to (93, 17) and back along the bottom edge.
    m_arrow.startNewSubPath(w - 6.0f, h - 2.0f);
    m_arrow.lineTo(w - 2.0f, h - 6.0f);
    m_arrow.lineTo(w - 2.0f, h - 3.0f);
    m_arrow.cubicTo(w - 2.0f, h - 2.45f, w - 2.45f, h - 2.0f, w - 3.0f, h - 2.0f);
    m_arrow.closeSubPath();

    setColour(juce::ComboBox::arrowColourId, MeterPluginOrvoGUIConstants::ComboTextColour);
    // With a see-through background colour the menu window is not treated as opaque, so the
    // corners left out by the rounded ground in drawPopupMenuBackground show what lies behind.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0x00000000));
}

ComboLookAndFeel::~ComboLookAndFeel() = default;

void ComboLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.setColour(m_boxColour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 2.0f);
}

void ComboLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool,
                                         bool isActive, bool isHighlighted, bool isTicked, bool,
                                         const juce::String& text, const juce::String&, const juce::Drawable*,
                                         const juce::Colour*)
{
    // The tick is tested before the highlight, so the chosen item looks the same with the pointer
    // over it.
    if (isTicked)
    {
        g.setColour(m_tickedItemColour);
        g.fillRect(area);
    }
    else if (isHighlighted)
    {
        g.setColour(m_boxColour.brighter(0.1f));
        g.fillRect(area);
    }

    // A ticked row is filled with a darkened text colour, so its text takes the box colour
    // instead. An inactive item gets the disabled colour whether it is ticked or not.
    if (isActive)
        g.setColour(isTicked ? m_boxColour : m_textColour);
    else
        g.setColour(MeterPluginOrvoGUIConstants::DisabledComboTextColour);
    g.setFont(getPopupMenuFont());
    g.drawFittedText(text, area, juce::Justification::centred, 1);
}

void ComboLookAndFeel::getIdealPopupMenuItemSize(const juce::String&, bool, int, int& idealWidth,
                                                 int& idealHeight)
{
    // 96 less the 2 px border on both sides gives 92, so the list with its borders comes out as
    // wide as the designed box.
    idealWidth = kBoxWidth - 2 * getPopupMenuBorderSize();
    idealHeight = kBoxHeight;
}

void ComboLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    g.setColour(m_boxColour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 2.0f);
    // The triangle stays where the designed box has it, whatever the box's size.
    g.setColour(DimmedWhenDisabled(box.findColour(juce::ComboBox::arrowColourId), box));
    g.fillPath(m_arrow);
}

void ComboLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label takes the full box with no border of its own, because drawLabel insets the text
    // itself when there is a title.
    label.setBounds(0, 0, box.getWidth(), box.getHeight());
    label.setFont(getComboBoxFont(box));
    label.setBorderSize({});
    label.setJustificationType(juce::Justification::centred);
    // This title is what makes drawLabel switch to its two-part layout; a box without one keeps
    // the centred text.
    label.setTitle(box.getTitle());
    // A scale of 1 forbids squeezing, so text that is too long is shortened with an ellipsis
    // instead of narrowed.
    label.setMinimumHorizontalScale(1.0f);
    label.setMouseCursor(box.isEnabled() ? juce::MouseCursor::PointingHandCursor
                                         : juce::MouseCursor::NormalCursor);
}

juce::PopupMenu::Options ComboLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label&)
{
    // The list opens at the current choice, and a long list stays in one column.
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(kBoxWidth)
        .withMaximumNumColumns(1)
        .withStandardItemHeight(box.getHeight());
}

juce::Component* ComboLookAndFeel::getParentComponentForMenuOptions(const juce::PopupMenu::Options& options)
{
    // A parent set in the options wins over the window lookup below.
    if (auto* parent = juce::LookAndFeel_V4::getParentComponentForMenuOptions(options))
        return parent;
    return VarnixLookAndFeel::InWindowMenuParent(options);
}

ComboLookAndFeel::TitledAreas ComboLookAndFeel::GetTitledAreas(const juce::String& title,
                                                               juce::Rectangle<int> labelBounds) const
{
    // Eight pixels stay free on each side, and a label narrower than 16 px gets an empty area, not
    // a negative one.
    const juce::Rectangle<int> area(8, 0, juce::jmax(labelBounds.getWidth() - 16, 0),
                                    labelBounds.getHeight());
    // Rounded up so that a fraction of a pixel does not cut the title. It may take half the area
    // at most: in a 96 px label the area is 80, so a 25 px title leaves 55 for the value and a 60
    // px title is held to 40.
    const auto measured = (int)std::ceil(m_titleFont.getStringWidthFloat(title));
    const auto t = juce::jmin(measured, area.getWidth() / 2, area.getWidth());
    return {{area.getX(), 0, t, area.getHeight()},
            {area.getX() + t, 0, area.getWidth() - t, area.getHeight()}};
}

void ComboLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto font = getLabelFont(label);
    const auto colour = DimmedWhenDisabled(m_textColour, label);
    g.setColour(colour);
    g.setFont(font);

    const auto title = label.getTitle();
    juce::Rectangle<int> textArea;
    auto justification = label.getJustificationType();
    TitledAreas areas;
    // Without a title the label's own border and justification apply; with one, both are replaced.
    if (title.isEmpty())
    {
        textArea = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    }
    else
    {
        areas = GetTitledAreas(title, label.getLocalBounds());
        textArea = areas.value;
        justification = juce::Justification::centredRight;
    }

    // A label lower than its font would give 0 lines, so one is the least.
    const auto lines = juce::jmax(1, (int)((float)textArea.getHeight() / font.getHeight()));
    g.drawFittedText(label.getText(), textArea, justification, lines, label.getMinimumHorizontalScale());

    if (title.isNotEmpty())
    {
        // The title is drawn last because it changes the font; the colour set above still applies.
        g.setFont(m_titleFont);
        g.drawFittedText(title, areas.title, juce::Justification::centredLeft, 1,
                         label.getMinimumHorizontalScale());
    }
}
} // namespace MeterPluginsOrvo
