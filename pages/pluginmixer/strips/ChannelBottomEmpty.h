#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "Mediator.h"
#include "StripSectionStack.h"

/** The bottom row's placeholder: the colour bar, the track and the faders; as
    high as its stack. */
class ChannelBottomEmpty : public juce::Component,
                           public Mediator<ExpandableComponent>,
                           public ChannelStripExpandableSectionsManager::WantsUpdate
{
public:
    ChannelBottomEmpty();
    ~ChannelBottomEmpty() override;

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;
    void MediateChange(const ExpandableComponent& changed) override;

    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }

private:
    StripSectionStack m_expandableSections;
    juce::Image m_fadersMinimised, m_fadersExpanded, m_trackMinimised, m_trackExpanded, m_colourBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelBottomEmpty)
};
