#include "StudioBehaviours.h"

#include "CustomKeyFunctions.h"
#include "SurfaceLayers.h"
#include "ValueLimits.h"

namespace VantorOrvoCore
{

juce::Result CreateStudioBehaviour(const juce::var& spec, std::unique_ptr<StudioBehaviour>& behaviour)
{
    const auto kind = spec.getProperty("kind", "").toString();
    if (kind == "surfaceLayers")
        behaviour = std::make_unique<SurfaceLayers>(spec);
    else if (kind == "valueLimits")
        behaviour = std::make_unique<ValueLimits>(spec);
    else if (kind == "customKeyFunctions")
        behaviour = std::make_unique<CustomKeyFunctions>(spec);
    else
        return juce::Result::fail("unknown behaviour kind \"" + kind + "\"");
    return juce::Result::ok();
}

} // namespace VantorOrvoCore
