/*
 * Shows the transport bar with its time display, the bus-compressor key and the DAW-command keys,
 * and turns mouse and keyboard input into commands for the core. The constructor builds the
 * pictures and children first and subscribes afterwards. Payloads then update the time text or
 * show and hide the bar, which also changes the layout and the grooves that paint() draws.
 * Keyboard input is found by comparing the watched keys with their last known state, and that
 * state is cleared when the focus leaves the page. The time display paints its own piece of
 * background and gloss, so the overlay leaves that area out.
 */
#include "TransportPanel.h"

#include "BinaryData.h"
#include "CoreValueBounds.h"
#include "DawCommandButtons.h"
#include "FontNames.h"
#include "KeyState.h"
#include "PluginMixerConstants.h"
#include "StripPicture.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

namespace
{
// The container is 602 wide: the time display stands at its left and the six keys follow from x =
// 292. The key group beside it is a sibling, not a child, and starts 10 pixels after its right
// edge.
constexpr int kTransportKeysX = 292;
constexpr int kTransportContainerWidth = 602;
constexpr int kGapToKeys = 10;
// This equals DawCommandButtons::kWideWidth, the width at which all eight keys stand in a row. At
// the narrow width of 446 the group shows four keys and its page key.
constexpr int kWideKeysWidth = 841;
constexpr int kNarrowKeysWidth = 446;
constexpr int kKeysHeight = 41;
// The transport bar, the gap and the wide key group fit from this width on.
constexpr int kWideFormMinWidth = kTransportContainerWidth + kGapToKeys + kWideKeysWidth + 8;
constexpr int kTimeLabelWidth = 240;
constexpr int kTimeLabelHeight = 30;
const juce::Colour kTimeTextColour{0xff7cfc00};

juce::Image Decode(const void* data, int size)
{
    return StripPicture::FromPng(static_cast<const char*>(data), size);
}

/** `picture` scaled to `size`, made when first read. */
juce::Image DrawnSize(const juce::Image& picture, juce::Rectangle<int> size)
{
    // The lambda captures the picture and the size by value because it may run after this function
    // has returned.
    return StripPicture::Made(size.getWidth(), size.getHeight(), picture.getFormat(),
                              [picture, size] {
                                  return picture.rescaled(size.getWidth(), size.getHeight(),
                                                          juce::Graphics::highResamplingQuality);
                              });
}
} // namespace

TransportPanel::TransportPanel(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context)
    : TransportPanel(pagePath, context, Vantor::KeyState::System())
{
}

