/*
 * Draws the bar of bank pills and keeps it in step with values notified by the comms manager.
 * ProcessPayload tells the values apart by target id, stores them, and then repaints, re-evaluates
 * which pills show or moves the grid. The range's left edge comes from the start index and its
 * width from UpdateTalonIndicatorSize, which combines the slot count, the visible count and the
 * strip width. UpdateShownFlags decides which pills may be drawn, and paint reads those flags.
 * With auto-scroll on, the part of the range that lies on the row goes to the scroll callback.
 */
#include "TileBanksIndicator.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "PluginMixerConstants.h"
#include "PluginMixerContent.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"

namespace
{
// A range of 20 strips is drawn as pills of 8, 8 and 4 strips.
constexpr int kStripsPerBank = 8;

// Pills leave 3 px above and 2 px below; a bar too thin for that shows none.
int PillHeight(int barHeight)
{
    // A 6 px bar gives a 1 px pill, the thinnest drawn; 5 px or less gives 0 instead of a negative
    // height.
    return barHeight >= 6 ? barHeight - 5 : 0;
}

void FillPill(juce::Graphics& g, juce::int64 x, int y, juce::int64 width, int height)
{
    // A corner radius of half the height makes both ends semicircles. The 64-bit x becomes a float
    // here, after the callers have dropped pills that miss the row.
    g.fillRoundedRectangle((float)x, (float)y, (float)width, (float)height, (float)height / 2.0f);
}
} // namespace

TileBanksIndicator::TileBanksIndicator(CommsManager& comms, const VantorOrvoVmPath& rootPath,
                                       std::function<void(juce::Rectangle<int>)> scrollToShowRange)
    : m_comms(comms), m_scrollToShowRange(std::move(scrollToShowRange))
{
    // Clicks pass through the bar to whatever lies beneath it.
    setInterceptsMouseClicks(false, false);
    // The bar fills itself with an opaque colour first (see paint): the row below it can count it.
    setOpaque(true);
    const auto grid = rootPath.Extend("PluginMixer");
    const auto subscribe = [this](const VantorOrvoVmPath& path, const juce::String& leaf)
    { return m_comms.RegisterForNotifications(this, path.Extend(leaf).GetPath()); };
    // The ids are kept because ProcessPayload has nothing else to tell the payloads apart by.
    m_startIndexId = subscribe(grid, "VisiblePluginStripsStartIndex.IntValue");
    m_visibleCountId = subscribe(grid, "VisiblePluginStripsCount.IntValue");
    m_spireSelectedId = subscribe(grid, "SpireSelectedChannelStripSlotIndex.IntValue");
    m_autoScrollId =
        subscribe(rootPath, "TalonPage.PluginMixerGlobalSettings.AutoScrollPluginMixer.BoolLedState");
    m_spireFollowsId = subscribe(
        rootPath, "SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel.BoolLedState");
    m_numSpireDevicesId = subscribe(rootPath, "HomePage.NumSpireDevices");
}

TileBanksIndicator::~TileBanksIndicator()
{
    // The subscriptions name this object as their listener, so they are withdrawn before its
    // members go.
    m_comms.UnregisterForNotifications(this);
}

void TileBanksIndicator::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_autoScrollId || id == m_spireFollowsId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        // A body that does not parse leaves the last good value in place.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        if (id == m_autoScrollId)
        {
            m_autoScroll = message.m_value();
            repaint();
            // Switching auto-scroll on brings the range into view at once instead of at its next
            // move; switched off, this call returns without scrolling.
            ScrollBankIntoViewIfAuto();
        }
        else
        {
            m_spireFollowsSelected = message.m_value();
            UpdateIndicatorVisibility();
        }
        return;
    }

    if (id != m_startIndexId && id != m_visibleCountId && id != m_spireSelectedId &&
        id != m_numSpireDevicesId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto value = message.m_value();
    // An index only places the indicator, worked out wide and clipped to the row: one past every
    // slot the page can have, or below "none", is kept as it is and said once.
    if (id == m_startIndexId || id == m_spireSelectedId)
    {
        // -1 means "none" and counts as within bounds, as does the maximum itself.
        if (value < -1 || value > Content::PluginMixer::kMaxChannelStripSlots)
            m_comms.ReportValueOutOfBounds(payload.m_targetId, juce::String(value),
                                           "the bank indicator draws only what falls on its row");
        else
            m_comms.NoteValueWithinBounds(payload.m_targetId);
    }

    if (id == m_startIndexId)
    {
        // The cast comes before the multiplication, so the product is formed in 64 bits. With 107
        // px strips, start index 8 puts the left edge at 856.
        m_bankX = (juce::int64)m_stripWidth * value;
        m_bankY = 0;
        repaint();
        ScrollBankIntoViewIfAuto();
    }
    else if (id == m_visibleCountId)
    {
        m_visibleStripCount = value;
        UpdateTalonIndicatorSize();
    }
    else if (id == m_spireSelectedId)
    {
        m_spireSelectedIndex = value;
        // While the surface follows the selection its pill is hidden, so the new index is just
        // stored and used once the pill shows again.
        if (!m_spireFollowsSelected)
            repaint();
    }
    else
    {
        m_numSpireDevices = value;
        if (!m_spireFollowsSelected)
            UpdateIndicatorVisibility();
    }
}

