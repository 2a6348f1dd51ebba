/*
 * Mirrors one of several numbered instance nodes in a fixed selected node, so that a client can
 * work with whichever instance is chosen. Initialise gives both sides the same leaves and adopts
 * an instance already marked as selected; Select moves the choice and copies the new instance
 * over. Commands on the selected node are passed to the instance, while OnLeavesChanged carries
 * changed values in both directions, except for the leaves listed in m_selectedOnly. m_selected
 * ties these paths together and is 0 while nothing is selected.
 */
#include "MeterPluginInstances.h"

#include "StudioModel.h"

#include <algorithm>

namespace VantorOrvoCore
{
namespace
{
const juce::String kIsSelected = ".IsSelected.BoolLedState";
const juce::String kIsTrackSelected = ".IsTrackSelected.BoolLedState";
const juce::String kBypass = ".Bypass.BoolLedState";
const juce::String kPluginType = ".PluginType.EnumValue";
const juce::String kInputValid = ".InputValid";
} // namespace

MeterPluginInstances::MeterPluginInstances(const juce::var& spec)
    : m_instancesPath(spec.getProperty("instances", "").toString()),
      m_selectedPath(spec.getProperty("selected", "").toString()),
      m_countPath(spec.getProperty("count", "").toString()),
      m_prevPath(spec.getProperty("previous", "").toString()),
      m_nextPath(spec.getProperty("next", "").toString()),
      m_numInstances(spec.getProperty("numInstances", 0)),
      m_trackSeconds(spec.getProperty("trackSeconds", 20.0)),
      m_countSeconds(spec.getProperty("countSeconds", 60.0))
{
    if (auto* kinds = spec.getProperty("meterKinds", {}).getArray())
        for (const auto& kind : *kinds)
            m_meterKinds.push_back(static_cast<int>(kind));
    // The entries get a leading dot because they are compared with relative paths, which keep
    // theirs, as in ".Bypass.BoolLedState".
    if (auto* leaves = spec.getProperty("selectedOnly", {}).getArray())
        for (const auto& leaf : *leaves)
            m_selectedOnly.add("." + leaf.toString());
}

juce::String MeterPluginInstances::InstancePath(int n) const
{
    return m_instancesPath + "." + juce::String(n);
}

bool MeterPluginInstances::IsMeterPlugin(const StudioModel& studio, int n) const
{
    const auto* leaf = studio.FindLeaf(InstancePath(n) + kPluginType);
    if (leaf == nullptr)
        return false;
    const auto kind = static_cast<int>(leaf->value);
    // The configured kinds alone decide what counts as a meter plug-in. With an empty list no
    // instance does, and then neither a selector press nor the previous and next buttons can
    // select one.
    return std::find(m_meterKinds.begin(), m_meterKinds.end(), kind) != m_meterKinds.end();
}

// Splits a path into the instance number and the rest: with instances at "P",
// "P.3.Bypass.BoolLedState" gives 3 and ".Bypass.BoolLedState". A result of 0 means that the path
// belongs to no instance, and `relative` is then left untouched.
int MeterPluginInstances::InstanceOf(const juce::String& path, juce::String& relative) const
{
    if (!IsBelowNode(path, m_instancesPath))
        return 0;
    const auto rest = path.substring(m_instancesPath.length() + 1);
    const auto number = rest.upToFirstOccurrenceOf(".", false, false);
    // getIntValue would read "3x" as 3, so a part that is not made of digits only is turned away
    // first.
    if (number.isEmpty() || !number.containsOnly("0123456789"))
        return 0;
    const auto n = number.getIntValue();
    if (n < 1 || n > m_numInstances)
        return 0;
    relative = rest.substring(number.length());
    return n;
}

juce::Result MeterPluginInstances::Initialise(StudioModel& studio)
{
    if (m_instancesPath.isEmpty() || m_selectedPath.isEmpty() || m_numInstances < 1)
        return juce::Result::fail("meterPlugins: needs instances, selected and numInstances");

    // The union of the leaves: below the selected node and below every instance.
    juce::StringArray relatives;
    // The relative path keeps its leading dot, so it can be appended directly to the selected
    // node's path or to an instance's.
    for (const auto& path : studio.GetLeafPathsBelow(m_selectedPath + "."))
        relatives.addIfNotAlreadyThere(path.substring(m_selectedPath.length()));
    for (int n = 1; n <= m_numInstances; ++n)
        for (const auto& path : studio.GetLeafPathsBelow(InstancePath(n) + "."))
            relatives.addIfNotAlreadyThere(path.substring(InstancePath(n).length()));

    for (const auto& relative : relatives)
    {
        // A leaf takes its type and first value from the selected node, or else from the
        // first instance that declares it.
        juce::String model = m_selectedPath + relative;
        // The loop does nothing if the selected node has the leaf. Otherwise it stops at an
        // instance that has it, and there is one because each relative path was collected from one
        // of these nodes.
        for (int n = 1; studio.FindLeaf(model) == nullptr && n <= m_numInstances; ++n)
            model = InstancePath(n) + relative;
        if (auto result = studio.DeclareLeafLike(m_selectedPath + relative, model); result.failed())
            return juce::Result::fail("meterPlugins: " + result.getErrorMessage());
        for (int n = 1; n <= m_numInstances; ++n)
            if (auto result = studio.DeclareLeafLike(InstancePath(n) + relative, model); result.failed())
                return juce::Result::fail("meterPlugins: " + result.getErrorMessage());
    }

    // If several instances are marked, the lowest number wins. If none is, m_selected stays 0 and
    // the selected node keeps its own first values.
    for (int n = 1; n <= m_numInstances && m_selected == 0; ++n)
        if (const auto* leaf = studio.FindLeaf(InstancePath(n) + kIsSelected);
            leaf != nullptr && static_cast<bool>(leaf->value))
            m_selected = n;

    juce::StringArray ignored;
    if (m_selected != 0)
        CopyInstanceToSelected(studio, ignored);
    UpdatePrevNext(studio, ignored);
    return juce::Result::ok();
}

bool MeterPluginInstances::AcceptClientValue(const StudioModel& studio, const juce::String& path,
                                             juce::var& value)
{
    // An instance's value is held to the same limits as the selected node's.
    juce::String relative;
    const auto n = InstanceOf(path, relative);
    // Paths outside the instances are not judged here.
    if (n == 0)
        return true;
    // A selection is made, never taken back, and only of a meter plug-in.
    if (relative == kIsSelected)
        return static_cast<bool>(value) ? IsMeterPlugin(studio, n) : n != m_selected;
    return studio.CheckClientValue(m_selectedPath + relative, value);
}

bool MeterPluginInstances::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                         CommandOutcome& outcome)
{
    if (commandPath.startsWith(m_selectedPath + "."))
    {
        if (m_selected == 0)
        {
            outcome.notes.add("no meter plug-in is selected");
            return true;
        }
        // The selected node stands for the instance: the command acts there and the mirror
        // brings its effects back.
        auto inner =
            studio.InvokeCommand(InstancePath(m_selected) + commandPath.substring(m_selectedPath.length()));
        // The passed-on command has an outcome of its own, so its changes, client commands and
        // notes are merged into the caller's.
        for (const auto& path : inner.changedPaths)
            outcome.changedPaths.addIfNotAlreadyThere(path);
        outcome.clientCommands.addArray(inner.clientCommands);
        outcome.notes.addArray(inner.notes);
        // A command the instance does not know is still claimed, since the path lies below the
        // selected node; the note tells what happened.
        if (!inner.recognised)
            outcome.notes.add("the selected meter plug-in has no command " + commandPath);
        return true;
    }

    const auto isPressRelease = commandPath.endsWith(".SendPressRelease");
    if ((m_prevPath.isNotEmpty() && commandPath.startsWith(m_prevPath + ".")) ||
        (m_nextPath.isNotEmpty() && commandPath.startsWith(m_nextPath + ".")))
    {
        // Both halves of the press are claimed, but only the release moves the selection, by -1
        // for previous and 1 for next. If there is no meter plug-in that way, the result is 0 and
        // the selection stays.
        if (isPressRelease)
            if (const auto n = FindMeterPlugin(studio, commandPath.startsWith(m_prevPath + ".") ? -1 : 1);
                n != 0)
                Select(studio, n, outcome.changedPaths);
        return true;
    }

    juce::String relative;
    const auto n = InstanceOf(commandPath, relative);
    if (n == 0)
        return false;

    if (relative.startsWith(".IsSelected."))
    {
        // Only a whole press selects; a selector never sends the first half of one.
        if (isPressRelease)
        {
            if (IsMeterPlugin(studio, n))
                Select(studio, n, outcome.changedPaths);
            else
                outcome.notes.add("instance " + juce::String(n) + " is no meter plug-in");
        }
        return true;
    }
    // This flips the leaf of the addressed instance only. If that is the selected one,
    // OnLeavesChanged carries the new value to the selected node.
    if (relative.startsWith(".Bypass.") && isPressRelease)
    {
        const auto* leaf = studio.FindLeaf(InstancePath(n) + kBypass);
        studio.UpdateValue(InstancePath(n) + kBypass, !static_cast<bool>(leaf->value), outcome.changedPaths);
        return true;
    }
    return false;
}

