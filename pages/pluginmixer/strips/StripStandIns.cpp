/*
 * Shows a section's picture in place of its controls, picked by plug-in kind from the pictures its
 * constructor registers. Most forms only hand a registration function and an image name to the
 * base class; the colour bar and the track bar also subscribe to values while being constructed.
 * Each payload comes back through ProcessMorePayloads, is matched by the hash of its path, and is
 * stored for the next paint. The track bar's stored drag validity also decides whether a mouse
 * drag starts moving the strip through the host, which the strip's parts in all three rows then
 * show.
 */
#include "StripStandIns.h"

#include "CommsManager.h"
#include "StripImageTables.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorTargetHash.h"

using namespace Vantor::ZelProperties;

namespace
{
const juce::String kBackground{"StandIn::Background"};
} // namespace

StripStandInSection::StripStandInSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                                         RegisterImages registerImages, const juce::String& imageName)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    // The pictures go into m_resources before any key is used, because both the background and
    // later UpdateImages calls find theirs through that table.
    registerImages(m_resources);
    m_bgKey = StripImageKey(imageName);
    CreateBgImage(m_bgKey);
}

// Looks the same key up again for the current m_pluginType. A kind without an entry leaves the
// present picture, position and frame settings as they are.
void StripStandInSection::UpdateImages()
{
    if (const auto background = m_resources.MaybeGetImageStackData(m_pluginType, m_bgKey))
    {
        m_bgImage->setTopLeftPosition(background->position);
        // An entry with a frame count of 0 still counts as one frame.
        m_bgImage->m_frameCount = juce::jmax(1, background->numFrames);
        m_bgImage->m_stripVertical = background->isVertical;
        m_bgImage->SetImage(background->image);
    }
}

ChannelNameplateStandIn::ChannelNameplateStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                 StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterChannelNameplateStandInImages, kBackground)
{
}

ChannelMetersMinimisedStandIn::ChannelMetersMinimisedStandIn(const VantorOrvoVmPath& mixerPath,
                                                             int stripIndex, StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterChannelMetersMinimisedStandInImages,
                          kBackground)
{
}

ChannelMetersExpandedStandIn::ChannelMetersExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                           StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterChannelMetersExpandedStandInImages,
                          kBackground)
{
}

SendsMinimisedStandIn::SendsMinimisedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                             StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterSendsMinimisedStandInImages, kBackground)
{
}

SendsExpandedStandIn::SendsExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterSendsExpandedStandInImages, kBackground)
{
}

TrackLabelExpandedStandIn::TrackLabelExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                     StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterTrackLabelExpandedStandInImages, kBackground)
{
}

//==============================================================================
TrackColourStandIn::TrackColourStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterTrackColourStandInImages, "trackColourFgImage")
{
    // The picture is a frame over the colour this bar paints, so it must let it through.
    m_bgImage->setName("ChannelBG");
    m_bgImage->setOpaque(false);
    // The bar fills only an inset rectangle, and with a transparent colour until the first value,
    // so JUCE must also paint what lies behind it.
    setOpaque(false);
    // Subscribing happens here and not in the base constructor, where a virtual call would not yet
    // reach this class's override.
    SetupComms(m_slotPath);
}

// The path comes from m_slotPath; the argument is not used. The hash is stored before registering,
// so a payload could be matched from the first moment of the subscription.
void TrackColourStandIn::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String path = m_slotPath.Extend("TrackColour.IntValue");
    m_colourId = VantorTargetHash(path);
    GetComms().RegisterForNotifications(this, path);
}

void TrackColourStandIn::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_colourId)
        return;
    // A body that does not parse leaves the last colour standing.
    ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    // The host may send a colour without alpha: a track colour is always solid.
    const auto colour = juce::Colour((juce::uint32)message.m_value()).withAlpha((juce::uint8)0xFF);
    // Repeats cost no repaint. The first value always differs from the initial transparent black:
    // even a sent 0 becomes 0xFF000000, which is solid.
    if (colour == m_colour)
        return;
    m_colour = colour;
    repaint();
}

