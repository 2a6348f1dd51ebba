/*
 * Stacks the home page as a banner strip with the status area in the height that is left, and
 * spreads the popups over a shared parent. The frames are built once and live as long as the page,
 * while the banner comes and goes with the connection. A change in the banner's visibility reaches
 * the page through a component listener and runs the layout again, so that the status area gives
 * up or regains the space.
 */
#include "HomeContent.h"

#include "AboutPopup.h"
#include "ExportReportConfirmationPopup.h"
#include "FontNames.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorPopupZone.h"
#include "VireoMeterCalibrationPage.h"
#include "VmLeafNames.h"

namespace
{
const juce::Colour kPopupBackground{0xff27292b};
const juce::Colour kPopupOutline{0xff181a1c};
const juce::String kProductName = juce::String::fromUTF8("Vantor Orvo\xc2\xb0");
} // namespace

// Each path is extended from the one before, and the switch and the status area take theirs from
// these members. Members are initialised in the order of their declaration in the header, so that
// order has to stay.
HomeContent::HomeContent(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
    : ConnectionEventListener(context.commsManager), m_commsManager(context.commsManager),
      m_styles(context.styleManager), m_linkOpener(context.linkOpener),
      m_homePath(rootPath.Extend("HomePage")), m_calibrationPath(m_homePath.Extend("CalibrationPopup")),
      m_calibrationSwitch(context.commsManager, m_calibrationPath.Extend("CalibrationActive")),
      m_statusArea(m_homePath, context)
{
    addAndMakeVisible(m_statusArea);

    m_aboutFrame =
        MakeFrame(std::make_unique<AboutPopup>(m_commsManager, m_styles, m_homePath, context.fileDialogs),
                  "ABOUT " + kProductName + " V2", kPopupWidth, kAboutHeight);
    // The manager gets a plain pointer; the page keeps ownership of the frame.
    m_popupManager.RegisterPopupToBeManaged(m_aboutFrame.get());

    m_calibrationFrame =
        MakeFrame(std::make_unique<VireoMeterCalibrationPage>(m_commsManager, m_styles, m_calibrationPath),
                  "Vireo METER CALIBRATION", kCalibrationWidth, kCalibrationHeight);
    // Open exactly while the core reports calibration active; closing it asks the core to stop.
    m_calibrationFrame->ReferShownValueTo(m_calibrationSwitch.m_value);
    m_popupManager.RegisterPopupToBeManaged(m_calibrationFrame.get());

    // The fields not set here stay null or empty, so the popup uses the system's clock, system
    // information and log folder.
    ExportReportConfirmationPopup::Platform platform;
    platform.fileDialogs = context.fileDialogs;
    platform.messageBoxes = context.messageBoxes;
    m_exportFrame = MakeFrame(std::make_unique<ExportReportConfirmationPopup>(
                                  m_commsManager, m_styles, m_homePath,
                                  [this]
                                  {
                                      // The frame is still null while its content is being built,
                                      // and reset() clears the pointer before it deletes the
                                      // frame, so a call at either time does nothing.
                                      if (m_exportFrame != nullptr)
                                          m_exportFrame->m_shown = false;
                                  },
                                  platform),
                              "EXPORT SYSTEM REPORT", kPopupWidth, kExportHeight);
    m_popupManager.RegisterPopupToBeManaged(m_exportFrame.get());

    if (m_commsManager.HasActiveConnection() && m_commsManager.GetClientId() != 0)
        OnConnectionAuthorised();
}

// Stops listening before the banner is destroyed. The off command is sent whether or not
// calibration is active.
HomeContent::~HomeContent()
{
    if (m_banner != nullptr)
        m_banner->removeComponentListener(this);
    // Calibration never outlives the home page.
    m_commsManager.CallInvokeCommandFor(
        m_calibrationPath.Extend("CalibrationActive").Extend(VantorOrvo::LeafNames::SendOff));
    m_banner.reset();
    m_exportFrame.reset();
    m_calibrationFrame.reset();
    m_aboutFrame.reset();
}

std::unique_ptr<VantorPopupWithContent> HomeContent::MakeFrame(std::unique_ptr<juce::Component> content,
                                                               const juce::String& title, int width,
                                                               int height) const
{
    const auto titleFont = m_styles.GetFont(VantorOrvo::FontNames::LatoBold)
                               .withPointHeight(12.0f)
                               .withExtraKerningFactor(0.03f);
    return std::make_unique<VantorPopupWithContent>(width, height, std::move(content), title,
                                                    kPopupBackground, kPopupOutline, titleFont);
}

// The cast is not checked at run time. It and the two below hold because the constructor puts
// exactly these types into the frames; a change there has to be made here too.
AboutPopup& HomeContent::GetAboutPopup() const
{
    return *static_cast<AboutPopup*>(m_aboutFrame->GetContent());
}

VireoMeterCalibrationPage& HomeContent::GetCalibrationPage() const
{
    return *static_cast<VireoMeterCalibrationPage*>(m_calibrationFrame->GetContent());
}

ExportReportConfirmationPopup& HomeContent::GetExportPopup() const
{
    return *static_cast<ExportReportConfirmationPopup*>(m_exportFrame->GetContent());
}

// Copes with a second authorisation without a loss between: the old banner is detached, then
// replaced. The new one is added hidden and takes up space only once it becomes visible.
void HomeContent::OnConnectionAuthorised()
{
    if (m_banner != nullptr)
        m_banner->removeComponentListener(this);
    m_banner = std::make_unique<PluginMismatchPanel>(m_commsManager, m_styles, false, m_linkOpener);
    m_banner->addComponentListener(this);
    addChildComponent(*m_banner);
}

void HomeContent::OnConnectionLost()
{
    m_calibrationFrame->m_shown = false;
    if (m_banner != nullptr)
    {
        m_banner->removeComponentListener(this);
        removeChildComponent(m_banner.get());
        m_banner.reset();
    }
    // The listener was removed before the banner, so no visibility callback will come; this call
    // gives its space back to the status area.
    resized();
}

void HomeContent::componentVisibilityChanged(juce::Component& component)
{
    if (&component == m_banner.get())
        resized();
}

// On a page 600 high, a visible banner that prefers 40 leaves 560 for the status area, starting at
// y 40. On a page only 30 high the banner is cut to 30 and the area gets 0, not a negative height.
void HomeContent::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto bannerHeight =
        m_banner != nullptr && m_banner->isVisible() ? juce::jmin(height, m_banner->GetPreferredHeight()) : 0;
    if (m_banner != nullptr)
        m_banner->setBounds(0, 0, width, bannerHeight);

    PageContentContainer::resized();
    SetShadowBand({0, bannerHeight, juce::jmin(16, width), height - bannerHeight});
    m_statusArea.setBounds(0, bannerHeight, width, height - bannerHeight);

    // Done once, at layout time and not in the constructor, because the popup zone is looked up
    // among the page's parents.
    if (!m_popupManager.ArePopupsAdded())
        m_popupManager.AddPopups(
            this, dynamic_cast<juce::Component*>(findParentComponentOfClass<VantorPopupZone>()));

    auto* parent = m_popupManager.GetPopupParent();
    for (auto* popup : m_popupManager.GetPopups())
    {
        // Popups fill their host and not just the page. One without any host keeps its bounds
        // until a later layout.
        const auto* host = parent != nullptr ? parent : popup->getParentComponent();
        if (host != nullptr)
            popup->setBounds(0, 0, host->getWidth(), host->getHeight());
    }
}
