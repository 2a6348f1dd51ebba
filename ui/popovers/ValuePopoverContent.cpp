/*
 * Sizes, paints and edits the texts of a value popover. SetSizeFromCurrentProperties measures the
 * texts and sets the component's size; SetInternalSizesFromBounds then splits the real bounds into
 * title, value and units areas and rebuilds the background paths. While Follow is on, changes
 * reach valueChanged, which updates the label or sizes again. An edit starts in mouseDoubleClick,
 * is styled in editorShown and comes back through labelTextChanged, which gives it to the text
 * sender or the number value. The mode is fixed at construction by whether a text sender was
 * passed.
 */
#include "ValuePopoverContent.h"

#include "FontCache.h"

#include <BinaryData.h>

#include <cmath>

namespace Vantor
{
namespace
{
// A point size, not a line height. The layout uses Font::getHeight, which spans ascent and descent
// and so can differ from 12.
constexpr float kPointHeight = 12.0f;
constexpr float kCornerSize = 2.0f;

float TextWidth(const juce::Font& font, const juce::String& text)
{
    // Start 0 with count -1 takes in the whole line, and the last argument counts whitespace, so a
    // trailing space widens the result.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox(0, -1, true).getWidth();
}
} // namespace

juce::Font ValuePopoverContent::DefaultTitleFont()
{
    return FontCache::GetFont(BinaryData::LatoBlack_ttf, static_cast<size_t>(BinaryData::LatoBlack_ttfSize))
        .withPointHeight(kPointHeight);
}

juce::Font ValuePopoverContent::DefaultValueFont()
{
    // No house cut of Lato Black ships with the program; the plain cut stands in.
    return FontCache::GetFont(BinaryData::LatoBlack_ttf, static_cast<size_t>(BinaryData::LatoBlack_ttfSize))
        .withPointHeight(kPointHeight);
}

juce::Font ValuePopoverContent::DefaultUnitsFont()
{
    return FontCache::GetFont(BinaryData::LatoBold_ttf, static_cast<size_t>(BinaryData::LatoBold_ttfSize))
        .withPointHeight(kPointHeight);
}

// A copied juce::Value stays on its source, so the members see the callers' changes and setValue
// on them writes back. Nothing is listened to yet: that begins with Follow(true) when the popover
// opens.
ValuePopoverContent::ValuePopoverContent(const juce::Value& numberValue, const juce::Value& unitsValue,
                                         const juce::Value& titleValue, ValueToText valueToText,
                                         TextToValue textToValue, TextSender textSender,
                                         const juce::Value& displayTextValue,
                                         const juce::String& allowedCharacters, int maxCharacters,
                                         int valueWidth)
    : m_numberValue(numberValue), m_unitsValue(unitsValue), m_titleValue(titleValue),
      m_valueToText(std::move(valueToText)), m_textToValue(std::move(textToValue)),
      m_textSender(std::move(textSender)), m_displayTextValue(displayTextValue),
      m_allowedCharacters(allowedCharacters),
      m_maxCharacters(maxCharacters < 0 ? kDefaultMaxCharacters : maxCharacters), m_valueWidth(valueWidth)
{
    m_valueLabel.setBorderSize({0, 0, 0, 0});
    m_valueLabel.setJustificationType(juce::Justification::centred);
    m_valueLabel.setFont(m_valueFont);
    // Only the content opens the editor; leaving it any other way discards the edit.
    m_valueLabel.setEditable(false, false, true);
    // Clicks and double-clicks go through to the content.
    m_valueLabel.setInterceptsMouseClicks(false, false);
    m_valueLabel.setColour(juce::Label::textColourId, m_valueTextColour);
    m_valueLabel.setColour(juce::Label::textWhenEditingColourId, m_valueTextColour);
    for (auto id : {juce::Label::backgroundColourId, juce::Label::outlineColourId,
                    juce::Label::backgroundWhenEditingColourId, juce::Label::outlineWhenEditingColourId})
        m_valueLabel.setColour(id, juce::Colours::transparentBlack);
    m_valueLabel.addListener(this);
    addAndMakeVisible(m_valueLabel);

    // Quiet, because this object already listens to the label: a notification would run
    // labelTextChanged and send the initial text out as if it had been typed.
    m_valueLabel.setText(NumberText(), juce::dontSendNotification);

    if (IsTextMode())
        UpdateValueLabelOrvo();
}

ValuePopoverContent::~ValuePopoverContent()
{
    Follow(false);
    m_valueLabel.removeListener(this);
}

void ValuePopoverContent::Follow(bool follow)
{
    if (m_following == follow)
        return;
    m_following = follow;
    // Only the value that the mode displays is listened to, the display text or the number. The
    // mode can't change after construction, so removal meets the same three values that were
    // added.
    for (auto* value : {IsTextMode() ? &m_displayTextValue : &m_numberValue, &m_unitsValue, &m_titleValue})
        if (follow)
            value->addListener(this);
        else
            value->removeListener(this);
}

juce::String ValuePopoverContent::NumberText() const
{
    // Narrowed to the float that the converter takes. Without a converter the text has one
    // decimal, so 3.14159 shows as "3.1".
    const auto number = static_cast<float>(static_cast<double>(m_numberValue.getValue()));
    if (m_valueToText)
        return m_valueToText(number);
    return juce::String(number, 1);
}

// Both the measuring and the painting take the title from here. Upper-casing in only one of them
// would make the reserved width wrong for the drawn text.
juce::String ValuePopoverContent::TitleText() const
{
    const auto title = m_titleValue.toString();
    return m_upperCaseTitle ? title.toUpperCase() : title;
}

void ValuePopoverContent::OnPopoverAboutToBeShown()
{
    // What changed while it was closed is taken up now, and followed while it shows.
    Follow(true);
    // Must be cleared before the sizing call, which returns early while the flag is set and the
    // popover is not yet visible.
    m_sizePending = false;
    SetSizeFromCurrentProperties();
    Refresh();
}

void ValuePopoverContent::OnPopoverHidden()
{
    // An edit in progress still needs to hear of a new value.
    if (!IsBeingEdited())
        Follow(false);
}

void ValuePopoverContent::Refresh()
{
    if (IsTextMode())
        UpdateValueLabelOrvo();
    else
        UpdateValueLabel();
}

bool ValuePopoverContent::IsBeingEdited()
{
    return m_valueLabel.getCurrentTextEditor() != nullptr;
}

void ValuePopoverContent::valueChanged(juce::Value& value)
{
    // Compared by source, since juce::Value hands its listeners a copy whose address matches no
    // member. A new number or display text only changes the label, as the value box's width
    // doesn't depend on its text; new units or a new title change the layout.
    if (value.refersToSameSourceAs(m_numberValue) && !IsTextMode())
        OnValueUpdate();
    else if (value.refersToSameSourceAs(m_displayTextValue) && IsTextMode())
        UpdateValueLabelOrvo();
    else if (value.refersToSameSourceAs(m_unitsValue) || value.refersToSameSourceAs(m_titleValue))
        SetSizeFromCurrentProperties();
}

void ValuePopoverContent::OnValueUpdate()
{
    UpdateValueLabel();
}

void ValuePopoverContent::UpdateValueLabel()
{
    // Label::setText closes an open editor and drops its contents, so a value that arrives during
    // an edit ends that edit. No notification is sent, or the value would be written back through
    // labelTextChanged.
    m_valueLabel.setText(NumberText(), juce::dontSendNotification);
}

void ValuePopoverContent::UpdateValueLabelOrvo()
{
    m_valueLabel.setText(m_displayTextValue.toString(), juce::dontSendNotification);
}

void ValuePopoverContent::SetSizeFromCurrentProperties()
{
    // The first sizing happens just before the popover first shows.
    if (m_sizePending && (m_popover == nullptr || !m_popover->isVisible()))
        return;

    const auto title = TitleText();
    const auto units = m_unitsValue.toString();
    m_showTitle = title.isNotEmpty();
    m_showUnits = units.isNotEmpty();

    if (m_valueWidth < 1)
        m_valueWidth = kDefaultValueWidth;

    // Four margins of 2 add 8 pixels to the rounded-up text width, with 25 as the least: a text
    // 20.3 wide gives 21 + 8 = 29, one 10 wide gives 18 and so 25.
    m_unitsWidth =
        juce::jmax(m_minimumUnitsWidth,
                   static_cast<int>(std::ceil(TextWidth(m_unitsFont, units))) + 4 * m_horizontalMargin);

    auto width = m_valueWidth + (m_showUnits ? m_unitsWidth : 0);
    auto height = static_cast<int>(std::ceil(m_valueFont.getHeight())) + 2 * m_valueVerticalMargin;

    if (m_showTitle)
    {
        // The title can only widen the content. With a value box of 38 and units of 25 the width
        // is 63; a title 70.2 wide needs 71 + 4 = 75, and the 12 extra pixels go to the value box
        // when the bounds are split.
        width = juce::jmax(width, static_cast<int>(std::ceil(TextWidth(m_titleFont, title))) +
                                      2 * m_horizontalMargin);
        height += static_cast<int>(std::ceil(m_titleFont.getHeight())) + 2 * m_titleVerticalMargin;
        // Without units the value box spans the whole content.
        if (!m_showUnits)
            m_valueWidth = width;
    }

    // A new size makes the popover place itself again around it.
    if (width == getWidth() && height == getHeight())
        SetInternalSizesFromBounds();
    else
        setSize(width, height);
}

// Also called directly when the measured size equals the current one: setSize would then not lead
// to resized, though the title or units may have come or gone.
void ValuePopoverContent::SetInternalSizesFromBounds()
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const auto margin = static_cast<float>(m_horizontalMargin);

