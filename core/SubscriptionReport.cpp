/*
 * Builds the JSON report from the clients' ledgers, copying each ledger's properties into the
 * client's own object so that they stand beside its id and name, and writes it to a file.
 */
#include "SubscriptionReport.h"

namespace VantorOrvoCore
{

juce::String SubscriptionReport::ToJson(const juce::String& request, const std::vector<Client>& clients)
{
    juce::Array<juce::var> list;
    for (const auto& client : clients)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty("clientId", client.clientId);
        entry->setProperty("connectionName", client.connectionName);
        entry->setProperty("connected", client.connected);
        entry->setProperty("heartbeats", client.heartbeats);
        // Held in a local because the loop below walks properties that this value owns; a
        // temporary would be gone before the first one is read.
        const auto ledger = client.ledger.ToVar();
        for (const auto& property : ledger.getDynamicObject()->getProperties())
            entry->setProperty(property.name, property.value);
        list.add(juce::var(entry));
    }

    auto* report = new juce::DynamicObject();
    report->setProperty("request", request);
    report->setProperty("clients", list);
    return juce::JSON::toString(juce::var(report));
}

bool SubscriptionReport::Write(const juce::File& file, const juce::String& request,
                               const std::vector<Client>& clients)
{
    return file.replaceWithText(ToJson(request, clients) + "\n");
}

} // namespace VantorOrvoCore
