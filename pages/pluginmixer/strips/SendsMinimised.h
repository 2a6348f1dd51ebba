#pragma once

#include "ChannelStripSection.h"

/** The minimised sends section of a channel strip: one picture row for the kind. */
class SendsMinimised : public ChannelStripSection
{
public:
    SendsMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);

    void UpdateImages() override;

private:
    juce::int64 m_bgKey = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SendsMinimised)
};
