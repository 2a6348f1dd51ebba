#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "ChannelStripSection.h"
#include "CoveredOpacity.h"
#include "Mediator.h"
#include "StripSectionStack.h"

/** The bottom part of a strip: the track colour bar, the track section and the
    fader section. It takes the height of its stack. */
class ChannelBottom : public ChannelStripSection,
                      public Mediator<ExpandableComponent>,
                      public ChannelStripExpandableSectionsManager::WantsUpdate,
                      public CoveredOpacity::Follower
{
public:
    ChannelBottom(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelBottom() override;

    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

    void AttachTooltips() override;
    void MediateChange(const ExpandableComponent& changed) override;
    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override;

    const StripSectionStack& GetSections() const noexcept { return m_expandableSections; }
    /** Holds back making forms while the strip is out of view; letting go makes the waiting ones. */
    void HoldForms(bool held)
    {
        const CoveredOpacity::Hold hold(m_coverage);
        m_expandableSections.Hold(held);
    }

private:
    // No background of its own: the coverage below follows the part's size and its sections.
    void UpdateOpacity() override {}

    // Opaque while its visible sections cover it; made first, it hears the sections go.
    CoveredOpacity m_coverage{*this};
    StripSectionStack m_expandableSections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelBottom)
};
