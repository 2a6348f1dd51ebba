/*
 * Declares the two filters sections, each pairing an enum of views with two arrays sized by its
 * last entry, one for picture keys and one for view pointers. The unique_ptr members own the
 * controls, while the arrays let UpdateImages treat controls and background alike.
 */
#pragma once

#include "ChannelStripSection.h"

#include <array>

/** The filters section in both forms. The expanded one (107 x 98): the filters-in switch and the
    low-pass and high-pass frequency knobs, in the artwork of the slot's kind. */
class ChannelFiltersExpanded : public ChannelStripSection
{
public:
    /* The values index m_keys and m_views. An entry added before NumViews, now 4, also needs its
       key at the same place in the constructor's list. */
    enum View : size_t
    {
        Background,
        In,
        LowPass,
        HighPass,
        NumViews
    };

    ChannelFiltersExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelFiltersExpanded() override;

    void AttachTooltips() override;
    void UpdateImages() override;

    VantorOrvo::SwappableCommsImageButton* GetFiltersIn() const noexcept { return m_filtersIn.get(); }
    VantorGuiRotary* GetHighPass() const noexcept { return m_highPass.get(); }
    VantorGuiRotary* GetLowPass() const noexcept { return m_lowPass.get(); }

private:
    std::array<juce::int64, NumViews> m_keys{};
    /* Non-owning. Background has no owning member in this class; its pointer comes from
       CreateBgImage. */
    std::array<Vantor::SwappableAndPositionableImageComponent*, NumViews> m_views{};
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_filtersIn;
    std::unique_ptr<VantorGuiRotary> m_highPass;
    std::unique_ptr<VantorGuiRotary> m_lowPass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelFiltersExpanded)
};

/** The minimised filters row (107 x 28): the filters-in switch. */
class ChannelFiltersMinimised : public ChannelStripSection
{
public:
    /* Separate from the expanded View: NumViews is 2 here, which sizes both arrays below. */
    enum View : size_t
    {
        Background,
        In,
        NumViews
    };

    ChannelFiltersMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelFiltersMinimised() override;

    void UpdateImages() override;

    VantorOrvo::SwappableCommsImageButton* GetFiltersIn() const noexcept { return m_filtersIn.get(); }

private:
    std::array<juce::int64, NumViews> m_keys{};
    std::array<Vantor::SwappableAndPositionableImageComponent*, NumViews> m_views{};
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_filtersIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelFiltersMinimised)
};
