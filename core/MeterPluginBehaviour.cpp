/*
 * Works out a meter plug-in's dependent leaves (format validity, numbers of enabled values,
 * analyser sources) from its kind and channel format. Initialise does this once for the main node
 * and each configured instance, and OnLeavesChanged repeats it for a node whose kind or format
 * changed. Derive writes neither of these two inputs, so its own changes do not start it again.
 * StartCycling sets only the inputs of the main node and derives nothing itself.
 */
#include "MeterPluginBehaviour.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
constexpr int kStereoKind = 105;
constexpr int kMultiFormatKind = 139;
constexpr int kAutoFormat = 10; // what Auto resolves to: 5.1 ITU
constexpr int kMonoFormat = 1;
constexpr int kStereoFormat = 2;

const char* const kConfigurations[] = {"TextPeakConfiguration", "TextRmsConfiguration",
                                       "BarPeakConfiguration", "BarRmsConfiguration"};
const char* const kVuPpmConfigurations[] = {"VuPpmConfiguration", "TextVuPpmConfiguration"};
} // namespace

MeterPluginBehaviour::MeterPluginBehaviour(const juce::var& spec)
    : m_node(spec.getProperty("node", "").toString()), m_slot(spec.getProperty("slot", 3)),
      m_cycleSeconds(spec.getProperty("cycleSeconds", 15.0))
{
    m_derivedNodes.add(m_node);
    const auto instances = spec.getProperty("instances", "").toString();
    // With instances "P" and numInstances 2 the list becomes the main node, "P.1" and "P.2".
    // Without an instances path only the main node is derived.
    if (instances.isNotEmpty())
        for (int n = 1; n <= static_cast<int>(spec.getProperty("numInstances", 0)); ++n)
            m_derivedNodes.add(instances + "." + juce::String(n));
}

int MeterPluginBehaviour::ChannelCount(int format)
{
    // The index is the format value: 1 gives 1 channel, 10 gives 6 and 23 gives 12. Entry 0 (Auto)
    // must keep the same count as the entry of kAutoFormat, since Derive reports Auto as that
    // format.
    static const int counts[27] = {6, 1, 2, 3, 3, 4,  5,  5,  5,  6,  6,  6,  8, 8,
                                   8, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12};
    // A value outside 0 to 26 gives 0 channels instead of reading beyond the table.
    return format >= 0 && format <= 26 ? counts[format] : 0;
}

int MeterPluginBehaviour::ReadInt(const StudioModel& studio, const juce::String& leaf, int fallback) const
{
    return ReadInt(studio, m_node, leaf, fallback);
}

int MeterPluginBehaviour::ReadInt(const StudioModel& studio, const juce::String& node,
                                  const juce::String& leaf, int fallback)
{
    const auto* found = studio.FindLeaf(node + "." + leaf);
    // A leaf that exists but holds no value yet counts as missing, so the caller gets its fallback
    // in both cases.
    return found != nullptr && !found->value.isVoid() ? static_cast<int>(found->value) : fallback;
}

int MeterPluginBehaviour::GetSlot(const StudioModel& studio) const
{
    // The node may mirror whichever instance is selected: its meters come from that one's slot.
    return ReadInt(studio, "MeterDataSlot.IntValue", m_slot);
}

int MeterPluginBehaviour::GetPluginKind(const StudioModel& studio) const
{
    return ReadInt(studio, "PluginType.EnumValue", kStereoKind);
}

int MeterPluginBehaviour::GetChannelCount(const StudioModel& studio) const
{
    return ChannelCountOf(studio, m_node);
}

int MeterPluginBehaviour::ChannelCountOf(const StudioModel& studio, const juce::String& node)
{
    // The stereo plug-in meters two channels, or one on a mono track.
    if (ReadInt(studio, node, "PluginType.EnumValue", kStereoKind) != kMultiFormatKind)
        return ReadInt(studio, node, "ChannelFormat.EnumValue", kStereoFormat) == kMonoFormat ? 1 : 2;
    // A multi-format plug-in without a format value counts as 5.1, so as six channels, whereas the
    // stereo kind above falls back to two.
    return ChannelCount(ReadInt(studio, node, "ChannelFormat.EnumValue", kAutoFormat));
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
    for (const auto& node : m_derivedNodes)
        Derive(studio, node, changes);
    return juce::Result::ok();
}

void MeterPluginBehaviour::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                           juce::StringArray& furtherChanges)
{
    // Derive reads the current values, so one call per node is enough even when kind and format
    // changed together; hence the break. The prefix test is only a quick filter: "P.12" also
    // starts with "P.1", and the full comparison decides.
    for (const auto& node : m_derivedNodes)
        for (const auto& path : changedPaths)
            if (path.startsWith(node) &&
                (path == node + ".PluginType.EnumValue" || path == node + ".ChannelFormat.EnumValue"))
            {
                Derive(studio, node, furtherChanges);
                break;
            }
}