void TileBanksIndicator::UpdateTalonIndicatorSize()
{
    // The smaller count wins: 20 slots with 24 visible strips give 20 x 107 = 2140 px. Width and
    // height are set before the flags and the scroll, since both are worked out from them.
    m_bankWidth = (juce::int64)m_stripWidth * juce::jmin(m_numSlots, m_visibleStripCount);
    m_bankHeight = getHeight();
    if (UpdateShownFlags())
        repaint();
    ScrollBankIntoViewIfAuto();
}

void TileBanksIndicator::UpdateIndicatorVisibility()
{
    if (UpdateShownFlags())
        repaint();
}

juce::Rectangle<int> TileBanksIndicator::GetBankArea() const
{
    const juce::int64 rowWidth = getWidth();
    // Each edge is clamped on its own. A range at -107 that is 856 wide becomes 0 to 749 on a wide
    // enough row; one wholly off the row gets two equal edges and so an empty area.
    const auto left = juce::jlimit<juce::int64>(0, rowWidth, m_bankX);
    const auto right =
        juce::jlimit<juce::int64>(0, rowWidth, m_bankX + juce::jmax<juce::int64>(0, m_bankWidth));
    return {(int)left, m_bankY, (int)(right - left), juce::jmax(0, m_bankHeight)};
}

bool TileBanksIndicator::UpdateShownFlags()
{
    const bool talon = m_stripWidth > 0 && m_bankWidth >= 1 && m_bankHeight >= 1;
    const bool spire =
        m_stripWidth > 0 && !m_spireFollowsSelected && m_numSpireDevices >= 1 && m_numSlots >= 1;
    // The comparison has to come before the flags are overwritten, or no change would ever be
    // reported.
    const bool changed = talon != m_talonIndicatorShown || spire != m_spireIndicatorShown;
    m_talonIndicatorShown = talon;
    m_spireIndicatorShown = spire;
    return changed;
}

void TileBanksIndicator::ScrollBankIntoViewIfAuto()
{
    // The callback is tested as well, because calling an empty std::function throws.
    if (!m_autoScroll || m_bankWidth < 1 || m_bankHeight < 1 || !m_scrollToShowRange)
        return;
    // A range wholly off the row has nothing the grid could show.
    const auto bank = GetBankArea();
    if (!bank.isEmpty())
        m_scrollToShowRange(bank);
}

void TileBanksIndicator::paint(juce::Graphics& g)
{
    g.fillAll(PluginMixerConstants::TileBankIndicatorBgColour);
    g.setColour(PluginMixerConstants::TileBankIndicatorEdgeColour);
    g.fillRect(0, 0, getWidth(), juce::jmin(getHeight(), 1));

    if (m_talonIndicatorShown)
        PaintTalonPills(g);
    if (m_spireIndicatorShown)
        PaintSpirePill(g);
}

void TileBanksIndicator::PaintTalonPills(juce::Graphics& g) const
{
    const juce::int64 bankStep = (juce::int64)kStripsPerBank * m_stripWidth;
    juce::int64 remaining = m_bankWidth;
    // A step of zero would divide by zero below and keep the loop from advancing.
    if (bankStep <= 0 || remaining < 1 || m_bankHeight < 1)
        return;

    g.setColour(PluginMixerConstants::TalonIndicatorBankColour);
    const int height = PillHeight(m_bankHeight);
    juce::int64 x = m_bankX;

    // Only the banks that meet the row are drawn: a hostile count would otherwise
    // make millions of pills, all of them off the bar.
    if (x < 0)
    {
        // Whole banks left of the row are skipped in one step, which keeps the pill edges on bank
        // boundaries. With x = -2000 and a step of 856, two banks go and drawing starts at -288
        // with a pill that is partly visible.
        const auto banksLeftOfRow = (-x) / bankStep;
        if (banksLeftOfRow * bankStep >= remaining)
            return;
        x += banksLeftOfRow * bankStep;
        remaining -= banksLeftOfRow * bankStep;
    }

    const juce::int64 rowWidth = getWidth();
    while (remaining > 0 && x < rowWidth)
    {
        const auto span = juce::jmin(remaining, bankStep);
        // Two pixels are left free at each end, so a full bank of 856 px gets an 852 px pill and
        // neighbours stand 4 px apart.
        FillPill(g, x + 2, m_bankY + 3, juce::jmax<juce::int64>(span - 4, 0), height);
        x += span;
        remaining -= span;
    }
}

void TileBanksIndicator::PaintSpirePill(juce::Graphics& g) const
{
    // Index -1 gives x = -105 and a width of 103, which ends at -2, so the test below draws
    // nothing for "none".
    const juce::int64 x = (juce::int64)m_stripWidth * m_spireSelectedIndex + 2;
    const juce::int64 width = juce::jmax(m_stripWidth - 4, 0);
    if (x + width <= 0 || x >= getWidth())
        return;
    g.setColour(PluginMixerConstants::SpireIndicatorBankColour);
    FillPill(g, x, 3, width, PillHeight(getHeight()));
}
