/*
 * Turns the readings of the simulated meters into datagrams on a timer and hands them to a writer
 * thread. A tick asks the registered rules, advances the simulators of the requested groups,
 * queues their batches in m_made and passes the whole list to DatagramWriter. The waiting list is
 * the state the two threads share, and its lock guards it. Requested groups start and stop the
 * timer, until Stop ends sending for the rest of the object's life.
 */
#include "MeterSender.h"

#include "CorePackets.h"
#include "PropertyTypes.pb.h"
#include "VantorTargetHash.h"

namespace VantorOrvoCore
{

/** Writes the datagrams each tick made, in the order made, on a thread of its own. */
class MeterSender::DatagramWriter : private juce::Thread
{
public:
    explicit DatagramWriter(int targetPort)
        : juce::Thread("Meter datagrams"), m_targetPort(targetPort), m_socket(false)
    {
        m_socket.bindToPort(0, "127.0.0.1");
        startThread();
    }

    ~DatagramWriter() override
    {
        // The thread must end here, because the members it uses are destroyed before the
        // juce::Thread base is. The notify cuts short a wait of up to 100 ms, and stopThread then
        // gives a write in progress two seconds.
        signalThreadShouldExit();
        notify();
        stopThread(2000);
    }

    void Write(std::vector<juce::MemoryBlock>& datagrams)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            for (auto& datagram : datagrams)
                m_waiting.push_back(std::move(datagram));
            // A list over the limit loses its oldest entries from the front: with 300 waiting, the
            // first 44 go and 256 stay.
            if (m_waiting.size() > kMaxDatagramsWaiting)
                m_waiting.erase(m_waiting.begin(),
                                m_waiting.begin() +
                                    static_cast<std::ptrdiff_t>(m_waiting.size() - kMaxDatagramsWaiting));
        }
        datagrams.clear();
        notify();
    }

    void DropWaiting()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_waiting.clear();
    }

private:
    void run() override
    {
        std::vector<juce::MemoryBlock> writing;
        while (!threadShouldExit())
        {
            {
                const std::lock_guard<std::mutex> lock(m_lock);
                // Swapping under the lock keeps it short: the socket writes happen outside it, so
                // Write does not wait for them. The list handed over in exchange is empty, as
                // writing is cleared after each round.
                writing.swap(m_waiting);
            }
            if (writing.empty())
            {
                // A notify that comes between the swap and this wait is remembered by the thread's
                // event, so new datagrams do not sit out the 100 ms.
                wait(100);
                continue;
            }
            for (const auto& datagram : writing)
                m_socket.write("127.0.0.1", m_targetPort, datagram.getData(),
                               static_cast<int>(datagram.getSize()));
            writing.clear();
        }
    }

    const int m_targetPort;
    juce::DatagramSocket m_socket;
    std::mutex m_lock;
    std::vector<juce::MemoryBlock> m_waiting;
};

MeterSender::MeterSender(CoreLog& log, int targetPort, const std::vector<MeterSource>& sources)
    : m_log(log), m_targetPort(targetPort), m_writer(std::make_unique<DatagramWriter>(targetPort))
{
    juce::int64 seed = 1;
    for (const auto& source : sources)
        m_simulators.push_back(std::make_unique<MeterSimulator>(source, seed++));
}

MeterSender::~MeterSender()
{
    stopTimer();
}

void MeterSender::SetRequestedGroups(const std::set<int>& groups)
{
    if (groups == m_groups)
        return;
    m_groups = groups;

    if (m_groups.empty() || m_stopped)
    {
        stopTimer();
        return;
    }
    if (!isTimerRunning())
    {
        m_log.Information("Meters", "Sending meter data to UDP port " + juce::String(m_targetPort));
        // Counting starts afresh here; after a pause of 10 seconds the first tick would otherwise
        // advance the meters by 10 seconds instead of about 0.04.
        m_lastTickMs = juce::Time::currentTimeMillis();
        startTimer(kPeriodMs);
    }
}

void MeterSender::SetMeterPluginSimulator(std::unique_ptr<MeterPluginSimulator> simulator)
{
    m_meterPlugin = std::move(simulator);
}

void MeterSender::HoldProgrammesStill()
{
    for (auto& simulator : m_simulators)
        if (simulator->GetSource().PlaysProgramme())
            simulator->HoldStill();
}

void MeterSender::Stop()
{
    // The flag keeps a later SetRequestedGroups from starting the timer again.
    m_stopped = true;
    stopTimer();
    m_writer->DropWaiting();
}

