#include "InterfaceMixerPages.h"

#include "PagePlaceholders.h"

namespace InterfaceMixerPages
{
BuiltPage BuildBrisa(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath, "Brisa MIXER"),
            std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("BrisaPage"), "Brisa MIXER")};
}

BuiltPage BuildMistral(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath, "Mistral MIXER"),
            std::make_unique<PlaceholderOptionsPanel>(rootPath.Extend("MistralPage"), "Mistral MIXER")};
}
} // namespace InterfaceMixerPages
