#include "AIMGroupLabelLookAndFeel.h"

void AIMGroupLabelLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth();
    const auto h = label.getHeight();

    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.fillRect(0, 0, w, h);

    const auto font = getLabelFont(label);
    const auto colour =
        label.findColour(juce::Label::textColourId).withMultipliedAlpha(label.isEnabled() ? 1.0f : 0.5f);
    g.setColour(colour);
    g.setFont(font);

    const auto border = m_borderSize < 0 ? getLabelBorderSize(label) : juce::BorderSize<int>(m_borderSize);
    const auto centred = label.getJustificationType().getFlags() == juce::Justification::centred;
    // A centred heading keeps the inset on both sides for its rules; one that starts at the left
    // needs it only there, and its text may run on to the right edge rather than be cut short.
    const auto insets = centred ? 2 * m_textInset : m_textInset;
    const juce::Rectangle<int> textArea(border.getLeft() + m_textInset, border.getTop(),
                                        juce::jmax(0, w - border.getLeftAndRight() - insets),
                                        juce::jmax(0, h - border.getTopAndBottom()));

    const auto text = label.getText();
    const auto textWidth = font.getStringWidthFloat(text);
    const auto ruleEnd =
        centred ? (static_cast<float>(w) - textWidth) / 2.0f : static_cast<float>(m_textInset);
    const auto y = static_cast<float>(h) / 2.0f + static_cast<float>(m_lineOffset);

    g.drawLine(4.0f, y, ruleEnd - 4.0f, y, 1.0f);

    const auto lines =
        juce::jmax(1, static_cast<int>(static_cast<float>(textArea.getHeight()) / font.getHeight()));
    g.drawFittedText(text, textArea, label.getJustificationType(), lines, label.getMinimumHorizontalScale());

    if (ruleEnd + textWidth + 4.0f < static_cast<float>(w) - 4.0f)
        g.drawLine(ruleEnd + textWidth + 4.0f, y, static_cast<float>(w) - 4.0f, y, 1.0f);
}
