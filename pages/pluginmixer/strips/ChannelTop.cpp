#include "ChannelTop.h"

#include "StripStandIns.h"

using Section = ChannelStripExpandableSectionsManager::Section;

ChannelTop::ChannelTop(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
}

ChannelTop::~ChannelTop()
{
    m_expandableSections.Release(*this);
    m_expandableSections.Clear();
}

void ChannelTop::CreateExpandableSections(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
{
    m_expandableSections.Add(
        Section::None, StripSectionStack::MakeForm<ChannelNameplateStandIn>(mixerPath, stripIndex, host),
        StripSectionStack::EmptyForm());
    m_expandableSections.Add(
        Section::Meters,
        StripSectionStack::MakeForm<ChannelMetersMinimisedStandIn>(mixerPath, stripIndex, host),
        StripSectionStack::MakeForm<ChannelMetersExpandedStandIn>(mixerPath, stripIndex, host));
    m_expandableSections.Adopt(*this, *this);
}

void ChannelTop::AttachTooltips()
{
    m_expandableSections.AttachTooltips();
}

void ChannelTop::MediateChange(const ExpandableComponent&)
{
    setBounds(getX(), getY(), getWidth(), m_expandableSections.Stack());
}

void ChannelTop::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    m_expandableSections.Update(section, expanded, visible);
}
