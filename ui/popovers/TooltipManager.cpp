/*
 * Builds popovers and context menus for anchors, keeps them in owning lists and switches them as
 * one help-mode value changes. Help popovers are also found through two side tables: one maps an
 * anchor to its popovers, the other holds the texts of those whose content is not made yet. Text
 * updates go through the anchor table, then either rewrite the waiting texts or change the
 * finished content. Both tables hold plain pointers into the help list, so an entry has to go no
 * later than its popover.
 */
#include "TooltipManager.h"

#include <algorithm>
#include <optional>

namespace Vantor
{
TooltipManager::TooltipManager()
{
    m_helpMode.addListener(this);
}

TooltipManager::~TooltipManager()
{
    // Menus go first: each one's opening callback captures this manager and walks the popover
    // lists, and each is drawn with the manager's look.
    DeleteBackwards(m_contextMenus);
    DeleteAllPopovers();
    m_helpMode.removeListener(this);
}

void TooltipManager::ApplyPopoverShadow(Popover& popover)
{
    // Only the colour departs from a new popover's defaults: alpha 0x80 is about half opaque,
    // where the default 0xB2 is about 70 percent.
    popover.m_hasShadow = true;
    popover.m_shadowMargin = 20;
    popover.m_shadow = juce::DropShadow(juce::Colour(0x80000000), 10, {0, 5});
}

void TooltipManager::DeleteAllPopovers()
{
    // The tables are emptied before the popovers die, so that no lookup can return a pointer to a
    // deleted one.
    m_helpByAnchor.clear();
    m_pendingHelp.clear();
    DeleteBackwards(m_helpPopovers);
    DeleteBackwards(m_valuePopovers);
    DeleteBackwards(m_popovers);
}

void TooltipManager::HideAllPopovers()
{
    for (auto* list : {&m_popovers, &m_valuePopovers, &m_helpPopovers})
        for (auto* popover : *list)
            popover->Hide();
}

void TooltipManager::HideOthers(juce::OwnedArray<Popover>& list, Popover* opening)
{
    // The popover being opened is skipped; passing null as the opening one hides the whole list.
    for (auto* popover : list)
        if (popover != opening)
            popover->Hide();
}

Popover* TooltipManager::AddPopover(juce::Component& anchor, std::unique_ptr<Popover::Content> content,
                                    juce::Component& parent, Popover::Position position)
{
    // Popovers in this list get no hide-others function and are not switched by help mode, so
    // opening one leaves its siblings as they are.
    auto* popover = m_popovers.add(std::make_unique<Popover>(anchor, std::move(content), position));
    parent.addChildComponent(*popover);
    return popover;
}

Popover* TooltipManager::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                        const HelpPopoverContent::HelpDetails& details, int extraWidth,
                                        Popover::Position position, bool)
{
    // Made as it first opens, with the texts given last by then.
    auto pending = std::make_shared<PendingHelp>(PendingHelp{details, {}});
    // The maker and the pending table share one PendingHelp object. A later text update writes
    // into that object, and the maker reads it only when it runs; a provider, if set, wins over
    // the stored details.
    Popover::ContentMaker makeContent = [pending, extraWidth]() -> std::unique_ptr<Popover::Content>
    {
        return std::make_unique<HelpPopoverContent>(
            pending->provider ? pending->provider() : pending->details, extraWidth);
    };
    auto* popover = m_helpPopovers.add(std::make_unique<Popover>(anchor, std::move(makeContent), position));
    m_pendingHelp.emplace(popover, std::move(pending));
    IndexHelpPopover(*popover);
    parent.addChildComponent(*popover);

    popover->SetHideOtherPopoversFunction([this](Popover* opening) { HideOthers(m_helpPopovers, opening); });
    popover->SetArrowSize(10);
    popover->m_isPlaced = false;
    ApplyPopoverShadow(*popover);
    popover->setEnabled(false);
    return popover;
}

Popover* TooltipManager::AddCommsValuePopover(
    juce::Component& parent, juce::Component& anchor, const juce::Value& numberValue,
    const juce::Value& unitsValue, const juce::Value& titleValue, ValuePopoverContent::TextSender textSender,
    const juce::Value& displayTextValue, ValuePopoverContent::ValueToText valueToText,
    ValuePopoverContent::TextToValue textToValue, const juce::String& allowedCharacters, int maxCharacters,
    float, float, int valueWidth, Popover::Position position, bool)
{
    // The content is made as the popover first opens (or is asked for it): it takes up its values
    // then in any case, and a page's hundreds of closed ones cost nothing more.
    Popover::ContentMaker makeContent =
        [numberValue, unitsValue, titleValue, valueToText = std::move(valueToText),
         textToValue = std::move(textToValue), textSender = std::move(textSender), displayTextValue,
         allowedCharacters, maxCharacters, valueWidth]() -> std::unique_ptr<Popover::Content>
    {
        // Copies of a juce::Value refer to the same source, so a change made between adding the
        // popover and its first opening is seen by the content made here.
        return std::make_unique<ValuePopoverContent>(numberValue, unitsValue, titleValue, valueToText,
                                                     textToValue, textSender, displayTextValue,
                                                     allowedCharacters, maxCharacters, valueWidth);
    };
    auto* popover = m_valuePopovers.add(std::make_unique<Popover>(anchor, std::move(makeContent), position));
    popover->SetHideOtherPopoversFunction([this](Popover* opening) { HideOthers(m_valuePopovers, opening); });
    ApplyPopoverShadow(*popover);
    // One made while help mode is on stays quiet until it ends, as the others do.
    popover->setEnabled(!static_cast<bool>(m_helpMode.getValue()));
    parent.addChildComponent(*popover);
    return popover;
}

