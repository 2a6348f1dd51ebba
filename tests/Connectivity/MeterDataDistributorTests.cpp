// Decoding meter batches and handing each slot's values to its listeners.
#include "CommsManagerTestFixture.h"
#include "MeterBatchDecoder.h"
#include "MeterDataDistributor.h"

#include <limits>

using namespace ConnectivityTest;
using namespace Vantor::ZelProperties;

namespace
{
/** Keeps every value set it is handed. */
class RecordingMeterListener : public MeterDataChangeListener
{
public:
    // Constructing one is enough to be reached through the shared distributor, as the base
    // registers it under this key; a distributor that a test makes itself has to be told of it
    // separately. Listeners given the same `order` append their tags to it, which shows the order
    // of calls across them.
    RecordingMeterListener(GuiMeterGroup group, int type, int slot, std::vector<int>* order = nullptr,
                           int tag = 0)
        : MeterDataChangeListener(group, type, slot), m_order(order), m_tag(tag)
    {
    }

    // The hook runs last, so a test's callback already finds the new values in `m_received`; the
    // hand-out test that copies them from inside the callback relies on this.
    void OnDataChange() override
    {
        m_received.push_back(GetFrontValues());
        if (m_order != nullptr)
            m_order->push_back(m_tag);
        if (m_onData)
            m_onData();
    }

    void OnMeterSourceChanged() override { ++m_sourceChanges; }

    // Counts the questions as well as answering them, so a test can tell that a listener is asked
    // once per delivery and not once per slot or value.
    bool WantsValues() override
    {
        ++m_asked;
        return m_wants;
    }

    std::vector<MeterDataValues> m_received;
    bool m_wants = true;
    int m_asked = 0;
    std::vector<int>* m_order;
    int m_tag;
    int m_sourceChanges = 0;
    // Lets a test change the set of listeners while the distributor is in the middle of calling
    // them.
    std::function<void()> m_onData;
};

// Values lie slot after slot. With several slots each takes `maxValueCount` of them; with a single
// slot `chunkSize` decides and `maxValueCount` is only passed along. The flags for peaks and
// overloads stay unset, so a test that adds those arrays must also set the flags to have them
// read.
MeterValuesBatchData Batch(GuiMeterGroup group, int type, std::vector<int> slots, std::vector<float> values,
                           int maxValueCount, int chunkSize = 0)
{
    MeterValuesBatchData batch;
    batch.set_metergroup(group);
    batch.set_meterdatatype(type);
    for (auto s : slots)
        batch.add_slotnumbers(s);
    for (auto v : values)
        batch.add_currentmetervalues(v);
    batch.set_maxvaluecount(maxValueCount);
    batch.set_chunksize(chunkSize);
    // A value other than zero, so that a test can see the offset reach the listener; `Chunk`
    // overwrites it.
    batch.set_chunkoffset(5);
    return batch;
}

// Serialises the batch, so the tests that deliver through it cover the parsing of the body too,
// not just the handing out.
std::unique_ptr<TargetedPayload> DatagramPayload(const MeterValuesBatchData& batch)
{
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash(meterTarget));
    payload->m_type = 3;
    const auto body = batch.SerializeAsString();
    payload->m_body.replaceAll(body.data(), body.size());
    return payload;
}

MeterDataDistributor& Distributor()
{
    // Called for its effect only: the shared manager has to exist before the distributor is
    // fetched and dereferenced.
    VantorOrvoCommsManagerInstance::Get();
    return *MeterDataDistributor::getInstance();
}

// The listeners are called before this returns, which is why the tests check their results
// straight away without running the message loop.
void Deliver(const MeterValuesBatchData& batch)
{
    Distributor().ProcessDatagramPayload(*DatagramPayload(batch));
}
} // namespace

