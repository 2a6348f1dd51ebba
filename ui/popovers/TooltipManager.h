#pragma once

#include "ContextMenu.h"
#include "HelpPopoverContent.h"
#include "Popover.h"
#include "TooltipsLookAndFeel.h"
#include "ValuePopoverContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace Vantor
{
/** Makes and owns the floating helpers of one part of the interface: help
    popovers, value popovers, popovers with any other content, and right-click
    context menus. Not a singleton: a page, panel or section holds one by value
    and passes it to the children that attach popovers to their controls. Each
    popover and menu is owned by its list and is at the same time an invisible
    child of the parent given when it was made. The help-mode value decides
    whether help popovers (help mode on) or value popovers (help mode off)
    react; all context menus share the manager's look. */
class TooltipManager : public juce::Value::Listener
{
public:
    TooltipManager();
    ~TooltipManager() override;

    /** A popover with any content; it keeps every default of a new popover. */
    Popover* AddPopover(juce::Component& anchor, std::unique_ptr<Popover::Content> content,
                        juce::Component& parent, Popover::Position position);

    /** A help popover on the anchor, with an arrow and a shadow, added to the
        parent as an invisible child; disabled, so that while it follows its
        enablement it reacts only in help mode. Opening it closes the other help
        popovers of this manager. The flag has no effect. */
    Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                            const HelpPopoverContent::HelpDetails& details, int extraWidth,
                            Popover::Position position, bool flag = false);

    /** A value popover on the anchor, without an arrow and with a shadow, added to
        the parent as an invisible child. With a text sender the typed text goes
        to it, otherwise into the number value. Opening it closes the other value
        popovers of this manager. Its content is made when it first opens or is asked for.
        The two floats and the flag have no effect. */
    Popover* AddCommsValuePopover(juce::Component& parent, juce::Component& anchor,
                                  const juce::Value& numberValue, const juce::Value& unitsValue,
                                  const juce::Value& titleValue, ValuePopoverContent::TextSender textSender,
                                  const juce::Value& displayTextValue,
                                  ValuePopoverContent::ValueToText valueToText,
                                  ValuePopoverContent::TextToValue textToValue,
                                  const juce::String& allowedCharacters, int maxCharacters, float unusedA,
                                  float unusedB, int valueWidth, Popover::Position position,
                                  bool flag = false);

    /** A right-click menu on the components, whose entries the provider gives
        at each opening, drawn in this manager's look and added to the parent as
        an invisible child. Opening it first closes this manager's help popovers
        in help mode and its value popovers otherwise. */
    ContextMenu* AddContextMenuToComponent(const juce::Array<juce::Component*>& components,
                                           ContextMenu::DetailsProvider provider, juce::Component& parent);

    /** Ends every pending context menu of this manager, dismissing every open
        popup menu of the application once per such menu. */
    void HideContextMenus();

    /** Gives every help popover on the anchor the new texts; a null anchor changes nothing. */
    void UpdateAllHelpText(juce::Component* anchor, const HelpPopoverContent::HelpDetails& details);

    using HelpDetailsProvider = std::function<HelpPopoverContent::HelpDetails()>;
    /** As UpdateAllHelpText, with the texts worked out by `provider` only when a help popover on
        the anchor opens (or its content is asked for), the latest provider given standing until
        then: a page fills its controls' texts in with names that arrive one by one, and most of
        them are never read. A popover already made takes the texts at once. */
    void UpdateAllHelpText(juce::Component* anchor, HelpDetailsProvider provider);

    /** Pointing at any member opens the anchor's help popovers as pointing at the anchor does. */
    void CreateHelpGroup(juce::Component& anchor, const juce::Array<juce::Component*>& members);

    /** The help popovers on the anchor, in the order they were added. */
    juce::Array<Popover*> HelpPopoversOf(const juce::Component& anchor) const;

    /** Deletes the popover if one of the lists holds it (its owner is going away and
        its anchor with it); any other pointer changes nothing. */
    void RemovePopover(Popover* popover);
    /** Deletes the context menu if the list holds it. */
    void RemoveContextMenu(ContextMenu* menu);

    /** Runs the hide sequence on every popover of every list. */
    void HideAllPopovers();
    /** Deletes every popover of every list, removing each from its parent. */
    void DeleteAllPopovers();

    juce::Value& GetHelpModeValue() noexcept { return m_helpMode; }
    const juce::OwnedArray<Popover>& GetPopovers() const noexcept { return m_popovers; }
    const juce::OwnedArray<Popover>& GetValuePopovers() const noexcept { return m_valuePopovers; }
    const juce::OwnedArray<Popover>& GetHelpPopovers() const noexcept { return m_helpPopovers; }
    const juce::OwnedArray<ContextMenu>& GetContextMenus() const noexcept { return m_contextMenus; }
    TooltipsLookAndFeel& GetLookAndFeel() noexcept { return m_lookAndFeel; }

    void valueChanged(juce::Value& value) override;

private:
    static void HideOthers(juce::OwnedArray<Popover>& list, Popover* opening);
    template <typename Item> static void DeleteBackwards(juce::OwnedArray<Item>& list)
    {
        for (int i = list.size(); --i >= 0;)
            list.remove(i, true);
    }
    static void ApplyPopoverShadow(Popover& popover);

    /** Adds or forgets a help popover in the index by anchor. */
    void IndexHelpPopover(Popover& popover);
    void ForgetHelpPopover(Popover& popover);

    // Declared first so that it outlives the menus drawn with it.
    TooltipsLookAndFeel m_lookAndFeel;
    juce::Value m_helpMode{juce::var(false)};
    juce::OwnedArray<Popover> m_popovers;
    juce::OwnedArray<Popover> m_valuePopovers;
    juce::OwnedArray<Popover> m_helpPopovers;
    juce::OwnedArray<ContextMenu> m_contextMenus;
    /** What a help popover whose content is not made yet is to show. */
    struct PendingHelp
    {
        HelpPopoverContent::HelpDetails details;
        HelpDetailsProvider provider;
    };
    std::unordered_map<const Popover*, std::shared_ptr<PendingHelp>> m_pendingHelp;
    /** The help popovers of each anchor: a page refreshes the texts of its controls one anchor at
        a time, thousands of times as it is built, and holds a few hundred help popovers. */
    std::unordered_multimap<const juce::Component*, Popover*> m_helpByAnchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TooltipManager)
};
} // namespace Vantor
