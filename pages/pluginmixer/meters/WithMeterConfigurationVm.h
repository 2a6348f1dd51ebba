#pragma once

#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"

namespace VantorOrvo
{
/** A binding to a meter configuration node of the core: how many of a meter's
    values are in use ("NumEnabledValues"), which meter data type it must draw
    ("MeterDataType") and, through "OutputValid", whether it is shown. Each
    hook fires on a change only; the first data type always fires. The
    registering container subscribes the three leaves. */
template <typename MeterDataKind> class WithMeterConfigurationVm : public VantorOrvoBaseWidget
{
public:
    WithMeterConfigurationVm(CommsManager& commsManager, const VantorOrvoVmPath& configurationPath)
        : VantorOrvoBaseWidget(&commsManager, configurationPath, true)
    {
        // Only output validity matters to a meter; input validity is never subscribed.
        RemoveBasePropertyName("InputValid");
        AddBinding("NumEnabledValues", [this](const TargetedPayload& p) { NumEnabledValuesHandler(p); });
        AddBinding("MeterDataType", [this](const TargetedPayload& p) { MeterDataTypeHandler(p); });
    }

    void InputValidityChangedInternal() override {}

    virtual void OnNumEnabledValuesChanged(int count) = 0;
    virtual void OnMeterDataTypeChanged(MeterDataKind dataType) { juce::ignoreUnused(dataType); }

    int GetNumEnabledValues() const noexcept { return m_numEnabledValues; }
    int GetConfiguredMeterDataType() const noexcept { return m_meterDataType; }

private:
    void NumEnabledValuesHandler(const TargetedPayload& payload)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!ParsePayloadBody(payload, message) || message.m_value() == m_numEnabledValues)
            return;
        m_numEnabledValues = message.m_value();
        OnNumEnabledValuesChanged(m_numEnabledValues);
    }

    void MeterDataTypeHandler(const TargetedPayload& payload)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!ParsePayloadBody(payload, message) || message.m_value() == m_meterDataType)
            return;
        m_meterDataType = message.m_value();
        OnMeterDataTypeChanged((MeterDataKind)m_meterDataType);
    }

    int m_numEnabledValues = -1;
    int m_meterDataType = -1; // no type takes it, so the first one always reaches the hook
};
} // namespace VantorOrvo
