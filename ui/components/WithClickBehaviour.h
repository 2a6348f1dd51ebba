#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
namespace Buttons
{
/** When a press of a bound button sends its press commands, and whether a click
    toggles the button locally. */
enum ClickBehaviour : int
{
    None = 0,
    PressRelease = 1,
    Toggle = 2,
    TurnOnOnly = 3,
    TurnOffOnly = 4,
    PressAndHold = 5
};
} // namespace Buttons

/** The click-behaviour mix-in of every bound button: holds the behaviour and keeps
    the watched button's clicking-toggles-state in line with it after every click. */
class WithClickBehaviour : public juce::Button::Listener
{
public:
    /** Watches the button (which may be null) and adds itself to its listeners. */
    explicit WithClickBehaviour(juce::Button* button);
    ~WithClickBehaviour() override;

    void buttonClicked(juce::Button* button) override;
    void buttonStateChanged(juce::Button*) override {}

    /** The button's toggle state as shown; image buttons show an inverted one. */
    virtual bool GetDisplayedToggleState() const;
    /** Sets whether a click toggles the button, from the behaviour. */
    virtual void UpdateClickingTogglesState();

    /** Stores a new behaviour and applies it; an equal value changes nothing. */
    void SetClickBehaviour(Buttons::ClickBehaviour behaviour);
    Buttons::ClickBehaviour GetClickBehaviour() const noexcept { return m_clickBehaviour; }

protected:
    juce::Button* m_button = nullptr;
    Buttons::ClickBehaviour m_clickBehaviour = Buttons::None;

    JUCE_DECLARE_NON_COPYABLE(WithClickBehaviour)
};
} // namespace Vantor
