#include "SurfacePages.h"

#include "LayerConfigOptionsPanel.h"
#include "PagePlaceholders.h"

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
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("TalonPage"), "Talon"),
            MakeOptions(rootPath.Extend("TalonPage"), "Talon", context)};
}

BuiltPage BuildSpire(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("SpirePage"), "Spire"),
            MakeOptions(rootPath.Extend("SpirePage"), "Spire", context)};
}
} // namespace SurfacePages
