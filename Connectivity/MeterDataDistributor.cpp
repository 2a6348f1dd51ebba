#include "MeterDataDistributor.h"
#include "MeterBatchDecoder.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include <algorithm>

using namespace Vantor::ZelProperties;

JUCE_IMPLEMENT_SINGLETON(MeterDataDistributor)

MeterDataDistributor::MeterDataDistributor() : MeterDataDistributor(VantorOrvoCommsManagerInstance::Get()) {}

MeterDataDistributor::MeterDataDistributor(VantorOrvoCommsManager& commsManager)
    : ConnectionEventListener(commsManager), m_comms(commsManager)
{
    TellWhetherWanted(false);
}

MeterDataDistributor::~MeterDataDistributor()
{
    // The manager may already be gone at shutdown; it then has cleared the
    // link back to it.
    if (m_commsManager != nullptr)
        m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));

    // Without a distributor the manager hands its datagrams to whoever listens for them.
    m_noneListensCheck.cancelPendingUpdate();
    TellWhetherWanted(true);

    clearSingletonInstance();
}

MeterDataDistributor* MeterDataDistributor::CreateInstance(VantorOrvoCommsManager& commsManager)
{
    if (auto* existing = getInstanceWithoutCreating())
        return existing;

    auto* distributor = new MeterDataDistributor(commsManager);
    singletonHolder.instance = distributor;
    return distributor;
}

const std::vector<GuiMeterGroup>& MeterDataDistributor::RequestedGroups()
{
    static const std::vector<GuiMeterGroup> groups{GMG_NativeBusCompPlugin,
                                                   GMG_NativeChannelStripPlugin,
                                                   GMG_VantorHeritageBChannelStripPlugin,
                                                   GMG_VantorHeritageEChannelStripPlugin,
                                                   GMG_UsbAudioDevice,
                                                   GMG_VantorMeterPlugin,
                                                   GMG_VantorGenericChannelStripPlugin,
                                                   GMG_VantorGenericBusCompPlugin,
                                                   GMG_VantorDededIdaPlugin,
                                                   GMG_VantorHeritageGChannelStripPlugin,
                                                   GMG_Duvavevu32CChannelStripPlugin};

    return groups;
}

void MeterDataDistributor::AddMeterDataChangeListener(MeterDataChangeListener* listener, GuiMeterGroup group,
                                                      juce::int32 meterDataType, juce::int32 slot)
{
    bool first = false;

    {
        const juce::ScopedLock sl(m_lock);
        auto& list = m_listenerMap[(int)group][meterDataType][slot];

        if (std::find(list.begin(), list.end(), listener) == list.end())
        {
            list.push_back(listener);
            ++m_generation;
            first = ++m_listenerCount == 1;
        }
    }

    if (first)
        TellWhetherWanted(true);
}

void MeterDataDistributor::RemoveMeterDataChangeListener(MeterDataChangeListener* listener,
                                                         GuiMeterGroup group, juce::int32 meterDataType,
                                                         juce::int32 slot)
{
    bool last = false;

    {
        const juce::ScopedLock sl(m_lock);
        auto& list = m_listenerMap[(int)group][meterDataType][slot];
        const auto kept = std::remove(list.begin(), list.end(), listener);

        if (kept != list.end())
        {
            m_listenerCount -= (size_t)std::distance(kept, list.end());
            list.erase(kept, list.end());
            ++m_generation;
            last = m_listenerCount == 0;
        }
    }

    if (last)
        m_noneListensCheck.triggerAsyncUpdate();
}

void MeterDataDistributor::TellIfNoneListens()
{
    bool none = false;

    {
        const juce::ScopedLock sl(m_lock);
        none = m_listenerCount == 0;
    }

    if (none)
        TellWhetherWanted(false);
}

void MeterDataDistributor::TellWhetherWanted(bool wanted)
{
    // Listeners that outlive the manager at shutdown find the link to it cleared.
    if (m_commsManager != nullptr)
        m_comms.SetMeterDataWanted(wanted);
}

void MeterDataDistributor::ProcessPayload(const TargetedPayload&) {}

void MeterDataDistributor::ProcessDatagramPayload(const TargetedPayload& payload)
{
    if (!MeterBatchDecoder::Parse(payload.GetBodyData(), payload.GetBodySize(), m_batch))
        return;
    if (const auto fault = MeterBatchDecoder::Fault(m_batch); fault.isNotEmpty())
    {
        // Dropped whole: a meter shows nothing rather than a level the sender never measured.
        auto line = "A meter datagram with " + fault + " was dropped";
        if (m_faultLines.Allow(m_comms.GetTimeSource().NowMillis(), line))
            m_comms.GetTraceSource().TraceEvent(TraceEventType::Warning, line);
        return;
    }

    const auto group = (int)m_batch.metergroup();
    const auto meterDataType = m_batch.meterdatatype();

    MeterBatchDecoder::Begin(m_batch, m_values);
    MeterBatchDecoder::ForEachSlotRange(m_batch, [&](int slot, juce::int64 start, juce::int64 count)
                                        { Deliver(group, meterDataType, slot, start, count); });
}

void MeterDataDistributor::Deliver(int group, int meterDataType, int slot, juce::int64 start,
                                   juce::int64 count)
{
    // The key's list is copied under the lock and walked outside it, so that
    // no lock is held while a widget runs. A callback that adds or removes
    // listeners anywhere changes the generation; the walk then reads the live
    // list again and goes on at the same position, as if it had looked the
    // list up before every call.
    ListenerList listeners;
    listeners.swap(m_deliveryCopy); // a nested delivery finds it taken and uses its own
    auto generation = CopyListenersOf(group, meterDataType, slot, listeners);
    auto taken = false;

    for (size_t j = 0; j < listeners.size(); ++j)
    {
        if (!listeners[j]->WantsValues())
            continue;

        if (!taken)
        {
            MeterBatchDecoder::Fill(m_batch, m_values, start, count);
            taken = true;
        }

        listeners[j]->NewValues(m_values);

        if (m_generation.load(std::memory_order_acquire) != generation)
            generation = CopyListenersOf(group, meterDataType, slot, listeners);
    }

    listeners.clear();
    listeners.swap(m_deliveryCopy);
}

juce::uint64 MeterDataDistributor::CopyListenersOf(int group, int meterDataType, int slot,
                                                   ListenerList& copy) const
{
    copy.clear();
    const juce::ScopedLock sl(m_lock);
    const auto generation = m_generation.load(std::memory_order_relaxed);

    const auto byGroup = m_listenerMap.find(group);
    if (byGroup == m_listenerMap.end())
        return generation;

    const auto byType = byGroup->second.find(meterDataType);
    if (byType == byGroup->second.end())
        return generation;

    const auto bySlot = byType->second.find(slot);
    if (bySlot != byType->second.end())
        copy.assign(bySlot->second.begin(), bySlot->second.end());

    return generation;
}

void MeterDataDistributor::OnConnectionAuthorised()
{
    for (const auto group : RequestedGroups())
        m_comms.RegisterForMeterData(this, meterTarget, group);
}

void MeterDataDistributor::OnConnectionLost()
{
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
}