void MeterPluginInstances::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                           juce::StringArray& furtherChanges)
{
    auto prevNextChanged = false;
    for (const auto& path : changedPaths)
    {
        const auto* leaf = studio.FindLeaf(path);
        if (leaf == nullptr)
            continue;

        juce::String relative;
        if (const auto n = InstanceOf(path, relative); n != 0)
        {
            // A new kind can turn an instance into a meter plug-in or out of one, which may change
            // what previous and next can reach.
            prevNextChanged = prevNextChanged || relative == kPluginType;
            // A selection may also arrive as a plain value change, without a command. Select
            // leaves m_selected equal to n, so the change it makes to this same leaf does not
            // select again.
            if (relative == kIsSelected && static_cast<bool>(leaf->value) && n != m_selected)
                Select(studio, n, furtherChanges);
            else if (n == m_selected && !m_selectedOnly.contains(relative))
                studio.UpdateValue(m_selectedPath + relative, leaf->value, furtherChanges);
        }
        else if (IsBelowNode(path, m_selectedPath) && m_selected != 0 &&
                 !m_selectedOnly.contains(path.substring(m_selectedPath.length())))
        {
            // This is the way back, from the selected node to its instance. The two directions
            // come to rest because UpdateValue changes only values that differ, and after one copy
            // both sides are equal.
            studio.UpdateValue(InstancePath(m_selected) + path.substring(m_selectedPath.length()),
                               leaf->value, furtherChanges);
        }
        else if (path == m_countPath)
        {
            // The count limits how far the search for the next plug-in goes.
            prevNextChanged = true;
        }
    }
    // Done once after the loop, when the whole batch has been taken in and m_selected is settled.
    if (prevNextChanged)
        UpdatePrevNext(studio, furtherChanges);
}

