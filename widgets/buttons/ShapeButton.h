#pragma once

#include "WithClickBehaviour.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VantorOrvo
{
/** A framework shape button with the click-behaviour mix-in, a pointing-hand
    cursor, a press on mouse-down and a fixed alpha while disabled. */
class ShapeButton : public juce::ShapeButton, public Vantor::WithClickBehaviour
{
public:
    ShapeButton(const juce::String& name, juce::Colour normal, juce::Colour over, juce::Colour down,
                float disabledAlpha = 0.4f);
    ~ShapeButton() override;

    void enablementChanged() override;

    float GetDisabledAlpha() const noexcept { return m_disabledAlpha; }

protected:
    float m_disabledAlpha = 0.4f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ShapeButton)
};
} // namespace VantorOrvo
