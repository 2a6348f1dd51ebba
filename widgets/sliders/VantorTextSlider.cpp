/*
 * Turns the bound slider into an editable number. Text from the core arrives through
 * OnDisplayStringChanged, or valueChanged for the units, and UpdateLabelTextAndVisibilities
 * composes the labels from it. In an edit, editorShown resets the edit state, filterNewText and
 * textEditorTextChanged restrict what is typed, the Return and Escape callbacks record how it
 * ends, and editorHidden sends the result. The labels cover the slider, so it listens to their
 * mouse events in order to be dragged at all.
 */
#include "VantorTextSlider.h"

#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

VantorTextSlider::VantorTextSlider(const VantorOrvoVmPath& basePath, const juce::Font& valueFont,
                                   const juce::String& labelText, const juce::String& valueSuffix,
                                   ELabelAlignment alignment, const juce::Font& nameFont,
                                   juce::Slider::SliderStyle style, bool, bool repaintOnHover, bool,
                                   CommsManager* commsManager)
    : VantorSlider(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, style, {}, true, true),
      m_labelText(labelText), m_labelAlignment(alignment), m_valueSuffix(valueSuffix),
      m_repaintOnHover(repaintOnHover)
{
    const auto setUpLabel = [this](juce::Label& label, const juce::Font& font)
    {
        // The label opens no editor on a click by itself; mouseDoubleClick does that. The last
        // argument makes loss of focus discard the editor's text, which is why m_typedText keeps a
        // copy.
        label.setEditable(false, false, true);
        label.setFont(font);
        label.setBorderSize(juce::BorderSize<int>(0));
        label.setRepaintsOnMouseActivity(true);
        addAndMakeVisible(label);
        // Nested children are included, so drags inside the inline editor arrive here too and
        // mouseDrag has to turn them away.
        label.addMouseListener(this, true);
    };

    setUpLabel(m_valueLabel, valueFont);
    m_valueLabel.addListener(this);

    if (m_labelAlignment == ValueAboveName)
    {
        setUpLabel(m_nameLabel, nameFont);
        m_nameLabel.setText(m_labelText, juce::dontSendNotification);
        m_valueLabel.setJustificationType(juce::Justification::centredBottom);
        m_nameLabel.setJustificationType(juce::Justification::centredTop);
    }
    else
    {
        m_valueLabel.setJustificationType(juce::Justification::centred);
    }

    UpdateLabelTextAndVisibilities();
}

const std::regex& VantorTextSlider::NumberPattern()
{
    // Every part is optional, so unfinished input such as "-" or "3." passes while it is typed;
    // "1-2" and "1.2.3" do not.
    static const std::regex pattern{R"([\+-]?\d*\.?\d*)", std::regex::ECMAScript};
    return pattern;
}

VantorTextSlider::~VantorTextSlider()
{
    m_valueLabel.removeMouseListener(this);
    m_nameLabel.removeMouseListener(this);
    m_valueLabel.removeListener(this);
    // m_displayUnits belongs to the base and outlives this class's part of the object, so it must
    // not keep a pointer to it. Removing a listener that was not added does nothing.
    m_displayUnits.removeListener(this);
}

void VantorTextSlider::SetShowDisplayUnits(bool show)
{
    if (show != m_showDisplayUnits)
    {
        if (show)
            m_displayUnits.addListener(this);
        else
            m_displayUnits.removeListener(this);
        m_showDisplayUnits = show;
    }
    UpdateLabelTextAndVisibilities();
}

void VantorTextSlider::UpdateLabelTextAndVisibilities()
{
    auto suffix = m_showDisplayUnits ? m_displayUnits.toString() : m_labelText;

    if (m_labelAlignment == ValueOnly)
    {
        // Only units get the separator: "3.5" with an empty value suffix and the units "dB" gives
        // "3.5 dB", while the label text is joined on directly.
        if (m_showDisplayUnits)
            suffix = m_unitsSeparator + suffix;
        m_valueLabel.setText(m_displayString.toString() + m_valueSuffix + suffix, juce::dontSendNotification);
        return;
    }

    const auto valueText = getTextFromValue(getValue());
    m_valueLabel.setText(valueText, juce::dontSendNotification);
    // The match is exact and case-sensitive. Both branches set the visibility, so the name comes
    // back once the value text is no longer in the list.
    if (m_hideNameForValueTexts.contains(valueText))
    {
        m_nameLabel.setVisible(false);
    }
    else
    {
        m_nameLabel.setText(suffix, juce::sendNotification);
        m_nameLabel.setVisible(true);
    }
}

