/*
 * Paints option buttons, the combo boxes that go with them and their menus, in a primary or a
 * secondary colour set fixed at construction. drawButtonText lays out the indicator area, a gap
 * and the caption from the left and takes the indicator's shapes from GetIndicator.
 * getTextButtonWidthToFitText adds up those same parts, so a change to the layout has to be made
 * in both. A button connected on its right rounds only its left corners and the combo box only its
 * right ones, which lets the two join into one shape.
 */
#include "OptionButtonLookAndFeel.h"

#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"

// The indicator area is 10 pixels wider than the indicator, so one of 16 gets 26 and sits 5 pixels
// in from either side.
OptionButtonLookAndFeel::OptionButtonLookAndFeel(bool isPrimary, int indicatorSize, float fontHeight,
                                                 int textGap)
    : m_isPrimary(isPrimary), m_indicatorSize(indicatorSize), m_textGap(textGap),
      m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont(VantorOrvo::FontNames::LatoBold)
                 .withPointHeight(fontHeight)
                 .withExtraKerningFactor(0.02f)),
      m_menuBackground(isPrimary ? PageOptionsConstants::PrimaryButtonOnColour
                                 : PageOptionsConstants::SecondaryButtonOnColour),
      m_indicatorAreaWidth(indicatorSize + 10)
{
    using namespace PageOptionsConstants;
    const auto onText = isPrimary ? PrimaryButtonOnTextColour : SecondaryButtonOnTextColour;
    const auto onColour = isPrimary ? PrimaryButtonOnColour : SecondaryButtonOnColour;

    m_triangleStyle = 0;
    setColour(juce::TextButton::textColourOffId, ButtonOffTextColour);
    setColour(juce::TextButton::textColourOnId, onText);
    setColour(juce::TextButton::buttonColourId, isPrimary ? PrimaryButtonColour : SecondaryButtonColour);
    setColour(juce::TextButton::buttonOnColourId, onColour);
    // positionComboBoxText hides the label as well, so no text shows on the box.
    setColour(juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::backgroundColourId, onColour);
    setColour(juce::ComboBox::arrowColourId, onText);
    setColour(juce::PopupMenu::textColourId, onText);
    // The visible fill is m_menuBackground, painted by drawPopupMenuBackground; its rounded
    // corners need a window that is not filled to the edges.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    // drawPopupMenuItem uses this highlighted pair for the ticked item, not for the one under the
    // pointer.
    setColour(juce::PopupMenu::highlightedTextColourId, SolidButtonTextColour);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, onText);
}

void OptionButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& colour,
                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    if (colour.isTransparent() || button.getWidth() <= 0 || button.getHeight() <= 0)
        return;

    const auto w = static_cast<float>(button.getWidth()), h = static_cast<float>(button.getHeight());
    g.setColour(shouldDrawButtonAsHighlighted ? colour.brighter(0.05f) : colour);
    if (button.isConnectedOnRight())
    {
        juce::Path path;
        // The flags run top left, top right, bottom left, bottom right, so the right edge stays
        // straight against its neighbour.
        path.addRoundedRectangle(0.0f, 0.0f, w, h, m_optionCornerSize, m_optionCornerSize, true, false, true,
                                 false);
        g.fillPath(path);
    }
    else
        g.fillRoundedRectangle(0.0f, 0.0f, w, h, m_optionCornerSize);
}

// The button's height plays no part: the size is the fontHeight given to the constructor.
juce::Font OptionButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}