    juce::Rectangle<float> rest(0.0f, 0.0f, w, h);
    if (m_showTitle)
    {
        // Limited to the full height so the rest can't turn negative. The font height is not
        // rounded here as it was when sizing: at 14.4 the title takes 18.4 of the 19 pixels added
        // for it, and the value box gets the other 0.6.
        const auto th =
            juce::jmin(h, m_titleFont.getHeight() + 2.0f * static_cast<float>(m_titleVerticalMargin));
        m_titleArea = {margin, 0.0f, juce::jmax(0.0f, w - 2.0f * margin), th};
        rest = {0.0f, th, w, h - th};
    }
    else
    {
        m_titleArea = {};
    }

    m_unitsBackground.clear();
    if (m_showUnits)
    {
        // The units box is cut from the right first and never exceeds the space there is; the
        // value box takes what remains, so its width can't fall below zero.
        const auto uw = juce::jmin(static_cast<float>(m_unitsWidth), rest.getWidth());
        m_unitsArea = rest.withLeft(rest.getRight() - uw);
        m_valueArea = rest.withWidth(rest.getWidth() - uw);
        // The four flags are top left, top right, bottom left and bottom right. The left side
        // stays square against the value box, and the top right is round only when no title sits
        // above.
        m_unitsBackground.addRoundedRectangle(m_unitsArea.getX(), m_unitsArea.getY(), m_unitsArea.getWidth(),
                                              m_unitsArea.getHeight(), kCornerSize, kCornerSize, false,
                                              !m_showTitle, false, true);
    }
    else
    {
        m_unitsArea = {};
        m_valueArea = rest;
    }

