#pragma once

#include "CommsManager.h"
#include "PathSubscription.h"
#include "VantorOrvoVmPath.h"

class VantorOrvoStyleManager;

#include <juce_gui_basics/juce_gui_basics.h>

/** The DAW commands the core offers on a layer configuration page, as the rows
    of the key editor's list, with the edited key's command selected. A row the
    user picks goes to the core as the key's command index; an index from the
    core selects its row without being sent back. */
class DawCommandListBoxModel : public juce::ListBoxModel
{
public:
    /** `listBox` and `comms` must outlive the model. */
    DawCommandListBoxModel(juce::ListBox& listBox, CommsManager& comms, const VantorOrvoStyleManager& styles);
    ~DawCommandListBoxModel() override;

    /** Subscribes the command names of the page, dropping those of the previous
        page; an empty path only drops them. */
    void SetPagePath(const VantorOrvoVmPath& pagePath);

    /** Follows the command index of the key, dropping that of the previous key;
        an empty path only drops it. */
    void SetKeyPath(const VantorOrvoVmPath& keyPath);

    int getNumRows() override;
    void paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height,
                          bool rowIsSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& e) override;
    void selectedRowsChanged(int lastRowSelected) override;
    /** Every row is covered by a component that lets only the left button through. */
    juce::Component* refreshComponentForRow(int rowNumber, bool isRowSelected,
                                            juce::Component* existing) override;

    const juce::StringArray& GetCommandNames() const noexcept { return m_commandNames; }
    const PathSubscription& GetListSubscription() const noexcept { return m_listSubscription; }
    const PathSubscription& GetIndexSubscription() const noexcept { return m_indexSubscription; }

    static inline const juce::String kStrPathToDawCommandListExtension{"AvailableDawCommands.ItemString"};
    static inline const juce::String kStrVantorOrvoVmPathPostFixForDawCommandIndex{"CommandIndex.IntValue"};

private:
    void ProcessCommandNames(const TargetedPayload& payload);
    void ProcessCommandIndex(const TargetedPayload& payload);
    void SendSelectedRow();

    juce::ListBox& m_listBox;
    CommsManager& m_comms;
    juce::StringArray m_commandNames;
    VantorOrvoVmPath m_keyPath;
    juce::Font m_rowFont;
    bool m_applyingCoreIndex = false;
    PathSubscription m_listSubscription;
    PathSubscription m_indexSubscription;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DawCommandListBoxModel)
};
