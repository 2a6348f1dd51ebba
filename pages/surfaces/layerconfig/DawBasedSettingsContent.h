#pragma once

#include "CommsManager.h"
#include "DeckAdvancedSettingsArea.h"
#include "DeckFactoryUserToggleRow.h"
#include "DeckFaderSettings.h"
#include "DeckUserBankArea.h"
#include "DeckUserKeyArea.h"
#include "LayerConfigSectionImageComponent.h"
#include "LayerSettingsContentBase.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** What the DAW layer settings of both fader surfaces share: the fader
    settings, key groups with one area per unit (hidden while no unit is
    connected, or while their Factory/User choice or their validity closes
    them), the user bank selector, the Factory/User rows and the advanced
    options, in one column whose height follows what is shown. The keys that
    are shown go to the key editor in group order, unit by unit. */
class DawBasedSettingsContent : public LayerSettingsContentBase,
                                public PacketListener,
                                public juce::ComponentListener
{
public:
    /** One key group: its node name below the layer path ("UserKeys", ...),
        its keys per unit and first key index, title, key names and colour. */
    struct GroupSpec
    {
        juce::String pathName;
        int keysPerUnit = 0;
        int firstKey = 0;
        juce::String title;
        DeckUserKeyArea::NameFunction names;
        bool hasColour = false;
        /** The switch node of its Factory/User row; empty for a group that is always open. */
        juce::String selectionNode;
        /** The group is open while the channel encoder keys are valid. */
        bool followsEncoderValidity = false;
        /** The user bank selector sits above the group's areas. */
        bool hasUserBanks = false;
    };

    struct Spec
    {
        int maxUnits = 1;
        std::vector<GroupSpec> groups;
        /** Below the layer path: the validity that shows the channel encoder group; empty for none. */
        juce::String encoderValidityPath;
        /** Lay out over the parent's width instead of the content's own. */
        bool widthFromParent = false;
    };

    /** The controls reach the core through the context's comms manager. */
    DawBasedSettingsContent(const VantorOrvoVmPath& path, const juce::String& deviceCountPath, Spec spec,
                            const VantorOrvo::PageContext& context);
    ~DawBasedSettingsContent() override;

    /** The container walk, the hidden key areas (units not connected, groups closed) last: the
        core answers in order, and the page shows once the answers of what it shows are in. */
    void RegisterChildren() const override;

    int GetContentHeight() const override;
    void SetAutoScrollToYCallback(AutoScrollCallback callback) override;
    void ReleaseKeyEditor() override { m_keyEditor = nullptr; }
    void ProcessPayload(const TargetedPayload& payload) override;
    void componentVisibilityChanged(juce::Component& component) override;

    /** Hands the keys of the shown areas to the key editor, group by group, unit by unit. */
    void RebuildCycleableList();

    void paint(juce::Graphics& g) override;
    void resized() override;

    int GetUnitCount() const noexcept { return m_unitCount; }
    int GetNumGroups() const noexcept { return (int)m_groups.size(); }
    int GetMaxUnits() const noexcept { return m_spec.maxUnits; }
    DeckUserKeyArea& GetArea(int group, int unit) const { return *m_groups[(size_t)group].areas[unit]; }
    LayerConfigSectionImageComponent& GetHeader(int group) const { return *m_groups[(size_t)group].header; }
    DeckFactoryUserToggleRow* GetFactoryUserRow(int group) const { return m_groups[(size_t)group].row.get(); }
    LayerConfigSectionImageComponent& GetFaderHeader() const { return *m_faderHeader; }
    LayerConfigSectionImageComponent& GetAdvancedHeader() const { return *m_advancedHeader; }
    DeckUserBankArea& GetUserBankArea() const { return *m_userBanks; }
    DeckFaderSettings& GetFaderSettings() const { return *m_faderSettings; }
    DeckAdvancedSettingsArea& GetAdvancedArea() const { return *m_advancedArea; }
    const juce::Array<DeckCustomisableKey*>& GetCycleableKeys() const noexcept { return m_cycleableKeys; }

private:
    struct Group
    {
        GroupSpec spec;
        std::unique_ptr<LayerConfigSectionImageComponent> header;
        juce::OwnedArray<DeckUserKeyArea> areas;
        std::unique_ptr<DeckFactoryUserToggleRow> row;
        bool selected = false;
        juce::int64 selectionTarget = 0;
    };

    bool IsOpen(const Group& group) const;
    /** The height of one unit slot of the group: its keys and a caption line. */
    static int SlotHeight(const Group& group) { return group.spec.keysPerUnit * 38 + 38; }
    /** The units laid out and counted: never more than there are areas, never below 0. */
    int Units() const noexcept { return juce::jlimit(0, m_spec.maxUnits, m_unitCount); }
    int FaderSectionsHeight() const;
    int AdvancedHeight() const;
    void UpdateAreas();

    Spec m_spec;
    CommsManager& m_comms;
    CommandSelectionViewContainer* m_keyEditor;
    VantorOrvoVmPath m_path;
    std::unique_ptr<LayerConfigSectionImageComponent> m_faderHeader;
    std::unique_ptr<LayerConfigSectionImageComponent> m_advancedHeader;
    std::unique_ptr<DeckUserBankArea> m_userBanks;
    std::vector<Group> m_groups;
    std::unique_ptr<DeckAdvancedSettingsArea> m_advancedArea;
    std::unique_ptr<DeckFaderSettings> m_faderSettings;
    juce::Font m_captionFont;
    bool m_encoderValid = false;
    int m_unitCount = 0;
    juce::int64 m_deviceCountTarget = 0;
    juce::int64 m_encoderValidityTarget = 0;
    juce::Array<DeckCustomisableKey*> m_cycleableKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DawBasedSettingsContent)
};
