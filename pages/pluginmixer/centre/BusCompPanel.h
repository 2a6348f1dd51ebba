#pragma once

#include "BusComp.h"
#include "BusCompPanelBase.h"
#include "BusCompThumbnail.h"
#include "DrawnSizeImages.h"
#include "VantorCommsNumberedPageControl.h"

#include <array>

class VantorOrvoStyleManager;

/** The full bus-compressor area, 508 x 455: the selected compressor on the
    left, a 2 x 4 grid of thumbnail places on the right and the page buttons
    and page selector below the grid. The centre column fills the places. */
class BusCompPanel : public BusCompPanelBase
{
public:
    static constexpr int kNumCells = 8;
    static constexpr int kDesiredWidth = 508;
    static constexpr int kDesiredHeight = 455;
    static constexpr int kPanelImageHeight = 480;

    BusCompPanel(const VantorOrvoVmPath& centrePath, CommsManager& comms,
                 const VantorOrvoStyleManager& styles);
    ~BusCompPanel() override;

    int GetDesiredWidth() const override { return kDesiredWidth; }
    int GetDesiredHeight() const override { return kDesiredHeight; }

    /** Where thumbnail `index` goes: its cell grown by 1 px on every side, or
        (-1, -1, 2, 2) past the last cell. */
    juce::Rectangle<int> ThumbnailBounds(int index) const;
    const juce::Array<juce::Rectangle<int>>& GetCells() const noexcept { return m_cells; }

    /** Cells of the grid for a thumbnail size; none when the size is empty. */
    static juce::Array<juce::Rectangle<int>> CellsFor(juce::Rectangle<int> thumbSize);

    BusComp& GetBusComp() noexcept { return *m_busComp; }
    juce::OwnedArray<BusCompThumbnail>& GetThumbnails() noexcept { return m_thumbnails; }
    VantorCommsNumberedPageControl& GetPageSelector() noexcept { return *m_pageSelector; }
    juce::ImageComponent& GetBackground() noexcept { return m_background; }

private:
    std::unique_ptr<BusComp> m_busComp;
    Vantor::DrawnSizeImageComponent m_background;
    juce::OwnedArray<BusCompThumbnail> m_thumbnails;
    VantorCommsNumberedPageControl* m_pageSelector = nullptr; // owned as the page display
    VantorOrvoVmPath m_path;
    juce::Array<juce::Rectangle<int>> m_cells;
    juce::DropShadow m_shadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusCompPanel)
};
