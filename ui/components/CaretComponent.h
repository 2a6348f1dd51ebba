#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** The text caret of the editable number labels: a two-pixel bar in the caret
    colour, drawn one pixel inside a component one pixel larger on every side
    than the character area. */
class CaretComponent : public juce::CaretComponent
{
public:
    explicit CaretComponent(juce::Component* keyFocusOwner);

    void paint(juce::Graphics& g) override;
    void setCaretPosition(const juce::Rectangle<int>& characterArea) override;
};
} // namespace Vantor
