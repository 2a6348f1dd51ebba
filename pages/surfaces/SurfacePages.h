#pragma once

#include "BuiltPage.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

/** Builds the layer configuration pages of the two fader surfaces. */
namespace SurfacePages
{
/** The 8-fader surface's page with its options panel. */
BuiltPage BuildTalon(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);

/** The single-fader surface's page with its options panel. */
BuiltPage BuildSpire(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
} // namespace SurfacePages
