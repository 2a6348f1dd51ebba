#pragma once

#include "ContentContainer.h"
#include "MessageBoxes.h"
#include "PacketListener.h"
#include "UpdateWidget.h"
#include "VantorOrvoVmPath.h"
#include "ZelSwitchLedValue.h"

#include <functional>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The home page's tile for one connected device, bound to the device's node:
    a picture of the model, the device's name and serial number, identification
    of the device while the card is pressed, the firmware update in an overlay
    with its progress, the entry to the plug-in controller's meter calibration,
    and, for the 8-fader surfaces, dragging to change their order. */
class DeviceCard : public VantorOrvo::ContentContainer,
                   public PacketListener,
                   public juce::ComponentListener,
                   public juce::Value::Listener
{
public:
    static constexpr int kWidth = 226;
    static constexpr int kHeight = 244;
    static constexpr int kHoverMargin = 10;

    /** The parts of a card, in card coordinates. */
    static const juce::Rectangle<int> kBackgroundArea;
    static const juce::Rectangle<int> kPictureArea;
    static const juce::Rectangle<int> kDragIndicatorArea;
    static const juce::Rectangle<int> kCardRectangle;
    static const juce::Rectangle<int> kOverlayArea;

    /** Tile types with a picture of their own. */
    enum TileTypes : int
    {
        kTalon = 17,
        kPluginController = 18,
        kBrisa = 22,
        kSpire = 23,
        kMistral = 29
    };

    static constexpr const char* kFirmwareUpdaterPath = "DataRoot.HomePage.FirmwareUpdater";
    static constexpr const char* kCalibrationActivePath =
        "DataRoot.HomePage.CalibrationPopup.CalibrationActive";

    /** Subscribes the device's leaves and the firmware updater's; `commsManager`
        and `messageBoxes` must outlive the card. */
    DeviceCard(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
               const VantorOrvoVmPath& basePath, Vantor::MessageBoxes& messageBoxes);
    ~DeviceCard() override;

    /** The 1-based place of the card among the cards of its kind. */
    void SetPosition(int position) noexcept { m_position = position; }
    int GetPosition() const noexcept { return m_position; }

    /** Whether the card may be dragged; a draggable card brightens under the pointer. */
    void SetDraggable(bool draggable);
    bool IsDraggable() const noexcept { return m_draggable; }

    /** Slides the card to `target` (parent coordinates) over 300 ms. */
    void AnimateTo(juce::Point<int> target);

    /** Ends the identification started by a press, if one is running: each
        "StartIdentifyTile" gets exactly one "EndIdentifyTile". */
    void EndIdentify();
    bool IsIdentifying() const noexcept { return m_identifying; }

    /** Where the card was grabbed for a drag. */
    juce::Point<int> GetGrabOffset() const noexcept { return m_grabOffset; }

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void componentVisibilityChanged(juce::Component& component) override;
    void ProcessPayload(const TargetedPayload& payload) override;
    void valueChanged(juce::Value& value) override;

    /** Decides what the overlay offers and whether it shows. */
    void UpdateOverlay();

    const VantorOrvoVmPath& GetBasePath() const noexcept { return m_basePath; }
    UpdateWidget& GetOverlay() noexcept { return m_overlay; }
    juce::Label& GetNameLabel() noexcept { return m_nameLabel; }
    juce::Label& GetSerialLabel() noexcept { return m_serialLabel; }
    int GetTileType() const noexcept { return m_tileType; }
    bool IsUpdateAvailable() const noexcept { return m_updateAvailable; }
    bool IsThisDeviceUpdating() const noexcept { return m_thisDeviceUpdating; }
    bool OffersCalibration() const noexcept { return m_calibrationEntry; }
    bool HasCalibrationSwitch() const noexcept { return m_calibrationSwitch != nullptr; }
    bool HasPicture() const noexcept { return m_picture.isValid(); }
    const juce::String& GetNextFirmwareVersion() const noexcept { return m_nextFirmwareVersion; }

    /** The card's picture for a tile type; an invalid image for types without one. */
    static juce::Image PictureFor(int tileType);

private:
    enum Subscription
    {
        TileType,
        DeviceName,
        SerialNumber,
        SerialNumberOnly,
        FirmwareUpdateAvailable,
        NextFirmwareVersion,
        IsUpdating,
        UpdateProgress,
        UpdatingSerialNumber,
        NumSubscriptions
    };

    void SetTileType(int tileType);
    void Invoke(const juce::String& leaf);
    void RunUpdateAction();
    void RunConfirmedUpdateAction();
    void RunCalibrationAction();
    bool IsUnderMouseOrDragged() const;

    CommsManager& m_commsManager;
    Vantor::MessageBoxes& m_messageBoxes;
    VantorOrvoVmPath m_basePath;
    int m_position = 0;
    bool m_draggable = false;
    bool m_updateAvailable = false;
    bool m_updating = false;
    bool m_thisDeviceUpdating = false;
    bool m_calibrationEntry = false;
    bool m_identifying = false;
    // Different until both have arrived, so no card counts as the one being updated before.
    juce::String m_ownSerial{"Unknown"};
    juce::String m_updatingSerial{"Unbeknownst"};
    juce::String m_nextFirmwareVersion;
    int m_tileType = 0;
    juce::Point<int> m_grabOffset;
    juce::int64 m_targetIds[NumSubscriptions] = {};
    std::unique_ptr<VantorOrvo::ZelSwitchLedValue> m_calibrationSwitch;
    juce::Image m_backgroundStrip;
    juce::Image m_picture;
    juce::Image m_dragIndicator;
    juce::Label m_nameLabel;
    juce::Label m_serialLabel;
    UpdateWidget m_overlay;
    std::function<void()> m_updateAction;
    std::function<void()> m_confirmedUpdateAction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceCard)
};
