#pragma once

#include "PropertyTypes.pb.h"

#include <utility>

/** What follows from a slot's plug-in kind for every strip meter: the meter group
    its values arrive under and the range of the input section's saturation meter. */
namespace PluginKindMappings
{
/** 89 -> 1, 104 -> 4, 113 -> 6, 120 -> 7, 142 -> 10, 151 -> 11, any other kind
    (the stub included) -> 0, no group. */
Vantor::ZelProperties::GuiMeterGroup MeterGroupFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept;

/** The saturation meter's (minimum, maximum): the Heritage E range for 113, 142
    and 151, the stub's empty range for 148, the Heritage B range otherwise. */
std::pair<float, float> SaturationMeterRangeFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept;
} // namespace PluginKindMappings
