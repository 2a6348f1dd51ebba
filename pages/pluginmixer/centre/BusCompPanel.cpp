/*
 * Lays out the bus-compressor panel: the full-size view on the left, a two-column grid of
 * thumbnail places beside it and a paging row below the grid. The constructor computes the cells
 * first, because the background picture draws the empty places from them and ThumbnailBounds later
 * reads the same list. The BusComp view is added above that background, so the empty place shows
 * through while the view is hidden.
 */
#include "BusCompPanel.h"

#include "BusCompArt.h"
#include "PluginMixerConstants.h"
#include "StripPicture.h"
#include "VantorOrvoStyleManager.h"

namespace
{
constexpr int kGridX = 237;
constexpr int kGridY = 2;
constexpr int kGap = 8;
} // namespace

// Fills the grid row by row: i % 2 picks the column and i / 2 the row. For a 100 by 60 tile, cell
// 3 lies in column 1 of row 1, at x 237 + 108 = 345 and y 2 + 68 = 70. A size without width or
// height gives an empty list.
juce::Array<juce::Rectangle<int>> BusCompPanel::CellsFor(juce::Rectangle<int> thumbSize)
{
    juce::Array<juce::Rectangle<int>> cells;
    const auto w = thumbSize.getWidth(), h = thumbSize.getHeight();
    if (w <= 0 || h <= 0)
        return cells;
    for (int i = 0; i < kNumCells; ++i)
        cells.add({kGridX + (i % 2) * (w + kGap), kGridY + (i / 2) * (h + kGap), w, h});
    return cells;
}

BusCompPanel::BusCompPanel(const VantorOrvoVmPath& centrePath, CommsManager& comms,
                           const VantorOrvoStyleManager& styles)
    : BusCompPanelBase(comms), m_path(centrePath),
      m_shadow(PluginMixerConstants::cMaxShadowDarkness, 16, {0, 4})
{
    setPaintingIsUnclipped(true);
    m_thumbnails.ensureStorageAllocated(16);

    const auto size = PluginMixerConstants::kbusCompThumbSize;
    const auto pitch = size.getHeight() + kGap;
    // With tiles 60 high the pitch is 68, so the arrows start at y 272, 6 below the end of the
    // fourth row at 266. The selector is 4 taller and starts 2 higher, which centres it on the
    // arrows, with one pixel free on either side.
    const juce::Rectangle<int> previous{237, 4 * pitch, 20, 20}, next{465, 4 * pitch, 20, 20},
        selector{258, 4 * pitch - 2, 206, 24};

    // The panel's picture is composed once, off the message thread with the page's pictures:
    // shadows first, then the empty places over them.
    m_cells = CellsFor(size);
    // The shadow, cells and pictures are captured by value, so composing does not touch the
    // panel's members.
    m_background.setImage(StripPicture::Made(
        kDesiredWidth, kPanelImageHeight, juce::Image::RGB,
        [shadow = m_shadow, cells = m_cells, empty = BusCompArt::EmptyBusComp(),
         slot = BusCompArt::EmptySlot()]
        {
            juce::Image picture(juce::Image::ARGB, kDesiredWidth, kPanelImageHeight, true);
            {
                juce::Graphics g(picture);
                shadow.drawForRectangle(g, PluginMixerConstants::kbusCompBounds);
                for (const auto& cell : cells)
                    shadow.drawForRectangle(g, cell);
                // Drawing a shadow changes the context's colour, and drawImage uses the current
                // opacity; without this reset the pictures could come out translucent.
                g.setOpacity(1.0f);
                g.drawImage(empty, PluginMixerConstants::kbusCompBounds.toFloat());
                for (const auto& cell : cells)
                    g.drawImage(slot, cell.toFloat());
            }
            // Laid on the column's ground once, the picture is copied rather than blended under
            // every repaint of what stands on it (a fading meter), and the ground is not filled
            // under it.
            juce::Image grounded(juce::Image::RGB, kDesiredWidth, kPanelImageHeight, false);
            {
                juce::Graphics g(grounded);
                g.fillAll(PluginMixerConstants::kCentreSectionBackgroundColour);
                g.drawImageAt(picture, 0, 0);
            }
            return grounded;
        }));
    // Holds because the picture is RGB and exactly as large as the component, leaving no pixel
    // uncovered.
    m_background.setOpaque(true);
    m_background.setBounds(0, 0, kDesiredWidth, kPanelImageHeight);
    m_background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_background);

    const auto pagePath = centrePath.Extend("BusCompPage");
    CreatePagingButtons(pagePath, previous, next);

    auto pageSelector = std::make_unique<VantorCommsNumberedPageControl>(pagePath, &comms);
    pageSelector->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    pageSelector->setBounds(selector);
    pageSelector->m_numbersOnHover = false;
    pageSelector->m_numberFont = styles.GetFont("latosemibold").withPointHeight(10.0f);
    pageSelector->m_dotColour = PluginMixerConstants::BusCompPagingItemColour;
    pageSelector->m_hoveredDotColour = PluginMixerConstants::BusCompPagingItemMouseoverColour;
    pageSelector->m_selectedColour = PluginMixerConstants::BusCompPagingSelectedItemColour;
    pageSelector->m_hoveredSelectedColour = PluginMixerConstants::BusCompPagingSelectedItemMouseoverColour;
    pageSelector->m_numberColour = PluginMixerConstants::BusCompPagingTextColour;
    pageSelector->m_shadow.colour = juce::Colour(0x80000000);
    addAndMakeVisible(*pageSelector);
    // The raw pointer is taken before the move; m_pageDisplay then owns the control, and the
    // pointer is valid for as long as it does.
    m_pageSelector = pageSelector.get();
    m_pageDisplay = std::move(pageSelector);

    m_busComp = std::make_unique<BusComp>(centrePath, comms, styles);
    // Added without being shown, because BusComp makes itself visible when its slot reports a
    // plug-in.
    addChildComponent(*m_busComp);
    m_busComp->setBounds(PluginMixerConstants::kbusCompBounds);
    // Registered now, for a page built before the client was authorised; the
    // page's own walk later finds them registered and leaves them.
    m_busComp->RegisterChildren();
}

// Deregistering comes first, while the thumbnails still exist.
BusCompPanel::~BusCompPanel()
{
    DeregisterChildren();
    m_thumbnails.clear();
}

juce::Rectangle<int> BusCompPanel::ThumbnailBounds(int index) const
{
    // The cell is grown by one pixel on each side, so a 100 by 60 cell gives 102 by 62. An index
    // outside the grid starts from an empty rectangle instead of reading past the list.
    const auto cell =
        juce::isPositiveAndBelow(index, m_cells.size()) ? m_cells[index] : juce::Rectangle<int>();
    return cell.expanded(1);
}
