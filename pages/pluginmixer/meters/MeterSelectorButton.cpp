/*
 * Draws one selector from state that arrives in payloads, and turns mouse presses into commands on
 * the slot's path. The constructor registers five leaves, and ProcessPayload tells them apart by
 * the ids that registration returned. Name, size and bypass changes rebuild cached pictures, which
 * paint lays over the frame and a flat fill. Hover is the one part of the look that is set
 * locally.
 */
#include "MeterSelectorButton.h"

#include "CentreSectionConstants.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "PluginMixerConstants.h"
#include "StringCompactor.h"
#include "VantorOrvoBaseWidget.h"
#include "VarnixGUICommon.h"

#include "PropertyTypes.pb.h"

using namespace Vantor::ZelProperties;

namespace
{
constexpr int kLabelInset = 3;
constexpr int kPerVantorMeterPlugin = 105;
constexpr int kPerVantorDededIdaPlugin = 139;
} // namespace

// Slots count from 0 here and from 1 in the path, so slotIndex 3 listens below
// "MeterPluginThumbnailSlot.4". Both command strings are built from m_slotPath, which must
// therefore stay declared ahead of them.
MeterSelectorButton::MeterSelectorButton(CommsManager& comms, const VantorOrvoVmPath& panelPath,
                                         int slotIndex, const juce::Image& frame, const juce::Font& font)
    : m_comms(comms), m_slotIndex(slotIndex),
      m_slotPath(panelPath.Extend("MeterPluginThumbnailSlot." + juce::String(slotIndex + 1))), m_frame(frame),
      m_font(font), m_selectCommand(m_slotPath.Extend("IsSelected.SendPressRelease")),
      m_bypassCommand(m_slotPath.Extend("Bypass.SendPressRelease"))
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setVisible(false);

    m_pluginTypeId = m_comms.RegisterForNotifications(this, m_slotPath.Extend("PluginType.EnumValue"));
    m_hostTrackNameId =
        m_comms.RegisterForNotifications(this, m_slotPath.Extend("HostTrackName.StringDisplay"));
    m_selectedId = m_comms.RegisterForNotifications(this, m_slotPath.Extend("IsSelected.BoolLedState"));
    m_trackSelectedId =
        m_comms.RegisterForNotifications(this, m_slotPath.Extend("IsTrackSelected.BoolLedState"));
    m_bypassId = m_comms.RegisterForNotifications(this, m_slotPath.Extend("Bypass.BoolLedState"));
}

MeterSelectorButton::~MeterSelectorButton()
{
    m_comms.UnregisterForNotifications(this);
}

// The track decides first: a selected instance whose track is not selected gets the plain or
// bypassed fill. Hover is applied last, on top of any bypass darkening, and brightens a bypassed
// label by only half as much.
juce::Colour MeterSelectorButton::BackgroundColour(bool selected, bool trackSelected, bool bypassed,
                                                   bool mouseOver)
{
    namespace C = CentreSectionConstants;
    juce::Colour colour;
    if (trackSelected)
    {
        colour = selected ? C::kcSelectedLabelBgColour : C::kcTrackSelectedLabelBgColour;
        if (bypassed)
            colour = colour.darker(0.4f);
    }
    else
    {
        colour = bypassed ? C::kcBypassedLabelBgColour : C::kcNormalLabelBgColour;
    }
    if (mouseOver)
        colour = colour.brighter(bypassed ? 0.05f : 0.1f);
    return colour;
}

juce::Colour MeterSelectorButton::TextColour(bool bypassed)
{
    return bypassed ? CentreSectionConstants::Meter_TextColour_Bypassed
                    : PluginMixerConstants::kTrackTextLabelColour;
}

// A button of 118 x 28 gives a label of 112 x 22 at (3, 3). Sizes of 6 or less come out as zero,
// never negative, so callers can test for an empty area.
juce::Rectangle<int> MeterSelectorButton::GetLabelArea() const
{
    return {kLabelInset, kLabelInset, juce::jmax(getWidth() - 2 * kLabelInset, 0),
            juce::jmax(getHeight() - 2 * kLabelInset, 0)};
}

void MeterSelectorButton::mouseDown(const juce::MouseEvent& event)
{
    // Only a request: the look follows the core's answer.
    m_comms.CallInvokeCommandFor(event.mods.isAltDown() ? m_bypassCommand : m_selectCommand);
}

