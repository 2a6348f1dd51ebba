/*
 * Lets several layers share one set of surface leaves: the studio holds only the values of the
 * selected layer and bank, and the others wait in per-layer and per-bank stores. The constructor
 * reads the configuration, and Initialise must succeed before the rest is used, as it gathers the
 * leaves and sizes the stores. Commands then reach Select and Revert, while changed leaves reach
 * OnLeavesChanged, which refreshes names, options, transport master and bank. The kept-value
 * methods give access to shown and hidden values alike, by scope and path. The page's `selected`
 * and `bank` must match what the leaves show, because they decide where values are saved.
 */
#include "SurfaceLayers.h"

#include "DataLists.h"
#include "PathRanges.h"
#include "StudioModel.h"

#include <algorithm>

namespace VantorOrvoCore
{

namespace
{
// Those that begin with a dot are appended to a page or node path; the others go through
// HeaderLeaf, which puts the dot in itself.
const juce::String kHeaders = ".LayerHeaders[";
const juce::String kTarget = "LayeringTargetSelection.EnumValue";
const juce::String kTargetNames = "LayeringTargetSelection.ValidEnumEntryNames";
const juce::String kOption = "LayerOptionSelection.EnumValue";
const juce::String kSelected = "IsSelected.BoolLedState";
const juce::String kTransportMaster = "IsTransportMaster.BoolLedState";
const juce::String kSelectedOption = ".SelectedLayerOption.EnumValue";
const juce::String kLedState = ".BoolLedState";

// Anything that is not an array gives an empty list, so a missing setting needs no check by the
// caller.
juce::Array<int> ReadNumbers(const juce::var& list)
{
    juce::Array<int> numbers;
    if (auto* array = list.getArray())
        for (const auto& entry : *array)
            numbers.add(static_cast<int>(entry));
    return numbers;
}

// An undeclared leaf gives a void value, which reads as 0 or false once cast.
juce::var ValueOf(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr ? juce::var() : leaf->value;
}

/** True when the path, or the part of it up to one of its dots, is one that the pattern names. */
bool MatchesNodeOrBelow(const juce::String& pattern, const juce::String& path)
{
    // For "A.B.C" this tries "A", then "A.B", and the whole path last, so a pattern that names a
    // node also covers every leaf under it.
    for (int end = path.indexOfChar('.'); end >= 0; end = path.indexOfChar(end + 1, '.'))
        if (PathRanges::Matches(pattern, path.substring(0, end)))
            return true;
    return PathRanges::Matches(pattern, path);
}

bool MatchesAny(const juce::StringArray& patterns, const juce::String& path)
{
    for (const auto& pattern : patterns)
        if (MatchesNodeOrBelow(pattern, path))
            return true;
    return false;
}
} // namespace

// A constructor has no result to return, so a wrong rule is noted in m_configError and Initialise
// fails with it.
SurfaceLayers::SurfaceLayers(const juce::var& spec)
{
    for (const auto& path : ReadTexts(spec.getProperty("pages", {})))
    {
        Page page;
        page.path = path;
        m_pages.push_back(page);
    }
    m_layerCount = spec.getProperty("layerCount", 3);
    m_dawRows = ReadTexts(spec.getProperty("dawRows", {}));
    m_targetNames = ReadTexts(spec.getProperty("targetNames", {}));
    m_unsetDawName = spec.getProperty("unsetDawName", "DAW {n}").toString();
    m_optionByDawType = ReadNumbers(spec.getProperty("optionByDawType", {}));
    m_pluginMixerOption = spec.getProperty("pluginMixerOption", 7);
    m_unknownOption = spec.getProperty("unknownOption", 6);
    m_layerValuePatterns = ReadTexts(spec.getProperty("layerValues", {}));
    m_bankValuePatterns = ReadTexts(spec.getProperty("bankValues", {}));
    m_fixedLeafNames = ReadTexts(spec.getProperty("fixedLeaves", {}));
    m_userBankLeaf = spec.getProperty("userBank", "").toString();
    m_transportMasterNode = spec.getProperty("transportMaster", "").toString();

    const auto sets = spec.getProperty("optionSets", {});
    if (auto* rules = spec.getProperty("validity", {}).getArray())
        for (const auto& rule : *rules)
        {
            const auto setName = rule.getProperty("validFor", "").toString();
            if (!sets.hasProperty(setName))
                m_configError = "the validity rule names no option set \"" + setName + "\"";
            m_validityRules.push_back(
                {ReadTexts(rule.getProperty("nodes", {})), ReadNumbers(sets.getProperty(setName, {}))});
        }
}

// Page "P", layer 1 and leaf kSelected give "P.LayerHeaders[1].IsSelected.BoolLedState".
juce::String SurfaceLayers::HeaderLeaf(const Page& page, int layer, const juce::String& leaf) const
{
    return page.path + kHeaders + juce::String(layer) + "]." + leaf;
}

juce::Result SurfaceLayers::Initialise(StudioModel& studio)
{
    if (m_configError.isNotEmpty())
        return juce::Result::fail("surfaceLayers: " + m_configError);
    // Targets are numbered 0 for none, 1 up to the number of rows for the DAW rows, and one more
    // for the plug-in mixer. Two rows therefore need four names; later code indexes the names by
    // this numbering without checking again.
    if (m_pages.empty() || m_layerCount < 1 || m_dawRows.isEmpty() ||
        m_targetNames.size() != m_dawRows.size() + 2)
        return juce::Result::fail("surfaceLayers needs pages, layers, DAW rows and a target name for each "
                                  "target (none, every DAW row, the plug-in mixer)");

    // UpdateValue needs a list to report to, but the changes made while setting up are not passed
    // on.
    juce::StringArray ignored;
    for (auto& page : m_pages)
    {
        juce::StringArray required{page.path + kSelectedOption};
        page.targetLeaves.clear();
        for (int layer = 0; layer < m_layerCount; ++layer)
            page.targetLeaves.add(HeaderLeaf(page, layer, kTarget));
        for (int layer = 0; layer < m_layerCount; ++layer)
            for (const auto& leaf : {kTarget, kTargetNames, kOption, kSelected, kTransportMaster})
                required.add(HeaderLeaf(page, layer, leaf));
        if (m_transportMasterNode.isNotEmpty())
            required.add(page.path + "." + m_transportMasterNode + kLedState);
        // Checked before the page's first update, so a page that lacks a leaf is left as it was;
        // pages handled before it have already been set up.
        for (const auto& path : required)
            if (studio.FindLeaf(path) == nullptr)
                return juce::Result::fail("surfaceLayers: the studio has no " + path);

        // Which leaves belong to a layer, to a layer's user bank, to a validity rule.
        page.validityLeaves.resize(m_validityRules.size());
        const auto prefix = page.path + ".";
        for (const auto& path : studio.GetLeafPathsBelow(prefix))
        {
            const auto relative = path.substring(prefix.length());
            const auto leafName = relative.fromLastOccurrenceOf(".", false, false);
            const bool isValidity = leafName == "InputValid" || leafName == "OutputValid";
            if (isValidity)
            {
                // The pattern must match the leaf's own node here, not one further up:
                // "Strip.Knob.InputValid" is tested as "Strip.Knob".
                const auto node = relative.upToLastOccurrenceOf(".", false, false);
                for (size_t r = 0; r < m_validityRules.size(); ++r)
                    for (const auto& pattern : m_validityRules[r].nodePatterns)
                        if (PathRanges::Matches(pattern, node))
                            page.validityLeaves[r].addIfNotAlreadyThere(path);
            }
            // Validity is worked out from the selected layer's option, so keeping it per layer as
            // well would let a stale copy overwrite it. Leaves with a fixed name stay common to
            // all layers.
            if (isValidity || m_fixedLeafNames.contains(leafName))
                continue;
            // Bank patterns are asked first, so a leaf that fits both kinds is kept per bank only
            // and never stored twice.
            if (MatchesAny(m_bankValuePatterns, relative))
                page.bankLeaves.add(path);
            else if (MatchesAny(m_layerValuePatterns, relative))
                page.layerLeaves.add(path);
        }

        // The lists give Save and Load their order; the sets hold the same paths for quick lookup
        // in FindPlace and KeepsLeaf.
        page.layerLeafSet = std::set<juce::String>(page.layerLeaves.begin(), page.layerLeaves.end());
        page.bankLeafSet = std::set<juce::String>(page.bankLeaves.begin(), page.bankLeaves.end());

        // The user banks: as many as the bank selector offers, numbered from its first.
        page.banks.clear();
        if (m_userBankLeaf.endsWith(".SelectedOption.IntValue"))
        {
            // The selector node is the bank leaf without its ".SelectedOption.IntValue" ending. A
            // MinVal of 1 and four item strings give the banks 1, 2, 3 and 4; an undeclared MinVal
            // also counts from 1.
            const auto selector =
                page.path + "." + m_userBankLeaf.upToLastOccurrenceOf(".SelectedOption", false, false);
            const auto first = ValueOf(studio, selector + ".SelectedOption.MinVal");
            const auto options = ValueOf(studio, selector + ".Options.ItemString");
            for (int i = 0; i < options.size(); ++i)
                page.banks.add((first.isVoid() ? 1 : static_cast<int>(first)) + i);
        }
        // Without a list of options the current bank is the only one, so bank leaves still have
        // one scope per layer.
        if (page.banks.isEmpty())
            page.banks.add(CurrentBank(studio, page));

        // Every layer starts with empty stores, which means that a hidden layer shows default
        // values when it is first selected.
        page.layerStore.assign(static_cast<size_t>(m_layerCount), {});
        page.bankStore.assign(static_cast<size_t>(m_layerCount), {});

        // One layer is selected and at most one is the transport master.
        page.selected = 0;
        // Counting down leaves the lowest lit layer as the selected one: with layers 1 and 2 lit
        // the result is 1. When none is lit, layer 0 stays.
        for (int layer = m_layerCount; --layer >= 0;)
            if (static_cast<bool>(ValueOf(studio, HeaderLeaf(page, layer, kSelected))))
                page.selected = layer;
        bool masterSeen = false;
        // The first master found keeps its light and later ones lose it, so 0, 1, 1 becomes 0, 1,
        // 0. The value is read before it is updated, so that masterSeen follows what the data
        // said.
        for (int layer = 0; layer < m_layerCount; ++layer)
        {
            studio.UpdateValue(HeaderLeaf(page, layer, kSelected), layer == page.selected, ignored);
            const bool master = static_cast<bool>(ValueOf(studio, HeaderLeaf(page, layer, kTransportMaster)));
            studio.UpdateValue(HeaderLeaf(page, layer, kTransportMaster), master && !masterSeen, ignored);
            masterSeen = masterSeen || master;
        }
        page.bank = CurrentBank(studio, page);

        UpdateTargetNames(studio, page, ignored);
        // Needs page.selected to be settled, because UpdateOption also writes the page's option
        // and validity for that layer.
        for (int layer = 0; layer < m_layerCount; ++layer)
            UpdateOption(studio, page, layer, ignored);
        if (m_transportMasterNode.isNotEmpty())
            studio.UpdateValue(page.path + "." + m_transportMasterNode + kLedState,
                               ValueOf(studio, HeaderLeaf(page, page.selected, kTransportMaster)), ignored);
    }
    return juce::Result::ok();
}

// Splits "P.LayerHeaders[1].Revert.SendPressRelease" into layer 1 and the command
// "Revert.SendPressRelease". Gives -1 for another page, an index that is not all digits or a layer
// beyond the count; `command` may be filled even then, so the result must be tested first.
int SurfaceLayers::LayerOfHeaderCommand(const Page& page, const juce::String& commandPath,
                                        juce::String& command) const
{
    const auto start = page.path + kHeaders;
    if (!commandPath.startsWith(start))
        return -1;
    const auto rest = commandPath.substring(start.length());
    const auto index = rest.upToFirstOccurrenceOf("]", false, false);
    if (index.isEmpty() || !index.containsOnly("0123456789") || !rest.startsWith(index + "]."))
        return -1;
    const int layer = index.getIntValue();
    command = rest.fromFirstOccurrenceOf("].", false, false);
    return layer < m_layerCount ? layer : -1;
}

bool SurfaceLayers::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                  CommandOutcome& outcome)
{
    for (auto& page : m_pages)
    {
        juce::String command;
        const int layer = LayerOfHeaderCommand(page, commandPath, command);
        if (layer < 0)
            continue;

        // The press-release commands do the work. The matching pre-press commands are accepted
        // without effect, and any other header command gives false.
        if (command == "IsSelected.SendPressRelease")
            Select(studio, page, layer, outcome.changedPaths);
        else if (command == "Revert.SendPressRelease")
            Revert(studio, page, layer, outcome.changedPaths);
        else if (command != "IsSelected.SendPrePress" && command != "Revert.SendPrePress")
            return false;
        return true;
    }
    return false;
}

