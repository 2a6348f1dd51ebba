#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "ChannelStripSection.h"
#include "ExpandableComponent.h"

#include <memory>
#include <utility>
#include <vector>

/** The expandable sections of one strip part or placeholder, in stacking order,
    with what every part does with them: adopt them, take a section's state,
    stack them and let them go. Deletes them in stacking order. */
class StripSectionStack
{
public:
    using Section = ChannelStripExpandableSectionsManager::Section;
    using Entry = std::pair<Section, std::unique_ptr<ExpandableComponent>>;

    StripSectionStack() = default;
    ~StripSectionStack() { Clear(); }

    /** The form of a section that only ever shows or hides: nothing, of no size. */
    static std::unique_ptr<juce::Component> EmptyForm() { return std::make_unique<juce::Component>(); }

    /** A strip form built as every form is (mixer path, strip index, host) the first time it
        is shown: most sections of most strips never show one of their forms. Its size is noted
        in the host's book, so that a strip out of view can wait with it. */
    template <typename Form>
    static ExpandableComponent::Form MakeForm(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                              StripHost* host)
    {
        return ExpandableComponent::Form(
            ExpandableComponent::FormMaker([mixerPath, stripIndex, host]
                                           { return std::make_unique<Form>(mixerPath, stripIndex, host); }),
            host != nullptr ? host->GetFormSizes() : nullptr, typeid(Form));
    }

    /** Pairs the two forms in one expandable section (minimised first) and appends it. */
    void Add(Section section, ExpandableComponent::Form minimised, ExpandableComponent::Form expanded)
    {
        m_entries.emplace_back(
            section, std::make_unique<ExpandableComponent>(std::move(minimised), std::move(expanded)));
    }

    /** Makes `part` the mediator, the parent and the stacker of every section, in order. A form
        made later joins the part as the part's first forms did: registered if the part's controls
        are, with its popovers if the part's are attached. */
    void Adopt(juce::Component& part, Mediator<ExpandableComponent>& mediator)
    {
        for (auto& entry : m_entries)
        {
            entry.second->SetFormMadeCallback([this, &part](juce::Component& form) { JoinLate(part, form); });
            entry.second->RegisterMediator(&mediator);
            entry.second->setVisible(true);
            part.addAndMakeVisible(*entry.second);
        }
    }

    /** Cuts every mediator link first, so that nothing restacks a part being torn down. */
    void Release(Mediator<ExpandableComponent>& mediator)
    {
        for (auto& entry : m_entries)
            entry.second->DeregisterMediator(&mediator);
    }

    /** Deletes the sections in stacking order (each its expanded form, then its minimised one). */
    void Clear()
    {
        for (auto& entry : m_entries)
            entry.second.reset();
        m_entries.clear();
    }

    /** Shows the expanded or minimised form of every section of the value and shows or hides it. */
    void Update(Section section, bool expanded, bool visible)
    {
        for (auto& entry : m_entries)
            if (entry.first == section)
            {
                entry.second->Expand(expanded);
                entry.second->setVisible(visible);
            }
    }

    /** Holds back the making of every section's forms while the strip is out of view, or lets
        it go and makes the forms that wait to be shown. */
    void Hold(bool held)
    {
        if (held == m_held)
            return;
        m_held = held;
        for (auto& entry : m_entries)
            entry.second->Hold(held);
    }
    bool IsHeld() const noexcept { return m_held; }

    /** Places every section below the previous visible one; returns the height of the stack.
        A hidden section keeps its place but takes no room. */
    int Stack()
    {
        int y = 0;
        for (auto& entry : m_entries)
        {
            auto& section = *entry.second;
            section.setBounds(0, y, section.getWidth(), section.getHeight());
            if (section.isVisible())
                y += section.getHeight();
        }
        return y;
    }

    /** Every made form's tooltips, once: per section the expanded form, then the minimised one;
        a form made later takes its own when made. Forms that are not strip sections have none. */
    void AttachTooltips() const
    {
        m_tooltipsAttached = true;
        for (auto& entry : m_entries)
            for (auto* form : {entry.second->GetExpanded(), entry.second->GetMinimised()})
                if (auto* section = dynamic_cast<ChannelStripSection*>(form))
                    section->AttachTooltips();
    }

    const std::vector<Entry>& GetEntries() const noexcept { return m_entries; }
    /** The expandable section of a value, or null. */
    ExpandableComponent* Find(Section section) const
    {
        for (auto& entry : m_entries)
            if (entry.first == section)
                return entry.second.get();
        return nullptr;
    }

private:
    void JoinLate(juce::Component& part, juce::Component& form) const
    {
        auto* owner = dynamic_cast<ChannelStripSection*>(&part);
        if (owner != nullptr && owner->AreChildrenRegistered())
            if (auto* container = dynamic_cast<VantorOrvo::ContentContainer*>(&form))
                container->RegisterChildren();
        if (m_tooltipsAttached)
            if (auto* section = dynamic_cast<ChannelStripSection*>(&form))
                section->AttachTooltips();
    }

    std::vector<Entry> m_entries;
    bool m_held = false;
    mutable bool m_tooltipsAttached = false;

    JUCE_DECLARE_NON_COPYABLE(StripSectionStack)
};
