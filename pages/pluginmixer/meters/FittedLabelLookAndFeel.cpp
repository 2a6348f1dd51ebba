#include "FittedLabelLookAndFeel.h"

juce::Font FittedLabelLookAndFeel::getLabelFont(juce::Label& label)
{
    const auto area = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
    return FitToWidth(label.getFont(), label.getText(), (float)area.getWidth());
}

juce::Font FittedLabelLookAndFeel::FitToWidth(const juce::Font& font, const juce::String& text, float width)
{
    // A reading cut short ("-2...") or with its first character hidden reads as another
    // value. Narrowing keeps the height the row was laid out for; beyond three quarters the
    // letters would run together, so from there the text gets smaller instead.
    constexpr float kNarrowest = 0.75f;
    const auto needed = font.getStringWidthFloat(text);
    if (needed <= width || needed <= 0.0f || width <= 0.0f)
        return font;
    const auto scale = width / needed;
    if (scale >= kNarrowest)
        return font.withHorizontalScale(font.getHorizontalScale() * scale);
    return font.withHeight(font.getHeight() * scale / kNarrowest)
        .withHorizontalScale(font.getHorizontalScale() * kNarrowest);
}