    // Rounded outwards to whole pixels, so the label covers the whole value area and may reach
    // under a pixel into its neighbours.
    m_valueLabel.setBounds(m_valueArea.getSmallestIntegerContainer());

    // Title and value box join into one shape with the popover's frame, and
    // value and units box into one bar.
    m_valueBackground.clear();
    // Same flag order as for the units: a corner is round only where no other box adjoins it. With
    // both title and units only the bottom left is round; with neither, all four are.
    m_valueBackground.addRoundedRectangle(m_valueArea.getX(), m_valueArea.getY(), m_valueArea.getWidth(),
                                          m_valueArea.getHeight(), kCornerSize, kCornerSize, !m_showTitle,
                                          !m_showTitle && !m_showUnits, true, !m_showUnits);
}

void ValuePopoverContent::resized()
{
    SetInternalSizesFromBounds();
}

void ValuePopoverContent::paint(juce::Graphics& g)
{
    if (m_showTitle)
    {
        g.setFont(m_titleFont);
        g.setColour(m_titleTextColour);
        g.drawText(TitleText(), m_titleArea, juce::Justification::centred, false);
    }

    // Only the box is painted here. The value's text is drawn by the child label, which paints
    // after its parent and has a transparent background.
    g.setColour(m_valueBackgroundColour);
    g.fillPath(m_valueBackground);

    if (m_showUnits)
    {
        g.setColour(m_unitsBackgroundColour);
        g.fillPath(m_unitsBackground);
        g.setFont(m_unitsFont);
        g.setColour(m_unitsTextColour);
        g.drawText(m_unitsValue.toString(), m_unitsArea, juce::Justification::centred, false);
    }
}

