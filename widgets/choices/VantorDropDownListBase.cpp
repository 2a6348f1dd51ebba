/*
 * Joins a combo box to the widget base: validity changes set its enabled and visible state, and
 * mouse and focus events repaint it. Code that fills the menu calls AddFirstRow and AddLastRow
 * around its items. CustomiseMenu only stores what they use, so it takes effect at the next fill.
 */
#include "VantorDropDownListBase.h"

#include "CoreValueBounds.h"
#include "VantorOrvoCommsManager.h"

namespace
{
// A free function, because the result is needed as an argument to the first base constructor,
// before the object has any members.
VantorOrvoVmPath BasePathFor(const VantorOrvoVmPath& path, const juce::String& subPathLeaf)
{
    return subPathLeaf.isNotEmpty() ? path.Extend(subPathLeaf) : path;
}
} // namespace

// While the combo box's own constructor runs, its call of lookAndFeelChanged does not reach the
// override below, so the first look is recorded by hand.
VantorDropDownListBase::VantorDropDownListBase(const VantorOrvoVmPath& path, bool followValidity,
                                               const juce::String& subPathLeaf, CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager),
                           BasePathFor(path, subPathLeaf), followValidity),
      juce::ComboBox(juce::String())
{
    // The framework's constructor has made the text box with the look in effect now.
    m_textBoxLook = &getLookAndFeel();
}

VantorDropDownListBase::~VantorDropDownListBase() = default;

void VantorDropDownListBase::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorDropDownListBase::OutputValidityChangedInternal()
{
    if (m_hideWhenOutputInvalid)
        setVisible(IsOutputValid());
}

void VantorDropDownListBase::SetHideWhenOutputInvalid(bool hide)
{
    m_hideWhenOutputInvalid = hide;
    // Applied at once, so that turning hiding on also hides a box whose output is already invalid.
    OutputValidityChangedInternal();
}

void VantorDropDownListBase::mouseEnter(const juce::MouseEvent& e)
{
    juce::ComboBox::mouseEnter(e);
    if (isEnabled())
        repaint();
}

void VantorDropDownListBase::mouseExit(const juce::MouseEvent& e)
{
    juce::ComboBox::mouseExit(e);
    // Unlike on entering, enablement is not tested: a box disabled while the mouse was over it is
    // redrawn too.
    repaint();
}

void VantorDropDownListBase::focusLost(juce::Component::FocusChangeType cause)
{
    juce::ComboBox::focusLost(cause);
    repaint();
}

void VantorDropDownListBase::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    // Noted after the base call, which has just made the text box with this look.
    m_textBoxLook = &getLookAndFeel();
}

// The base version calls the virtual lookAndFeelChanged, so the override above records the new
// look as well. A deleted look reads as null here and so counts as a different one.
void VantorDropDownListBase::parentHierarchyChanged()
{
    // The box's own colours are already in its text box (a colour change makes it again); only
    // the look found through the new ancestors can differ.
    if (m_textBoxLook.get() != &getLookAndFeel())
        juce::ComboBox::parentHierarchyChanged();
}

void VantorDropDownListBase::CustomiseMenu(bool addSeparators, RowMaker firstRowMaker, RowMaker lastRowMaker)
{
    m_addSeparators = addSeparators;
    m_firstRowMaker = std::move(firstRowMaker);
    m_lastRowMaker = std::move(lastRowMaker);
}

void VantorDropDownListBase::AddFirstRow()
{
    // The maker runs for each fill, since the menu takes over the component and drops it when the
    // box is cleared.
    if (m_firstRowMaker)
        getRootMenu()->addCustomItem(kCustomRowId, m_firstRowMaker(), nullptr, {});
}

void VantorDropDownListBase::AddLastRow()
{
    if (m_lastRowMaker)
        getRootMenu()->addCustomItem(kCustomRowId, m_lastRowMaker(), nullptr, {});
}

void VantorDropDownListBase::OnComboBoxEmptyTextChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return;

    const auto text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (text != getTextWhenNothingSelected())
    {
        setTextWhenNothingSelected(text);
        repaint();
    }
}
