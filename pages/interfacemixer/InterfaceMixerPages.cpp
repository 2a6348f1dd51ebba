#include "InterfaceMixerPages.h"

#include "AudioInterfaceMixerContent.h"
#include "PagePlaceholders.h"

namespace InterfaceMixerPages
{
namespace
{
/** The mixer's profile; its defaults are applied only after the user confirms. */
std::unique_ptr<PlaceholderOptionsPanel> MakeOptions(const VantorOrvoVmPath& pagePath,
                                                     const juce::String& title,
                                                     const VantorOrvo::PageContext& context)
{
    auto panel = std::make_unique<PlaceholderOptionsPanel>(pagePath, title, context);
    panel->AddProfile("SaveLoad", "PROFILE", "Revert Mixer to Default Configuration?");
    return panel;
}
} // namespace

BuiltPage BuildBrisa(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<AudioInterfaceMixerContent>(rootPath, AIMGUIConstants::Brisa, context),
            MakeOptions(rootPath.Extend("BrisaPage"), "Brisa MIXER", context)};
}

BuiltPage BuildMistral(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<AudioInterfaceMixerContent>(rootPath, AIMGUIConstants::Mistral, context),
            MakeOptions(rootPath.Extend("MistralPage"), "Mistral MIXER", context)};
}
} // namespace InterfaceMixerPages