void SurfaceLayers::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                    juce::StringArray& furtherChanges)
{
    // Every value a client sets comes here: the checks build no text until a path is one of ours.
    const auto anyBelow = [&changedPaths](const juce::String& node)
    {
        return std::any_of(changedPaths.begin(), changedPaths.end(),
                           [&node](const juce::String& path) { return IsBelowNode(path, node); });
    };
    // The DAW rows are shared by the pages, so a change below one of them refreshes every page and
    // every layer's option, even where no leaf of the page itself changed.
    const bool rowsChanged = std::any_of(m_dawRows.begin(), m_dawRows.end(), anyBelow);

    for (auto& page : m_pages)
    {
        if (!rowsChanged && !anyBelow(page.path))
            continue;
        if (rowsChanged)
            UpdateTargetNames(studio, page, furtherChanges);
        // Compares with the paths made in Initialise, so no header path is built for layers whose
        // target did not change.
        for (int layer = 0; layer < m_layerCount; ++layer)
            if (rowsChanged || changedPaths.contains(page.targetLeaves[layer]))
                UpdateOption(studio, page, layer, furtherChanges);

        if (m_transportMasterNode.isNotEmpty() &&
            changedPaths.contains(page.path + "." + m_transportMasterNode + kLedState))
            FollowTransportMaster(studio, page, furtherChanges);

        if (m_userBankLeaf.isNotEmpty() && changedPaths.contains(page.path + "." + m_userBankLeaf))
            SwapBank(studio, page, furtherChanges);
    }
}

