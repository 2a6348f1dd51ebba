/*
 * Keeps a list of bus compressors and writes it into the studio's leaves, as a page of thumbnail
 * slots and one full slot for the selected compressor. The current page is not stored here but
 * read from its leaf each time, while bypass and selection live in this object. The selection is a
 * position in the list rather than a slot, so it outlasts a change of page. Commands arrive
 * through InvokeCommand and leaf changes through OnLeavesChanged; both end in ShowSlot, ShowPage
 * or Select, which add the leaves they change to the caller's list. Initialise has to run first,
 * as it checks that the slots exist and fills them.
 */
#include "PluginMixerBusComps.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
// The slot number follows directly, so the prefix ends in a dot. The commands below begin with one
// because they are compared with the rest of the path after that number.
const juce::String kSlotPrefix{".BusCompThumbnailSlot."};
const juce::String kSelectCommand{".IsSelected.SendPressRelease"};
const juce::String kBypassCommand{".CompBypass.SendPressRelease"};
} // namespace

PluginMixerBusComps::PluginMixerBusComps(const juce::var& spec)
    : m_mixer(spec.getProperty("mixer", "").toString()), m_pageSize((int)spec.getProperty("pageSize", 8))
{
    if (auto* list = spec.getProperty("compressors", {}).getArray())
        for (const auto& entry : *list)
        {
            Compressor compressor;
            compressor.track = entry.getProperty("track", "").toString();
            compressor.name = entry.getProperty("name", "").toString();
            compressor.index = (int)entry.getProperty("index", 0);
            compressor.kind = (int)entry.getProperty("kind", 0);
            m_compressors.push_back(compressor);
        }
}

juce::Result PluginMixerBusComps::Initialise(StudioModel& studio)
{
    if (m_mixer.isEmpty() || m_pageSize < 1)
        return juce::Result::fail("pluginMixerBusComps needs a mixer and a page size");
    // Each slot of a page needs its leaves, so a page size larger than the studio's number of
    // slots is refused here.
    for (int slot = 1; slot <= m_pageSize; ++slot)
        if (studio.FindLeaf(m_mixer + kSlotPrefix + juce::String(slot) + ".PluginType.EnumValue") == nullptr)
            return juce::Result::fail("pluginMixerBusComps: no thumbnail slot " + juce::String(slot));
    // The starting state is not reported as changes, so the list is dropped.
    juce::StringArray ignored;
    studio.UpdateValue(m_mixer + ".BusCompPage.MaxVal", NumPages(), ignored);
    ShowPage(studio, ignored);
    // With an empty list this does nothing, as Select ignores a position outside the list.
    Select(studio, 0, ignored);
    return juce::Result::ok();
}

std::optional<float> PluginMixerBusComps::GainReductionHeldAt(int slot) const
{
    // `slot` is matched with the compressor's `index`, the number ShowSlot writes to
    // "MeterDataSlot", and not with its thumbnail slot, which depends on the page.
    for (const auto& compressor : m_compressors)
        if (compressor.index == slot && compressor.bypassed)
            return 0.0f;
    return std::nullopt;
}

int PluginMixerBusComps::NumPages() const
{
    // Rounds up: 9 compressors at 8 to a page give (9 + 7) / 8 = 2. An empty list still has one
    // page, so the limits 1 to NumPages() never cross.
    return juce::jmax(1, ((int)m_compressors.size() + m_pageSize - 1) / m_pageSize);
}

int PluginMixerBusComps::Page(const StudioModel& studio) const
{
    const auto* leaf = studio.FindLeaf(m_mixer + ".BusCompPage.IntValue");
    // Limited again on reading, so a leaf value outside the pages cannot lead past the last one.
    // Without the leaf, page 1 is used.
    return leaf != nullptr ? juce::jlimit(1, NumPages(), (int)leaf->value) : 1;
}

