#pragma once

#include "ConnectionEventListener.h"
#include "DeviceStatusArea.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "PluginMismatchPanel.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupManager.h"
#include "VantorPopupWithContent.h"
#include "ZelSwitchLedValue.h"

#include <memory>

class AboutPopup;
class ExportReportConfirmationPopup;
class VireoMeterCalibrationPage;

/** The content of the home page: the device status area over the whole page,
    the plug-in mismatch banner above it while the connection is authorised, and
    the page's three popups (about, meter calibration, report export). The
    calibration popup is open exactly while the core reports calibration active;
    leaving the home page switches calibration off. The page stays shown across
    lost connections, so what needs a fresh connection (the banner) is rebuilt
    from the connection events. */
class HomeContent : public PageContentContainer,
                    public ConnectionEventListener,
                    public juce::ComponentListener
{
public:
    static constexpr int kPopupWidth = 512;
    static constexpr int kAboutHeight = 628;
    static constexpr int kCalibrationWidth = 640;
    static constexpr int kCalibrationHeight = 538;
    static constexpr int kExportHeight = 150;

    HomeContent(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
    ~HomeContent() override;

    void OnConnectionAuthorised() override;
    void OnConnectionLost() override;
    void componentVisibilityChanged(juce::Component& component) override;
    void resized() override;

    DeviceStatusArea& GetStatusArea() noexcept { return m_statusArea; }
    VantorPopupWithContent& GetAboutFrame() const noexcept { return *m_aboutFrame; }
    VantorPopupWithContent& GetCalibrationFrame() const noexcept { return *m_calibrationFrame; }
    VantorPopupWithContent& GetExportFrame() const noexcept { return *m_exportFrame; }
    AboutPopup& GetAboutPopup() const;
    VireoMeterCalibrationPage& GetCalibrationPage() const;
    ExportReportConfirmationPopup& GetExportPopup() const;
    /** The banner, or null while not authorised. */
    PluginMismatchPanel* GetBanner() const noexcept { return m_banner.get(); }
    const VantorPopupManager& GetPopupManager() const noexcept { return m_popupManager; }

private:
    std::unique_ptr<VantorPopupWithContent> MakeFrame(std::unique_ptr<juce::Component> content,
                                                      const juce::String& title, int width, int height) const;

    CommsManager& m_commsManager;
    const VantorOrvoStyleManager& m_styles;
    Vantor::LinkOpener* m_linkOpener;
    VantorPopupManager m_popupManager;
    VantorOrvoVmPath m_homePath;
    VantorOrvoVmPath m_calibrationPath;
    VantorOrvo::ZelSwitchLedValue m_calibrationSwitch;
    DeviceStatusArea m_statusArea;
    std::unique_ptr<VantorPopupWithContent> m_aboutFrame;
    std::unique_ptr<VantorPopupWithContent> m_calibrationFrame;
    std::unique_ptr<VantorPopupWithContent> m_exportFrame;
    std::unique_ptr<PluginMismatchPanel> m_banner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HomeContent)
};
