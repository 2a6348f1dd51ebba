#pragma once

#include "ChannelDynamicsForm.h"

/** The minimised dynamics row (107 x 28): the dynamics-in switch and the two
    small gain-reduction meters, in the artwork of the slot's kind. */
class ChannelDynamicsMinimised : public ChannelDynamicsForm
{
public:
    enum View : size_t
    {
        Background,
        In,
        CompMeter,
        GateMeter,
        MeterInvalid,
        NumViews
    };

    ChannelDynamicsMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelDynamicsMinimised() override;

    void AttachTooltips() override;
    void UpdateImages() override;

    VantorOrvo::SwappableCommsImageButton* GetDynamicsIn() const noexcept { return m_dynamicsIn.get(); }

private:
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_dynamicsIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelDynamicsMinimised)
};
