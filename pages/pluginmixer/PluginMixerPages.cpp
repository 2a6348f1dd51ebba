#include "PluginMixerPages.h"

#include "PagePlaceholders.h"

namespace PluginMixerPages
{
BuiltPage BuildPluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath, "PLUG-IN MIXER"),
            std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("PluginMixer"), "PLUG-IN MIXER")};
}
} // namespace PluginMixerPages
