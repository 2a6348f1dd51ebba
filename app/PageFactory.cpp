#include "PageFactory.h"

#include "PagePlaceholders.h"

namespace PageFactory
{
namespace
{
BuiltPage Placeholder(const VantorOrvoVmPath& pagePath, const juce::String& contentTitle,
                      const VantorOrvoVmPath& panelPath, const juce::String& panelTitle)
{
    return {std::make_unique<PlaceholderPageContent>(pagePath, contentTitle),
            std::make_unique<PlaceholderOptionsPanel>(panelPath, panelTitle)};
}
} // namespace

BuiltPage Build(ContentIdHelpers::PageId page, const VantorOrvoVmPath& root)
{
    using namespace ContentIdHelpers;

    switch (page)
    {
    case None:
        return {};

    case ControlSetup:
        return {std::make_unique<PlaceholderPageContent>(root.Extend("ControlSetupPage"), "CONTROL SETUP"),
                nullptr};

    case TalonLayerConfig:
        return Placeholder(root.Extend("TalonPage"), "Talon", root.Extend("TalonPage"), "Talon");

    case SpireLayerConfig:
        return Placeholder(root.Extend("SpirePage"), "Spire", root.Extend("SpirePage"), "Spire");

    case PluginMixer:
        return Placeholder(root, "PLUG-IN MIXER", root.Extend("PluginMixer"), "PLUG-IN MIXER");

    case BrisaMixer:
        return Placeholder(root, "Brisa MIXER", root.Extend("BrisaPage"), "Brisa MIXER");

    case MistralMixer:
        return Placeholder(root, "Mistral MIXER", root.Extend("MistralPage"), "Mistral MIXER");

    case Home:
    default:
        return {std::make_unique<PlaceholderHomeContent>(root),
                std::make_unique<PlaceholderHomePageOptions>(root)};
    }
}
} // namespace PageFactory
