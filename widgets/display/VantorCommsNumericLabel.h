#pragma once

#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

namespace VantorOrvo
{
/** The decimal digits at the start of `text` as a number, 0 when there are
    none. A digit string too long for an int gives the largest int rather than
    wrapping, so an over-long entry reads as "too big", never as a small or
    negative number. */
inline int ParseLeadingDigitsSaturating(const juce::String& text)
{
    juce::int64 number = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty() && juce::CharacterFunctions::isDigit(*p); ++p)
    {
        number = number * 10 + (*p - '0');
        if (number > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}
} // namespace VantorOrvo

/** A small editable label showing one whole number the core holds: it binds a
    value, a minimum and a maximum leaf below its path, shows the value as text,
    keeps typing within the limits, and sends the committed number as a value
    change of the value leaf.

    T is the number type, M the property message that carries it. Without a
    message-to-number conversion the number is the message's value (a double is
    truncated toward zero); without a number-to-message conversion a committed
    number travels as a `ZelProperty_Int32`. */
template <typename T, typename M>
class VantorCommsNumericLabel : public juce::Label,
                                public juce::TextEditor::InputFilter,
                                public VantorOrvoBaseWidget
{
public:
    using TextToNumber = std::function<T(const juce::String&)>;
    using NumberToMessage = std::function<M*(T)>;
    using MessageToNumber = std::function<T(M*)>;

    /** `showMaximum` ends the text with "/" and the maximum; `showFromOutputValidity`
        shows the label only while its output validity is valid. */
    VantorCommsNumericLabel(CommsManager* commsManager, const VantorOrvoVmPath& path,
                            TextToNumber textToNumber, const juce::String& allowedCharacters,
                            NumberToMessage numberToMessage = {}, MessageToNumber messageToNumber = {},
                            const juce::String& valueLeaf = VantorOrvo::LeafNames::IntValue,
                            const juce::String& minimumLeaf = "MinVal",
                            const juce::String& maximumLeaf = "MaxVal", bool showMaximum = false,
                            bool showFromOutputValidity = false, const juce::String& prefixText = {},
                            const juce::String& name = {})
        : juce::Label(name, {}),
          VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), path, true),
          m_allowedCharacters(allowedCharacters), m_prefixText(prefixText), m_showMaximum(showMaximum),
          m_showFromOutputValidity(showFromOutputValidity), m_textToNumber(std::move(textToNumber)),
          m_numberToMessage(std::move(numberToMessage)), m_messageToNumber(std::move(messageToNumber)),
          m_fullValuePath(path.Extend(valueLeaf))
    {
        jassert(m_textToNumber != nullptr);
        AddBinding(valueLeaf, [this](const TargetedPayload& payload) { OnValueChanged(payload); });
        AddBinding(minimumLeaf, [this](const TargetedPayload& payload) { OnMinimumChanged(payload); });
        AddBinding(maximumLeaf, [this](const TargetedPayload& payload) { OnMaximumChanged(payload); });
    }

    ~VantorCommsNumericLabel() override { m_commsManager->UnregisterForNotifications(this); }

    //==============================================================================
    void OnValueChanged(const TargetedPayload& payload)
    {
        T number{};
        if (!ReadNumber(payload, number))
            return;
        m_value = number;
        m_valueText = TextOf(number);
        UpdateLabelText();
    }

    void OnMinimumChanged(const TargetedPayload& payload)
    {
        if (ReadNumber(payload, m_minimum))
            UpdateEnablementAndText();
    }

    void OnMaximumChanged(const TargetedPayload& payload)
    {
        if (ReadNumber(payload, m_maximum))
            UpdateEnablementAndText();
    }

    void InputValidityChangedInternal() override
    {
        if (m_enableFromInputValidity)
            setEnabled(!IsInputInvalid() && m_minimum != m_maximum);
    }

    void OutputValidityChangedInternal() override
    {
        if (m_showFromOutputValidity)
            setVisible(IsOutputValid());
    }

    /** Rebuilds the shown text: the prefix, the value and, when asked, "/" and the maximum. */
    void UpdateLabelText()
    {
        juce::StringArray parts{m_valueText};
        if (m_prefixText.isNotEmpty())
            parts.insert(0, m_prefixText);
        if (m_showMaximum)
        {
            parts.add("/");
            parts.add(TextOf(m_maximum));
        }
        setText(parts.joinIntoString(" "), juce::sendNotificationAsync);
    }

    //==============================================================================
    juce::String filterNewText(juce::TextEditor& textEditor, const juce::String& newInput) override
    {
        auto text = m_allowedCharacters.isEmpty() ? newInput : newInput.retainCharacters(m_allowedCharacters);
        if (text.isEmpty())
            return text;

        const auto current = textEditor.getText();
        const auto selection = textEditor.getHighlightedRegion();
        const auto prospective =
            current.substring(0, selection.getStart()) + text + current.substring(selection.getEnd());
        const auto number = m_textToNumber(prospective);
        if (number >= m_minimum && number <= m_maximum)
            return text;

        // Out of range: the editor ends up holding exactly the limit crossed.
        textEditor.setText({}, false);
        return juce::String(number < m_minimum ? m_minimum : m_maximum);
    }

    void editorShown(juce::TextEditor* textEditor) override
    {
        textEditor->setScrollToShowCursor(false);
        textEditor->setText(m_valueText, false);
        textEditor->setHighlightedRegion({0, m_valueText.length()});
        textEditor->setInputFilter(this, false);
        textEditor->setBorder(getBorderSize());
        textEditor->setIndents(1, 0);
        textEditor->setJustification(getJustificationType());
        juce::Label::editorShown(textEditor);
    }

    void editorAboutToBeHidden(juce::TextEditor* textEditor) override
    {
        textEditor->setInputFilter(nullptr, false);
        const auto text = textEditor->getText();
        if (text.isNotEmpty() || m_parseEmptyText)
        {
            const auto number = m_textToNumber(text);
            if (number != m_value)
            {
                std::unique_ptr<google::protobuf::Message> message;
                if (m_numberToMessage)
                    message.reset(m_numberToMessage(number));
                else
                {
                    auto fallback = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
                    fallback->set_m_value(static_cast<juce::int32>(number));
                    message = std::move(fallback);
                }
                if (message != nullptr)
                    m_commsManager->SendValueChangedMsg(m_fullValuePath.GetPath(), std::move(message));
            }
            // The shown text follows the commit; the stored value waits for the core.
            m_valueText = TextOf(number);
        }
        UpdateLabelText();
    }

    //==============================================================================
    T GetValue() const noexcept { return m_value; }
    T GetMinimum() const noexcept { return m_minimum; }
    T GetMaximum() const noexcept { return m_maximum; }
    const juce::String& GetValueText() const noexcept { return m_valueText; }
    const VantorOrvoVmPath& GetFullValuePath() const noexcept { return m_fullValuePath; }

    juce::String m_allowedCharacters;
    juce::String m_prefixText;
    bool m_parseEmptyText = true;
    bool m_blankWhenNegative = true;
    bool m_showMaximum = false;
    bool m_enableFromInputValidity = true;
    bool m_showFromOutputValidity = false;

private:
    juce::String TextOf(T number) const
    {
        if (number < T{} && m_blankWhenNegative)
            return {};
        return juce::String(number);
    }

    bool ReadNumber(const TargetedPayload& payload, T& number)
    {
        M message;
        if (!ParsePayloadBody(payload, message))
            return false;
        if (m_messageToNumber)
            number = m_messageToNumber(&message);
        else
            number = static_cast<T>(message.m_value());
        return true;
    }

    void UpdateEnablementAndText()
    {
        if (m_enableFromInputValidity && IsInputInvalid())
            setEnabled(false);
        else
            setEnabled(m_minimum != m_maximum);
        UpdateLabelText();
    }

    TextToNumber m_textToNumber;
    NumberToMessage m_numberToMessage;
    MessageToNumber m_messageToNumber;
    T m_minimum{};
    T m_maximum{};
    T m_value{};
    juce::String m_valueText;
    VantorOrvoVmPath m_fullValuePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorCommsNumericLabel)
};
