/*
 * Maps a layer option to its kind of settings content and gives the contents two shared steps,
 * ordered registration and height adjustment.
 */
#include "LayerSettingsContentBase.h"

#include "PropertyTypes.pb.h"

ELayerSettingsContentType GetContentTypeForLayerOption(int layerOption) noexcept
{
    using namespace Vantor::ZelProperties;

    switch (layerOption)
    {
    case ProToolsHui:
    case LogicProMcu:
    case CubaseMcu:
    case AbletonLiveMcu:
    case StudioOneMcu:
    case LunaMcu:
    case PyramixMcu:
    case MixbusMcu:
    case ReaperMcu:
    case DigitalPerformer:
    case Bitwig:
    case Samplitude:
    case FLStudio:
        return DawBasedContent;
    case PluginMixer:
        return PluginMixerContent;
    case MidiCc:
        return MidiCcContent;
    default: // none, unknown, or a value outside the options
        return NoContent;
    }
}

void LayerSettingsContentBase::RegisterShownChildrenFirst(
    const std::function<bool(const juce::Component&)>& keptHidden) const
{
    // Taken once: registering may add or remove components on the way.
    const auto children = getChildren();
    // The first pass registers the children for which `keptHidden` is false, the second the
    // others; within a pass the child order is kept.
    for (const auto last : {false, true})
        for (auto* child : children)
            if (keptHidden(*child) == last)
                RegisterChild(*child);
}

void LayerSettingsContentBase::ApplyContentHeight()
{
    // The height is read once, so content and holder agree; a negative height becomes 0, and a
    // content without a parent resizes only itself.
    const auto height = juce::jmax(0, GetContentHeight());
    setBounds(getX(), getY(), getWidth(), height);
    if (auto* holder = getParentComponent())
        holder->setBounds(holder->getX(), holder->getY(), holder->getWidth(), height);
}
