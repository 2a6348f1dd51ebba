/*
 * Keeps the loudness leaves of the selected node and of the numbered instances consistent with
 * each other. AcceptClientValue checks and normalises what a client sends, InvokeCommand carries
 * out button presses, and OnLeavesChanged derives the dependent leaves from the values that
 * changed. These three pass their path through NodeOf, which splits it into node and remainder, so
 * the same rules serve the selected node and the instances. The object holds just its
 * configuration; the working state lives in the model's leaves, and Initialise derives the
 * starting values there.
 */
#include "MeterPluginLoudnessSettings.h"

#include "StudioModel.h"

#include <cmath>
#include <regex>

namespace VantorOrvoCore
{
namespace
{
constexpr int kProfessionalKind = 139;
constexpr int kValid = 2;
constexpr int kInvalid = 1;
constexpr int kNumReadouts = 10;

// The settings the page shows; their validity follows the plug-in kind.
const char* const kSettings[] = {"LoudnessMeasurementOperation",
                                 "LoudnessMeterScaleRange",
                                 "LoudnessGatingMode",
                                 "LoudnessHistoryWindowSize",
                                 "LoudnessIntegratedTarget",
                                 "LoudnessIntegratedTargetVariance",
                                 "LoudnessShortTermIntegrationTime",
                                 "LoudnessMomentaryIntegrationTime",
                                 "LoudnessMinDialogueContent",
                                 "LoudnessSurroundWeighting",
                                 "LoudnessAlertTruePeakMax",
                                 "LoudnessAlertShortTermMax",
                                 "LoudnessAlertRangeMin",
                                 "LoudnessAlertRangeMax",
                                 "LoudnessAlertMomentaryMax",
                                 "LoudnessAlertDialogueRangeMin",
                                 "LoudnessAlertDialogueRangeMax",
                                 "LoudnessHistoryAutoScroll",
                                 "LoudnessDialogueDetection",
                                 "LoudnessTruePeak",
                                 "LoudnessIntegratedOverlap",
                                 "LoudnessAlertIntegrated",
                                 "LoudnessAlertDialogueIntegrated",
                                 "SaveLoudnessHistory",
                                 "LoudnessMeterDisplayRelative",
                                 "LoudnessTerminology",
                                 "LoudnessMode",
                                 "ScrollLoudnessHistory"};

// The order is the one a press of the mode button steps through.
const juce::StringArray kModes{"Broadcast", "Streaming", "Film"};

// These suffixes keep their leading dot because NodeOf returns the remainder of a path from that
// dot on. The same constant can thus be compared with the remainder and appended to a node.
constexpr const char* kWindowText = ".LoudnessHistoryWindowSize.Value.DisplayString";
constexpr const char* kWindowSeconds = ".LoudnessHistoryWindowSize.Value.InputValue";
constexpr const char* kScrollValue = ".ScrollLoudnessHistory.ScrollValue";
constexpr const char* kScrollDelta = ".ScrollLoudnessHistoryMilliseconds.Int64Value";
constexpr const char* kPlay = ".LoudnessPlay.BoolLedState";
constexpr const char* kTarget = ".LoudnessIntegratedTarget.Value.InputValue";
constexpr const char* kVariance = ".LoudnessIntegratedTargetVariance.Value.InputValue";

// A missing leaf reads as void, which casts to 0 or false. Callers for which that would be
// misleading test isVoid first.
juce::var Read(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf != nullptr ? leaf->value : juce::var();
}
} // namespace

MeterPluginLoudnessSettings::MeterPluginLoudnessSettings(const juce::var& spec)
    : m_minimumWindowSeconds(spec.getProperty("minimumWindowSeconds", 10.0)),
      m_maximumWindowSeconds(spec.getProperty("maximumWindowSeconds", 604800.0)),
      m_autoWindowSeconds(spec.getProperty("autoWindowSeconds", 60.0))
{
    // The selected node must come first, as Initialise takes m_nodes[0] for it.
    m_nodes.add(spec.getProperty("node", "").toString());
    const auto instances = spec.getProperty("instances", "").toString();
    // A prefix "P" with numInstances 3 adds P.1, P.2 and P.3. Without a prefix or a count, the
    // selected node is served alone.
    if (instances.isNotEmpty())
        for (int n = 1; n <= static_cast<int>(spec.getProperty("numInstances", 0)); ++n)
            m_nodes.add(instances + "." + juce::String(n));
}

bool MeterPluginLoudnessSettings::ParseTimeSpan(const juce::String& text, double minimumSeconds,
                                                double maximumSeconds, double& seconds, juce::String& written)
{
    // Lower-casing here lets the pattern list its units in one case and makes the written form
    // lower case too.
    const auto trimmed = text.trim().toLowerCase();
    if (trimmed == "auto")
    {
        // Auto is passed on as 0 seconds and is not held to the limits; Scroll puts
        // m_autoWindowSeconds in its place.
        seconds = 0.0;
        written = "auto";
        return true;
    }

    // Static, so the expression is compiled once. It takes "10 min", "10min", "1.5hr" and ".5 hr",
    // but needs a unit and allows no sign, exponent or second space, so "-5 min" and "10" are
    // refused.
    static const std::regex pattern(R"(^(\d+(?:\.\d*)?|\.\d+) ?(sec|min|hr|dy)$)");
    std::smatch match;
    const auto utf8 = trimmed.toStdString();
    if (!std::regex_match(utf8, match, pattern))
        return false;

    const auto unit = juce::String(match[2].str());
    // The pattern admits four units, so whatever is not sec, min or hr is dy.
    const auto unitSeconds = unit == "sec" ? 1.0 : unit == "min" ? 60.0 : unit == "hr" ? 3600.0 : 86400.0;
    auto amount = juce::String(match[1].str()).getDoubleValue();
    // A zero span is refused rather than raised to the minimum.
    if (!std::isfinite(amount) || amount <= 0.0)
        return false;

    // Held to the window's limits in the unit the user chose.
    amount = juce::jlimit(minimumSeconds / unitSeconds, maximumSeconds / unitSeconds, amount);
    // Rounded before the seconds are computed, so that they match the written text: "1.23456 min"
    // becomes 1.235 min and 74.1 seconds.
    amount = std::round(amount * 1000.0) / 1000.0;
    seconds = amount * unitSeconds;
    written = juce::String(amount) + " " + unit;
    return true;
}

// Returns the node that the path lies below and puts the rest in `relative`:
// "P.2.LoudnessPlay.BoolLedState" gives "P.2" and ".LoudnessPlay.BoolLedState". An empty result
// means that the path belongs to none of the nodes, and `relative` is then left as it was.
juce::String MeterPluginLoudnessSettings::NodeOf(const juce::String& path, juce::String& relative) const
{
    for (const auto& node : m_nodes)
        if (IsBelowNode(path, node))
        {
            relative = path.substring(node.length());
            return node;
        }
    return {};
}

juce::Result MeterPluginLoudnessSettings::Initialise(StudioModel& studio)
{
    // The check covers the selected node alone; by the contract of MeterPluginInstances the
    // instances have the same leaves.
    const auto& selected = m_nodes[0];
    for (const auto* setting : kSettings)
        if (studio.FindLeaf(selected + "." + setting + ".OutputValid") == nullptr)
            return juce::Result::fail("meterPluginLoudness: no leaf " + selected + "." + setting +
                                      ".OutputValid");

    // The derive helpers need a list to report to, but here it is dropped: the starting state is
    // written to the model without being announced.
    juce::StringArray changes;
    for (const auto& node : m_nodes)
    {
        DeriveValidity(studio, node, changes);
        DeriveDimming(studio, node, changes);
        DeriveAlert(studio, node, changes);
    }
    return juce::Result::ok();
}

// True lets the value through in the form left in `value`, false refuses it. Paths outside the
// nodes, and leaves without a rule here, pass unaltered.
bool MeterPluginLoudnessSettings::AcceptClientValue(const StudioModel& studio, const juce::String& path,
                                                    juce::var& value)
{
    juce::ignoreUnused(studio);
    juce::String relative;
    if (NodeOf(path, relative).isEmpty())
        return true;

    if (relative == kWindowText)
    {
        double seconds = 0.0;
        juce::String written;
        if (!ParseTimeSpan(value.toString(), m_minimumWindowSeconds, m_maximumWindowSeconds, seconds,
                           written))
            return false;
        // The parsed seconds are not kept. OnLeavesChanged parses the text again to fill the
        // seconds leaf, which also covers text that reached the leaf without passing through here.
        value = written;
        return true;
    }
    if (relative == kScrollValue)
    {
        // Text and booleans are refused, as a cast would quietly turn them into a step.
        if (!value.isInt() && !value.isInt64() && !value.isDouble())
            return false;
        // The cast cuts towards zero before the limits apply: 0.9 becomes 0 and -3.7 becomes -3,
        // then -1.
        value = juce::jlimit(-1, 1, static_cast<int>(value));
    }
    return true;
}

bool MeterPluginLoudnessSettings::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                                CommandOutcome& outcome)
{
    if (!commandPath.endsWith(".SendPressRelease"))
        return false;
    juce::String relative;
    const auto node = NodeOf(commandPath, relative);
    if (node.isEmpty())
        return false;

    // The remainder starts with a dot, so the button's name stands between its first and second
    // dots: ".LoudnessMode.SendPressRelease" gives "LoudnessMode".
    const auto leaf =
        relative.fromFirstOccurrenceOf(".", false, false).upToFirstOccurrenceOf(".", false, false);
    auto& changes = outcome.changedPaths;
    if (leaf == "LoudnessMeterDisplayRelative")
    {
        // The lamp is the state and the text follows from it, so both are written from this one
        // flag. A lamp without a value counts as off, and the press turns it on.
        const auto relativeOn =
            !static_cast<bool>(Read(studio, node + ".LoudnessMeterDisplayRelative.BoolLedState"));
        studio.UpdateValue(node + ".LoudnessMeterDisplayRelative.BoolLedState", relativeOn, changes);
        studio.UpdateValue(node + ".LoudnessMeterDisplayRelative.DisplayString",
                           relativeOn ? "Relative" : "Absolute", changes);
    }
    else if (leaf == "LoudnessTerminology")
    {
        // Read before the leaf is overwritten, because the loop below finds the units to rename by
        // the old term. Any text other than "LUFS" steps to "LUFS".
        const auto old = Read(studio, node + ".LoudnessTerminology.DisplayString").toString();
        const juce::String now = old == "LUFS" ? "LKFS" : "LUFS";
        studio.UpdateValue(node + ".LoudnessTerminology.DisplayString", now, changes);
        // Every unit that names the scale follows; LU, dBTP and the rest stay.
        for (const auto& path : studio.GetLeafPathsBelow(node + "."))
            if ((path.endsWith(".UnitsString") || path.endsWith(".DisplayStringUnits")) &&
                Read(studio, path).toString() == old)
                studio.UpdateValue(path, now, changes);
    }
    else if (leaf == "LoudnessMode")
    {
        // Text that is not in the list gives -1, so the press selects entry 0. "Film" is entry 2,
        // and (2 + 1) % 3 wraps to 0 as well.
        const auto index = kModes.indexOf(Read(studio, node + ".LoudnessMode.DisplayString").toString());
        studio.UpdateValue(node + ".LoudnessMode.DisplayString", kModes[(index + 1) % kModes.size()],
                           changes);
    }
    else if (leaf == "SaveLoudnessHistory")
    {
        // Adds a note to the outcome and changes no leaf.
        outcome.notes.add("the loudness history of " + node + " is saved");
    }
    else
    {
        return false;
    }
    outcome.recognised = true;
    return true;
}