// The slot's place in the list, not its number, selects the values: slot 3 is at place 0 and takes
// values 0 and 1, slot 5 is at place 1 and starts at 1 * 2. `otherType` shares group and slot with
// `slot3` and still gets nothing, because the type is part of the key.
TEST(MeterDataDistributor, SeveralSlotsTakeMaxValueCountEachInSlotOrder)
{
    RecordingMeterListener slot3(GMG_NativeChannelStripPlugin, 2, 3);
    RecordingMeterListener slot5(GMG_NativeChannelStripPlugin, 2, 5);
    RecordingMeterListener otherType(GMG_NativeChannelStripPlugin, 1, 3);

    Deliver(Batch(GMG_NativeChannelStripPlugin, 2, {3, 5}, {1.f, 2.f, 3.f, 4.f}, 2));

    ASSERT_EQ(slot3.m_received.size(), 1u);
    ASSERT_EQ(slot5.m_received.size(), 1u);
    EXPECT_EQ(slot3.m_received[0].m_currentValues, (std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(slot5.m_received[0].m_currentValues, (std::vector<float>{3.f, 4.f}));
    EXPECT_EQ(slot5.m_received[0].m_chunkOffset, 5);
    EXPECT_EQ(slot5.m_received[0].m_maxValueCount, 2);
    EXPECT_TRUE(otherType.m_received.empty());
}

// The chunk size of 3 wins over both the five values present and the maximum count of 10, so the
// last two values are left out.
TEST(MeterDataDistributor, SingleSlotTakesChunkSizeValues)
{
    RecordingMeterListener slot7(GMG_VantorMeterPlugin, 0, 7);

    Deliver(Batch(GMG_VantorMeterPlugin, 0, {7}, {1.f, 2.f, 3.f, 4.f, 5.f}, 10, 3));
    // A batch that names no slot reaches nobody, although it carries values; the count of one
    // below covers this.
    Deliver(Batch(GMG_VantorMeterPlugin, 0, {}, {1.f, 2.f}, 2, 2));

    ASSERT_EQ(slot7.m_received.size(), 1u);
    EXPECT_EQ(slot7.m_received[0].m_currentValues, (std::vector<float>{1.f, 2.f, 3.f}));
}

// Slot 1 is first of two slots with two values each, so it must get the first two entries of every
// array: peaks 9 and 8 out of 9, 8, 7, 6.
TEST(MeterDataDistributor, PeaksAndOverloadsFollowTheirFlags)
{
    RecordingMeterListener listener(GMG_UsbAudioDevice, 1, 1);

    auto batch = Batch(GMG_UsbAudioDevice, 1, {1, 2}, {1.f, 2.f, 3.f, 4.f}, 2);
    for (float p : {9.f, 8.f, 7.f, 6.f})
        batch.add_peakvalues(p);
    for (bool o : {true, false, false, true})
        batch.add_overloadvalues(o);
    for (bool o : {false, true, true, false})
        batch.add_overloadinfholdvalues(o);

    // The arrays are already filled here but their flags are not set, so this first delivery must
    // leave them out; the second sends the same arrays with the flags on.
    Deliver(batch);
    batch.set_haspeaks(true);
    batch.set_hasoverloads(true);
    Deliver(batch);

    ASSERT_EQ(listener.m_received.size(), 2u);
    EXPECT_FALSE(listener.m_received[0].m_hasPeaks);
    EXPECT_TRUE(listener.m_received[0].m_peakValues.empty());
    EXPECT_TRUE(listener.m_received[0].m_overloadValues.empty());
    EXPECT_EQ(listener.m_received[1].m_peakValues, (std::vector<float>{9.f, 8.f}));
    EXPECT_EQ(listener.m_received[1].m_overloadValues, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.m_received[1].m_overloadInfHoldValues, (std::vector<bool>{false, true}));
}

TEST(MeterDataDistributor, ListenersOfOneKeyInOrderOnceEachAndReKeyedLast)
{
    std::vector<int> order;
    RecordingMeterListener first(GMG_NativeBusCompPlugin, 0, 1, &order, 1);
    RecordingMeterListener second(GMG_NativeBusCompPlugin, 0, 1, &order, 2);
    // The constructor has registered `first` under this very key. Adding it again must neither
    // call it twice nor move it behind `second`, hence the order 1, 2 below.
    Distributor().AddMeterDataChangeListener(&first, GMG_NativeBusCompPlugin, 0, 1);

    const auto batch = Batch(GMG_NativeBusCompPlugin, 0, {1}, {0.5f}, 1, 1);
    Deliver(batch);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // Re-keying to the key it already has is not a no-op: the listener is told of the change and
    // goes to the end of the key's list, so the order turns into 2, 1.
    first.ChangeMeterDataSource(GMG_NativeBusCompPlugin, 0, 1);
    EXPECT_EQ(first.m_sourceChanges, 1);
    order.clear();
    Deliver(batch);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    // Slot 2 is not in the batch, so the listener must drop out of the deliveries for slot 1
    // entirely.
    first.ChangeMeterDataSource(GMG_NativeBusCompPlugin, 0, 2);
    order.clear();
    Deliver(batch);
    EXPECT_EQ(order, (std::vector<int>{2}));
}

// Skipping a slot must not shift the slots after it. Nobody wants slot 1, yet slot 2 still starts
// at value 2 and slot 3 at value 4. Within slot 2 one listener refuses and the other accepts, so
// the answer counts per listener and not per slot.
TEST(MeterDataDistributor, ListenersWantingNoValuesAreLeftOutAndTheOthersGetTheirOwnSlot)
{
    RecordingMeterListener unwantedSlot(GMG_VantorGenericChannelStripPlugin, 1, 1);
    RecordingMeterListener unwanted(GMG_VantorGenericChannelStripPlugin, 1, 2);
    RecordingMeterListener wanted(GMG_VantorGenericChannelStripPlugin, 1, 2);
    RecordingMeterListener lastSlot(GMG_VantorGenericChannelStripPlugin, 1, 3);
    unwantedSlot.m_wants = false;
    unwanted.m_wants = false;

    const auto batch =
        Batch(GMG_VantorGenericChannelStripPlugin, 1, {1, 2, 3}, {1.f, 2.f, 3.f, 4.f, 5.f, 6.f}, 2);
    Deliver(batch);

    EXPECT_TRUE(unwantedSlot.m_received.empty());
    EXPECT_TRUE(unwanted.m_received.empty());
    ASSERT_EQ(wanted.m_received.size(), 1u);
    EXPECT_EQ(wanted.m_received[0].m_currentValues, (std::vector<float>{3.f, 4.f}));
    ASSERT_EQ(lastSlot.m_received.size(), 1u);
    EXPECT_EQ(lastSlot.m_received[0].m_currentValues, (std::vector<float>{5.f, 6.f}));
    // The answer may differ from one delivery to the next but is asked for just once within a
    // delivery, from those who refuse and those who accept alike.
    EXPECT_EQ(unwanted.m_asked, 1);
    EXPECT_EQ(wanted.m_asked, 1);

    // Wanting values again needs no new registration, since the next delivery asks afresh.
    unwanted.m_wants = true;
    Deliver(batch);
    ASSERT_EQ(unwanted.m_received.size(), 1u);
    EXPECT_EQ(unwanted.m_received[0].m_currentValues, (std::vector<float>{3.f, 4.f}));
}

// The list of a key grows while it is being walked: `late` registers itself from inside the
// callback of `first` and must be reached by the same walk. A loop that worked on a copy of the
// list, or on a length taken at the start, would leave it without values.
TEST(MeterDataDistributor, ListenerAddedDuringADeliveryIsCalledInTheSameDelivery)
{
    RecordingMeterListener first(GMG_VantorGenericBusCompPlugin, 0, 4);
    std::unique_ptr<RecordingMeterListener> late;
    first.m_onData = [&]
    {
        if (late == nullptr)
            late = std::make_unique<RecordingMeterListener>(GMG_VantorGenericBusCompPlugin, 0, 4);
    };

    Deliver(Batch(GMG_VantorGenericBusCompPlugin, 0, {4}, {1.f}, 1, 1));

    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->m_received.size(), 1u);
}

TEST(MeterDataDistributor, ListenerBeingDestroyedReceivesNothing)
{
    // The listener is still registered under the batch's key, so only the flag can keep the values
    // from it.
    RecordingMeterListener listener(GMG_VantorDededIdaPlugin, 11, 1);
    listener.m_goingAway = true;

    Deliver(Batch(GMG_VantorDededIdaPlugin, 11, {1}, {1.f}, 1, 1));

    EXPECT_TRUE(listener.m_received.empty());
    listener.m_goingAway = false;
}

TEST(MeterDataDistributor, BodyThatDoesNotParseIsDropped)
{
    RecordingMeterListener listener(GMG_Unknown, 0, 0);
    TargetedPayload payload(VantorTargetHash(meterTarget));
    // Each of these bytes announces that another one follows, so the first protobuf field tag
    // never ends and parsing fails.
    payload.m_body.replaceAll("\xff\xff\xff", 3);

    Distributor().ProcessDatagramPayload(payload);
    EXPECT_TRUE(listener.m_received.empty());
}

// One bad entry costs the whole batch, even for slots whose own values are sound. In the first
// case slot 1 has a valid reading and only slot 2 carries the NaN, and the listener on slot 1 must
// still get nothing. The expected text also pins down how many values the check asked for.
TEST(MeterDataDistributor, AFaultyBatchIsDroppedWholeWithARateLimitedLine)
{
    constexpr int kLast = std::numeric_limits<int>::max();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        MeterValuesBatchData batch;
        const char* line;
    };
    // Takes the batch by value, so the case gets its own altered copy; setting the flag is what
    // makes the peaks count in the check.
    const auto withPeaks = [](MeterValuesBatchData batch, std::vector<float> peaks)
    {
        batch.set_haspeaks(true);
        for (auto p : peaks)
            batch.add_peakvalues(p);
        return batch;
    };
    const auto withOffset = [](MeterValuesBatchData batch, int offset)
    {
        batch.set_chunkoffset(offset);
        return batch;
    };
    // The sizes are chosen so that 32-bit arithmetic would go wrong. Two slots of 2147483647 need
    // 4294967294 values, which an int cannot hold. Two slots of the smallest int would wrap to 0
    // and seem to fit the empty array, so a negative count has to be refused by itself. For the
    // short array, 3 slots of 2 need 6 values and 5 are there.
    const std::vector<Case> cases{
        {"NaN reading", Batch(GMG_UsbAudioDevice, 0, {1, 2}, {1.f, kNaN}, 1), "NaN or infinite"},
        {"infinite reading", Batch(GMG_UsbAudioDevice, 0, {1}, {-kInf}, 0, 1), "NaN or infinite"},
        {"NaN peak", withPeaks(Batch(GMG_UsbAudioDevice, 0, {1}, {1.f}, 0, 1), {kNaN}), "NaN or infinite"},
        {"count at the last int", Batch(GMG_UsbAudioDevice, 0, {1, 2}, {1.f, 2.f}, kLast),
         "CurrentMeterValues of 2 values for 4294967294"},
        {"chunk at the last int", Batch(GMG_UsbAudioDevice, 0, {1}, {1.f}, 0, kLast),
         "CurrentMeterValues of 1 values for 2147483647"},
        {"negative count", Batch(GMG_UsbAudioDevice, 0, {1, 2}, {}, std::numeric_limits<int>::min()),
         "below zero"},
        {"negative offset", withOffset(Batch(GMG_UsbAudioDevice, 0, {1}, {1.f}, 0, 1), -1), "below zero"},
        {"short array", Batch(GMG_UsbAudioDevice, 0, {1, 2, 3}, {1.f, 2.f, 3.f, 4.f, 5.f}, 2),
         "CurrentMeterValues of 5 values for 6"},
        {"short peaks", withPeaks(Batch(GMG_UsbAudioDevice, 0, {1}, {1.f, 2.f}, 0, 2), {1.f}),
         "PeakValues of 1 values for 2"},
    };

    RecordingMeterListener listener(GMG_UsbAudioDevice, 0, 1);
    CapturingLogger log;
    // Every case has to write a line of its own, so the number of cases must stay within what the
    // rate limit lets through; these lines and those of the flood below count together towards the
    // ten allowed there.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto before = log.Matching("A meter datagram").size();
        Deliver(c.batch);
        EXPECT_TRUE(listener.m_received.empty());
        const auto lines = log.Matching("A meter datagram");
        // Has to be an ASSERT: `lines[before]` below exists only if exactly one line was added.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_TRUE(lines[before].contains(c.line)) << lines[before];
        EXPECT_TRUE(lines[before].endsWith("was dropped")) << lines[before];
    }

    // A flood writes a bounded number of lines; a sound batch is still taken.
    for (int i = 0; i < 1000; ++i)
        Deliver(cases[0].batch);
    EXPECT_LE(log.Matching("A meter datagram").size(), 10);
    Deliver(Batch(GMG_UsbAudioDevice, 0, {1}, {0.5f}, 0, 1));
    ASSERT_EQ(listener.m_received.size(), 1u);
}

