/*
 * Supplies the colours, fonts and drawing of the common widgets: buttons, scroll bars, alerts,
 * text editors, menus, combo boxes, labels and title bars. The constructor fills the look's colour
 * table; the drawing methods then ask the widget, or the look itself, for a colour by id, so a
 * widget can override most of them. GetCommonMenuFont gives menus, combo boxes and title bars one
 * font. Combo boxes and menus work as a chain: the label's height sets the item height, and
 * InWindowMenuParent decides which component the menu opens in.
 */
#include "VarnixLookAndFeel.h"

#include "DrawnSizeImages.h"
#include "VantorImageButton.h"

#include "FontNames.h"
#include "PlaceholderTextSource.h"
#include "ScaledMenuLayer.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "Varnix_DocumentWindowButton.h"

#include <cmath>

namespace
{
constexpr float kSqrt3 = 1.7320508f;
// Height of an equilateral triangle with side 1, half of kSqrt3; GetComboBoxTriangle scales it by
// its side length.
constexpr float kTriangleHeightRatio = 0.8660254f;

const juce::Colour kAlertInnerOutline{0xff181a1c};
const juce::Colour kAlertButtonColour{0xffa4a8ad};
const juce::Colour kAlertButtonTextColour{0xff333638};
const juce::Colour kWarningIconColour{0xffa4a8ad};
const juce::Colour kRoundIconColour{0x6600b0b9};

constexpr float kCaptionMinimumHorizontalScale = 0.8f;
// FitCaption takes no step that would end below this: from 12 points it can go down to 4, from
// 10.5 only to 4.5.
constexpr float kCaptionSmallestPointHeight = 4.0f;

/** Adds the outline of one character, laid out centred in `area`, to `path`. */
void AddCharacterOutline(juce::Path& path, const juce::String& character, juce::Rectangle<float> area)
{
    const juce::Font font(juce::Font::getDefaultSansSerifFontName(), 0.8f * area.getHeight(),
                          juce::Font::bold);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText(font, character, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         juce::Justification::centred, 1);
    // createPath appends to the path, so the shape already in it stays and the character becomes
    // part of the same fill.
    glyphs.createPath(path);
}
} // namespace

VarnixLookAndFeel::VarnixLookAndFeel()
{
    using namespace VarnixGUICommon;
    const auto transparent = juce::Colours::transparentBlack;
    // Captions of buttons that are off use the label colour at 0.8 of its alpha, so the full
    // colour marks the on state.
    const auto dimmedLabelText = kSettingsLabelFontColour.withMultipliedAlpha(0.8f);

    setColour(juce::TextButton::buttonColourId, kSettingsLabelBackground);
    setColour(juce::TextButton::buttonOnColourId, kSettingsLabelBackground);
    setColour(juce::TextButton::textColourOffId, dimmedLabelText);
    setColour(juce::TextButton::textColourOnId, kSettingsLabelFontColour);
    setColour(juce::Label::textColourId, kSettingsLabelFontColour);
    // Transparent on purpose: drawLabel skips the fill for it, so a label has no box until it sets
    // a background of its own.
    setColour(juce::Label::backgroundColourId, transparent);
    setColour(juce::ComboBox::backgroundColourId, kDropDownMenuLabelBackgroundColour);
    setColour(juce::ComboBox::buttonColourId, kSettingsLabelBackground);
    setColour(juce::ComboBox::textColourId, kSettingsLabelFontColour);
    setColour(juce::ComboBox::arrowColourId, kSettingsLabelFontColour);
    setColour(juce::ComboBox::outlineColourId, kSettingsLabelFontColour);
    setColour(juce::DrawableButton::textColourId, dimmedLabelText);
    setColour(juce::DrawableButton::textColourOnId, kSettingsLabelFontColour);
    setColour(juce::DrawableButton::backgroundColourId, transparent);
    setColour(juce::DrawableButton::backgroundOnColourId, transparent);
    // drawPopupMenuBackground takes its fill from a constant, not from this id. Transparent here
    // leaves the corners outside the rounded panel unfilled.
    setColour(juce::PopupMenu::backgroundColourId, transparent);
    setColour(juce::PopupMenu::textColourId, kDropDownMenuFontColour);
    setColour(juce::ScrollBar::backgroundColourId, transparent);
    setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xff565759));
    setColour(juce::ScrollBar::trackColourId, juce::Colour(0x28000000));
    setColour(juce::TextEditor::outlineColourId, transparent);
    setColour(juce::TextEditor::textColourId, kSettingsLabelFontColour);
    setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff27292b));
    setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xff464a4e));
    setColour(juce::AlertWindow::textColourId, kSettingsLabelFontColour);
}

juce::Font VarnixLookAndFeel::GetCommonMenuFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::RobotoRegular)
        .withPointHeight(12.0f);
}

