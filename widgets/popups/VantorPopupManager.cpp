/*
 * Collects pointers to popups it does not own and places them together in one parent component, or
 * in the tracked component when no parent is given.
 */
#include "VantorPopupManager.h"

void VantorPopupManager::RegisterPopupToBeManaged(VantorPopupWithContent* popup)
{
    if (popup != nullptr)
        m_popups.push_back(popup);
}

void VantorPopupManager::AddPopups(juce::Component* tracked, juce::Component* popupParent)
{
    m_popupParent = popupParent;
    // Placing happens once, so popups must be registered before it. A call with no popups yet
    // leaves the flag unset, and a later call can still place them.
    if (m_popupsAdded || m_popups.empty())
        return;

    for (auto* popup : m_popups)
    {
        if (popup == nullptr)
            continue;

        if (popupParent != nullptr)
        {
            popupParent->addChildComponent(popup);
            popup->SetTrackedComponent(tracked);
            // Outside the page's own container tree: the popup subscribes its widgets itself.
            popup->SetRegistered(true);
            popup->RegisterChildren();
            popup->resized();
        }
        else if (tracked != nullptr)
        {
            tracked->addChildComponent(popup);
        }
    }
    m_popupsAdded = true;
}
