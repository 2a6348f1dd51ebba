#include "DeckConfigRowBase.h"

namespace
{
/** True for the editor that a label has open: a label tabbed into opens its
    editor at once, and the editor takes the focus before the label's own Tab
    change reaches the row, which then no longer sees a change. */
bool IsLabelEditor(juce::Component* focused)
{
    auto* editor = dynamic_cast<juce::TextEditor*>(focused);
    auto* label = editor != nullptr ? dynamic_cast<juce::Label*>(editor->getParentComponent()) : nullptr;
    return label != nullptr && label->getCurrentTextEditor() == editor;
}
} // namespace

void DeckConfigRowBase::focusOfChildComponentChanged(juce::Component::FocusChangeType cause)
{
    // Only Tab moves focus to a row that may lie outside the visible part; a
    // click lands on what is already in view (and reaches the row as a click
    // before the label it hits opens its editor).
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto byTab = cause == juce::Component::focusChangedByTabKey ||
                       (cause == juce::Component::focusChangedDirectly && IsLabelEditor(focused));
    if (byTab && (focused == this || isParentOf(focused)))
        ExecuteAutoScrollCallback();
}

void DeckConfigRowBase::ExecuteAutoScrollCallback()
{
    if (!m_autoScrollCallback)
        return;

    auto y = getY();
    if (auto* parent = getParentComponent())
        y += parent->getY();
    m_autoScrollCallback(y);
}
