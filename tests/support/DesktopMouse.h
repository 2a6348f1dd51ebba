#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A component shown in a real window, fed with mouse events as the window
    system sends them, so that they reach components and their mouse listeners
    the way they do in the program. Needs a display (the tests run under Xvfb).
    The test display has no window manager, so X errors about window-manager
    properties are ignored, as the framework does for a standalone program. */
class DesktopMouse
{
public:
    explicit DesktopMouse(juce::Component& content);
    ~DesktopMouse();

    /** A mouse event at a point of the content, with the buttons held in `mods`. */
    void Send(juce::Point<float> at, juce::ModifierKeys mods);
    void MoveTo(juce::Component& c);
    /** Press and release with one button, at the centre of the component. */
    void Click(juce::Component& c, juce::ModifierKeys::Flags button);
    /** Two left clicks in quick succession at a point of the content: a double click. */
    void DoubleClick(juce::Point<float> at);
    juce::Point<float> Centre(juce::Component& c) const;

private:
    void Deliver(juce::Point<float> at, juce::ModifierKeys mods, int millisecondsLater);

    juce::Component& m_content;
    std::unique_ptr<juce::DocumentWindow> m_window;
    juce::int64 m_time = juce::Time::currentTimeMillis();
};
