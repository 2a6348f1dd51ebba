/*
 * Gives buttons, combo boxes, labels and popup menus one flat look built from a light colour, a
 * dark colour and a single font. The constructor loads the two colours into the JUCE colour ids;
 * the drawing methods then take their colours from those ids, from the component or straight from
 * the two members. Menu text, menu measuring and combo box text all get their font through
 * getPopupMenuFont, so what is measured and what is drawn start from the same font.
 */
#include "TrackExtraControlsLookAndFeel.h"

#include "PluginMixerConstants.h"

TrackExtraControlsLookAndFeel::TrackExtraControlsLookAndFeel(const juce::Font& font)
    : m_light(PluginMixerConstants::ExtraControlColourLight),
      m_dark(PluginMixerConstants::ExtraControlColourDark), m_font(font)
{
    // Clear entries switch off parts JUCE would otherwise draw, such as editor outlines and
    // shadows. The clear menu background also lets the menu window be non-opaque where the desktop
    // allows it, so its rounded corners can show.
    const auto clear = juce::Colours::transparentBlack;
    const std::pair<int, juce::Colour> table[] = {
        {juce::Label::textColourId, m_dark},
        {juce::Label::backgroundColourId, m_light},
        {juce::TextButton::buttonOnColourId, m_light},
        {juce::TextButton::buttonColourId, m_dark},
        {juce::Label::backgroundWhenEditingColourId, clear},
        {juce::Label::textWhenEditingColourId, m_dark},
        {juce::Label::outlineWhenEditingColourId, clear},
        {juce::ComboBox::backgroundColourId, m_dark},
        {juce::TextEditor::outlineColourId, clear},
        {juce::TextEditor::textColourId, m_dark},
        {juce::TextEditor::backgroundColourId, clear},
        {juce::TextEditor::highlightColourId, m_dark.withAlpha((juce::uint8)0x4C)},
        {juce::TextEditor::highlightedTextColourId, m_dark.withAlpha((juce::uint8)0x33)},
        {juce::TextEditor::focusedOutlineColourId, clear},
        {juce::TextEditor::shadowColourId, clear},
        {juce::PopupMenu::backgroundColourId, clear},
        {juce::PopupMenu::textColourId, m_light},
        {juce::PopupMenu::highlightedBackgroundColourId, m_dark.brighter(0.2f)},
        {juce::PopupMenu::highlightedTextColourId, m_light.brighter(0.4f)},
        {juce::CaretComponent::caretColourId, m_dark}};
    // These are defaults: a colour set on a component itself still wins when that component looks
    // the id up.
    for (const auto& [id, colour] : table)
        setColour(id, colour);
}

// For a text button JUCE passes the "on" colour while it is toggled and the normal one otherwise,
// so an off button is a dark outline and an on button a light outline with a light core. The
// pressed state has no look of its own.
void TrackExtraControlsLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                         const juce::Colour& backgroundColour,
                                                         bool shouldDrawButtonAsHighlighted, bool)
{
    auto colour = backgroundColour;
    if (shouldDrawButtonAsHighlighted)
        colour = colour.brighter(0.4f);
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    const auto w = (float)button.getWidth(), h = (float)button.getHeight();
    // The half pixel inset centres the line on the edge pixels: a width of 20 gives an outline
    // from 0.5 to 19.5, and the toggled core below runs from 3 to 17.
    g.drawRoundedRectangle(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f), juce::jmax(0.0f, h - 1.0f), 2.0f, 1.1f);
    if (button.getToggleState())
        g.fillRoundedRectangle(3.0f, 3.0f, juce::jmax(0.0f, w - 6.0f), juce::jmax(0.0f, h - 6.0f), 1.0f);
}

void TrackExtraControlsLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // The border size doubles as the corner radius, so changing getPopupMenuBorderSize also
    // changes the rounding.
    const auto border = (float)getPopupMenuBorderSize();
    const juce::Rectangle<float> area(0.5f, 0.5f, (float)width - 1.0f, (float)height - 1.0f);
    g.setColour(m_dark);
    g.fillRoundedRectangle(area, border);
    g.setColour(m_light.darker(0.4f));
    g.drawRoundedRectangle(area, border, 1.0f);
}

