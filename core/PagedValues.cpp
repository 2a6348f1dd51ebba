/*
 * Keeps several pages of values for one group of leaves and swaps them as a selector leaf changes.
 * The constructor reads the configuration and Initialise resolves it into leaf lists, so
 * Initialise must succeed before the rest has leaves to work on. From then on the studio's leaves
 * hold the shown page, and `kept` holds pages that were shown earlier or loaded. OnLeavesChanged
 * leads to Swap, which moves values between the two. Reading, writing and resetting kept values
 * therefore treat the shown page apart from the others.
 */
#include "PagedValues.h"

#include "DataLists.h"
#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
// The separator is part of the test so that a sibling is not taken for a child: below "A.B" lie
// "A.B.C" and "A.B[0]", but not "A.BC" or "A.B" itself.
bool IsBelow(const juce::String& path, const juce::String& prefix)
{
    return path.startsWith(prefix + ".") || path.startsWith(prefix + "[");
}

int SelectedPage(const StudioModel& studio, const juce::String& selector)
{
    const auto* leaf = studio.FindLeaf(selector);
    return leaf == nullptr ? 0 : static_cast<int>(leaf->value);
}
} // namespace

PagedValues::PagedValues(const juce::var& spec)
{
    m_fixedLeafNames = ReadTexts(spec.getProperty("fixedLeaves", {}));
    if (auto* pages = spec.getProperty("pages", {}).getArray())
        for (const auto& entry : *pages)
        {
            Set set;
            set.selector = entry.getProperty("selector", "").toString();
            set.first = entry.getProperty("first", 1);
            set.count = entry.getProperty("count", 1);
            set.valuePaths = ReadTexts(entry.getProperty("values", {}));
            // A constructor cannot return a failure, so the error is remembered and Initialise
            // reports it. The faulty set is still added, which does no harm since Initialise then
            // refuses the whole configuration.
            if (set.selector.isEmpty() || set.count < 1 || set.valuePaths.isEmpty())
                m_configError = "each page set needs a selector, a count of at least 1 and value paths";
            m_sets.push_back(set);
        }
}

juce::Result PagedValues::Initialise(StudioModel& studio)
{
    if (m_configError.isNotEmpty() || m_sets.empty())
        return juce::Result::fail("pagedValues: " +
                                  (m_configError.isNotEmpty() ? m_configError : juce::String("no pages")));
    for (auto& set : m_sets)
    {
        if (studio.FindLeaf(set.selector) == nullptr)
            return juce::Result::fail("pagedValues: the studio has no " + set.selector);
        for (const auto& prefix : set.valuePaths)
            for (const auto& path : studio.GetLeafPathsBelow(prefix))
            {
                const auto* leaf = studio.FindLeaf(path);
                // The last name decides: "X.MinVal" is left out when "MinVal" is a fixed leaf, and
                // so keeps one value across the pages. The set also drops duplicates when two
                // value paths overlap.
                if (IsBelow(path, prefix) && leaf->messageType.isNotEmpty() &&
                    !m_fixedLeafNames.contains(path.fromLastOccurrenceOf(".", false, false)))
                    set.leafSet.insert(path);
            }
        if (set.leafSet.empty())
            return juce::Result::fail("pagedValues: no leaves below the values of " + set.selector);
        // A std::set iterates in order, which is what makes `leaves` sorted.
        for (const auto& path : set.leafSet)
            set.leaves.add(path);
        // Starts from the page the selector is on now, so the first swap files the current values
        // under the right page.
        set.shown = SelectedPage(studio, set.selector);
    }
    return juce::Result::ok();
}

void PagedValues::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                  juce::StringArray& furtherChanges)
{
    for (auto& set : m_sets)
        if (changedPaths.contains(set.selector))
            Swap(studio, set, furtherChanges);
}