TransportPanel::TransportPanel(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context,
                               Vantor::KeyState& keyState)
    : m_comms(context.commsManager), m_keyState(keyState),
      m_displayFont(context.styleManager.GetFont(VantorOrvo::FontNames::LcdRegular).withPointHeight(26.0f)),
      m_pagePath(pagePath), m_transportPath(pagePath.Extend("Transport"))
{
    // The full path strings are built once here, so a key press only has to pass a finished string
    // on. SendPressRelease stands for a whole click in one call. Rewind and forward act while
    // held, so they have separate press and release commands that must be sent in pairs.
    const auto command = [this](const char* text) { return m_transportPath.Extend(text).GetPath(); };
    m_toggleSmpteBeatsCommand = command("ToggleSmpteBeats.SendPressRelease");
    m_toggleStopPlayCommand = command("ToggleStopPlay.SendPressRelease");
    m_recordCommand = command("Record.SendPressRelease");
    m_loopCommand = command("Loop.SendPressRelease");
    m_rewindPressCommand = command("Rewind.SendPressOnly");
    m_rewindReleaseCommand = command("Rewind.SendRelease");
    m_forwardPressCommand = command("Forward.SendPressOnly");
    m_forwardReleaseCommand = command("Forward.SendRelease");

    // Every picture is drawn at twice its size on screen.
    m_imageScale = 2;
    m_playImage = Decode(BinaryData::TransportPlay_png, BinaryData::TransportPlay_pngSize);
    m_stopImage = Decode(BinaryData::TransportStop_png, BinaryData::TransportStop_pngSize);
    m_recordImage = Decode(BinaryData::TransportRecord_png, BinaryData::TransportRecord_pngSize);
    m_forwardImage = Decode(BinaryData::TransportForward_png, BinaryData::TransportForward_pngSize);
    m_rewindImage = Decode(BinaryData::TransportRewind_png, BinaryData::TransportRewind_pngSize);
    m_loopImage = Decode(BinaryData::TransportLoop_png, BinaryData::TransportLoop_pngSize);
    m_timeBackgroundImage =
        Decode(BinaryData::TransportTimeBackground_png, BinaryData::TransportTimeBackground_pngSize);
    m_timeOverlayImage =
        Decode(BinaryData::TransportTimeOverlay_png, BinaryData::TransportTimeOverlay_pngSize);
    m_busCompKeyImage = Decode(BinaryData::TransportBusCompKey_png, BinaryData::TransportBusCompKey_pngSize);

    // The keys take their pictures and their spacing from the images, so those have to be decoded
    // and m_imageScale set before this call.
    CreateButtons(context);

    // The display repaints ten times a second while the DAW plays: its two pictures are
    // scaled to their drawn size once, off the message thread with the page's pictures, so each
    // repaint copies pixels instead of resampling them.
    const auto displaySize = juce::Rectangle<int>(m_timeBackgroundImage.getWidth() / m_imageScale,
                                                  m_timeBackgroundImage.getHeight() / m_imageScale);
    m_timeBackground.setImage(DrawnSize(m_timeBackgroundImage, displaySize));
    m_timeBackground.setBounds(displaySize.withPosition(0, 8));
    // The background is only a picture; clicks on the display are taken by the overlay, which is
    // added last and so lies on top.
    m_timeBackground.setInterceptsMouseClicks(false, false);
    m_transportContainer.addAndMakeVisible(m_timeBackground);

    // The digits sit in the display's glass, clear of its top rim and right bezel.
    auto glass = m_timeBackground.getBounds();
    glass.removeFromTop(juce::jmin(4, glass.getHeight()));
    glass.removeFromRight(juce::jmin(26, glass.getWidth()));
    // The label is centred in what is left of the glass after trimming. If the glass is narrower
    // than 240 pixels, the label sticks out on both sides, a case that CutTimeDisplayPatches()
    // allows for.
    m_timeDisplay.setBounds(glass.withSizeKeepingCentre(kTimeLabelWidth, kTimeLabelHeight));
    m_timeDisplay.setFont(m_displayFont);
    m_timeDisplay.setColour(juce::Label::textColourId, kTimeTextColour);
    m_timeDisplay.setJustificationType(juce::Justification::centredRight);
    m_timeDisplay.setBorderSize({0, 0, 0, 0});
    m_transportContainer.addAndMakeVisible(m_timeDisplay);

    // The overlay covers the whole display, so a press anywhere on it switches the time format.
    m_timeOverlay.setImage(DrawnSize(m_timeOverlayImage, displaySize));
    m_timeOverlay.setBounds(m_timeBackground.getBounds());
    // This reads the bounds of the label and the background and both scaled pictures, so all of
    // them must be set by now. If one of them changes later, the patches have to be cut again.
    CutTimeDisplayPatches();
    m_timeOverlay.addMouseListener(this, false);
    m_timeOverlay.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_transportContainer.addAndMakeVisible(m_timeOverlay);

    // Added without being made visible: the bar stays hidden until ProcessPayload() receives a
    // true value for ShowTransportBar.
    addChildComponent(m_transportContainer);

    // Starting from the real key states keeps a key that is already down from counting as a new
    // press. If the space bar is held now, the first change seen is its release, which sends
    // nothing.
    for (size_t i = 0; i < kWatchedKeys.size(); ++i)
        m_watchList[i] = {kWatchedKeys[i], m_keyState.IsKeyDown(kWatchedKeys[i])};

    // Subscribing comes after the children are built because ProcessPayload() writes to the time
    // label and lays out the keys.
    m_timeDisplayId = m_comms.RegisterForNotifications(
        this, m_transportPath.Extend("TimePosition.StringDisplay").GetPath());
    m_transportBarId =
        m_comms.RegisterForNotifications(this, m_pagePath.Extend("ShowTransportBar.BoolLedState").GetPath());

    // The desktop outlives this panel and keeps a plain pointer to it, so the destructor has to
    // take the listener off again.
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

TransportPanel::~TransportPanel()
{
    m_comms.UnregisterForNotifications(this);
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    m_timeOverlay.removeMouseListener(this);
}

void TransportPanel::CreateButtons(const VantorOrvo::PageContext& context)
{
    // The spacing is the drawn width of the rewind picture alone: key i stands at 292 + i * w. A
    // picture of another width would not move its neighbours.
    const int w = m_rewindImage.getWidth() / m_imageScale;
    m_keys.add(CreateButton(m_rewind, m_rewindImage, kTransportKeysX, "Rewind", true));
    m_keys.add(CreateButton(m_forward, m_forwardImage, kTransportKeysX + w, "Forward", true));
    m_keys.add(CreateButton(m_stop, m_stopImage, kTransportKeysX + 2 * w, "Stop", false));
    m_keys.add(CreateButton(m_play, m_playImage, kTransportKeysX + 3 * w, "Play", false));
    m_keys.add(CreateButton(m_record, m_recordImage, kTransportKeysX + 4 * w, "Record", false));
    m_keys.add(CreateButton(m_loop, m_loopImage, kTransportKeysX + 5 * w, "Loop", false));

    m_busCompKey = std::make_unique<VantorOrvo::CommsImageButton>(
        &m_comms, m_busCompKeyImage, 4, m_pagePath.Extend("ShowBusCompPanel"), false, 0.0f, 1.0f, true,
        juce::String(), true);
    m_busCompKey->SetFrameConfig(VantorImageButton::Toggle);
    m_busCompKey->SetClickBehaviour(Vantor::Buttons::PressRelease);
    // This key and the DAW-command keys are children of the panel itself, not of the transport
    // container, so they can stay on screen while the bar is hidden.
    addAndMakeVisible(*m_busCompKey);
    // Only the size matters here. It is one frame at half its pixel size, and resized() uses it to
    // centre the key.
    m_busCompKeySize = {0, 0, m_busCompKey->GetFrameWidth() / m_imageScale,
                        m_busCompKey->GetFrameHeight() / m_imageScale};

    m_dawCommandButtons = std::make_unique<DawCommandButtons>(m_pagePath, context);
    addAndMakeVisible(*m_dawCommandButtons);
}

VantorOrvo::CommsImageButton*
TransportPanel::CreateButton(std::unique_ptr<VantorOrvo::CommsImageButton>& slot, const juce::Image& image,
                             int x, const juce::String& name, bool momentary)
{
    // The name is also the last part of the command path below Transport, so changing it changes
    // what the key is bound to and not just the component's name.
    slot = std::make_unique<VantorOrvo::CommsImageButton>(&m_comms, image, 9, m_transportPath.Extend(name),
                                                          false, 0.5f, 1.0f, true, juce::String(), true);
    // Rewind and forward must send press and release separately, as the DAW winds for as long as
    // they are held.
    if (momentary)
        slot->SetClickBehaviour(Vantor::Buttons::PressAndHold);

    slot->SetFrameConfig(VantorImageButton::AnimatedToggle);
    slot->setName(name);
    // A drag that begins on a key doesn't scroll a viewport around the panel.
    slot->setViewportIgnoreDragFlag(true);
    slot->addMouseListener(this, false);
    // The key starts 5 pixels above the container's top edge, and the container clips that part.
    slot->setBounds(x, -5, 52, 69);
    m_transportContainer.addAndMakeVisible(*slot);
    return slot.get();
}

void TransportPanel::CutTimeDisplayPatches()
{
    // The label's bounds are moved into the picture's coordinates by taking away the background's
    // position. With the background at y = 8, a label at y = 20 gives a display rectangle at y =
    // 12, which is the picture row behind its top edge.
    const auto display = m_timeDisplay.getBounds() - m_timeBackground.getPosition();

    // The glass behind the digits, over the panel's fill so that the patch is opaque
    // even where the picture is not. Both patches are made off the message thread with the
    // page's pictures.
    const auto glass = StripPicture::Made(
        juce::jmax(1, display.getWidth()), juce::jmax(1, display.getHeight()), juce::Image::RGB,
        [background = m_timeBackground.getImage(), display]
        {
            // The image isn't cleared first because fillAll() sets every pixel. The size is at
            // least 1 by 1, since an image can't be empty.
            juce::Image patch(juce::Image::RGB, juce::jmax(1, display.getWidth()),
                              juce::jmax(1, display.getHeight()), false);
            {
                // The inner block ends the Graphics object, and with it all drawing, before the
                // patch is returned.
                juce::Graphics g(patch);
                g.fillAll(PluginMixerConstants::kTransportBgFillColour);
                // The negative offset puts the picture's pixel at the display's corner onto the
                // patch's (0, 0).
                g.drawImageAt(background, -display.getX(), -display.getY());
            }
            return patch;
        });

    // The gloss over the digits: the overlay's part over them (its clear pixels change nothing).
    const auto overlay = m_timeOverlay.getImage();
    // Only the part of the label that lies within the overlay can have gloss. Without an overlap
    // the gloss stays a null image, which the label's paint() skips.
    const auto covered = display.getIntersection(overlay.getBounds());
    juce::Image gloss;
    if (!covered.isEmpty())
        gloss = StripPicture::Made(
            covered.getWidth(), covered.getHeight(), juce::Image::ARGB,
            [overlay, covered]
            { return overlay.getClippedImage(covered).createCopy().convertedToFormat(juce::Image::ARGB); });
    // The offset is non-zero only when the label begins outside the picture. Centring 240 pixels
    // in a glass 234 wide gives x = -3; the covered part then starts at 0, so the gloss is drawn
    // at 0 - (-3) = 3.
    m_timeDisplay.SetPatches(glass, gloss, covered.getPosition() - display.getPosition());
    // The glass patch is as large as the label and has no transparency, which is what an opaque
    // component promises. JUCE can then repaint the digits without painting the background picture
    // below them.
    m_timeDisplay.setOpaque(true);
    // The gloss over the digits is now drawn by the label; if the overlay painted this area too,
    // it would be laid on twice.
    m_timeOverlay.SetAreaPaintedBelow(display);
}

void TransportPanel::TimeDisplay::SetPatches(juce::Image glass, juce::Image gloss,
                                             juce::Point<int> glossOrigin)
{
    m_glass = std::move(glass);
    m_gloss = std::move(gloss);
    m_glossOrigin = glossOrigin;
    repaint();
}

void TransportPanel::TimeDisplay::paint(juce::Graphics& g)
{
    // The order matters: the glass covers the whole label, the digits go on it and the gloss goes
    // over the digits.
    g.drawImageAt(m_glass, 0, 0);
    juce::Label::paint(g);
    if (m_gloss.isValid())
        g.drawImageAt(m_gloss, m_glossOrigin.x, m_glossOrigin.y);
}

void TransportPanel::TimeDisplayOverlay::paint(juce::Graphics& g)
{
    // Only the painting leaves this area out; the overlay still takes clicks there. When just the
    // digits were repainted, nothing of the clip is left and the picture isn't drawn at all.
    g.excludeClipRegion(m_areaPaintedBelow);
    if (!g.isClipEmpty())
        juce::ImageComponent::paint(g);
}

void TransportPanel::Invoke(const juce::String& commandPath)
{
    m_comms.CallInvokeCommandFor(commandPath);
}

void TransportPanel::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_timeDisplayId)
    {
        // A body that can't be parsed leaves the text shown so far in place.
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_timeDisplay.setText(VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_comms),
                              juce::dontSendNotification);
    }
    else if (payload.m_targetId == m_transportBarId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // A repeated value ends here, so it causes no new layout or repaint.
        const bool shown = message.m_value();
        if (shown == m_transportBarShown)
            return;
        m_transportBarShown = shown;
        // Visibility has to change before resized() is called, because resized() chooses its
        // layout by asking the container whether it is visible. The repaint comes last, as paint()
        // takes the groove's position from the container's new bounds.
        m_transportContainer.setVisible(shown);
        resized();
        repaint();
    }
}

