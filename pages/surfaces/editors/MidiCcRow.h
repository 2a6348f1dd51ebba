#pragma once

#include "MidiRowBase.h"
#include "PageContext.h"

/** One control of a unit sending MIDI CC (a fader, V-pot, V-pot switch, soft key or foot switch):
    its MIDI channel, controller number, label and, with the colour flag, its LED colour. */
class MidiCcRow : public MidiRowBase
{
public:
    static constexpr int kLabelWidth = 180;

    /** `rowPath` is the control's node ("...MidiCcControls[u].Control[k]"). */
    MidiCcRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
              const juce::String& name, bool hasColour, const VantorOrvo::PageContext& context);
};
