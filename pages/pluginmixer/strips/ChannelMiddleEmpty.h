#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "CoveredOpacity.h"
#include "Mediator.h"
#include "StripGapComponent.h"
#include "StripSectionStack.h"

/** The middle row's placeholder: input, dynamics, filters, EQ and sends, and a
    strip gap down to its foot; it keeps the height the grid gives it. */
class ChannelMiddleEmpty : public juce::Component,
                           public Mediator<ExpandableComponent>,
                           public ChannelStripExpandableSectionsManager::WantsUpdate,
                           public CoveredOpacity::Follower
{
public:
    ChannelMiddleEmpty();
    ~ChannelMiddleEmpty() override;

    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;
    void MediateChange(const ExpandableComponent& changed) override;
    void resized() override;

    int GetStackHeight() const noexcept { return m_stackHeight; }
    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }
    const StripGapComponent& GetStripGap() const noexcept { return m_stripGap; }

private:
    // Opaque while its visible sections and the strip gap below them cover it; made first, it
    // hears the sections go.
    CoveredOpacity m_coverage{*this};
    StripSectionStack m_expandableSections;
    juce::Image m_inputMinimised, m_inputExpanded, m_dynamicsMinimised, m_dynamicsExpanded,
        m_filtersMinimised, m_filtersExpanded, m_eqMinimised, m_eqExpanded, m_sendsMinimised, m_sendsExpanded;
    StripGapComponent m_stripGap;
    int m_stackHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelMiddleEmpty)
};
