/*
 * Picks the builder for a page id and passes the root path and context on to it unchanged. It
 * keeps no state of its own.
 */
#include "PageFactory.h"

#include "HomePages.h"
#include "InterfaceMixerPages.h"
#include "PluginMixerPages.h"
#include "SurfacePages.h"

namespace PageFactory
{
BuiltPage Build(ContentIdHelpers::PageId page, const VantorOrvoVmPath& root,
                const VantorOrvo::PageContext& context)
{
    using namespace ContentIdHelpers;

    switch (page)
    {
    // None gives an empty result, unlike an unknown id: 9, for example, matches no case, reaches
    // default and gets the home page.
    case None:
        return {};
    case ControlSetup:
        return HomePages::BuildControlSetup(root, context);
    case TalonLayerConfig:
        return SurfacePages::BuildTalon(root, context);
    case SpireLayerConfig:
        return SurfacePages::BuildSpire(root, context);
    case PluginMixer:
        return PluginMixerPages::BuildPluginMixer(root, context);
    case BrisaMixer:
        return InterfaceMixerPages::BuildBrisa(root, context);
    case MistralMixer:
        return InterfaceMixerPages::BuildMistral(root, context);
    case Home:
    default:
        return HomePages::BuildHome(root, context);
    }
}
} // namespace PageFactory
