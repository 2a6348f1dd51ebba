/*
 * Shows one device as a card with its picture, name and serial number, plus an overlay button that
 * offers a firmware update or a meter calibration. The constructor subscribes to values below the
 * card's own node and to the firmware updater; ProcessPayload stores what arrives, and
 * UpdateOverlay derives the button's text, action and visibility from it. The mouse handlers start
 * and end the device's identification, begin drags inside a DeviceOrderingContainer and reveal the
 * calibration button on hover. Painting depends on whether the overlay is visible, so the card
 * listens to its overlay and repaints when that changes.
 */
#include "DeviceCard.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "CoverImage.h"
#include "DeviceOrderingContainer.h"
#include "DrawnSizeImages.h"
#include "FontNames.h"
#include "PicturePool.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "VmLeafNames.h"

#include <BinaryData.h>

namespace
{
const juce::String kUpdateLabel{"Click to Update Firmware"};
const juce::String kUpdateButton{"Update Firmware"};
const juce::String kInstallingLabel{"Do not disconnect\nor power off the unit"};
const juce::String kInstallingButton{"Installing Firmware"};
const juce::String kCalibrationLabel{"Meter Calibration"};
const juce::String kCalibrationButton{"Calibrate VU-Meter"};
const juce::String kConfirmTitle{"Update Firmware"};
const juce::String kConfirmMessage{
    "Important - Please turn off your\nstudio monitors before proceeding\nwith the "
    "firmware update.\n\nPress OK to continue"};

juce::Image LoadImage(const void* data, int size)
{
    // The cache is keyed by the data's address, so cards that ask for the same resource share one
    // decoded image while it stays cached.
    return juce::ImageCache::getFromMemory(data, size);
}

// The text is returned even when parsing failed, so callers must check `accepted` before they use
// it.
juce::String ParseText(const TargetedPayload& payload, CommsManager& comms, bool& accepted)
{
    Vantor::ZelProperties::ZelProperty_String message;
    accepted = VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
    return VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, comms);
}
} // namespace

// Everything is in card coordinates and centred on x = 113, half the background's 226: the
// overlay, for example, spans 33 to 193. The drag indicator starts at y = 220, exactly where the
// background ends.
const juce::Rectangle<int> DeviceCard::kBackgroundArea{0, 0, 226, 220};
const juce::Rectangle<int> DeviceCard::kPictureArea{18, 16, 190, 120};
const juce::Rectangle<int> DeviceCard::kDragIndicatorArea{78, 220, 70, 24};
const juce::Rectangle<int> DeviceCard::kCardRectangle{12, 6, 202, 196};
const juce::Rectangle<int> DeviceCard::kOverlayArea{33, 33, 160, 70};

