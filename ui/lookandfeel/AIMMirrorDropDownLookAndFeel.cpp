/*
 * Draws a combo box's face and its list of routes, whose item texts carry badges after a
 * separator. SplitItemText takes such a text apart; ItemWidthFor measures the name it returns, and
 * drawPopupMenuItem paints the name and badges, so the column widths and the inset must stay the
 * same in both. The widest item's width then goes through WidestItemWidth into the placing of the
 * open list. The public fields are read at each measuring or drawing call, with m_largeItems
 * choosing the item size and m_dimmed the look of the closed box.
 */
#include "AIMMirrorDropDownLookAndFeel.h"

#include "AIMGUIConstants.h"
#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

AIMMirrorDropDownLookAndFeel::AIMMirrorDropDownLookAndFeel()
{
    m_triangleInset = 2.0f;
    m_triangleStyle = 2;

    setColour(juce::TextButton::textColourOnId, juce::Colour(0xFF101214));
    setColour(juce::TextButton::textColourOffId,
              AIMGUIConstants::kcMirrorRouteComboTextColour.withMultipliedAlpha(0.4f));
    setColour(juce::ComboBox::textColourId, AIMGUIConstants::kcMirrorRouteComboTextColour);
    setColour(juce::ComboBox::backgroundColourId, AIMGUIConstants::kcMirrorRouteComboBgColour);
    setColour(juce::ComboBox::arrowColourId, AIMGUIConstants::kcStripLabelTextColour);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF323639));
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xFFD9D9D9));
}

juce::Font AIMMirrorDropDownLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoBold)
        .withPointHeight(0.7f * static_cast<float>(buttonHeight));
}

juce::Font AIMMirrorDropDownLookAndFeel::getPopupMenuFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoSemibold)
        .withPointHeight(12.0f);
}

void AIMMirrorDropDownLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int,
                                                             int& idealWidth, int& idealHeight)
{
    idealWidth = isSeparator ? IdealItemWidth() : ItemWidthFor(text);
    // Index 0 holds the large size, so by default items are 40 high with m_largeItems set and 20
    // without, while a separator is 2 high.
    idealHeight = isSeparator ? m_separatorHeight : m_itemHeights[m_largeItems ? 0 : 1];
}

int AIMMirrorDropDownLookAndFeel::ItemWidthFor(const juce::String& text)
{
    // The radio, badge and chevron columns come first; the name gets the rest, and an item
    // grows rather than cut a name short, so that outputs named alike stay told apart.
    const auto inset = m_separatorHeight + 1;
    // Only the name is measured, in the font drawPopupMenuItem draws it with. Rounding up keeps a
    // fraction of a pixel from clipping the last letter.
    const auto nameWidth =
        static_cast<int>(std::ceil(getPopupMenuFont().getStringWidthFloat(SplitItemText(text).name)));
    // With the default inset of 3 this is the name's width plus 112 (6 for the insets, 100 for the
    // columns, 6 at the end), so a normal item grows beyond 166 once its name is wider than 54.
    return juce::jmax(IdealItemWidth(), 2 * inset + kLeadingColumnsWidth + nameWidth + kNameEndGap);
}

int AIMMirrorDropDownLookAndFeel::WidestItemWidth(juce::ComboBox& box)
{
    // Starting from the look's own item width gives a box without items a usable result.
    auto widest = IdealItemWidth();
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = juce::jmax(widest, ItemWidthFor(box.getItemText(i)));
    return widest;
}

juce::Font AIMMirrorDropDownLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // Only the typeface matters here: the 12 points of getPopupMenuFont are replaced below by a
    // share of the box's height.
    const auto font = m_dimmed
                          ? VantorOrvoStyleManager::GetInstance().GetFont(VantorOrvo::FontNames::LatoItalic)
                          : getPopupMenuFont();
    return font.withPointHeight(m_fontHeightRatio * static_cast<float>(box.getHeight()));
}

void AIMMirrorDropDownLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The base goes first so that the bounds and alpha set below have the last word.
    AIMDropDownLookAndFeel::positionComboBoxText(box, label);
    // The route's name stays between the pre/post dot at the left and the arrow in the top-right
    // corner, trimmed alike on both sides so that it stays centred on the face.
    const auto width = box.getWidth(), height = box.getHeight();
    // This is the right edge of the dot that drawComboBox paints, in whole pixels: a box 20 high
    // gives 7 + 5 = 12, and the extra pixel in the trim covers the dot's real edge at 12.5.
    const auto dotRight = (height - 5) / 2 + 5;
    // The three factors must equal those drawComboBox passes to DrawTriangleForComboBox, or the
    // name is trimmed for an arrow that is drawn elsewhere.
    const auto arrowLeft = (int)std::floor(
        GetComboBoxTriangle((float)width, (float)height, 0.33f, 1.5f, 0.2f).getBounds().getX());
    const auto trim = juce::jmax(dotRight + 1, width - arrowLeft + 1);
    // No more than half the width goes from each side, so a very narrow box shrinks the label to
    // nothing instead of giving it a negative width.
    label.setBounds(box.getLocalBounds().reduced(juce::jmin(trim, width / 2), 0));
    const auto alpha = m_dimmed ? 0.5f : 1.0f;
    if (!juce::approximatelyEqual(label.getAlpha(), alpha))
        label.setAlpha(alpha);
}

// The target area moves sideways by half the difference between the box and its widest item: for a
// box 100 wide and items of 166 that is (100 - 166) / 2 = -33, so the list begins 33 pixels left
// of the box.
juce::PopupMenu::Options AIMMirrorDropDownLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                      juce::Label& label)
{
    // The menu is centred on the box and opens upwards.
    return AIMDropDownLookAndFeel::getOptionsForComboBoxPopupMenu(box, label)
        .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::upwards)
        .withTargetScreenArea(
            box.getScreenBounds().translated((box.getWidth() - WidestItemWidth(box)) / 2, 0));
}

void AIMMirrorDropDownLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int,
                                                int, juce::ComboBox& box)
{
    auto background = findColour(juce::ComboBox::backgroundColourId);
    // Passing true counts the pointer over child components too, so the box stays bright while the
    // pointer is on its name label.
    if (box.isEnabled() && (box.isMouseOverOrDragging(true) || box.isPopupActive()))
        background = background.brighter(0.4f);
    g.setColour(background);
    g.fillRect(0, 0, width, height);

    if (!m_indicatorColour.isTransparent() && !m_dimmed)
    {
        // The dot is as far from the left edge as from the top: 7.5 pixels in a box 20 high.
        const auto xy = static_cast<float>(height - 5) / 2.0f;
        g.setColour(m_indicatorColour);
        g.fillEllipse(xy, xy, 5.0f, 5.0f);
    }

    DrawTriangleForComboBox(g, box, 0.33f, 1.5f, 0.2f);

    // The shadow is painted last so that it falls across the background, the dot and the arrow
    // alike. It fades from the top colour to the bottom one over 6 pixels.
    g.setGradientFill(
        juce::ColourGradient(m_shadowTopColour, 0.0f, 0.0f, m_shadowBottomColour, 0.0f, 6.0f, false));
    g.fillRect(0, 0, width, 6);
}

// "Main<--Mic#None" gives the name "Main" and two badges, "Mic" and a blank one. A text without
// the route separator is all name and has no badges.
AIMMirrorDropDownLookAndFeel::ItemText
AIMMirrorDropDownLookAndFeel::SplitItemText(const juce::String& text) const
{
    ItemText split;
    const auto at = text.indexOf(m_routeSeparator);
    if (at < 0)
    {
        split.name = text;
        return split;
    }
    split.name = text.substring(0, at);
    // addTokens breaks at any single character of m_tokenSeparator, unlike m_routeSeparator, which
    // has to match as a whole.
    split.badges.addTokens(text.substring(at + m_routeSeparator.length()), m_tokenSeparator, {});
    // "None" is removed whatever its case. A badge left blank stays in the array, so the one after
    // it keeps its place in the lower row.
    for (auto& badge : split.badges)
        badge = badge.replace("None", {}, true).trim();
    return split;
}

void AIMMirrorDropDownLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                     bool isSeparator, bool isActive, bool isHighlighted,
                                                     bool isTicked, bool, const juce::String& text,
                                                     const juce::String&, const juce::Drawable*,
                                                     const juce::Colour* textColour)
{
    if (isSeparator)
        return;

    const auto item = SplitItemText(text);
    // The inset has to match the one in ItemWidthFor, which adds it twice to the item's width.
    const auto inset = m_separatorHeight + 1;
    const juce::Rectangle<int> r(area.getX() + inset, area.getY(), juce::jmax(0, area.getWidth() - 2 * inset),
                                 juce::jmax(0, area.getHeight()));

    juce::Colour fill, colour;
    // The tick is tested first, so the current route looks the same under the pointer. The
    // caller's textColour counts only in the last branch.
    if (isTicked)
    {
        fill = m_tickedBackgroundColour;
        colour = m_tickedTextColour;
    }
    else if (isHighlighted && isActive)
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
    g.fillRect(r);

    // Columns from the left: radio, badges, a gap, the chevron, a gap, the name.
    auto columns = r;
    // With the default inset the radio column starts 3 pixels into the item, the badges at 33, the
    // chevron at 91 and the name at 103. In an item too narrow for them all, the later columns
    // shrink to zero width.
    const auto radio = columns.removeFromLeft(juce::jmin(columns.getWidth(), kRadioWidth));
    const auto badges = columns.removeFromLeft(juce::jmin(columns.getWidth(), kBadgeWidth));
    columns.removeFromLeft(juce::jmin(columns.getWidth(), kGap));
    const auto chevronGap = columns.removeFromLeft(juce::jmin(columns.getWidth(), kGap));
    columns.removeFromLeft(juce::jmin(columns.getWidth(), kGap));
    const auto nameColumn = columns;

    const juce::Rectangle<float> circle(
        static_cast<float>(radio.getX()) + static_cast<float>(radio.getWidth() - 14) / 2.0f,
        static_cast<float>(r.getY()) + static_cast<float>(r.getHeight() - 14) / 2.0f, 14.0f, 14.0f);
    g.setColour(colour);
    g.drawEllipse(circle, 1.1f);
    // The 6 pixel dot sits in the middle of the 14 pixel ring, with 4 on each side.
    if (isTicked)
        g.fillEllipse(circle.getX() + 4.0f, circle.getY() + 4.0f, 6.0f, 6.0f);

    g.setFont(getPopupMenuFont());
    g.drawText(item.name, nameColumn, juce::Justification::centredLeft, false);

    // A route with no badge text gets neither pills nor a chevron, though its name still starts in
    // the same column as the others.
    if (item.badges.joinIntoString({}).isEmpty())
        return;

    // 26 is two pills of 12 and a gap of 2. With 12, the first pill uses up `remaining`, so
    // further badges get a height of zero and no text.
    const auto blockHeight = m_largeItems ? 26 : 12;
    auto remaining = blockHeight;
    auto y = r.getY() + (r.getHeight() - blockHeight) / 2;
    const auto pillX = badges.getX() + (badges.getWidth() - kBadgeWidth) / 2;
    g.setFont(getPopupMenuFont().withPointHeight(11.0f));
    for (const auto& badge : item.badges)
    {
        const auto pillHeight = juce::jmin(remaining, 12);
        const juce::Rectangle<int> pill(pillX, y, kBadgeWidth, pillHeight);
        // withAlpha sets the alpha outright, so the pills of an inactive item are not faded by the
        // halving above.
        g.setColour(colour.withAlpha(static_cast<juce::uint8>(0x99)));
        g.fillRoundedRectangle(pill.toFloat(), 3.0f);
        if (badge.isNotEmpty() && pillHeight > 0)
        {
            g.setColour(m_itemBackgroundColour);
            // A source's name narrows to fit its pill rather than lose its last letters.
            g.drawFittedText(badge, pill.reduced(2, 0), juce::Justification::centred, 1, 0.6f);
        }
        remaining -= pillHeight;
        const auto gap = juce::jmin(remaining, 2);
        remaining -= gap;
        y += pillHeight + gap;
    }

    // The chevron is 6 wide and 10 high, so these offsets centre it in its gap and on the row.
    const auto cx = static_cast<float>(chevronGap.getCentreX()) - 3.0f;
    const auto cy = static_cast<float>(r.getCentreY()) - 5.0f;
    juce::Path chevron;
    chevron.startNewSubPath(cx, cy);
    chevron.lineTo(cx + 6.0f, cy + 5.0f);
    chevron.lineTo(cx, cy + 10.0f);
    g.setColour(colour);
    g.strokePath(chevron,
                 juce::PathStrokeType(1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

std::unique_ptr<AIMDropDownLookAndFeel::CustomSeparator>
AIMMirrorDropDownLookAndFeel::CreateStartCustomSeparator()
{
    // The height is the same as the item inset in drawPopupMenuItem; the first argument is what
    // sets this apart from the end separator.
    return std::make_unique<CustomSeparator>(false, m_separatorHeight + 1);
}

std::unique_ptr<AIMDropDownLookAndFeel::CustomSeparator>
AIMMirrorDropDownLookAndFeel::CreateEndCustomSeparator()
{
    return std::make_unique<CustomSeparator>(true, m_separatorHeight + 1);
}
