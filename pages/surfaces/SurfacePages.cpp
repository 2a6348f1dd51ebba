/*
 * Puts together the two surface configuration pages, pairing in each BuiltPage a
 * LayerConfigContent with a LayerConfigOptionsPanel. The two builders differ in their view-model
 * paths, their LayerConfigConstants value and the panel's title.
 */
#include "SurfacePages.h"

#include "LayerConfigContent.h"
#include "LayerConfigOptionsPanel.h"

namespace SurfacePages
{
namespace
{
std::unique_ptr<LayerConfigOptionsPanel> MakeOptions(const VantorOrvoVmPath& pagePath,
                                                     const juce::String& title,
                                                     const VantorOrvo::PageContext& context)
{
    return std::make_unique<LayerConfigOptionsPanel>(pagePath, title, context);
}
} // namespace

BuiltPage BuildTalon(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    // Content and options panel must get the same page path, or they would work on different parts
    // of the view model. The device count is read from under HomePage, outside the page's own
    // path, and is passed as a plain string.
    return {std::make_unique<LayerConfigContent>(context, rootPath.Extend("TalonPage"),
                                                 rootPath.Extend("HomePage.NumTalonDevices").GetPath(),
                                                 LayerConfigConstants::Talon),
            MakeOptions(rootPath.Extend("TalonPage"), "Talon", context)};
}

BuiltPage BuildSpire(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<LayerConfigContent>(context, rootPath.Extend("SpirePage"),
                                                 rootPath.Extend("HomePage.NumSpireDevices").GetPath(),
                                                 LayerConfigConstants::Spire),
            MakeOptions(rootPath.Extend("SpirePage"), "Spire", context)};
}
} // namespace SurfacePages
