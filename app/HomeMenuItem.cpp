/*
 * Adds a pending-update badge and colour to a menu button. Once the connection is authorised, it
 * registers for two properties; `ProcessPayload` stores their values and `UpdateColourState`
 * reduces them to one number in `m_colourState`. That value's change notification recolours the
 * text and icon, while the badge is painted straight from the number. Losing the connection drops
 * the registrations and puts everything back to nothing pending.
 */
#include "HomeMenuItem.h"

#include "VantorOrvoCommsManager.h"
#include "VarnixGUICommon.h"

HomeMenuItem::HomeMenuItem(const juce::Value& pageValue, ContentIdHelpers::PageId page,
                           const juce::Drawable& icon, const juce::Font& font,
                           VantorOrvoCommsManager& commsManager)
    : MenuItem(pageValue, page, icon, font), ConnectionEventListener(commsManager), m_comms(commsManager),
      m_colourState(juce::var(0))
{
    // A right-angled triangle with its corner at (2, 2) and legs 10 long.
    m_cornerTriangle.addTriangle(2.0f, 12.0f, 2.0f, 2.0f, 12.0f, 2.0f);

    // An item created after authorisation would miss the event, so it subscribes here itself.
    if (m_comms.HasActiveConnection() && m_comms.GetClientId() != 0)
        OnConnectionAuthorised();
}

HomeMenuItem::~HomeMenuItem()
{
    m_colourState.removeListener(this);
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
}

void HomeMenuItem::OnConnectionAuthorised()
{
    m_colourState.addListener(this);
    m_updaterStateId = m_comms.RegisterForNotifications(this, kUpdaterStatePath);
    m_firmwareFlagId = m_comms.RegisterForNotifications(this, kFirmwareUpdatePath);
}

void HomeMenuItem::OnConnectionLost()
{
    // With the listener gone, the reset below no longer reaches `valueChanged`, so the repaint
    // that clears the badge is asked for explicitly.
    m_colourState.removeListener(this);
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
    m_updaterState = Vantor::ZelProperties::UpToDate;
    m_firmwareUpdateRequired = false;
    m_colourState = 0;
    repaint();
}

void HomeMenuItem::ProcessPayload(const TargetedPayload& payload)
{
    const auto* body = payload.GetBodyData();
    const auto size = payload.GetBodySize();

    if (payload.m_targetId == m_updaterStateId)
    {
        Vantor::ZelProperties::ZelProperty_UpdaterState message;
        // An empty body is valid and leaves the message at its default value, which is then
        // applied like any other. A body that fails to parse leaves the stored state untouched.
        if (size != 0 && !message.ParseFromArray(body, size))
            return;
        if (message.m_value() != m_updaterState)
        {
            m_updaterState = message.m_value();
            UpdateColourState();
        }
    }
    else if (payload.m_targetId == m_firmwareFlagId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (size != 0 && !message.ParseFromArray(body, size))
            return;
        if (message.m_value() != m_firmwareUpdateRequired)
        {
            m_firmwareUpdateRequired = message.m_value();
            UpdateColourState();
        }
    }
}

int HomeMenuItem::ColourStateFor(Vantor::ZelProperties::UpdaterState updaterState,
                                 bool firmwareUpdateRequired) noexcept
{
    using namespace Vantor::ZelProperties;
    // Firmware outranks the updater: with an installer ready and a firmware update required the
    // result is 1, not 2.
    if (firmwareUpdateRequired)
        return 1;
    if (updaterState == InstallerReady || updaterState == Installing)
        return 2;
    if (updaterState == DownloadAvailable || updaterState == Downloading)
        return 1;
    return 0;
}

void HomeMenuItem::UpdateColourState()
{
    // JUCE notifies listeners only when the stored value changes, and does so asynchronously.
    // Going from `DownloadAvailable` to `Downloading` keeps 1 and so triggers no repaint.
    m_colourState = ColourStateFor(m_updaterState, m_firmwareUpdateRequired);
}

juce::Colour HomeMenuItem::BadgeColourFor(int colourState, bool mouseOver) noexcept
{
    auto colour = colourState == 2 ? VarnixGUICommon::GreenWidgetColour : VarnixGUICommon::OrangeWidgetColour;
    if (!mouseOver)
        return colour;

    // Shrinks each channel's distance to 255 by a factor of 1.3: 0 becomes 58, 128 becomes 157 and
    // 255 stays.
    const auto brighten = [](juce::uint8 channel)
    { return static_cast<juce::uint8>(255.0 - (255 - channel) / 1.3); };
    return juce::Colour(brighten(colour.getRed()), brighten(colour.getGreen()), brighten(colour.getBlue()),
                        colour.getAlpha());
}

void HomeMenuItem::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_colourState))
    {
        const auto state = static_cast<int>(m_colourState.getValue());
        setColour(juce::DrawableButton::textColourOnId, state == 2 ? VarnixGUICommon::GreenWidgetColour
                                                        : state == 1
                                                            ? VarnixGUICommon::OrangeWidgetColour
                                                            : VarnixGUICommon::SelectedMenuItemTextColour);
        UpdateIconImages();
        repaint();
        return;
    }

    // Other values must go on to the base class, whose handling this override would otherwise cut
    // off.
    MenuItem::valueChanged(value);
}

void HomeMenuItem::paintOverChildren(juce::Graphics& g)
{
    const auto state = static_cast<int>(m_colourState.getValue());
    if (state == 0)
        return;

    const auto mouseOver = isMouseOver(true) || isMouseButtonDown(true);
    if (g.getClipBounds().isEmpty() || m_cornerTriangle.isEmpty())
        return;

    g.setColour(BadgeColourFor(state, mouseOver));
    g.fillPath(m_cornerTriangle);
}