DeviceCard::DeviceCard(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                       const VantorOrvoVmPath& basePath, Vantor::MessageBoxes& messageBoxes)
    : m_commsManager(commsManager), m_messageBoxes(messageBoxes), m_basePath(basePath),
      m_overlay(styles, VarnixGUICommon::OrangeWidgetColour, kUpdateLabel, kUpdateButton)
{
    setSize(kWidth, kHeight);
    m_backgroundStrip =
        LoadImage(BinaryData::DeviceCardBackground_png, BinaryData::DeviceCardBackground_pngSize);
    m_dragIndicator = LoadImage(BinaryData::DragIndicator_png, BinaryData::DragIndicator_pngSize);

    const VantorOrvoVmPath updater(kFirmwareUpdaterPath);
    // The order must match the enumerators that index m_targetIds, because ProcessPayload
    // recognises a value by that index alone. The first six belong to this device, the last three
    // to the firmware updater.
    const juce::String paths[NumSubscriptions] = {
        m_basePath.Extend("TileType"),
        m_basePath.Extend("DeviceName"),
        m_basePath.Extend("SerialNumber"),
        m_basePath.Extend("SerialNumberOnly"),
        m_basePath.Extend("FirmwareUpdateAvailable"),
        m_basePath.Extend("NextFirmwareVersion"),
        updater.Extend("IsUpdating"),
        updater.Extend("UpdateProgress"),
        updater.Extend("UpdatingSerialNumber"),
    };
    for (int i = 0; i < NumSubscriptions; ++i)
        m_targetIds[i] = m_commsManager.RegisterForNotifications(this, paths[i]);

    m_nameLabel.setFont(styles.GetFont(VantorOrvo::FontNames::LatoHeavy).withPointHeight(19.0f));
    m_serialLabel.setFont(styles.GetFont(VantorOrvo::FontNames::LatoMedium).withPointHeight(14.0f));
    for (auto* label : {&m_nameLabel, &m_serialLabel})
    {
        label->setColour(juce::Label::textColourId, VarnixGUICommon::DeviceInfoTextColour);
        label->setJustificationType(juce::Justification::centred);
        label->setBorderSize(juce::BorderSize<int>(0));
        // Presses and hovering on the labels fall through to the card, which then sees itself as
        // the event's component.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }

    m_overlay.m_progressText = [](int) { return kInstallingButton; };
    // The overlay's bare area lets the mouse through to the card, while its button can still be
    // clicked.
    m_overlay.setInterceptsMouseClicks(false, true);
    m_overlay.addComponentListener(this);
    // Events of the overlay's children arrive in the card's own mouse handlers too, which is why
    // those check eventComponent or convert positions.
    m_overlay.addMouseListener(this, true);
    addChildComponent(m_overlay);

    m_updateAction = [this] { RunUpdateAction(); };
    m_confirmedUpdateAction = [this] { RunConfirmedUpdateAction(); };
    resized();
}

DeviceCard::~DeviceCard()
{
    // A card that goes while its device identifies itself ends the identification.
    EndIdentify();
    m_overlay.removeComponentListener(this);
    m_overlay.removeMouseListener(this);
    if (m_calibrationSwitch != nullptr)
        m_calibrationSwitch->m_value.removeListener(this);
    m_commsManager.UnregisterForNotifications(this);
    // Its pictures stay within the budget of pictures kept: coming back home finds them decoded,
    // with their copies at the card's size, even once the image cache has let them go.
    for (const auto* picture : {&m_backgroundStrip, &m_picture, &m_dragIndicator})
        Vantor::KeptPictures::Keep(*picture);
    Vantor::KeptPictures::Trim();
}

juce::Image DeviceCard::PictureFor(int tileType)
{
    switch (tileType)
    {
    case kTalon:
        return LoadImage(BinaryData::DeviceTalon_png, BinaryData::DeviceTalon_pngSize);
    case kPluginController:
        return LoadImage(BinaryData::DeviceVireo_png, BinaryData::DeviceVireo_pngSize);
    case kBrisa:
        return LoadImage(BinaryData::DeviceBrisa_png, BinaryData::DeviceBrisa_pngSize);
    case kSpire:
        return LoadImage(BinaryData::DeviceSpire_png, BinaryData::DeviceSpire_pngSize);
    case kMistral:
        return LoadImage(BinaryData::DeviceMistral_png, BinaryData::DeviceMistral_pngSize);
    default:
        return {};
    }
}

void DeviceCard::SetDraggable(bool draggable)
{
    m_draggable = draggable;
    // Hovering changes the look of a draggable card alone (see `active` in paint), so other cards
    // can skip these repaints.
    setRepaintsOnMouseActivity(draggable);
    repaint();
}

void DeviceCard::AnimateTo(juce::Point<int> target)
{
    // Moves the card without resizing it, at constant speed over 300 ms. JUCE animates a snapshot
    // in its place and hides the card itself until the animation ends.
    juce::Desktop::getInstance().getAnimator().animateComponent(this, getBounds().withPosition(target), 1.0f,
                                                                300, true, 1.0, 1.0);
}

void DeviceCard::Invoke(const juce::String& leaf)
{
    m_commsManager.CallInvokeCommandFor(m_basePath.Extend(leaf));
}

void DeviceCard::EndIdentify()
{
    // The end command goes out once per start, so mouseUp and the destructor can both call this
    // without tracking who came first.
    if (!m_identifying)
        return;
    m_identifying = false;
    Invoke("EndIdentifyTile");
}

//==============================================================================
void DeviceCard::ProcessPayload(const TargetedPayload& payload)
{
    // A payload that fails to parse leaves the previous state untouched.
    const auto id = payload.m_targetId;
    bool accepted = false;

    if (id == m_targetIds[TileType])
    {
        Vantor::ZelProperties::ZelProperty_TileType message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            SetTileType(static_cast<int>(message.m_value()));
    }
    else if (id == m_targetIds[DeviceName] || id == m_targetIds[SerialNumber])
    {
        const auto text = ParseText(payload, m_commsManager, accepted);
        if (accepted)
            (id == m_targetIds[DeviceName] ? m_nameLabel : m_serialLabel)
                .setText(text, juce::dontSendNotification);
    }
    else if (id == m_targetIds[SerialNumberOnly] || id == m_targetIds[UpdatingSerialNumber] ||
             id == m_targetIds[NextFirmwareVersion])
    {
        const auto text = ParseText(payload, m_commsManager, accepted);
        if (!accepted)
            return;
        // This serial is kept for comparison with the updater's; the one displayed comes from
        // SerialNumber. Either side may arrive first, since each arrival repeats the comparison in
        // UpdateOverlay.
        if (id == m_targetIds[SerialNumberOnly])
            m_ownSerial = text;
        else if (id == m_targetIds[UpdatingSerialNumber])
            m_updatingSerial = text;
        else
            m_nextFirmwareVersion = text;
        UpdateOverlay();
    }
    else if (id == m_targetIds[FirmwareUpdateAvailable] || id == m_targetIds[IsUpdating])
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        (id == m_targetIds[IsUpdating] ? m_updating : m_updateAvailable) = message.m_value();
        UpdateOverlay();
    }
    else if (id == m_targetIds[UpdateProgress])
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_overlay.SetProgress(message.m_value());
    }
}

