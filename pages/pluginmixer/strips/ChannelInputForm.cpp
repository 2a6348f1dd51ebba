/*
 * Keeps the input section's views and its saturation meter in line with the plug-in kind. The
 * meter needs both a kind and a slot, which may arrive in either order, so SetMeterSlot and
 * UpdateImages each create it if the other half is already there. Once made, it is kept and only
 * pointed at the new kind's data.
 */
#include "ChannelInputForm.h"

#include "PluginKindMappings.h"

using namespace Vantor::ZelProperties;

ChannelInputForm::ChannelInputForm(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                                   const juce::StringArray& names, size_t meterView)
    : ChannelStripSection(mixerPath, stripIndex, host), m_meterView(meterView)
{
    // Key i and view i belong together: eight names give eight keys and eight null views.
    for (const auto& name : names)
        m_keys.push_back(StripImageKey(name));
    m_views.assign(m_keys.size(), nullptr);
}

ChannelInputForm::~ChannelInputForm()
{
    // The meter leaves the distributor before the base unregisters the section.
    m_meter.reset();
}

void ChannelInputForm::SetMeterSlot(int slot)
{
    // Stored before the check, so that a slot arriving while the kind is still 0 is there for a
    // later UpdateImages.
    m_meterSlot = slot;
    if (slot < 0 || (int)m_pluginType == 0)
        return;

    if (m_meter != nullptr)
    {
        MoveMeterToKind();
        return;
    }
    CreateMeter();
}

bool ChannelInputForm::CreateMeter()
{
    // Without a meter picture for this kind m_meter stays null, and the next UpdateImages with a
    // kind tries again.
    const auto stack = m_resources.MaybeGetImageStackData(m_pluginType, m_keys[m_meterView]);
    if (!stack)
        return false;

    m_meter = std::make_unique<Vantor::ImageMeter>(PluginKindMappings::MeterGroupFor(m_pluginType),
                                                   ChannelStripMeterType_MicPreSaturation, m_meterSlot,
                                                   stack->image, stack->numFrames, m_imageScale, false,
                                                   stack->isVertical, -1, juce::Image(), &GetComms());
    m_meter->SwapImageAndReposition(stack->image, stack->numFrames, stack->isVertical, m_imageScale,
                                    stack->position.x, stack->position.y);
    const auto range = PluginKindMappings::SaturationMeterRangeFor(m_pluginType);
    m_meter->m_valueMinimum = range.first;
    m_meter->m_valueMaximum = range.second;
    m_meter->setInterceptsMouseClicks(false, false);
    m_meter->RepaintThrough(GetHost().GetRepaintScheduler(), &m_repaintPart);
    addAndMakeVisible(*m_meter);
    // From now on the loop in UpdateImages re-images the meter along with the other views.
    m_views[m_meterView] = m_meter.get();
    return true;
}

void ChannelInputForm::MoveMeterToKind()
{
    // Changes source and range only; the picture is left to UpdateImages.
    m_meter->ChangeMeterDataSource(PluginKindMappings::MeterGroupFor(m_pluginType),
                                   ChannelStripMeterType_MicPreSaturation, m_meterSlot);
    const auto range = PluginKindMappings::SaturationMeterRangeFor(m_pluginType);
    m_meter->m_valueMinimum = range.first;
    m_meter->m_valueMaximum = range.second;
}

void ChannelInputForm::UpdateImages()
{
    // Views not made yet, such as the meter's, are still null and skipped.
    for (size_t i = 0; i < m_views.size(); ++i)
        if (m_views[i] != nullptr)
            ReimageView(m_views[i], m_keys[i], ShowRule::UnlessInvalid);

    if ((int)m_pluginType == 0)
        return;
    if (m_meter != nullptr)
        MoveMeterToKind();
    else if (m_meterSlot >= 0)
        // A slot that arrived before the kind (a plug-in just inserted, strips
        // reordered) would otherwise leave the strip without a meter for good.
        CreateMeter();
}
