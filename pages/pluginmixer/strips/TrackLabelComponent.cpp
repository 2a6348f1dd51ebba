/*
 * Shows one strip's track bar and starts the dragging of its strip. Notifications registered under
 * the slot and mixer paths arrive in ProcessMorePayloads, which tells them apart by target id and
 * stores the parsed value. Pointer events, SetSelected and SetBypassed change the remaining state.
 * Refresh turns that state into a text colour and a background frame, and paintOverChildren draws
 * the name with that colour.
 */
#include "TrackLabelComponent.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "StringCompactor.h"
#include "StripImageTables.h"
#include "VantorTargetHash.h"

namespace
{
const juce::Colour kUnselectedText{0xFFD0D3D5}, kUnselectedBypassedText{0xFF393F41},
    kSelectedText{0xFF33CDFF}, kSelectedBypassedText{0xFF1C3239};
} // namespace

TrackLabelComponent::TrackLabelComponent(const VantorOrvoVmPath& mixerPath, StripHost* host, int stripIndex)
    : ChannelStripSection(mixerPath, stripIndex, host), m_font(GetStyleFont("latobold", 13.5f))
{
    // The bar looks the same for every kind: its pictures sit in the default table only.
    RegisterTrackLabelComponentImages(m_resources);
    m_bgKey = StripImageKey("trackLabelBgImage");
    const auto native = Vantor::ZelProperties::PerNativeChannelStripPlugin;
    const auto bypass = m_resources.GetImageStackData(native, StripImageKey("trackLabelBypassImage"));
    const auto bypassSelected =
        m_resources.GetImageStackData(native, StripImageKey("trackLabelBypassSelectedImage"));

    // Inside a constructor this call reaches this class's own SetupComms, not an override in a
    // derived class.
    SetupComms(m_slotPath);

    // The background comes first because its width sets the bar's width and the text area, and
    // Refresh needs m_bgImage.
    auto& bg = *CreateBgImage(m_bgKey);

    // Shows its on frames while the plug-in is active; the selected strip's strip swaps in.
    m_bypass = std::make_unique<VantorStackSwapButton>(bypass.image, 4, m_slotPath.Extend("Bypass"),
                                                       bypassSelected.image, m_slotPath.Extend("IsSelected"),
                                                       true, 0.0f, 1.0f, true, juce::String(), &GetComms());
    m_bypass->setName("Bypass");
    m_bypass->setViewportIgnoreDragFlag(true);
    m_bypass->SetFrameConfig(VantorImageButton::Toggle);
    // The frame size is divided by the image scale to turn picture pixels into component units.
    m_bypass->setBounds(5, 4, m_bypass->GetFrameWidth() / m_imageScale,
                        m_bypass->GetFrameHeight() / m_imageScale);
    addAndMakeVisible(*m_bypass);

    setSize(bg.getWidth(), m_barHeight);
    // The left trim clears the bypass switch, the right one leaves a small margin: a background
    // 100 wide gives 72 for the name. Trimming the right side can push the width below zero (26
    // wide gives 2, then -2), which the next line raises to 0.
    m_textArea = bg.getBounds().withTrimmedLeft(24).withTrimmedRight(4);
    m_textArea.setWidth(juce::jmax(0, m_textArea.getWidth()));

    const juce::String namePath = m_slotPath.Extend("HostTrackName.StringDisplay");
    const juce::String dragPath = m_mixerPath.Extend("DragAndDropChannelStrip.InputValid");
    // The ids are hashed from the same strings that are registered below. If the two ever
    // differed, ProcessMorePayloads would not recognise the payloads.
    m_trackNameId = VantorTargetHash(namePath);
    m_dragValidityId = VantorTargetHash(dragPath);
    GetComms().RegisterForNotifications(this, namePath);
    GetComms().RegisterForNotifications(this, dragPath);
    Refresh();
}

// The argument is not used: the path comes from m_slotPath, which must be set before this runs.
void TrackLabelComponent::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String path = m_slotPath.Extend("IsTrackSelected.BoolLedState");
    m_trackSelectedId = VantorTargetHash(path);
    GetComms().RegisterForNotifications(this, path);
}

// Frames come in pairs, plain then hovered: 0 and 1 for an unselected track, 2 and 3 for a
// selected track in an unselected strip, 4 and 5 when both are selected. Track and strip selected
// with the pointer over gives 4 + 1 = 5. A selected strip alone stays at 0 or 1, so there the text
// colour is what tells it apart.
int TrackLabelComponent::FrameFor(bool stripSelected, bool trackSelected, bool mouseOver)
{
    const int base = !trackSelected ? 0 : stripSelected ? 4 : 2;
    return base + (mouseOver ? 1 : 0);
}

juce::Colour TrackLabelComponent::TextColourFor(bool stripSelected, bool bypassed, bool mouseOver)
{
    const auto colour = stripSelected ? (bypassed ? kSelectedBypassedText : kSelectedText)
                                      : (bypassed ? kUnselectedBypassedText : kUnselectedText);
    // A bypassed strip keeps its dim colour under the pointer; its hover shows through the frame
    // alone.
    return mouseOver && !bypassed ? colour.brighter(0.6f) : colour;
}

