#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Vantor
{
/** Gives a set of components a right-click menu whose entries are worked out
    at the moment of the click. An invisible component: it listens to the mouse
    events of its components and, on a right-button press on one of them, asks
    its provider for the entries and shows a popup menu at the pointer, inside
    its own parent, on a later message. A chosen item is reported to the entry
    it belongs to. Made and owned by a tooltip manager. */
class ContextMenu : public juce::Component
{
public:
    /** One entry: a titled list of items (a submenu when there are several). */
    struct MenuDetails
    {
        juce::String title;
        juce::StringArray items;
        /** 1-based number of the item shown ticked; any other number ticks nothing. */
        std::function<int()> getTickedItem;
        /** Called with the 1-based number of the chosen item. */
        std::function<void(int)> onItemChosen;
        /** Whether the item (0-based) can be chosen; empty means every item can. */
        std::function<bool(int)> isItemEnabled;
    };

    using DetailsProvider = std::function<std::vector<MenuDetails>()>;

    /** The title strip of a menu with one entry; choosing it does nothing. */
    class Header : public juce::PopupMenu::CustomComponent
    {
    public:
        explicit Header(const juce::String& title);
        void paint(juce::Graphics& g) override;
        void getIdealSize(int& idealWidth, int& idealHeight) override;
    };

    /** An item id is the entry index times this plus the item number, so an
        entry holds at most 99 items; further items are left out. */
    static constexpr int kMenuIdStride = 100;
    static constexpr int kMaxItemsPerEntry = kMenuIdStride - 1;

    ContextMenu(const juce::Array<juce::Component*>& components, DetailsProvider provider,
                std::function<void()> beforeOpening,
                std::function<bool(const juce::MouseEvent&)> eventFilter);
    /** Stops listening to the components that still exist, and dismisses a
        pending popup. */
    ~ContextMenu() override;

    void mouseDown(const juce::MouseEvent& event) override;

    /** Calls the before-opening hook and asks for the popup on a later message. */
    void ShowPopupIfNotActive();
    /** Ends a pending popup at once: clears the mark and dismisses every open
        popup menu of the application. Does nothing when none is pending. */
    void DismissIfActive();

    /** The popup menu for the entries as they stand. */
    juce::PopupMenu BuildPopupMenu() const;
    /** What the popup's closing does with its result id (0: nothing chosen). */
    void HandlePopupResult(int result);

    bool IsPending() const noexcept { return m_pending; }
    const std::vector<MenuDetails>& GetMenuDetails() const noexcept { return m_menuDetails; }
    void SetMenuDetails(std::vector<MenuDetails> details) { m_menuDetails = std::move(details); }

private:
    void OpenPopup();

    juce::Array<juce::Component::SafePointer<juce::Component>> m_components;
    std::vector<MenuDetails> m_menuDetails;
    DetailsProvider m_detailsProvider;
    std::function<void()> m_beforeOpening;
    std::function<bool(const juce::MouseEvent&)> m_eventFilter;
    bool m_pending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContextMenu)
};
} // namespace Vantor
