#include "SurfacePages.h"

#include "LayerConfigContent.h"
#include "PagePlaceholders.h"

namespace SurfacePages
{
namespace
{
/** The surface's profile and its MIDI CC profile; the MIDI CC defaults are
    applied only after the user confirms. */
std::unique_ptr<PlaceholderOptionsPanel> MakeOptions(const VantorOrvoVmPath& pagePath,
                                                     const juce::String& title,
                                                     const VantorOrvo::PageContext& context)
{
    auto panel = std::make_unique<PlaceholderOptionsPanel>(pagePath, title, context);
    panel->AddProfile("SaveLoad", "PROFILE");
    panel->AddProfile("MidiCcSaveLoad", "MIDI CC", "Revert MIDI CC name labels, colours and values?");
    return panel;
}
} // namespace

BuiltPage BuildTalon(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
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