// Draws one menu row: the state picks fill and text colour, then the submenu arrow takes its room,
// and the texts share what is left. Icons are not drawn.
void TrackExtraControlsLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      bool isSeparator, bool isActive, bool isHighlighted,
                                                      bool isTicked, bool hasSubMenu,
                                                      const juce::String& text,
                                                      const juce::String& shortcutKeyText,
                                                      const juce::Drawable*, const juce::Colour* textColour)
{
    // A separator stays an empty gap, whose height comes from getIdealPopupMenuItemSize.
    if (isSeparator)
        return;

    const auto border = getPopupMenuBorderSize();
    auto r = area.reduced(border, 0);
    juce::Colour colour;
    // A ticked row is shown by a light fill instead of a tick mark. This case comes first, so it
    // outranks highlighting, dimming and the item's own text colour.
    if (isTicked)
    {
        g.setColour(m_light);
        g.fillRect(r);
        colour = m_dark.darker(0.4f);
    }
    else if (isActive && isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
        if (!isActive)
            colour = colour.withMultipliedAlpha(0.5f);
    }

    auto font = getPopupMenuFont();
    g.setColour(colour);
    g.setFont(font);
    r.reduce(1, 1);

    if (hasSubMenu)
    {
        // With an ascent of 10 the arrow is 6 high and 6 pixels are cut from the right of the row;
        // its tip lies 3.6 right of x. Cutting them before the text is drawn keeps the text off
        // the arrow.
        const auto arrowH = 0.6f * font.getAscent();
        const auto x = (float)r.removeFromRight((int)arrowH).getX();
        const auto halfH = (float)r.getCentreY();
        juce::Path path;
        path.startNewSubPath(x, halfH - arrowH * 0.5f);
        path.lineTo(x + arrowH * 0.6f, halfH);
        path.lineTo(x, halfH + arrowH * 0.5f);
        g.strokePath(path, juce::PathStrokeType(2.0f));
    }

    // Text too wide for the row is squeezed and then shortened, but never wrapped.
    g.drawFittedText(text, r, juce::Justification::centred, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is set at three quarters of the menu font's height, against the right edge
        // of the same area as the item text.
        auto shortcutFont = font.withHeight(font.getHeight() * 0.75f).withHorizontalScale(0.95f);
        g.setFont(shortcutFont);
        g.drawText(shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font TrackExtraControlsLookAndFeel::getPopupMenuFont()
{
    return m_font;
}

void TrackExtraControlsLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                              int standardMenuItemHeight, int& idealWidth,
                                                              int& idealHeight)
{
    if (isSeparator)
    {
        // A standard height of 22 gives a separator of 2 through integer division; without a
        // standard height it is 10.
        idealWidth = 40;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    if (standardMenuItemHeight > 0)
    {
        if (font.getHeight() > (float)standardMenuItemHeight / 1.3f)
            font.setHeight((float)standardMenuItemHeight / 1.1f);
        // A standard height of 22 gives rows of 23. Without one, the row follows the font: a
        // height of 10 gives 13.
        idealHeight = standardMenuItemHeight + 1;
    }
    else
    {
        idealHeight = juce::roundToInt(font.getHeight() * 1.3f);
    }
    // The row height is added to the text width as side room: a text 50.2 wide in a row of 23 asks
    // for 51 + 23 = 74.
    idealWidth = (int)std::ceil(font.getStringWidthFloat(text)) + idealHeight;
}

int TrackExtraControlsLookAndFeel::getPopupMenuBorderSize()
{
    return 2;
}

void TrackExtraControlsLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int,
                                                 int, int, juce::ComboBox& box)
{
    auto colour = isColourSpecified(juce::ComboBox::backgroundColourId)
                      ? findColour(juce::ComboBox::backgroundColourId)
                      : juce::Colours::black;
    // Passing true counts child components too, so the box also brightens while the mouse is over
    // its label.
    if (box.isMouseOver(true) || box.isMouseButtonDown(true))
        colour = colour.brighter(0.1f);
    if (!box.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 2.0f);
    DrawTriangleForComboBox(g, box, 0.25f, 1.5f, 0.2f);
}

juce::Font TrackExtraControlsLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return getPopupMenuFont();
}

void TrackExtraControlsLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label covers the whole box but lets clicks through, so a press anywhere reaches the box
    // and opens its menu.
    label.setBounds(0, 0, box.getWidth(), box.getHeight());
    label.setInterceptsMouseClicks(false, false);
    const auto font = getComboBoxFont(box);
    if (label.getFont() != font)
        label.setFont(font);
}

// Draws background and text only. A disabled label keeps its background at half strength, and a
// label being edited keeps it behind the editor, which draws the text itself.
void TrackExtraControlsLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    auto background = label.findColour(juce::Label::backgroundColourId);
    if (!label.isEnabled())
        background = background.withMultipliedAlpha(0.5f);
    if (!background.isTransparent()) // else the renderer would rasterise the shape to no effect
    {
        g.setColour(background);
        g.fillRoundedRectangle(label.getLocalBounds().toFloat(), 2.0f);
    }

    // A field that may not be used shows no value.
    if (label.isBeingEdited() || !label.isEnabled())
        return;

    g.setColour(label.findColour(juce::Label::textColourId));
    g.setFont(label.getFont());
    // The label's own border is taken off first, so the text lies where the label's layout expects
    // it.
    const auto textArea = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    g.drawText(label.getText(), textArea, label.getJustificationType(), false);
}
