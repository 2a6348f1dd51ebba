#include "ChannelBottom.h"

#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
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

ChannelBottom::ChannelBottom(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    m_expandableSections.Add(Section::TrackColour, Make<TrackColourStandIn>(mixerPath, stripIndex, host),
                             EmptyForm());
    m_expandableSections.Add(Section::Track, Make<TrackLabelStandIn>(mixerPath, stripIndex, host),
                             Make<TrackLabelExpandedStandIn>(mixerPath, stripIndex, host));
    m_expandableSections.Add(Section::Faders, Make<ChannelOutputMinimised>(mixerPath, stripIndex, host),
                             Make<ChannelFaderAssembly>(mixerPath, stripIndex, host));
    m_expandableSections.Adopt(*this, *this);
}

ChannelBottom::~ChannelBottom()
{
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
    m_expandableSections.Update(section, expanded, visible);
}