int SurfaceLayers::DawTypeOfRow(const StudioModel& studio, int row) const
{
    return static_cast<int>(ValueOf(studio, m_dawRows[row] + ".EnumValue"));
}

// Type 0 gives the unset name with the row counted from 1, so row 0 becomes "DAW 1" under the
// default text. Other types are looked up in the row's two parallel lists, as far as the shorter
// one reaches.
juce::String SurfaceLayers::NameOfRow(const StudioModel& studio, int row) const
{
    const int type = DawTypeOfRow(studio, row);
    if (type == 0)
        return m_unsetDawName.replace("{n}", juce::String(row + 1));

    // The row's own drop-down names its DAW types.
    const auto values = ValueOf(studio, m_dawRows[row] + ".ValidEnumValues");
    const auto names = ValueOf(studio, m_dawRows[row] + ".ValidEnumEntryNames");
    if (values.isArray() && names.isArray())
        for (int i = 0; i < values.size() && i < names.size(); ++i)
            if (static_cast<int>(values[i]) == type)
                return names[i].toString();
    // Shifted by one because name 0 belongs to the target "none": row 1 falls back to name 2.
    return m_targetNames[row + 1];
}

// With three rows, targets 1 to 3 take the option of their row's DAW type, target 4 the plug-in
// mixer's, and 0 or anything above 4 gives 0. A type outside the option table gives
// m_unknownOption.
int SurfaceLayers::OptionForTarget(const StudioModel& studio, int target) const
{
    if (target >= 1 && target <= m_dawRows.size())
    {
        const int type = DawTypeOfRow(studio, target - 1);
        return juce::isPositiveAndBelow(type, m_optionByDawType.size()) ? m_optionByDawType[type]
                                                                        : m_unknownOption;
    }
    return target == m_dawRows.size() + 1 ? m_pluginMixerOption : 0;
}

