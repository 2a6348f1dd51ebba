/*
 * Declares a compact strip section with a three-entry view table and two colour selectors kept
 * outside it; the selector type comes from the expanded section's header.
 */
#pragma once

#include "ChannelEQExpanded.h"

/** The minimised EQ row (107 x 28): the EQ-in and E switches and the colour selector. */
class ChannelEQMinimised : public ChannelStripSection
{
public:
    /* Indexes m_keys and m_views; the constructor lists the keys in this order. */
    enum View : size_t
    {
        Background,
        In,
        E,
        NumViews
    };

    ChannelEQMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelEQMinimised() override;

    void AttachTooltips() override;
    void UpdateImages() override;

    VantorOrvo::SwappableCommsImageButton* GetEqIn() const noexcept { return m_eqIn.get(); }
    VantorOrvo::SwappableCommsImageButton* GetE() const noexcept { return m_e.get(); }
    EqColourButton* GetOrangeSelector() const noexcept { return m_orange.get(); }
    EqColourButton* GetBlackSelector() const noexcept { return m_black.get(); }

private:
    std::array<juce::int64, NumViews> m_keys{};
    /* Plain pointers; the switches behind them are owned by m_eqIn and m_e. */
    std::array<Vantor::SwappableAndPositionableImageComponent*, NumViews> m_views{};
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_eqIn;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_e;
    /* Both selectors are bound to the one EqColour property, with different on values. */
    std::unique_ptr<EqColourButton> m_orange;
    std::unique_ptr<EqColourButton> m_black;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelEQMinimised)
};
