/*
 * Keeps the dependent leaves of a mixer's strip grid in step with the leaves they are worked out
 * from. Initialise has to come first: it checks the required leaves and remembers the full slot
 * count before OnSubscribed lowers that leaf to one bank. AcceptClientValue corrects a client's
 * value in place, while OnLeavesChanged reacts to leaves that have changed and lists its own
 * writes as further changes. The slot count leaf is shared by the loading steps and by the range
 * check on indices, so that range grows as banks arrive.
 */
#include "PluginMixerGrid.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kSelectedLeaf{".IsSelected.BoolLedState"};
const juce::String kSoloLeaf{".Solo.BoolLedState"};

int IntOf(const StudioModel& studio, const juce::String& path, int fallback = 0)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf != nullptr ? static_cast<int>(leaf->value) : fallback;
}

// A bool or a text does not count as a number, although a juce::var would convert either to an
// int.
bool IsNumber(const juce::var& value)
{
    return value.isInt() || value.isInt64() || value.isDouble();
}
} // namespace

PluginMixerGrid::PluginMixerGrid(const juce::var& spec)
    : m_mixer(spec.getProperty("mixer", "DataRoot.PluginMixer").toString()),
      m_slotPrefix(m_mixer + ".ChannelStripSlot."),
      m_talons(spec.getProperty("talons", "DataRoot.HomePage.NumTalonDevices").toString()),
      m_autoScroll(spec.getProperty("autoScroll", "").toString()),
      m_countPath(m_mixer + ".NumChannelStripSlots"),
      m_selectedIndexPath(m_mixer + ".SpireSelectedChannelStripSlotIndex.IntValue"),
      m_startIndexPath(m_mixer + ".VisiblePluginStripsStartIndex.IntValue"),
      m_visibleCountPath(m_mixer + ".VisiblePluginStripsCount.IntValue"),
      m_soloClear(m_mixer + ".CurrentDawHostSoloClear.SendPressRelease"),
      m_collapsedPath(m_mixer + ".PluginsAreCollapsed.BoolLedState"),
      m_collapseLightPath(m_mixer + ".CollapsePluginsSetting.BoolLedState"),
      m_bankSize(juce::jmax(1, static_cast<int>(spec.getProperty("bankSize", 8)))),
      m_loadStepMs(juce::jmax(1, static_cast<int>(spec.getProperty("loadStepMs", 400))))
{
}

juce::Result PluginMixerGrid::Initialise(StudioModel& studio)
{
    for (const auto& path :
         {m_countPath, m_selectedIndexPath, m_startIndexPath, m_visibleCountPath, m_talons})
        if (studio.FindLeaf(path) == nullptr)
            return juce::Result::fail("pluginMixerGrid: the studio has no leaf " + path);
    if (m_autoScroll.isNotEmpty() && studio.FindLeaf(m_autoScroll) == nullptr)
        return juce::Result::fail("pluginMixerGrid: the studio has no leaf " + m_autoScroll);

    // This must be read before the first subscription, since loading overwrites the same leaf and
    // needs the full count as its goal.
    m_fullCount = IntOf(studio, m_countPath);
    juce::StringArray ignored;
    studio.UpdateValue(m_visibleCountPath, VisibleCount(studio), ignored);
    ShowCollapsed(studio, ignored);
    return juce::Result::ok();
}

int PluginMixerGrid::SlotCount(const StudioModel& studio) const
{
    return IntOf(studio, m_countPath);
}

int PluginMixerGrid::VisibleCount(const StudioModel& studio) const
{
    // Two devices with a bank size of 8 give 16 visible strips; a negative device count is taken
    // as 0.
    return m_bankSize * juce::jmax(0, IntOf(studio, m_talons));
}

bool PluginMixerGrid::AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
{
    // The surfaces decide how many strips they show; a client's count is answered with theirs.
    if (path == m_visibleCountPath)
    {
        value = VisibleCount(studio);
        return true;
    }
    if (path == m_startIndexPath || path == m_selectedIndexPath)
    {
        if (!IsNumber(value))
            return false;
        // The upper end is the last slot loaded so far: with 16 slots, 40 becomes 15 and -3
        // becomes 0. The inner jmax keeps the range valid when there are no slots, where the index
        // becomes 0.
        value = juce::jlimit(0, juce::jmax(0, SlotCount(studio) - 1), static_cast<int>(value));
    }
    return true;
}

