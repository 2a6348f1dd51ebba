#include "MeterDataDistributor.h"
#include "MeterBatchDecoder.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include <algorithm>

using namespace Vantor::ZelProperties;

JUCE_IMPLEMENT_SINGLETON (MeterDataDistributor)

MeterDataDistributor::MeterDataDistributor()
    : MeterDataDistributor (VantorOrvoCommsManagerInstance::Get())
{
}

MeterDataDistributor::MeterDataDistributor (VantorOrvoCommsManager& commsManager)
    : ConnectionEventListener (commsManager), m_comms (commsManager)
{
}

MeterDataDistributor::~MeterDataDistributor()
{
    // The manager may already be gone at shutdown; it then has cleared the
    // link back to it.
    if (m_commsManager != nullptr)
        m_comms.UnregisterForNotifications (static_cast<PacketListener*> (this));

    clearSingletonInstance();
}

MeterDataDistributor* MeterDataDistributor::CreateInstance (VantorOrvoCommsManager& commsManager)
{
    if (auto* existing = getInstanceWithoutCreating())
        return existing;

    auto* distributor = new MeterDataDistributor (commsManager);
    singletonHolder.instance = distributor;
    return distributor;
}

const std::vector<GuiMeterGroup>& MeterDataDistributor::RequestedGroups()
{
    static const std::vector<GuiMeterGroup> groups {
        GMG_NativeBusCompPlugin,
        GMG_NativeChannelStripPlugin,
        GMG_VantorHeritageBChannelStripPlugin,
        GMG_VantorHeritageEChannelStripPlugin,
        GMG_UsbAudioDevice,
        GMG_VantorMeterPlugin,
        GMG_VantorGenericChannelStripPlugin,
        GMG_VantorGenericBusCompPlugin,
        GMG_VantorDededIdaPlugin,
        GMG_VantorHeritageGChannelStripPlugin,
        GMG_Duvavevu32CChannelStripPlugin
    };

    return groups;
}

void MeterDataDistributor::AddMeterDataChangeListener (MeterDataChangeListener* listener, GuiMeterGroup group,
                                                       juce::int32 meterDataType, juce::int32 slot)
{
    const juce::ScopedLock sl (m_lock);
    auto& list = m_listenerMap[(int) group][meterDataType][slot];

    if (std::find (list.begin(), list.end(), listener) == list.end())
        list.push_back (listener);
}

void MeterDataDistributor::RemoveMeterDataChangeListener (MeterDataChangeListener* listener, GuiMeterGroup group,
                                                          juce::int32 meterDataType, juce::int32 slot)
{
    const juce::ScopedLock sl (m_lock);
    auto& list = m_listenerMap[(int) group][meterDataType][slot];
    list.erase (std::remove (list.begin(), list.end(), listener), list.end());
}

void MeterDataDistributor::ProcessPayload (const TargetedPayload&)
{
}

void MeterDataDistributor::ProcessDatagramPayload (const TargetedPayload& payload)
{
    if (! MeterBatchDecoder::Parse (payload.GetBodyData(), payload.GetBodySize(), m_batch))
        return;

    const auto group = (int) m_batch.metergroup();
    const auto meterDataType = m_batch.meterdatatype();

    MeterBatchDecoder::ForEachSlot (m_batch, m_values, [&] (int slot, const MeterDataValues& values)
    {
        Deliver (group, meterDataType, slot, values);
    });
}

void MeterDataDistributor::Deliver (int group, int meterDataType, int slot, const MeterDataValues& values)
{
    const juce::ScopedLock sl (m_lock);

    // The list is looked up again before every call: a callback may add or
    // remove listeners of this key (re-keying takes this lock again).
    for (size_t j = 0;; ++j)
    {
        const auto byGroup = m_listenerMap.find (group);
        if (byGroup == m_listenerMap.end()) return;

        const auto byType = byGroup->second.find (meterDataType);
        if (byType == byGroup->second.end()) return;

        const auto bySlot = byType->second.find (slot);
        if (bySlot == byType->second.end() || j >= bySlot->second.size()) return;

        bySlot->second[j]->NewValues (values);
    }
}

void MeterDataDistributor::OnConnectionAuthorised()
{
    for (const auto group : RequestedGroups())
        m_comms.RegisterForMeterData (this, meterTarget, group);
}

void MeterDataDistributor::OnConnectionLost()
{
    m_comms.UnregisterForNotifications (static_cast<PacketListener*> (this));
}
