#pragma once

#include "CommsManager.h"
#include "KeyboardMacroRow.h"
#include "PathSubscription.h"
#include "VantorOrvoVmPath.h"

class VantorOrvoStyleManager;

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The keyboard macro of one key: its rows under the headers "Delay" and
    "Keyboard Command", one entry row for the next keystroke and "CLEAR ALL".

    The macro travels as one keystroke array under the key's path. The editor
    sends the whole list on every change (the entry row's keystroke included)
    and rebuilds its rows from the array the core sends back. It sends nothing
    for a key until that key's own array has arrived, so that rows shown for
    another key never overwrite this one's macro.

    The macro itself is kept as plain entries; row components exist only for
    the rows in sight (and a few either side), and are handed to other rows as
    the list scrolls, so that a macro of the most rows arrives within a frame. */
class KeyboardMacroView : public juce::Component, public juce::Button::Listener
{
public:
    /** `comms` and `styles` must outlive the view. */
    KeyboardMacroView(CommsManager& comms, const VantorOrvoStyleManager& styles);
    ~KeyboardMacroView() override;

    /** Points the editor at a key: its rows are cleared and the key's array
        subscribed; an empty path only drops the subscription. */
    void SetKeyPath(const VantorOrvoVmPath& keyPath);

    /** Appends a row for the keystroke (not for key code 0, nor at the row limit). */
    void AppendKeypress(const Vantor::KeyStroke& stroke, int delayMs);

    /** Sends the rows and the entry row's keystroke to the key, once the key's array has arrived. */
    void SendKeypressData();

    /** Modifier keys changed while the mouse was outside the rows: the row whose command field
        has the focus captures them. */
    void ModifierKeysChangedElsewhere(const juce::ModifierKeys& modifiers);

    /** Handles the key's keystroke array. */
    void ProcessKeyCommandArray(const TargetedPayload& payload);

    int GetNumRows() const noexcept { return (int)m_entries.size(); }
    /** The component showing the row at `index`, or null while that row is out of sight. */
    KeyboardMacroRow* GetRow(int index) const noexcept;
    /** The row components that exist now, the entry row not counted. */
    int GetNumRowComponents() const noexcept { return (int)m_shownRows.size(); }
    /** The entry row, built here if nothing needed it yet. */
    KeyboardMacroRow& GetEntryRow() { return EntryRow(); }
    /** Whether the entry row has been built: it is built when the view is first pointed at a key
        or shown, since its text fields keep the framework's desktop mouse timer running while
        they exist. */
    bool HasEntryRow() const noexcept { return m_entryRow != nullptr; }
    juce::TextButton& GetClearAllButton() noexcept { return m_clearAllButton; }
    juce::Viewport& GetViewport() noexcept { return m_viewport; }
    const VantorOrvoVmPath& GetKeyPath() const noexcept { return m_keyPath; }
    bool HasKeyArrayArrived() const noexcept { return m_arrayArrived; }
    const PathSubscription& GetSubscription() const noexcept { return m_subscription; }

    void paint(juce::Graphics& g) override;
    void focusGained(juce::Component::FocusChangeType cause) override;
    void visibilityChanged() override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    static constexpr int kRowHeight = 28;
    static constexpr int kScrollBarThickness = 10;
    /** Rows built beyond each edge of the visible part, so that a small scroll needs no new row. */
    static constexpr int kRowsBeyondSight = 4;
    static inline const juce::String kEntryPlaceholder{"Type your command here..."};
    static inline const juce::String kLimitPlaceholder{"MAXIMUM ENTRIES REACHED!"};

private:
    /** One row of the macro, whether or not a component shows it. */
    struct Entry
    {
        Vantor::KeyStroke stroke;
        int delayMs = 0;
        bool delayShown = true;
    };

    /** A row component and the row it shows. */
    struct ShownRow
    {
        std::unique_ptr<KeyboardMacroRow> row;
        int index = -1;
    };

    /** Tells the view whenever the part of the rows in sight moves. */
    class RowsViewport : public juce::Viewport
    {
    public:
        std::function<void()> onVisibleAreaChanged;
        void visibleAreaChanged(const juce::Rectangle<int>&) override;
    };

    juce::String KeyCommandPath() const;
    void ClearRows();
    /** A row for the keystroke (none for key code 0, nor at the row limit), not yet laid out. */
    void AddRow(const Vantor::KeyStroke& stroke, int delayMs);
    KeyboardMacroRow& EntryRow();
    void UpdateEntryRowState();
    /** Builds, hands over or drops row components so that the rows in sight have one;
        `refresh` also shows the entries' values again in rows that kept their place. */
    void UpdateShownRows(bool refresh);
    void ShowEntry(KeyboardMacroRow& row, int index, bool sameRow);
    /** Takes a row component's edit into its entry. */
    void StoreRow(const KeyboardMacroRow& row);

    CommsManager& m_comms;
    const VantorOrvoStyleManager& m_styles;
    juce::Font m_font;
    RowsViewport m_viewport;
    juce::Component m_rowsContainer;
    std::vector<Entry> m_entries;
    std::vector<ShownRow> m_shownRows;
    std::unique_ptr<KeyboardMacroRow> m_entryRow;
    LeftClickTextButton m_clearAllButton{"CLEAR ALL"};
    VantorOrvoVmPath m_keyPath;
    const int m_rowLimit = 2000;
    bool m_arrayArrived = false;
    PathSubscription m_subscription;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyboardMacroView)
};