bool PluginMixerGrid::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                    CommandOutcome& outcome)
{
    if (commandPath != m_soloClear)
        return false;
    // The paths are filtered by their ending, so other leaves of a slot keep their values.
    for (const auto& path : studio.GetLeafPathsBelow(m_slotPrefix))
        if (path.endsWith(kSoloLeaf))
            studio.UpdateValue(path, false, outcome.changedPaths);
    return true;
}

void PluginMixerGrid::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                      juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
    {
        if (path == m_talons)
            studio.UpdateValue(m_visibleCountPath, VisibleCount(studio), furtherChanges);
        else if (path == m_collapsedPath || path == m_collapseLightPath)
            ShowCollapsed(studio, furtherChanges);
        else if (path.startsWith(m_slotPrefix) && path.endsWith(kSelectedLeaf))
        {
            const auto* leaf = studio.FindLeaf(path);
            // The slot number is the text between the prefix and the next dot, so
            // "3.IsSelected.BoolLedState" below the prefix gives "3".
            const auto number =
                path.substring(m_slotPrefix.length()).upToFirstOccurrenceOf(".", false, false);
            // A strip that goes dark is passed over, so deselecting one leaves the selected index
            // as it was. Slot numbers start at 1 and the index at 0: slot 3 is shown as index 2.
            if (leaf != nullptr && static_cast<bool>(leaf->value) && number.containsOnly("0123456789"))
                ShowSelected(studio, number.getIntValue() - 1, furtherChanges);
        }
    }
}

void PluginMixerGrid::ShowSelected(StudioModel& studio, int index, juce::StringArray& changes) const
{
    // Slot number 0, or an empty number, arrives here as -1 and changes nothing.
    if (index < 0)
        return;
    studio.UpdateValue(m_selectedIndexPath, index, changes);
    const auto* autoScroll = m_autoScroll.isNotEmpty() ? studio.FindLeaf(m_autoScroll) : nullptr;
    // The start index is rounded down to the first strip of the bank: with a bank size of 8, index
    // 13 gives 13 - 5 = 8.
    if (autoScroll != nullptr && static_cast<bool>(autoScroll->value))
        studio.UpdateValue(m_startIndexPath, index - index % m_bankSize, changes);
}

void PluginMixerGrid::ShowCollapsed(StudioModel& studio, juce::StringArray& changes) const
{
    // A studio without the pair (a smaller one of a test) has nothing to show.
    const auto* collapsed = studio.FindLeaf(m_collapsedPath);
    if (collapsed != nullptr && studio.FindLeaf(m_collapseLightPath) != nullptr)
        studio.UpdateValue(m_collapseLightPath, static_cast<bool>(collapsed->value), changes);
}

void PluginMixerGrid::OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray& changes)
{
    if (path != m_countPath || m_loadingStarted)
        return;
    // Set before the size check, so a later subscription cannot shrink the count again, whether or
    // not there was anything to load.
    m_loadingStarted = true;
    if (m_fullCount <= m_bankSize)
        return;

    // The host hands its tracks over a bank at a time, as a large project does.
    studio.UpdateValue(m_countPath, m_bankSize, changes);
    // The action holds this object and the studio by reference, so both must live as long as it
    // runs.
    studio.GetTimedActions().Every(m_loadStepMs,
                                   [this, &studio](juce::StringArray& loaded)
                                   {
                                       // With 20 slots and a bank size of 8 the count goes 8, 16,
                                       // 20. The jmin keeps the last step from passing the full
                                       // count, and the result turns false once it is reached.
                                       const auto next =
                                           juce::jmin(m_fullCount, SlotCount(studio) + m_bankSize);
                                       studio.UpdateValue(m_countPath, next, loaded);
                                       return next < m_fullCount;
                                   });
}

} // namespace VantorOrvoCore
