/*
 * Lays down a controller row's columns in display order; an empty number field converts to -1, and
 * so does a channel of 0.
 */
#include "MidiCcRow.h"

MidiCcRow::MidiCcRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                     const juce::String& name, bool hasColour, const VantorOrvo::PageContext& context)
    : MidiRowBase(rowPath, tooltipManager, name, context)
{
    AddNumberColumn("MidiChannelNumber", "CHANNEL", &ChannelOrUnset);
    AddNumberColumn("MidiCcNumber", "CC", &NumberOrUnset);
    AddTextColumn(kLabelWidth);
    if (hasColour)
        AddColourColumn();
}
