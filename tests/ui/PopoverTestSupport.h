#pragma once

#include "Popover.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Drives popovers without a display: a parent standing in for the root
    component, an anchor inside it, and mouse events addressed to either. */
namespace PopoverTest
{
inline juce::MouseEvent
Event(juce::Component& component,
      juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    const auto position = component.getLocalBounds().getCentre().toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, position, now, 1, false);
}

/** A content of a fixed size, counting what its popover tells it. */
struct SizedContent : public Vantor::Popover::Content
{
    SizedContent(int w, int h, float header = 0.0f)
    {
        setSize(w, h);
        m_headerHeight = header;
    }
    void OnPopoverHidden() override { ++hidden; }
    int hidden = 0;
};

inline juce::Colour PixelAt(juce::Component& component, int x, int y)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image.getPixelAt(x, y);
}
} // namespace PopoverTest
