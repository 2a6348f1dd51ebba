/*
 * Shows a text value from the core in a label and sends the user's edits back. Payload handlers
 * store the value and unit, and UpdateText builds the displayed string from them, so the stored
 * value stays separate from what is shown. A committed edit is only sent, not stored; the label
 * returns to the stored value shortly afterwards. With m_hideAfterDelay set, a repeating timer
 * counts towards hiding the label, and user interaction suspends that countdown.
 */
#include "VantorOrvoLabel.h"

#include "CoreValueBounds.h"
#include "MessageClock.h"
#include "StringCompactor.h"

VantorOrvoLabel::VantorOrvoLabel(CommsManager* commsManager, const juce::String& initialText,
                                 const VantorOrvoVmPath& path, const juce::String& name,
                                 bool outputValidityControlsVisibility, bool followValidity)
    : juce::Label(name, initialText), VantorOrvoBaseWidget(commsManager, path, followValidity),
      m_valueText(initialText), m_outputValidityControlsVisibility(outputValidityControlsVisibility),
      m_textPath(path), m_font(getFont())
{
}

// Delegates to the other constructor with an empty text, then binds the leaf. The property name is
// kept because textWasEdited needs it to address the same leaf.
VantorOrvoLabel::VantorOrvoLabel(CommsManager* commsManager, const VantorOrvoVmPath& path,
                                 const juce::String& textPropertyName, const juce::String& name,
                                 bool outputValidityControlsVisibility, bool followValidity)
    : VantorOrvoLabel(commsManager, juce::String(), path, name, outputValidityControlsVisibility,
                      followValidity)
{
    m_textPropertyName = textPropertyName;
    AddBinding(textPropertyName, [this](const TargetedPayload& payload) { OnTextValueChanged(payload); });
}

VantorOrvoLabel::~VantorOrvoLabel()
{
    // The timer and the notifications both call into this object, so both are stopped before its
    // members go away.
    stopTimer();
    m_commsManager->UnregisterForNotifications(this);
}

void VantorOrvoLabel::AddUnitPath(const VantorOrvoVmPath& unitPath, const juce::String& unitPropertyName)
{
    m_showUnit = true;
    AddBinding(unitPath, unitPropertyName,
               [this](const TargetedPayload& payload) { OnDisplayUnitChanged(payload); });
}

void VantorOrvoLabel::SetFilterNewTextCallback(FilterNewTextCallback callback)
{
    m_filterNewTextCallback = std::move(callback);
}

void VantorOrvoLabel::SetCompactToWidth(const juce::Font& newFont, float maxWidth)
{
    // Avoids a rebuild, and a notification to listeners, when nothing differs. The first call
    // always counts as a change. The font is used here only for measuring; the label's own font is
    // left alone.
    const auto changed = !m_compactToWidth || m_maxTextWidth != maxWidth || m_font != newFont;
    m_compactToWidth = true;
    m_maxTextWidth = maxWidth;
    m_font = newFont;

    if (changed)
        UpdateText(juce::sendNotification);
}

// Works on a copy, so compaction never loses characters from m_valueText and a later, wider limit
// can show them again.
void VantorOrvoLabel::UpdateText(juce::NotificationType notification)
{
    auto text = m_valueText;

    if (m_compactToWidth && m_maxTextWidth > 0.0f)
    {
        // The unit is never shortened; its width comes off the value's share. A limit of 100 with
        // a unit 30 wide leaves 70 for the value.
        auto available = m_maxTextWidth;
        if (m_showUnit)
            available -= m_font.getStringWidthFloat(m_unitText);

        const auto labelFont = m_font;
        text = Vantor::StringCompactor::Compact(
            text, [labelFont, available](const juce::String& candidate)
            { return labelFont.getStringWidthFloat(candidate) <= available; });
    }

    if (m_showUnit)
        text << " " << m_unitText;

    if (text.isEmpty() && m_placeholderText.isNotEmpty())
        text = m_placeholderText;

    setText(text, notification);
}

void VantorOrvoLabel::InputValidityChangedInternal()
{
    UpdateEnablement();
}

void VantorOrvoLabel::OutputValidityChangedInternal()
{
    // Output validity drives either visibility or enablement, not both; UpdateEnablement ignores
    // it in the first case.
    if (m_outputValidityControlsVisibility)
        setVisible(IsOutputValid());
    else
        UpdateEnablement();
}

void VantorOrvoLabel::UpdateEnablement()
{
    // Input has to be positively valid, whereas output only has to be not invalid.
    setEnabled(IsInputValid() && (m_outputValidityControlsVisibility || !IsOutputInvalid()));
}