juce::GlyphArrangement VarnixLookAndFeel::FitCaption(const juce::String& text, const juce::Font& font,
                                                     juce::Rectangle<float> area,
                                                     juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // An empty text or area gives an arrangement without glyphs, which a caller can draw without a
    // check. It also keeps the fitting below from working towards a width of nothing.
    if (text.isEmpty() || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return glyphs;

    // Measures the text as one unwrapped line, with spaces counted, from the positions of the
    // laid-out glyphs.
    const auto lineWidth = [&text](const juce::Font& f)
    {
        juce::GlyphArrangement line;
        line.addLineOfText(f, text, 0.0f, 0.0f);
        return line.getBoundingBox(0, -1, true).getWidth();
    };

    if (lineWidth(font) <= area.getWidth())
    {
        // One line, placed in the area, as the framework's drawText lays it out.
        glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, area.getWidth(), false);
        // The line was laid out at the origin; this moves it into the area as the justification
        // asks.
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(),
                             area.getHeight(), justification);
        return glyphs;
    }

    // Too wide: narrowed down to the minimum horizontal scale, and a point smaller at a time
    // where even that does not fit.
    auto fitted = font;
    // The framework measures the line a little differently from the glyphs' bounds: keep a margin
    // so that it never falls back to an ellipsis.
    while (lineWidth(fitted) * kCaptionMinimumHorizontalScale >= area.getWidth() * 0.97f &&
           fitted.getHeightInPoints() - 1.0f >= kCaptionSmallestPointHeight)
        fitted = fitted.withPointHeight(fitted.getHeightInPoints() - 1.0f);

    glyphs.addFittedText(fitted, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         justification, 1, kCaptionMinimumHorizontalScale);
    return glyphs;
}

//==============================================================================
void VarnixLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                      int height, bool isScrollbarVertical, int thumbStartPosition,
                                      int thumbSize, bool isMouseOver, bool isMouseDown)
{
    g.fillAll(bar.findColour(juce::ScrollBar::backgroundColourId));

    // The track covers the whole bar, not just the thumb's range, and goes on top of the plain
    // background fill.
    const auto track = bar.findColour(juce::ScrollBar::trackColourId);
    if (!track.isTransparent())
    {
        g.setColour(track);
        g.fillRoundedRectangle(bar.getLocalBounds().toFloat(), static_cast<float>(bar.getWidth()) * 0.5f);
    }

    // The thumb's position and size run along the bar; the other axis comes from the area passed
    // in.
    auto thumb = isScrollbarVertical ? juce::Rectangle<int>(x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int>(thumbStartPosition, y, thumbSize, height);
    // Wider thumbs get a wider gap around them: 8 wide leaves 4 and 6 wide leaves 4 as well. The
    // same amount comes off both ends.
    thumb = thumb.reduced(thumb.getWidth() >= 7 ? 2 : 1);

    auto colour = bar.findColour(juce::ScrollBar::thumbColourId);
    if (isMouseOver || isMouseDown)
        colour = colour.brighter(0.2f);
    g.setColour(colour);
    g.fillRoundedRectangle(thumb.toFloat(), static_cast<float>(thumb.getWidth()) * 0.5f);
}

void VarnixLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Leaves out the outline too, so a button with a transparent background is drawn as its
    // caption alone.
    if (backgroundColour.isTransparent())
        return;

    // Keyboard focus shows only as stronger saturation, 1.3 against 0.9. A disabled button has
    // half the alpha, whatever tint is added below.
    auto base = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);

    // A press by key leaves the mouse button up: it gets no pressed tint.
    const bool pressedByMouse =
        shouldDrawButtonAsDown &&
        juce::Desktop::getInstance().getMainMouseSource().getCurrentModifiers().isLeftButtonDown();
    // The press is tested first and has the weaker tint, so a highlighted button gets darker when
    // the mouse goes down on it. A press by key falls through to the highlight test.
    if (pressedByMouse)
        base = base.brighter(0.1f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.brighter(0.5f);

    // Buttons borrow the combo box outline id. Setting it to transparent on a button removes its
    // border, which createAlertWindow does for its buttons.
    const auto outline = button.findColour(juce::ComboBox::outlineColourId);
    const auto w = static_cast<float>(button.getWidth());
    const auto h = static_cast<float>(button.getHeight());

    // A side joined to a neighbouring button keeps its corners square, so that a row of buttons
    // reads as one shape.
    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    // A button that stands alone needs no path of its own: the plain rounded rectangle calls give
    // the same shape.
    if (!(left || right || top || bottom))
    {
        g.setColour(base);
        g.fillRoundedRectangle(0.0f, 0.0f, w, h, m_cornerSize);
        if (!outline.isTransparent())
        {
            g.setColour(outline.withMultipliedAlpha(0.5f));
            g.drawRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, m_cornerSize, 1.0f);
        }
        return;
    }

    juce::Path path;
    // The flags are top left, top right, bottom left and bottom right, and a corner is rounded
    // only if neither of its sides is joined. Joined on the right alone, a button keeps its two
    // left corners round.
    path.addRoundedRectangle(0.0f, 0.0f, w, h, m_cornerSize, m_cornerSize, !(left || top), !(right || top),
                             !(left || bottom), !(right || bottom));
    g.setColour(base);
    g.fillPath(path);
    if (!outline.isTransparent())
    {
        g.setColour(outline.withMultipliedAlpha(0.5f));
        // The path spans the full w by h, so a stroke on it would be half clipped at the edges.
        // The transform shrinks it by 1 and moves it in by 0.5.
        g.strokePath(path, juce::PathStrokeType(1.0f),
                     path.getTransformToScaleToFit(0.5f, 0.5f, w - 1.0f, h - 1.0f, false));
    }
}

