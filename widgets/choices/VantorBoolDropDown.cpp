/*
 * Presents a switch as a choice of two rows. A state payload selects the matching row, while a
 * pick goes out as one of two commands rather than as a value, so the selection shown afterwards
 * still follows the next state payload.
 */
#include "VantorBoolDropDown.h"
#include "VmLeafNames.h"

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
    AddBinding(path, VantorOrvo::LeafNames::BoolLedState,
               [this](const TargetedPayload& p) { OnBoolLedStateChanged(p); });
}

VantorBoolDropDown::~VantorBoolDropDown()
{
    // Done here, while the object that the bound handlers reach through `this` is still whole.
    DeregisterForNotifications();
}

void VantorBoolDropDown::OnBoolLedStateChanged(const TargetedPayload& payload)
{
    // The row is selected without notification; otherwise the state just received would go back
    // out through onChange as a command.
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (ParsePayloadBody(payload, message))
        setSelectedId(message.m_value() ? m_onItemId : m_offItemId, juce::dontSendNotification);
}

void VantorBoolDropDown::OnPick()
{
    const auto command =
        getSelectedId() == m_onItemId ? VantorOrvo::LeafNames::SendOn : VantorOrvo::LeafNames::SendOff;
    m_commsManager->CallInvokeCommandFor(m_basePath.Extend(command).GetPath());
}
