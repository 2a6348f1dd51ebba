#pragma once

/** Identifiers of the pages the page view can show. */
namespace ContentIdHelpers
{
enum PageId : int
{
    None = 0,
    Home = 1,
    ControlSetup = 2,
    TalonLayerConfig = 3,
    SpireLayerConfig = 4,
    PluginMixer = 5,
    BrisaMixer = 6,
    MistralMixer = 7
};
} // namespace ContentIdHelpers
