/*
 * Paints a label in layers: background, text, indicator, outline. The constructor stores the
 * normal and editing colours in the framework's colour table, where labels and their inline
 * editors look them up, while hover, bypass and indicator colours are members that drawLabel reads
 * at each paint. A change to a member therefore shows only once the label repaints.
 */
#include "VantorTextSliderLookAndFeel.h"

#include "CaretComponent.h"

VantorTextSliderLookAndFeel::VantorTextSliderLookAndFeel(int style, juce::Colour textColour,
                                                         juce::Colour mouseOverTextColour,
                                                         juce::Colour bypassedTextColour)
    : m_style(style), m_mouseOverTextColour(mouseOverTextColour), m_bypassedTextColour(bypassedTextColour)
{
    const auto clear = juce::Colours::transparentBlack;
    setColour(juce::Label::backgroundColourId, clear);
    setColour(juce::Label::textColourId, textColour);
    setColour(juce::Label::outlineColourId, clear);
    setColour(juce::Label::backgroundWhenEditingColourId, clear);
    setColour(juce::Label::textWhenEditingColourId, mouseOverTextColour);
    setColour(juce::Label::outlineWhenEditingColourId, clear);
    setColour(juce::TextEditor::backgroundColourId, clear);
    setColour(juce::TextEditor::textColourId, mouseOverTextColour);
    // The cast picks the overload that takes alpha as 0..255; a float would mean 0..1. 0x4c is 76,
    // about 30 % opaque, so selected text stays readable.
    setColour(juce::TextEditor::highlightColourId, mouseOverTextColour.withAlpha((juce::uint8)0x4c));
    setColour(juce::TextEditor::highlightedTextColourId, mouseOverTextColour);
    setColour(juce::TextEditor::outlineColourId, clear);
    setColour(juce::TextEditor::focusedOutlineColourId, clear);
    setColour(juce::TextEditor::shadowColourId, clear);
    setColour(juce::CaretComponent::caretColourId, mouseOverTextColour);
}

juce::CaretComponent* VantorTextSliderLookAndFeel::createCaretComponent(juce::Component* keyFocusOwner)
{
    // The caller takes ownership of the caret.
    return new Vantor::CaretComponent(keyFocusOwner);
}

// Sizes follow the label height, limited by the area. For a 40 x 20 area at the origin and a label
// height of 20, s is 8 and h0 is 20 - 8 = 12, so the triangles span x 32..40 and y 4..16, each
// 0.38 * 12 = 4.56 high, with their points outwards. An area no higher than 0.4 of the label
// height gives h0 = 0 and triangles that fill nothing.
juce::Path VantorTextSliderLookAndFeel::IndicatorPath(juce::Rectangle<float> area, float labelHeight)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto s0 = w < 0.4f * labelHeight ? w : 0.4f * labelHeight;
    const auto s = juce::jmax(s0, 0.0f);
    const auto h0 = h - 0.4f * labelHeight > 0.0f ? h - 0.4f * labelHeight : 0.0f;
    const auto top = y + 0.2f * labelHeight;
    const auto bottom = top + h0;
    const auto left = x + w - s0;

    juce::Path path;
    path.addTriangle(left, top + 0.38f * h0, left + s, top + 0.38f * h0, left + s / 2.0f, top);
    path.addTriangle(left, bottom - 0.38f * h0, left + s, bottom - 0.38f * h0, left + s / 2.0f, bottom);
    path.setUsingNonZeroWinding(true);
    return path;
}

void VantorTextSliderLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto hot = label.isMouseOverOrDragging();

    auto background = label.findColour(juce::Label::backgroundColourId);
    // A zero colour means that no hover background is set, and the normal one stays.
    if (hot && m_mouseOverBackgroundColour != juce::Colour(0x00000000))
        background = m_mouseOverBackgroundColour;
    g.fillAll(background);

    // The open editor draws its own text; drawing the label's here would show both on top of each
    // other.
    if (label.isBeingEdited())
        return;

    // Bypass wins over hover for the text, but the indicator below still follows hover alone.
    const auto textColour = m_isBypassed ? m_bypassedTextColour
                            : hot        ? m_mouseOverTextColour
                                         : label.findColour(juce::Label::textColourId);
    g.setColour(textColour);
    g.setFont(label.getFont());

    auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    if (m_style >= 2 && area.getHeight() > 0)
        area.removeFromTop(1);

    g.drawFittedText(label.getText(), area, label.getJustificationType(), 1,
                     label.getMinimumHorizontalScale());

    const auto indicator = hot ? m_indicatorMouseOverColour : m_indicatorColour;
    // Both indicator colours start fully transparent, so no path is built until an owner sets one.
    if (indicator.getAlpha() != 0)
    {
        g.setColour(indicator);
        g.fillPath(IndicatorPath(area.toFloat(), (float)label.getHeight()));
    }

    const auto outline = label.findColour(juce::Label::outlineColourId);
    if (outline.isTransparent())
        return;
    g.setColour(outline);
    g.drawRect(label.getLocalBounds().toFloat(), 1.0f);
}
