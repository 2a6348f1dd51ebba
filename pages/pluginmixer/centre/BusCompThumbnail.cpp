/*
 * Shows one bus compressor as a picture with a gain-reduction needle, the plug-in's name above and
 * the host track's name below. The constructor subscribes to the slot's values, builds the stacked
 * children and hides the component. State enters through ProcessPayload, which stores a value and
 * refreshes the part that shows it. A kind change runs LoadImages, UpdateImageComponents and
 * UpdateMeter in that order, as the picture components need the images just loaded. Mouse presses
 * only invoke commands. ColoursFor and Brightened are static and work without a thumbnail; the
 * minimised thumbnail uses Brightened too.
 */
#include "BusCompThumbnail.h"

#include "BusCompTrackLabelLookAndFeel.h"
#include "CentreSectionConstants.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FadingPictureCache.h"
#include "PluginMixerConstants.h"
#include "StringCompactor.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "VuBacklightFade.h"

namespace
{
const Vantor::MeterRange kNativeAngles{-0.86f, 0.86f};
const Vantor::MeterRange kGenericAngles{-0.84f, 0.84f};
constexpr int kNativePivot = 12;
constexpr int kGenericPivot = 18;
const juce::Rectangle<int> kBackgroundBounds{1, 1, 120, 98};
const juce::Rectangle<int> kLayerBounds{7, 7, 108, 58};
const juce::Rectangle<int> kPluginNameArea{10, 12, 102, 10};
// Equal to the widths of kTrackArea and kPluginNameArea. A change to either has to be made here as
// well, or texts are shortened to a width they are not drawn in.
constexpr float kCompactWidth = 102.0f;
} // namespace

const juce::Rectangle<int> BusCompThumbnail::kTrackArea{10, 71, 102, 19};
// Both meters end at y = 62 (13 + 49 and 21 + 41); the generic one starts 8 px lower.
const juce::Rectangle<int> BusCompThumbnail::kNativeMeterBounds{14, 13, 94, 49};
const juce::Rectangle<int> BusCompThumbnail::kGenericMeterBounds{14, 21, 94, 41};

