/*
 * Lays out the narrow column from fixed offsets and keeps eight empty-place pictures ready, which
 * join the panel only when ShowSlotView places them, after which paint draws their shadows too.
 */
#include "BusCompPanelMinimised.h"
#include "DrawnSizeImages.h"

#include "BusCompArt.h"
#include "PluginMixerConstants.h"
#include "VantorOrvoStyleManager.h"

BusCompPanelMinimised::BusCompPanelMinimised(const VantorOrvoVmPath& centrePath, CommsManager& comms,
                                             const VantorOrvoStyleManager& styles)
    : BusCompPanelBase(comms), m_path(centrePath),
      m_shadow(PluginMixerConstants::cMaxShadowDarkness, 8, {0, 4})
{
    const auto width = GetDesiredWidth();
    setPaintingIsUnclipped(true);
    m_thumbnails.ensureStorageAllocated(16);

    m_emptySlot = BusCompArt::EmptyMinimisedSlot();
    for (int i = 0; i < kNumSlotViews; ++i)
    {
        auto* view = m_slotViews.add(std::make_unique<Vantor::DrawnSizeImageComponent>());
        view->setImage(m_emptySlot);
        view->setInterceptsMouseClicks(false, false);
    }

    const auto pagePath = centrePath.Extend("BusCompPage");
    CreatePageLabel(pagePath, {0, 0, width, 20}, styles.GetFont("latobold").withPointHeight(14.0f), true,
                    juce::Justification::centred);
    CreatePagingButtons(pagePath, {6, 24, 19, 25}, {width - 25, 24, 19, 25});
}

BusCompPanelMinimised::~BusCompPanelMinimised()
{
    m_thumbnails.clear();
}

int BusCompPanelMinimised::GetDesiredWidth() const
{
    return PluginMixerConstants::kiMinimisedCentreSectionWidth;
}

juce::Rectangle<int> BusCompPanelMinimised::ThumbnailBounds(int index)
{
    // Tops are 68 px apart: index 0 starts at 64 and index 7 at 540, ending at 590 within the 600
    // px height.
    return {kThumbX, kFirstThumbY + index * kThumbPitch, kThumbWidth, kThumbHeight};
}

void BusCompPanelMinimised::ShowSlotView(int index)
{
    // Only eight places exist: a thumbnail beyond them stands on the bare panel.
    if (!juce::isPositiveAndBelow(index, m_slotViews.size()))
        return;
    auto* view = m_slotViews[index];
    view->setVisible(true);
    // A new child goes in front of its siblings, so a place has to be shown before its thumbnail
    // is added. Showing it again leaves the order alone.
    addChildComponent(*view);
    view->setBounds(ThumbnailBounds(index).reduced(1));
    // The shadow is painted by the panel and reaches past the view, so a repaint of the view alone
    // would not draw it.
    repaint();
}

void BusCompPanelMinimised::paint(juce::Graphics& g)
{
    // A view that has not been placed has zero size and casts no shadow.
    for (auto* view : m_slotViews)
        if (view->getWidth() > 0 && view->getHeight() > 0)
            m_shadow.drawForRectangle(g, view->getBounds());
}