// Without a user bank leaf the answer is 0 throughout, so the bank leaves simply have one bank per
// layer.
int SurfaceLayers::CurrentBank(const StudioModel& studio, const Page& page) const
{
    return m_userBankLeaf.isEmpty() ? 0 : static_cast<int>(ValueOf(studio, page.path + "." + m_userBankLeaf));
}

void SurfaceLayers::UpdateTargetNames(StudioModel& studio, const Page& page, juce::StringArray& changed)
{
    juce::Array<juce::var> names;
    // The order must follow the target numbering, since a target's value is also its place in this
    // list.
    names.add(m_targetNames[0]);
    for (int row = 0; row < m_dawRows.size(); ++row)
        names.add(NameOfRow(studio, row));
    names.add(m_targetNames[m_targetNames.size() - 1]);

    for (int layer = 0; layer < m_layerCount; ++layer)
        studio.UpdateValue(HeaderLeaf(page, layer, kTargetNames), names, changed);
}

void SurfaceLayers::UpdateOption(StudioModel& studio, const Page& page, int layer, juce::StringArray& changed)
{
    const int option =
        OptionForTarget(studio, static_cast<int>(ValueOf(studio, HeaderLeaf(page, layer, kTarget))));
    studio.UpdateValue(HeaderLeaf(page, layer, kOption), option, changed);
    // A hidden layer only has its own header refreshed; the page's option and validity describe
    // the selected layer, and Select copies them when the layer comes up.
    if (layer != page.selected)
        return;
    studio.UpdateValue(page.path + kSelectedOption, option, changed);
    ApplyValidity(studio, page, option, changed);
}

