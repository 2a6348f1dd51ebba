/*
 * Lays out the column and keeps its bus-compressor thumbnails in step with the core. The count
 * arrives in ProcessPayload, is checked there, and goes to SetThumbnailCount, which rebuilds the
 * thumbnails of both panels together. Both panels exist all the time and resized shows one of
 * them, so a change of width needs no rebuilding. The meter area is shown with the full panel
 * only.
 */
#include "CentreSectionPanel.h"

#include "MeterPluginPanel.h"
#include "MeterViewContainer.h"
#include "PluginMixerConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <utility>

CentreSectionPanel::CentreSectionPanel(const VantorOrvoVmPath& pagePath,
                                       const VantorOrvo::PageContext& context)
    : m_comms(context.commsManager), m_styles(context.styleManager), m_path(pagePath)
{
    // Both bus-compressor panels have to exist before the subscription and the meter panel below:
    // ProcessPayload and resized use them without a null check.
    m_busCompPanel = std::make_unique<BusCompPanel>(m_path, m_comms, m_styles);
    addChildComponent(*m_busCompPanel);
    m_busCompPanelMinimised = std::make_unique<BusCompPanelMinimised>(m_path, m_comms, m_styles);
    addChildComponent(*m_busCompPanelMinimised);

    // Named now, the pictures go with the page's own to be decoded off the message thread before
    // the page shows; the thumbnails made later share them.
    for (const auto kind : {BusCompArt::kNativeKind, BusCompArt::kGenericKind})
    {
        m_thumbnailPictures.push_back(BusCompArt::Thumb(kind));
        m_thumbnailPictures.push_back(BusCompArt::Minimised(kind));
    }

    m_countId = m_comms.RegisterForNotifications(this, m_path.Extend("NumBusCompThumbnailSlots").GetPath());

    // Above the full bus-compressor panel: the meter window with the selected meter
    // plug-in's page, over the strip of its selectors.
    auto meterPanel = std::make_unique<MeterPluginPanel>(context, m_path);
    meterPanel->SetViewContainer(std::make_unique<MeterViewContainer>(context, m_path));
    // This also runs resized, so the new panel is placed and shown or hidden at once.
    SetMeterPluginPanel(std::move(meterPanel));
}

CentreSectionPanel::~CentreSectionPanel()
{
    // Unsubscribing comes first, since a count arriving after the resets would reach panels that
    // are gone.
    m_comms.UnregisterForNotifications(this);
    m_busCompPanelMinimised.reset();
    m_busCompPanel.reset();
    m_meterPluginPanel.reset();
}

void CentreSectionPanel::SetMeterPluginPanel(std::unique_ptr<juce::Component> panel)
{
    // The old panel leaves the child list while it is still alive; the assignment below then
    // destroys it. A null panel just leaves the area empty.
    if (m_meterPluginPanel != nullptr)
        removeChildComponent(m_meterPluginPanel.get());
    m_meterPluginPanel = std::move(panel);
    if (m_meterPluginPanel != nullptr)
        addChildComponent(*m_meterPluginPanel);
    resized();
}

void CentreSectionPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    auto& full = *m_busCompPanel;
    auto& minimised = *m_busCompPanelMinimised;

    // Too narrow for the full panel: the minimised one starts 9 pixels down and is never taller
    // than it asks for, and the inner max keeps its height from going negative when the column is
    // under 9 high.
    if (w < full.GetDesiredWidth())
    {
        minimised.setBounds(0, 9, w, std::min(std::max(h - 9, 0), minimised.GetDesiredHeight()));
        full.setVisible(false);
        minimised.setVisible(true);
        m_meterArea = {};
        if (m_meterPluginPanel != nullptr)
            m_meterPluginPanel->setVisible(false);
        return;
    }

    const auto panelHeight = full.GetDesiredHeight();
    // Both fit at full height. With a panel 400 high, a column of 800 passes (779), the meter area
    // takes 0 to 379 and the panel follows directly below it.
    if (kMeterPanelHeight + panelHeight <= h)
    {
        m_meterArea = {0, 0, w, std::min(h, kMeterPanelHeight)};
        const auto y = m_meterArea.getHeight();
        full.setBounds(0, y, w, std::min(h - y, panelHeight));
    }
    else
    {
        // Otherwise the meter area gives up its selector strip and the panel sits on the bottom
        // edge. With the same panel and a column of 750, the meter area ends at 299 and the panel
        // starts at 350. A column under 299 high leaves the panel no height.
        m_meterArea = {0, 0, w, std::min(h, kMeterPanelReducedHeight)};
        const auto b = std::min(h - m_meterArea.getHeight(), panelHeight);
        full.setBounds(0, h - b, w, b);
    }
    minimised.setVisible(false);
    full.setVisible(true);
    if (m_meterPluginPanel != nullptr)
    {
        m_meterPluginPanel->setBounds(m_meterArea);
        m_meterPluginPanel->setVisible(true);
    }
}

void CentreSectionPanel::paint(juce::Graphics& g)
{
    g.fillAll(PluginMixerConstants::kCentreSectionBackgroundColour);
}

void CentreSectionPanel::paintOverChildren(juce::Graphics& g)
{
    // Drawn after the children, so the header's shadow falls on the panels too, over at most the
    // top 10 pixels.
    g.setGradientFill(PluginMixerConstants::kHeaderShadowGradient);
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), 10));
}

void CentreSectionPanel::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_countId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto count = message.m_value();
    // A count outside the range is reported but still applied below, clamped; a good one is noted
    // under the same id.
    if (count < 0 || count > BusCompPanelMinimised::kNumSlotViews)
        m_comms.ReportValueOutOfBounds(payload.m_targetId, juce::String(count) + " bus-compressor thumbnails",
                                       "the column has places for " +
                                           juce::String(BusCompPanelMinimised::kNumSlotViews) +
                                           " and shows at most " + juce::String(kMaxThumbnails));
    else
        m_comms.NoteValueWithinBounds(payload.m_targetId);
    SetThumbnailCount(count);
}

void CentreSectionPanel::SetThumbnailCount(int count)
{
    // A count of -1 becomes 0 and 40 becomes 16. The comparison uses the clamped number, so going
    // from 17 to 20 rebuilds nothing.
    const auto n = juce::jlimit(0, kMaxThumbnails, count);
    if (n == m_appliedCount)
        return;

    auto& full = m_busCompPanel->GetThumbnails();
    auto& minimised = m_busCompPanelMinimised->GetThumbnails();
    // Both lists are emptied before refilling, so slot numbers start again at 0 and no old
    // thumbnail keeps its subscriptions.
    full.clear();
    minimised.clear();

    for (int i = 0; i < n; ++i)
    {
        auto* thumbnail = full.add(std::make_unique<BusCompThumbnail>(m_path, i, m_comms, m_styles));
        // Added without being made visible: a thumbnail stays hidden while its slot holds no
        // plug-in.
        m_busCompPanel->addChildComponent(*thumbnail);
        thumbnail->setBounds(m_busCompPanel->ThumbnailBounds(i));
        thumbnail->setAlwaysOnTop(true);

        // Read before the add, so it is the new thumbnail's own position and equals i.
        const auto index = minimised.size();
        auto* small =
            minimised.add(std::make_unique<BusCompThumbMinimised>(m_path, index, m_comms, m_styles));
        small->setBounds(BusCompPanelMinimised::ThumbnailBounds(index));
        small->setAlwaysOnTop(true);
        m_busCompPanelMinimised->addChildComponent(*small);
        m_busCompPanelMinimised->ShowSlotView(index);
    }
    m_appliedCount = n;
}
