#include "LayerSettingsContents.h"

namespace LayerSettingsContents
{
std::unique_ptr<LayerSettingsContentBase> MakeDawBasedContent(const LayerSettingsContentArgs& args)
{
    switch (args.tileType)
    {
    case LayerConfigConstants::Talon:
        return nullptr;
    case LayerConfigConstants::Spire:
        return nullptr;
    default:
        return nullptr;
    }
}

std::unique_ptr<LayerSettingsContentBase> MakePluginMixerContent(const LayerSettingsContentArgs& args)
{
    switch (args.tileType)
    {
    case LayerConfigConstants::Talon:
        return nullptr;
    case LayerConfigConstants::Spire:
        return nullptr;
    default:
        return nullptr;
    }
}

std::unique_ptr<LayerSettingsContentBase> MakeMidiCcContent(const LayerSettingsContentArgs& args)
{
    juce::ignoreUnused(args);
    return nullptr;
}
} // namespace LayerSettingsContents