// Goes straight to the decoder because the distributor refuses batches like these before handing
// anything out. The decoder must keep within the arrays by itself, whatever the counts say, and
// still call back for each slot, with an empty set where no values are left.
TEST(MeterBatchDecoder, HostileCountsReadOnlyWhatTheBatchHolds)
{
    struct Case
    {
        const char* what;
        std::vector<int> slots;
        int maxValueCount, chunkSize;
        std::vector<size_t> sizes; // values per delivered slot
    };

    // With three values and a huge count, slot 1 takes all three and the others find nothing. With
    // a count of 1 << 30, the third slot would start at 2 * 2^30 = 2^31, one past the largest int,
    // so the start must be worked out in a wider type. With four slots of one value, the last
    // starts at 3, just past the end.
    const std::vector<Case> cases{
        {"huge max count", {1, 2, 3}, std::numeric_limits<int>::max(), 0, {3, 0, 0}},
        {"negative max count", {1, 2}, -5, 0, {0, 0}},
        {"wrapping 32-bit index", {1, 2, 3}, 1 << 30, 0, {3, 0, 0}},
        {"more slots than values", {1, 2, 3, 4}, 1, 0, {1, 1, 1, 0}},
        {"huge chunk", {1}, 0, std::numeric_limits<int>::max(), {3}},
        {"negative chunk", {1}, 0, -1, {0}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto batch = Batch(GMG_UsbAudioDevice, 0, c.slots, {1.f, 2.f, 3.f}, c.maxValueCount, c.chunkSize);
        // Both flags promise arrays that are shorter than the readings: one peak and no overloads.
        // Each array therefore has to be limited by its own length and not by that of the current
        // values.
        batch.set_haspeaks(true);
        batch.set_hasoverloads(true);
        batch.add_peakvalues(1.f);

        std::vector<size_t> sizes;
        // One object serves every slot, so what an earlier slot left in it must be cleared: after
        // a slot with three values the next has to report 0.
        MeterDataValues values;
        MeterBatchDecoder::ForEachSlot(batch, values,
                                       [&](int, const MeterDataValues& v)
                                       {
                                           sizes.push_back(v.m_currentValues.size());
                                           EXPECT_LE(v.m_peakValues.size(), 1u);
                                           EXPECT_TRUE(v.m_overloadValues.empty());
                                       });

        EXPECT_EQ(sizes, c.sizes);
    }
}

TEST(MeterDataDistributor, RequestsEveryGroupOnEachAuthorisationAndStandsOnceForMeterData)
{
    FakeClock clock;
    RecordingAlerts alerts;
    CapturingLogger log;
    TestManager manager(TestSettings(clock, alerts, FreeUdpPort()));
    manager.stopTimer();
    manager.SetExpectedVersion(1, 0);
    MeterDataDistributor distributor(manager);

    // The second round links the same manager to a new core. It shows that the requests are sent
    // again after a reconnect and that the distributor does not pile up in the target's list.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ScriptedCore core;
        ASSERT_TRUE(Link(manager, core));
        ASSERT_TRUE(core.Send(PayloadAuthorised, Int32Body(2)));
        // Waits for at least eleven so that surplus requests cannot stall the test; the exact
        // comparison below then rejects any surplus that has arrived, as well as a wrong order.
        ASSERT_TRUE(PumpUntil([&] { return core.PacketsOfType(PayloadMeterDataRequest).size() >= 11; }));

        std::vector<int> groups;
        for (const auto& packet : core.PacketsOfType(PayloadMeterDataRequest))
        {
            UdpMeterDataRequest request;
            request.ParseFromString(packet.body);
            groups.push_back((int)request.metergroup());
        }

        EXPECT_EQ(groups, (std::vector<int>{2, 1, 4, 6, 3, 5, 7, 8, 9, 10, 11}));
        EXPECT_EQ(manager.CountInList(meterTarget, &distributor), 1);

        // Closing takes the distributor off the list, and the next authorisation puts it back;
        // without the removal the second round could not tell a fresh entry from a stale one.
        manager.Close(CommsManager::ReasonServerRequest);
        EXPECT_EQ(manager.CountInList(meterTarget, &distributor), 0);
    }
}