BusCompThumbnail::BusCompThumbnail(const VantorOrvoVmPath& centrePath, int slotIndex, CommsManager& comms,
                                   const VantorOrvoStyleManager& styles)
    : m_comms(comms), m_path(centrePath.Extend("BusCompThumbnailSlot." + juce::String(slotIndex + 1))),
      m_slotIndex(slotIndex), m_largeFont(styles.GetFont("latobold").withPointHeight(12.0f)),
      m_smallFont(styles.GetFont("latobold").withPointHeight(8.0f))
{
    setRepaintsOnMouseActivity(true);
    // Turns off JUCE's clipping to the component's bounds, so whatever paintOverChildren draws
    // must stay inside them.
    setPaintingIsUnclipped(true);

    const auto subscribe = [this](const char* leaf)
    { return m_comms.RegisterForNotifications(this, m_path.Extend(leaf).GetPath()); };
    m_trackNameId = subscribe("HostTrackName.StringDisplay");
    m_selectedId = subscribe("IsSelected.BoolLedState");
    m_trackSelectedId = subscribe("IsTrackSelected.BoolLedState");
    m_bypassId = subscribe("CompBypass.BoolLedState");
    m_meterSlotId = subscribe("MeterDataSlot.IntValue");
    m_kindId = subscribe("PluginType.EnumValue");
    m_pluginNameId = subscribe("PluginName.StringDisplay");
    m_selectCommand = m_path.Extend("IsSelected.SendPressRelease").GetPath();
    m_bypassCommand = m_path.Extend("CompBypass.SendPressRelease").GetPath();

    LoadImages();

    m_background.setImage(m_images.background);
    m_background.setOpaque(true);
    // Lets mouseDown receive presses that land on the background, which would otherwise stop
    // there.
    m_background.addMouseListener(this, false);
    // Moving onto the background is mouse activity of that child, so it needs its own repaint
    // flag. Its repaint also redraws the overlay above it, and with that the hover colours of the
    // track strip.
    m_background.setRepaintsOnMouseActivity(true);
    m_background.setBounds(kBackgroundBounds);
    m_background.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(m_background);

    for (auto* layer : {&m_litFace, &m_unlitFace, &m_litBezel, &m_unlitGlass})
        layer->setBounds(kLayerBounds);
    BusCompArt::StackMeterLayers(*this, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
    UpdateImageComponents();

    // Starts with the native angles and pivot; UpdateMeter sets them to suit the kind when a
    // non-zero one arrives.
    m_meter = std::make_unique<Vantor::RotatingNeedleMeter>(
        (Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), m_meterSlot, 0,
        Vantor::MeterRange(0.0f, 20.0f), kNativeAngles, juce::Colour(0xffcccccc), juce::Colour(0x442f2d2c),
        kNativePivot, true, 0, false, Vantor::RotatingNeedleMeter::FilledRectangle,
        juce::Rectangle<float>(0.0f, 10.0f, 2.0f, 40.0f), 2, &comms);
    m_meter->setInterceptsMouseClicks(false, false);
    m_meter->FollowOutputValidity(m_path.Extend("GainReductionMeterConfiguration"), {}, {});
    m_meter->setBounds(kNativeMeterBounds);
    addAndMakeVisible(*m_meter);
    // Raised above the meter so that bezel and glass lie over the needle. The name label is added
    // later and so ends up in front of the glass.
    m_litBezel.toFront(false);
    m_unlitGlass.toFront(false);

    m_pluginNameLabel.setBorderSize(juce::BorderSize<int>(0));
    m_pluginNameLabel.setBounds(kPluginNameArea);
    m_pluginNameLabel.setFont(m_smallFont);
    m_pluginNameLabel.setColour(juce::Label::textColourId, PluginMixerConstants::kPluginTextLabelColour);
    m_pluginNameLabel.setJustificationType(juce::Justification::centred);
    m_pluginNameLabel.setInterceptsMouseClicks(false, false);
    FadingPictureCache::InstallOn(m_pluginNameLabel);
    addAndMakeVisible(m_pluginNameLabel);

    UpdateVuMeterBacklightAnimation(true);
    setVisible(false);
}

BusCompThumbnail::~BusCompThumbnail()
{
    m_background.removeMouseListener(this);
    m_comms.UnregisterForNotifications(this);
}

void BusCompThumbnail::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    const auto readBool = [&payload](bool& value)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return false;
        value = message.m_value();
        return true;
    };
    const auto readString = [this, &payload](juce::String& text)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return false;
        text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_comms);
        return true;
    };

    if (id == m_trackNameId)
    {
        juce::String text;
        if (readString(text))
        {
            // Only the shortened text is stored, so a different font or width would take effect
            // with the next track name.
            m_trackText = Vantor::StringCompactor::Compact(text, m_largeFont, kCompactWidth, false);
            repaint();
        }
    }
    else if (id == m_pluginNameId)
    {
        juce::String text;
        if (readString(text))
            // Measured against the track's font: the name is drawn smaller, so it always fits.
            m_pluginNameLabel.setText(
                Vantor::StringCompactor::Compact(text, m_largeFont, kCompactWidth, false),
                juce::dontSendNotification);
    }
    else if (id == m_selectedId)
    {
        // Read straight into the member: a failed parse leaves it unchanged and skips the repaint.
        if (readBool(m_selected))
            repaint();
    }
    else if (id == m_trackSelectedId)
    {
        if (readBool(m_trackSelected))
            repaint();
    }
    else if (id == m_bypassId)
    {
        if (readBool(m_bypassed))
        {
            UpdateVuMeterBacklightAnimation(false);
            repaint();
        }
    }
    else if (id == m_meterSlotId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Stored as well as applied, since UpdateMeter passes it on when the kind changes.
        m_meterSlot = message.m_value();
        m_meter->ChangeMeterDataSource(m_meter->GetMeterGroup(), m_meter->GetMeterDataType(), m_meterSlot);
    }
    else if (id == m_kindId)
    {
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_kind = (int)message.m_value();
        // Kind 0 hides the thumbnail and leaves art and meter untouched. Any other kind sets up
        // both again, even when the number is the same as before.
        setVisible(m_kind != 0);
        if (m_kind != 0)
        {
            LoadImages();
            UpdateImageComponents();
            UpdateMeter();
            UpdateVuMeterBacklightAnimation(true);
        }
    }
}

void BusCompThumbnail::LoadImages()
{
    m_images = BusCompArt::Thumb(m_kind);
}

