#pragma once

#include "LayerConfigConstants.h"
#include "LayerSettingsContentBase.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>

/** What the layer settings panel builds each settings content with. */
struct LayerSettingsContentArgs
{
    const VantorOrvo::PageContext& context;
    /** The page path ("DataRoot.TalonPage" or "DataRoot.SpirePage"). */
    VantorOrvoVmPath pagePath;
    /** The full path of the surface's number of connected units. */
    juce::String deviceCountPath;
    LayerConfigConstants::EDeckTileType tileType;
};

/** The settings contents a layer settings panel shows, one of each kind per
    surface. A maker returns null where the surface has no content of that
    kind; the panel then keeps that kind's holder empty. */
namespace LayerSettingsContents
{
/** The content of a layer that drives a DAW. */
std::unique_ptr<LayerSettingsContentBase> MakeDawBasedContent(const LayerSettingsContentArgs& args);

/** The content of a layer that drives the plug-in mixer. */
std::unique_ptr<LayerSettingsContentBase> MakePluginMixerContent(const LayerSettingsContentArgs& args);

/** The content of a layer that sends MIDI CC. */
std::unique_ptr<LayerSettingsContentBase> MakeMidiCcContent(const LayerSettingsContentArgs& args);

/** The makers a panel builds its contents with: the ones above unless a test
    gives others. */
struct Makers
{
    using Maker = std::function<std::unique_ptr<LayerSettingsContentBase>(const LayerSettingsContentArgs&)>;

    Maker dawBased = MakeDawBasedContent;
    Maker pluginMixer = MakePluginMixerContent;
    Maker midiCc = MakeMidiCcContent;
};
} // namespace LayerSettingsContents
