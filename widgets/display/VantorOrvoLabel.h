#pragma once

#include "PlaceholderTextSource.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A label bound to a string leaf of the core: shows the leaf's text, optionally
    followed by a unit from a second leaf, optionally compacted to a width; it can
    hide itself a while after each new value, filters what the user types, and
    sends a committed edit back to the leaf. */
class VantorOrvoLabel : public juce::Label,
                        public VantorOrvoBaseWidget,
                        public juce::TextEditor::InputFilter,
                        public juce::Timer,
                        public Vantor::PlaceholderTextSource
{
public:
    using FilterNewTextCallback = std::function<juce::String(juce::TextEditor&, const juce::String&)>;

    /** A label with an initial text and no text leaf. */
    VantorOrvoLabel(CommsManager* commsManager, const juce::String& initialText, const VantorOrvoVmPath& path,
                    const juce::String& componentName, bool outputValidityControlsVisibility,
                    bool followValidity);
    /** A label showing the text leaf below the path. */
    VantorOrvoLabel(CommsManager* commsManager, const VantorOrvoVmPath& path,
                    const juce::String& textPropertyName, const juce::String& componentName,
                    bool outputValidityControlsVisibility, bool followValidity);
    /** A text and a string literal would silently pick the first form with the literal
        as the path: spell out VantorOrvoVmPath for the path. */
    VantorOrvoLabel(CommsManager*, const juce::String&, const char*, const juce::String&, bool,
                    bool) = delete;
    ~VantorOrvoLabel() override;

    /** Shows a unit after the value, from `unitPropertyName` below `unitPath`. Call before registration. */
    void AddUnitPath(const VantorOrvoVmPath& unitPath, const juce::String& unitPropertyName);
    void SetFilterNewTextCallback(FilterNewTextCallback callback);
    /** Shortens the value so that value and unit fit `maxWidth` in `font`. */
    void SetCompactToWidth(const juce::Font& font, float maxWidth);
    /** Rebuilds the shown text from the value, the unit and the placeholder. */
    void UpdateText(juce::NotificationType notification);

    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    virtual void UpdateEnablement();
    virtual void OnTextValueChanged(const TargetedPayload& payload);
    virtual void OnDisplayUnitChanged(const TargetedPayload& payload);
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
    void timerCallback() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void focusGained(juce::Component::FocusChangeType cause) override;
    void textWasEdited() override;
    void editorShown(juce::TextEditor* editor) override;
    void editorAboutToBeHidden(juce::TextEditor* editor) override;

    juce::String GetPlaceholderText() const override { return m_placeholderText; }
    const juce::String& GetValueText() const noexcept { return m_valueText; }
    const juce::String& GetUnitText() const noexcept { return m_unitText; }

    // Set directly by owners.
    bool m_hideAfterDelay = false;
    int m_hideDelayMs = 1000;
    juce::String m_placeholderText;
    juce::String m_allowedCharacters;
    int m_maxLength = 0;

    /** How long after a committed edit the label shows the core's value again. */
    static constexpr int kRestoreAfterEditMs = 100;

protected:
    void ShowAndStopHiding();

    juce::String m_textPropertyName;
    juce::String m_valueText;
    juce::String m_unitText;
    bool m_showUnit = false;
    bool m_compactToWidth = false;
    bool m_outputValidityControlsVisibility = false;
    int m_hideElapsedMs = 0;
    int m_hideTickMs = 100;
    VantorOrvoVmPath m_textPath;
    juce::Font m_font;
    float m_maxTextWidth = 0.0f;
    FilterNewTextCallback m_filterNewTextCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorOrvoLabel)
};
