/*
 * Runs the frame of the home page: background, wordmark and logo, status texts, the update panel
 * and the container of device cards. The connection status drives it through valueChanged:
 * authorisation builds the widgets and subscribes to the core, and a lost connection takes both
 * down. In between, payloads and the update bar's own visibility set two flags, which
 * PositionDownloadWidgets turns into the panel's picture, the widgets' places and the dimmed logo.
 * That method divides the panel's bounds, so resized() must place the panel before calling it.
 */
#include "DeviceStatusArea.h"

#include "CommsTextButton.h"
#include "CoverImage.h"
#include "FontNames.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>

namespace
{
juce::Font LabelFont(const VantorOrvoStyleManager& styles, float pointHeight)
{
    // The extra kerning is a share of the font's height, so the letter spacing scales with the
    // label's size.
    return styles.GetFont(VantorOrvo::FontNames::LatoBold)
        .withPointHeight(pointHeight)
        .withExtraKerningFactor(0.03f);
}

/** The background picture, decoded once for the program's life: coming back to the home page
    must not decode it again on the message thread whenever the image cache has let it go. It is
    drawn at the size the page shows it, so the one copy is small. */
juce::Image Background()
{
    static const juce::Image background =
        juce::ImageCache::getFromMemory(BinaryData::HomeBackground_png, BinaryData::HomeBackground_pngSize);
    return background;
}

/** The update panel's size as laid out, read off its PNG header: the picture itself is decoded
    only while the panel shows, as most of the time no update waits. */
juce::Rectangle<int> PanelSize()
{
    const auto* header = reinterpret_cast<const unsigned char*>(BinaryData::UpdatePanel_png);
    const auto read = [header](int at)
    {
        // PNG stores numbers with the highest byte first, so 00 00 03 20 reads as 800. The bytes
        // become unsigned before the shift, as shifting a large byte by 24 would not fit an int.
        return (int)(((juce::uint32)header[at] << 24) | ((juce::uint32)header[at + 1] << 16) |
                     ((juce::uint32)header[at + 2] << 8) | (juce::uint32)header[at + 3]);
    };
    static_assert(BinaryData::UpdatePanel_pngSize >= 24, "a PNG's size follows its 16-byte signature");
    // After the 8-byte signature come the first chunk's 4-byte length and 4-byte name, which puts
    // the width at byte 16 and the height at byte 20. The height ends at byte 24, hence the least
    // size asserted above.
    return {read(16) / DeviceStatusArea::kImageScale, read(20) / DeviceStatusArea::kImageScale};
}

juce::Image PanelPicture()
{
    return juce::ImageCache::getFromMemory(BinaryData::UpdatePanel_png, BinaryData::UpdatePanel_pngSize);
}

/** An image's size as laid out: its pixels divided by the image scale. */
juce::Rectangle<int> LaidOutSize(const juce::Image& image)
{
    return {image.getWidth() / DeviceStatusArea::kImageScale,
            image.getHeight() / DeviceStatusArea::kImageScale};
}
} // namespace