void DeviceCard::SetTileType(int tileType)
{
    // The old switch goes even when the same type arrives again, so the card never listens to more
    // than one.
    if (m_calibrationSwitch != nullptr)
    {
        m_calibrationSwitch->m_value.removeListener(this);
        m_calibrationSwitch.reset();
    }

    m_tileType = tileType;
    if (tileType == kPluginController)
    {
        m_calibrationSwitch =
            std::make_unique<VantorOrvo::ZelSwitchLedValue>(m_commsManager, kCalibrationActivePath);
        m_calibrationSwitch->m_value.addListener(this);
    }

    // Types without a picture of their own keep the one the card has.
    if (auto picture = PictureFor(tileType); picture.isValid())
        m_picture = picture;

    // Needs the new m_tileType, which decides between the calibration offer and the confirmation
    // step. The explicit repaint follows because a new picture may come without any change of the
    // overlay's visibility.
    UpdateOverlay();
    repaint();
}

// Recomputes the overlay from the stored state, in order of priority: a running update, an
// available update, then calibration. With none of them, the old texts stay but the overlay is
// hidden.
void DeviceCard::UpdateOverlay()
{
    m_calibrationEntry = false;
    auto& button = m_overlay.GetButton();

    if (m_updating)
    {
        // With own serial "A1", an update of "A1" shows the installing text and hides the button;
        // an update of "B2" leaves the texts alone and just disables the button.
        m_thisDeviceUpdating = m_ownSerial == m_updatingSerial;
        m_overlay.SetColour(VarnixGUICommon::OrangeWidgetColour);
        if (m_thisDeviceUpdating)
        {
            m_overlay.GetLabel().setText(kInstallingLabel, juce::dontSendNotification);
            button.setButtonText(kInstallingButton);
            button.setVisible(false);
        }
        // Another device's update blocks this card's offer, keeping its texts.
        button.setEnabled(false);
        button.onClick = nullptr;
        button.setInterceptsMouseClicks(false, false);
    }
    else
    {
        m_thisDeviceUpdating = false;
        if (m_updateAvailable)
        {
            m_overlay.SetColour(VarnixGUICommon::OrangeWidgetColour);
            m_overlay.GetLabel().setText(kUpdateLabel, juce::dontSendNotification);
            button.setButtonText(kUpdateButton);
            const bool needsConfirmation = m_tileType == kBrisa || m_tileType == kMistral;
            button.onClick = needsConfirmation ? m_confirmedUpdateAction : m_updateAction;
            // Mouse handling, visibility and enablement are all restored here, since an earlier
            // pass during an update may have switched them off.
            button.setInterceptsMouseClicks(true, true);
            button.setVisible(true);
            button.setEnabled(true);
        }
        else if (m_tileType == kPluginController)
        {
            // Marks the overlay as hover-dependent: mouseEnter and mouseExit change its visibility
            // only while this is set.
            m_calibrationEntry = true;
            m_overlay.GetLabel().setText(kCalibrationLabel, juce::dontSendNotification);
            button.setButtonText(kCalibrationButton);
            m_overlay.SetColour(VarnixGUICommon::CalibrationButtonColour);
            button.setVisible(true);
            button.setEnabled(true);
            button.setInterceptsMouseClicks(true, true);
            button.onClick = [this] { RunCalibrationAction(); };
        }
    }

    // The overlay is asked separately because the card's own test leaves out its children. An
    // available update shows without hovering, whereas calibration needs the pointer on the card
    // or the overlay.
    const bool hovered = IsUnderMouseOrDragged() || m_overlay.GetIsMouseOver();
    m_overlay.setVisible(m_updateAvailable || m_thisDeviceUpdating || (m_calibrationEntry && hovered));
}

