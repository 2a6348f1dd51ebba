/*
 * Stacks the transport-master row over at most one protocol row and lets two core notifications
 * decide which one. ProcessPayload matches the target id to a registration and stores the validity
 * in a flag; UpdateRows then turns both flags into visibility, height and a new layout. resized()
 * reads the rows' visibility, so that has to be set before it runs.
 */
#include "DeckAdvancedSettingsArea.h"

#include "LayerConfigPanel.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

DeckAdvancedSettingsArea::DeckAdvancedSettingsArea(const VantorOrvoVmPath& layerPath,
                                                   const VantorOrvo::PageContext& context)
    : m_comms(context.commsManager)
{
    m_transportMaster = std::make_unique<DeckTransportMasterArea>(layerPath, context);
    addAndMakeVisible(*m_transportMaster);

    const auto huiPath = layerPath.Extend("AdvancedHuiSettings");
    m_hui = std::make_unique<DeckAdvancedHUISettings>(huiPath, context);
    // Added without being shown: both protocol rows stay hidden until a validity arrives.
    addChildComponent(*m_hui);

    const auto mcuPath = layerPath.Extend("AdvancedMcuSettings");
    m_mcu = std::make_unique<DeckAdvancedMCUSettings>(mcuPath, context);
    addChildComponent(*m_mcu);

    m_mcuValidityId =
        m_comms.RegisterForNotifications(this, mcuPath.Extend("DisableHandshaking.InputValid").GetPath());
    // The validity of Pan alone speaks for the whole HUI row.
    m_huiValidityId = m_comms.RegisterForNotifications(this, huiPath.Extend("Pan.OutputValid").GetPath());
}

DeckAdvancedSettingsArea::~DeckAdvancedSettingsArea()
{
    m_comms.UnregisterForNotifications(this);
}

void DeckAdvancedSettingsArea::ProcessPayload(const TargetedPayload& payload)
{
    const auto isMcu = payload.m_targetId == m_mcuValidityId;
    if (!isMcu && payload.m_targetId != m_huiValidityId)
        return;

    // Input and output validity share their one field.
    Vantor::ZelProperties::ZelProperty_OutputValidity message;
    // Only the value 2 sets the flag and other parsed values clear it; a body that does not parse
    // leaves it as it was.
    if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        (isMcu ? m_mcuValid : m_huiValid) = message.m_value() == 2;

    UpdateRows();
}

void DeckAdvancedSettingsArea::UpdateRows()
{
    // Only one protocol row has a place; the HUI row stands aside while the
    // MCU row shows, rather than lie under it with stale bounds.
    m_mcu->setVisible(m_mcuValid);
    m_hui->setVisible(m_huiValid && !m_mcuValid);

    const auto anyRow = m_mcuValid || m_huiValid;
    setBounds(getX(), getY(), getWidth(), anyRow ? kHeightWithProtocolRow : kHeightWithoutProtocolRow);
    // The rows may swap at an unchanged height, which lays nothing out by itself.
    resized();

    // The panel's own bounds have not changed, so its layout is called directly; outside a panel
    // there is nothing to tell.
    if (auto* panel = findParentComponentOfClass<LayerConfigPanel>())
        panel->resized();
}

void DeckAdvancedSettingsArea::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto top = juce::jmin(height, kRowHeight);
    m_transportMaster->setBounds(0, 0, width, top);

    auto* row = m_mcu->isVisible()
                    ? static_cast<juce::Component*>(m_mcu.get())
                    : (m_hui->isVisible() ? static_cast<juce::Component*>(m_hui.get()) : nullptr);
    if (row != nullptr)
    {
        // At height 133 the row starts at 38 + 19 = 57 and is 38 high. At height 50 the gap
        // shrinks to 12, y becomes 50 and the row gets height 0, never a negative one.
        const auto y = top + juce::jmin(height - top, kRowGap);
        row->setBounds(0, y, width, juce::jmin(kRowHeight, height - y));
    }
}
