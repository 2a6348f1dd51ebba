#pragma once

#include "DawBasedSettingsContent.h"

/** The DAW layer settings of the single-fader surface: soft keys, secondary
    transport keys, scrub keys (with their Factory/User choice) and foot
    switches of its one unit. */
class SpireDawBasedSettingsContent : public DawBasedSettingsContent
{
public:
    /** `commsManager` null means the process-wide one. */
    SpireDawBasedSettingsContent(const VantorOrvoVmPath& path, const juce::String& deviceCountPath,
                                 CommsManager* commsManager = nullptr);
};
