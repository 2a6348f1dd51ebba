#pragma once

#include "ContentContainer.h"
#include "CoveredOpacity.h"
#include "Mediator.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

/** The size each class of strip form is made at, learnt from the first one made: forms of one
    class are made alike, so a section can lay out a form it has not made yet at its size. */
class FormSizes
{
public:
    std::optional<juce::Point<int>> Find(std::type_index type) const
    {
        for (const auto& entry : m_sizes)
            if (entry.first == type)
                return entry.second;
        return std::nullopt;
    }

    void Note(std::type_index type, juce::Point<int> size)
    {
        for (auto& entry : m_sizes)
            if (entry.first == type)
            {
                entry.second = size;
                return;
            }
        m_sizes.emplace_back(type, size);
    }

private:
    std::vector<std::pair<std::type_index, juce::Point<int>>> m_sizes;
};

/** The two forms of one strip section, minimised and expanded: shows exactly
    one, takes its size, and tells its strip part (the mediator) whenever its
    size or visibility changed so that the part can stack its sections again.
    A form given as a maker is made the first time it is to be shown: a strip
    keeps only the forms that have been on screen. While the section is held
    (its strip is out of view), a form whose size is known already is not made
    when shown: the section takes that size and makes the form when let go. It is opaque while
    the form it shows is and covers it. */
class ExpandableComponent : public VantorOrvo::ContentContainer,
                            public HasMediator<ExpandableComponent>,
                            public CoveredOpacity::Follower
{
public:
    using FormMaker = std::function<std::unique_ptr<juce::Component>()>;

    /** A form made already, or the maker of one. A maker may name the class it makes and the
        book of sizes that class is noted in. */
    struct Form
    {
        template <typename Made> Form(std::unique_ptr<Made> made) : component(std::move(made)) {}
        Form(FormMaker formMaker) : maker(std::move(formMaker)) {}
        Form(FormMaker formMaker, FormSizes* book, std::type_index madeType)
            : maker(std::move(formMaker)), sizes(book), type(madeType)
        {
        }

        std::unique_ptr<juce::Component> component;
        FormMaker maker;
        FormSizes* sizes = nullptr;
        std::type_index type = typeid(void);
    };

    ExpandableComponent(Form minimised, Form expanded);
    ~ExpandableComponent() override;

    /** Shows the expanded or the minimised form, making it first if needed (unless held), and
        takes its size. */
    void Expand(bool expanded);
    bool IsExpanded() const noexcept { return m_expanded; }

    /** Holds back or lets go the making of forms; letting go makes and shows the form that is
        to be shown if it waits. */
    void Hold(bool held);
    bool IsHeld() const noexcept { return m_held; }
    /** Whether the form to be shown waits to be made (the section shows nothing meanwhile). */
    bool IsWaiting() const noexcept;

    /** The forms, or null while a form has not been made. */
    juce::Component* GetMinimised() const noexcept { return m_minimised.component.get(); }
    juce::Component* GetExpanded() const noexcept { return m_expandedForm.component.get(); }

    /** Hears each form made after construction, once it is a hidden child of this section. */
    void SetFormMadeCallback(std::function<void(juce::Component&)> callback)
    {
        m_onFormMade = std::move(callback);
    }

    void visibilityChanged() override;
    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

private:
    juce::Component* Make(Form& form);
    Form& Shown() noexcept { return m_expanded ? m_expandedForm : m_minimised; }

    Form m_minimised;
    Form m_expandedForm;
    std::function<void(juce::Component&)> m_onFormMade;
    bool m_expanded = false;
    bool m_held = false;
    CoveredOpacity m_coverage{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExpandableComponent)
};