void SurfaceLayers::ApplyValidity(StudioModel& studio, const Page& page, int option,
                                  juce::StringArray& changed)
{
    // With the valid options 1 and 3, option 3 writes 2 and option 6 writes 1. Rules run in order,
    // so a leaf that several of them name ends with the last one's value.
    for (size_t r = 0; r < m_validityRules.size(); ++r)
    {
        const int validity = m_validityRules[r].validOptions.contains(option) ? 2 : 1;
        for (const auto& path : page.validityLeaves[r])
            studio.UpdateValue(path, validity, changed);
    }
}

// Overwrites what was kept for these paths and leaves other entries of the store alone.
void SurfaceLayers::Save(const StudioModel& studio, const juce::StringArray& leaves, Values& store)
{
    for (const auto& path : leaves)
        if (const auto* leaf = studio.FindLeaf(path))
            store[path] = leaf->value;
}

void SurfaceLayers::Load(StudioModel& studio, const juce::StringArray& leaves, const Values& store,
                         juce::StringArray& changed)
{
    // A value never kept aside is the leaf's starting value.
    for (const auto& path : leaves)
        if (const auto* leaf = studio.FindLeaf(path))
        {
            const auto kept = store.find(path);
            studio.UpdateValue(path, kept != store.end() ? kept->second : leaf->defaultValue, changed);
        }
}

