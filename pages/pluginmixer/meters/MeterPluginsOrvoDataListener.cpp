/*
 * Keeps a meter listener on the group that fits the plug-in kind last reported. Construction
 * starts it in GMG_VantorMeterPlugin and registers the kind leaf. A payload for that leaf can move
 * the data source, while other payloads go on to the subclass hook.
 */
#include "MeterPluginsOrvoDataListener.h"

#include "VantorOrvoBaseWidget.h"

using namespace Vantor::ZelProperties;

MeterPluginsOrvoDataListener::MeterPluginsOrvoDataListener(CommsManager& commsManager,
                                                           const VantorOrvoVmPath& path, int meterDataType,
                                                           int slot)
    : MeterDataChangeListener(GMG_VantorMeterPlugin, meterDataType, slot), m_comms(commsManager), m_path(path)
{
    m_pluginTypeId = m_comms.RegisterForNotifications(this, m_path.Extend("PluginType.EnumValue"));
}

MeterPluginsOrvoDataListener::~MeterPluginsOrvoDataListener()
{
    m_comms.UnregisterForNotifications(this);
}

GuiMeterGroup MeterPluginsOrvoDataListener::MeterGroupForPluginKind(int pluginKind)
{
    return pluginKind == PerVantorDededIdaPlugin ? GMG_VantorDededIdaPlugin : GMG_VantorMeterPlugin;
}

void MeterPluginsOrvoDataListener::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_pluginTypeId)
    {
        ProcessTargetedPayload(payload);
        return;
    }

    ZelProperty_AssignerRegularity message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    m_pluginKind = (int)message.m_value();
    const auto group = MeterGroupForPluginKind(m_pluginKind);
    // Compared first so that a repeated kind, or one that maps to the same group, leaves the
    // source alone. Data type and slot carry over unchanged.
    if (group != GetMeterGroup())
        ChangeMeterDataSource(group, GetMeterDataType(), GetSlot());
}
