/*
 * Turns a slot's plug-in kind into the settings its meters need, through two independent lookups
 * without state, where a kind that has no case gets the default.
 */
#include "PluginKindMappings.h"

#include "PluginMixerConstants.h"

using namespace Vantor::ZelProperties;

namespace PluginKindMappings
{
GuiMeterGroup MeterGroupFor(AssignerRegularity kind) noexcept
{
    switch ((int)kind)
    {
    case 89:
        return GMG_NativeChannelStripPlugin;
    case 104:
        return GMG_VantorHeritageBChannelStripPlugin;
    case 113:
        return GMG_VantorHeritageEChannelStripPlugin;
    case 120:
        return GMG_VantorGenericChannelStripPlugin;
    case 142:
        return GMG_VantorHeritageGChannelStripPlugin;
    case 151:
        return GMG_Duvavevu32CChannelStripPlugin;
    default:
        return GMG_Unknown;
    }
}

std::pair<float, float> SaturationMeterRangeFor(AssignerRegularity kind) noexcept
{
    // The two lookups group kinds differently: 148 has its own range here but no meter group,
    // while 89, 104 and 120 have groups and take the default range.
    switch ((int)kind)
    {
    case 113:
    case 142:
    case 151:
        return PluginMixerConstants::SaturationMeterRangeHeritageE;
    case 148:
        return PluginMixerConstants::SaturationMeterRangeStub;
    default:
        return PluginMixerConstants::SaturationMeterRangeHeritageB;
    }
}
} // namespace PluginKindMappings
