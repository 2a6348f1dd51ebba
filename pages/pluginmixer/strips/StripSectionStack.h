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

    /** A strip form built as every form is: mixer path, strip index, host. */
    template <typename Form>
    static std::unique_ptr<juce::Component> MakeForm(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                     StripHost* host)
    {
        return std::make_unique<Form>(mixerPath, stripIndex, host);
    }

    /** Pairs the two forms in one expandable section (minimised first) and appends it. */
    void Add(Section section, std::unique_ptr<juce::Component> minimised,
             std::unique_ptr<juce::Component> expanded)
    {
        m_entries.emplace_back(
            section, std::make_unique<ExpandableComponent>(std::move(minimised), std::move(expanded)));
    }

    /** Makes `part` the mediator, the parent and the stacker of every section, in order. */
    void Adopt(juce::Component& part, Mediator<ExpandableComponent>& mediator)
    {
        for (auto& entry : m_entries)
        {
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

    /** Every form's tooltips, once: per section the expanded form, then the minimised one.
        Forms that are not strip sections have none. */
    void AttachTooltips() const
    {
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
    std::vector<Entry> m_entries;

    JUCE_DECLARE_NON_COPYABLE(StripSectionStack)
};
