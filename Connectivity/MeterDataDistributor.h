#pragma once

#include "ConnectionEventListener.h"
#include "LogLineLimiter.h"
#include "MeterDataChangeListener.h"
#include "PacketListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <tuple>
#include <vector>

class VantorOrvoCommsManager;

/** Asks the core for the meter data of every meter group when the link is
    authorised, decodes each meter datagram and hands the values of each slot
    to the listeners registered under (meter group, meter data type, slot).

    Tells the comms manager whether meter values are wanted at all: only while
    some meter listener is registered, so that a page without meters (the home
    page, say) costs no wake-ups for datagrams nothing shows. The first
    listener says so at once; that the last has gone is told on a later
    message, so that a listener moving to another key (which leaves and joins
    again) or a page replacing its meters loses no values.

    For the meter groups it is asked to, it keeps the latest values the core
    sent for each key, which a listener that has none yet may take rather than
    wait for the core's next datagram: a view built to replace another shows
    at once what the core measured last.

    Process-wide, created on first use; runs on the message thread.
*/
class MeterDataDistributor : public juce::Component,
                             private juce::DeletedAtShutdown,
                             public PacketListener,
                             public ConnectionEventListener
{
public:
    /** Works with the process-wide comms manager. */
    MeterDataDistributor();

    /** Works with `commsManager`, which must outlive the distributor. */
    explicit MeterDataDistributor(VantorOrvoCommsManager& commsManager);

    ~MeterDataDistributor() override;

    /** Creates the process-wide distributor on `commsManager` (which must
        outlive it), unless one exists already. */
    static MeterDataDistributor* CreateInstance(VantorOrvoCommsManager& commsManager);

    void AddMeterDataChangeListener(MeterDataChangeListener* listener,
                                    Vantor::ZelProperties::GuiMeterGroup group, juce::int32 meterDataType,
                                    juce::int32 slot);
    void RemoveMeterDataChangeListener(MeterDataChangeListener* listener,
                                       Vantor::ZelProperties::GuiMeterGroup group, juce::int32 meterDataType,
                                       juce::int32 slot);

    /** Payloads for the meter path over TCP are ignored. */
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Decodes a meter datagram and delivers its slots to the listeners that
        want values now; a slot none of them wants is skipped undecoded. */
    void ProcessDatagramPayload(const TargetedPayload& payload) override;

    /** Sends one meter-data request per meter group. */
    void OnConnectionAuthorised() override;

    /** Leaves the meter path's list; meter listeners stay registered. */
    void OnConnectionLost() override;

    /** While asked (the asks are counted), keeps the latest values of every key of `group` as
        they arrive (for each slot list and chunk of a key, the latest datagram's). */
    void KeepLatestValuesOf(Vantor::ZelProperties::GuiMeterGroup group);
    void StopKeepingLatestValuesOf(Vantor::ZelProperties::GuiMeterGroup group);

    /** Hands every listener of a kept group that has taken no values yet the values kept of its
        key that came within the last `kKeptValuesMs`: all of them in the order they came, as
        their datagrams would have, each to a listener that wants values then. Whether any were
        handed. Message thread. */
    bool HandKeptValuesToListenersWithout();

    /** How old kept values may be to be handed out: a little over the slowest meter data the
        core sends (a Lissajous frame about every 80 ms) plus the time datagrams wait for the
        message thread to take them; older ones are what a stream that has stopped left behind. */
    static constexpr juce::int64 kKeptValuesMs = 250;

    /** The groups requested on authorisation, in request order. */
    static const std::vector<Vantor::ZelProperties::GuiMeterGroup>& RequestedGroups();

    using ListenerList = std::vector<MeterDataChangeListener*>;
    std::map<int, std::map<int, std::map<int, ListenerList>>> m_listenerMap;
    juce::CriticalSection m_lock;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED(MeterDataDistributor, false)

private:
    /** Tells the comms manager, while it is there, whether meter values are wanted. */
    void TellWhetherWanted(bool wanted);

    /** Tells the manager that nothing is wanted, if no listener has come back meanwhile. */
    void TellIfNoneListens();

    struct NoneListensCheck : public juce::AsyncUpdater
    {
        explicit NoneListensCheck(MeterDataDistributor& owner) : m_owner(owner) {}
        ~NoneListensCheck() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { m_owner.TellIfNoneListens(); }
        MeterDataDistributor& m_owner;
    };

    /** Keeps the body of the batch just parsed into `m_batch`, if its group is kept. */
    void KeepIfAsked(const TargetedPayload& payload);

    /** Delivers the slot whose values are entries [start, start + count) of
        `m_batch`, taking them out only once some listener wants them. */
    void Deliver(int group, int meterDataType, int slot, juce::int64 start, juce::int64 count);

    /** Copies the list of the key into `copy` under the lock; returns the
        generation the copy belongs to. */
    juce::uint64 CopyListenersOf(int group, int meterDataType, int slot, ListenerList& copy) const;

    // Counts changes of any listener list (under m_lock), so that a delivery
    // sees at once what its callbacks changed.
    std::atomic<juce::uint64> m_generation{0};
    size_t m_listenerCount = 0; // entries of every list (under m_lock)
    NoneListensCheck m_noneListensCheck{*this};
    ListenerList m_deliveryCopy; // storage reused by deliveries

    // The latest datagram body of each (group, type, first slot, chunk offset) of the kept groups,
    // with when it came and its place in the order of datagrams (message thread).
    struct Kept
    {
        std::vector<char> body;
        juce::int64 receivedMs = 0;
        juce::uint64 number = 0;
    };
    std::map<int, int> m_keptGroups; // group -> asks
    std::map<std::tuple<int, int, int, int>, Kept> m_kept;
    juce::uint64 m_keptNumber = 0; // counts the datagrams kept
    Vantor::ZelProperties::MeterValuesBatchData m_keptBatch;
    MeterDataValues m_keptValues;

    VantorOrvoCommsManager& m_comms;
    Vantor::ZelProperties::MeterValuesBatchData m_batch;
    LogLineLimiter m_faultLines; // of datagrams dropped as unfit; message thread
    MeterDataValues m_values;
};

/** Keeps the latest values of some meter groups on the process-wide distributor for as long as
    it lives (see `MeterDataDistributor::KeepLatestValuesOf`), reaching it as the meter listeners
    do. Message thread. */
class KeptMeterValues
{
public:
    explicit KeptMeterValues(std::vector<Vantor::ZelProperties::GuiMeterGroup> groups);
    ~KeptMeterValues();

    /** See `MeterDataDistributor::HandKeptValuesToListenersWithout`. */
    bool HandToListenersWithout() const;

private:
    const std::vector<Vantor::ZelProperties::GuiMeterGroup> m_groups;

    JUCE_DECLARE_NON_COPYABLE(KeptMeterValues)
};
