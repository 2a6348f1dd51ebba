/*
 * Keeps one small compressor thumbnail in step with its slot in the core and sends clicks back as
 * commands. The constructor subscribes to the slot's values, stacks the art and the needle meter,
 * and leaves the component hidden. ProcessPayload then matches a payload to its subscription,
 * stores the value and updates the meter, art or backlight, or asks for a repaint; a non-zero kind
 * makes the thumbnail visible. Clicks change no state here: they only invoke commands, and the
 * look follows when a payload comes in. paintOverChildren draws the selection frame, hover tint
 * and index strip from the stored state.
 */
#include "BusCompThumbMinimised.h"

#include "BusCompThumbnail.h"
#include "CentreSectionConstants.h"
#include "CommsManager.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "VuBacklightFade.h"

namespace
{
const Vantor::MeterRange kAngles{-0.84f, 0.84f};
constexpr int kPivot = 2;
const juce::Rectangle<int> kBackgroundBounds{1, 1, 42, 48};
const juce::Rectangle<int> kLayerBounds{3, 3, 38, 25};
constexpr int kSelectionFrameThickness = 2;
constexpr int kHoverInset = 1;
} // namespace

const juce::Rectangle<int> BusCompThumbMinimised::kIndexArea{3, 31, 38, 16};
// The native and generic meters share an origin; the generic one is 1 px shorter.
const juce::Rectangle<int> BusCompThumbMinimised::kNativeMeterBounds{3, 1, 38, 26};
const juce::Rectangle<int> BusCompThumbMinimised::kGenericMeterBounds{3, 1, 38, 25};

BusCompThumbMinimised::BusCompThumbMinimised(const VantorOrvoVmPath& centrePath, int slotIndex,
                                             CommsManager& comms, const VantorOrvoStyleManager& styles)
    : m_comms(comms), m_path(centrePath.Extend("BusCompThumbnailSlot." + juce::String(slotIndex + 1))),
      m_slotIndex(slotIndex), m_font(styles.GetFont("latobold").withPointHeight(12.0f))
{
    setRepaintsOnMouseActivity(true);
    setPaintingIsUnclipped(true);
    // This command hangs on the centre path and not on the slot, so it is the same for each
    // thumbnail built on that path. Slot paths count from 1: slotIndex 0 listens under
    // BusCompThumbnailSlot.1.
    m_panelCommand = centrePath.Extend("ShowBusCompPanel.SendPressRelease").GetPath();

    const auto subscribe = [this](const char* leaf)
    { return m_comms.RegisterForNotifications(this, m_path.Extend(leaf).GetPath()); };
    m_selectedId = subscribe("IsSelected.BoolLedState");
    m_trackSelectedId = subscribe("IsTrackSelected.BoolLedState");
    m_bypassId = subscribe("CompBypass.BoolLedState");
    m_meterSlotId = subscribe("MeterDataSlot.IntValue");
    m_kindId = subscribe("PluginType.EnumValue");
    m_trackIndexId = subscribe("HostTrackIndex.IntValue");
    m_selectCommand = m_path.Extend("IsSelected.SendPressRelease").GetPath();
    m_bypassCommand = m_path.Extend("CompBypass.SendPressRelease").GetPath();

    m_images = BusCompArt::Minimised(m_kind);

    m_background.setImage(m_images.background);
    // Opaque tells JUCE to skip painting what lies behind, so the picture has to fill its bounds
    // without transparent pixels.
    m_background.setOpaque(true);
    // A press on the background is delivered to that child and not to its parent, so the thumbnail
    // has to listen to it to get the press in mouseDown.
    m_background.addMouseListener(this, false);
    m_background.setRepaintsOnMouseActivity(true);
    m_background.setBounds(kBackgroundBounds);
    m_background.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(m_background);

    for (auto* layer : {&m_litFace, &m_unlitFace, &m_litBezel, &m_unlitGlass})
        layer->setBounds(kLayerBounds);
    BusCompArt::ShowMeterLayers(m_images.meter, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
    BusCompArt::StackMeterLayers(*this, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);

    m_meter = std::make_unique<Vantor::RotatingNeedleMeter>(
        (Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), m_meterSlot, 0,
        Vantor::MeterRange(0.0f, 20.0f), kAngles, juce::Colour(0xffcccccc), juce::Colour(0x442f2d2c), kPivot,
        true, 0, false, Vantor::RotatingNeedleMeter::FilledRectangle,
        juce::Rectangle<float>(0.0f, 10.0f, 2.0f, 30.0f), 2, &comms);
    m_meter->setInterceptsMouseClicks(false, false);
    m_meter->FollowOutputValidity(m_path.Extend("GainReductionMeterConfiguration"), {}, {});
    m_meter->setBounds(kNativeMeterBounds);
    addAndMakeVisible(*m_meter);
    // The meter was added after the layers and would cover them; raising the bezel and then the
    // glass puts the needle under both. Passing false leaves the keyboard focus where it is.
    m_litBezel.toFront(false);
    m_unlitGlass.toFront(false);

    UpdateVuMeterBacklightAnimation(true);
    setVisible(false);
}

BusCompThumbMinimised::~BusCompThumbMinimised()
{
    m_background.removeMouseListener(this);
    m_comms.UnregisterForNotifications(this);
}

void BusCompThumbMinimised::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    // The readers write their result only after a successful parse, so a payload that does not
    // parse leaves the stored value as it was and triggers no update.
    const auto readBool = [&payload](bool& value)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return false;
        value = message.m_value();
        return true;
    };
    const auto readInt = [&payload](int& value)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return false;
        value = message.m_value();
        return true;
    };

    if (id == m_selectedId || id == m_trackSelectedId)
    {
        auto& flag = id == m_selectedId ? m_selected : m_trackSelected;
        bool value = false;
        // Repaints only when the flag really changes, since a repeated value would look the same.
        if (readBool(value) && value != flag)
        {
            flag = value;
            repaint();
        }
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
        // The meter's group and data type stay as they are. The slot is also kept in m_meterSlot,
        // so that a later kind change can pass it on again.
        if (readInt(m_meterSlot))
            m_meter->ChangeMeterDataSource(m_meter->GetMeterGroup(), m_meter->GetMeterDataType(),
                                           m_meterSlot);
    }
    else if (id == m_kindId)
    {
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_kind = (int)message.m_value();
        // Kind 0 hides the thumbnail and skips the rest, so the previous art and meter source
        // remain until a non-zero kind replaces them.
        setVisible(m_kind != 0);
        if (m_kind != 0)
        {
            m_images = BusCompArt::Minimised(m_kind);
            m_background.setImage(m_images.background);
            BusCompArt::ShowMeterLayers(m_images.meter, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
            m_meter->ChangeMeterDataSource(
                (Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), 0, m_meterSlot);
            m_meter->setBounds(BusCompArt::IsGeneric(m_kind) ? kGenericMeterBounds : kNativeMeterBounds);
            UpdateVuMeterBacklightAnimation(true);
        }
    }
    else if (id == m_trackIndexId)
    {
        int index = 0;
        if (readInt(index))
            UpdateDisplayIndexLabel(index);
    }
}

