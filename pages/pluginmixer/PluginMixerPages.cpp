#include "PluginMixerPages.h"

#include "PagePlaceholders.h"
#include "PluginMixerContent.h"

namespace PluginMixerPages
{
BuiltPage BuildPluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {
        std::make_unique<Content::PluginMixer>(rootPath, context),
        std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("PluginMixer"), "PLUG-IN MIXER", context)};
}
} // namespace PluginMixerPages
