#pragma once

#include "SubscriptionLedger.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace VantorOrvoCore
{

/** The report on the clients' subscriptions that tests read: one JSON document, rewritten whole
    each time, naming the request that wrote it, every connected client and the clients that
    ended most recently:

        {"request": "start",
         "clients": [{"clientId": 1, "connectionName": "...", "connected": true, "heartbeats": 12,
                      "unknownPaths": ["DataRoot.Nowhere.Value"],
                      "subscribedTwice": ["DataRoot.HomePage.NumTalonDevices"],
                      "balance": {"DataRoot.HomePage.NumSpireDevices": 1}}]}

    "heartbeats" counts the client's heartbeats: a reader that waits for two more knows that
    whatever the client sent before it started waiting has been counted. */
class SubscriptionReport
{
public:
    struct Client
    {
        int clientId = 0;
        juce::String connectionName;
        bool connected = false;
        int heartbeats = 0;
        SubscriptionLedger ledger;
    };

    static juce::String ToJson(const juce::String& request, const std::vector<Client>& clients);

    /** Replaces the file's content in one step (written beside it, then moved over it), so a
        reader never sees half a report. */
    static bool Write(const juce::File& file, const juce::String& request,
                      const std::vector<Client>& clients);
};

} // namespace VantorOrvoCore