// The unit `t` is a tenth of the indicator's size and equals the line thickness in drawButtonText,
// so the two must change together. The indicator is centred on whole pixels: one of 20 in an area
// of 30 and a height of 24 starts at (5, 2).
OptionButtonLookAndFeel::Indicator OptionButtonLookAndFeel::GetIndicator(int areaWidth, int buttonHeight,
                                                                         bool toggled) const
{
    const auto s = static_cast<float>(m_indicatorSize);
    const auto t = 0.1f * s;
    const auto px = static_cast<float>((areaWidth - m_indicatorSize) / 2);
    const auto py = static_cast<float>((buttonHeight - m_indicatorSize) / 2);
    // Both shapes are squares placed from the indicator's top left corner, and their sides are
    // kept from going negative.
    const auto square = [px, py](float offset, float side) {
        return juce::Rectangle<float>(px + offset, py + offset, juce::jmax(0.0f, side),
                                      juce::jmax(0.0f, side));
    };

    Indicator indicator;
    if (m_isPrimary)
    {
        indicator.outlineCorner = t;
        if (toggled)
        {
            // For a size of 20, `t` is 2 and the outline runs from 1 to 19. Its stroke of 2
            // therefore reaches the full 20, and the fill from 4 to 16 leaves a clear ring of 2
            // inside it.
            indicator.outline = square(0.5f * t, s - t);
            indicator.fill = square(2.0f * t, s - 4.0f * t);
            indicator.fillCorner = 0.5f * t;
        }
        else
            indicator.outline = square(1.5f * t, s - 3.0f * t);
    }
    else if (toggled)
    {
        indicator.outline = square(0.5f * t, s - t);
        indicator.fill = square(2.0f * t, s - 4.0f * t);
    }
    else
        indicator.outline = square(t, s - 2.0f * t);
    // An indicator that is off is drawn smaller: at a size of 20 the stroke spans 2 to 18 for the
    // square and 1 to 19 for the circle.
    return indicator;
}

void OptionButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    const bool toggled = button.getToggleState();
    auto colour =
        button.findColour(toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // Being disabled outranks the highlight, so such a button does not brighten under the pointer.
    // The colour serves the caption and the indicator alike.
    if (!button.isEnabled())
        colour = colour.withAlpha(static_cast<juce::uint8>(0x66));
    else if (shouldDrawButtonAsHighlighted)
        colour = colour.brighter(0.2f);

    const auto w = button.getWidth(), h = button.getHeight();
    // A narrow button gives its width first to the indicator, then to the gap, and the caption
    // gets what is left, down to zero. At a width of 100, with an area of 26 and a gap of 4, the
    // caption starts at 30 and is 70 wide.
    const auto indicatorArea = juce::jmin(w, m_indicatorAreaWidth);
    const auto gap = juce::jmin(w - indicatorArea, m_textGap);

    g.setColour(colour);
    const auto font = getTextButtonFont(button, h);
    g.setFont(font);
    const juce::Rectangle<int> caption(indicatorArea + gap, 0, w - indicatorArea - gap, h);
    const auto& text = button.getButtonText();
    // Two lines in a row no taller than one would be drawn at a size nobody reads: a caption
    // that fits once narrowed a little keeps its one line and its full height.
    const auto oneLine = 2.0f * font.getHeight() > (float)h &&
                         font.getStringWidthFloat(text) * kNarrowestCaption <= (float)caption.getWidth();
    // With a font 14 high in a button of 20, two lines would need 28, so a caption 70 wide keeps
    // one line for text up to about 82 (70 / 0.85). In the other case two lines are allowed and
    // the scale of 1.0 rules out narrowing.
    g.drawFittedText(text, caption, juce::Justification::centredLeft, oneLine ? 1 : 2,
                     oneLine ? kNarrowestCaption : 1.0f);

    const auto indicator = GetIndicator(indicatorArea, h, toggled);
    const auto thickness = 0.1f * static_cast<float>(m_indicatorSize);
    if (m_isPrimary)
    {
        g.drawRoundedRectangle(indicator.outline, indicator.outlineCorner, thickness);
        if (!indicator.fill.isEmpty())
            g.fillRoundedRectangle(indicator.fill, indicator.fillCorner);
    }
    else
    {
        g.drawEllipse(indicator.outline, thickness);
        if (!indicator.fill.isEmpty())
            g.fillEllipse(indicator.fill);
    }
}

