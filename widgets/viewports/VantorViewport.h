#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** A viewport whose mouse wheel can be switched off: while its wheel-enable value
    is false a wheel event neither scrolls it nor travels on to its parents, so the
    wheel reaches only the controls inside that handle it themselves. Sliders inside
    follow the same value (see `VantorSlider`). */
class Viewport : public juce::Viewport
{
public:
    explicit Viewport(const juce::String& name = {});
    ~Viewport() override = default;

    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** Whether the wheel scrolls (a bool, true at first); owners may refer it elsewhere.
        Being a member, it drops its listeners before the framework viewport goes. */
    juce::Value m_mouseWheelEnabled{true};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Viewport)
};
} // namespace Vantor
