#pragma once

#include "BuiltPage.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

/** Builds the plug-in mixer page. */
namespace PluginMixerPages
{
/** The plug-in mixer with its options panel. */
BuiltPage BuildPluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
} // namespace PluginMixerPages