void VantorOrvoLabel::OnTextValueChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return;

    // Stored before the editing check because UpdateText ends in setText, which closes an open
    // editor and discards what was typed.
    m_valueText = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);

    // While the user edits, the value is only stored; it shows at the next rebuild.
    if (isBeingEdited())
        return;

    UpdateText(juce::sendNotification);

    if (!m_hideAfterDelay)
        return;

    // Brings back a label that the timer has hidden, unless output validity controls visibility
    // and is not valid.
    setVisible(!m_outputValidityControlsVisibility || IsOutputValid());
    if (isVisible())
    {
        // Each new value gets the full delay, even if an earlier countdown was under way.
        m_hideElapsedMs = 0;
        startTimer(m_hideTickMs);
    }
}

void VantorOrvoLabel::OnDisplayUnitChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return;

    const auto unit = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (unit == m_unitText)
        return;

    m_unitText = unit;
    UpdateText(juce::sendNotification);
}

void VantorOrvoLabel::timerCallback()
{
    if (!m_hideAfterDelay || !isVisible())
    {
        stopTimer();
        return;
    }

    // Time is counted in ticks: with a tick of 100 ms and a delay of 1000 ms, the tenth tick hides
    // the label.
    m_hideElapsedMs += m_hideTickMs;
    if (m_hideElapsedMs >= m_hideDelayMs)
    {
        stopTimer();
        setVisible(false);
    }
}

juce::String VantorOrvoLabel::filterNewText(juce::TextEditor& textEditor, const juce::String& newInput)
{
    // A callback replaces the built-in filtering entirely, so neither the allowed characters nor
    // the length limit applies.
    if (m_filterNewTextCallback != nullptr)
        return m_filterNewTextCallback(textEditor, newInput);

    // Characters are dropped before the length is cut, so rejected ones do not use up room.
    auto text = m_allowedCharacters.isNotEmpty() ? newInput.retainCharacters(m_allowedCharacters) : newInput;

    if (m_maxLength > 0)
    {
        // The new text replaces the selection, so selected characters do not count. With a limit
        // of 8, 7 characters present and 2 selected, 5 are kept and 3 more fit.
        const auto kept = textEditor.getTotalNumChars() - textEditor.getHighlightedRegion().getLength();
        const auto room = m_maxLength - kept;
        text = room > 0 ? text.substring(0, room) : juce::String();
    }

    return text;
}

void VantorOrvoLabel::ShowAndStopHiding()
{
    stopTimer();
    setVisible(true);
}

void VantorOrvoLabel::mouseDown(const juce::MouseEvent& e)
{
    // Keeps the label from vanishing between the press and the release, on which the base class
    // opens the editor.
    if (isEditableOnSingleClick() && isEnabled() && m_hideAfterDelay)
        ShowAndStopHiding();

    juce::Label::mouseDown(e);
}

void VantorOrvoLabel::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (!isEditableOnDoubleClick())
        return;

    // Comes before the isShowing check below, which fails for a hidden label.
    if (isEnabled() && m_hideAfterDelay)
        ShowAndStopHiding();

    if (isShowing() && isEditableOnDoubleClick() && isEnabled() && !e.mods.isPopupMenu())
        showEditor();
}

void VantorOrvoLabel::focusGained(juce::Component::FocusChangeType cause)
{
    if (!isEditableOnSingleClick())
        return;

    if (isEnabled() && m_hideAfterDelay)
        ShowAndStopHiding();

    // Only the Tab key opens the editor here; focus from a click leaves that to the mouse
    // handlers.
    if (isShowing() && isEnabled() && cause == juce::Component::focusChangedByTabKey)
        showEditor();
}

void VantorOrvoLabel::editorShown(juce::TextEditor* textEditor)
{
    if (m_hideAfterDelay)
        ShowAndStopHiding();

    // The label filters what the editor takes; the editor does not own it.
    if (textEditor != nullptr)
        textEditor->setInputFilter(this, false);

    juce::Label::editorShown(textEditor);
}

void VantorOrvoLabel::editorAboutToBeHidden(juce::TextEditor* textEditor)
{
    // Resumes the ticking that editorShown stopped. The elapsed time is not reset, so the
    // countdown continues from where it was.
    if (m_hideAfterDelay)
        startTimer(m_hideTickMs);

    juce::Label::editorAboutToBeHidden(textEditor);
}

void VantorOrvoLabel::textWasEdited()
{
    // m_valueText is deliberately untouched: it changes only when the core reports a value, which
    // is what the delayed UpdateText then shows.
    m_commsManager->SendValueChangedMsg(m_textPath.Extend(m_textPropertyName), getText());

    // Back to the core's word shortly after: its answer if it came, the old value if not.
    juce::Component::SafePointer<VantorOrvoLabel> safeThis(this);
    // The label may be deleted during the wait, hence the safe pointer. Restoring the text sends
    // no notification, so listeners do not take it for another change.
    Vantor::MessageClock::System().CallAfter(kRestoreAfterEditMs,
                                             [safeThis]
                                             {
                                                 if (safeThis != nullptr)
                                                     safeThis->UpdateText(juce::dontSendNotification);
                                             });
}
