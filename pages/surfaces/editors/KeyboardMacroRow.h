#pragma once

#include "KeyStroke.h"
#include "KeystrokeCapture.h"
#include "LeftClickTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class VantorOrvoStyleManager;

/** One line of a keyboard macro: the delay before the keystroke (in ms), the
    keystroke itself, captured rather than typed in the command field, and a
    clear button. Every change the user makes calls the change callback. */
class KeyboardMacroRow : public juce::Component,
                         public juce::Button::Listener,
                         public juce::KeyListener,
                         public juce::FocusChangeListener
{
public:
    /** The command field: read-only, and passing every key state change on to
        the row's key listener. */
    class CustomTextEditor : public juce::TextEditor
    {
    public:
        bool keyStateChanged(bool isKeyDown) override;
    };

    /** The row's texts are drawn in a font of `styles`. */
    explicit KeyboardMacroRow(const VantorOrvoStyleManager& styles);
    ~KeyboardMacroRow() override;

    /** Stores the keystroke and the delay; calls the change callback when `notify` is set. */
    void SetMacro(const Vantor::KeyStroke& stroke, int delayMs, bool notify);
    /** Shows the keystroke's description in the command field. */
    void UpdateTextDisplay();
    /** Empties the row: no keystroke, delay 0, no held modifiers. */
    void ResetRow();

    /** Key events on wire flags, as the framework's handlers hand them on; tests
        inject events here. */
    void HandleKeyPressed(int keyCode, int modifiers);
    void HandleModifiersChanged(int modifiersDown);
    void HandleKeyStateChanged(bool isKeyDown, int modifiersDown);

    /** Reads the delay field, clamps it to 0..1000 and stores it with notification. */
    void ApplyDelayText();

    const std::optional<Vantor::KeyStroke>& GetKeystroke() const noexcept { return m_keystroke; }
    int GetDelay() const noexcept { return m_delayMs; }

    juce::TextEditor& GetDelayField() noexcept { return m_delayField; }
    CustomTextEditor& GetCommandField() noexcept { return m_commandField; }
    juce::TextButton& GetClearButton() noexcept { return m_clearButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void modifierKeysChanged(const juce::ModifierKeys& modifiers) override;
    void focusGained(juce::Component::FocusChangeType cause) override;

    void buttonClicked(juce::Button* button) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;
    void globalFocusChanged(juce::Component* focusedComponent) override;

    std::function<void()> m_changeCallback;

    static constexpr int kMaxDelayMs = 1000;
    static constexpr int kDelayColumnWidth = 60;

private:
    void Record(const std::optional<Vantor::KeyStroke>& stroke);
    bool CommandFieldHasFocus() const;

    Vantor::KeystrokeCapture m_capture;
    int m_delayMs = 0;
    juce::Font m_font;
    std::optional<Vantor::KeyStroke> m_keystroke;
    juce::TextEditor m_delayField;
    CustomTextEditor m_commandField;
    LeftClickTextButton m_clearButton{"X"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyboardMacroRow)
};
