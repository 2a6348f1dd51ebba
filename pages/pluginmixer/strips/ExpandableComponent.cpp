/*
 * Swaps a strip section between two child forms and gives the section the size of the one shown.
 * Expand picks the form and has Make build it if needed. Hold(true) lets Expand put off a form
 * whose size is already noted, and Hold(false) builds it then. Both methods let go of the coverage
 * hold before they tell the mediator, so the restack starts from a settled section.
 */
#include "ExpandableComponent.h"

#include <optional>
#include <utility>

namespace
{
void Place(juce::Component& section, juce::Component& form)
{
    section.addChildComponent(form);
    form.setTopLeftPosition(0, 0);
}

void Show(juce::Component* form, bool visible)
{
    if (form == nullptr)
        return;
    form->setVisible(visible);
    form->setInterceptsMouseClicks(visible, visible);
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
        // The maker is taken out before it runs, so it runs at most once: if it returns null it is
        // not asked again, and IsWaiting turns false.
        form.component = std::exchange(form.maker, nullptr)();
        if (form.component != nullptr)
        {
            if (form.sizes != nullptr)
                form.sizes->Note(form.type, {form.component->getWidth(), form.component->getHeight()});
            Place(*this, *form.component);
            if (m_onFormMade)
                m_onFormMade(*form.component);
        }
    }
    return form.component.get();
}

bool ExpandableComponent::IsWaiting() const noexcept
{
    const auto& form = m_expanded ? m_expandedForm : m_minimised;
    return form.component == nullptr && form.maker != nullptr;
}

void ExpandableComponent::Expand(bool expanded)
{
    // Both forms show or hide and the section resizes: it looks at what covers it once, before
    // its part restacks.
    std::optional<CoveredOpacity::Hold> hold(std::in_place, m_coverage);
    m_expanded = expanded;

    auto& form = Shown();
    std::optional<juce::Point<int>> waitingSize;
    // Being held is not enough to put off the making: the first form of a type has no noted size,
    // so it is made even now, and Make notes its size for later ones.
    if (m_held && form.component == nullptr && form.maker && form.sizes != nullptr)
        waitingSize = form.sizes->Find(form.type);
    auto* shown = waitingSize ? nullptr : Make(form);
    Show(m_expandedForm.component.get(), expanded);
    Show(m_minimised.component.get(), !expanded);

    if (shown != nullptr)
        setSize(shown->getWidth(), shown->getHeight());
    else if (waitingSize)
        setSize(waitingSize->x, waitingSize->y);

    hold.reset();
    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}

void ExpandableComponent::Hold(bool held)
{
    m_held = held;
    if (held || !IsWaiting())
        return;

    std::optional<CoveredOpacity::Hold> hold(std::in_place, m_coverage);
    auto* shown = Make(Shown());
    if (shown == nullptr)
        return;
    Show(shown, true);
    // Expand may already have given the section this size. Only a form that came out different,
    // say 60 high where 40 was noted, needs a resize and a restack.
    if (shown->getWidth() == getWidth() && shown->getHeight() == getHeight())
        return;
    setSize(shown->getWidth(), shown->getHeight());
    hold.reset();
    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}

void ExpandableComponent::visibilityChanged()
{
    if (m_mediator != nullptr)
        m_mediator->MediateChange(*this);
}