ContextMenu* TooltipManager::AddContextMenuToComponent(const juce::Array<juce::Component*>& components,
                                                       ContextMenu::DetailsProvider provider,
                                                       juce::Component& parent)
{
    // Help mode is read at each opening, not when the menu is added, so a menu follows later
    // switches of the mode.
    auto beforeOpening = [this]
    {
        if (static_cast<bool>(m_helpMode.getValue()))
            HideOthers(m_helpPopovers, nullptr);
        else
            HideOthers(m_valuePopovers, nullptr);
    };
    auto* menu = m_contextMenus.add(
        std::make_unique<ContextMenu>(components, std::move(provider), std::move(beforeOpening),
                                      std::function<bool(const juce::MouseEvent&)>()));
    menu->setLookAndFeel(&m_lookAndFeel);
    parent.addChildComponent(*menu);
    return menu;
}

void TooltipManager::RemovePopover(Popover* popover)
{
    if (popover == nullptr)
        return;
    for (auto* list : {&m_popovers, &m_valuePopovers, &m_helpPopovers})
        if (list->contains(popover))
        {
            // The tables are cleaned while the popover is still alive, because finding its entry
            // asks it for its anchor.
            if (list == &m_helpPopovers)
                ForgetHelpPopover(*popover);
            list->removeObject(popover, true);
            // A popover sits in one list only, so the search ends with the first hit.
            return;
        }
}

void TooltipManager::RemoveContextMenu(ContextMenu* menu)
{
    if (menu != nullptr && m_contextMenus.contains(menu))
        m_contextMenus.removeObject(menu, true);
}

void TooltipManager::HideContextMenus()
{
    for (auto* menu : m_contextMenus)
        menu->DismissIfActive();
}

void TooltipManager::UpdateAllHelpText(juce::Component* anchor,
                                       const HelpPopoverContent::HelpDetails& details)
{
    if (anchor == nullptr)
        return;
    // In the order they were added, as a walk down the list would reach them.
    for (auto* popover : HelpPopoversOf(*anchor))
    {
        // The new details are written through the shared pointer, so the waiting maker sees them.
        // The empty provider replaces any earlier one, which would otherwise win over these
        // details.
        if (!popover->HasContent())
            if (const auto pending = m_pendingHelp.find(popover); pending != m_pendingHelp.end())
            {
                *pending->second = {details, {}};
                continue;
            }
        if (auto* content = dynamic_cast<HelpPopoverContent*>(popover->GetContent()))
            content->SetHelpDetails(details);
    }
}

void TooltipManager::UpdateAllHelpText(juce::Component* anchor, HelpDetailsProvider provider)
{
    if (anchor == nullptr || !provider)
        return;
    std::optional<HelpPopoverContent::HelpDetails> worked;
    for (auto* popover : HelpPopoversOf(*anchor))
    {
        if (!popover->HasContent())
            if (const auto pending = m_pendingHelp.find(popover); pending != m_pendingHelp.end())
            {
                // Only stored here, not run; the provider, and whatever it captures, must
                // therefore stay usable until the popover opens or is deleted.
                pending->second->provider = provider;
                continue;
            }
        if (auto* content = dynamic_cast<HelpPopoverContent*>(popover->GetContent()))
        {
            // The provider runs at most once per call, and only if some popover already has its
            // content. With three popovers on the anchor, two of them made, it runs once and both
            // get the same result.
            if (!worked)
                worked = provider();
            content->SetHelpDetails(*worked);
        }
    }
}

void TooltipManager::CreateHelpGroup(juce::Component& anchor, const juce::Array<juce::Component*>& members)
{
    // Reaches only the help popovers present on the anchor now; one added later needs another call
    // to listen to the members.
    for (auto* popover : HelpPopoversOf(anchor))
        for (auto* member : members)
            if (member != nullptr)
                popover->ListenToGroupMember(*member);
}

juce::Array<Popover*> TooltipManager::HelpPopoversOf(const juce::Component& anchor) const
{
    juce::Array<Popover*> found;
    const auto range = m_helpByAnchor.equal_range(&anchor);
    for (auto it = range.first; it != range.second; ++it)
        found.add(it->second);
    // The hash table promises no order of adding, so the position in the owning list decides:
    // popovers at positions 4 and 1 come out as 1, then 4. The usual single popover skips the sort
    // and its linear index searches.
    if (found.size() > 1)
        std::sort(found.begin(), found.end(),
                  [this](Popover* a, Popover* b)
                  { return m_helpPopovers.indexOf(a) < m_helpPopovers.indexOf(b); });
    return found;
}

void TooltipManager::IndexHelpPopover(Popover& popover)
{
    m_helpByAnchor.emplace(&popover.GetAnchor(), &popover);
}

void TooltipManager::ForgetHelpPopover(Popover& popover)
{
    m_pendingHelp.erase(&popover);
    // One anchor can have several popovers, so erasing by key would drop its siblings too; the
    // loop looks for this popover's own entry.
    const auto range = m_helpByAnchor.equal_range(&popover.GetAnchor());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &popover)
        {
            // Erasing invalidates the iterator, so the loop must not go on after it.
            m_helpByAnchor.erase(it);
            return;
        }
}

void TooltipManager::valueChanged(juce::Value& value)
{
    // Compares the underlying source, since the Value handed to a listener need not be the member
    // object itself.
    if (!value.refersToSameSourceAs(m_helpMode))
        return;
    const bool helpMode = value.getValue();
    // The two lists always get opposite states, while the general popovers are left alone.
    for (auto* popover : m_valuePopovers)
        popover->setEnabled(!helpMode);
    for (auto* popover : m_helpPopovers)
        popover->setEnabled(helpMode);
}
} // namespace Vantor
