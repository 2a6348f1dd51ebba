#pragma once

#include "ContentContainer.h"
#include "DeviceOrderingContainer.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "SoftwareUpdateBar.h"
#include "SpinningDrawable.h"
#include "UpdateWidget.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The body of the home page: a background picture with the maker's wordmark
    and the product logo, and, following the root component's connection
    status, either a spinner with a status text (at start and after a lost
    connection) or the connected devices: their cards, the no-devices text, and
    the software update bar and the audio-driver update on a panel under the
    logo. What needs a fresh connection is built on every authorisation and
    dropped on every loss. */
class DeviceStatusArea : public VantorOrvo::ContentContainer,
                         public PacketListener,
                         public juce::ComponentListener,
                         public juce::Value::Listener
{
public:
    static constexpr int kImageScale = 2;
    static constexpr int kTopMargin = 57;
    static constexpr int kLogoGap = 23;
    static constexpr int kCardsBelowLogo = 82;
    static constexpr int kPanelShadow = 9;
    static constexpr int kUpdateWidgetWidth = 160;
    static constexpr int kUpdateWidgetHeight = 70;
    static constexpr int kSpinnerSize = 40;

    /** Follows `context.connectionStatus` from here on, so it starts in the
        state that holds. */
    DeviceStatusArea(const VantorOrvoVmPath& homePath, const VantorOrvo::PageContext& context,
                     Vantor::HighResolutionClock& clock = Vantor::HighResolutionClock::System());
    ~DeviceStatusArea() override;

    /** Registers the bound controls once: the area registers them itself on
        authorisation, and the page view's registration of the page must not
        add a second registration. */
    void RegisterChildren() const override;
    void DeregisterChildren() const override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void valueChanged(juce::Value& value) override;

    void UpdateNoDevicesMessageVisibility();
    void PositionDownloadWidgets();

    void paint(juce::Graphics& g) override;
    void resized() override;

    DeviceOrderingContainer* GetOrderingContainer() const noexcept { return m_orderingContainer.get(); }
    SoftwareUpdateBar* GetUpdateBar() const noexcept { return m_updateBar.get(); }
    UpdateWidget* GetDriverWidget() const noexcept { return m_driverWidget.get(); }
    juce::Label& GetNoDevicesLabel() noexcept { return m_noDevicesLabel; }
    juce::Label& GetStatusLabel() noexcept { return m_statusLabel; }
    SpinningDrawable& GetSpinner() noexcept { return m_spinner; }
    juce::ImageComponent& GetLogo() noexcept { return m_logo; }
    juce::ImageComponent& GetPanel() noexcept { return m_panel; }
    int GetNumDevices() const noexcept { return m_numDevices; }

private:
    void OnAuthorised();
    void OnConnectionLost();
    void RemoveUpdateBar();
    void RemoveDriverWidget();

    CommsManager& m_commsManager;
    const VantorOrvoStyleManager& m_styles;
    Vantor::MessageBoxes& m_messageBoxes;
    std::unique_ptr<DeviceOrderingContainer> m_orderingContainer;
    std::unique_ptr<SoftwareUpdateBar> m_updateBar;
    juce::Image m_backgroundImage;
    juce::Image m_wordmarkImage;
    juce::Image m_logoImage;
    juce::ImageComponent m_wordmark;
    juce::ImageComponent m_logo;
    juce::ImageComponent m_panel;
    juce::int64 m_numDevicesId = 0;
    juce::int64 m_driverValidityId = 0;
    int m_numDevices = 0;
    bool m_updateBarVisible = false;
    bool m_driverUpdateAvailable = false;
    VantorOrvoVmPath m_homePath;
    VantorOrvoVmPath m_updaterPath;
    std::unique_ptr<UpdateWidget> m_driverWidget;
    juce::Label m_noDevicesLabel;
    juce::Label m_statusLabel;
    SpinningDrawable m_spinner;
    juce::Value m_status;
    mutable bool m_childrenRegistered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceStatusArea)
};
