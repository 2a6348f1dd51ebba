#pragma once

// Shared by the meter plug-in widget and page tests: a page context on the recording comms
// manager, the selected plug-in's path and meter value sets as the distributor hands them on.

#include "MeterDataDistributor.h"
#include "MeterDataValues.h"
#include "PropertyTypes.pb.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VantorTargetHash.h"

#include <vector>

namespace MeterPluginTest
{
inline const juce::String kPath = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

inline juce::String Leaf(const juce::String& leaf)
{
    return kPath + "." + leaf;
}

inline void Pump(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i)
        TestMessagePump::RunPending();
}

inline MeterDataValues Values(std::vector<float> current, std::vector<float> peaks = {},
                              std::vector<bool> overloads = {}, std::vector<bool> holds = {})
{
    MeterDataValues values;
    values.m_currentValues = std::move(current);
    values.m_peakValues = std::move(peaks);
    values.m_hasPeaks = !values.m_peakValues.empty();
    values.m_overloadValues = std::move(overloads);
    values.m_overloadInfHoldValues = std::move(holds);
    values.m_hasOverloads = !values.m_overloadValues.empty() || !values.m_overloadInfHoldValues.empty();
    values.m_maxValueCount = (juce::int32)values.m_currentValues.size();
    return values;
}

template <typename Message> void InjectEnum(RecordingCommsManager& comms, const juce::String& path, int value)
{
    Message message;
    message.set_m_value(static_cast<decltype(message.m_value())>(value));
    comms.Inject(path, message);
}

/** `batch` as the core's meter datagram, handed to the distributor every meter listens to. */
inline void DeliverDatagram(const Vantor::ZelProperties::MeterValuesBatchData& batch)
{
    TargetedPayload payload(VantorTargetHash(meterTarget));
    payload.m_type = 3;
    const auto body = batch.SerializeAsString();
    payload.m_body.replaceAll(body.data(), body.size());
    MeterDataDistributor::getInstance()->ProcessDatagramPayload(payload);
}
} // namespace MeterPluginTest