void TransportPanel::mouseDown(const juce::MouseEvent& e)
{
    // Presses on the transport keys reach here too; they send their own commands.
    if (e.eventComponent == &m_timeOverlay)
        Invoke(m_toggleSmpteBeatsCommand);
}

// A key state callback doesn't say which key changed, so each watched key is compared with its
// stored state. The result is true only if a command was sent: pressing the space bar gives true,
// letting it go gives false.
bool TransportPanel::keyStateChanged(bool)
{
    bool sent = false;
    for (auto& key : m_watchList)
    {
        // Holding a key sends nothing more after the first change. For 'z', going down sends the
        // rewind press, repeated calls find no difference, and going up sends the rewind release.
        const bool down = m_keyState.IsKeyDown(key.keyCode);
        if (down == key.down)
            continue;
        key.down = down;

        // Null means that the change is remembered but sends nothing, as when a toggle key is let
        // go.
        const juce::String* commandPath = nullptr;
        switch (key.keyCode)
        {
        case ' ':
            commandPath = down ? &m_toggleStopPlayCommand : nullptr;
            break;
        case 'r':
            commandPath = down ? &m_recordCommand : nullptr;
            break;
        case 'l':
            commandPath = down ? &m_loopCommand : nullptr;
            break;
        case 'z':
            // Both directions send a command here, and so for 'x', since each press needs its
            // matching release.
            commandPath = down ? &m_rewindPressCommand : &m_rewindReleaseCommand;
            break;
        case 'x':
            commandPath = down ? &m_forwardPressCommand : &m_forwardReleaseCommand;
            break;
        default:
            break;
        }

        if (commandPath != nullptr)
        {
            Invoke(*commandPath);
            sent = true;
        }
    }
    return sent;
}