TEST(MeterDataDistributor, MeterValuesAreWantedOnlyWhileAMeterListenerIsRegistered)
{
    FakeClock clock;
    RecordingAlerts alerts;
    TestManager manager(TestSettings(clock, alerts, FreeUdpPort()));
    manager.stopTimer();
    EXPECT_TRUE(manager.IsMeterDataWanted());
    // Values become unwanted by way of a posted message, not within the removal itself, so pending
    // messages have to run before the answer counts. Becoming wanted takes effect at once and is
    // checked without this.
    const auto wantedAfterMessages = [&]
    {
        TestMessagePump::RunPending();
        return manager.IsMeterDataWanted();
    };

    {
        MeterDataDistributor distributor(manager);
        // A distributor without listeners turns the answer to false as soon as it exists, with no
        // message needed.
        EXPECT_FALSE(manager.IsMeterDataWanted());

        // The constructors register these two with the shared distributor only, so this one knows
        // of neither until it is told below.
        RecordingMeterListener a(GMG_UsbAudioDevice, 0, 1);
        RecordingMeterListener b(GMG_VantorMeterPlugin, 2, 3);
        distributor.AddMeterDataChangeListener(&a, GMG_UsbAudioDevice, 0, 1);
        EXPECT_TRUE(manager.IsMeterDataWanted());

        // Added twice it stands there once, so one removal takes it away.
        distributor.AddMeterDataChangeListener(&a, GMG_UsbAudioDevice, 0, 1);
        distributor.AddMeterDataChangeListener(&b, GMG_VantorMeterPlugin, 2, 3);
        // `b` is still registered, so the values stay wanted even after the pending messages have
        // run.
        distributor.RemoveMeterDataChangeListener(&a, GMG_UsbAudioDevice, 0, 1);
        EXPECT_TRUE(wantedAfterMessages());

        // The last one leaving and coming back under another key, as a re-keyed meter does,
        // never makes the values unwanted.
        distributor.RemoveMeterDataChangeListener(&b, GMG_VantorMeterPlugin, 2, 3);
        distributor.AddMeterDataChangeListener(&b, GMG_VantorMeterPlugin, 4, 3);
        EXPECT_TRUE(manager.IsMeterDataWanted());
        // The removal above may have left a message waiting. When it runs it must go by the
        // listeners present then, and not by the empty list that caused it.
        EXPECT_TRUE(wantedAfterMessages());

        // Gone for good: unwanted from a later message on; removing it again changes nothing.
        distributor.RemoveMeterDataChangeListener(&b, GMG_VantorMeterPlugin, 4, 3);
        EXPECT_FALSE(wantedAfterMessages());
        distributor.RemoveMeterDataChangeListener(&b, GMG_VantorMeterPlugin, 4, 3);
        EXPECT_FALSE(wantedAfterMessages());

        // A listener that comes back after the values had become unwanted must switch them on
        // again, and its removal must switch them off a second time.
        distributor.AddMeterDataChangeListener(&a, GMG_UsbAudioDevice, 0, 1);
        EXPECT_TRUE(manager.IsMeterDataWanted());
        distributor.RemoveMeterDataChangeListener(&a, GMG_UsbAudioDevice, 0, 1);
        EXPECT_FALSE(wantedAfterMessages());
    }

    // Without a distributor the manager hands datagrams to whoever listens for them.
    EXPECT_TRUE(manager.IsMeterDataWanted());
}

