#pragma once

#include "DawBasedSettingsContent.h"
#include "PageContext.h"

/** The DAW layer settings of the 8-fader surface: soft, quick, send/plug-in,
    automation, pan and shift, channel encoder nudge keys and foot switches for
    up to four units, with three Factory/User choices and the channel encoder
    keys shown while the layer's protocol gives them functions. */
class TalonDawBasedSettingsContent : public DawBasedSettingsContent
{
public:
    /** The controls reach the core through the context's comms manager. */
    TalonDawBasedSettingsContent(const VantorOrvoVmPath& path, const juce::String& deviceCountPath,
                                 const VantorOrvo::PageContext& context);

    static constexpr int kMaxUnits = 4;
};
