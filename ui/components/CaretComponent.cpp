/*
 * Overrides JUCE's caret placement and drawing as a pair: the pixel setCaretPosition adds on each
 * side is the one paint leaves empty.
 */
#include "CaretComponent.h"

namespace Vantor
{
CaretComponent::CaretComponent(juce::Component* keyFocusOwner) : juce::CaretComponent(keyFocusOwner) {}

void CaretComponent::paint(juce::Graphics& g)
{
    g.setColour(findColour(juce::CaretComponent::caretColourId));
    g.fillRect(1, 1, juce::jmax(0, getWidth() - 2), juce::jmax(0, getHeight() - 2));
}

void CaretComponent::setCaretPosition(const juce::Rectangle<int>& characterArea)
{
    // The base call sets bounds of its own, so these must follow it.
    juce::CaretComponent::setCaretPosition(characterArea);
    setBounds(characterArea.getX() - 1, characterArea.getY() - 1, 4,
              juce::jmax(0, characterArea.getHeight() + 2));
}
} // namespace Vantor
