#include "ChannelTop.h"

#include "StripStandIns.h"

using Section = ChannelStripExpandableSectionsManager::Section;

namespace
{
/** The expanded form of a section that only ever shows or hides: nothing, of no size. */
std::unique_ptr<juce::Component> EmptyForm()
{
    return std::make_unique<juce::Component>();
}

template <typename Form>
std::unique_ptr<juce::Component> Make(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
{
    return std::make_unique<Form>(mixerPath, stripIndex, host);
}
} // namespace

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
    m_expandableSections.Add(Section::None, Make<ChannelNameplateStandIn>(mixerPath, stripIndex, host),
                             EmptyForm());
    m_expandableSections.Add(Section::Meters,
                             Make<ChannelMetersMinimisedStandIn>(mixerPath, stripIndex, host),
                             Make<ChannelMetersExpandedStandIn>(mixerPath, stripIndex, host));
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