void BusCompThumbMinimised::UpdateDisplayIndexLabel(int value)
{
    m_indexText = juce::String(value);
    repaint();
}

void BusCompThumbMinimised::UpdateVuMeterBacklightAnimation(bool immediate)
{
    VuBacklightFade::Apply(m_litFace, m_litBezel, m_unlitGlass, nullptr, m_bypassed, immediate);
}

void BusCompThumbMinimised::mouseDown(const juce::MouseEvent& e)
{
    // Alt is tested first and returns, so an Alt double click sends the bypass command twice and
    // does not ask for the panel.
    if (e.mods.isAltDown())
    {
        m_comms.CallInvokeCommandFor(m_bypassCommand);
        return;
    }
    m_comms.CallInvokeCommandFor(m_selectCommand);
    // JUCE calls mouseDown for both presses of a double click: the first selects, the second
    // selects again and asks for the panel.
    if (e.getNumberOfClicks() == 2)
        m_comms.CallInvokeCommandFor(m_panelCommand);
}

// Chooses by selection first, then dims the background, then brightens the text. Selecting the
// compressor alone changes only the text; the background changes with the track's selection. Under
// bypass, hover still affects the background but no longer the text.
BusCompThumbMinimised::IndexColours BusCompThumbMinimised::ColoursFor(bool bypassed, bool selected,
                                                                      bool trackSelected, bool hovered)
{
    using namespace CentreSectionConstants;
    const auto base = hovered ? BusCompTrackLabel_BgColour_MouseOver : BusCompTrackLabel_BgColour;
    IndexColours colours;
    if (selected)
    {
        colours.background = trackSelected
                                 ? (hovered ? BusCompTrackLabel_BgColour_SelectedAndTrackSelected_MouseOver
                                            : BusCompTrackLabel_BgColour_SelectedAndTrackSelected)
                                 : base;
        colours.text = bypassed ? BusCompTrackLabel_TextColour_IsSelected_Bypassed
                                : BusCompTrackLabel_TextColour_IsSelected;
    }
    else
    {
        colours.text = bypassed ? BusCompTrackLabel_TextColour_Bypassed : BusCompTrackLabel_TextColour;
        colours.background = trackSelected ? (hovered ? BusCompTrackLabel_BgColour_TrackSelected_MouseOver
                                                      : BusCompTrackLabel_BgColour_TrackSelected)
                                           : base;
    }
    if (trackSelected && bypassed)
    {
        // Takes two thirds of a channel, rounded down: 90 becomes 60 and 100 becomes 66. Alpha is
        // kept.
        const auto dim = [](juce::uint8 c) { return (juce::uint8)((int)c * 2 / 3); };
        const auto b = colours.background;
        colours.background = juce::Colour(dim(b.getRed()), dim(b.getGreen()), dim(b.getBlue()), b.getAlpha());
    }
    if (hovered && !bypassed)
        colours.text = BusCompThumbnail::Brightened(colours.text);
    return colours;
}

void BusCompThumbMinimised::paintOverChildren(juce::Graphics& g)
{
    const bool hovered = isMouseOverOrDragging(true);
    const auto colours = ColoursFor(m_bypassed, m_selected, m_trackSelected, hovered);

    if (m_selected)
    {
        g.setColour(VarnixGUICommon::kMixerHighlightedTextColour);
        g.drawRect(getLocalBounds(), kSelectionFrameThickness);
    }
    if (hovered)
    {
        // 0x33 is 51 of 255, a 20 % tint. The cast picks the 8-bit overload of withAlpha and not
        // the float one.
        g.setColour(VarnixGUICommon::kMixerHighlightedTextColour.withAlpha((juce::uint8)0x33));
        g.fillRect(kHoverInset, kHoverInset, juce::jmax(0, getWidth() - 2 * kHoverInset),
                   juce::jmax(0, getHeight() - 2 * kHoverInset));
    }

    // The strip is filled after the hover tint so that the tint does not colour it, and it lies
    // inside the 2 px selection frame, which stays whole.
    g.setColour(colours.background);
    g.fillRect(kIndexArea);
    g.setColour(colours.text);
    g.setFont(m_font);
    g.drawText(m_indexText, kIndexArea, juce::Justification::centred, true);
}
