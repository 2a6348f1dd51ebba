#pragma once

#include "StudioBehaviour.h"

#include <map>
#include <set>
#include <vector>

namespace VantorOrvoCore
{

/** Sets of values shown one at a time in the same leaves, the set chosen by a selector: the MIDI
    CC pages of a surface. When the selector changes, the values of the page that was shown are
    kept aside and those of the new page brought in (a page never shown yet brings its starting
    values). A profile saves and loads every page's values, each page under the scope "Page N".

    Configured from the studio data:
        { "kind": "pagedValues",
          "pages": [ { "selector": "DataRoot.TalonPage.MidiCcUserBanks.SelectedOption.IntValue",
                       "first": 1, "count": 4,
                       "values": ["DataRoot.TalonPage.MidiCcControls"] } ],
          "fixedLeaves": ["InputValid", "OutputValid", "MinVal", "MaxVal"] }

    The paged leaves are the typed leaves below the "values" paths whose last name is not a
    "fixedLeaves" entry. */
class PagedValues : public StudioBehaviour
{
public:
    explicit PagedValues(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    bool KeepsLeaf(const juce::String& path) const override;
    bool HasScope(const juce::String& scope, const juce::String& path) const override;
    void GetKeptValues(const StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                       std::vector<KeptValue>& values) const override;
    void SetKeptValue(StudioModel& studio, const KeptValue& value, juce::StringArray& changedPaths) override;
    void ResetKeptValues(StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                         juce::StringArray& changedPaths) override;

    /** The name of the scope of page `number`. */
    static juce::String ScopeName(int number) { return "Page " + juce::String(number); }

private:
    using Values = std::map<juce::String, juce::var>;

    struct Set
    {
        juce::String selector;
        int first = 1;
        int count = 1;
        juce::StringArray valuePaths;
        juce::StringArray leaves; // sorted
        std::set<juce::String> leafSet;
        int shown = 1;
        std::map<int, Values> kept; // by page number
    };

    Set* FindSet(const juce::String& path);
    const Set* FindSet(const juce::String& path) const;
    int PageOfScope(const Set& set, const juce::String& scope) const;
    void Swap(StudioModel& studio, Set& set, juce::StringArray& changedPaths);

    std::vector<Set> m_sets;
    juce::StringArray m_fixedLeafNames;
    juce::String m_configError;
};

} // namespace VantorOrvoCore
