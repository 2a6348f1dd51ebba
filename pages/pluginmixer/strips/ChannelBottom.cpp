/*
 * Builds the bottom part of a strip from three sections, each with a minimised and an expanded
 * form. The constructor fills the stack before Adopt ties it to this part. Section updates go on
 * to the stack, and a section's change arrives at MediateChange, which restacks and takes the new
 * height.
 */
#include "ChannelBottom.h"

#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
#include "TrackColourComponent.h"
#include "TrackLabelComponent.h"
#include "TrackLabelExpanded.h"

using Section = ChannelStripExpandableSectionsManager::Section;

ChannelBottom::ChannelBottom(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    m_expandableSections.Add(Section::TrackColour,
                             StripSectionStack::MakeForm<TrackColourComponent>(mixerPath, stripIndex, host),
                             StripSectionStack::EmptyForm());
    // TrackLabelComponent takes the host before the index, unlike the forms made through MakeForm,
    // so it is made directly.
    m_expandableSections.Add(Section::Track,
                             std::make_unique<TrackLabelComponent>(mixerPath, host, stripIndex),
                             StripSectionStack::MakeForm<TrackLabelExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Add(Section::Faders,
                             StripSectionStack::MakeForm<ChannelOutputMinimised>(mixerPath, stripIndex, host),
                             StripSectionStack::MakeForm<ChannelFaderAssembly>(mixerPath, stripIndex, host));
    m_expandableSections.Adopt(*this, *this);
}

ChannelBottom::~ChannelBottom()
{
    // Both calls run in the destructor's body, while m_coverage and this part's overrides still
    // stand for whatever the sections call as they go.
    m_expandableSections.Release(*this);
    m_expandableSections.Clear();
}

void ChannelBottom::AttachTooltips()
{
    m_expandableSections.AttachTooltips();
}

void ChannelBottom::MediateChange(const ExpandableComponent&)
{
    setBounds(getX(), getY(), getWidth(), m_expandableSections.Stack());
}

void ChannelBottom::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}
