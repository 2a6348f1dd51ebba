#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "Mediator.h"
#include "StripSectionStack.h"

/** The top row's placeholder: the name bar and the meters; as high as its stack. */
class ChannelTopEmpty : public juce::Component,
                        public Mediator<ExpandableComponent>,
                        public ChannelStripExpandableSectionsManager::WantsUpdate
{
public:
    ChannelTopEmpty();
    ~ChannelTopEmpty() override;

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;
    void MediateChange(const ExpandableComponent& changed) override;

    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }

private:
    StripSectionStack m_expandableSections;
    juce::Image m_nameBar, m_metersMinimised, m_metersExpanded;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelTopEmpty)
};
