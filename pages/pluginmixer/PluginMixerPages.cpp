#include "PluginMixerPages.h"

#include "PluginMixerContent.h"
#include "PluginMixerOptionsPanel.h"
#include "PluginMixerZoomManager.h"

namespace PluginMixerPages
{
BuiltPage BuildPluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    // The page and its panel share one zoom: a percentage picked in the panel zooms the page.
    auto zoom = std::make_shared<PluginMixerZoomManager>(context.settings);
    return {std::make_unique<Content::PluginMixer>(rootPath, context, zoom),
            std::make_unique<PluginMixerOptionsPanel>(rootPath.Extend("PluginMixer"), "PLUG-IN MIXER",
                                                      context, std::move(zoom))};
}
} // namespace PluginMixerPages