void MeterPluginLoudnessSettings::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                                  juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
    {
        juce::String relative;
        const auto node = NodeOf(path, relative);
        if (node.isEmpty())
            continue;
        if (relative == ".PluginType.EnumValue")
            DeriveValidity(studio, node, furtherChanges);
        else if (relative == kPlay)
            DeriveDimming(studio, node, furtherChanges);
        else if (relative == kTarget || relative == kVariance)
            DeriveAlert(studio, node, furtherChanges);
        else if (relative == kWindowText)
        {
            // Text that does not parse leaves the seconds leaf at its previous value.
            double seconds = 0.0;
            juce::String written;
            if (ParseTimeSpan(Read(studio, path).toString(), m_minimumWindowSeconds, m_maximumWindowSeconds,
                              seconds, written))
                studio.UpdateValue(node + kWindowSeconds, seconds, furtherChanges);
        }
        else if (relative == kScrollValue)
        {
            const auto step = static_cast<int>(Read(studio, path));
            // The write of 0 below changes this same leaf; the test keeps that change from
            // scrolling again when it is handled in turn.
            if (step != 0)
            {
                Scroll(studio, node, step, furtherChanges);
                // The scroller is a sink: it holds no position, so the same step can come again.
                studio.UpdateValue(path, 0, furtherChanges);
            }
        }
    }
}

