/*
 * Reads the wheel-enable value afresh at each wheel event, so a change takes effect with the next
 * one.
 */
#include "VantorViewport.h"

namespace Vantor
{
Viewport::Viewport(const juce::String& name) : juce::Viewport(name) {}

void Viewport::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (static_cast<bool>(m_mouseWheelEnabled.getValue()))
        juce::Viewport::mouseWheelMove(e, wheel);
}
} // namespace Vantor
