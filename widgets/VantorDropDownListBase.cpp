/*
 * Combo boxes tied to properties of the core: one shows a two-way switch, the other a list of
 * texts with a selected index. Messages arrive through the bindings added in the constructors and
 * change the selection without notification, while a user's pick fires onChange, which sends a
 * command or an index back. That split keeps a received value from being sent out again. In the
 * string list an item's id is its index plus 1, since juce::ComboBox keeps 0 for no selection.
 */
#include "VantorDropDownListBase.h"

#include "VantorOrvoCommsManager.h"

namespace
{
CommsManager* CommsOrDefault(CommsManager* commsManager)
{
    return commsManager != nullptr ? commsManager : &VantorOrvoCommsManagerInstance::Get();
}

// A free function because the path is needed in the base-class initialiser, before the object has
// members of its own.
VantorOrvoVmPath BasePathFor(const VantorOrvoVmPath& path, const juce::String& subPathLeaf)
{
    return subPathLeaf.isNotEmpty() ? path.Extend(subPathLeaf) : path;
}

juce::String TextOf(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.data(), (int)utf8.size());
}
} // namespace

VantorDropDownListBase::VantorDropDownListBase(const VantorOrvoVmPath& path, bool followValidity,
                                               const juce::String& subPathLeaf, CommsManager* commsManager)
    : VantorOrvoBaseWidget(CommsOrDefault(commsManager), BasePathFor(path, subPathLeaf), followValidity),
      juce::ComboBox(juce::String())
{
}

VantorDropDownListBase::~VantorDropDownListBase() = default;

void VantorDropDownListBase::InputValidityChangedInternal()
{
    setEnabled(m_inputValidity == 2);
}

void VantorDropDownListBase::OutputValidityChangedInternal()
{
    if (m_hideWhenOutputInvalid)
        setVisible(m_outputValidity == 2);
}

void VantorDropDownListBase::SetHideWhenOutputInvalid(bool hide)
{
    m_hideWhenOutputInvalid = hide;
    // Applies the last known validity at once instead of waiting for the next change.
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
    // Repainted without the enabled check, so that a hover look is cleared even when the box was
    // disabled under the mouse.
    repaint();
}

void VantorDropDownListBase::focusLost(juce::Component::FocusChangeType cause)
{
    juce::ComboBox::focusLost(cause);
    repaint();
}

// Stores the settings without touching the current menu; they show the next time a string list is
// rebuilt. An empty maker adds no row.
void VantorDropDownListBase::CustomiseMenu(bool addSeparators, RowMaker firstRowMaker, RowMaker lastRowMaker)
{
    m_addSeparators = addSeparators;
    m_firstRowMaker = std::move(firstRowMaker);
    m_lastRowMaker = std::move(lastRowMaker);
}

void VantorDropDownListBase::AddFirstRow()
{
    // The maker is called again when the list is rebuilt, because the menu takes over the
    // component and clear() drops it with the old items.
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

    const auto text = TextOf(message.m_value());
    if (text != getTextWhenNothingSelected())
    {
        setTextWhenNothingSelected(text);
        repaint();
    }
}

//==============================================================================
VantorBoolDropDown::VantorBoolDropDown(const VantorOrvoVmPath& path, const juce::String& offText,
                                       const juce::String& onText, bool followValidity,
                                       const juce::String& subPathLeaf, CommsManager* commsManager)
    : VantorDropDownListBase(path, followValidity, subPathLeaf, commsManager), m_offText(offText),
      m_onText(onText)
{
    addItem(m_offText, m_offItemId);
    addItem(m_onText, m_onItemId);
    onChange = [this] { OnPick(); };
    // The state is read below the path itself, the commands go below the base path.
    AddBinding(path, "BoolLedState", [this](const TargetedPayload& p) { OnBoolLedStateChanged(p); });
}

VantorBoolDropDown::~VantorBoolDropDown()
{
    // The bound handlers capture this object, so they are removed while it is still whole.
    DeregisterForNotifications();
}

void VantorBoolDropDown::OnBoolLedStateChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (ParsePayloadBody(payload, message))
        setSelectedId(message.m_value() ? m_onItemId : m_offItemId, juce::dontSendNotification);
}

