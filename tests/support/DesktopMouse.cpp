/*
 * Turns test calls into mouse events handed straight to a real window's peer, so JUCE does its own
 * hit-testing and click counting. Event times come from a counter stepped by each delivery, so
 * click spacing doesn't depend on how fast the test runs. The content is borrowed and must outlive
 * this object.
 */
#include "DesktopMouse.h"

#include <X11/Xlib.h>

namespace
{
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

void IgnoreXErrors()
{
    // A function-local static installs the process-wide handler just once; Xlib's default one
    // would end the process.
    static const auto previous = XSetErrorHandler(IgnoreXError);
    juce::ignoreUnused(previous);
}
} // namespace

DesktopMouse::DesktopMouse(juce::Component& content) : m_content(content)
{
    IgnoreXErrors();
    m_window = std::make_unique<juce::DocumentWindow>("Test", juce::Colours::black, 0);
    m_window->setUsingNativeTitleBar(true);
    m_window->setContentNonOwned(&m_content, true);
    m_window->setVisible(true);
}

DesktopMouse::~DesktopMouse()
{
    // The pointer leaves, so nothing stays hovered.
    Send(m_content.getLocalBounds().getBottomRight().toFloat() + juce::Point<float>(50.0f, 50.0f), {});
    m_window->clearContentComponent();
}

void DesktopMouse::Send(juce::Point<float> at, juce::ModifierKeys mods)
{
    Deliver(at, mods, 300);
}

void DesktopMouse::DoubleClick(juce::Point<float> at)
{
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    // The presses land 500 and 600 ms on: 100 ms apart, within JUCE's default double-click time of
    // 400 ms.
    Deliver(at, left, 500);
    Deliver(at, {}, 50);
    Deliver(at, left, 50);
    Deliver(at, {}, 50);
}

void DesktopMouse::Deliver(juce::Point<float> at, juce::ModifierKeys mods, int millisecondsLater)
{
    // Without a peer nothing is sent and m_time stays put.
    if (auto* peer = m_window->getPeer())
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                               peer->getComponent().getLocalPoint(&m_content, at), mods,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, m_time += millisecondsLater);
}

void DesktopMouse::MoveTo(juce::Component& c)
{
    Send(Centre(c), {});
}

void DesktopMouse::Click(juce::Component& c, juce::ModifierKeys::Flags button)
{
    // Press and release take 300 ms each, so presses of consecutive clicks are 600 ms apart.
    Send(Centre(c), juce::ModifierKeys(button));
    Send(Centre(c), {});
}

juce::Point<float> DesktopMouse::Centre(juce::Component& c) const
{
    return m_content.getLocalArea(&c, c.getLocalBounds()).getCentre().toFloat();
}