juce::Font VarnixLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // The caption grows with the button: a height of 30 gives 12.9 points in place of the common
    // font's 12.
    return GetCommonMenuFont().withPointHeight(0.43f * static_cast<float>(buttonHeight));
}

//==============================================================================
juce::AlertWindow*
VarnixLookAndFeel::createAlertWindow(const juce::String& title, const juce::String& message,
                                     const juce::String& button1, const juce::String& button2,
                                     const juce::String& button3, juce::MessageBoxIconType iconType,
                                     int numButtons, juce::Component* associatedComponent)
{
    // The base class builds the window with its buttons already added as children; what follows
    // only restyles and places them again.
    auto* window = juce::LookAndFeel_V4::createAlertWindow(title, message, button1, button2, button3,
                                                           iconType, numButtons, associatedComponent);
    // Takes 20 off each side, so the window gets 40 narrower and 40 lower around the same centre.
    // This has to come before the button row is worked out from the window's size.
    window->setBounds(window->getBounds().reduced(20));

    juce::FlexBox row;
    // Reversed, so the first button found among the children lands at the right end of the row.
    row.flexDirection = juce::FlexBox::Direction::rowReverse;
    row.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.alignContent = juce::FlexBox::AlignContent::stretch;
    row.alignItems = juce::FlexBox::AlignItems::center;
    row.justifyContent = juce::FlexBox::JustifyContent::spaceBetween;

    float widest = 0.0f;
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
        {
            // Set on the buttons themselves, so these colours win over the look's own table.
            button->setColour(juce::TextButton::buttonColourId, kAlertButtonColour);
            button->setColour(juce::TextButton::textColourOffId, kAlertButtonTextColour);
            button->setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
            button->setMouseCursor(juce::MouseCursor::PointingHandCursor);
            row.items.add(juce::FlexItem(*button)
                              .withMinWidth(static_cast<float>(button->getWidth()))
                              .withMinHeight(static_cast<float>(button->getHeight())));
            widest = juce::jmax(widest, static_cast<float>(button->getWidth()));
        }

    // Done in a second pass because the widest button is known only after the loop over the
    // children; the buttons then share that width.
    for (auto& item : row.items)
        item.width = widest;

    const auto innerWidth = juce::jmax(0, window->getWidth() - 40);
    const auto innerHeight = juce::jmax(0, window->getHeight() - 40);
    const auto buttonHeight = getAlertWindowButtonHeight();
    // Room for the buttons and a gap of one button's width between neighbours: two buttons of 80
    // take 3 * 80 = 240. A window too narrow for that caps the row, and the gaps shrink first.
    const auto rowWidth = juce::jmin(innerWidth, (2 * numButtons - 1) * juce::roundToInt(widest));
    const auto fitted = juce::jmin(innerHeight, buttonHeight);
    // The row is centred across and ends 20 above the window's bottom: in a window 200 high,
    // buttons of 30 start at 20 + 130 = 150. If the inner height is less than a button, the row is
    // centred on it and sticks out equally at both ends.
    row.performLayout(juce::Rectangle<int>(20 + (innerWidth - rowWidth) / 2,
                                           20 + (innerHeight - fitted) + (fitted - buttonHeight) / 2,
                                           rowWidth, buttonHeight));
    return window;
}

void VarnixLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert,
                                     const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    const auto w = alert.getWidth();
    const auto h = alert.getHeight();

    const juce::Rectangle<float> body(3.0f, 3.0f, static_cast<float>(w - 6), static_cast<float>(h - 6));
    g.setColour(alert.findColour(juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle(body, 4.0f);
    g.setColour(kAlertInnerOutline);
    g.drawRoundedRectangle(body, 4.0f, 3.0f);

    // The outer line covers 0 to 2 from the edge and the inner one 1.5 to 4.5, so they overlap
    // slightly. Drawn second, the outer line stays whole.
    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(w - 2), static_cast<float>(h - 2), 6.0f, 2.0f);

    // Comes to 50 for windows at least 30 high; the icon's position and shape below are derived
    // from this size.
    auto iconSize = static_cast<float>(juce::jmin(h, 30) + 20);
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin(iconSize, static_cast<float>(textArea.getHeight() + 50));

    int iconMargin = 0;
    const auto iconType = alert.getAlertType();
    if (iconType != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        const auto s = iconSize;
        if (iconType == juce::MessageBoxIconType::WarningIcon)
        {
            // Height of an equilateral triangle with side s: about 43.3 for 50. The second term of
            // y centres the triangle in the square of side s that the round icons fill.
            const auto u = s * kSqrt3 / 2.0f;
            const auto x = s / 3.0f;
            const auto y = s / 4.0f + (s - u) / 2.0f;
            juce::Path triangle;
            triangle.addTriangle(x + s / 2.0f, y, x + s, y + u, x, y + u);
            // The assignment replaces the whole path, so the rounded triangle has to be in place
            // before the character is added to it.
            icon = triangle.createPathWithRoundedCorners(5.0f);
            g.setColour(kWarningIconColour);
            // Moved down by a tenth of the height, towards the wider part of the triangle.
            AddCharacterOutline(icon, "!", {x, y + 0.1f * u, s, u});
        }
        else
        {
            const juce::Rectangle<float> circle(s / 3.0f, s / 4.0f, s, s);
            icon.addEllipse(circle);
            g.setColour(kRoundIconColour);
            // Types other than warning and question share the letter i.
            AddCharacterOutline(icon, iconType == juce::MessageBoxIconType::QuestionIcon ? "?" : "i", circle);
        }
        // The character's outline cuts a hole through the shape.
        icon.setUsingNonZeroWinding(false);
        g.fillPath(icon);
        // Moves the text clear of the icon, whose right edge is at s / 3 + s, about 67 for a size
        // of 50.
        iconMargin = 80;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    textLayout.draw(g,
                    juce::Rectangle<int>(iconMargin, 24, w, h - getAlertWindowButtonHeight() - 10).toFloat());
}

juce::Font VarnixLookAndFeel::getAlertWindowTitleFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoBold)
        .withPointHeight(18.0f)
        .withExtraKerningFactor(0.03f);
}

juce::Font VarnixLookAndFeel::getAlertWindowMessageFont()
{
    // Derived from the title font, so a change of its typeface or letter spacing carries over to
    // the message.
    return getAlertWindowTitleFont().withPointHeight(14.0f);
}

juce::Font VarnixLookAndFeel::getAlertWindowFont()
{
    return getAlertWindowTitleFont();
}

//==============================================================================
void VarnixLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height,
                                                 juce::TextEditor& editor)
{
    g.setColour(editor.findColour(juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), m_cornerSize);
}

void VarnixLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height,
                                              juce::TextEditor& editor)
{
    g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
    // Half a pixel in, so that the 1 wide line lies on whole pixels inside the editor.
    g.drawRoundedRectangle(0.5f, 0.5f, static_cast<float>(width - 1), static_cast<float>(height - 1),
                           m_cornerSize, 1.0f);
}

//==============================================================================
void VarnixLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> area(0.5f, 0.5f, static_cast<float>(width - 1),
                                      static_cast<float>(height - 1));
    g.setColour(VarnixGUICommon::kDropDownMenuPopUpBackgroundColour);
    g.fillRoundedRectangle(area, 2.0f);
    // The menu's outline uses the look's item text colour, so changing that colour changes the
    // border with it.
    g.setColour(findColour(juce::PopupMenu::textColourId));
    g.drawRoundedRectangle(area, 2.0f, 1.0f);
}

void VarnixLookAndFeel::DrawSubMenuArrow(juce::Graphics& g, juce::Rectangle<int>& area)
{
    const auto a = 0.6f * getPopupMenuFont().getAscent();
    // The strip is cut from the caller's rectangle, which is why area is passed by reference: the
    // icon and text placed afterwards stay clear of the arrow. The arrow itself is drawn in
    // whatever colour the caller has set.
    const auto strip = area.removeFromRight(juce::jmin(area.getWidth(), static_cast<int>(a)));
    const auto x = static_cast<float>(strip.getX());
    const auto c = static_cast<float>(area.getY() + area.getHeight() / 2);

    juce::Path arrow;
    arrow.startNewSubPath(x, c - a / 2.0f);
    arrow.lineTo(x + 0.6f * a, c);
    arrow.lineTo(x, c + a / 2.0f);
    g.strokePath(arrow, juce::PathStrokeType(2.0f));
}

void VarnixLookAndFeel::DrawShortcutText(juce::Graphics& g, const juce::Font& font,
                                         const juce::String& shortcut, juce::Rectangle<int> area)
{
    if (shortcut.isEmpty())
        return;
    // A copy is shrunk to three quarters so the caller's font stays as it is, but the graphics
    // context keeps the small one afterwards. Text in the item's font has to be drawn before this
    // call.
    auto small = font;
    small.setHeight(font.getHeight() * 0.75f);
    small.setHorizontalScale(0.95f);
    g.setFont(small);
    g.drawText(shortcut, area, juce::Justification::centredRight, true);
}

void VarnixLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                          bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                          bool hasSubMenu, const juce::String& text,
                                          const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                          const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // Picks the middle row of pixels: for a height of 3, 3 * 0.5 - 0.5 gives row 1. The limits
        // keep the line inside the area, and a height of 0 draws nothing.
        const auto y =
            area.getY() + juce::jmin(area.getHeight(), juce::roundToInt(area.getHeight() * 0.5f - 0.5f));
        const auto line = area.reduced(5, 0);
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(static_cast<juce::uint8>(0x4c)));
        g.fillRect(line.getX(), y, line.getWidth(), juce::jmin(1, area.getBottom() - y));
        return;
    }

    auto r = area.reduced(2, 0);
    // A colour given for the item applies only in its plain state; ticked and highlighted items
    // take theirs from the look.
    const auto plainText = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
    juce::Colour textToUse;

    // A ticked item is shown by its fill alone: no tick mark is drawn.
    if (isTicked)
    {
        // Ticked items swap the two highlight colours: the text colour becomes the fill and the
        // fill colour the text. Under the pointer the fill gets fainter, 0.4 instead of 0.5, which
        // is the only reaction of a ticked item.
        g.setColour(findColour(juce::PopupMenu::highlightedTextColourId)
                        .withMultipliedAlpha(isActive && isHighlighted ? 0.4f : 0.5f));
        g.fillRect(r);
        textToUse = findColour(juce::PopupMenu::highlightedBackgroundColourId);
    }
    else if (isActive && isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        textToUse = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else
        textToUse = plainText.withMultipliedAlpha(isActive ? 1.0f : 0.5f);

    // The side padding is a twentieth of the width and at most 5: 3 for an item 60 wide, 5 from
    // 100 upwards.
    r.reduce(juce::jmin(5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // Leaves some air above and below the text: a row of 26 allows a font height of 20. The icon
    // is sized from the same value.
    const auto maxHeight = static_cast<float>(r.getHeight()) / 1.3f;
    if (font.getHeight() > maxHeight)
        font.setHeight(maxHeight);

    g.setColour(textToUse);

    // The arrow, the icon and the gap beside it are cut from the right one after the other, so the
    // arrow ends up outermost and the text gets what remains.
    if (hasSubMenu)
        DrawSubMenuArrow(g, r);

    if (icon != nullptr)
    {
        const auto iconArea = r.removeFromRight(juce::jmin(r.getWidth(), juce::roundToInt(maxHeight)));
        // A larger picture is shrunk to the square, a smaller one keeps its size and is centred.
        icon->drawWithin(g, iconArea.toFloat(),
                         juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                         1.0f);
        r.removeFromRight(juce::jmin(r.getWidth(), juce::roundToInt(maxHeight * 0.5f)));
    }

    g.setFont(font);
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
    // Comes last because it leaves its smaller font set in the graphics context.
    DrawShortcutText(g, font, shortcutKeyText, r);
}

juce::Font VarnixLookAndFeel::getPopupMenuFont()
{
    return GetCommonMenuFont();
}

void VarnixLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                  int standardMenuItemHeight, int& idealWidth,
                                                  int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // A tenth of the standard item height, so 24 gives 2 after integer division; without a
        // standard height it is 10.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    if (standardMenuItemHeight > 0)
    {
        // Both limits depend on the given height: for 26, a font taller than 20 is measured at
        // about 23.6. Smaller fonts are measured as they are.
        if (font.getHeight() > static_cast<float>(standardMenuItemHeight) / 1.3f)
            font.setHeight(static_cast<float>(standardMenuItemHeight) / 1.1f);
        idealHeight = standardMenuItemHeight + 1;
    }
    else
        idealHeight = juce::roundToInt(font.getHeight() * 1.3f);

    // Rounded up, so a text 80.2 wide asks for 81 and does not lose its last fraction.
    idealWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
}

//==============================================================================
void VarnixLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                     juce::ComboBox& box)
{
    // Inside a property panel's choice row the box gets square corners; elsewhere the radius is 3.
    const auto corner =
        box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;
    const bool over = box.isMouseOverOrDragging(true);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);

    auto background = box.findColour(juce::ComboBox::backgroundColourId);
    auto outline = box.findColour(juce::ComboBox::outlineColourId).withMultipliedAlpha(0.5f);
    if (over)
    {
        background = background.brighter(0.2f);
        outline = outline.brighter(0.2f);
    }

    g.setColour(background);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, corner);
    g.setColour(outline);
    g.drawRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, corner, 1.0f);

    // Drawn after the background, with a triangle side of a quarter of the height, 1.5 times as
    // wide, and 0.2 of the height left free at the right.
    DrawTriangleForComboBox(g, box, 0.25f, 1.5f, 0.2f);
}

juce::Font VarnixLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return GetCommonMenuFont();
}

void VarnixLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // Keeps half the box's height free at the right for the triangle. In a box of 100 by 20 the
    // label is 88 wide and ends at 89, about where the triangle of drawComboBox starts, at 88.5.
    // The jmax calls stop a tiny box from giving negative sizes.
    label.setBounds(1, 1, juce::jmax(0, box.getWidth() - box.getHeight() / 2 - 2),
                    juce::jmax(0, box.getHeight() - 2));
    const auto font = getComboBoxFont(box);
    if (label.getFont() != font)
        label.setFont(font);
}

juce::PopupMenu::Options VarnixLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                           juce::Label& label)
{
    // The menu is tied to the box and slightly wider than it, in one column. Item heights follow
    // the label: a box 24 high has a label of 22 from positionComboBoxText, and
    // getIdealPopupMenuItemSize makes the items 23 high.
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withItemThatMustBeVisible(0)
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(box.getWidth() + 1)
        .withMaximumNumColumns(1)
        .withStandardItemHeight(label.getHeight());
}

juce::Component* VarnixLookAndFeel::getParentComponentForMenuOptions(const juce::PopupMenu::Options& options)
{
    // A parent the base class finds for the options wins; the window is looked up only when there
    // is none.
    if (auto* parent = juce::LookAndFeel_V4::getParentComponentForMenuOptions(options))
        return parent;
    return InWindowMenuParent(options);
}

juce::Component* VarnixLookAndFeel::InWindowMenuParent(const juce::PopupMenu::Options& options)
{
    // A menu in a window of its own is closed by the framework whenever the titled main window is
    // configured while the menu shows. A window manager configures the window in answer to the
    // activation that every press asks for, a little after the press: a quick click's menu, open
    // by then, would close at once. Inside the main window the menu is a component like any other
    // and stays until a pick, a click elsewhere or Escape.
    // A component drawn at another scale than its window (the zoomed mixer) has its menus in a
    // layer over the window drawn at that scale, so that they keep the zoom's size.
    auto* target = options.getTargetComponent();
    // Without a target there is no window to open in. As in the cases below, a null result leaves
    // the menu to open in a window of its own.
    if (target == nullptr)
        return nullptr;
    auto* window = target->getTopLevelComponent();
    if (window == nullptr || !window->isOnDesktop())
        return nullptr;
    const auto windowScale = juce::Component::getApproximateScaleFactorForComponent(window);
    const auto targetScale = juce::Component::getApproximateScaleFactorForComponent(target);
    // Written as a negated comparison so that a scale that is not a number is turned away along
    // with zero and negative ones. The division below relies on it.
    if (!(windowScale > 0.0f) || !(targetScale > 0.0f))
        return nullptr;
    // Scales within one percent count as equal, so rounding in the approximate factors does not
    // create a layer for an unzoomed component.
    if (std::abs(targetScale - windowScale) <= 0.01f * windowScale)
        return window;
    // The layer is a child of the window and inherits its scale, so it needs only the ratio: a
    // target at 3 in a window at 2 gets a layer at 1.5. Layers delete themselves, so the result is
    // for immediate use and not to be kept.
    return &ScaledMenuLayer::Of(*window, targetScale / windowScale);
}

juce::Path VarnixLookAndFeel::GetComboBoxTriangle(float width, float height, float sizeRatio,
                                                  float widthRatio, float marginRatio) const
{
    // For a box of 100 by 20 with the ratios 0.25, 1.5 and 0.2, l is 5. The triangle is 7.5 wide
    // and 4 from the right edge, so x0 is 88.5, and it spans y from about 7.8 to 12.2, centred in
    // the height.
    const auto l = sizeRatio * height;
    const auto m = juce::jmin(width, l);
    const auto i = m_triangleInset;
    const auto x0 = width - marginRatio * height - widthRatio * l;
    const auto y0 = (height - kTriangleHeightRatio * l) / 2.0f;
    const auto y1 = y0 + kTriangleHeightRatio * l;

    juce::Path triangle;
    // Style 1 points up and the default points down, both placed by the ratios. Styles 2 and 3
    // fill the upper and lower right corner, m_triangleInset away from the edges, and use neither
    // the width nor the margin ratio.
    switch (m_triangleStyle)
    {
    case 1:
        triangle.addTriangle(x0, y1, x0 + widthRatio * l, y1, x0 + widthRatio * l / 2.0f, y0);
        break;
    case 2:
        triangle.addTriangle(width - m - i, i, width - i, i, width - i, i + l);
        break;
    case 3:
        triangle.addTriangle(width - m - i, height - i, width - i, height - l - i, width - i, height - i);
        break;
    default:
        triangle.addTriangle(x0, y0, x0 + widthRatio * l, y0, x0 + widthRatio * l / 2.0f, y1);
        break;
    }
    return triangle;
}

