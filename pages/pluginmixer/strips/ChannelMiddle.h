#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "ChannelStripSection.h"
#include "CoveredOpacity.h"
#include "Mediator.h"
#include "StripGapComponent.h"
#include "StripSectionStack.h"

/** The middle part of a strip: input, dynamics, filters, EQ and sends, one
    below the other, and below them the strip gap down to the part's foot. The
    part keeps the height the grid gives it. */
class ChannelMiddle : public ChannelStripSection,
                      public Mediator<ExpandableComponent>,
                      public ChannelStripExpandableSectionsManager::WantsUpdate,
                      public CoveredOpacity::Follower
{
public:
    ChannelMiddle(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelMiddle() override;

    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

    void resized() override;
    void AttachTooltips() override;
    void MediateChange(const ExpandableComponent& changed) override;
    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;

    void CreateExpandableSections(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);

    /** The height of the visible sections at the last stacking. */
    int GetStackHeight() const noexcept { return m_stackHeight; }
    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }
    /** Holds back making forms while the strip is out of view; letting go makes the waiting ones. */
    void HoldForms(bool held)
    {
        const CoveredOpacity::Hold hold(m_coverage);
        m_expandableSections.Hold(held);
    }
    const StripGapComponent& GetStripGap() const noexcept { return m_stripGap; }

private:
    // No background of its own: the coverage below follows the part's size and its sections.
    void UpdateOpacity() override {}

    // Opaque while its visible sections and the strip gap below them cover it; made first, it
    // hears the sections go.
    CoveredOpacity m_coverage{*this};
    StripSectionStack m_expandableSections;
    StripGapComponent m_stripGap;
    int m_stackHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelMiddle)
};