DeviceStatusArea::DeviceStatusArea(const VantorOrvoVmPath& homePath, const VantorOrvo::PageContext& context,
                                   Vantor::HighResolutionClock& clock)
    : m_commsManager(context.commsManager), m_styles(context.styleManager),
      m_messageBoxes(*context.messageBoxes), m_homePath(homePath), m_spinner(clock)
{
    m_backgroundImage = Background();
    m_wordmarkImage =
        juce::ImageCache::getFromMemory(BinaryData::VantorWordmark_png, BinaryData::VantorWordmark_pngSize);
    m_logoImage = juce::ImageCache::getFromMemory(BinaryData::OrvoLogo_png, BinaryData::OrvoLogo_pngSize);
    m_updaterPath = m_homePath.Extend("VersionUpdater");

    m_noDevicesLabel.setText(VarnixGUICommon::kNoDevicesMessage, juce::dontSendNotification);
    m_noDevicesLabel.setJustificationType(juce::Justification::centred);
    m_noDevicesLabel.setFont(LabelFont(m_styles, 32.0f));
    m_statusLabel.setText(VarnixGUICommon::kInitialisingMessage, juce::dontSendNotification);
    m_statusLabel.setJustificationType(juce::Justification::centred);
    m_statusLabel.setFont(LabelFont(m_styles, 28.0f));
    for (auto* label : {&m_noDevicesLabel, &m_statusLabel})
    {
        // Texts over the cards and update widgets: never in the way of a click.
        label->setInterceptsMouseClicks(false, false);
        addChildComponent(*label);
    }
    addChildComponent(m_spinner);

    m_wordmark.setImage(m_wordmarkImage);
    m_logo.setImage(m_logoImage);
    for (auto* image : {&m_wordmark, &m_logo, &m_panel})
        image->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_wordmark);
    addAndMakeVisible(m_logo);
    // Later children are drawn on top, so the panel covers the logo, and the update widgets added
    // on authorisation lie over the panel.
    addChildComponent(m_panel);
    setOpaque(true);

    // The listener is added before referTo, because changing the source calls the listeners at
    // once: a page opened on an authorised connection builds its widgets right here. This
    // therefore comes last, after the path, images and labels that valueChanged relies on.
    m_status.addListener(this);
    m_status.referTo(context.connectionStatus);
}

DeviceStatusArea::~DeviceStatusArea()
{
    // The status goes first, so that no change can build new widgets during teardown; the other
    // callbacks are cut while the members they use still exist.
    m_status.removeListener(this);
    DeregisterChildren();
    if (m_updateBar != nullptr)
        m_updateBar->removeComponentListener(this);
    m_commsManager.UnregisterForNotifications(this);
}

//==============================================================================
void DeviceStatusArea::RegisterChildren() const
{
    // A repeated call does nothing until DeregisterChildren, or OnAuthorised after making new
    // widgets, clears the flag.
    if (m_childrenRegistered)
        return;
    m_childrenRegistered = true;
    VantorOrvo::ContentContainer::RegisterChildren();
}

void DeviceStatusArea::DeregisterChildren() const
{
    m_childrenRegistered = false;
    VantorOrvo::ContentContainer::DeregisterChildren();
}

void DeviceStatusArea::valueChanged(juce::Value& value)
{
    // JUCE hands listeners a copy of the Value, so it is recognised by its source and not by its
    // address.
    if (!value.refersToSameSourceAs(m_status))
        return;

    switch (static_cast<int>(m_status.getValue()))
    {
    case VantorOrvo::Authorised:
        OnAuthorised();
        break;
    case VantorOrvo::ConnectionLost:
        OnConnectionLost();
        break;
    default:
        // Other states count as waiting; widgets from an earlier authorisation stay in place.
        m_spinner.setVisible(true);
        m_statusLabel.setVisible(true);
        break;
    }
}

void DeviceStatusArea::OnAuthorised()
{
    m_spinner.setVisible(false);
    m_statusLabel.setVisible(false);

    RemoveDriverWidget();
    m_driverWidget =
        std::make_unique<UpdateWidget>(m_styles, VarnixGUICommon::OrangeWidgetColour,
                                       "USB audio driver update!\nClick to update...", juce::String());
    m_driverWidget->SetButton(std::make_unique<VantorOrvo::CommsTextButton>(
        &m_commsManager, m_homePath.Extend("InstallUSBAudioDriver"), "Update Audio Driver", false, false,
        true));
    // Added hidden: PositionDownloadWidgets shows it once the core reports a driver update.
    addChildComponent(*m_driverWidget);

    // A repeated authorisation without a loss between: subscribe afresh, once.
    m_commsManager.UnregisterForNotifications(this);
    m_numDevicesId = m_commsManager.RegisterForNotifications(this, m_homePath.Extend("NumDevices"));
    m_driverValidityId =
        m_commsManager.RegisterForNotifications(this, m_homePath.Extend("InstallUSBAudioDriver.OutputValid"));

    RemoveUpdateBar();
    m_updateBar = std::make_unique<SoftwareUpdateBar>(m_commsManager, m_styles, m_updaterPath);
    // The page never shows the bar itself; listening to its visibility is how it learns to make
    // room in the panel.
    m_updateBar->addComponentListener(this);
    addChildComponent(*m_updateBar);

    // Kept when authorisation repeats, so the cards and their positions survive; OnConnectionLost
    // is what removes the container.
    if (m_orderingContainer == nullptr)
    {
        m_orderingContainer =
            std::make_unique<DeviceOrderingContainer>(m_commsManager, m_styles, m_homePath, m_messageBoxes);
        addAndMakeVisible(*m_orderingContainer);
    }

    // The widgets are new: whatever was registered before went with the old ones.
    m_childrenRegistered = false;
    RegisterChildren();
    // New widgets have no bounds yet and the page's size has not changed, so the layout is run by
    // hand.
    resized();
}