void TransportPanel::ReleaseHeldKeys()
{
    // A rewind or forward held on the page and let go elsewhere would otherwise
    // keep the DAW winding until the key is next pressed here.
    for (auto& key : m_watchList)
    {
        if (key.down && key.keyCode == 'z')
            Invoke(m_rewindReleaseCommand);
        else if (key.down && key.keyCode == 'x')
            Invoke(m_forwardReleaseCommand);
        // Clearing the state means a hold gets just one release, however often the focus changes
        // afterwards. A key that is still down at the next key change here counts as pressed anew.
        key.down = false;
    }
}

void TransportPanel::globalFocusChanged(juce::Component* focusedComponent)
{
    // The page hands its key changes on while it (or something in it) has the
    // focus; when the focus goes elsewhere, or the window is deactivated (no
    // focus at all), the key changes stop reaching this panel.
    const auto* page = getParentComponent();
    // isParentOf() is false for the page itself, hence the separate comparison. A panel without a
    // parent counts as off the page.
    const bool onPage = focusedComponent != nullptr && page != nullptr &&
                        (focusedComponent == page || page->isParentOf(focusedComponent));
    if (!onPage)
        ReleaseHeldKeys();
}

void TransportPanel::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int minimisedWidth = juce::jmin(PluginMixerConstants::kiMinimisedCentreSectionWidth, width);
    // The right end is reserved for the bus-compressor key, and the bar and the DAW-command keys
    // share the rest.
    const int available = width - minimisedWidth;
    const int square = juce::jmin(minimisedWidth, height);
    const int keyWidth = m_busCompKeySize.getWidth();
    const int keyHeight = m_busCompKeySize.getHeight();
    // The key is centred in a square at the right edge. With a width of 1600, a square of 60 and a
    // key 40 wide, x is 1600 - 60 + 10 = 1550.
    m_busCompKey->setBounds(width - square + (square - keyWidth) / 2, (height - keyHeight) / 2, keyWidth,
                            keyHeight);

    if (m_transportContainer.isVisible())
    {
        // The wide form needs 602 + 10 + 841 + 8 = 1461 pixels. At exactly 1461 the group is 1453
        // wide and starts at x = 4; at 1460 the narrow group of 1058 is used and starts at 201.
        const bool wide = available >= kWideFormMinWidth;
        const int keysWidth = wide ? kWideKeysWidth : kNarrowKeysWidth;
        const int group = kTransportContainerWidth + kGapToKeys + keysWidth;
        const int x = (available - group) / 2;
        m_transportContainer.setBounds(x, 0, kTransportContainerWidth, height);
        m_dawCommandButtons->setBounds(x + kTransportContainerWidth + kGapToKeys, (height - kKeysHeight) / 2,
                                       keysWidth, kKeysHeight);
        m_dawCommandButtons->setVisible(true);
    }
    else if (available >= kNarrowKeysWidth)
    {
        // Without the bar the keys keep their narrow, paged width even if there is room for all
        // eight. With 1000 pixels available they start at (1000 - 446) / 2 = 277.
        m_dawCommandButtons->setBounds((available - kNarrowKeysWidth) / 2, (height - kKeysHeight) / 2,
                                       kNarrowKeysWidth, kKeysHeight);
        m_dawCommandButtons->setVisible(true);
    }
    else
    {
        // Below 446 pixels the group is hidden rather than cut off.
        m_dawCommandButtons->setVisible(false);
    }
}

