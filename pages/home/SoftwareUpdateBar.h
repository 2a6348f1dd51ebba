#pragma once

#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "UpdateWidget.h"
#include "VantorOrvoVmPath.h"

class CommsManager;
class VantorOrvoStyleManager;

/** The software update bar of the home page: an update widget driven by the
    core's software updater. It shows itself while the updater offers a
    download or an installation or is carrying one out, and sends the user's
    choice to the updater. */
class SoftwareUpdateBar : public juce::Component, public PacketListener
{
public:
    /** Subscribes "UpdaterState" and "ProgressPercentage" below `updaterPath`;
        `commsManager` must outlive the bar. */
    SoftwareUpdateBar(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                      const VantorOrvoVmPath& updaterPath);
    ~SoftwareUpdateBar() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void resized() override;

    Vantor::ZelProperties::UpdaterState GetState() const noexcept { return m_state; }
    UpdateWidget& GetWidget() noexcept { return m_widget; }

private:
    void ApplyState();
    void InvokeOnClick(const juce::String& command);

    CommsManager& m_commsManager;
    UpdateWidget m_widget;
    VantorOrvoVmPath m_updaterPath;
    juce::int64 m_stateId = 0;
    juce::int64 m_progressId = 0;
    Vantor::ZelProperties::UpdaterState m_state = Vantor::ZelProperties::UpToDate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SoftwareUpdateBar)
};
