#include "MidiCcRow.h"

MidiCcRow::MidiCcRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                     const juce::String& name, bool hasColour, CommsManager* commsManager)
    : MidiRowBase(rowPath, tooltipManager, name, commsManager)
{
    AddNumberColumn("MidiChannelNumber", "CHANNEL", &ChannelOrUnset);
    AddNumberColumn("MidiCcNumber", "CC", &NumberOrUnset);
    AddTextColumn(kLabelWidth);
    if (hasColour)
        AddColourColumn();
}
