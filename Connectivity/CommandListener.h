#pragma once

#include "PacketListener.h"

#include <vector>

/** A packet listener for commands that the core sends (page changes and the
    like), addressed to the hash of the command's name.

    Register with `VantorOrvoCommsManager::ListenForCommand`; unregister with
    `VantorOrvoCommsManager::UnregisterForNotifications (CommandListener*)`.
*/
class CommandListener : public PacketListener
{
public:
    CommandListener() = default;
    ~CommandListener() override = default;

    /** Ids this listener listens under, one per `ListenForCommand` call. */
    std::vector<juce::int64> m_commandIds;
};
