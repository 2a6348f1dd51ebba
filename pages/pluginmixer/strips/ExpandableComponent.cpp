#include "ExpandableComponent.h"

ExpandableComponent::ExpandableComponent(std::unique_ptr<juce::Component> minimised,
                                         std::unique_ptr<juce::Component> expanded)
    : m_minimised(std::move(minimised)), m_expandedForm(std::move(expanded))
{
    for (auto* form : {m_minimised.get(), m_expandedForm.get()})
        if (form != nullptr)
        {
            addChildComponent(form);
            form->setTopLeftPosition(0, 0);
        }
}

ExpandableComponent::~ExpandableComponent()
{
    m_expandedForm.reset();
    m_minimised.reset();
}

void ExpandableComponent::Expand(bool expanded)
{
    m_expanded = expanded;

    auto show = [](juce::Component* form, bool visible)
    {
        if (form == nullptr)
            return;
        form->setVisible(visible);
        form->setInterceptsMouseClicks(visible, visible);
    };
    show(m_expandedForm.get(), expanded);
    show(m_minimised.get(), !expanded);

    if (auto* shown = expanded ? m_expandedForm.get() : m_minimised.get())
        setSize(shown->getWidth(), shown->getHeight());

    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}

void ExpandableComponent::visibilityChanged()
{
    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}