void MeterSelectorButton::mouseEnter(const juce::MouseEvent&)
{
    m_mouseOver = true;
    repaint();
}

void MeterSelectorButton::mouseExit(const juce::MouseEvent&)
{
    m_mouseOver = false;
    repaint();
}

// The order matters: the fill covers the middle of the frame, the outline and shade go over the
// fill, and the name comes last so that the shade does not dim it.
void MeterSelectorButton::paint(juce::Graphics& g)
{
    g.drawImageAt(m_frame, 0, 0);

    g.setColour(BackgroundColour(m_selected, m_trackSelected, m_bypassed, m_mouseOver));
    g.fillRect(GetLabelArea());

    if (m_selected)
    {
        g.setColour(VarnixGUICommon::kMixerHighlightedTextColour);
        g.drawRect(getLocalBounds(), 2);
        g.drawImageAt(m_innerShadow, 0, 0);
    }

    g.drawImageAt(m_nameImage, 0, 0);
}

void MeterSelectorButton::resized()
{
    // The shortened name must be ready before UpdateNameImage draws it. At widths of 6 or less the
    // old text stays, but the empty label area leaves no picture of it.
    if (getWidth() > 2 * kLabelInset)
        UpdateDisplayName();
    UpdateInnerShadow();
    UpdateNameImage();
    repaint();
}

void MeterSelectorButton::UpdateDisplayName()
{
    m_displayName = Vantor::StringCompactor::Compact(m_hostTrackName, m_font,
                                                     (float)(getWidth() - 2 * kLabelInset), false);
}

void MeterSelectorButton::UpdateNameImage()
{
    // Cleared before the early return, so that an empty name or area does not leave the previous
    // picture on show.
    m_nameImage = {};
    const auto area = GetLabelArea();
    if (area.isEmpty() || m_displayName.isEmpty())
        return;
    m_nameImage = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g(m_nameImage);
    g.setColour(TextColour(m_bypassed));
    g.setFont(m_font);
    g.drawFittedText(m_displayName, area, juce::Justification::centred, 1, 1.0f);
}

void MeterSelectorButton::UpdateInnerShadow()
{
    m_innerShadow = {};
    const juce::Rectangle<int> inner(2, 2, juce::jmax(getWidth() - 4, 0), juce::jmax(getHeight() - 4, 0));
    if (inner.isEmpty())
        return;

    // The ring between the inside and a wider frame, shadowed downwards and clipped to the
    // inside: the shade falls inwards from the top edge.
    m_innerShadow = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g(m_innerShadow);
    g.reduceClipRegion(inner);
    juce::Path ring;
    // With the even-odd rule the inner rectangle is a hole. Non-zero winding would fill it, since
    // both rectangles run the same way round, and the shadow would be that of a solid block.
    ring.setUsingNonZeroWinding(false);
    ring.addRectangle(inner.expanded(10));
    ring.addRectangle(inner);
    juce::DropShadow(PluginMixerConstants::cMaxShadowDarkness, 5, {0, 4}).drawForPath(g, ring);
}

void MeterSelectorButton::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_pluginTypeId)
    {
        ZelProperty_AssignerRegularity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        const auto kind = (int)message.m_value();
        setVisible(kind == kPerVantorMeterPlugin || kind == kPerVantorDededIdaPlugin);
    }
    else if (id == m_hostTrackNameId)
    {
        ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_hostTrackName = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_comms);
        // A name that arrives before the button has a usable width is only stored; resized()
        // shortens and draws it later.
        if (getWidth() > 2 * kLabelInset)
        {
            UpdateDisplayName();
            UpdateNameImage();
        }
        repaint();
    }
    else if (id == m_selectedId || id == m_trackSelectedId || id == m_bypassId)
    {
        ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        auto& flag =
            id == m_selectedId ? m_selected : (id == m_trackSelectedId ? m_trackSelected : m_bypassed);
        // Worked out before the assignment below, which would hide the change. Only bypass alters
        // the text colour, so the other two flags need a repaint but no new name picture.
        const auto nameColourChanges = &flag == &m_bypassed && m_bypassed != message.m_value();
        flag = message.m_value();
        if (nameColourChanges)
            UpdateNameImage();
        repaint();
    }
}