void VantorBoolDropDown::OnPick()
{
    // Anything but the on item counts as off, including no selection.
    const auto command = getSelectedId() == m_onItemId ? "SendOn" : "SendOff";
    m_commsManager->CallInvokeCommandFor(m_basePath.Extend(command).GetPath());
}

//==============================================================================
VantorDropDownStringList::VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                                                   const juce::String& subPathLeaf,
                                                   const juce::String& listLeaf,
                                                   const juce::String& selectionLeaf,
                                                   CommsManager* commsManager)
    : VantorDropDownListBase(path, followValidity, subPathLeaf, commsManager),
      m_selectionPath(path.Extend(selectionLeaf).GetPath())
{
    // The list and the selection are read below `path` itself; subPathLeaf moves the base path
    // alone.
    AddBinding(path, listLeaf, [this](const TargetedPayload& p) { OnDropDownListContentsChanged(p); });
    AddBinding(path, selectionLeaf, [this](const TargetedPayload& p) { OnDropDownSelectionChanged(p); });
    onChange = [this] { OnLocalSelectionValueChanged(); };
}

// For a list and a selection kept under different paths. The base path stays `path`, and picks go
// to the selection property.
VantorDropDownStringList::VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                                                   const VantorOrvoVmPath& listPath,
                                                   const juce::String& listLeaf,
                                                   const VantorOrvoVmPath& selectionPath,
                                                   const juce::String& selectionLeaf,
                                                   CommsManager* commsManager)
    : VantorDropDownListBase(path, followValidity, {}, commsManager),
      m_selectionPath(selectionPath.Extend(selectionLeaf).GetPath())
{
    AddBinding(listPath, listLeaf, [this](const TargetedPayload& p) { OnDropDownListContentsChanged(p); });
    AddBinding(selectionPath, selectionLeaf,
               [this](const TargetedPayload& p) { OnDropDownSelectionChanged(p); });
    onChange = [this] { OnLocalSelectionValueChanged(); };
}

VantorDropDownStringList::~VantorDropDownStringList()
{
    m_commsManager->UnregisterForNotifications(this);
}

void VantorDropDownStringList::OnDropDownListContentsChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelPropertyStringArray message;
    if (!ParsePayloadBody(payload, message))
        return;

    // Read before clear(), which drops the selection. It is restored by position, not by text:
    // with id 2 selected, the new second item is selected whatever it says.
    const auto selectedId = getSelectedId();
    clear(juce::dontSendNotification);
    // An empty list leaves a bare menu, without the custom rows.
    if (message.m_value_size() == 0)
        return;

    AddFirstRow();
    int added = 0;
    const auto count = message.m_value_size();
    for (int i = 0; i < count; ++i)
    {
        const auto text = TextOf(message.m_value(i));
        if (text.isEmpty())
            continue;

        // The id comes from the position in the message, not from the number of items added. For
        // "A", "", "C" the ids are 1 and 3, so picking C sends index 2, its place in the core's
        // list.
        const auto id = i + 1;
        addItem(text, id);
        if (id == selectedId)
            setSelectedId(id, juce::dontSendNotification);
        ++added;
        if (m_addSeparators && i != count - 1)
            addSeparator();
    }
    AddLastRow();

    setEnabled(added > 0);
    repaint();
}

void VantorDropDownStringList::OnDropDownSelectionChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    // Index 0 selects id 1; index -1 becomes id 0, which clears the selection.
    if (ParsePayloadBody(payload, message))
        setSelectedId(message.m_value() + 1, juce::dontSendNotification);
}

void VantorDropDownStringList::OnLocalSelectionValueChanged()
{
    const auto id = getSelectedId();
    // 0 is no selection and -1 a custom row; without this check they would go out as indexes -1
    // and -2.
    if (id <= 0)
        return;

    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(id - 1);
    m_commsManager->SendValueChangedMsg(m_selectionPath, std::move(message));
}

// Changes the text colour alone. The two colours start fully transparent, so the text disappears
// if a message is applied before they are set.
void VantorDropDownStringList::OnSourceConnectionStateChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (ParsePayloadBody(payload, message))
        setColour(juce::ComboBox::textColourId,
                  message.m_value() ? m_colourWhenSourceTrue : m_colourWhenSourceFalse);
}