void MeterPluginBehaviour::Derive(StudioModel& studio, const juce::String& node,
                                  juce::StringArray& changes) const
{
    const auto multiFormat = ReadInt(studio, node, "PluginType.EnumValue", kStereoKind) == kMultiFormatKind;
    const auto format = ReadInt(studio, node, "ChannelFormat.EnumValue", kAutoFormat);
    // The leaf holds 2 for a valid format and 1 for an invalid one; it is not a boolean.
    studio.UpdateValue(node + ".ChannelFormat.OutputValid", multiFormat ? 2 : 1, changes);
    // The stereo kind reports 1 for mono and 2 for anything else, so a format of 23 left from the
    // other kind becomes 2. The multi-format kind passes its format on, with 0 replaced by 10.
    studio.UpdateValue(node + ".BarPeakConfiguration.MeterChannelFormat",
                       multiFormat ? (format == 0 ? kAutoFormat : format)
                                   : (format == kMonoFormat ? kMonoFormat : 2),
                       changes);
    const auto count = ChannelCountOf(studio, node);
    // A node need not have every configuration, so those without the leaf are passed over.
    for (const auto* configuration : kConfigurations)
        if (studio.FindLeaf(node + "." + configuration + ".NumEnabledValues") != nullptr)
            studio.UpdateValue(node + "." + configuration + ".NumEnabledValues", count, changes);
    // The needle meters show a mono or a stereo pair whatever the channel count.
    for (const auto* configuration : kVuPpmConfigurations)
        if (studio.FindLeaf(node + "." + configuration + ".NumEnabledValues") != nullptr)
            studio.UpdateValue(node + "." + configuration + ".NumEnabledValues", juce::jmin(count, 2),
                               changes);

    // The analyser takes the stereo sources; a multi-format plug-in on more than two channels
    // also the sums it has (surrounds from five channels, heights above eight) and each channel.
    if (studio.FindLeaf(node + ".RtaSource.ValidEnumValues") != nullptr)
    {
        static const char* const sourceNames[] = {"L+R",  "Left",      "Right",   "Mid",
                                                  "Side", "Surrounds", "Heights", "All"};
        const auto surround = multiFormat && count > 2;
        // The flags stand in the order of sourceNames, and the position is also the source's
        // enumeration value. Six channels offer 0 to 5 and 7, leaving out the heights at 6; twelve
        // channels offer all eight.
        const bool offered[] = {
            true, true, true, true, true, surround && count >= 5, surround && count > 8, surround};
        juce::Array<juce::var> values, names;
        for (int source = 0; source < 8; ++source)
            if (offered[source])
            {
                values.add(source);
                names.add(sourceNames[source]);
            }
        if (surround)
            for (int channel = 1; channel <= juce::jmin(count, 12); ++channel)
            {
                // Single channels are numbered on from the last source, 7, so channel 1 has the
                // value 8. Six channels add 8 to 13, and the limit of twelve ends the list at 19.
                values.add(7 + channel);
                names.add("Chan " + juce::String(channel));
            }
        studio.UpdateValue(node + ".RtaSource.ValidEnumValues", values, changes);
        studio.UpdateValue(node + ".RtaSource.ValidEnumEntryNames", names, changes);
        studio.UpdateValue(node + ".RtaSource.ValidEnumEntryShortNames", names, changes);
    }
}

void MeterPluginBehaviour::StartCycling(StudioModel& studio)
{
    const auto periodMs = static_cast<juce::int64>(m_cycleSeconds * 1000.0);
    // The action keeps this object and the studio by reference, so both must live as long as it
    // can run.
    studio.GetTimedActions().Every(
        periodMs,
        [this, &studio](juce::StringArray& changes)
        {
            // stereo -> 5.1 ITU -> 7.1.4 -> stereo ...
            m_cycleStep = (m_cycleStep + 1) % 3;
            // The step starts at 0 and moves on before it is used, so the first run already gives
            // the multi-format kind with format 10. The next gives 23, and the third returns to
            // the stereo kind with format 2.
            const auto kind = m_cycleStep == 0 ? kStereoKind : kMultiFormatKind;
            const auto format = m_cycleStep == 2 ? 23 : (m_cycleStep == 1 ? 10 : 2);
            studio.UpdateValue(m_node + ".PluginType.EnumValue", kind, changes);
            studio.UpdateValue(m_node + ".ChannelFormat.EnumValue", format, changes);
            return true;
        });
}
} // namespace VantorOrvoCore