void MeterPluginLoudnessSettings::DeriveValidity(StudioModel& studio, const juce::String& node,
                                                 juce::StringArray& changes) const
{
    // A node without a plug-in type leaf counts as not professional, so its settings are marked
    // invalid.
    const auto* kind = studio.FindLeaf(node + ".PluginType.EnumValue");
    const auto valid = kind != nullptr && static_cast<int>(kind->value) == kProfessionalKind;
    for (const auto* setting : kSettings)
        studio.UpdateValue(node + "." + setting + ".OutputValid", valid ? kValid : kInvalid, changes);
}

void MeterPluginLoudnessSettings::DeriveDimming(StudioModel& studio, const juce::String& node,
                                                juce::StringArray& changes) const
{
    const auto play = Read(studio, node + kPlay);
    // A play leaf that is missing or has no value must not count as paused, which the cast alone
    // would make of it.
    const auto paused = !play.isVoid() && !static_cast<bool>(play);
    for (int k = 1; k <= kNumReadouts; ++k)
    {
        // Readouts are numbered from 1, and a node may have fewer than kNumReadouts; the absent
        // ones are skipped.
        const auto path = node + ".LoudnessReadout" + juce::String(k) + ".IsDimmed.BoolLedState";
        if (studio.FindLeaf(path) != nullptr)
            studio.UpdateValue(path, paused, changes);
    }
}