void VarnixLookAndFeel::DrawTriangleForComboBox(juce::Graphics& g, juce::ComboBox& box, float sizeRatio,
                                                float widthRatio, float marginRatio)
{
    // A disabled box loses its triangle altogether instead of showing a dimmed one.
    if (!box.isEnabled())
        return;

    g.setColour(box.findColour(juce::ComboBox::arrowColourId)
                    .withMultipliedAlpha(box.isMouseOverOrDragging(true) ? 1.0f : 0.8f));
    g.fillPath(GetComboBoxTriangle(static_cast<float>(box.getWidth()), static_cast<float>(box.getHeight()),
                                   sizeRatio, widthRatio, marginRatio));
}

//==============================================================================
juce::String VarnixLookAndFeel::GetDisplayedLabelText(juce::Label& label, bool allowPlaceholder)
{
    // The label's own text always comes first. The placeholder is found by a cast at run time, so
    // a label of another class simply stays empty.
    auto text = label.getText();
    if (text.isEmpty() && allowPlaceholder)
        if (const auto* source = dynamic_cast<const Vantor::PlaceholderTextSource*>(&label))
            text = source->GetPlaceholderText();
    return text;
}

void VarnixLookAndFeel::DrawFittedLines(juce::Graphics& g, const juce::String& text,
                                        juce::Rectangle<int> area, juce::Justification justification,
                                        int maximumLines, float minimumHorizontalScale)
{
    if (!text.containsAnyOf("\r\n"))
    {
        g.drawFittedText(text, area, justification, maximumLines, minimumHorizontalScale);
        return;
    }

    // The framework (version 7) wraps a text with line breaks by words and neither squeezes
    // its lines nor keeps to the number of lines: fit each line into a row of its own.
    auto lines = juce::StringArray::fromLines(text);
    // Lines beyond the maximum are dropped from the end, but at least one is kept even for a
    // maximum of 0.
    lines.removeRange(juce::jmax(1, maximumLines), lines.size());
    // Read from the graphics context, so the caller has to set the font before calling.
    const auto lineHeight = g.getCurrentFont().getHeight();
    const auto blockHeight = lineHeight * static_cast<float>(lines.size());
    auto top = static_cast<float>(area.getY());
    // The rows are placed as one block: three lines of 14 in an area 60 high take 42, so centred
    // they start 9 below the top. With neither flag set the block starts at the top.
    if (justification.testFlags(juce::Justification::bottom))
        top = static_cast<float>(area.getBottom()) - blockHeight;
    else if (justification.testFlags(juce::Justification::verticallyCentred))
        top = static_cast<float>(area.getY()) + (static_cast<float>(area.getHeight()) - blockHeight) / 2.0f;

    // The vertical placement is already used up by the block, so within its row a line is centred
    // and only the horizontal flags carry over.
    const juce::Justification inRow(justification.getOnlyHorizontalFlags() |
                                    juce::Justification::verticallyCentred);
    for (int i = 0; i < lines.size(); ++i)
    {
        const juce::Rectangle<float> row(static_cast<float>(area.getX()),
                                         top + lineHeight * static_cast<float>(i),
                                         static_cast<float>(area.getWidth()), lineHeight);
        // Fractional rows are rounded outwards, so a line never gets less than its height;
        // neighbouring rows may share a pixel.
        g.drawFittedText(lines[i], row.getSmallestIntegerContainer(), inRow, 1, minimumHorizontalScale);
    }
}

void VarnixLookAndFeel::DrawLabelText(juce::Graphics& g, juce::Label& label, float alpha,
                                      bool allowPlaceholder)
{
    const auto font = getLabelFont(label);
    g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
    g.setFont(font);

    const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
    // Only whole lines count: an area 40 high with a font of 14 holds 2. The minimum of one keeps
    // the text visible in a label lower than its font.
    const auto lines =
        juce::jmax(1, static_cast<int>(static_cast<float>(textArea.getHeight()) / font.getHeight()));
    DrawFittedLines(g, GetDisplayedLabelText(label, allowPlaceholder), textArea, label.getJustificationType(),
                    lines, label.getMinimumHorizontalScale());
}

void VarnixLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    // Most labels have neither background nor outline: the renderer would still build and fill
    // their shapes, to no effect.
    const auto bounds = label.getLocalBounds().toFloat();
    auto colour = label.findColour(juce::Label::backgroundColourId);
    if (!colour.isTransparent())
    {
        g.setColour(colour);
        g.fillRoundedRectangle(bounds, m_cornerSize);
    }

    // During editing the text is left to the editor, and the outline is drawn undimmed. Otherwise
    // text and outline share one alpha, halved when the label is disabled.
    if (!label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        DrawLabelText(g, label, alpha, true);
        colour = label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha);
    }
    else if (label.isEnabled())
        colour = label.findColour(juce::Label::outlineColourId);

    // The variable now holds the outline colour, except for a disabled label being edited, where
    // it is still the background's.
    if (colour.isTransparent())
        return;
    g.setColour(colour);
    g.drawRoundedRectangle(bounds.reduced(0.5f), m_cornerSize, 1.0f);
}

