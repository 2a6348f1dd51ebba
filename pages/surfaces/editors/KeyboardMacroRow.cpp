/*
 * Captures one keystroke and edits the delay that goes with it. Key events arrive through the JUCE
 * handlers, are turned into wire flags and go through the Handle methods into m_capture; when that
 * yields a stroke, Record stores it with SetMacro. Text typed in the delay field reaches SetMacro
 * through ApplyDelayText. Capturing of system keys starts when the command field gains the focus
 * and stops when it loses it or the row is destroyed.
 */
#include "KeyboardMacroRow.h"

#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "UsKeyboardLayout.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

bool KeyboardMacroRow::CustomTextEditor::keyStateChanged(bool)
{
    // Refreshes the framework's idea of the modifiers held now.
    juce::ModifierKeys::getCurrentModifiersRealtime();
    // JUCE asks a component before its key listeners, so returning true would keep the event from
    // the row.
    return false;
}

KeyboardMacroRow::KeyboardMacroRow(const VantorOrvoStyleManager& styles)
    : m_font(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f))
{
    const auto textColour = VarnixGUICommon::kSettingsLabelFontColour;

    m_delayField.setColour(juce::TextEditor::textColourId, textColour);
    m_delayField.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_delayField.setColour(juce::TextEditor::outlineColourId,
                           LayerConfigConstants::kSettingsDividingLineColour);
    m_delayField.setColour(juce::TextEditor::focusedOutlineColourId, textColour);
    m_delayField.setMultiLine(false);
    m_delayField.setFont(m_font);
    m_delayField.setBorder({0, 1, 0, 0});
    m_delayField.setPopupMenuEnabled(false);
    // Four digits allow up to 9999; ApplyDelayText brings the value down to kMaxDelayMs.
    m_delayField.setInputRestrictions(4, "0123456789");
    m_delayField.onTextChange = [this] { ApplyDelayText(); };
    addAndMakeVisible(m_delayField);

    m_commandField.setColour(juce::TextEditor::textColourId, textColour);
    m_commandField.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_commandField.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    m_commandField.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    m_commandField.setMultiLine(false);
    m_commandField.setFont(m_font);
    m_commandField.setReadOnly(true);
    m_commandField.setPopupMenuEnabled(false);
    m_commandField.addKeyListener(this);
    // Counterpart of globalFocusChanged: ends the system key capture started there and tells
    // m_capture that the focus has gone.
    m_commandField.onFocusLost = [this]
    {
        m_capture.FocusLost();
        Vantor::UsKeyboardLayout::StopCapturingSystemKey(m_commandField);
    };
    addAndMakeVisible(m_commandField);

    // A click on the button must not pull the keyboard focus out of the field being edited.
    m_clearButton.setWantsKeyboardFocus(false);
    m_clearButton.setMouseClickGrabsKeyboardFocus(false);
    m_clearButton.setTriggeredOnMouseDown(false);
    m_clearButton.addListener(this);
    addAndMakeVisible(m_clearButton);

    setAlwaysOnTop(true);
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

KeyboardMacroRow::~KeyboardMacroRow()
{
    // The desktop outlives the row, so its listener entry has to be removed here or it would point
    // to a destroyed object.
    Vantor::UsKeyboardLayout::StopCapturingSystemKey(m_commandField);
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    m_commandField.removeKeyListener(this);
    m_clearButton.removeListener(this);
}

void KeyboardMacroRow::SetMacro(const Vantor::KeyStroke& stroke, int delayMs, bool notify)
{
    m_keystroke = stroke;
    m_delayMs = delayMs;
    // The callback runs after the members are stored but before the fields are rewritten, so it
    // has to read GetKeystroke and GetDelay, not the texts. The field is then set without a change
    // message, which keeps ApplyDelayText from being entered again.
    if (notify && m_changeCallback)
        m_changeCallback();
    m_delayField.setText(juce::String(delayMs), false);
    UpdateTextDisplay();
}

void KeyboardMacroRow::UpdateTextDisplay()
{
    m_commandField.setText(m_keystroke.has_value() ? m_keystroke->GetTextDescription() : juce::String(),
                           false);
    m_commandField.moveCaretToEnd(false);
}

void KeyboardMacroRow::ResetRow()
{
    // Stores a blank stroke rather than an empty optional, so readers must check the key code as
    // well as has_value. No callback is made; the caller reports the change if it needs to.
    m_keystroke = Vantor::KeyStroke{};
    m_delayMs = 0;
    m_delayField.setText("0", false);
    m_capture.ClearHeldModifiers();
    UpdateTextDisplay();
}

void KeyboardMacroRow::Record(const std::optional<Vantor::KeyStroke>& stroke)
{
    // No stroke means the event completed nothing, and the macro stays as it is. A new stroke
    // keeps the present delay.
    if (stroke.has_value())
        SetMacro(*stroke, m_delayMs, true);
}

void KeyboardMacroRow::HandleKeyPressed(int keyCode, int modifiers)
{
    Record(m_capture.KeyPressed(keyCode, modifiers));
}

void KeyboardMacroRow::HandleModifiersChanged(int modifiersDown)
{
    Record(m_capture.ModifiersChanged(modifiersDown));
}

void KeyboardMacroRow::HandleKeyStateChanged(bool isKeyDown, int modifiersDown)
{
    Record(m_capture.KeyStateChanged(isKeyDown, modifiersDown));
}

void KeyboardMacroRow::ApplyDelayText()
{
    // getIntValue reads an empty or non-numeric text as 0.
    const auto delay = juce::jlimit(0, kMaxDelayMs, m_delayField.getText().getIntValue());
    // SetMacro writes the clamped number back into the field: "250" stays, "4000" becomes 1000 and
    // an emptied field shows 0.
    SetMacro(m_keystroke.value_or(Vantor::KeyStroke{}), delay, true);
}

bool KeyboardMacroRow::CommandFieldHasFocus() const
{
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // The focus may sit on a child inside the text editor, so that counts as well.
    return focused != nullptr && (focused == &m_commandField || m_commandField.isParentOf(focused));
}

void KeyboardMacroRow::modifierKeysChanged(const juce::ModifierKeys& modifiers)
{
    if (CommandFieldHasFocus())
        HandleModifiersChanged(Vantor::UsKeyboardLayout::WireModifiersOf(modifiers));
}

bool KeyboardMacroRow::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    HandleKeyPressed(key.getKeyCode(), Vantor::UsKeyboardLayout::WireModifiersOf(key.getModifiers()));
    // Consumes each key, so that Tab or Return is offered for recording instead of moving the
    // focus or reaching a parent.
    return true;
}

