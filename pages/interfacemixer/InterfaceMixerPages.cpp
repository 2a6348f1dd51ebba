#include "InterfaceMixerPages.h"

#include "AIMOptionsPanel.h"
#include "AudioInterfaceMixerContent.h"

namespace InterfaceMixerPages
{
namespace
{
/** The page with its options panel, the panel's settings button opening the page's
    device settings popup as the column's own button does. */
BuiltPage Build(const VantorOrvoVmPath& rootPath, AIMGUIConstants::AudioInterfaceType model,
                const juce::String& pageLeaf, const juce::String& title,
                const VantorOrvo::PageContext& context)
{
    auto content = std::make_unique<AudioInterfaceMixerContent>(rootPath, model, context);
    auto options = std::make_unique<AIMOptionsPanel>(rootPath.Extend(pageLeaf), title, context);
    options->GetSettingsButton().getToggleStateValue().referTo(content->GetPopupFrame().m_shown);
    return {std::move(content), std::move(options)};
}
} // namespace

BuiltPage BuildBrisa(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return Build(rootPath, AIMGUIConstants::Brisa, "BrisaPage", "Brisa MIXER", context);
}

BuiltPage BuildMistral(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return Build(rootPath, AIMGUIConstants::Mistral, "MistralPage", "Mistral MIXER", context);
}
} // namespace InterfaceMixerPages
