#pragma once

#include "ChannelInputForm.h"

/** The expanded input section (107 x 113): phase invert, input trim, the mic-pre
    saturation switch, amount and meter, and on the Heritage G strip the
    impedance control with its switch, each in the artwork of the slot's kind. */
class ChannelInputExpanded : public ChannelInputForm
{
public:
    /** Views in order; the meter is made later, when its slot is known. */
    enum View : size_t
    {
        Background,
        Phase,
        Meter,
        Pre,
        Input,
        Mic,
        Impedance,
        ImpedanceIn,
        NumViews
    };

    ChannelInputExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelInputExpanded() override;

    void AttachTooltips() override;

    VantorOrvo::SwappableCommsImageButton* GetPhaseInvert() const noexcept { return m_phaseInvert.get(); }
    VantorOrvo::SwappableCommsImageButton* GetSaturationIn() const noexcept { return m_saturationIn.get(); }
    VantorGuiRotary* GetInputTrim() const noexcept { return m_inputTrim.get(); }
    VantorGuiRotary* GetSaturationAmount() const noexcept { return m_saturationAmount.get(); }
    VantorGuiRotary* GetImpedance() const noexcept { return m_impedance.get(); }
    VantorOrvo::SwappableCommsImageButton* GetImpedanceIn() const noexcept { return m_impedanceIn.get(); }

private:
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_phaseInvert;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_saturationIn;
    std::unique_ptr<VantorGuiRotary> m_inputTrim;
    std::unique_ptr<VantorGuiRotary> m_saturationAmount;
    std::unique_ptr<VantorGuiRotary> m_impedance;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_impedanceIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelInputExpanded)
};
