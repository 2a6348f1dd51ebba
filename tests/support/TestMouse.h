#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse events for driving components directly, without a display. */
namespace TestMouse
{
inline juce::MouseEvent
Event(juce::Component& component, juce::Point<float> position,
      juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, position, now, 1, false);
}

/** A left-button press at the component's centre. */
inline void Press(juce::Component& component)
{
    component.mouseDown(Event(component, component.getLocalBounds().getCentre().toFloat()));
}

/** A left-button release at the component's centre. */
inline void Release(juce::Component& component)
{
    component.mouseUp(
        Event(component, component.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys()));
}

inline void RightPress(juce::Component& component)
{
    component.mouseDown(Event(component, component.getLocalBounds().getCentre().toFloat(),
                              juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
}
} // namespace TestMouse
