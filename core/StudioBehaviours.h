#pragma once

#include "StudioBehaviour.h"

#include <memory>

namespace VantorOrvoCore
{

/** Makes the behaviour that an entry of the studio data's "behaviours" list describes, by the
    entry's "kind": "surfaceLayers" (`SurfaceLayers`), "valueLimits" (`ValueLimits`),
    "customKeyFunctions" (`CustomKeyFunctions`), "valueRanges" (`ValueRanges`),
    "enumDisplayNames" (`EnumDisplayNames`), "virtualDevices" (`VirtualDeviceLimits`),
    "firmwareUpdater" (`FirmwareUpdater`), "versionUpdater" (`VersionUpdater`), "driverInstaller"
    (`DriverInstaller`) or "orderGuard" (`OrderGuard`). Fails on an
    unknown kind or a faulty entry. */
juce::Result CreateStudioBehaviour(const juce::var& spec, std::unique_ptr<StudioBehaviour>& behaviour);

} // namespace VantorOrvoCore