void ValuePopoverContent::mouseDoubleClick(const juce::MouseEvent&)
{
    // Double-clicks on the anchor arrive here too; a hidden or disabled
    // (help mode) popover opens no editor.
    if (m_readOnly || !isEnabled() || m_popover == nullptr || !m_popover->isVisible())
        return;
    m_valueLabel.showEditor();
}

void ValuePopoverContent::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    if (label != &m_valueLabel)
        return;
    editor.setScrollToShowCursor(false);
    editor.setBorder({0, 0, 0, 0});
    editor.setIndents(2, 1);
    editor.setJustification(juce::Justification::centred);
    for (auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::focusedOutlineColourId,
                    juce::TextEditor::outlineColourId, juce::TextEditor::shadowColourId})
        editor.setColour(id, juce::Colours::transparentBlack);
    // The cast selects the overload that takes alpha as a byte: 0x4C is 76 of 255, about 30
    // percent.
    editor.setColour(juce::TextEditor::highlightColourId,
                     m_valueTextColour.withAlpha(static_cast<juce::uint8>(0x4C)));
    editor.setColour(juce::TextEditor::highlightedTextColourId, m_valueTextColour);
    editor.setColour(juce::TextEditor::textColourId, m_valueTextColour);
    editor.setColour(juce::CaretComponent::caretColourId, m_valueTextColour);
    // The true argument hands the filter to the editor, which deletes it, so each editor needs a
    // new one.
    editor.setInputFilter(
        new juce::TextEditor::LengthAndCharacterRestriction(m_maxCharacters, m_allowedCharacters), true);
}

void ValuePopoverContent::labelTextChanged(juce::Label* label)
{
    if (label != &m_valueLabel)
        return;

    const auto text = m_valueLabel.getText();
    if (IsTextMode())
    {
        // The text goes out exactly as typed; m_textToValue is not used in this mode.
        m_textSender(text);
    }
    else
    {
        // Without a parser a leading number is read and the rest ignored: "12.5 dB" gives 12.5,
        // and text that starts with no number gives 0.
        const auto number = m_textToValue ? m_textToValue(text) : text.getDoubleValue();
        // Passed through float so that the stored number has the same precision NumberText reads
        // back.
        m_numberValue.setValue(static_cast<double>(static_cast<float>(number)));
    }
    // In text mode the callers' value-to-text gives the control's current
    // display text; the core's answer then replaces it.
    m_valueLabel.setText(NumberText(), juce::dontSendNotification);
}

void ValuePopoverContent::editorHidden(juce::Label* label, juce::TextEditor&)
{
    if (label != &m_valueLabel || m_popover == nullptr)
        return;
    // The popover stays while the mouse is over it, its children or the anchor itself. The true
    // argument includes children; the anchor is tested without its own.
    if (m_popover->isMouseOverOrDragging(true) || m_popover->GetAnchor().isMouseOverOrDragging(false))
        return;
    // Hidden on a later message, once the label has finished with its editor.
    m_popover->postCommandMessage(Popover::kModalHideCommand);
}
} // namespace Vantor
