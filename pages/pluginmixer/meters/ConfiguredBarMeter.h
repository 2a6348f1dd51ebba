#pragma once

#include "VantorOrvoBarMeter.h"
#include "WithMeterConfigurationVm.h"

namespace VantorOrvo
{
/** A bar meter configured by the core, as the configured text meter is: the
    enabled-values count limits its bars, the data type moves its meter-data
    registration and the output validity shows or hides it. */
template <typename MeterDataKind>
class ConfiguredBarMeter : public VantorOrvoBarMeter, public WithMeterConfigurationVm<MeterDataKind>
{
public:
    ConfiguredBarMeter(CommsManager& commsManager, const VantorOrvoVmPath& configurationPath,
                       Vantor::ZelProperties::GuiMeterGroup group, MeterDataKind dataType, int slot,
                       int barCount, bool showPeak, int firstValueIndex)
        : VantorOrvoBarMeter(group, (int)dataType, slot, barCount, Vertical, true, showPeak, true, 0,
                             firstValueIndex, true, false),
          WithMeterConfigurationVm<MeterDataKind>(commsManager, configurationPath)
    {
    }

    ~ConfiguredBarMeter() override { this->m_commsManager->UnregisterForNotifications(this); }

    void OnNumEnabledValuesChanged(int count) override
    {
        m_maxValueCount = count;
        OnDataChange();
    }

    void OnMeterDataTypeChanged(MeterDataKind dataType) override
    {
        ChangeMeterDataSource(GetMeterGroup(), (int)dataType, GetSlot());
    }

    void OutputValidityChangedInternal() override { setVisible(this->GetOutputValidity() == 2); }
};
} // namespace VantorOrvo
