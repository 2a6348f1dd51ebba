/*
 * Has the base class draw a label, then adds a pencil at the right if the label can be edited by
 * clicking. The two pencils are made once, at 33% and 66% opacity, and drawLabel picks between
 * them by the pointer.
 */
#include "DeckSettingsLookAndFeel.h"

#include <BinaryData.h>

namespace
{
std::unique_ptr<juce::Drawable> MakePencil(float opacity)
{
    auto pencil =
        juce::Drawable::createFromImageData(BinaryData::ico_pencil_svg, BinaryData::ico_pencil_svgSize);
    // A picture that cannot be read leaves a null pointer, and drawLabel then shows no pencil.
    if (pencil != nullptr)
        pencil->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(opacity));
    return pencil;
}
} // namespace

DeckSettingsLookAndFeel::DeckSettingsLookAndFeel()
    : m_editIcon(MakePencil(0.33f)), m_editIconHover(MakePencil(0.66f))
{
}

juce::Rectangle<int> DeckSettingsLookAndFeel::GetEditIconArea(int labelWidth, int labelHeight)
{
    // A label 120 wide gives an area from 82 to 120; one narrower than 38 is used whole.
    const auto width = juce::jmin(labelWidth, 38);
    return {labelWidth - width, 0, width, labelHeight};
}

void DeckSettingsLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    VarnixLookAndFeel::drawLabel(g, label);

    const bool editable = label.isEditableOnSingleClick() || label.isEditableOnDoubleClick();
    if (!editable || label.isBeingEdited() || !label.isEnabled())
        return;

    const auto& icon = label.isMouseOverOrDragging(false) ? m_editIconHover : m_editIcon;
    if (icon != nullptr)
        icon->drawWithin(g, GetEditIconArea(label.getWidth(), label.getHeight()).toFloat(),
                         juce::RectanglePlacement::centred, 1.0f);
}
