#include "PluginMixerContent.h"

#include "ChannelMixer.h"
#include "PluginMixerConstants.h"
#include "PluginMixerZoomManager.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

namespace Content
{
namespace
{
constexpr int kBuildPeriodMs = 10;
constexpr int kFullCentreSectionWidth = 508;
} // namespace

PluginMixer::PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                         std::shared_ptr<PluginMixerZoomManager> zoom)
    : PluginMixer(rootPath, context, std::make_unique<ChannelMixer>(rootPath, context), std::move(zoom))
{
}

PluginMixer::PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                         std::unique_ptr<ChannelMixer> grid, std::shared_ptr<PluginMixerZoomManager> zoom)
    : m_comms(context.commsManager), m_path(rootPath.Extend("PluginMixer")), m_zoom(std::move(zoom)),
      m_channelMixer(std::move(grid))
{
    if (m_channelMixer != nullptr)
    {
        m_channelMixer->setWantsKeyboardFocus(true);
        addAndMakeVisible(*m_channelMixer);
    }
    addAndMakeVisible(m_centreSection);

    m_numSlotsTargetId =
        m_comms.RegisterForNotifications(this, m_path.Extend("NumChannelStripSlots").GetPath());
    m_showBusCompPanelTargetId =
        m_comms.RegisterForNotifications(this, m_path.Extend("ShowBusCompPanel.BoolLedState").GetPath());
}

PluginMixer::~PluginMixer()
{
    stopTimer();
    m_comms.UnregisterForNotifications(this);
    m_pendingSlots.clear();
    m_channelMixer.reset();
}

void PluginMixer::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_numSlotsTargetId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            HandleSlotCount(message.m_value());
    }
    else if (payload.m_targetId == m_showBusCompPanelTargetId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message) &&
            std::exchange(m_busCompPanelShown, message.m_value()) != message.m_value())
            resized();
    }
}

void PluginMixer::HandleSlotCount(int numSlots)
{
    // A hostile count below zero means no slot in use.
    const auto n = std::max(numSlots, 0);
    m_numSlots = n;

    if (n > m_queuedSlotCount)
    {
        for (int i = m_queuedSlotCount; i < n; ++i)
            m_pendingSlots.push_back(i);
        m_queuedSlotCount = n;
        if (!isTimerRunning())
            startTimer(kBuildPeriodMs);
        return;
    }

    if (m_channelMixer == nullptr)
        return;
    const auto previous = m_channelMixer->GetSlotCount();
    m_channelMixer->SetSlotCount(n);
    if (previous != n)
    {
        m_channelMixer->UpdateBankIndicator();
        m_channelMixer->SetChannelVisibilities();
        m_channelMixer->SetChannelViewportBounds();
    }
}

void PluginMixer::timerCallback()
{
    if (m_pendingSlots.empty())
    {
        stopTimer();
        return;
    }

    if (m_channelMixer != nullptr)
    {
        const auto slot = m_pendingSlots.front();
        m_channelMixer->SetSlotCount(m_numSlots);
        m_channelMixer->BuildStrip(slot);
        FocusGrid();
    }
    m_pendingSlots.pop_front();
}

void PluginMixer::FocusGrid()
{
    if (m_channelMixer != nullptr && m_channelMixer->isShowing())
        m_channelMixer->grabKeyboardFocus();
}

void PluginMixer::paint(juce::Graphics& g)
{
    g.fillAll(PluginMixerConstants::kcMixerBackgroundColour);
}

void PluginMixer::CentreColumn::paint(juce::Graphics& g)
{
    g.fillAll(PluginMixerConstants::kCentreSectionBackgroundColour);
}

void PluginMixer::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto cw = std::min(w, m_busCompPanelShown ? kFullCentreSectionWidth
                                                    : PluginMixerConstants::kiMinimisedCentreSectionWidth);
    const auto x0 = w - cw;
    m_centreSection.setBounds(x0, 0, cw, h);
    SetShadowBand({0, 0, std::min(16, w), h});
    if (m_channelMixer != nullptr)
        m_channelMixer->setBounds(0, 0, x0, h);
    FocusGrid();
}

bool PluginMixer::keyPressed(const juce::KeyPress& key)
{
    return m_channelMixer != nullptr && m_channelMixer->keyPressed(key);
}
} // namespace Content