void TrackLabelComponent::Refresh()
{
    m_textColour = TextColourFor(m_selected, m_bypassed, m_mouseOver);
    const auto frame = FrameFor(m_selected, m_trackSelected, m_mouseOver);
    // With a four-frame picture, frame 5 falls back to 0, so the bar loses the hover and selection
    // frames but never points past the picture.
    m_bgImage->m_currentFrame = frame < m_bgImage->m_frameCount ? frame : 0;
    m_bgImage->repaint();
    repaint();
}

void TrackLabelComponent::SetSelected(bool selected)
{
    // The base goes first because Refresh reads the inherited m_selected.
    ChannelStripSection::SetSelected(selected);
    Refresh();
}

void TrackLabelComponent::SetBypassed(bool bypassed)
{
    ChannelStripSection::SetBypassed(bypassed);
    Refresh();
}

// A body that does not parse leaves the last good state in place, and an id that matches none of
// the three is ignored.
void TrackLabelComponent::ProcessMorePayloads(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_trackSelectedId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_trackSelected = message.m_value();
        Refresh();
    }
    else if (id == m_trackNameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        const auto name = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, GetComms());
        // The stored name is already shortened to the text area, so GetShownName returns the
        // compacted text and not the full track name. The width is taken when the name arrives.
        m_trackName = Vantor::StringCompactor::Compact(name, m_font, (float)m_textArea.getWidth(), false);
        // Neither frame nor colour depends on the name, so a plain repaint is enough here.
        repaint();
    }
    else if (id == m_dragValidityId)
    {
        Vantor::ZelProperties::ZelProperty_InputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Dragging is enabled by the value 2 alone. The member starts at 0, so the bar cannot be
        // dragged until a payload allows it.
        m_dragValidity = (int)message.m_value();
        // While strips may be moved, a drag on the bar moves its strip instead of scrolling the grid.
        setViewportIgnoreDragFlag(m_dragValidity == 2);
    }
}

void TrackLabelComponent::mouseEnter(const juce::MouseEvent&)
{
    if (m_mouseOver)
        return;
    m_mouseOver = true;
    Refresh();
}

void TrackLabelComponent::mouseExit(const juce::MouseEvent&)
{
    if (!m_mouseOver)
        return;
    m_mouseOver = false;
    Refresh();
}

// Marks the start of a strip drag: it records the source strip in the host and puts all three
// parts of the strip into reordering. A press that began on the bypass switch never starts one.
void TrackLabelComponent::mouseDrag(const juce::MouseEvent& e)
{
    auto* pressed = e.originalComponent;
    if (pressed == m_bypass.get() || m_dragValidity != 2)
        return;

    auto& host = GetHost();
    using Row = StripHost::Row;
    ChannelStripSection* parts[] = {host.GetStripPart(Row::Top, m_stripIndex),
                                    host.GetStripPart(Row::Middle, m_stripIndex),
                                    host.GetStripPart(Row::Bottom, m_stripIndex)};
    // A strip still being built has no parts to mark yet: its drag starts with the
    // first movement after they exist.
    const bool partsBuilt = parts[0] != nullptr && parts[1] != nullptr && parts[2] != nullptr;
    // JUCE calls mouseDrag for each movement, so without this test the start steps would be
    // repeated throughout the drag.
    const bool alreadyDragging = host.IsStripDragInProgress() && host.GetDragSourceIndex() == m_stripIndex;
    if (host.GetNumStripsBuilt() > 0 && host.IsStripDragValid() && partsBuilt && !alreadyDragging)
    {
        host.SetDragSourceIndex(m_stripIndex);
        for (auto* part : parts)
            part->SetReordering(true);
        // Raised above its siblings without taking the keyboard focus.
        if (auto* dropLine = host.GetDropLine())
            dropLine->toFront(false);
        // Set last, once the source index, the parts and the drop line are ready.
        host.SetStripDragInProgress(true);
    }
    // The cursor goes on the component that was pressed, which may be a child of the bar; mouseUp
    // resets it on that same component.
    if (pressed != nullptr)
        pressed->setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

void TrackLabelComponent::mouseUp(const juce::MouseEvent& e)
{
    ChannelStripSection::mouseUp(e);
    auto* pressed = e.originalComponent;
    // The bypass switch is left out because mouseDrag never changes its cursor.
    if (pressed != nullptr && pressed != m_bypass.get())
        pressed->setMouseCursor(juce::MouseCursor::NormalCursor);
}

// Text drawn in paint would lie beneath the child components, so the name is drawn after them. The
// name was fitted when it arrived, so no ellipsis is asked for.
void TrackLabelComponent::paintOverChildren(juce::Graphics& g)
{
    if (m_trackName.isEmpty())
        return;
    g.setColour(m_textColour);
    g.setFont(m_font);
    g.drawText(m_trackName, m_textArea, juce::Justification::centred, false);
}