namespace
{
/** A distributor of its own on a manager whose clock the test drives, keeping group 9. */
struct KeepingDistributor
{
    // The one call to keep the group made here is a single ask, so a single
    // `StopKeepingLatestValuesOf` in a test ends the keeping.
    KeepingDistributor() : manager(TestSettings(clock, alerts, FreeUdpPort()))
    {
        manager.stopTimer();
        distributor.KeepLatestValuesOf(GMG_VantorDededIdaPlugin);
    }

    ~KeepingDistributor()
    {
        for (auto* listener : joined)
            Leave(*listener);
    }

    void Deliver(const MeterValuesBatchData& batch)
    {
        distributor.ProcessDatagramPayload(*DatagramPayload(batch));
    }

    // Registers the listener under the key it has at this moment, with this distributor; its own
    // constructor has only reached the shared one.
    void Join(RecordingMeterListener& listener)
    {
        distributor.AddMeterDataChangeListener(&listener, listener.GetMeterGroup(),
                                               listener.GetMeterDataType(), listener.GetSlot());
        joined.push_back(&listener);
    }

    // Looks the listener up by its present key, so one that was re-keyed after joining would be
    // searched for in the wrong place.
    void Leave(RecordingMeterListener& listener)
    {
        distributor.RemoveMeterDataChangeListener(&listener, listener.GetMeterGroup(),
                                                  listener.GetMeterDataType(), listener.GetSlot());
    }

