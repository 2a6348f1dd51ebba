#pragma once

#include "ChannelStripSection.h"
#include "VantorOrvoLabel.h"

#include <memory>

/** The nameplate at the top of a channel strip: the plug-in's name, shortened to
    fit, on a background picture of the plug-in kind. */
class NameplateSection : public ChannelStripSection
{
public:
    NameplateSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~NameplateSection() override;

    void UpdateImages() override;

    VantorOrvoLabel& GetNameLabel() noexcept { return *m_name; }

private:
    juce::int64 m_bgKey = 0;
    std::unique_ptr<VantorOrvoLabel> m_name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameplateSection)
};