// Puts the old layer's values aside, moves the selected light, then shows the new layer's values
// and brings the page-wide leaves into line. Selecting the layer already shown does nothing, so
// its live values are not replaced by older kept ones.
void SurfaceLayers::Select(StudioModel& studio, Page& page, int layer, juce::StringArray& changed)
{
    if (layer == page.selected)
        return;

    const auto previous = static_cast<size_t>(page.selected);
    // Both saves must come before any load, because the two layers use the same leaves. The bank
    // values go under page.bank, the bank those leaves currently show.
    Save(studio, page.layerLeaves, page.layerStore[previous]);
    Save(studio, page.bankLeaves, page.bankStore[previous][page.bank]);

    studio.UpdateValue(HeaderLeaf(page, page.selected, kSelected), false, changed);
    studio.UpdateValue(HeaderLeaf(page, layer, kSelected), true, changed);
    page.selected = layer;

    const auto next = static_cast<size_t>(layer);
    Load(studio, page.layerLeaves, page.layerStore[next], changed);
    // Read only after the layer leaves are loaded, as the bank selector may be one of them. If
    // layer 0 is on bank 2 and layer 1 was left on bank 1, the values come from bankStore[1][1].
    // Were page.bank left at 2, a later SwapBank would save them under the wrong bank.
    page.bank = CurrentBank(studio, page);
    Load(studio, page.bankLeaves, page.bankStore[next][page.bank], changed);

    // The header's option is kept current for hidden layers too, so it can be copied without
    // working it out again.
    const auto option = ValueOf(studio, HeaderLeaf(page, layer, kOption));
    studio.UpdateValue(page.path + kSelectedOption, option, changed);
    ApplyValidity(studio, page, static_cast<int>(option), changed);
    if (m_transportMasterNode.isNotEmpty())
        studio.UpdateValue(page.path + "." + m_transportMasterNode + kLedState,
                           ValueOf(studio, HeaderLeaf(page, layer, kTransportMaster)), changed);
}

void SurfaceLayers::Revert(StudioModel& studio, Page& page, int layer, juce::StringArray& changed)
{
    const auto index = static_cast<size_t>(layer);
    // Empty stores make Load fall back to the defaults. This is all a hidden layer needs, as it is
    // not loaded until it is selected; the layer's other banks revert in the same way.
    page.layerStore[index].clear();
    page.bankStore[index].clear();
    if (layer != page.selected)
        return;

    Load(studio, page.layerLeaves, page.layerStore[index], changed);
    page.bank = CurrentBank(studio, page);
    Load(studio, page.bankLeaves, page.bankStore[index][page.bank], changed);
}

// The selector already shows the new bank while the leaves still hold the old one's values. Going
// from 1 to 3 saves them under 1, then loads bank 3 or, where nothing was kept, the defaults.
void SurfaceLayers::SwapBank(StudioModel& studio, Page& page, juce::StringArray& changed)
{
    const int bank = CurrentBank(studio, page);
    if (bank == page.bank)
        return;

    auto& banks = page.bankStore[static_cast<size_t>(page.selected)];
    Save(studio, page.bankLeaves, banks[page.bank]);
    page.bank = bank;
    Load(studio, page.bankLeaves, banks[bank], changed);
}

void SurfaceLayers::FollowTransportMaster(StudioModel& studio, const Page& page, juce::StringArray& changed)
{
    const bool master =
        static_cast<bool>(ValueOf(studio, page.path + "." + m_transportMasterNode + kLedState));
    // Turning the light on with layer 1 of three selected gives 0, 1, 0, so there is one master at
    // most. Turning it off clears the selected layer only.
    for (int layer = 0; layer < m_layerCount; ++layer)
        if (layer == page.selected || master)
            studio.UpdateValue(HeaderLeaf(page, layer, kTransportMaster), layer == page.selected && master,
                               changed);
}

// Finds where a value belongs by building each scope's text and comparing it. Bank -1 marks a
// value kept per layer, and a null page means that the path and scope do not go together. The
// const_cast lets SetKeptValue write through the result; HasScope only tests the pointer.
SurfaceLayers::Place SurfaceLayers::FindPlace(const juce::String& scope, const juce::String& path) const
{
    for (const auto& page : m_pages)
    {
        const bool layerValue = page.layerLeafSet.count(path) != 0;
        const bool bankValue = page.bankLeafSet.count(path) != 0;
        if (!layerValue && !bankValue)
            continue;
        for (int layer = 0; layer < m_layerCount; ++layer)
        {
            if (layerValue && scope == LayerScope(layer))
                return {const_cast<Page*>(&page), layer, -1};
            if (bankValue)
                for (const int bank : page.banks)
                    if (scope == BankScope(layer, bank))
                        return {const_cast<Page*>(&page), layer, bank};
        }
        return {};
    }
    return {};
}

bool SurfaceLayers::KeepsLeaf(const juce::String& path) const
{
    for (const auto& page : m_pages)
        if (page.layerLeafSet.count(path) != 0 || page.bankLeafSet.count(path) != 0)
            return true;
    return false;
}

