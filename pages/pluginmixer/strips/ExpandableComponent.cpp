#include "ExpandableComponent.h"

#include <utility>

namespace
{
void Place(juce::Component& section, juce::Component& form)
{
    section.addChildComponent(form);
    form.setTopLeftPosition(0, 0);
}
} // namespace

ExpandableComponent::ExpandableComponent(Form minimised, Form expanded)
    : m_minimised(std::move(minimised)), m_expandedForm(std::move(expanded))
{
    for (auto* form : {m_minimised.component.get(), m_expandedForm.component.get()})
        if (form != nullptr)
            Place(*this, *form);
}

ExpandableComponent::~ExpandableComponent()
{
    m_expandedForm.component.reset();
    m_minimised.component.reset();
}

juce::Component* ExpandableComponent::Make(Form& form)
{
    if (form.component == nullptr && form.maker)
    {
        form.component = std::exchange(form.maker, nullptr)();
        if (form.component != nullptr)
        {
            Place(*this, *form.component);
            if (m_onFormMade)
                m_onFormMade(*form.component);
        }
    }
    return form.component.get();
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
    auto* shown = Make(expanded ? m_expandedForm : m_minimised);
    show(m_expandedForm.component.get(), expanded);
    show(m_minimised.component.get(), !expanded);

    if (shown != nullptr)
        setSize(shown->getWidth(), shown->getHeight());

    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}

void ExpandableComponent::visibilityChanged()
{
    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}