void DeviceCard::RunUpdateAction()
{
    Invoke("DoFirmwareUpdate");
}

void DeviceCard::RunConfirmedUpdateAction()
{
    // The box may answer after the card went away (its device was unplugged).
    m_messageBoxes.ShowOkCancel({Vantor::MessageBoxes::Icon::Warning, kConfirmTitle, kConfirmMessage, this},
                                "OK", "CANCEL",
                                [card = juce::Component::SafePointer<DeviceCard>(this)](bool ok)
                                {
                                    if (ok && card != nullptr)
                                        card->RunUpdateAction();
                                });
}

void DeviceCard::RunCalibrationAction()
{
    // The overlay is not hidden here but in valueChanged, once the switch reports that calibration
    // is on.
    if (m_calibrationSwitch != nullptr)
        m_commsManager.CallInvokeCommandFor(
            VantorOrvoVmPath(kCalibrationActivePath).Extend(VantorOrvo::LeafNames::SendOn));
}

void DeviceCard::valueChanged(juce::Value& value)
{
    // JUCE may hand over a different Value object than the one listened to, so the shared source
    // is compared. Switching off does nothing here; the overlay can return on the next hover.
    if (m_calibrationSwitch != nullptr && value.refersToSameSourceAs(m_calibrationSwitch->m_value) &&
        static_cast<bool>(value.getValue()))
        m_overlay.setVisible(false);
}

//==============================================================================
bool DeviceCard::IsUnderMouseOrDragged() const
{
    return isMouseOverOrDragging(false);
}

void DeviceCard::mouseEnter(const juce::MouseEvent& e)
{
    if (!m_calibrationEntry || e.eventComponent != this)
        return;
    const bool calibrating =
        m_calibrationSwitch != nullptr && static_cast<bool>(m_calibrationSwitch->m_value.getValue());
    if (!calibrating)
        m_overlay.setVisible(true);
}

