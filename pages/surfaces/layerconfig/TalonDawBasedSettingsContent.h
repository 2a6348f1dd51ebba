#pragma once

#include "DawBasedSettingsContent.h"

/** The DAW layer settings of the 8-fader surface: soft, quick, send/plug-in,
    automation, pan and shift, channel encoder nudge keys and foot switches for
    up to four units, with three Factory/User choices and the channel encoder
    keys shown while the layer's protocol gives them functions. */
class TalonDawBasedSettingsContent : public DawBasedSettingsContent
{
public:
    /** `commsManager` null means the process-wide one. */
    TalonDawBasedSettingsContent(const VantorOrvoVmPath& path, const juce::String& deviceCountPath,
                                 CommsManager* commsManager = nullptr);

    static constexpr int kMaxUnits = 4;
};
