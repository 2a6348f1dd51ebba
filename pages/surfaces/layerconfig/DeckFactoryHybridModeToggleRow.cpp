/*
 * Extends the Factory/User row by putting the linked DAW's name, as the core sends it, on the user
 * button, and lays the row out again for each name that parses.
 */
#include "DeckFactoryHybridModeToggleRow.h"

#include "CoreValueBounds.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

DeckFactoryHybridModeToggleRow::DeckFactoryHybridModeToggleRow(const VantorOrvoVmPath& rowPath,
                                                               Vantor::TooltipManager& tooltipManager,
                                                               const VantorOrvo::PageContext& context)
    : DeckFactoryUserToggleRow(rowPath, tooltipManager, context), m_commsManager(context.commsManager)
{
    // Captionless and narrow until the core names the DAW.
    m_userButton->setButtonText({});
    resized();
    m_linkedDawNameId = m_commsManager.RegisterForNotifications(this, kLinkedDawNamePath);
}

DeckFactoryHybridModeToggleRow::~DeckFactoryHybridModeToggleRow()
{
    // Unregistering happens here because, once this destructor has ended, a payload would no
    // longer reach this class's ProcessPayload().
    m_commsManager.UnregisterForNotifications(this);
}

void DeckFactoryHybridModeToggleRow::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_linkedDawNameId)
        return;
    Vantor::ZelProperties::ZelProperty_String message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    // The comparison uses the same processed text that is set on the button, so a name sent again
    // causes no repaint.
    const auto name = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_commsManager);
    if (m_userButton->getButtonText() != name)
    {
        m_userButton->setButtonText(name);
        m_userButton->repaint();
    }
    resized();
}