bool SurfaceLayers::HasScope(const juce::String& scope, const juce::String& path) const
{
    return FindPlace(scope, path).page != nullptr;
}

void SurfaceLayers::GetKeptValues(const StudioModel& studio,
                                  const std::function<bool(const juce::String&)>& wanted,
                                  std::vector<KeptValue>& values) const
{
    // A shown value is read from the studio, because the store still holds what was saved when
    // that layer or bank was last left. A hidden value comes from the store, or is the default if
    // none was kept.
    const auto valueOf = [&studio](const Values* kept, const juce::String& path, bool shown)
    {
        const auto* leaf = studio.FindLeaf(path);
        if (shown)
            return leaf->value;
        if (kept != nullptr)
            if (const auto it = kept->find(path); it != kept->end())
                return it->second;
        return leaf->defaultValue;
    };

    for (const auto& page : m_pages)
        for (int layer = 0; layer < m_layerCount; ++layer)
        {
            const bool shownLayer = layer == page.selected;
            const auto& layerKept = page.layerStore[static_cast<size_t>(layer)];
            for (const auto& path : page.layerLeaves)
                if (wanted(path))
                    values.push_back({LayerScope(layer), path, valueOf(&layerKept, path, shownLayer)});

            const auto& banks = page.bankStore[static_cast<size_t>(layer)];
            // Each wanted bank leaf gives one value per layer and bank: three layers with four
            // banks make twelve, where a layer leaf makes three.
            for (const int bank : page.banks)
            {
                const auto kept = banks.find(bank);
                const auto* bankKept = kept == banks.end() ? nullptr : &kept->second;
                for (const auto& path : page.bankLeaves)
                    if (wanted(path))
                        values.push_back({BankScope(layer, bank), path,
                                          valueOf(bankKept, path, shownLayer && bank == page.bank)});
            }
        }
}

void SurfaceLayers::SetKeptValue(StudioModel& studio, const KeptValue& value, juce::StringArray& changedPaths)
{
    const auto place = FindPlace(value.scope, value.path);
    if (place.page == nullptr)
        return;
    auto& page = *place.page;
    // A layer value is shown when its layer is selected; a bank value also needs its bank to be
    // the current one.
    const bool shown = place.layer == page.selected && (place.bank < 0 || place.bank == page.bank);
    if (shown)
    {
        studio.SetValue(value.path, value.value, changedPaths);
        return;
    }
    // Held to the studio's limits as a shown value would be.
    auto accepted = value.value;
    if (!studio.CheckClientValue(value.path, accepted))
        return;
    // A hidden value goes into the store only, so no changed path is reported; Load brings it out
    // when its layer or bank is shown.
    const auto layer = static_cast<size_t>(place.layer);
    if (place.bank < 0)
        page.layerStore[layer][value.path] = accepted;
    else
        page.bankStore[layer][place.bank][value.path] = accepted;
}

void SurfaceLayers::ResetKeptValues(StudioModel& studio,
                                    const std::function<bool(const juce::String&)>& wanted,
                                    juce::StringArray& changedPaths)
{
    // Erasing gives the next entry, so the loop must not step on by itself after a removal.
    const auto forget = [&wanted](Values& values)
    {
        for (auto it = values.begin(); it != values.end();)
            it = wanted(it->first) ? values.erase(it) : std::next(it);
    };
    for (auto& page : m_pages)
    {
        for (auto& values : page.layerStore)
            forget(values);
        for (auto& banks : page.bankStore)
            for (auto& [bank, values] : banks)
                forget(values);
        // Hidden values became defaults when their entries were dropped above; those on show live
        // in the studio's leaves and have to be set back there.
        for (const auto* leaves : {&page.layerLeaves, &page.bankLeaves})
            for (const auto& path : *leaves)
                if (wanted(path))
                    studio.UpdateValue(path, studio.FindLeaf(path)->defaultValue, changedPaths);
        // The shown layer's bank may have gone back to its first: show that bank's keys.
        SwapBank(studio, page, changedPaths);
    }
}

} // namespace VantorOrvoCore
