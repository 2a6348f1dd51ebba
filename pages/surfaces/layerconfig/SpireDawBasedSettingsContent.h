#pragma once

#include "DawBasedSettingsContent.h"
#include "PageContext.h"

/** The DAW layer settings of the single-fader surface: soft keys, secondary
    transport keys, scrub keys (with their Factory/User choice) and foot
    switches of its one unit. */
class SpireDawBasedSettingsContent : public DawBasedSettingsContent
{
public:
    /** The controls reach the core through the context's comms manager. */
    SpireDawBasedSettingsContent(const VantorOrvoVmPath& path, const juce::String& deviceCountPath,
                                 const VantorOrvo::PageContext& context);
};
