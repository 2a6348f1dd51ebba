#pragma once

#include "ContentContainer.h"
#include "Mediator.h"

#include <functional>
#include <memory>

/** The two forms of one strip section, minimised and expanded: shows exactly
    one, takes its size, and tells its strip part (the mediator) whenever its
    size or visibility changed so that the part can stack its sections again.
    A form given as a maker is made the first time it is to be shown: a strip
    keeps only the forms that have been on screen. */
class ExpandableComponent : public VantorOrvo::ContentContainer, public HasMediator<ExpandableComponent>
{
public:
    using FormMaker = std::function<std::unique_ptr<juce::Component>()>;

    /** A form made already, or the maker of one. */
    struct Form
    {
        template <typename Made> Form(std::unique_ptr<Made> made) : component(std::move(made)) {}
        Form(FormMaker formMaker) : maker(std::move(formMaker)) {}

        std::unique_ptr<juce::Component> component;
        FormMaker maker;
    };

    ExpandableComponent(Form minimised, Form expanded);
    ~ExpandableComponent() override;

    /** Shows the expanded or the minimised form, making it first if needed, and takes its size. */
    void Expand(bool expanded);
    bool IsExpanded() const noexcept { return m_expanded; }

    /** The forms, or null while a form has not been made. */
    juce::Component* GetMinimised() const noexcept { return m_minimised.component.get(); }
    juce::Component* GetExpanded() const noexcept { return m_expandedForm.component.get(); }

    /** Hears each form made after construction, once it is a hidden child of this section. */
    void SetFormMadeCallback(std::function<void(juce::Component&)> callback)
    {
        m_onFormMade = std::move(callback);
    }

    void visibilityChanged() override;

private:
    juce::Component* Make(Form& form);

    Form m_minimised;
    Form m_expandedForm;
    std::function<void(juce::Component&)> m_onFormMade;
    bool m_expanded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExpandableComponent)
};