void BusCompThumbnail::UpdateImageComponents()
{
    m_background.setImage(m_images.background);
    BusCompArt::ShowMeterLayers(m_images.meter, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
}

// Fits the needle to the kind. The data type goes back to 0 while the last slot is kept, and
// OnDataChange comes last, when source, angles, pivot and bounds all belong to the new kind.
void BusCompThumbnail::UpdateMeter()
{
    if (m_meter == nullptr)
        return;
    const bool generic = BusCompArt::IsGeneric(m_kind);
    m_meter->ChangeMeterDataSource((Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), 0,
                                   m_meterSlot);
    m_meter->m_angleRange = generic ? kGenericAngles : kNativeAngles;
    m_meter->SetPivotOffset(generic ? kGenericPivot : kNativePivot);
    m_meter->setBounds(generic ? kGenericMeterBounds : kNativeMeterBounds);
    m_meter->OnDataChange();
}

// Passes the name label along with the layers; the minimised thumbnail has no such label and
// passes nullptr.
void BusCompThumbnail::UpdateVuMeterBacklightAnimation(bool immediate)
{
    VuBacklightFade::Apply(m_litFace, m_litBezel, m_unlitGlass, &m_pluginNameLabel, m_bypassed, immediate);
}

void BusCompThumbnail::mouseDown(const juce::MouseEvent& e)
{
    // Sends one command for each press, so a double click simply selects twice.
    m_comms.CallInvokeCommandFor(e.mods.isAltDown() ? m_bypassCommand : m_selectCommand);
}

// Moves each channel three eighths of the way to 255 and keeps alpha: 0 becomes 255 - 159 = 96,
// 155 becomes 255 - 62 = 193, and 255 stays 255.
juce::Colour BusCompThumbnail::Brightened(juce::Colour colour)
{
    const auto lift = [](juce::uint8 c) { return (juce::uint8)(255 - (int)((float)(255 - c) * 0.625f)); };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()),
                        colour.getAlpha());
}

// Bypass outranks both kinds of selection: the text takes the bypassed colour and only hover still
// changes the background. The minimised thumbnail differs, as it keeps showing the selection
// states under bypass.
BusCompThumbnail::TrackColours BusCompThumbnail::ColoursFor(bool bypassed, bool selected, bool trackSelected,
                                                            bool hovered)
{
    using namespace CentreSectionConstants;
    TrackColours colours;
    colours.background = hovered ? BusCompTrackLabel_BgColour_MouseOver : BusCompTrackLabel_BgColour;
    if (bypassed)
    {
        colours.text = BusCompTrackLabel_TextColour_Bypassed;
        return colours;
    }
    if (selected)
    {
        colours.text = BusCompTrackLabel_TextColour_IsSelected;
        if (trackSelected)
            colours.background = hovered ? BusCompTrackLabel_BgColour_SelectedAndTrackSelected_MouseOver
                                         : BusCompTrackLabel_BgColour_SelectedAndTrackSelected;
    }
    else
    {
        colours.text = BusCompTrackLabel_TextColour;
        if (trackSelected)
            colours.background = hovered ? BusCompTrackLabel_BgColour_TrackSelected_MouseOver
                                         : BusCompTrackLabel_BgColour_TrackSelected;
    }
    // Reached only when the compressor is not bypassed, so bypassed text keeps its plain colour
    // under the mouse.
    if (hovered)
        colours.text = Brightened(colours.text);
    return colours;
}

void BusCompThumbnail::paintOverChildren(juce::Graphics& g)
{
    const bool hovered = isMouseOverOrDragging(true);
    const auto colours = ColoursFor(m_bypassed, m_selected, m_trackSelected, hovered);

    g.setColour(colours.background);
    g.fillRect(kTrackArea);
    // Comes after the fill, which would cover it, and before the text, which it could darken.
    BusCompTrackLabelLookAndFeel::DrawInnerShadow(
        g, juce::DropShadow(PluginMixerConstants::cMaxShadowDarkness, 3, {0, 1}), kTrackArea);

    if (m_selected)
    {
        g.setColour(VarnixGUICommon::kMixerHighlightedTextColour);
        g.drawRect(getLocalBounds(), 2);
    }

    g.setColour(colours.text);
    g.setFont(m_largeFont);
    g.drawText(m_trackText, kTrackArea, juce::Justification::centred, true);
}