int OptionButtonLookAndFeel::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    const auto textWidth = static_cast<int>(
        std::ceil(getTextButtonFont(button, buttonHeight).getStringWidthFloat(button.getButtonText())));
    // Half the height, rounded up, is left free after the caption. Text of 60 in a button 24 high,
    // with an area of 26 and a gap of 4, gives 60 + 12 + 26 + 4 = 102.
    return textWidth + (buttonHeight - buttonHeight / 2) + m_indicatorAreaWidth + m_textGap;
}

void OptionButtonLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // The half pixel inset puts the 1 pixel outline exactly on the outermost pixels: at a width of
    // 34 the line runs from 0.5 to 33.5 and covers 0 to 34.
    const juce::Rectangle<float> area(0.5f, 0.5f, static_cast<float>(width - 1),
                                      static_cast<float>(height - 1));
    g.setColour(m_menuBackground);
    g.fillRoundedRectangle(area, m_optionCornerSize);
    g.setColour(findColour(juce::PopupMenu::textColourId).darker(0.4f));
    g.drawRoundedRectangle(area, m_optionCornerSize, 1.0f);
}

void OptionButtonLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                bool isSeparator, bool isActive, bool isHighlighted,
                                                bool isTicked, bool hasSubMenu, const juce::String& text,
                                                const juce::String& shortcutKeyText, const juce::Drawable*,
                                                const juce::Colour* textColour)
{
    if (isSeparator)
        return;

    const auto border = getPopupMenuBorderSize();
    // Trimming the border at both sides keeps a row's fill off the outline drawn by
    // drawPopupMenuBackground.
    auto r = area.withTrimmedLeft(border).withTrimmedRight(border);
    const auto plainText = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
    juce::Colour textToUse;

    // The tick comes before the highlight, so a ticked item ignores both the pointer and the
    // caller's textColour.
    if (isTicked)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        textToUse = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else if (isActive && isHighlighted)
    {
        g.setColour(m_menuBackground.brighter(0.2f));
        g.fillRect(r);
        textToUse = plainText;
    }
    else
        textToUse = plainText.withMultipliedAlpha(isActive ? 1.0f : 0.5f);

    const auto font = getPopupMenuFont();
    r = r.reduced(1);
    g.setColour(textToUse);

    if (hasSubMenu)
        DrawSubMenuArrow(g, r);

    g.setFont(font);
    g.drawFittedText(text, r, juce::Justification::centred, 1);
    DrawShortcutText(g, font, shortcutKeyText, r);
}

juce::Font OptionButtonLookAndFeel::getPopupMenuFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoRegular)
        .withPointHeight(10.0f);
}

void OptionButtonLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                        int standardMenuItemHeight, int& idealWidth,
                                                        int& idealHeight)
{
    VarnixLookAndFeel::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth,
                                                 idealHeight);
    // The base class still decides the height, but the width is fixed, so a long text does not
    // widen the menu; drawFittedText squeezes it into the row.
    idealWidth = 34;
}

void OptionButtonLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    if (box.getWidth() < 1 || box.getHeight() < 1)
        return;

    juce::Path path;
    // These flags mirror those of drawButtonBackground: only the right corners are curved.
    path.addRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                             m_optionCornerSize, m_optionCornerSize, false, true, false, true);
    auto background = box.findColour(juce::ComboBox::backgroundColourId);
    // Child components need not count here, because the label is hidden and lets clicks through.
    if (box.isMouseOverOrDragging(false))
        background = background.brighter(0.2f);
    g.setColour(background);
    g.fillPath(path);

    DrawTriangleForComboBox(g, box, 0.25f, 1.5f, 0.33f);
}

void OptionButtonLookAndFeel::positionComboBoxText(juce::ComboBox&, juce::Label& label)
{
    // Such a box shows its background and triangle only.
    label.setInterceptsMouseClicks(false, false);
    label.setVisible(false);
}