void MeterSender::Queue(const juce::MemoryBlock& packet)
{
    m_made.push_back(CorePackets::MakeDatagram(packet, m_sequence++));
}

void MeterSender::ClearHolds(int meterGroup, int meterDataType, bool overloads)
{
    for (auto& simulator : m_simulators)
        if (simulator->GetSource().meterGroup == meterGroup &&
            simulator->GetSource().meterDataType == meterDataType)
        {
            if (overloads)
                simulator->ClearOverloadHolds();
            else
                simulator->ClearPeakHolds();
        }
}

void MeterSender::SetHoldRule(int meterGroup, int meterDataType, std::function<std::optional<float>()> rule)
{
    // Rules add up and are asked in the order they were set, so of two for the same group and data
    // type the later one decides, even when it returns no value.
    m_holdRules.push_back({meterGroup, meterDataType, std::move(rule)});
}

void MeterSender::SetPeakHoldRule(int meterGroup, int meterDataType,
                                  std::function<MeterSimulator::PeakHold()> rule)
{
    m_peakHoldRules.push_back({meterGroup, meterDataType, std::move(rule)});
}

void MeterSender::SetSlotHoldRule(int meterGroup, int meterDataType,
                                  std::function<std::optional<float>(int slot)> rule)
{
    m_slotHoldRules.push_back({meterGroup, meterDataType, std::move(rule)});
}

void MeterSender::SetSlotFloorRule(int meterGroup, int meterDataType,
                                   std::function<std::optional<float>(int slot)> rule)
{
    m_slotFloorRules.push_back({meterGroup, meterDataType, std::move(rule)});
}

void MeterSender::timerCallback()
{
    const auto now = juce::Time::currentTimeMillis();
    const double elapsed = static_cast<double>(now - m_lastTickMs) / 1000.0;
    m_lastTickMs = now;

    for (auto& simulator : m_simulators)
    {
        // Skipped meters do not advance, so a group asked for again goes on from where it stopped.
        if (m_groups.count(simulator->GetSource().meterGroup) == 0)
            continue;
        for (const auto& hold : m_holdRules)
            if (hold.meterGroup == simulator->GetSource().meterGroup &&
                hold.meterDataType == simulator->GetSource().meterDataType)
                simulator->SetHeldAt(hold.rule());
        // Builds one entry per slot in the source's order, because the simulator looks them up by
        // position: for slots 5 and 9, entry 1 belongs to slot 9.
        const auto perSlot = [&simulator](const SlotRule& rule)
        {
            std::vector<std::optional<float>> values;
            for (const auto slot : simulator->GetSource().slots)
                values.push_back(rule.rule(slot));
            return values;
        };
        for (const auto& hold : m_slotHoldRules)
            if (hold.meterGroup == simulator->GetSource().meterGroup &&
                hold.meterDataType == simulator->GetSource().meterDataType)
                simulator->SetSlotsHeldAt(perSlot(hold));
        for (const auto& floor : m_slotFloorRules)
            if (floor.meterGroup == simulator->GetSource().meterGroup &&
                floor.meterDataType == simulator->GetSource().meterDataType)
                simulator->SetSlotFloors(perSlot(floor));
        for (const auto& peaks : m_peakHoldRules)
            if (peaks.meterGroup == simulator->GetSource().meterGroup &&
                peaks.meterDataType == simulator->GetSource().meterDataType)
                simulator->SetPeakHold(peaks.rule());
        simulator->Advance(elapsed);
        Queue(CorePackets::Build(CorePackets::kMeterValuesType, VantorTargetHash(meterTarget),
                                 simulator->MakeBatch()));
    }

    if (m_meterPlugin != nullptr)
    {
        // The plug-in's simulator advances on every tick, whether or not its group is requested;
        // the group decides just whether the batches are queued. Emptying the list first keeps a
        // batch of an earlier tick from being queued again.
        m_meterPluginBatches.clear();
        m_meterPlugin->Advance(elapsed, m_meterPluginBatches);
        if (m_groups.count(m_meterPlugin->GetMeterGroup()) != 0)
            for (auto& batch : m_meterPluginBatches)
                Queue(CorePackets::Build(CorePackets::kMeterValuesType, VantorTargetHash(meterTarget),
                                         std::move(batch)));
    }
    if (!m_made.empty())
        m_writer->Write(m_made);
}

} // namespace VantorOrvoCore
