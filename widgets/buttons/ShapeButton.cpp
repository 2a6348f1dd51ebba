/*
 * Ties the pointer and the opacity of a shape button to its enablement, starting from the enabled
 * look.
 */
#include "ShapeButton.h"

namespace VantorOrvo
{
ShapeButton::ShapeButton(const juce::String& name, juce::Colour normal, juce::Colour over, juce::Colour down,
                         float disabledAlpha)
    : juce::ShapeButton(name, normal, over, down), Vantor::WithClickBehaviour(this),
      m_disabledAlpha(disabledAlpha)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setTriggeredOnMouseDown(true);
}

ShapeButton::~ShapeButton() = default;

void ShapeButton::enablementChanged()
{
    const auto enabled = isEnabled();
    // Fades the component as a whole, so no separate disabled colours are needed; it takes effect
    // only when enablement changes.
    setAlpha(enabled ? 1.0f : m_disabledAlpha);
    setMouseCursor(enabled ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    juce::ShapeButton::enablementChanged();
    repaint();
}
} // namespace VantorOrvo
