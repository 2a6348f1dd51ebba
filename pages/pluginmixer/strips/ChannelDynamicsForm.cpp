/*
 * Keeps a table of picture keys and views indexed alike, and lazily builds a pair of
 * gain-reduction meters entered in the same table. The plug-in kind and a non-negative meter slot
 * can arrive in either order: SetMeterSlot and UpdateMeters both try CreateMeters, and whichever
 * runs with both facts known makes the pair. Afterwards the same two methods re-source the
 * existing meters instead. UpdateViews swaps pictures through the table, so the meters get a new
 * kind's artwork there and its data source in UpdateMeters.
 */
#include "ChannelDynamicsForm.h"

#include "PluginKindMappings.h"

using namespace Vantor::ZelProperties;

ChannelDynamicsForm::ChannelDynamicsForm(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                                         const juce::StringArray& names, MeterLayout layout)
    : ChannelStripSection(mixerPath, stripIndex, host), m_layout(layout)
{
    // An empty name becomes key 0, which UpdateViews skips, but it still takes its place so that
    // later indexes match the derived form's view order.
    for (const auto& name : names)
        m_keys.push_back(name.isEmpty() ? 0 : StripImageKey(name));
    m_views.assign(m_keys.size(), nullptr);
}

ChannelDynamicsForm::~ChannelDynamicsForm()
{
    m_gateMeter.reset();
    m_compMeter.reset();
}

void ChannelDynamicsForm::SetMeterSlot(int slot)
{
    m_meterSlot = slot;
    // The slot is kept even when nothing can be made yet; UpdateMeters reads it once the kind is
    // known.
    if (slot < 0 || (int)m_pluginType == 0)
        return;

    if (m_compMeter != nullptr && m_gateMeter != nullptr)
    {
        const auto group = PluginKindMappings::MeterGroupFor(m_pluginType);
        m_compMeter->ChangeMeterDataSource(group, ChannelStripMeterType_CompGain, slot);
        m_gateMeter->ChangeMeterDataSource(group, ChannelStripMeterType_GateGain, slot);
        return;
    }
    CreateMeters();
}

void ChannelDynamicsForm::CreateMeters()
{
    // Both stacks are fetched before anything is made, so the meters come into being as a pair or
    // not at all.
    const auto comp = m_resources.MaybeGetImageStackData(m_pluginType, m_keys[m_layout.compView]);
    const auto gate = m_resources.MaybeGetImageStackData(m_pluginType, m_keys[m_layout.gateView]);
    if (!comp || !gate)
        return;

    const auto group = PluginKindMappings::MeterGroupFor(m_pluginType);
    auto make = [this, group](const ImageStackData& stack, int type, size_t view)
    {
        const auto& f = m_layout.breakpoints;
        auto meter = std::make_unique<ChannelStripDynamicsMeter>(
            group, type, m_meterSlot, stack.image, stack.numFrames, m_imageScale, f[0], f[1], f[2], f[3],
            f[4], m_layout.vertical, &GetComms());
        meter->m_valueMinimum = -20.0f;
        meter->m_valueMaximum = 0.0f;
        meter->SwapImageAndReposition(stack.image, stack.numFrames, stack.isVertical, m_imageScale,
                                      stack.position.x, stack.position.y);
        meter->setInterceptsMouseClicks(false, false);
        meter->RepaintThrough(GetHost().GetRepaintScheduler(), &m_repaintPart);
        addAndMakeVisible(*meter);
        // The table holds a plain pointer; the unique_ptr returned here owns the meter, and moving
        // it leaves the address unchanged.
        m_views[view] = meter.get();
        return meter;
    };
    m_compMeter = make(*comp, ChannelStripMeterType_CompGain, m_layout.compView);
    m_gateMeter = make(*gate, ChannelStripMeterType_GateGain, m_layout.gateView);

    if (m_resources.MaybeGetImageStackData(m_pluginType, m_keys[m_layout.invalidView]))
        FollowMeterValidity();
}

void ChannelDynamicsForm::FollowMeterValidity()
{
    const auto invalid = m_resources.GetImageStackData(m_pluginType, m_keys[m_layout.invalidView]).image;
    // The callback may outlive the form, so it holds a SafePointer, which JUCE sets to null when
    // the component is deleted.
    auto changed = [safe = juce::Component::SafePointer<ChannelDynamicsForm>(this)]
    {
        if (safe != nullptr)
            safe->OnMeterValidityChanged();
    };
    m_compMeter->FollowOutputValidity(m_slotPath.Extend("CompGainMeterConfiguration"), invalid, changed);
    m_gateMeter->FollowOutputValidity(m_slotPath.Extend("GateGainMeterConfiguration"), invalid, changed);
}

void ChannelDynamicsForm::UpdateViews()
{
    for (size_t i = 0; i < m_views.size(); ++i)
        if (m_views[i] != nullptr && m_keys[i] != 0)
            ReimageView(m_views[i], m_keys[i], ShowRule::OnlyWhenValid);
}

void ChannelDynamicsForm::UpdateMeters()
{
    if (m_compMeter == nullptr || m_gateMeter == nullptr)
    {
        // A slot that arrived before the kind would otherwise leave the strip meterless.
        if ((int)m_pluginType != 0 && m_meterSlot >= 0)
            CreateMeters();
        // New meters already have the current group, slot and pictures, and CreateMeters has set
        // up the validity following.
        return;
    }

    if ((int)m_pluginType != 0)
    {
        const auto group = PluginKindMappings::MeterGroupFor(m_pluginType);
        m_compMeter->ChangeMeterDataSource(group, ChannelStripMeterType_CompGain, m_meterSlot);
        m_gateMeter->ChangeMeterDataSource(group, ChannelStripMeterType_GateGain, m_meterSlot);
    }

    if (m_resources.MaybeGetImageStackData(m_pluginType, m_keys[m_layout.invalidView]))
        FollowMeterValidity();
    else
    {
        m_compMeter->StopFollowingOutputValidity();
        m_gateMeter->StopFollowingOutputValidity();
    }
    OnMeterValidityChanged();
}
