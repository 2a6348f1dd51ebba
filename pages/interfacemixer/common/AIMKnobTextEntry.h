#pragma once

#include "Popover.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CommsManager;
class VantorSlider;

namespace Vantor
{
class TooltipManager;
}

/** Typed values for the knobs of the mixer pages. The core formats and parses
    every value: a value popover shows the knob's display string and units as the
    core sends them and hands what is typed, unchanged, to the core. */
namespace AIMKnobTextEntry
{
/** Reads the longest leading run of "0123456789.-" as a number (0 when there is
    none) and clamps it to the knob's range. The range may arrive in either
    order, or with one end still missing: the bounds are ordered first, so a
    minimum above the maximum never reaches `jlimit` reversed. */
double TextToNumber(const juce::String& text, double minimum, double maximum);

/** The leaf a typed text goes to: the knob's path, "Value", "DisplayString". */
juce::String TypedTextPath(const VantorSlider& knob);

/** Attaches a value popover to the knob through the page's tooltip manager:
    a non-empty typed text goes as a string to `TypedTextPath`, the read-out is
    the knob's display string, and the conversion back clamps to the knob's last
    received range. Re-placed on show, not placed yet. */
Vantor::Popover* AddValuePopover(Vantor::TooltipManager& tooltipManager, CommsManager& commsManager,
                                 juce::Component& parent, VantorSlider& knob,
                                 const juce::String& allowedCharacters, int characterLimit, int valueWidth,
                                 Vantor::Popover::Position position);
} // namespace AIMKnobTextEntry
