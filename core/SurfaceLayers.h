#pragma once

#include "StudioBehaviour.h"

#include <map>
#include <set>
#include <vector>

namespace VantorOrvoCore
{

/** The layers of the fader surfaces' pages. Each page has a few layers, each with a header
    ("LayerHeaders[j]": selection, transport master, layering target and the layer option that
    follows from it) and one set of layer-specific values of which the page shows the selected
    layer's:
    - invoking a header's "IsSelected.SendPressRelease" selects its layer: the values of the
      layer that was selected are kept aside and those of the new one brought in, and
      "SelectedLayerOption" and the validities follow the new layer's option;
    - a layering target names one of the control setup's DAW rows (or none, or the plug-in
      mixer); the targets' names and the layer options follow the rows' DAW types;
    - the values of the keys are kept per user bank as well;
    - "Revert.SendPressRelease" of a header gives that layer its starting values again, keeping
      its target;
    - the page's transport-master switch makes the selected layer the only transport master.

    Configured from the studio data (see core/data/README.md):
        { "kind": "surfaceLayers", "pages": [...], "layerCount": 3, "dawRows": [...],
          "targetNames": [...], "unsetDawName": "...", "optionByDawType": [...],
          "pluginMixerOption": 7, "unknownOption": 6, "layerValues": [...], "bankValues": [...],
          "fixedLeaves": [...], "userBank": "...", "transportMaster": "...",
          "optionSets": {...}, "validity": [...] }
*/
class SurfaceLayers : public StudioBehaviour
{
public:
    explicit SurfaceLayers(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** A layer's values are kept in the scope "Layer N" (from 1), its keys' values per user bank
        in "Layer N Bank B". */
    bool KeepsLeaf(const juce::String& path) const override;
    bool HasScope(const juce::String& scope, const juce::String& path) const override;
    void GetKeptValues(const StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                       std::vector<KeptValue>& values) const override;
    void SetKeptValue(StudioModel& studio, const KeptValue& value, juce::StringArray& changedPaths) override;
    void ResetKeptValues(StudioModel& studio, const std::function<bool(const juce::String&)>& wanted,
                         juce::StringArray& changedPaths) override;

private:
    using Values = std::map<juce::String, juce::var>;

    struct ValidityRule
    {
        juce::StringArray nodePatterns;
        juce::Array<int> validOptions;
    };

    struct Page
    {
        juce::String path;
        int selected = 0;
        int bank = 0;
        juce::StringArray layerLeaves;
        juce::StringArray targetLeaves; // by layer: what each layer's header targets
        juce::StringArray bankLeaves;
        std::vector<juce::StringArray> validityLeaves; // by rule
        std::vector<Values> layerStore;                // by layer
        std::vector<std::map<int, Values>> bankStore;  // by layer, then bank
        std::set<juce::String> layerLeafSet;
        std::set<juce::String> bankLeafSet;
        juce::Array<int> banks; // the user bank numbers
    };

    /** Where a kept value lives: its page, layer and (for a key's value) bank; null page when the
        leaf or the scope is not one of this behaviour's. */
    struct Place
    {
        Page* page = nullptr;
        int layer = -1;
        int bank = -1; // -1 for a layer's value
    };
    Place FindPlace(const juce::String& scope, const juce::String& path) const;
    static juce::String LayerScope(int layer) { return "Layer " + juce::String(layer + 1); }
    static juce::String BankScope(int layer, int bank)
    {
        return LayerScope(layer) + " Bank " + juce::String(bank);
    }

    juce::String HeaderLeaf(const Page& page, int layer, const juce::String& leaf) const;
    int LayerOfHeaderCommand(const Page& page, const juce::String& commandPath, juce::String& command) const;

    int DawTypeOfRow(const StudioModel& studio, int row) const;
    juce::String NameOfRow(const StudioModel& studio, int row) const;
    int OptionForTarget(const StudioModel& studio, int target) const;
    int CurrentBank(const StudioModel& studio, const Page& page) const;

    void UpdateTargetNames(StudioModel& studio, const Page& page, juce::StringArray& changed);
    void UpdateOption(StudioModel& studio, const Page& page, int layer, juce::StringArray& changed);
    void ApplyValidity(StudioModel& studio, const Page& page, int option, juce::StringArray& changed);
    void Select(StudioModel& studio, Page& page, int layer, juce::StringArray& changed);
    void Revert(StudioModel& studio, Page& page, int layer, juce::StringArray& changed);
    void SwapBank(StudioModel& studio, Page& page, juce::StringArray& changed);
    void FollowTransportMaster(StudioModel& studio, const Page& page, juce::StringArray& changed);

    static void Save(const StudioModel& studio, const juce::StringArray& leaves, Values& store);
    static void Load(StudioModel& studio, const juce::StringArray& leaves, const Values& store,
                     juce::StringArray& changed);

    int m_layerCount = 3;
    juce::StringArray m_dawRows;
    juce::StringArray m_targetNames;
    juce::String m_unsetDawName;
    juce::Array<int> m_optionByDawType;
    int m_pluginMixerOption = 7;
    int m_unknownOption = 6;
    juce::StringArray m_layerValuePatterns;
    juce::StringArray m_bankValuePatterns;
    juce::StringArray m_fixedLeafNames;
    juce::String m_userBankLeaf;
    juce::String m_transportMasterNode;
    std::vector<ValidityRule> m_validityRules;
    std::vector<Page> m_pages;
    juce::String m_configError;
};

} // namespace VantorOrvoCore
