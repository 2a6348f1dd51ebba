#include "TooltipManager.h"

namespace Vantor
{
TooltipManager::TooltipManager()
{
    m_helpMode.addListener(this);
}

TooltipManager::~TooltipManager()
{
    DeleteAllPopovers();
    m_helpMode.removeListener(this);
}

void TooltipManager::DeleteBackwards(juce::OwnedArray<Popover>& list)
{
    for (int i = list.size(); --i >= 0;)
        list.remove(i, true);
}

void TooltipManager::DeleteAllPopovers()
{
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
    for (auto* popover : list)
        if (popover != opening)
            popover->Hide();
}

Popover* TooltipManager::AddPopover(juce::Component& anchor, std::unique_ptr<Popover::Content> content,
                                    juce::Component& parent, Popover::Position position)
{
    auto* popover = m_popovers.add(std::make_unique<Popover>(anchor, std::move(content), position));
    parent.addChildComponent(*popover);
    return popover;
}

Popover* TooltipManager::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                        const HelpPopoverContent::HelpDetails& details, int extraWidth,
                                        Popover::Position position, bool)
{
    auto content = std::make_unique<HelpPopoverContent>(details, extraWidth);
    auto* popover = m_helpPopovers.add(std::make_unique<Popover>(anchor, std::move(content), position));
    parent.addChildComponent(*popover);

    popover->SetHideOtherPopoversFunction([this](Popover* opening) { HideOthers(m_helpPopovers, opening); });
    popover->SetArrowSize(10);
    popover->m_isPlaced = false;
    popover->m_hasShadow = true;
    popover->m_shadowMargin = 20;
    popover->m_shadow = juce::DropShadow(juce::Colour(0x80000000), 10, {0, 5});
    popover->setEnabled(false);
    return popover;
}

void TooltipManager::UpdateAllHelpText(juce::Component* anchor, const HelpPopoverContent::HelpDetails& details)
{
    if (anchor == nullptr)
        return;
    for (auto* popover : m_helpPopovers)
        if (&popover->GetAnchor() == anchor)
            if (auto* content = dynamic_cast<HelpPopoverContent*>(popover->GetContent()))
                content->SetHelpDetails(details);
}

void TooltipManager::CreateHelpGroup(juce::Component& anchor, const juce::Array<juce::Component*>& members)
{
    for (auto* popover : m_helpPopovers)
    {
        if (&popover->GetAnchor() != &anchor)
            continue;
        for (auto* member : members)
        {
            if (member == nullptr)
                continue;
            // Adding twice is harmless in the framework, but the listener is
            // removed first so that a member hears the popover once.
            member->removeMouseListener(popover);
            member->addMouseListener(popover, true);
        }
    }
}

void TooltipManager::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_helpMode))
        return;
    const bool helpMode = value.getValue();
    for (auto* popover : m_valuePopovers)
        popover->setEnabled(!helpMode);
    for (auto* popover : m_helpPopovers)
        popover->setEnabled(helpMode);
}
} // namespace Vantor
