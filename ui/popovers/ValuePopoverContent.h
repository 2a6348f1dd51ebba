#pragma once

#include "Popover.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vantor
{
/** The body of a value popover: the anchor control's current value as text in
    a dark rounded box, with an optional title above it and an optional units
    box at its right. A double-click opens an in-place editor on the value.
    With a text sender (text mode, every control bound to the core) the typed
    text goes to the sender; without one (number mode) it is parsed into the
    number value. Made by the tooltip manager, owned by its popover.

    It follows its values only while its popover shows, and takes them up as
    the popover opens: a page holds hundreds of closed value popovers, whose
    controls' every answer would otherwise cost a message for each value they
    share and another for the label that shows it. */
class ValuePopoverContent : public Popover::Content,
                            public juce::Value::Listener,
                            public juce::Label::Listener
{
public:
    using ValueToText = std::function<juce::String(float)>;
    using TextToValue = std::function<double(const juce::String&)>;
    using TextSender = std::function<void(const juce::String&)>;

    static constexpr int kDefaultMaxCharacters = 5;
    static constexpr int kDefaultValueWidth = 38;

    /** Lato at 12 pt from the font cache: black for the title and the value,
        bold for the units. */
    static juce::Font DefaultTitleFont();
    static juce::Font DefaultValueFont();
    static juce::Font DefaultUnitsFont();

    /** A negative maximum means 5 characters, 0 no limit; empty allowed
        characters accept every character; a value width below 1 means 38. */
    ValuePopoverContent(const juce::Value& numberValue, const juce::Value& unitsValue,
                        const juce::Value& titleValue, ValueToText valueToText, TextToValue textToValue,
                        TextSender textSender, const juce::Value& displayTextValue,
                        const juce::String& allowedCharacters, int maxCharacters, int valueWidth);
    ~ValuePopoverContent() override;

    virtual void SetInternalSizesFromBounds();
    virtual void OnValueUpdate();

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void OnPopoverAboutToBeShown() override;
    void OnPopoverHidden() override;
    bool IsBeingEdited() override;
    void Refresh() override;

    void valueChanged(juce::Value& value) override;

    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void labelTextChanged(juce::Label* label) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    /** Works out the size from the title, units and value fonts and texts. */
    void SetSizeFromCurrentProperties();
    /** Starts or stops listening to the values it shows. */
    void Follow(bool follow);
    /** Number mode: the label shows the number value as text. */
    void UpdateValueLabel();
    /** Text mode: the label shows the display text value. */
    void UpdateValueLabelOrvo();

    bool IsTextMode() const noexcept { return static_cast<bool>(m_textSender); }

    /** A read-only content shows its value only: a double-click opens no editor. */
    bool m_readOnly = false;
    juce::Label& GetValueLabel() noexcept { return m_valueLabel; }
    juce::Rectangle<float> GetTitleArea() const noexcept { return m_titleArea; }
    juce::Rectangle<float> GetValueArea() const noexcept { return m_valueArea; }
    juce::Rectangle<float> GetUnitsArea() const noexcept { return m_unitsArea; }
    int GetValueWidth() const noexcept { return m_valueWidth; }
    int GetUnitsWidth() const noexcept { return m_unitsWidth; }
    int GetMaxCharacters() const noexcept { return m_maxCharacters; }
    const juce::Path& GetValueBackground() const noexcept { return m_valueBackground; }

private:
    juce::String NumberText() const;
    juce::String TitleText() const;

    juce::Value m_numberValue;
    juce::Value m_unitsValue;
    juce::Value m_titleValue;
    ValueToText m_valueToText;
    TextToValue m_textToValue;
    TextSender m_textSender;
    juce::Value m_displayTextValue;
    juce::String m_allowedCharacters;
    int m_maxCharacters;
    int m_valueWidth;

    bool m_sizePending = true;
    bool m_following = false;
    bool m_showTitle = false;
    bool m_showUnits = false;
    bool m_upperCaseTitle = true;
    int m_unitsWidth = 25;
    const int m_minimumUnitsWidth = 25;
    const int m_horizontalMargin = 2;
    const int m_titleVerticalMargin = 2;
    const int m_valueVerticalMargin = 2;

    juce::Rectangle<float> m_titleArea, m_valueArea, m_unitsArea;
    juce::Path m_valueBackground, m_unitsBackground;

    juce::Colour m_titleTextColour = Popover::DarkGrey;
    juce::Colour m_valueTextColour = Popover::LightGrey;
    juce::Colour m_valueBackgroundColour = Popover::DarkGrey;
    juce::Colour m_unitsTextColour = Popover::LightGrey;
    juce::Colour m_unitsBackgroundColour{0xFF545454};

    juce::Font m_titleFont = DefaultTitleFont();
    juce::Font m_valueFont = DefaultValueFont();
    juce::Font m_unitsFont = DefaultUnitsFont();

    juce::Label m_valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValuePopoverContent)
};
} // namespace Vantor
