/*
 * Builds the settings contents that match a surface's tile type. The DAW and plug-in mixer makers
 * choose a Talon or Spire class, while the MIDI CC maker uses one class and hands it the tile
 * type. Each call makes a new object that the caller owns.
 */
#include "LayerSettingsContents.h"

#include "MidiCcSettingsContent.h"
#include "PluginMixerSettingsContent.h"
#include "SpireDawBasedSettingsContent.h"
#include "TalonDawBasedSettingsContent.h"
#include "VantorOrvoCommsManager.h"

namespace LayerSettingsContents
{
std::unique_ptr<LayerSettingsContentBase> MakeDawBasedContent(const LayerSettingsContentArgs& args)
{
    switch (args.tileType)
    {
    case LayerConfigConstants::Talon:
        return std::make_unique<TalonDawBasedSettingsContent>(args.pagePath, args.deviceCountPath,
                                                              args.context);
    case LayerConfigConstants::Spire:
        return std::make_unique<SpireDawBasedSettingsContent>(args.pagePath, args.deviceCountPath,
                                                              args.context);
    default:
        // A tile type without a case gives null, so callers must test the result before using it.
        return nullptr;
    }
}

std::unique_ptr<LayerSettingsContentBase> MakePluginMixerContent(const LayerSettingsContentArgs& args)
{
    switch (args.tileType)
    {
    case LayerConfigConstants::Talon:
        // Unlike the DAW contents, these take no device count path: their rows do not depend on
        // the number of connected units.
        return std::make_unique<TalonPluginMixerSettingsContent>(args.pagePath, args.context);
    case LayerConfigConstants::Spire:
        return std::make_unique<SpirePluginMixerSettingsContent>(args.pagePath, args.context);
    default:
        return nullptr;
    }
}

std::unique_ptr<LayerSettingsContentBase> MakeMidiCcContent(const LayerSettingsContentArgs& args)
{
    return std::make_unique<MidiCcSettingsContent>(args.pagePath, args.deviceCountPath, args.tileType,
                                                   args.context);
}
} // namespace LayerSettingsContents