// Files the leaves' current values under the old page, then writes the new page's values into the
// same leaves. The order matters: UpdateValue replaces the values that have to be saved first.
void PagedValues::Swap(StudioModel& studio, Set& set, juce::StringArray& changedPaths)
{
    const int page = SelectedPage(studio, set.selector);
    // A selector reported as changed but still on the same page must not swap, or the live values
    // would be replaced by an older copy.
    if (page == set.shown)
        return;

    auto& outgoing = set.kept[set.shown];
    for (const auto& path : set.leaves)
        outgoing[path] = studio.FindLeaf(path)->value;

    set.shown = page;
    // Adds an empty map for a page never shown, so each leaf below falls back to its default. The
    // reference `outgoing` stays valid, as a std::map does not move its entries on insertion.
    const auto& incoming = set.kept[page];
    for (const auto& path : set.leaves)
    {
        const auto kept = incoming.find(path);
        studio.UpdateValue(path, kept != incoming.end() ? kept->second : studio.FindLeaf(path)->defaultValue,
                           changedPaths);
    }
}

PagedValues::Set* PagedValues::FindSet(const juce::String& path)
{
    // If a leaf belongs to two sets, the first one configured wins.
    for (auto& set : m_sets)
        if (set.leafSet.count(path) != 0)
            return &set;
    return nullptr;
}

const PagedValues::Set* PagedValues::FindSet(const juce::String& path) const
{
    // The cast picks the non-const overload, which changes nothing itself; without it this method
    // would call itself without end.
    return const_cast<PagedValues*>(this)->FindSet(path);
}

int PagedValues::PageOfScope(const Set& set, const juce::String& scope) const
{
    // Compares whole names instead of parsing a number: with first 1 and count 4, "Page 4" gives
    // 4, while "Page 5" and "Page 04" give -1.
    for (int page = set.first; page < set.first + set.count; ++page)
        if (scope == ScopeName(page))
            return page;
    return -1;
}

bool PagedValues::KeepsLeaf(const juce::String& path) const
{
    return FindSet(path) != nullptr;
}

bool PagedValues::HasScope(const juce::String& scope, const juce::String& path) const
{
    const auto* set = FindSet(path);
    return set != nullptr && PageOfScope(*set, scope) >= 0;
}

// Adds one entry for each page and wanted leaf, even for pages never shown: 4 pages and 10 wanted
// leaves give 40 entries.
void PagedValues::GetKeptValues(const StudioModel& studio,
                                const std::function<bool(const juce::String&)>& wanted,
                                std::vector<KeptValue>& values) const
{
    for (const auto& set : m_sets)
        for (int page = set.first; page < set.first + set.count; ++page)
        {
            const auto kept = set.kept.find(page);
            for (const auto& path : set.leaves)
            {
                if (!wanted(path))
                    continue;
                const auto* leaf = studio.FindLeaf(path);
                auto value = leaf->defaultValue;
                // The studio comes first for the shown page, because `kept` may still hold the
                // copy made when that page was last left.
                if (page == set.shown)
                    value = leaf->value;
                else if (kept != set.kept.end())
                    if (const auto it = kept->second.find(path); it != kept->second.end())
                        value = it->second;
                values.push_back({ScopeName(page), path, value});
            }
        }
}

void PagedValues::SetKeptValue(StudioModel& studio, const KeptValue& value, juce::StringArray& changedPaths)
{
    auto* set = FindSet(value.path);
    if (set == nullptr)
        return;
    const int page = PageOfScope(*set, value.scope);
    if (page < 0)
        return;
    // The shown page lives in the studio, so its value goes there and is reported as a change. A
    // value for another page goes into `kept` without a report, since no leaf changes until that
    // page is shown.
    if (page == set->shown)
    {
        studio.SetValue(value.path, value.value, changedPaths);
        return;
    }
    // Held to the studio's limits as a shown value would be.
    auto accepted = value.value;
    // A refused value leaves the page as it was.
    if (studio.CheckClientValue(value.path, accepted))
        set->kept[page][value.path] = accepted;
}

void PagedValues::ResetKeptValues(StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                                  juce::StringArray& changedPaths)
{
    for (auto& set : m_sets)
    {
        // An erased entry counts as the default when it is next read, so nothing needs to be
        // written for hidden pages.
        for (auto& [page, values] : set.kept)
            for (auto it = values.begin(); it != values.end();)
                it = wanted(it->first) ? values.erase(it) : std::next(it);
        // The shown page's live values are not in `kept` and have to be reset in the studio
        // itself.
        for (const auto& path : set.leaves)
            if (wanted(path))
                studio.UpdateValue(path, studio.FindLeaf(path)->defaultValue, changedPaths);
    }
}

} // namespace VantorOrvoCore