int PluginMixerBusComps::CompressorInSlot(const StudioModel& studio, int slot) const
{
    // Turns a slot counted from 1 into a list position counted from 0: on page 2 with 8 slots,
    // slot 3 gives 8 + 3 - 1 = 10. The slot itself must be checked too, since slot 0 on that page
    // would give 7, a compressor of page 1.
    const auto compressor = (Page(studio) - 1) * m_pageSize + slot - 1;
    return slot >= 1 && slot <= m_pageSize && compressor < (int)m_compressors.size() ? compressor : -1;
}

bool PluginMixerBusComps::AcceptClientValue(const StudioModel&, const juce::String& path, juce::var& value)
{
    // An out-of-range page is corrected rather than refused: with 2 pages, 5 becomes 2 and 0
    // becomes 1. Other paths pass untouched.
    if (path == m_mixer + ".BusCompPage.IntValue")
        value = juce::jlimit(1, NumPages(), (int)value);
    return true;
}

// Writes one compressor into the leaves below `node`, which may be a thumbnail or the full slot,
// as both have the same layout. A negative `compressor` clears the node.
void PluginMixerBusComps::ShowSlot(StudioModel& studio, const juce::String& node, int compressor,
                                   juce::StringArray& changes)
{
    const bool shown = compressor >= 0;
    // A default Compressor supplies the empty names and zeros of a cleared slot, so one path of
    // code serves both cases. The copy also keeps the list out of reach while the studio is
    // updated.
    const auto c = shown ? m_compressors[(size_t)compressor] : Compressor{};
    studio.UpdateValue(node + ".HostTrackName.StringDisplay", c.track, changes);
    studio.UpdateValue(node + ".PluginName.StringDisplay", c.name, changes);
    studio.UpdateValue(node + ".HostTrackIndex.IntValue", c.index, changes);
    studio.UpdateValue(node + ".IsSelected.BoolLedState", shown && compressor == m_selected, changes);
    studio.UpdateValue(node + ".CompBypass.BoolLedState", c.bypassed, changes);
    studio.UpdateValue(node + ".MeterDataSlot.IntValue", c.index, changes);
    studio.UpdateValue(node + ".PluginType.EnumValue", c.kind, changes);
    // The meter shows nothing while the compressor is out.
    studio.UpdateValue(node + ".GainReductionMeterConfiguration.OutputValid", c.bypassed ? 1 : 2, changes);
}

void PluginMixerBusComps::ShowPage(StudioModel& studio, juce::StringArray& changes)
{
    int count = 0;
    // Goes through every slot and not just the filled ones, so that a short last page clears what
    // the page before left. With 9 compressors, page 2 fills slot 1, clears slots 2 to 8 and sets
    // the number to 1.
    for (int slot = 1; slot <= m_pageSize; ++slot)
    {
        const auto compressor = CompressorInSlot(studio, slot);
        count += compressor >= 0 ? 1 : 0;
        ShowSlot(studio, m_mixer + kSlotPrefix + juce::String(slot), compressor, changes);
    }
    studio.UpdateValue(m_mixer + ".NumBusCompThumbnailSlots", count, changes);
}

void PluginMixerBusComps::Select(StudioModel& studio, int compressor, juce::StringArray& changes)
{
    // A position outside the list leaves the selection as it was.
    if (compressor < 0 || compressor >= (int)m_compressors.size())
        return;
    // Set before the updates, since ShowSlot compares with it to light the full slot.
    m_selected = compressor;
    // The other leaves of the thumbnails do not depend on the selection, so just the lamps are
    // rewritten. If the compressor is on another page, every lamp here goes dark and the page does
    // not turn.
    for (int slot = 1; slot <= m_pageSize; ++slot)
    {
        const auto shown = CompressorInSlot(studio, slot);
        studio.UpdateValue(m_mixer + kSlotPrefix + juce::String(slot) + ".IsSelected.BoolLedState",
                           shown >= 0 && shown == m_selected, changes);
    }
    ShowSlot(studio, m_mixer + ".BusCompSlot.1", m_selected, changes);
}