void DeviceStatusArea::OnConnectionLost()
{
    m_commsManager.UnregisterForNotifications(this);
    // Done while the children still exist, as the container, the bar and the driver widget are
    // deleted further down.
    DeregisterChildren();

    m_spinner.setVisible(false);
    m_updateBarVisible = false;
    m_driverUpdateAvailable = false;
    m_panel.setVisible(false);
    m_panel.setImage({});
    m_logo.setAlpha(1.0f);

    // Must run before the status label is shown: when it shows the no-devices text, it hides that
    // label.
    UpdateNoDevicesMessageVisibility();
    m_statusLabel.setText(VarnixGUICommon::kCoreDisconnectedMessage, juce::dontSendNotification);
    m_statusLabel.setVisible(true);

    if (m_orderingContainer != nullptr)
    {
        removeChildComponent(m_orderingContainer.get());
        m_orderingContainer.reset();
    }
    RemoveUpdateBar();
    RemoveDriverWidget();

    m_numDevices = 0;
    resized();
    repaint();
}

void DeviceStatusArea::RemoveUpdateBar()
{
    if (m_updateBar == nullptr)
        return;
    // Detached first, so that taking the bar away cannot call back into
    // componentVisibilityChanged.
    m_updateBar->removeComponentListener(this);
    removeChildComponent(m_updateBar.get());
    m_updateBar.reset();
}

void DeviceStatusArea::RemoveDriverWidget()
{
    if (m_driverWidget == nullptr)
        return;
    removeChildComponent(m_driverWidget.get());
    m_driverWidget.reset();
}

//==============================================================================
void DeviceStatusArea::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_numDevicesId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_numDevices = message.m_value();
        UpdateNoDevicesMessageVisibility();
    }
    else if (payload.m_targetId == m_driverValidityId)
    {
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The value 2 alone offers the driver update; any other value withdraws the widget again.
        m_driverUpdateAvailable = static_cast<int>(message.m_value()) == 2;
        PositionDownloadWidgets();
    }
}

void DeviceStatusArea::componentVisibilityChanged(juce::Component& component)
{
    if (m_updateBar == nullptr || &component != m_updateBar.get())
        return;
    // Runs for hiding as well, which gives the bar's half of the panel back to the driver widget.
    m_updateBarVisible = m_updateBar->isVisible();
    PositionDownloadWidgets();
}

void DeviceStatusArea::UpdateNoDevicesMessageVisibility()
{
    // A count of 0 or less shows the text only while connected, as a lost connection has a message
    // of its own.
    const bool show = m_numDevices <= 0 && m_commsManager.HasActiveConnection();
    m_noDevicesLabel.setVisible(show);
    if (show)
    {
        m_spinner.setVisible(false);
        m_statusLabel.setVisible(false);
    }
}