//==============================================================================
void VarnixLookAndFeel::drawCornerResizer(juce::Graphics& g, int w, int h, bool, bool)
{
    const auto width = static_cast<float>(w), height = static_cast<float>(h);
    const auto t = juce::jmin(width, height) * 0.0075f;
    g.setColour(juce::Colours::lightgrey);
    // Each step draws a diagonal nearer to the bottom right corner: at 20 by 20, a factor of 0.3
    // runs from (6, 21) to (21, 6). The ends lie 1 outside the area so that the lines reach its
    // edges.
    for (const auto i : {0.0f, 0.3f, 0.6f, 0.9f})
    {
        g.drawLine(width * i, height + 1.0f, width + 1.0f, height * i, t);
        // The same line moved by its own thickness, which doubles the stroke.
        g.drawLine(width * i + t, height + 1.0f, width + 1.0f, height * i + t, t);
    }
}

void VarnixLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w,
                                                   int h, int titleSpaceX, int titleSpaceW,
                                                   const juce::Image* icon, bool drawTitleTextOnLeft)
{
    // Also keeps an empty title bar from reaching the layout below.
    if (w * h == 0)
        return;

    g.fillAll(VarnixGUICommon::kTitleBar_BackgroundColour);

    const auto font = GetCommonMenuFont();
    const auto textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(window.getName())));
    int iconWidth = 0, iconHeight = 0;
    if (icon != nullptr && icon->getHeight() > 0)
    {
        // The icon is as high as the font and keeps its proportions, with 4 added as a gap: a 32
        // by 16 image at height 14 gives 28 + 4 = 32. An icon of height 0 is ignored, which avoids
        // dividing by it.
        iconHeight = static_cast<int>(font.getHeight());
        iconWidth = icon->getWidth() * iconHeight / icon->getHeight() + 4;
    }

    auto textW = juce::jmin(titleSpaceW, textWidth + iconWidth);
    // Centred on the whole bar, not on the title space, then pushed back if it runs out of that
    // space. With a bar of 400, a space from 10 to 310 and a title of 280, x is first 60 and then
    // 30.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax(titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr && iconWidth > 0)
    {
        g.setOpacity(window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, textX, (h - iconHeight) / 2, iconWidth, iconHeight,
                          juce::RectanglePlacement::centred, false);
        // The title starts after the icon and has only the remaining width; drawText ends it with
        // an ellipsis where that is too little.
        textX += iconWidth;
        textW -= iconWidth;
    }

    g.setColour(VarnixGUICommon::kTitleBar_TextColour);
    g.setFont(font);
    g.drawText(window.getName(), textX + 8, 0, textW, h, juce::Justification::centredLeft, true);
}

juce::Button* VarnixLookAndFeel::createDocumentWindowButton(int buttonType)
{
    // The window that asks for the button takes ownership of it. The close and minimise buttons
    // use one shape for both states, in unit coordinates with lines a tenth wide.
    switch (buttonType)
    {
    case juce::DocumentWindow::closeButton:
    {
        juce::Path shape;
        shape.addLineSegment({0.0f, 0.0f, 1.0f, 1.0f}, 0.1f);
        shape.addLineSegment({1.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
        return new Varnix_DocumentWindowButton("close", shape, shape);
    }
    case juce::DocumentWindow::minimiseButton:
    {
        juce::Path shape;
        shape.addLineSegment({0.0f, 0.5f, 1.0f, 0.5f}, 0.1f);
        return new Varnix_DocumentWindowButton("minimise", shape, shape);
    }
    case juce::DocumentWindow::maximiseButton:
    {
        // These shapes are built on a grid of 100, so a stroke of 12 is about as heavy as the 0.1
        // of the other buttons.
        const juce::PathStrokeType stroke(12.0f);
        juce::Path square, normal;
        square.addRectangle(0.0f, 0.0f, 100.0f, 100.0f);
        stroke.createStrokedPath(normal, square);

        juce::Path overlapping, toggled;
        // An open outline that stops at 45 on both sides, where the second square begins: together
        // they look like one square partly hidden behind another.
        overlapping.startNewSubPath(45.0f, 100.0f);
        overlapping.lineTo(0.0f, 100.0f);
        overlapping.lineTo(0.0f, 0.0f);
        overlapping.lineTo(100.0f, 0.0f);
        overlapping.lineTo(100.0f, 45.0f);
        overlapping.addRectangle(45.0f, 45.0f, 100.0f, 100.0f);
        stroke.createStrokedPath(toggled, overlapping);
        return new Varnix_DocumentWindowButton("maximise", normal, toggled);
    }
    default:
        return nullptr;
    }
}

void VarnixLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY,
                                        int imageW, int imageH, const juce::Colour& overlayColour,
                                        float imageOpacity, juce::ImageButton& button)
{
    // There may be no picture for the button's current state; nothing is drawn then.
    if (image == nullptr)
        return;
    VantorImageButton::DrawPicture(g, *image, {imageX, imageY, imageW, imageH}, overlayColour, imageOpacity,
                                   button);
}
