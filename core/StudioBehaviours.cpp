/*
 * Turns one entry of the studio data's behaviour list into the object that carries it out. The
 * entry's "kind" selects the class, and the whole entry goes to that class's constructor, so the
 * other keys are read by the chosen class and not here. StudioModel::CreateBehaviours calls this
 * once per entry after all documents are loaded, then calls Initialise on the result and keeps it.
 */
#include "StudioBehaviours.h"

#include "ChannelStripReorder.h"
#include "CustomKeyFunctions.h"
#include "DelayedValues.h"
#include "DriverInstaller.h"
#include "EnumDisplayNames.h"
#include "FirmwareUpdater.h"
#include "InterfaceMixerModel.h"
#include "InterfaceMixerSettings.h"
#include "LedStatusSwitches.h"
#include "LinkedDawName.h"
#include "MeterPluginBehaviour.h"
#include "MeterPluginInstances.h"
#include "MeterPluginLoudness.h"
#include "MeterPluginLoudnessSettings.h"
#include "MeterPluginViews.h"
#include "OrderGuard.h"
#include "PagedValues.h"
#include "PluginMixerBusComps.h"
#include "PluginMixerGrid.h"
#include "PluginMixerStrips.h"
#include "PluginMixerTransport.h"
#include "ScriptingConnection.h"
#include "SliderValues.h"
#include "SurfaceLayers.h"
#include "TrackSelection.h"
#include "ValueLimits.h"
#include "ValueRanges.h"
#include "VersionUpdater.h"
#include "VirtualDeviceLimits.h"

namespace VantorOrvoCore
{

// The caller owns the new object through `behaviour`. On an unknown kind `behaviour` is left as it
// was passed in, so the result has to be checked before the pointer is used. A new kind needs its
// header included above and a branch in this chain.
juce::Result CreateStudioBehaviour(const juce::var& spec, std::unique_ptr<StudioBehaviour>& behaviour)
{
    // An entry without a "kind", or one that is not a JSON object, gives an empty string here.
    // That matches no branch and ends in the failure at the bottom, with an empty name between the
    // quotes.
    const auto kind = spec.getProperty("kind", "").toString();
    // The comparison is exact and case-sensitive, so near neighbours such as "meterPlugin" and
    // "meterPlugins" select different classes and the order of the branches does not matter.
    if (kind == "pluginMixerStrips")
        behaviour = std::make_unique<PluginMixerStrips>(spec);
    else if (kind == "pluginMixerBusComps")
        behaviour = std::make_unique<PluginMixerBusComps>(spec);
    else if (kind == "pluginMixerGrid")
        behaviour = std::make_unique<PluginMixerGrid>(spec);
    else if (kind == "channelStripReorder")
        behaviour = std::make_unique<ChannelStripReorder>(spec);
    else if (kind == "surfaceLayers")
        behaviour = std::make_unique<SurfaceLayers>(spec);
    else if (kind == "valueLimits")
        behaviour = std::make_unique<ValueLimits>(spec);
    else if (kind == "customKeyFunctions")
        behaviour = std::make_unique<CustomKeyFunctions>(spec);
    else if (kind == "valueRanges")
        behaviour = std::make_unique<ValueRanges>(spec);
    else if (kind == "enumDisplayNames")
        behaviour = std::make_unique<EnumDisplayNames>(spec);
    else if (kind == "virtualDevices")
        behaviour = std::make_unique<VirtualDeviceLimits>(spec);
    else if (kind == "firmwareUpdater")
        behaviour = std::make_unique<FirmwareUpdater>(spec);
    else if (kind == "versionUpdater")
        behaviour = std::make_unique<VersionUpdater>(spec);
    else if (kind == "driverInstaller")
        behaviour = std::make_unique<DriverInstaller>(spec);
    else if (kind == "scriptingConnection")
        behaviour = std::make_unique<ScriptingConnection>(spec);
    else if (kind == "linkedDawName")
        behaviour = std::make_unique<LinkedDawName>(spec);
    else if (kind == "pagedValues")
        behaviour = std::make_unique<PagedValues>(spec);
    else if (kind == "interfaceMixer")
        behaviour = std::make_unique<InterfaceMixerModel>(spec);
    else if (kind == "interfaceMixerSettings")
        behaviour = std::make_unique<InterfaceMixerSettings>(spec);
    else if (kind == "meterPlugin")
        behaviour = std::make_unique<MeterPluginBehaviour>(spec);
    else if (kind == "meterPlugins")
        behaviour = std::make_unique<MeterPluginInstances>(spec);
    else if (kind == "orderGuard")
        behaviour = std::make_unique<OrderGuard>(spec);
    else if (kind == "sliders")
        behaviour = std::make_unique<SliderValues>(spec);
    else if (kind == "ledStatusSwitches")
        behaviour = std::make_unique<LedStatusSwitches>(spec);
    else if (kind == "trackSelection")
        behaviour = std::make_unique<TrackSelection>(spec);
    else if (kind == "pluginMixerTransport")
        behaviour = std::make_unique<PluginMixerTransport>(spec);
    else if (kind == "meterPluginViews")
        behaviour = std::make_unique<MeterPluginViews>(spec);
    else if (kind == "meterPluginLoudness")
        behaviour = std::make_unique<MeterPluginLoudness>(spec);
    else if (kind == "delayedValues")
        behaviour = std::make_unique<DelayedValues>(spec);
    else if (kind == "meterPluginLoudnessSettings")
        behaviour = std::make_unique<MeterPluginLoudnessSettings>(spec);
    else
        return juce::Result::fail("unknown behaviour kind \"" + kind + "\"");
    // Success means that the object was constructed. Its configuration has not yet been checked
    // against the studio's leaves; that is the task of Initialise, which can still stop the
    // loading.
    return juce::Result::ok();
}

} // namespace VantorOrvoCore
