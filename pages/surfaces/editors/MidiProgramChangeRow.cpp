/*
 * Adds the program change columns in the order in which they are laid out and captioned. The
 * channel uses NumberOrUnset here, not ChannelOrUnset, so a 0 is not turned into -1 as it is in
 * MidiCcRow.
 */
#include "MidiProgramChangeRow.h"

MidiProgramChangeRow::MidiProgramChangeRow(const VantorOrvoVmPath& rowPath,
                                           Vantor::TooltipManager& tooltipManager, const juce::String& name,
                                           bool hasColour, const VantorOrvo::PageContext& context)
    : MidiRowBase(rowPath, tooltipManager, name, context)
{
    AddNumberColumn("Address", "PATCH", &NumberOrUnset);
    AddTextColumn(kLabelWidth);
    AddNumberColumn("MidiChannelNumber", "CHANNEL", &NumberOrUnset);
    AddNumberColumn("Bank", "BANK", &NumberOrUnset);
    AddNumberColumn("SubBank", "SUB BANK", &NumberOrUnset);
    AddNumberColumn("ProgramChangeValue", "PROGRAM", &NumberOrUnset);
    if (hasColour)
        AddColourColumn();
}
