#pragma once

#include "CoreLog.h"
#include "MeterPluginSimulator.h"
#include "MeterSimulator.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace VantorOrvoCore
{

/** Sends the simulated meters of the requested meter groups as datagrams to 127.0.0.1 on the
    meter port, about 25 times a second. The meters are read and their datagrams made on the
    message thread, as the studio's state is; a thread of its own writes them, so that the
    message thread answers clients meanwhile. */
class MeterSender : private juce::Timer
{
public:
    static constexpr int kPeriodMs = 40;

    MeterSender(CoreLog& log, int targetPort, const std::vector<MeterSource>& sources);
    ~MeterSender() override;

    /** The groups clients asked for; sending runs while the set is not empty. */
    void SetRequestedGroups(const std::set<int>& groups);
    /** Also sends the selected meter plug-in's meters. */
    void SetMeterPluginSimulator(std::unique_ptr<MeterPluginSimulator> simulator);

    /** Clears the held overloads (or peaks) of the simulated meters of a group and data type. */
    void ClearHolds(int meterGroup, int meterDataType, bool overloads);

    /** Asks `rule` before each send whether the meters of a group and data type are held at a value. */
    void SetHoldRule(int meterGroup, int meterDataType, std::function<std::optional<float>()> rule);

    /** Asks `rule` before each send how the peaks of a group and data type are held. */
    void SetPeakHoldRule(int meterGroup, int meterDataType, std::function<MeterSimulator::PeakHold()> rule);

    /** Asks `rule` before each send, slot by slot, whether a slot's meters of a group and data
        type are held at a value. */
    void SetSlotHoldRule(int meterGroup, int meterDataType,
                         std::function<std::optional<float>(int slot)> rule);

    /** Asks `rule` before each send, slot by slot, for the floor a gate meter's slot of a group
        and data type falls to when quiet. */
    void SetSlotFloorRule(int meterGroup, int meterDataType,
                          std::function<std::optional<float>(int slot)> rule);

    /** Freezes the meters that play programme material (the channel strips') at one moment. */
    void HoldProgrammesStill();

    /** Stops sending for good (a silent core). */
    void Stop();

    /** Datagrams made and not yet written that the writer keeps: a writer that falls further
        behind drops the oldest, which no meter would show any more. */
    static constexpr size_t kMaxDatagramsWaiting = 256;

private:
    class DatagramWriter;

    void timerCallback() override;
    void Queue(const juce::MemoryBlock& packet);

    CoreLog& m_log;
    const int m_targetPort;
    std::vector<std::unique_ptr<MeterSimulator>> m_simulators;
    std::unique_ptr<MeterPluginSimulator> m_meterPlugin;
    MeterPluginSimulator::Batches m_meterPluginBatches;
    std::set<int> m_groups;
    struct HoldRule
    {
        int meterGroup, meterDataType;
        std::function<std::optional<float>()> rule;
    };
    std::vector<HoldRule> m_holdRules;
    struct SlotRule
    {
        int meterGroup, meterDataType;
        std::function<std::optional<float>(int slot)> rule;
    };
    std::vector<SlotRule> m_slotHoldRules, m_slotFloorRules;
    struct PeakHoldRule
    {
        int meterGroup, meterDataType;
        std::function<MeterSimulator::PeakHold()> rule;
    };
    std::vector<PeakHoldRule> m_peakHoldRules;
    std::unique_ptr<DatagramWriter> m_writer;
    std::vector<juce::MemoryBlock> m_made; // this tick's datagrams
    juce::uint32 m_sequence = 0;
    juce::int64 m_lastTickMs = 0;
    bool m_stopped = false;
};

} // namespace VantorOrvoCore
