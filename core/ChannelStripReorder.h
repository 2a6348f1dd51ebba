#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Dragging a channel strip to another place in the plug-in mixer: the bare command
    "DragAndDropChannelStrip.DragAndDropSlot" moves every leaf of the source slot (its plug-in
    kind, names, values and meter slot) to the destination slot, and the slots between move one
    place towards the source, as the host reorders its tracks. The slots are the 1-based
    "SourceSlot" and "DestinationSlot" leaves; a request outside the loaded slots, or onto the
    slot itself, changes nothing and is noted.

    Configured from the studio data:
        { "kind": "channelStripReorder", "mixer": "DataRoot.PluginMixer" }
*/
class ChannelStripReorder : public StudioBehaviour
{
public:
    explicit ChannelStripReorder(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;

private:
    juce::String m_slotPrefix, m_countPath, m_sourcePath, m_destinationPath, m_command;
};

} // namespace VantorOrvoCore
