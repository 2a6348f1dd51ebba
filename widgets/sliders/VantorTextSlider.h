#pragma once

#include "VantorSlider.h"

#include <optional>
#include <regex>

/** A bound slider that looks like a number: a label shows the display string
    the core sends, a drag on it moves the slider, and a double-click opens an
    inline editor whose text is sent to the core as typed text. */
class VantorTextSlider : public VantorSlider,
                         public juce::Label::Listener,
                         public juce::TextEditor::Listener,
                         public juce::TextEditor::InputFilter,
                         public juce::Value::Listener,
                         public juce::ChangeBroadcaster
{
public:
    enum ELabelAlignment
    {
        ValueOnly = 0,
        ValueAboveName = 1
    };

    /** `commsManager` null means the process-wide one. */
    VantorTextSlider(const VantorOrvoVmPath& basePath, const juce::Font& valueFont,
                     const juce::String& labelText, const juce::String& valueSuffix,
                     ELabelAlignment alignment, const juce::Font& nameFont, juce::Slider::SliderStyle style,
                     bool unusedFlag, bool repaintOnHover, bool unusedFlag2,
                     CommsManager* commsManager = nullptr);
    ~VantorTextSlider() override;

    /** Shown by its labels alone. The framework's own slider drawing has no area here (the
        labels' layout replaces the slider's), so it would show nothing, yet it builds and strokes
        the knob's paths on every repaint. */
    void paint(juce::Graphics&) override {}

    void SetShowDisplayUnits(bool show);
    void UpdateLabelTextAndVisibilities();

    bool OnDisplayStringChanged(const TargetedPayload& payload) override;

    using juce::Slider::valueChanged;
    void valueChanged(juce::Value& value) override;
    void labelTextChanged(juce::Label*) override {}
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void resized() override;

    juce::Label& GetValueLabel() noexcept { return m_valueLabel; }
    juce::Label& GetNameLabel() noexcept { return m_nameLabel; }

    juce::String m_labelText;
    juce::String m_unitsSeparator{" "};
    ELabelAlignment m_labelAlignment;
    juce::Label m_valueLabel;
    juce::Label m_nameLabel;
    /** The numbers a user may type, compiled once, when first typed: compiling it for each
        slider of a mixer's strips would cost more than the rest of the slider, and compiling
        it with the first one would slow the first strip built. */
    static const std::regex& NumberPattern();
    /** What may be typed; unset, the numbers of NumberPattern(). */
    std::optional<std::regex> m_inputPattern;
    juce::String m_allowedCharacters{"0123456789-+."};
    int m_maxInputLength = 5;
    bool m_clearEditorOnShow = true;
    juce::String m_valueSuffix;
    juce::StringArray m_hideNameForValueTexts;
    bool m_repaintOnHover;
    bool m_showDisplayUnits = false;

private:
    // What the user typed since the editor opened, and whether Escape closed it:
    // an edit the user abandons, or never made, sends nothing.
    juce::String m_typedText;
    bool m_editDiscarded = false;
    bool m_editConfirmed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorTextSlider)
};
