#pragma once

// Helpers of the widget-library tests: a message pump for asynchronous updates,
// meter value sets to feed a meter listener directly, and synthesised mouse events.

#include "MeterDataValues.h"
#include "PropertyTypes.pb.h"
#include "TestMessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace WidgetTest
{
/** Runs every message already posted (values' listeners, async calls). */
inline void Pump(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i)
        TestMessagePump::RunPending();
}

/** A string array message holding `texts`, as the core sends lists of names. */
inline Vantor::ZelProperties::ZelPropertyStringArray Strings(const juce::StringArray& texts)
{
    Vantor::ZelProperties::ZelPropertyStringArray message;
    for (const auto& text : texts)
        message.add_m_value(text.toStdString());
    return message;
}

inline MeterDataValues Values(std::initializer_list<float> current, std::initializer_list<float> peaks = {},
                              std::initializer_list<bool> overloads = {},
                              std::initializer_list<bool> holds = {})
{
    MeterDataValues values;
    values.m_currentValues = current;
    values.m_peakValues = peaks;
    values.m_hasPeaks = peaks.size() > 0;
    values.m_overloadValues = overloads;
    values.m_overloadInfHoldValues = holds;
    values.m_hasOverloads = overloads.size() > 0 || holds.size() > 0;
    return values;
}

inline juce::MouseEvent
Mouse(juce::Component& component, juce::Point<float> position,
      juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
      juce::Point<float> downPosition = {-1.0f, -1.0f}, int clicks = 1, bool dragged = false)
{
    if (downPosition.x < 0.0f)
        downPosition = position;
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, downPosition, now, clicks, dragged);
}

inline juce::ModifierKeys Left(int extra = 0)
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | extra);
}

/** Deregisters a widget when the scope ends, as the owner of a widget that does not deregister
    itself must before deleting it. Declare it right after the widget. */
template <typename Widget> class DeregisterAtScopeEnd
{
public:
    explicit DeregisterAtScopeEnd(Widget& widget) : m_widget(widget) {}
    ~DeregisterAtScopeEnd() { m_widget.DeregisterForNotifications(); }
    DeregisterAtScopeEnd(const DeregisterAtScopeEnd&) = delete;
    DeregisterAtScopeEnd& operator=(const DeregisterAtScopeEnd&) = delete;

private:
    Widget& m_widget;
};

/** Deletes a widget that does not deregister itself the way its owner would: deregistered first. */
struct DeregisterThenDelete
{
    template <typename Widget> void operator()(Widget* widget) const
    {
        widget->DeregisterForNotifications();
        std::default_delete<Widget>()(widget);
    }
};

/** The colour of one pixel of a component painted into an image. */
inline juce::Colour PixelOf(juce::Component& component, int x, int y)
{
    auto image = component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f);
    return image.getPixelAt(x, y);
}
} // namespace WidgetTest
