#include "MeterPluginBehaviour.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
constexpr int kStereoKind = 105;
constexpr int kMultiFormatKind = 139;
constexpr int kAutoFormat = 10; // what Auto resolves to: 5.1 ITU

const char* const kConfigurations[] = {"TextPeakConfiguration", "TextRmsConfiguration",
                                       "BarPeakConfiguration", "BarRmsConfiguration"};
const char* const kVuPpmConfigurations[] = {"VuPpmConfiguration", "TextVuPpmConfiguration"};
} // namespace

MeterPluginBehaviour::MeterPluginBehaviour(const juce::var& spec)
    : m_node(spec.getProperty("node", "").toString()), m_slot(spec.getProperty("slot", 3)),
      m_cycleSeconds(spec.getProperty("cycleSeconds", 15.0))
{
}

int MeterPluginBehaviour::ChannelCount(int format)
{
    static const int counts[27] = {6, 1, 2, 3, 3, 4,  5,  5,  5,  6,  6,  6,  8, 8,
                                   8, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12};
    return format >= 0 && format <= 26 ? counts[format] : 0;
}

int MeterPluginBehaviour::ReadInt(const StudioModel& studio, const juce::String& leaf, int fallback) const
{
    const auto* found = studio.FindLeaf(m_node + "." + leaf);
    return found != nullptr && !found->value.isVoid() ? static_cast<int>(found->value) : fallback;
}

int MeterPluginBehaviour::GetPluginKind(const StudioModel& studio) const
{
    return ReadInt(studio, "PluginType.EnumValue", kStereoKind);
}

int MeterPluginBehaviour::GetChannelCount(const StudioModel& studio) const
{
    if (GetPluginKind(studio) != kMultiFormatKind)
        return 2;
    return ChannelCount(ReadInt(studio, "ChannelFormat.EnumValue", kAutoFormat));
}

int MeterPluginBehaviour::GetFadeTime(const StudioModel& studio) const
{
    return ReadInt(studio, "LissajousFadeTime.EnumValue", 3);
}

juce::Result MeterPluginBehaviour::Initialise(StudioModel& studio)
{
    for (const auto* leaf : {"PluginType.EnumValue", "ChannelFormat.EnumValue", "ChannelFormat.OutputValid",
                             "MeterDataSlot.IntValue", "BarPeakConfiguration.MeterChannelFormat"})
        if (studio.FindLeaf(m_node + "." + leaf) == nullptr)
            return juce::Result::fail("meterPlugin: no leaf " + m_node + "." + leaf);
    juce::StringArray changes;
    Derive(studio, changes);
    return juce::Result::ok();
}

void MeterPluginBehaviour::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                           juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
        if (path == m_node + ".PluginType.EnumValue" || path == m_node + ".ChannelFormat.EnumValue")
        {
            Derive(studio, furtherChanges);
            return;
        }
}

void MeterPluginBehaviour::Derive(StudioModel& studio, juce::StringArray& changes) const
{
    const auto multiFormat = GetPluginKind(studio) == kMultiFormatKind;
    const auto format = ReadInt(studio, "ChannelFormat.EnumValue", kAutoFormat);
    studio.UpdateValue(m_node + ".ChannelFormat.OutputValid", multiFormat ? 2 : 1, changes);
    studio.UpdateValue(m_node + ".BarPeakConfiguration.MeterChannelFormat",
                       multiFormat ? (format == 0 ? kAutoFormat : format) : 2, changes);
    const auto count = GetChannelCount(studio);
    for (const auto* configuration : kConfigurations)
        if (studio.FindLeaf(m_node + "." + configuration + ".NumEnabledValues") != nullptr)
            studio.UpdateValue(m_node + "." + configuration + ".NumEnabledValues", count, changes);
    // The needle meters show a mono or a stereo pair whatever the channel count.
    for (const auto* configuration : kVuPpmConfigurations)
        if (studio.FindLeaf(m_node + "." + configuration + ".NumEnabledValues") != nullptr)
            studio.UpdateValue(m_node + "." + configuration + ".NumEnabledValues", juce::jmin(count, 2),
                               changes);
}

void MeterPluginBehaviour::StartCycling(StudioModel& studio)
{
    const auto periodMs = static_cast<juce::int64>(m_cycleSeconds * 1000.0);
    studio.GetTimedActions().Every(
        periodMs,
        [this, &studio](juce::StringArray& changes)
        {
            // stereo -> 5.1 ITU -> 7.1.4 -> stereo ...
            m_cycleStep = (m_cycleStep + 1) % 3;
            const auto kind = m_cycleStep == 0 ? kStereoKind : kMultiFormatKind;
            const auto format = m_cycleStep == 2 ? 23 : (m_cycleStep == 1 ? 10 : 2);
            studio.UpdateValue(m_node + ".PluginType.EnumValue", kind, changes);
            studio.UpdateValue(m_node + ".ChannelFormat.EnumValue", format, changes);
            return true;
        });
}
} // namespace VantorOrvoCore
