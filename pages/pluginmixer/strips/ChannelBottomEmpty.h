#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "CoveredOpacity.h"
#include "Mediator.h"
#include "StripSectionStack.h"

/** The bottom row's placeholder: the colour bar, the track and the faders; as
    high as its stack. */
class ChannelBottomEmpty : public juce::Component,
                           public Mediator<ExpandableComponent>,
                           public ChannelStripExpandableSectionsManager::WantsUpdate,
                           public CoveredOpacity::Follower
{
public:
    ChannelBottomEmpty();
    ~ChannelBottomEmpty() override;

    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;
    void MediateChange(const ExpandableComponent& changed) override;

    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }

private:
    // Opaque while its visible sections cover it; made first, it hears the sections go.
    CoveredOpacity m_coverage{*this};
    StripSectionStack m_expandableSections;
    juce::Image m_fadersMinimised, m_fadersExpanded, m_trackMinimised, m_trackExpanded, m_colourBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelBottomEmpty)
};
