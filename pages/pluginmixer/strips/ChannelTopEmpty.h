#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "CoveredOpacity.h"
#include "Mediator.h"
#include "StripSectionStack.h"

/** The top row's placeholder: the name bar and the meters; as high as its stack. */
class ChannelTopEmpty : public juce::Component,
                        public Mediator<ExpandableComponent>,
                        public ChannelStripExpandableSectionsManager::WantsUpdate,
                        public CoveredOpacity::Follower
{
public:
    ChannelTopEmpty();
    ~ChannelTopEmpty() override;

    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;
    void MediateChange(const ExpandableComponent& changed) override;

    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }

private:
    // Opaque while its visible sections cover it; made first, it hears the sections go.
    CoveredOpacity m_coverage{*this};
    StripSectionStack m_expandableSections;
    juce::Image m_nameBar, m_metersMinimised, m_metersExpanded;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelTopEmpty)
};
