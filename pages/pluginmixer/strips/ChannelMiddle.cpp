/*
 * Stacks five expandable sections and fills whatever height remains with a strip gap. Section
 * changes reach MediateChange, which restacks and, if the total height moved, calls resized() to
 * place the gap again. Expanding or hiding a section goes through UpdateExpandableSection. Both it
 * and resized() hold m_coverage, so opacity is judged after a group of changes and not in the
 * middle of one.
 */
#include "ChannelMiddle.h"

#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "PluginMixerConstants.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"

namespace PMC = PluginMixerConstants;
using Section = ChannelStripExpandableSectionsManager::Section;

ChannelMiddle::ChannelMiddle(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host),
      m_stripGap(PMC::kcStripLightLineColour, PMC::kcStripDarkLineColour, true)
{
    CreateExpandableSections(mixerPath, stripIndex, host);
    // Added hidden; resized() shows it once there is height left to fill.
    addChildComponent(m_stripGap);
}

ChannelMiddle::~ChannelMiddle()
{
    // The sections are detached from this part before Clear() drops them, and the gap is taken out
    // as a child while it still exists.
    m_expandableSections.Release(*this);
    removeChildComponent(&m_stripGap);
    m_expandableSections.Clear();
}

void ChannelMiddle::CreateExpandableSections(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                             StripHost* host)
{
    // In each Add the minimised form comes first and the expanded one second; swapping them would
    // invert what expanding does.
    m_expandableSections.Add(Section::Input,
                             StripSectionStack::MakeForm<ChannelInputMinimised>(mixerPath, stripIndex, host),
                             StripSectionStack::MakeForm<ChannelInputExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Add(
        Section::Dynamics, StripSectionStack::MakeForm<ChannelDynamicsMinimised>(mixerPath, stripIndex, host),
        StripSectionStack::MakeForm<ChannelDynamicsExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Add(
        Section::Filters, StripSectionStack::MakeForm<ChannelFiltersMinimised>(mixerPath, stripIndex, host),
        StripSectionStack::MakeForm<ChannelFiltersExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Add(Section::Eq,
                             StripSectionStack::MakeForm<ChannelEQMinimised>(mixerPath, stripIndex, host),
                             StripSectionStack::MakeForm<ChannelEQExpanded>(mixerPath, stripIndex, host));
    m_expandableSections.Add(Section::Sends,
                             StripSectionStack::MakeForm<SendsMinimised>(mixerPath, stripIndex, host),
                             StripSectionStack::MakeForm<SendsExpanded>(mixerPath, stripIndex, host));
    // Called once all five sections are in. This part is passed both as the parent and as the
    // mediator of their changes.
    m_expandableSections.Adopt(*this, *this);
}

void ChannelMiddle::resized()
{
    const CoveredOpacity::Hold hold(m_coverage);
    // With a height of 600 and a stack of 450, the gap covers y 450 to 600. A stack that fills or
    // exceeds the part hides the gap.
    if (m_stackHeight < getHeight())
    {
        m_stripGap.setBounds(0, m_stackHeight, getWidth(), getHeight() - m_stackHeight);
        m_stripGap.setVisible(true);
    }
    else
        m_stripGap.setVisible(false);
}

void ChannelMiddle::AttachTooltips()
{
    m_expandableSections.AttachTooltips();
}

void ChannelMiddle::MediateChange(const ExpandableComponent&)
{
    const auto stackHeight = m_expandableSections.Stack();
    if (stackHeight == m_stackHeight)
        return;
    m_stackHeight = stackHeight;
    // Called directly because the part's own size has not changed, so JUCE would not call it.
    resized();
}

void ChannelMiddle::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}
