/*
 * Builds the small dynamics row on the shared form: the constructor registers the pictures, then
 * fills the background and switch views, while the two meter views stay null until the base class
 * can make the meters. A change of kind re-images the table first and then updates the meters.
 */
#include "ChannelDynamicsMinimised.h"

#include "InputFilters.h"
#include "StripImageTables.h"

namespace
{
// The order must match the View enum, since the base class turns name i into m_keys[i].
// MeterInvalid has a key but its view stays null, as just its picture is used.
const juce::StringArray kNames{"ChannelDynamicsMinimised::Background", "ChannelDynamicsMinimised::In",
                               "ChannelDynamicsMinimised::CompMeter", "ChannelDynamicsMinimised::GateMeter",
                               "ChannelDynamicsMinimised::MeterInvalid"};
} // namespace

ChannelDynamicsMinimised::ChannelDynamicsMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                   StripHost* host)
    : ChannelDynamicsForm(mixerPath, stripIndex, host, kNames,
                          {CompMeter, GateMeter, MeterInvalid, {3, 6, 9, 12, 15}, true})
{
    RegisterChannelDynamicsMinimisedImages(m_resources);
    m_views[Background] = CreateBgImage(m_keys[Background]);
    const auto at = m_resources.GetImageStackData(m_pluginType, m_keys[In]).position;
    m_views[In] = CreateButton(m_dynamicsIn, "DynamicsIn", at.x, at.y, m_keys[In], m_pluginType,
                               VantorImageButton::AnimatedToggle, false, false, false);
}

ChannelDynamicsMinimised::~ChannelDynamicsMinimised()
{
    m_dynamicsIn.reset();
}

void ChannelDynamicsMinimised::UpdateImages()
{
    // The Generic kind shows its small meters as the expanded form shows its large
    // ones, with the invalid picture over them while the core reports no data.
    UpdateViews();
    UpdateMeters();
}

void ChannelDynamicsMinimised::AttachTooltips()
{
    AttachTooltipToButton(m_dynamicsIn.get(), "Dynamics In", Vantor::InputFilters::LinkedParamAllowedChars,
                          -1, 80);
}