void MeterPluginInstances::Select(StudioModel& studio, int n, juce::StringArray& changes)
{
    for (int i = 1; i <= m_numInstances; ++i)
        studio.UpdateValue(InstancePath(i) + kIsSelected, i == n, changes);
    // This must come before the two calls below: the copy reads from the instance m_selected
    // names, and the previous and next search starts at it.
    m_selected = n;
    CopyInstanceToSelected(studio, changes);
    UpdatePrevNext(studio, changes);
}

// Needs a selected instance, as m_selected 0 would name an instance that does not exist.
// Initialise tests for this, and Select has just set the number.
void MeterPluginInstances::CopyInstanceToSelected(StudioModel& studio, juce::StringArray& changes) const
{
    // Only the values that differ change, so a client hears again only what the new
    // instance has otherwise.
    const auto instance = InstancePath(m_selected);
    for (const auto& path : studio.GetLeafPathsBelow(instance + "."))
        if (const auto* leaf = studio.FindLeaf(path);
            leaf != nullptr && !m_selectedOnly.contains(path.substring(instance.length())))
            studio.UpdateValue(m_selectedPath + path.substring(instance.length()), leaf->value, changes);
}

// Steps from the selected instance in the given direction, 1 or -1, to the nearest meter plug-in,
// or gives 0. With instance 2 selected, a count of 4 and meter plug-ins at 1, 2 and 4, -1 gives 1
// and 1 gives 4; with a count of 3, 1 gives 0.
int MeterPluginInstances::FindMeterPlugin(const StudioModel& studio, int direction) const
{
    const auto* countLeaf = m_countPath.isNotEmpty() ? studio.FindLeaf(m_countPath) : nullptr;
    // The count leaf may hold more than the configured number of instances, so it is capped;
    // without a count leaf all instances are searched.
    const auto count = countLeaf != nullptr ? juce::jmin(static_cast<int>(countLeaf->value), m_numInstances)
                                            : m_numInstances;
    if (m_selected == 0)
        return 0;
    for (int n = m_selected + direction; n >= 1 && n <= count; n += direction)
        if (IsMeterPlugin(studio, n))
            return n;
    return 0;
}

