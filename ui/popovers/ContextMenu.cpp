/*
 * Turns a right press on a listed component into a popup menu and passes the choice back to the
 * entry it came from. The press sets a pending mark and posts a message; that message asks the
 * provider for the entries, builds the menu and shows it, and the closing callback decodes the
 * result id. The mark stays set from the press until the popup closes or is dismissed, which
 * blocks a second popup and lets a dismissal cancel one that has not opened yet. The entries must
 * stay as they were while the menu is open, since the result id is an index into them.
 */
#include "ContextMenu.h"

#include <algorithm>

namespace Vantor
{
namespace
{
/** Called by the framework when the popup menu closes; the menu is reached
    through a weak reference and may have been deleted meanwhile. */
void PopupMenuFinishedCallback(int result, ContextMenu* menu)
{
    if (menu != nullptr)
        menu->HandlePopupResult(result);
}
} // namespace

ContextMenu::Header::Header(const juce::String& title) : juce::PopupMenu::CustomComponent(false)
{
    // The title is kept as the component's name, which both painting and measuring read back.
    setName(title);
}

void ContextMenu::Header::paint(juce::Graphics& g)
{
    getLookAndFeel().drawPopupMenuSectionHeader(g, getLocalBounds(), getName());
}

void ContextMenu::Header::getIdealSize(int& idealWidth, int& idealHeight)
{
    getLookAndFeel().getIdealPopupMenuItemSize(getName(), false, -1, idealWidth, idealHeight);
}

ContextMenu::ContextMenu(const juce::Array<juce::Component*>& components, DetailsProvider provider,
                         std::function<void()> beforeOpening,
                         std::function<bool(const juce::MouseEvent&)> eventFilter)
    : m_detailsProvider(std::move(provider)), m_beforeOpening(std::move(beforeOpening)),
      m_eventFilter(std::move(eventFilter))
{
    for (auto* component : components)
    {
        // Nested listening also delivers presses on children, which mouseDown sorts out again by
        // comparing the event's component with this list.
        m_components.add(component);
        if (component != nullptr)
            component->addMouseListener(this, true);
    }
}

ContextMenu::~ContextMenu()
{
    // The decorated components may outlive the menu; they must not call a
    // deleted listener.
    for (auto& component : m_components)
        if (auto* live = component.getComponent())
            live->removeMouseListener(this);
    DismissIfActive();
}

void ContextMenu::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // The filter runs before the button and the component are checked, so it is also asked about
    // left presses and presses on children.
    if (m_eventFilter && !m_eventFilter(event))
        return;
    if (!event.mods.isRightButtonDown())
        return;

    // A press on a child of a listed component does not count.
    const auto listed =
        std::any_of(m_components.begin(), m_components.end(),
                    [&event](const auto& c) { return c.getComponent() == event.eventComponent; });
    // A deleted component reads as null in the list and would match a null event component, hence
    // the separate null test.
    if (!listed || event.eventComponent == nullptr || m_pending)
        return;

    ShowPopupIfNotActive();
}

void ContextMenu::ShowPopupIfNotActive()
{
    // The hook runs before the mark is set, so if it dismisses this menu too, the call finds
    // nothing pending and the popup about to be posted survives.
    if (m_beforeOpening)
        m_beforeOpening();
    m_pending = true;
    juce::MessageManager::callAsync(
        [menu = juce::Component::SafePointer<ContextMenu>(this)]
        {
            if (menu != nullptr)
                menu->OpenPopup();
        });
}

void ContextMenu::DismissIfActive()
{
    if (!m_pending)
        return;
    m_pending = false;
    juce::PopupMenu::dismissAllActiveMenus();
}

juce::PopupMenu ContextMenu::BuildPopupMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());

    const auto addItems = [](juce::PopupMenu& target, const MenuDetails& entry, int firstId)
    {
        // An entry without a callback gives 0, which matches no item because ticks count from 1.
        const auto ticked = entry.getTickedItem ? entry.getTickedItem() : 0;
        const auto count = juce::jmin(entry.items.size(), kMaxItemsPerEntry);
        for (int i = 0; i < count; ++i)
        {
            const auto enabled = entry.isItemEnabled ? entry.isItemEnabled(i) : true;
            target.addItem(firstId + i, entry.items[i], enabled, ticked == i + 1);
        }
    };

    if (m_menuDetails.size() == 1)
    {
        const auto& entry = m_menuDetails.front();
        if (entry.title.isNotEmpty())
            menu.addCustomItem(-1, std::make_unique<Header>(entry.title), nullptr, entry.title);
        addItems(menu, entry, 1);
        return menu;
    }

    for (size_t k = 0; k < m_menuDetails.size(); ++k)
    {
        juce::PopupMenu submenu;
        // Entry 2 starts at id 201, so its third item gets 203, which HandlePopupResult splits
        // back into 2 and 3.
        addItems(submenu, m_menuDetails[k], static_cast<int>(k) * kMenuIdStride + 1);
        menu.addSubMenu(m_menuDetails[k].title, submenu);
    }
    return menu;
}

void ContextMenu::OpenPopup()
{
    // A popup ended before it opened (the tooltip manager hid its menus) stays shut.
    if (!m_pending)
        return;
    if (m_detailsProvider)
        m_menuDetails = m_detailsProvider();
    if (m_menuDetails.empty())
    {
        // Without clearing the mark here, no popup would ever close to clear it, and later presses
        // would be ignored.
        m_pending = false;
        return;
    }

    const auto options =
        juce::PopupMenu::Options()
            .withTargetScreenArea(juce::Rectangle<int>().withPosition(juce::Desktop::getMousePosition()))
            .withParentComponent(getParentComponent())
            .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards)
            .withMaximumNumColumns(1)
            .withStandardItemHeight(24)
            .withMinimumWidth(130);
    BuildPopupMenu().showMenuAsync(
        options, juce::ModalCallbackFunction::forComponent(PopupMenuFinishedCallback, this));
}

void ContextMenu::HandlePopupResult(int result)
{
    // The mark is cleared before the choice is reported, so the callback already finds this menu
    // free to open again.
    DismissIfActive();
    if (result == 0)
        return;

    // Ids of items past the last entry, or of no item, choose nothing.
    const auto entryIndex = result / kMenuIdStride;
    // The header's id of -1 gives index 0 and item number -1, so the test below drops it.
    const auto itemNumber = result % kMenuIdStride;
    if (!juce::isPositiveAndBelow(entryIndex, static_cast<int>(m_menuDetails.size())) || itemNumber < 1)
        return;
    if (const auto& chosen = m_menuDetails[static_cast<size_t>(entryIndex)].onItemChosen)
        chosen(itemNumber);
}
} // namespace Vantor