void TransportPanel::paint(juce::Graphics& g)
{
    using namespace PluginMixerConstants;
    const int width = getWidth();
    const int height = getHeight();
    // Four rows belong to the edges: the outline, the top edge and two at the bottom. A height of
    // 60 leaves 56 rows of fill, from 2 to 57; heights under 4 give none instead of a negative
    // size.
    const int fillHeight = juce::jmax(0, height - 4);

    g.setColour(kTransportBgOutlineColour);
    g.fillRect(0, 0, width, 1);
    g.setColour(kTransportBgBottomEdgeColour);
    g.fillRect(0, height - 2, width, 2);
    g.setColour(kTransportBgTopEdgeColour);
    g.fillRect(0, 1, width, 1);
    g.setColour(kTransportBgFillColour);
    g.fillRect(0, 2, width, fillHeight);

    // A groove left of the bus-compressor key.
    g.setColour(kTransportBgBottomEdgeColour);
    // A groove is two one-pixel lines side by side in the two edge colours. This one ends just
    // left of a square as wide as the panel is high.
    g.fillRect(width - height - 2, 2, 1, fillHeight);
    g.setColour(kTransportBgTopEdgeColour);
    g.fillRect(width - height - 1, 2, 1, fillHeight);

    if (m_transportBarShown)
    {
        // The container ends at x + 602 and the keys begin at x + 612, so lines at 605 and 606
        // fall within the gap between them.
        const int x = m_transportContainer.getX();
        g.setColour(kTransportBgBottomEdgeColour);
        g.fillRect(x + 605, 2, 1, fillHeight);
        g.setColour(kTransportBgTopEdgeColour);
        g.fillRect(x + 606, 2, 1, fillHeight);
    }
    else
    {
        // With the bar hidden there is no gap to mark, and a single line closes the panel's left
        // edge instead.
        g.setColour(kTransportBgTopEdgeColour);
        g.fillRect(0, 2, 1, fillHeight);
    }
}