bool KeyboardMacroRow::keyStateChanged(bool isKeyDown, juce::Component*)
{
    const auto modifiers = Vantor::UsKeyboardLayout::WireModifiersOf(juce::ModifierKeys::currentModifiers);
    if (CommandFieldHasFocus())
        HandleKeyStateChanged(isKeyDown, modifiers);
    return true;
}

void KeyboardMacroRow::globalFocusChanged(juce::Component* focusedComponent)
{
    if (focusedComponent == &m_commandField)
        Vantor::UsKeyboardLayout::StartCapturingSystemKey(m_commandField);
}

void KeyboardMacroRow::focusGained(juce::Component::FocusChangeType cause)
{
    // Hands a direct focus request on to the command field, which is what lets the owner simply
    // call grabKeyboardFocus on the row.
    if (cause == juce::Component::focusChangedDirectly && m_commandField.isShowing())
        m_commandField.grabKeyboardFocus();
}

void KeyboardMacroRow::buttonClicked(juce::Button* button)
{
    if (button != &m_clearButton)
        return;
    ResetRow();
    if (m_changeCallback)
        m_changeCallback();
}

void KeyboardMacroRow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto d = juce::jmin(w, kDelayColumnWidth);
    // The clear button gets a square at the right end: at 400 by 26 the delay column is 60, the
    // button starts at 377 with width 20, and the command field at 62 with width 310.
    const auto b = juce::jmin(w - d, h);
    m_delayField.setBounds(1, 2, juce::jmax(d - 2, 0), juce::jmax(h - 4, 0));
    m_clearButton.setBounds(w - b + 3, 3, juce::jmax(b - 6, 0), juce::jmax(h - 6, 0));
    m_commandField.setBounds(d + 2, 2, juce::jmax(w - d - b - 4, 0), juce::jmax(h - 4, 0));
}

void KeyboardMacroRow::paint(juce::Graphics& g)
{
    const auto field = m_commandField.getBounds();
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    const auto line = juce::jmin(1, field.getHeight());
    g.fillRect(field.getX(), field.getBottom() - line, field.getWidth(), line);

    if (m_delayField.isVisible())
    {
        // The unit is painted by the row beneath the delay field and shows through its transparent
        // background. It ends 5 pixels before the field's right edge.
        const auto delay = m_delayField.getBounds();
        const auto inner = juce::jmax(delay.getWidth() - 10, 0);
        const auto m = juce::jmin(inner, 20);
        g.setColour(VarnixGUICommon::kSettingsLabelFontColour);
        g.setFont(m_font);
        g.drawText("ms", delay.getX() + inner - m + 5, delay.getY() + 3, m,
                   juce::jmax(delay.getHeight() - 6, 0), juce::Justification::bottomRight, false);
    }
}
