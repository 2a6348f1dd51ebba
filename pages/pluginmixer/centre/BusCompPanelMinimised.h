#pragma once

#include "BusCompPanelBase.h"
#include "BusCompThumbMinimised.h"

class VantorOrvoStyleManager;

/** The narrow bus-compressor area: the page number (editable by a double
    click), previous and next page buttons and a column of small thumbnails,
    each over an empty place that stays once it has been shown. */
class BusCompPanelMinimised : public BusCompPanelBase
{
public:
    static constexpr int kNumSlotViews = 8;
    static constexpr int kDesiredHeight = 600;
    static constexpr int kThumbX = 6;
    static constexpr int kFirstThumbY = 64;
    static constexpr int kThumbWidth = 44;
    static constexpr int kThumbHeight = 50;
    static constexpr int kThumbPitch = kThumbHeight + 18;

    BusCompPanelMinimised(const VantorOrvoVmPath& centrePath, CommsManager& comms,
                          const VantorOrvoStyleManager& styles);
    ~BusCompPanelMinimised() override;

    int GetDesiredWidth() const override;
    int GetDesiredHeight() const override { return kDesiredHeight; }
    void paint(juce::Graphics& g) override;

    /** Where minimised thumbnail `index` goes. */
    static juce::Rectangle<int> ThumbnailBounds(int index);
    /** Shows empty place `index` under its thumbnail; an index past the places shows nothing. */
    void ShowSlotView(int index);

    juce::OwnedArray<juce::ImageComponent>& GetSlotViews() noexcept { return m_slotViews; }
    juce::OwnedArray<BusCompThumbMinimised>& GetThumbnails() noexcept { return m_thumbnails; }
    PageLabel& GetPageLabel() noexcept { return static_cast<PageLabel&>(*m_pageDisplay); }

private:
    juce::OwnedArray<juce::ImageComponent> m_slotViews;
    juce::Image m_emptySlot;
    juce::OwnedArray<BusCompThumbMinimised> m_thumbnails;
    VantorOrvoVmPath m_path;
    juce::DropShadow m_shadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusCompPanelMinimised)
};