// Each leaf gets 2 while its button has a plug-in to go to and 1 otherwise. The result depends on
// the selection, the kinds and the count, so a change to any of them has to lead here.
void MeterPluginInstances::UpdatePrevNext(StudioModel& studio, juce::StringArray& changes) const
{
    if (m_prevPath.isNotEmpty() && studio.FindLeaf(m_prevPath + kInputValid) != nullptr)
        studio.UpdateValue(m_prevPath + kInputValid, FindMeterPlugin(studio, -1) != 0 ? 2 : 1, changes);
    if (m_nextPath.isNotEmpty() && studio.FindLeaf(m_nextPath + kInputValid) != nullptr)
        studio.UpdateValue(m_nextPath + kInputValid, FindMeterPlugin(studio, 1) != 0 ? 2 : 1, changes);
}

// Starts up to two separate repeating actions, one for the track selection and one for the
// instance count. Both hold this object and the studio by reference, so these must outlive them.
void MeterPluginInstances::StartChurn(StudioModel& studio)
{
    studio.GetTimedActions().Every(
        static_cast<juce::int64>(m_trackSeconds * 1000.0),
        [this, &studio](juce::StringArray& changes)
        {
            // The track selection moves on to the next instance.
            auto current = 0;
            for (int n = 1; n <= m_numInstances && current == 0; ++n)
                if (static_cast<bool>(studio.FindLeaf(InstancePath(n) + kIsTrackSelected)->value))
                    current = n;
            // The remainder wraps the number round: with 8 instances, 3 is followed by 4 and 8 by
            // 1. If no track was selected, current is 0 and the first instance follows.
            const auto next = current % m_numInstances + 1;
            for (int n = 1; n <= m_numInstances; ++n)
                studio.UpdateValue(InstancePath(n) + kIsTrackSelected, n == next, changes);
            return true;
        });
    if (m_countPath.isEmpty())
        return;
    studio.GetTimedActions().Every(
        static_cast<juce::int64>(m_countSeconds * 1000.0),
        [this, &studio](juce::StringArray& changes)
        {
            const auto count = static_cast<int>(studio.FindLeaf(m_countPath)->value);
            // The count swings between the full number and one less: with 8 instances, 8 becomes 7
            // and any other value becomes 8. OnLeavesChanged reacts to this path by refreshing
            // previous and next.
            studio.UpdateValue(m_countPath, count == m_numInstances ? m_numInstances - 1 : m_numInstances,
                               changes);
            return true;
        });
}
} // namespace VantorOrvoCore
