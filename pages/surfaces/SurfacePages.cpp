#include "SurfacePages.h"

#include "PagePlaceholders.h"

namespace SurfacePages
{
BuiltPage BuildTalon(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("TalonPage"), "Talon"),
            std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("TalonPage"), "Talon")};
}

BuiltPage BuildSpire(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("SpirePage"), "Spire"),
            std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("SpirePage"), "Spire")};
}
} // namespace SurfacePages