    // The order of these members matters, since they are built from top to bottom: the manager's
    // settings refer to the clock and the alerts, and the distributor needs a finished manager.
    FakeClock clock;
    RecordingAlerts alerts;
    TestManager manager;
    MeterDataDistributor distributor{manager};
    std::vector<RecordingMeterListener*> joined;
};

// Makes one piece of a frame of up to four values: {1, 2} at offset 0 and {3, 4} at offset 2
// together fill a frame. With a single slot the chunk size governs, so it is set to the number of
// values given.
MeterValuesBatchData Chunk(int type, int slot, std::vector<float> values, int offset)
{
    auto batch = Batch(GMG_VantorDededIdaPlugin, type, {slot}, values, 4, (int)values.size());
    batch.set_chunkoffset(offset);
    return batch;
}

// Joins the values of all deliveries in the order they came and loses the borders between them;
// tests that care about chunks look at `m_received` instead.
std::vector<float> AllReceived(const RecordingMeterListener& listener)
{
    std::vector<float> received;
    for (const auto& values : listener.m_received)
        received.insert(received.end(), values.m_currentValues.begin(), values.m_currentValues.end());
    return received;
}
} // namespace

// Values are kept per type, slot and chunk offset. Both chunks of the frame survive because their
// offsets differ, while 0.2 replaces 0.1, which has the same key and offset. The replacement also
// takes the later place in time: had it kept the place of 0.1, the order would be 1, 2, 1 and not
// 1, 1, 2.
TEST(MeterDataDistributor, ListenersOfAKeptGroupWithoutValuesTakeTheLatestOfTheirKeysInTheOrderTheyCame)
{
    KeepingDistributor d;
    // A frame in two chunks with a value of another kind between them and a newer one after, another
    // slot's value, and a value of a group that is not kept.
    d.Deliver(Chunk(12, 2, {1.f, 2.f}, 0));
    d.Deliver(Chunk(11, 2, {0.1f}, 0));
    d.Deliver(Chunk(12, 2, {3.f, 4.f}, 2));
    d.Deliver(Chunk(11, 2, {0.2f}, 0));
    d.Deliver(Chunk(11, 3, {0.9f}, 0));
    d.Deliver(Batch(GMG_VantorMeterPlugin, 11, {2}, {0.7f}, 1, 1));

    std::vector<int> order;
    RecordingMeterListener frame(GMG_VantorDededIdaPlugin, 12, 2, &order, 1);
    RecordingMeterListener momentary(GMG_VantorDededIdaPlugin, 11, 2, &order, 2);
    RecordingMeterListener notSent(GMG_VantorDededIdaPlugin, 13, 2), notKept(GMG_VantorMeterPlugin, 11, 2);
    RecordingMeterListener hasValues(GMG_VantorDededIdaPlugin, 11, 2);
    // Even an empty set counts as having received values. This listener shares its key with
    // `momentary`, so this call is all that keeps the 0.2 from it.
    hasValues.NewValues(MeterDataValues{});
    for (auto* listener : {&frame, &momentary, &notSent, &notKept, &hasValues})
        d.Join(*listener);

    d.distributor.HandKeptValuesToListenersWithout();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2})) << "as the datagrams came";
    ASSERT_EQ(frame.m_received.size(), 2u) << "each chunk of the frame";
    EXPECT_EQ(frame.m_received[0].m_chunkOffset, 0);
    EXPECT_EQ(frame.m_received[0].m_currentValues, (std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(frame.m_received[1].m_chunkOffset, 2);
    EXPECT_EQ(frame.m_received[1].m_currentValues, (std::vector<float>{3.f, 4.f}));
    EXPECT_EQ(AllReceived(momentary), (std::vector<float>{0.2f})) << "the latest of its slot only";
    EXPECT_TRUE(notSent.m_received.empty());
    EXPECT_TRUE(notKept.m_received.empty());
    EXPECT_EQ(hasValues.m_received.size(), 1u) << "only the values it had";

    // The first hand-out has given the listeners values, so a second one finds nobody without and
    // adds nothing to the three calls.
    d.distributor.HandKeptValuesToListenersWithout();
    EXPECT_EQ(order.size(), 3u) << "handed once: what comes next is the core's";
}

TEST(MeterDataDistributor, NothingKeptIsHandedStaleToAListenerGoneOrWantingNoneOrOnceKeepingHasEnded)
{
    enum class Then
    {
        Nothing,
        TooLate,
        Left,
        LeftDuringTheHandOut,
        WantsNone,
        KeepingEnded
    };
    struct Case
    {
        Then then;
        std::vector<float> received;
    };
    for (const auto& c :
         {Case{Then::Nothing, {0.2f}}, Case{Then::TooLate, {}}, Case{Then::Left, {}},
          Case{Then::LeftDuringTheHandOut, {}}, Case{Then::WantsNone, {}}, Case{Then::KeepingEnded, {}}})
    {
        SCOPED_TRACE((int)c.then);
        KeepingDistributor d;
        d.Deliver(Chunk(10, 2, {0.1f}, 0));
        d.Deliver(Chunk(11, 2, {0.2f}, 0));
        // Exactly at the time limit values are still handed out, as the case `Nothing` expects
        // 0.2; `TooLate` goes one millisecond further and gets none.
        d.clock.Advance(MeterDataDistributor::kKeptValuesMs);
        // Its value was delivered before the listener's, so it is handed out first. That gives the
        // case `LeftDuringTheHandOut` a moment to remove the other listener while its value is
        // still due.
        RecordingMeterListener first(GMG_VantorDededIdaPlugin, 10, 2);
        const auto listener = std::make_unique<RecordingMeterListener>(GMG_VantorDededIdaPlugin, 11, 2);
        d.Join(first);
        d.Join(*listener);
        std::vector<float> received;
        // Filled only when the listener is really called, so in every case but the first it has to
        // stay empty.
        listener->m_onData = [&] { received = AllReceived(*listener); };

        if (c.then == Then::TooLate)
            d.clock.Advance(1);
        else if (c.then == Then::Left)
            d.Leave(*listener);
        else if (c.then == Then::WantsNone)
            listener->m_wants = false;
        else if (c.then == Then::KeepingEnded)
            d.distributor.StopKeepingLatestValuesOf(GMG_VantorDededIdaPlugin);
        else if (c.then == Then::LeftDuringTheHandOut)
            first.m_onData = [&] { d.Leave(*listener); };

        d.distributor.HandKeptValuesToListenersWithout();
        EXPECT_EQ(received, c.received);
    }
}

// Two asks and one stop leave one ask open, so the value delivered afterwards must still be kept.
// This runs on the shared distributor, which outlives the test: the asks and stops have to
// balance, or the group would go on being kept in later tests.
TEST(MeterDataDistributor, KeepingIsCountedAndAListenerTakesWhatIsKeptOfTheKeyItHasMovedTo)
{
    auto& distributor = Distributor();
    distributor.KeepLatestValuesOf(GMG_VantorDededIdaPlugin);
    distributor.KeepLatestValuesOf(GMG_VantorDededIdaPlugin);
    distributor.StopKeepingLatestValuesOf(GMG_VantorDededIdaPlugin);
    Deliver(Chunk(13, 4, {0.4f}, 0));

    // As a meter of the professional plug-in starts in the other plug-in's group and moves once
    // the plug-in's kind is known.
    RecordingMeterListener listener(GMG_VantorMeterPlugin, 13, 4);
    // Type and slot match the kept value but the group does not, so nothing may be handed over
    // yet.
    distributor.HandKeptValuesToListenersWithout();
    EXPECT_TRUE(listener.m_received.empty());
    // The move alone delivers nothing; it leaves the listener without values under its new key,
    // which makes the next hand-out include it.
    listener.ChangeMeterDataSource(GMG_VantorDededIdaPlugin, 13, 4);
    distributor.HandKeptValuesToListenersWithout();
    EXPECT_EQ(AllReceived(listener), (std::vector<float>{0.4f}))
        << "still kept after one of the two asks ended";

    distributor.StopKeepingLatestValuesOf(GMG_VantorDededIdaPlugin);
    // A fresh listener is needed here, because the earlier one has values by now and would be
    // passed over even if something were still kept.
    RecordingMeterListener later(GMG_VantorDededIdaPlugin, 13, 4);
    distributor.HandKeptValuesToListenersWithout();
    EXPECT_TRUE(later.m_received.empty()) << "nothing kept once the last ask ended";
}

// Whether a listener has taken values decides if kept ones are handed to it. Values of an old key
// must not count for a new one, while a move to the same key must not throw away values that still
// apply.
TEST(MeterDataChangeListener, ValuesTakenAreThoseOfItsKeyAndGoWhenItMovesToAnother)
{
    RecordingMeterListener listener(GMG_UsbAudioDevice, 2, 4);
    listener.NewValues(MeterDataValues{});
    listener.ChangeMeterDataSource(GMG_UsbAudioDevice, 2, 4);
    EXPECT_TRUE(listener.HasTakenValues()) << "re-keyed to its own key";
    for (const auto& [group, type, slot] :
         {std::tuple{GMG_UsbAudioDevice, 3, 4}, std::tuple{GMG_UsbAudioDevice, 2, 5},
          std::tuple{GMG_VantorMeterPlugin, 2, 4}})
    {
        // Given anew before each move, because the move before has already cleared the mark and
        // the check would otherwise pass without testing anything.
        listener.NewValues(MeterDataValues{});
        listener.ChangeMeterDataSource(group, type, slot);
        EXPECT_FALSE(listener.HasTakenValues()) << group << " " << type << " " << slot;
    }
}

// The window limits which readings are filled in, not how long the arrays are: the listener still
// sees five entries, with zeros outside the window, so its indexes stay those of the sender.
TEST(MeterDataChangeListener, AListenerReadingAWindowGetsThatWindowAndTheReceivedLengths)
{
    struct WindowListener : public RecordingMeterListener
    {
        WindowListener(int first, int count) : RecordingMeterListener(GMG_UsbAudioDevice, 2, 4)
        {
            SetValueWindow(first, count);
        }
    };

    // Windows inside, across the end of and beyond the five values.
    struct Case
    {
        int first, count;
        std::vector<float> expected;
    };
    // A window of 2 from index 1 covers the values 2 and 3. One of 4 from index 3 would reach
    // index 6 and is cut at the end, leaving 4 and 5. One that starts at 7 covers nothing and must
    // read nothing.
    const Case cases[] = {
        {1, 2, {0.f, 2.f, 3.f, 0.f, 0.f}},
        {3, 4, {0.f, 0.f, 0.f, 4.f, 5.f}},
        {7, 1, {0.f, 0.f, 0.f, 0.f, 0.f}},
    };

    auto batch = Batch(GMG_UsbAudioDevice, 2, {4}, {1.f, 2.f, 3.f, 4.f, 5.f}, 0, 5);
    batch.set_haspeaks(true);
    batch.set_hasoverloads(true);
    for (float p : {9.f, 8.f, 7.f, 6.f, 5.f})
        batch.add_peakvalues(p);
    for (bool o : {true, true, true, true, true})
        batch.add_overloadvalues(o);
    for (bool o : {false, true, false, true, false})
        batch.add_overloadinfholdvalues(o);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        WindowListener listener(c.first, c.count);
        Deliver(batch);

        ASSERT_EQ(listener.m_received.size(), 1u);
        const auto& values = listener.m_received[0];
        EXPECT_EQ(values.m_currentValues, c.expected);
        EXPECT_EQ(values.m_peakValues.size(), 5u);
        EXPECT_EQ(values.m_overloadValues.size(), 5u);
        EXPECT_EQ(values.m_overloadInfHoldValues.size(), 5u);
        EXPECT_EQ(values.m_chunkOffset, 5);

        // Contents are checked at indexes inside the window only. The infinite-hold flags
        // alternate, so true at 1 and false at 2 would show a window shifted by one place.
        if (c.first == 1)
        {
            EXPECT_EQ(values.m_peakValues[1], 8.f);
            EXPECT_TRUE(values.m_overloadInfHoldValues[1]);
            EXPECT_FALSE(values.m_overloadInfHoldValues[2]);
        }
    }
}
