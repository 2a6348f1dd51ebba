#include "VantorCommsNumberedPageControl.h"

#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

VantorCommsNumberedPageControl::VantorCommsNumberedPageControl(const VantorOrvoVmPath& basePath,
                                                               CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, true),
      m_valuePath(basePath.Extend(VantorOrvo::LeafNames::IntValue).GetPath())
{
    AddBinding(VantorOrvo::LeafNames::IntValue, [this](const TargetedPayload& p) { OnValueChanged(p); });
    AddBinding("MinVal", [this](const TargetedPayload& p) { OnMinimumChanged(p); });
    AddBinding("MaxVal", [this](const TargetedPayload& p) { OnMaximumChanged(p); });
}

VantorCommsNumberedPageControl::~VantorCommsNumberedPageControl()
{
    m_commsManager->UnregisterForNotifications(this);
}

void VantorCommsNumberedPageControl::OnValueSelection(int page)
{
    SetSelectedPageNumber(page);
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(page);
    m_commsManager->SendValueChangedMsg(m_valuePath, std::move(message));
}

void VantorCommsNumberedPageControl::OnValueChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (ParsePayloadBody(payload, message))
        SetSelectedPageNumber(message.m_value());
}

void VantorCommsNumberedPageControl::OnMinimumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    if (message.m_value() != m_firstPage)
    {
        m_firstPage = message.m_value();
        RedrawButtons();
    }
    InputValidityChangedInternal();
}

void VantorCommsNumberedPageControl::OnMaximumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    if (message.m_value() != m_lastPage)
    {
        m_lastPage = message.m_value();
        RedrawButtons();
    }
    InputValidityChangedInternal();
}

void VantorCommsNumberedPageControl::InputValidityChangedInternal()
{
    setEnabled(m_firstPage < m_lastPage && IsInputValid());
}

void VantorCommsNumberedPageControl::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}
