#pragma once

#include "MidiRowBase.h"
#include "PageContext.h"

/** One key of a unit sending a program change: its patch, label, MIDI channel, bank, sub bank,
    program number and, with the colour flag, its LED colour. */
class MidiProgramChangeRow : public MidiRowBase
{
public:
    static constexpr int kLabelWidth = 120;

    /** `rowPath` is the key's node ("...MidiCcProgramChangeControls[u].Control[k]"). */
    MidiProgramChangeRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                         const juce::String& name, bool hasColour, const VantorOrvo::PageContext& context);
};