void MeterPluginLoudnessSettings::DeriveAlert(StudioModel& studio, const juce::String& node,
                                              juce::StringArray& changes) const
{
    const auto target = Read(studio, node + kTarget);
    const auto variance = Read(studio, node + kVariance);
    const auto path = node + ".LoudnessReadout1Configuration.LowerAlertThreshold";
    // A void operand would count as 0 and give a misleading threshold, so nothing is written until
    // both values are there. A target of -23 with a variance of 1 gives -24.
    if (target.isVoid() || variance.isVoid() || studio.FindLeaf(path) == nullptr)
        return;
    studio.UpdateValue(path, static_cast<double>(target) - static_cast<double>(variance), changes);
}

void MeterPluginLoudnessSettings::Scroll(StudioModel& studio, const juce::String& node, int step,
                                         juce::StringArray& changes) const
{
    const auto path = node + kScrollDelta;
    if (studio.FindLeaf(path) == nullptr)
        return;
    // 0 stands for "auto", and a missing leaf reads as 0 too; both scroll by the configured
    // automatic span.
    auto seconds = static_cast<double>(Read(studio, node + kWindowSeconds));
    if (seconds <= 0.0)
        seconds = m_autoWindowSeconds;
    // The history's scroll leaf takes a delta: written through zero so that two equal steps
    // are two changes.
    studio.UpdateValue(path, (juce::int64)0, changes);
    // One step is the whole window in milliseconds: step -1 with a window of 600 seconds writes
    // -600000. When this is the node MeterPluginLoudness watches, it adds the delta to its pending
    // scroll.
    studio.UpdateValue(path, (juce::int64)std::llround(step * seconds * 1000.0), changes);
}
} // namespace VantorOrvoCore
