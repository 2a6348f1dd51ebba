#pragma once

#include "ContentContainer.h"
#include "Mediator.h"

#include <memory>

/** The two forms of one strip section, minimised and expanded: shows exactly
    one, takes its size, and tells its strip part (the mediator) whenever its
    size or visibility changed so that the part can stack its sections again. */
class ExpandableComponent : public VantorOrvo::ContentContainer, public HasMediator<ExpandableComponent>
{
public:
    ExpandableComponent(std::unique_ptr<juce::Component> minimised,
                        std::unique_ptr<juce::Component> expanded);
    ~ExpandableComponent() override;

    /** Shows the expanded or the minimised form and takes its size. */
    void Expand(bool expanded);
    bool IsExpanded() const noexcept { return m_expanded; }

    juce::Component* GetMinimised() const noexcept { return m_minimised.get(); }
    juce::Component* GetExpanded() const noexcept { return m_expandedForm.get(); }

    void visibilityChanged() override;

private:
    std::unique_ptr<juce::Component> m_minimised;
    std::unique_ptr<juce::Component> m_expandedForm;
    bool m_expanded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExpandableComponent)
};