// Returns false for a path that is none of its commands, before anything is changed.
bool PluginMixerBusComps::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                        CommandOutcome& outcome)
{
    const auto selectedNode = m_mixer + ".BusCompSlot.1";
    int compressor = -1;
    bool bypass = false;

    // The full slot takes the bypass command alone; it shows the selected compressor already, so a
    // select command there is not recognised.
    if (commandPath == selectedNode + kBypassCommand)
    {
        compressor = m_selected;
        bypass = true;
    }
    else if (commandPath.startsWith(m_mixer + kSlotPrefix))
    {
        const auto rest = commandPath.fromFirstOccurrenceOf(m_mixer + kSlotPrefix, false, false);
        const auto slot = rest.upToFirstOccurrenceOf(".", false, false).getIntValue();
        // The dot is kept: for "3.CompBypass.SendPressRelease" the slot is 3 and the command
        // ".CompBypass.SendPressRelease", in the form of the constants above.
        const auto command = rest.fromFirstOccurrenceOf(".", true, false);
        if (command != kSelectCommand && command != kBypassCommand)
            return false;
        bypass = command == kBypassCommand;
        compressor = CompressorInSlot(studio, slot);
        // A press on an empty slot is still a known command, so it is reported as handled, with a
        // note and no changes.
        if (compressor < 0)
        {
            outcome.recognised = true;
            outcome.notes.add("no bus compressor in thumbnail slot " + juce::String(slot));
            return true;
        }
    }
    else
    {
        return false;
    }

    outcome.recognised = true;
    if (!bypass)
    {
        Select(studio, compressor, outcome.changedPaths);
        return true;
    }
    auto& c = m_compressors[(size_t)compressor];
    // Each press flips the state, and the selection stays as it is.
    c.bypassed = !c.bypassed;
    // The compressor may show in a thumbnail, in the full slot, in both or in neither when its
    // page is hidden and another is selected. Each place is redrawn so that they agree.
    for (int slot = 1; slot <= m_pageSize; ++slot)
        if (CompressorInSlot(studio, slot) == compressor)
            ShowSlot(studio, m_mixer + kSlotPrefix + juce::String(slot), compressor, outcome.changedPaths);
    if (compressor == m_selected)
        ShowSlot(studio, selectedNode, compressor, outcome.changedPaths);
    return true;
}

void PluginMixerBusComps::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                          juce::StringArray& furtherChanges)
{
    const auto stripPrefix = m_mixer + ".ChannelStripSlot.";
    for (const auto& path : changedPaths)
    {
        if (path == m_mixer + ".BusCompPage.IntValue")
        {
            // The leaf already holds the new page by now, and CompressorInSlot reads it from
            // there.
            ShowPage(studio, furtherChanges);
        }
        else if (path.startsWith(stripPrefix) && path.endsWith(".IsSelected.BoolLedState"))
        {
            const auto* linked = studio.FindLeaf(m_mixer + ".BusCompSelectionsLinked.BoolLedState");
            const auto* selected = studio.FindLeaf(path);
            // A strip being deselected is passed over, so the last compressor stays selected. A
            // missing leaf counts as off.
            if (linked == nullptr || !(bool)linked->value || selected == nullptr || !(bool)selected->value)
                continue;
            // The strip's number is its track's: the compressor on that track follows.
            const auto track = path.fromFirstOccurrenceOf(stripPrefix, false, false).getIntValue();
            // A track without a compressor leaves the selection alone; if several share the track,
            // the last in the list stays selected. Select writes no "ChannelStripSlot" leaves, so
            // its changes do not bring this branch up again.
            for (size_t i = 0; i < m_compressors.size(); ++i)
                if (m_compressors[i].index == track)
                    Select(studio, (int)i, furtherChanges);
        }
    }
}

} // namespace VantorOrvoCore
