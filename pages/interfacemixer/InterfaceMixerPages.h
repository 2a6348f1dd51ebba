#pragma once

#include "BuiltPage.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

/** Builds the monitor mixer pages of the two audio-interface models. */
namespace InterfaceMixerPages
{
/** The Brisa mixer with its options panel. */
BuiltPage BuildBrisa(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);

/** The Mistral mixer with its options panel. */
BuiltPage BuildMistral(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
} // namespace InterfaceMixerPages
