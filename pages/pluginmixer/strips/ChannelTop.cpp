/*
 * Builds the top part of a channel strip from a nameplate and a meter section, the meters having a
 * minimised and an expanded form. The constructor adds no sections: CreateExpandableSections has
 * to run before there is anything to update. Updates go to the stack, and MediateChange makes the
 * stack's height the part's own.
 */
#include "ChannelTop.h"

#include "ChannelMeterExpanded.h"
#include "ChannelMeterMinimised.h"
#include "NameplateSection.h"

using Section = ChannelStripExpandableSectionsManager::Section;

ChannelTop::ChannelTop(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
}

ChannelTop::~ChannelTop()
{
    // Pairs with Adopt, and comes first so that the sections are let go before Clear empties the
    // stack, all while the part's members and base still exist.
    m_expandableSections.Release(*this);
    m_expandableSections.Clear();
}

void ChannelTop::CreateExpandableSections(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
{
    m_expandableSections.Add(Section::None,
                             StripSectionStack::MakeForm<NameplateSection>(mixerPath, stripIndex, host),
                             StripSectionStack::EmptyForm());
    m_expandableSections.Add(Section::Meters,
                             StripSectionStack::MakeForm<ChannelMeterMinimised>(mixerPath, stripIndex, host),
                             StripSectionStack::MakeForm<ChannelMeterExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Adopt(*this, *this);
}

void ChannelTop::AttachTooltips()
{
    m_expandableSections.AttachTooltips();
}

void ChannelTop::MediateChange(const ExpandableComponent&)
{
    // Only the height follows the stack; position and width stay as they were.
    setBounds(getX(), getY(), getWidth(), m_expandableSections.Stack());
}

void ChannelTop::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}
