#pragma once

#include "MeterRange.h"

#include <vector>

namespace Vantor
{
/** Builds meter ranges whose value-to-proportion mapping is piecewise linear
    through a list of breakpoints, so a scale can give unequal room to equal
    value steps (a VU needle spends half its travel on the top 6 dB). */
namespace PiecewiseNormalisableRange
{
/** A range through `values` at `proportions` (evenly spaced when empty). A
    descending value list is stored ascending with mirrored proportions and the
    range's reversed flag set, so its first value still maps to its first
    proportion. A proportion list whose length differs from the value list's is
    a caller's error: it is replaced by the evenly spaced list. The range owns
    copies of both lists; it may be copied freely. */
MeterRange Create(const std::vector<float>& values, const std::vector<float>& proportions);

/** The conversions the range installs, over ascending lists of equal length:
    a value located in `from`, interpolated in `to`. Exposed for tests. */
float Interpolate(const std::vector<float>& from, const std::vector<float>& to, float x);
} // namespace PiecewiseNormalisableRange
} // namespace Vantor
