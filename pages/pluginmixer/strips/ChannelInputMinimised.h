#pragma once

#include "ChannelInputForm.h"

/** The minimised input row (107 x 28): phase invert, saturation in and the
    saturation meter, in the artwork of the slot's kind. */
class ChannelInputMinimised : public ChannelInputForm
{
public:
    enum View : size_t
    {
        Background,
        Phase,
        Meter,
        Pre,
        NumViews
    };

    ChannelInputMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelInputMinimised() override;

    void AttachTooltips() override;

    VantorOrvo::SwappableCommsImageButton* GetPhaseInvert() const noexcept { return m_phaseInvert.get(); }
    VantorOrvo::SwappableCommsImageButton* GetSaturationIn() const noexcept { return m_saturationIn.get(); }

private:
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_phaseInvert;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_saturationIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelInputMinimised)
};