void TrackColourStandIn::paint(juce::Graphics& g)
{
    // The fill keeps 3 pixels free on each side: at 107 x 28 it covers 101 x 22 from (3, 3). Below
    // 6 pixels the size is held at 0 instead of going negative.
    g.setColour(m_colour);
    g.fillRect(3, 3, juce::jmax(0, getWidth() - 6), juce::jmax(0, getHeight() - 6));
}

//==============================================================================
TrackLabelStandIn::TrackLabelStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : StripStandInSection(mixerPath, stripIndex, host, RegisterTrackLabelStandInImages, kBackground),
      m_font(GetStyleFont("latobold", 13.5f))
{
    SetupComms(m_slotPath);
}

// The name belongs to this strip's slot, while the drag validity hangs on the mixer path and so is
// not specific to one strip.
void TrackLabelStandIn::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String namePath = m_slotPath.Extend("HostTrackName.StringDisplay");
    const juce::String dragPath = m_mixerPath.Extend("DragAndDropChannelStrip.InputValid");
    m_trackNameId = VantorTargetHash(namePath);
    m_dragValidityId = VantorTargetHash(dragPath);
    GetComms().RegisterForNotifications(this, namePath);
    GetComms().RegisterForNotifications(this, dragPath);
}

// Each value is stored only after its body has parsed, so a bad payload keeps the previous name or
// validity.
void TrackLabelStandIn::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_trackNameId)
    {
        ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_trackName = juce::String::fromUTF8(message.m_value().c_str());
        repaint();
    }
    else if (payload.m_targetId == m_dragValidityId)
    {
        ZelProperty_InputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_dragValidity = (int)message.m_value();
        // While a strip may be moved, a drag on this bar moves it instead of scrolling the strips.
        setViewportIgnoreDragFlag(m_dragValidity == kDragValid);
    }
}

// JUCE calls this for every movement of a drag, so the steps below run repeatedly and must stay
// harmless when repeated. The stored validity is tested first, then the host's own conditions.
void TrackLabelStandIn::mouseDrag(const juce::MouseEvent& e)
{
    if (m_dragValidity != kDragValid)
        return;

    auto& host = GetHost();
    if (host.GetNumStripsBuilt() >= 1 && host.IsStripDragValid())
    {
        // The host learns which strip is moving before any part is marked and before the drag is
        // declared in progress.
        host.SetDragSourceIndex(m_stripIndex);
        // A strip is split over three rows, so each part is marked separately; a row without a
        // part for this index is skipped.
        for (auto row : {StripHost::Row::Top, StripHost::Row::Middle, StripHost::Row::Bottom})
            if (auto* part = host.GetStripPart(row, m_stripIndex))
                part->SetReordering(true);
        // The drop line must lie above the strips to be seen; false raises it without taking the
        // keyboard focus.
        if (auto* dropLine = host.GetDropLine())
            dropLine->toFront(false);
        host.SetStripDragInProgress(true);
    }
    // The event may have started on a child such as the picture, so the cursor is set on that
    // component.
    if (e.originalComponent != nullptr)
        e.originalComponent->setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

void TrackLabelStandIn::mouseUp(const juce::MouseEvent& e)
{
    // The base class handles the release first. The cursor is then reset whether or not a drag
    // took place, which also covers a validity that changed during the drag.
    ChannelStripSection::mouseUp(e);
    if (e.originalComponent != nullptr)
        e.originalComponent->setMouseCursor(juce::MouseCursor::NormalCursor);
}

// The name is drawn after the children because the background picture is a child and would cover
// anything drawn in paint.
void TrackLabelStandIn::paintOverChildren(juce::Graphics& g)
{
    // The bar itself is the drag handle: it draws no reordering overlay of its own.
    if (m_trackName.isEmpty())
        return;
    g.setColour(juce::Colour(IsSelected() ? 0xFF33CDFFu : 0xFFD0D3D5u));
    g.setFont(m_font);
    // The text area runs from x = 24 to 103, leaving 4 pixels at the right of a 107 pixel bar; a
    // longer name is cut without an ellipsis.
    g.drawText(m_trackName, m_textArea, juce::Justification::centred, false);
}
