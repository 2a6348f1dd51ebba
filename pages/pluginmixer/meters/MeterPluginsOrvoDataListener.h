#pragma once

#include "CommsManager.h"
#include "MeterDataChangeListener.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

/** The base of the meter plug-in display's live meters: meter data of one kind
    and slot of the selected meter plug-in, in the meter group that follows the
    plug-in's kind (group 9 for the professional meter plug-in, 5 otherwise),
    and a packet listener on which subclasses register further leaves. */
class MeterPluginsOrvoDataListener : public MeterDataChangeListener, public PacketListener
{
public:
    MeterPluginsOrvoDataListener(CommsManager& commsManager, const VantorOrvoVmPath& path, int meterDataType,
                                 int slot);
    ~MeterPluginsOrvoDataListener() override;

    /** The plug-in kind moves the meter group; other payloads go to `ProcessTargetedPayload`. */
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Payloads of the leaves a subclass registered on this listener. */
    virtual void ProcessTargetedPayload(const TargetedPayload& payload) { juce::ignoreUnused(payload); }

    /** The meter group a plug-in kind's values arrive in. */
    static Vantor::ZelProperties::GuiMeterGroup MeterGroupForPluginKind(int pluginKind);

    int GetPluginKind() const noexcept { return m_pluginKind; }
    const VantorOrvoVmPath& GetPath() const noexcept { return m_path; }

protected:
    CommsManager& m_comms;

private:
    // A copy: the caller's path object may be a temporary or change later.
    const VantorOrvoVmPath m_path;
    int m_pluginKind = Vantor::ZelProperties::PerVantorMeterPlugin;
    juce::int64 m_pluginTypeId = 0;

    JUCE_DECLARE_NON_COPYABLE(MeterPluginsOrvoDataListener)
};
