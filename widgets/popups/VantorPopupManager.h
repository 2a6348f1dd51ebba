#pragma once

#include "VantorPopupWithContent.h"

#include <vector>

/** The registry of one owner's popups: places them, once, into a common popup
    parent (the content zone) so that they cover the page and its options panel,
    and registers their bound widgets there. */
class VantorPopupManager
{
public:
    void RegisterPopupToBeManaged(VantorPopupWithContent* popup);
    void AddPopups(juce::Component* tracked, juce::Component* popupParent);

    bool ArePopupsAdded() const noexcept { return m_popupsAdded; }
    juce::Component* GetPopupParent() const noexcept { return m_popupParent; }
    const std::vector<VantorPopupWithContent*>& GetPopups() const noexcept { return m_popups; }

private:
    bool m_popupsAdded = false;
    std::vector<VantorPopupWithContent*> m_popups;
    juce::Component* m_popupParent = nullptr;
};

/** A flat-coloured component that swallows the mouse presses over its area. */
class VantorMouseBlockerComponent : public juce::Component
{
public:
    explicit VantorMouseBlockerComponent(juce::Colour colour) : m_colour(colour) {}
    void paint(juce::Graphics& g) override { g.fillAll(m_colour); }

    juce::Colour m_colour;
};
