/*
 * Lets the text label of a drop-down cover the box, so that drawLabel paints the background, text
 * and outline over what the box itself has drawn.
 */
#include "VarnixDropDownLookAndFeel.h"

void VarnixDropDownLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(1, 0, box.getWidth(), box.getHeight());
    const auto font = getComboBoxFont(box);
    if (label.getFont() != font)
        label.setFont(font);
}

void VarnixDropDownLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds().toFloat();
    auto colour = label.findColour(juce::Label::backgroundColourId);
    g.setColour(colour);
    g.fillRoundedRectangle(bounds, 4.0f);

    // Set again at each paint, so the cursor follows the enabled state without a listener.
    label.setMouseCursor(label.isEnabled() ? juce::MouseCursor::PointingHandCursor
                                           : juce::MouseCursor::NormalCursor);

    if (label.isBeingEdited())
    {
        // During editing the text is left to the editor and the outline has full strength; a
        // disabled label keeps the background colour for it.
        if (label.isEnabled())
            colour = label.findColour(juce::Label::outlineColourId);
    }
    else if (auto* box = label.getParentComponent())
    {
        // The pointer counts anywhere over the box or its children, but a disabled label stays at
        // 0.8.
        const auto alpha = box->isMouseOver(true) && label.isEnabled() ? 1.0f : 0.8f;
        DrawLabelText(g, label, alpha, false);
        colour = label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha);
    }

    g.setColour(colour);
    g.drawRect(bounds, 1.0f);
}
