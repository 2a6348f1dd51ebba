/*
 * Routes meter datagrams from the comms manager to the listeners registered under their group,
 * data type and slot. ProcessDatagramPayload parses into m_batch, drops faulty batches, keeps the
 * raw body if its group is asked for, and delivers slot by slot. m_lock guards the listener map,
 * and m_generation tells a running walk that the map has changed. The number of listeners decides
 * whether the manager is told that meter data is wanted. KeptMeterValues has a group's newest
 * bodies kept, to be replayed later to listeners that have taken none.
 */
#include "MeterDataDistributor.h"
#include "MeterBatchDecoder.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include <algorithm>
#include <limits>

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

    // Makes getInstanceWithoutCreating return null after this, which listeners destroyed later
    // test before removing themselves.
    clearSingletonInstance();
}

MeterDataDistributor* MeterDataDistributor::CreateInstance(VantorOrvoCommsManager& commsManager)
{
    if (auto* existing = getInstanceWithoutCreating())
        return existing;

    auto* distributor = new MeterDataDistributor(commsManager);
    // Stored in the JUCE holder by hand, because getInstance would build the distributor with its
    // default constructor, on the process-wide manager.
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

        // A listener already under this key is neither added nor counted twice, and it keeps its
        // place in the order.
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
            // std::remove has only moved the kept entries forward; the distance to the end is the
            // number dropped, so it is taken before erase.
            m_listenerCount -= (size_t)std::distance(kept, list.end());
            list.erase(kept, list.end());
            ++m_generation;
            last = m_listenerCount == 0;
        }
    }

    // Put off to the message loop, so that a sole listener changing its key does not make the
    // manager hear "not wanted" in between: the count goes 1, 0, 1, and the later check finds 1.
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

    // Comes before delivery and does not depend on listeners, so values are kept even for keys
    // nobody listens to yet.
    KeepIfAsked(payload);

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

        // Filled for the first listener that wants values, then shared by the rest: with three
        // that want them Fill runs once, with none it does not run.
        if (!taken)
        {
            MeterBatchDecoder::Fill(m_batch, m_values, start, count);
            taken = true;
        }

        listeners[j]->NewValues(m_values);

        if (m_generation.load(std::memory_order_acquire) != generation)
            generation = CopyListenersOf(group, meterDataType, slot, listeners);
    }

    // Cleared first so that no listener pointers stay behind in m_deliveryCopy; the swap hands the
    // allocated storage back for the next delivery.
    listeners.clear();
    listeners.swap(m_deliveryCopy);
}

void MeterDataDistributor::KeepLatestValuesOf(GuiMeterGroup group)
{
    const juce::ScopedLock sl(m_lock);
    // Asks are counted per group, so two keepers of one group need two calls of
    // StopKeepingLatestValuesOf before its values go.
    ++m_keptGroups[(int)group];
}

void MeterDataDistributor::StopKeepingLatestValuesOf(GuiMeterGroup group)
{
    const juce::ScopedLock sl(m_lock);
    const auto found = m_keptGroups.find((int)group);
    // A count of 2 drops to 1 and returns here; a count of 1 drops to 0 and goes on to erase. A
    // group nobody asked for is left alone.
    if (found == m_keptGroups.end() || --found->second > 0)
        return;
    m_keptGroups.erase(found);
    // Keys sort by group first, so these bounds span the data types of this group and leave the
    // entries of other groups alone.
    m_kept.erase(m_kept.lower_bound({(int)group, std::numeric_limits<int>::min(), 0, 0}),
                 m_kept.upper_bound({(int)group, std::numeric_limits<int>::max(), 0, 0}));
}

void MeterDataDistributor::KeepIfAsked(const TargetedPayload& payload)
{
    const auto group = (int)m_batch.metergroup();
    {
        const juce::ScopedLock sl(m_lock);
        if (m_keptGroups.count(group) == 0)
            return;
    }
    // One value set per slot list and chunk: the newest of each stands for its key.
    const auto firstSlot = m_batch.slotnumbers_size() > 0 ? m_batch.slotnumbers(0) : -1;
    // Replaces the entry of the same key: a second datagram of one group and type with first slot
    // 0 and chunk offset 0 overwrites the first, while one with chunk offset 64 gets its own
    // entry. Without slot numbers, -1 stands in for the first slot.
    auto& kept = m_kept[{group, m_batch.meterdatatype(), firstSlot, m_batch.chunkoffset()}];
    const auto* body = static_cast<const char*>(payload.GetBodyData());
    kept.body.assign(body, body + juce::jmax(0, payload.GetBodySize()));
    kept.receivedMs = m_comms.GetTimeSource().NowMillis();
    // Rises with every kept body, so it gives the order of arrival and identifies one body.
    kept.number = ++m_keptNumber;
}

