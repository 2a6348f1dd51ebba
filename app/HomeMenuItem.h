#pragma once

#include "ConnectionEventListener.h"
#include "MenuItem.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"

class VantorOrvoCommsManager;

/** The page menu's home button. It also follows the software updater's state
    and whether a device needs a firmware update: when something is pending it
    draws a small triangle in its top-left corner (orange for a download or a
    firmware update, green for an installer that is ready) and, while the home
    page is selected, shows its text and icon in that colour. */
class HomeMenuItem : public MenuItem, public PacketListener, public ConnectionEventListener
{
public:
    static constexpr const char* kUpdaterStatePath = "DataRoot.HomePage.VersionUpdater.UpdaterState";
    static constexpr const char* kFirmwareUpdatePath = "DataRoot.HomePage.IsTileFirmwareUpdateRequired";

    HomeMenuItem(const juce::Value& pageValue, ContentIdHelpers::PageId page, const juce::Drawable& icon,
                 const juce::Font& font, VantorOrvoCommsManager& commsManager);
    ~HomeMenuItem() override;

    void paintOverChildren(juce::Graphics& g) override;
    void valueChanged(juce::Value& value) override;
    void OnConnectionLost() override;
    void OnConnectionAuthorised() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Sets the colour state from the updater state and the firmware flag. */
    void UpdateColourState();
    /** 0 nothing pending, 1 orange, 2 green. */
    static int ColourStateFor(Vantor::ZelProperties::UpdaterState updaterState,
                              bool firmwareUpdateRequired) noexcept;
    /** The badge colour of a colour state, brightened while the mouse is over the button. */
    static juce::Colour BadgeColourFor(int colourState, bool mouseOver) noexcept;

    juce::Value& GetColourState() noexcept { return m_colourState; }
    Vantor::ZelProperties::UpdaterState GetUpdaterState() const noexcept { return m_updaterState; }
    bool IsFirmwareUpdateRequired() const noexcept { return m_firmwareUpdateRequired; }

private:
    VantorOrvoCommsManager& m_comms;
    Vantor::ZelProperties::UpdaterState m_updaterState = Vantor::ZelProperties::UpToDate;
    juce::int64 m_updaterStateId = 0;
    bool m_firmwareUpdateRequired = false;
    juce::int64 m_firmwareFlagId = 0;
    juce::Value m_colourState;
    juce::Path m_cornerTriangle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HomeMenuItem)
};