bool VantorTextSlider::OnDisplayStringChanged(const TargetedPayload& payload)
{
    const auto changed = VantorSlider::OnDisplayStringChanged(payload);
    if (changed)
        UpdateLabelTextAndVisibilities();
    return changed;
}

void VantorTextSlider::valueChanged(juce::Value& value)
{
    // A juce::Value hands its listeners a temporary Value on the same source, so comparing
    // addresses would not match.
    if (value.refersToSameSourceAs(m_displayUnits) && m_showDisplayUnits)
        UpdateLabelTextAndVisibilities();
}

void VantorTextSlider::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    editor.setScrollToShowCursor(false);
    editor.addListener(this);
    editor.setInputFilter(this, false);
    editor.setBorder(juce::BorderSize<int>(0));
    const auto justification =
        label != nullptr ? label->getJustificationType() : m_valueLabel.getJustificationType();
    editor.setIndents(justification.testFlags(juce::Justification::left) ? 5 : 1, 0);
    editor.setJustification(justification);

    m_typedText.clear();
    m_editDiscarded = false;
    m_editConfirmed = false;
    if (m_clearEditorOnShow)
        editor.setText({}, true);
}

void VantorTextSlider::textEditorTextChanged(juce::TextEditor& editor)
{
    const auto text = editor.getText();
    const auto& pattern = m_inputPattern ? *m_inputPattern : NumberPattern();
    // The filter judges single characters, this the whole text: "-" typed after "12" passes the
    // filter, but "12-" fails here and "12" comes back. Setting the text without a notification
    // keeps this method from being called again.
    if (text.isNotEmpty() && !std::regex_match(text.toStdString(), pattern))
    {
        // Undo the last edit. The editor's own undo groups quick keystrokes into
        // one transaction, so the text before the edit is put back instead.
        editor.setText(m_typedText, false);
        return;
    }
    m_typedText = text;
}

void VantorTextSlider::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // Called before the label closes the editor, which still holds the typed text.
    m_editConfirmed = true;
}

void VantorTextSlider::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // Called before the label puts its shown text back into the editor.
    m_editDiscarded = true;
}

juce::String VantorTextSlider::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    auto result = newInput;
    // Selected text is about to be replaced, so it does not count: with a limit of 5 and four
    // characters, two of them selected, the room is 5 - (4 - 2) = 3.
    const auto room =
        m_maxInputLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());
    if (room <= 0)
        result.clear();
    else
        result = result.substring(0, room);
    return result.retainCharacters(m_allowedCharacters);
}

void VantorTextSlider::editorHidden(juce::Label*, juce::TextEditor& editor)
{
    editor.removeListener(this);
    editor.setInputFilter(nullptr, false);
    UpdateLabelTextAndVisibilities();

    // Return keeps the typed text in the editor; Escape and loss of focus put
    // the shown text back, which must not be sent: it is the core's own value,
    // rounded for display. Only text the user typed goes to the core.
    const auto toSend = m_editDiscarded ? juce::String() : m_editConfirmed ? editor.getText() : m_typedText;
    m_typedText.clear();
    m_editDiscarded = false;
    m_editConfirmed = false;

    if (toSend.isNotEmpty())
        m_commsManager->SendValueChangedMsg(
            m_basePath.Extend(VantorOrvo::LeafNames::Value).Extend("DisplayString").GetPath(), toSend);

    // Sent after every edit, even one that sent nothing to the core. ChangeBroadcaster delivers it
    // later, from the message loop.
    sendChangeMessage();
}

void VantorTextSlider::mouseEnter(const juce::MouseEvent& e)
{
    if (m_repaintOnHover)
        repaint();
    juce::Slider::mouseEnter(e);
}

void VantorTextSlider::mouseExit(const juce::MouseEvent& e)
{
    if (m_repaintOnHover)
        repaint();
    juce::Slider::mouseExit(e);
}

void VantorTextSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (m_valueLabel.isBeingEdited() || m_suppressDrag)
        return;
    // Goes straight to the framework's slider, so VantorSlider::mouseDrag does not run for this
    // class.
    if (isEnabled())
        juce::Slider::mouseDrag(e);
}

void VantorTextSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    m_valueLabel.showEditor();
}

void VantorTextSlider::resized()
{
    auto bounds = getLocalBounds();
    if (m_labelAlignment == ValueAboveName)
    {
        // removeFromTop shrinks bounds, so the name gets the rest: of a height of 21, 10 go to the
        // value and 11 to the name.
        m_valueLabel.setBounds(bounds.removeFromTop(getHeight() / 2));
        m_nameLabel.setBounds(bounds);
    }
    else
    {
        m_valueLabel.setBounds(bounds);
    }
}
