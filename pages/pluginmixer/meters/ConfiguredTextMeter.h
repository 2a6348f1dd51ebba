#pragma once

#include "VantorOrvoTextMeter.h"
#include "WithMeterConfigurationVm.h"

namespace VantorOrvo
{
/** A numeric meter readout configured by the core: the node's enabled-values
    count limits the values it shows, its data type moves the meter-data
    registration, and its output validity shows or hides the readout. */
template <typename MeterDataKind>
class ConfiguredTextMeter : public VantorOrvoTextMeter, public WithMeterConfigurationVm<MeterDataKind>
{
public:
    ConfiguredTextMeter(CommsManager& commsManager, Vantor::ZelProperties::GuiMeterGroup group,
                        MeterDataKind dataType, int slot, int valueIndex, bool usePeaks,
                        const VantorOrvoVmPath& configurationPath)
        : VantorOrvoTextMeter(group, (int)dataType, slot, valueIndex, usePeaks),
          WithMeterConfigurationVm<MeterDataKind>(commsManager, configurationPath)
    {
    }

    ~ConfiguredTextMeter() override { this->m_commsManager->UnregisterForNotifications(this); }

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