// Gathers the listeners without values under the lock, pairs them with the kept bodies of their
// group and type, and replays those oldest first, so that the newest ends up in front. True once
// at least one listener was handed values.
bool MeterDataDistributor::HandKeptValuesToListenersWithout()
{
    struct Waiting
    {
        MeterDataChangeListener* listener;
        int group, meterDataType, slot;
    };
    std::vector<Waiting> waiting;
    {
        const juce::ScopedLock sl(m_lock);
        for (const auto& [group, asks] : m_keptGroups)
        {
            const auto byGroup = m_listenerMap.find(group);
            if (byGroup == m_listenerMap.end())
                continue;
            for (const auto& [meterDataType, bySlot] : byGroup->second)
                for (const auto& [slot, list] : bySlot)
                    for (auto* listener : list)
                        if (!listener->HasTakenValues())
                            waiting.push_back({listener, group, meterDataType, slot});
        }
    }
    if (waiting.empty())
        return false;

    // What each is handed, in the order it came; copies, as a listener's callback may run what
    // keeps newer values meanwhile.
    struct Handing
    {
        juce::uint64 number;
        size_t listener;
        std::shared_ptr<const std::vector<char>> body;
    };
    std::vector<Handing> handings;
    std::map<juce::uint64, std::shared_ptr<const std::vector<char>>> bodies;
    const auto now = m_comms.GetTimeSource().NowMillis();
    for (size_t i = 0; i < waiting.size(); ++i)
    {
        const auto& w = waiting[i];
        // Starts at the smallest possible first slot of this group and type and runs until either
        // changes. The key holds just the first slot of a datagram, so whether the listener's own
        // slot is in it shows only after parsing.
        for (auto it = m_kept.lower_bound({w.group, w.meterDataType, std::numeric_limits<int>::min(), 0});
             it != m_kept.end() && std::get<0>(it->first) == w.group &&
             std::get<1>(it->first) == w.meterDataType;
             ++it)
        {
            // A body exactly kKeptValuesMs old is still handed out.
            if (now - it->second.receivedMs > kKeptValuesMs)
                continue;
            // Copied once per kept body, however many listeners need it: the number finds the
            // shared copy made earlier.
            auto& body = bodies[it->second.number];
            if (body == nullptr)
                body = std::make_shared<const std::vector<char>>(it->second.body);
            handings.push_back({it->second.number, i, body});
        }
    }
    std::stable_sort(handings.begin(), handings.end(),
                     [](const Handing& a, const Handing& b) { return a.number < b.number; });

    const auto generation = m_generation.load(std::memory_order_acquire);
    ListenerList current;
    auto handed = false;
    for (const auto& handing : handings)
    {
        const auto& w = waiting[handing.listener];
        // Once a callback has added or removed listeners, each is looked for before it is handed
        // anything: it may have gone.
        if (m_generation.load(std::memory_order_acquire) != generation)
        {
            CopyListenersOf(w.group, w.meterDataType, w.slot, current);
            // Only the pointer is compared here; it is not followed until it has been found under
            // its key.
            if (std::find(current.begin(), current.end(), w.listener) == current.end())
                continue;
        }
        if (!MeterBatchDecoder::Parse(handing.body->data(), (int)handing.body->size(), m_keptBatch))
            continue;
        // These members are separate from the live ones, so a replay started inside a delivery
        // leaves m_batch and m_values untouched.
        MeterBatchDecoder::Begin(m_keptBatch, m_keptValues);
        auto found = false;
        MeterBatchDecoder::ForEachSlotRange(m_keptBatch,
                                            [&](int slot, juce::int64 start, juce::int64 count)
                                            {
                                                if (found || slot != w.slot)
                                                    return;
                                                MeterBatchDecoder::Fill(m_keptBatch, m_keptValues, start,
                                                                        count);
                                                found = true;
                                            });
        if (found && w.listener->WantsValues())
        {
            w.listener->NewValues(m_keptValues);
            handed = true;
        }
    }
    return handed;
}

juce::uint64 MeterDataDistributor::CopyListenersOf(int group, int meterDataType, int slot,
                                                   ListenerList& copy) const
{
    copy.clear();
    const juce::ScopedLock sl(m_lock);
    // Read under the same lock as the list, so the number belongs to exactly this copy; relaxed
    // order is enough because the increments also happen under m_lock.
    const auto generation = m_generation.load(std::memory_order_relaxed);

    // Looked up with find, so a key without listeners adds no empty entries to the map and the
    // copy stays empty.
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
    // Asks for the whole set on each authorisation, whatever listeners exist, as OnConnectionLost
    // gives the registrations up.
    for (const auto group : RequestedGroups())
        m_comms.RegisterForMeterData(this, meterTarget, group);
}

void MeterDataDistributor::OnConnectionLost()
{
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
}

KeptMeterValues::KeptMeterValues(std::vector<GuiMeterGroup> groups) : m_groups(std::move(groups))
{
    auto* distributor = MeterDataDistributor::getInstance();
    for (const auto group : m_groups)
        distributor->KeepLatestValuesOf(group);
}

bool KeptMeterValues::HandToListenersWithout() const
{
    auto* distributor = MeterDataDistributor::getInstanceWithoutCreating();
    // Also false when there is no distributor, as nothing is kept then.
    return distributor != nullptr && distributor->HandKeptValuesToListenersWithout();
}

KeptMeterValues::~KeptMeterValues()
{
    // The distributor may be gone first at shutdown, and its kept values with it.
    if (auto* distributor = MeterDataDistributor::getInstanceWithoutCreating())
        for (const auto group : m_groups)
            distributor->StopKeepingLatestValuesOf(group);
}
