#pragma once

#include "ContentContainer.h"
#include "TooltipManager.h"

#include <functional>

/** The base of every settings row of the fader-surface pages. It keeps the
    row's column controls (the contents draw their column captions from the
    first row's control names) and asks its owner to scroll the row into view
    when the keyboard focus reaches it by the Tab key. */
class DeckConfigRowBase : public VantorOrvo::ContentContainer
{
public:
    explicit DeckConfigRowBase(Vantor::TooltipManager& tooltipManager) : m_tooltipManager(tooltipManager) {}
    ~DeckConfigRowBase() override = default;

    void focusOfChildComponentChanged(juce::Component::FocusChangeType cause) override;

    /** Calls the scroll callback, when set, with the row's top in the coordinates
        of the component that holds the row's parent. */
    virtual void ExecuteAutoScrollCallback();

    Vantor::TooltipManager& m_tooltipManager;
    /** The controls of the row's columns, in column order (not its name label). */
    juce::Array<juce::Component*> m_controls;
    /** Scrolls the settings content so that the given y is in view. */
    std::function<void(int)> m_autoScrollCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckConfigRowBase)
};