void DeviceStatusArea::PositionDownloadWidgets()
{
    // The strip trimmed at the bottom is left out of the centring, so the widgets sit slightly
    // above the middle of the picture.
    auto area = m_panel.getBounds().withTrimmedBottom(kPanelShadow);
    const juce::Rectangle<int> widgetSize(kUpdateWidgetWidth, kUpdateWidgetHeight);

    if (m_updateBarVisible && m_updateBar != nullptr)
    {
        // removeFromLeft shrinks the area, and the driver widget gets what remains. In a panel 600
        // wide with both updates, the bar is centred in the left 300 and the driver widget in the
        // right 300; a single visible widget is centred in the full width.
        const auto barPart =
            area.removeFromLeft(m_driverUpdateAvailable ? area.getWidth() / 2 : area.getWidth());
        m_updateBar->setBounds(widgetSize.withCentre(barPart.getCentre()));
    }

    if (m_driverWidget != nullptr)
    {
        m_driverWidget->setBounds(widgetSize.withCentre(area.getCentre()));
        m_driverWidget->setVisible(m_driverUpdateAvailable);
    }

    const bool panelShown = m_updateBarVisible || m_driverUpdateAvailable;
    // The image itself records whether the picture is loaded, so it is fetched when the panel
    // appears, let go when it disappears, and left alone on a mere layout.
    if (panelShown != m_panel.getImage().isValid())
        m_panel.setImage(panelShown ? PanelPicture() : juce::Image());
    m_panel.setVisible(panelShown);
    const auto logoAlpha = panelShown ? 0.5f : 1.0f;
    if (m_logo.getAlpha() != logoAlpha)
        m_logo.setAlpha(logoAlpha);
}

//==============================================================================
void DeviceStatusArea::paint(juce::Graphics& g)
{
    // Keeps the promise made by setOpaque even where the picture covers nothing.
    g.fillAll(juce::Colours::black);
    CoverImage::Draw(g, m_backgroundImage, getLocalBounds().toFloat());
}

void DeviceStatusArea::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Wordmark, gap and logo take their share of the free height in turn. When it runs short, an
    // image keeps its full size and is centred on its share: with 40 left for a height of 60, the
    // offset is (40 - 60) / 2 = -10, so it sticks out by 10 above and below.
    auto free = juce::jmax(0, h - kTopMargin);

    const auto wordmark = LaidOutSize(m_wordmarkImage);
    const auto taken = juce::jmin(free, wordmark.getHeight());
    m_wordmark.setBounds((w - wordmark.getWidth()) / 2, kTopMargin + (taken - wordmark.getHeight()) / 2,
                         wordmark.getWidth(), wordmark.getHeight());
    free -= taken;

    const auto gap = juce::jmin(free, kLogoGap);
    free -= gap;

    const auto logo = LaidOutSize(m_logoImage);
    const auto logoTaken = juce::jmin(free, logo.getHeight());
    const auto logoX = (w - logo.getWidth()) / 2;
    const auto logoY = kTopMargin + taken + gap + (logoTaken - logo.getHeight()) / 2;
    m_logo.setBounds(logoX, logoY, logo.getWidth(), logo.getHeight());

    const auto panel = PanelSize();
    // Centred on the logo but 5 lower; a panel 100 wider than the logo starts 50 to its left.
    m_panel.setBounds(logoX + (logo.getWidth() - panel.getWidth()) / 2,
                      logoY + 5 + (logo.getHeight() - panel.getHeight()) / 2, panel.getWidth(),
                      panel.getHeight());

    if (m_orderingContainer != nullptr)
    {
        // The container covers the whole page, so a card can be dropped anywhere on it; SetTop
        // moves just the rows below the logo.
        m_orderingContainer->setBounds(getLocalBounds());
        m_orderingContainer->SetTop(logoY + logo.getHeight() + kCardsBelowLogo);
    }

    m_noDevicesLabel.setBounds(getLocalBounds());
    m_spinner.setBounds((w - kSpinnerSize) / 2, (h - kSpinnerSize) / 2 - 45, kSpinnerSize, kSpinnerSize);
    // Placed from the spinner's bottom edge, so the spinner's bounds must be set first.
    m_statusLabel.setBounds(0, m_spinner.getBottom() + 10, w, 76);

    PositionDownloadWidgets();
}
