#pragma once

#include "PacketListener.h"
#include "TextButtonLookAndFeel.h"
#include "VantorImageButton.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>

class CommsManager;

/** One row of the collapsed plug-in list: a dot that marks the track's primary
    plug-in and the plug-in's name, which selects it for the strip. */
class CollapsedPluginListItem : public juce::Component
{
public:
    using Action = std::function<void(int rowIndex)>;

    CollapsedPluginListItem(int rowIndex, const juce::String& text, const juce::Image& dot, Action select,
                            Action makePrimary);

    void resized() override;

    int GetRowIndex() const noexcept { return m_rowIndex; }
    VantorImageButton& GetDot() noexcept { return m_dot; }
    juce::TextButton& GetName() noexcept { return m_name; }

private:
    juce::Rectangle<int> m_icon;
    Action m_select, m_makePrimary;
    VantorImageButton m_dot;
    juce::TextButton m_name;
    int m_rowIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CollapsedPluginListItem)
};

/** The plug-ins of the strip's DAW track, shown in the expanded meter section in
    place of its routing area while the mixer shows tracks' plug-ins collapsed:
    one row per name the core lists, the visible plug-in highlighted and scrolled
    into view, the primary one marked. Clicks only send; the rows follow the core. */
class CollapsedPluginList : public juce::Viewport, public PacketListener
{
public:
    static constexpr int kRowHeight = 21;
    /** A row is built for each plug-in the core lists: more than any track holds. */
    static constexpr int kMaxRows = 100;
    static constexpr int kScrollBarThickness = 5;
    static constexpr int kScrollMargin = 10;

    CollapsedPluginList(const VantorOrvoVmPath& slotPath, CommsManager& comms, const juce::Font& font);
    ~CollapsedPluginList() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void resized() override;

    int GetNumRows() const noexcept { return m_rows.size(); }
    CollapsedPluginListItem* GetRow(int index) const noexcept { return m_rows[index]; }
    juce::Component& GetContent() noexcept { return m_content; }
    const juce::StringArray& GetDisplayStrings() const noexcept { return m_strings; }
    int GetVisibleIndex() const noexcept { return m_visibleIndex; }
    int GetSelectedIndex() const noexcept { return m_selectedIndex; }
    int GetPrimaryIndex() const noexcept { return m_primaryIndex; }
    TextButtonLookAndFeel& GetLook() noexcept { return m_look; }

private:
    void RebuildRows(const juce::StringArray& strings);
    void UpdateListLayout();
    void UpdateListSelection();
    void UpdateTrackPrimarySelection();
    void UpdateSelectedTextColour();
    void Select(int rowIndex);
    void MakePrimary(int rowIndex);
    void SendInt(const juce::String& path, int value);

    CommsManager& m_comms;
    VantorOrvoVmPath m_listPath;
    juce::String m_selectedPath, m_primaryPath;
    juce::int64 m_outputValidId = 0, m_stringsId = 0, m_visibleId = 0, m_primaryId = 0, m_selectedId = 0;
    juce::Font m_font;
    TextButtonLookAndFeel m_look;
    juce::Image m_dot;
    juce::Component m_content;
    juce::OwnedArray<CollapsedPluginListItem> m_rows;
    juce::StringArray m_strings;
    int m_visibleIndex = -1, m_selectedIndex = -1, m_primaryIndex = -1;
    bool m_hasSelection = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CollapsedPluginList)
};