void DeviceCard::mouseExit(const juce::MouseEvent& e)
{
    if (!m_calibrationEntry)
        return;
    // The event may come from the card or from the overlay and its children:
    // read its position in the card's coordinates.
    const auto position = e.getEventRelativeTo(this).getPosition();
    // Moving from the card onto the overlay's button also counts as leaving the card, but the
    // position is still inside, so the overlay stays. The margin shrinks the rectangle so that a
    // position right at its edge counts as outside.
    if (!kCardRectangle.reduced(kHoverMargin).contains(position))
        m_overlay.setVisible(false);
}

void DeviceCard::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown() || e.eventComponent == &m_overlay)
        return;

    // A second press before the release must not send another start command.
    if (!m_identifying)
    {
        m_identifying = true;
        Invoke("StartIdentifyTile");
    }

    auto* container = dynamic_cast<DeviceOrderingContainer*>(getParentComponent());
    if (!m_draggable || container == nullptr)
        return;

    const auto press = e.getEventRelativeTo(this).position;
    // The x offset is measured from the card's left edge, the y offset from the container's Talon
    // row top. A press at (40, 30) on a card at y = 300 with the row top at 280 gives (40, 50).
    m_grabOffset = {juce::roundToInt(press.x),
                    juce::roundToInt(press.y) - container->GetTalonRowTop() + getY()};
    // An empty image makes JUCE drag a snapshot of the card, and `false` keeps the drag inside
    // this window.
    container->startDragging(getName(), this, juce::ScaledImage(), false, nullptr, &e.source);
}

void DeviceCard::mouseUp(const juce::MouseEvent& e)
{
    if (e.eventComponent == &m_overlay)
        return;
    // Also ends the identification after a drag, because JUCE sends the release to the component
    // that was pressed.
    EndIdentify();
}

bool DeviceCard::hitTest(int x, int y)
{
    // For this type the margin around the card rectangle ignores the mouse: x = 5 misses, x = 12
    // hits. Hovering therefore begins and ends at the visible rectangle that mouseExit tests.
    if (m_tileType == kPluginController)
        return kCardRectangle.contains(x, y);
    return juce::Component::hitTest(x, y);
}

void DeviceCard::paint(juce::Graphics& g)
{
    const bool overlayShown = m_overlay.isVisible();
    if (m_backgroundStrip.isValid())
    {
        // Drawn from the strip's copy at the card's size: coming back home copies its pixels
        // instead of resampling both frames' worth on every card.
        g.setOpacity(1.0f);
        Vantor::DrawnSizeImages::DrawFrame(g, m_backgroundStrip, 2, true, overlayShown ? 1 : 0,
                                           kBackgroundArea.toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    const bool active = m_draggable && IsUnderMouseOrDragged();
    // A visible overlay wins with 0.1, even under the pointer. Otherwise a draggable card goes
    // from 0.6 to 1.0 while hovered or pressed, and one that cannot be dragged stays at 0.6.
    const auto pictureOpacity = overlayShown ? 0.1f : (active ? 1.0f : 0.6f);
    CoverImage::Draw(g, m_picture, kPictureArea.toFloat(), pictureOpacity);

    if (m_draggable)
        CoverImage::Draw(g, m_dragIndicator, kDragIndicatorArea.toFloat(), active ? 1.0f : 0.6f);
}

void DeviceCard::resized()
{
    m_overlay.setBounds(kOverlayArea);
    m_nameLabel.setBounds(0, 146, getWidth(), 23);
    m_serialLabel.setBounds(0, 175, getWidth(), 17);
}

void DeviceCard::componentVisibilityChanged(juce::Component& component)
{
    // The overlay covers just 160 by 70 pixels, so its own repaint would leave the rest of the
    // background and picture in the old state.
    if (&component == &m_overlay)
        repaint();
}
