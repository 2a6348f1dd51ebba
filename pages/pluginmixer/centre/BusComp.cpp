/*
 * Builds the full-size bus-compressor view and keeps it in step with three values of its slot:
 * plug-in kind, meter slot and bypass. ProcessPayload tells them apart by subscription id. A kind
 * other than 0 goes on to ApplyKind, which reloads the pictures and refits knobs, meter and IN
 * key, while bypass drives the backlight and the track label colours. These steps share the
 * picture set in m_images, so LoadImages has to run before anything that sizes or shows a picture.
 * The constructor starts from kind 0, which selects the native set.
 */
#include "BusComp.h"

#include "CentreSectionConstants.h"
#include "FadingPictureCache.h"
#include "InputFilters.h"
#include "PluginMixerConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VuBacklightFade.h"

namespace
{
const Vantor::MeterRange kNativeAngles{-0.88f, 0.86f};
const Vantor::MeterRange kGenericAngles{-0.88f, 0.885f};
constexpr int kNativePivot = 17;
constexpr int kGenericPivot = 20;
const juce::Rectangle<int> kTrackLabelBounds{12, 118, 176, 19};
const juce::Rectangle<int> kPluginNameBounds{12, 20, 176, 10};
const juce::Point<int> kMeterLayerOrigin{10, 10};
const juce::Point<int> kBypassButtonOrigin{119, 307};
constexpr int kLeftColumn = 16;
constexpr int kRightColumn = 104;

struct RotaryPlace
{
    int x, y;
};
// Indexed by the Rotary enum, so the entries must keep its order. The right-hand place beside
// Ratio, at y 305, is left out because the IN key stands there, at (119, 307).
const RotaryPlace kRotaryPlaces[BusComp::NumRotaries] = {
    {kLeftColumn, 155}, {kRightColumn, 155}, {kLeftColumn, 230}, {kRightColumn, 230},
    {kLeftColumn, 305}, {kLeftColumn, 380},  {kRightColumn, 380}};

// Gives a picture's bounds at its shown size, half its pixels with the fraction dropped: 301 by
// 148 pixels become 150 by 74. A null image is 0 by 0 and gives an empty rectangle at the origin.
juce::Rectangle<int> HalfSize(const juce::Image& image, juce::Point<int> origin)
{
    return {origin.x, origin.y, image.getWidth() / BusCompArt::kImageScale,
            image.getHeight() / BusCompArt::kImageScale};
}
} // namespace

// The generic dial starts 5 lower and is 4 shorter than the native one, so it ends at y 105
// instead of 104.
const juce::Rectangle<int> BusComp::kNativeMeterBounds{25, 30, 150, 74};
const juce::Rectangle<int> BusComp::kGenericMeterBounds{25, 35, 150, 70};

// CreateRotary extends the slot's path with this name, so changing a text here binds the knob to a
// different path. An index outside 0 to 6 gives an empty text instead of reading past the table.
const char* BusComp::RotaryName(int rotary)
{
    static const char* const names[NumRotaries] = {"Threshold", "MakeupGain",   "Attack",   "Release",
                                                   "Ratio",     "SidechainHPF", "DryWetMix"};
    return juce::isPositiveAndBelow(rotary, (int)NumRotaries) ? names[rotary] : "";
}

// The order of the steps matters: pictures come before the bounds taken from them, the meter
// layers before the needle, and the widgets before the subscriptions and the Update calls that
// dereference them.
BusComp::BusComp(const VantorOrvoVmPath& centrePath, CommsManager& comms,
                 const VantorOrvoStyleManager& styles)
    : m_comms(comms), m_path(centrePath.Extend("BusCompSlot.1")),
      m_largeFont(styles.GetFont("latobold").withPointHeight(12.0f)),
      m_smallFont(styles.GetFont("latobold").withPointHeight(10.0f)),
      m_legendFont(styles.GetFont("latosemibold").withPointHeight(10.0f))
{
    m_labelLook.m_shadow = juce::DropShadow(PluginMixerConstants::cMaxShadowDarkness, 3, {0, 1});

    setPaintingIsUnclipped(true);
    setBounds(PluginMixerConstants::kbusCompBounds);
    LoadImages();

    m_background.setImage(m_images.background);
    m_background.setOpaque(true);
    m_background.setBounds(HalfSize(m_images.background, {}));
    addAndMakeVisible(m_background);

    BusCompArt::ShowMeterLayers(m_images.meter, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
    m_unlitFace.setBounds(HalfSize(m_images.meter.unlitFace, kMeterLayerOrigin));
    m_litFace.setBounds(HalfSize(m_images.meter.litFace, kMeterLayerOrigin));
    m_litBezel.setBounds(HalfSize(m_images.meter.litBezel, kMeterLayerOrigin));
    m_unlitGlass.setBounds(HalfSize(m_images.meter.unlitGlass, kMeterLayerOrigin));
    BusCompArt::StackMeterLayers(*this, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);

    constexpr int inKeyFrames = 9;
    m_bypassButton = std::make_unique<VantorOrvo::CommsImageButton>(&comms, m_images.inKey, inKeyFrames,
                                                                    m_path.Extend("CompBypass"), true, 0.5f,
                                                                    1.0f, true, juce::String(), true);
    // The key's picture holds 9 frames one above the other, so its height is divided by 9 and then
    // halved for display: 540 pixels give 60 per frame and 30 on screen. ApplyKind passes the same
    // 9 to SetImageStack, and the two must agree.
    m_bypassButton->setBounds(kBypassButtonOrigin.x, kBypassButtonOrigin.y,
                              m_images.inKey.getWidth() / BusCompArt::kImageScale,
                              m_images.inKey.getHeight() / inKeyFrames / BusCompArt::kImageScale);
    m_bypassButton->setViewportIgnoreDragFlag(true);
    m_bypassButton->SetFrameConfig(VantorImageButton::AnimatedToggle);
    addAndMakeVisible(*m_bypassButton);

    for (int rotary = 0; rotary < NumRotaries; ++rotary)
        CreateRotary(rotary, kRotaryPlaces[rotary].x, kRotaryPlaces[rotary].y);

    // Starts with the native group, angles and pivot because m_kind is still 0; ApplyKind replaces
    // them once a kind arrives. It leaves the range of 0 to 20 as set here.
    m_meter = std::make_unique<Vantor::RotatingNeedleMeter>(
        (Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), m_meterSlot, 0,
        Vantor::MeterRange(0.0f, 20.0f), kNativeAngles, juce::Colour(0xffcccccc), juce::Colour(0x442f2d2c),
        kNativePivot, true, 0, false, Vantor::RotatingNeedleMeter::FilledRectangle,
        juce::Rectangle<float>(0.0f, 10.0f, 2.0f, 60.0f), 2, &comms);
    m_meter->setInterceptsMouseClicks(false, false);
    m_meter->FollowOutputValidity(m_path.Extend("GainReductionMeterConfiguration"), {}, {});
    m_meter->setBounds(kNativeMeterBounds);
    addAndMakeVisible(*m_meter);
    // Both layers are already always on top and so above the needle. These calls settle the order
    // between the two: the glass comes last and ends up uppermost. Passing false leaves the
    // keyboard focus alone.
    m_litBezel.toFront(false);
    m_unlitGlass.toFront(false);

    m_trackLabel = std::make_unique<VantorOrvoLabel>(
        &comms, m_path.Extend("HostTrackName"), juce::String("StringDisplay"), juce::String(), true, true);
    m_trackLabel->setBorderSize(juce::BorderSize<int>(0));
    m_trackLabel->setBounds(kTrackLabelBounds);
    m_trackLabel->SetCompactToWidth(m_largeFont, (float)kTrackLabelBounds.getWidth());
    m_trackLabel->setFont(m_largeFont);
    m_trackLabel->setColour(juce::Label::textColourId, PluginMixerConstants::kTrackTextLabelColour);
    m_trackLabel->setColour(juce::Label::backgroundColourId,
                            CentreSectionConstants::BusCompTrackLabel_BgColour);
    m_trackLabel->setJustificationType(juce::Justification::centred);
    m_trackLabel->RemoveBasePropertyName("InputValid");
    // A component does not own its look-and-feel, so the destructor takes this one off both labels
    // again.
    m_trackLabel->setLookAndFeel(&m_labelLook);
    addAndMakeVisible(*m_trackLabel);

    m_pluginNameLabel = std::make_unique<VantorOrvoLabel>(
        &comms, m_path.Extend("PluginName"), juce::String("StringDisplay"), juce::String(), true, true);
    m_pluginNameLabel->setBorderSize(juce::BorderSize<int>(0));
    m_pluginNameLabel->setBounds(kPluginNameBounds);
    m_pluginNameLabel->SetCompactToWidth(m_smallFont, (float)kPluginNameBounds.getWidth());
    m_pluginNameLabel->setFont(m_smallFont);
    m_pluginNameLabel->setColour(juce::Label::textColourId, PluginMixerConstants::kPluginTextLabelColour);
    m_pluginNameLabel->setJustificationType(juce::Justification::centred);
    m_pluginNameLabel->setLookAndFeel(&m_labelLook);
    m_pluginNameLabel->RemoveBasePropertyName("InputValid");
    m_pluginNameLabel->setInterceptsMouseClicks(false, false);
    FadingPictureCache::InstallOn(*m_pluginNameLabel);
    addAndMakeVisible(*m_pluginNameLabel);

    // The returned ids are what ProcessPayload compares a payload's target with. The subscriptions
    // come after the meter, the labels and the knobs are made, because handling a payload
    // dereferences them.
    m_kindId = comms.RegisterForNotifications(this, m_path.Extend("PluginType.EnumValue").GetPath());
    m_meterSlotId = comms.RegisterForNotifications(this, m_path.Extend("MeterDataSlot.IntValue").GetPath());
    m_bypassId = comms.RegisterForNotifications(this, m_path.Extend("CompBypass.BoolLedState").GetPath());

    UpdateVuMeterBacklightAnimation(true);
    UpdateImageComponents();
    UpdateTrackLabelColours();
    // Stays hidden until ProcessPayload receives a kind other than 0.
    setVisible(false);
}

// Unsubscribes first, so that no payload is directed at a view being torn down. The fades are then
// cancelled for the parts handed to VuBacklightFade, with false so that they are not moved to
// their final positions. The unlit face is not in the list because it is not faded.
BusComp::~BusComp()
{
    m_comms.UnregisterForNotifications(this);
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* part : {static_cast<juce::Component*>(&m_litFace), static_cast<juce::Component*>(&m_litBezel),
                       static_cast<juce::Component*>(&m_unlitGlass),
                       static_cast<juce::Component*>(m_pluginNameLabel.get())})
        animator.cancelAnimation(part, false);
    m_trackLabel->setLookAndFeel(nullptr);
    m_pluginNameLabel->setLookAndFeel(nullptr);
}

// The flag is mutable because the walk is const. It is set after the base class has walked the
// children, and DeregisterChildren clears it so that a later call walks them again.
void BusComp::RegisterChildren() const
{
    if (m_childrenRegistered)
        return;
    ContentContainer::RegisterChildren();
    m_childrenRegistered = true;
}

void BusComp::DeregisterChildren() const
{
    ContentContainer::DeregisterChildren();
    m_childrenRegistered = false;
}

// Makes one knob in its native form: Attack, Release and Ratio get the 7-frame picture and a
// read-only popover, the others 61 frames and an editable one. ApplyKind later changes the
// pictures and popovers in place, so the containers are created once.
void BusComp::CreateRotary(int rotary, int x, int y)
{
    const bool stepped = IsStepped(rotary);
    auto& slot = m_rotaries[(size_t)rotary];
    slot = std::make_unique<LinkRotaryContainer>(m_comms, m_tooltips, m_path.Extend(RotaryName(rotary)),
                                                 stepped ? m_images.steppedKnob : m_images.knob,
                                                 stepped ? BusCompArt::kSteppedFrames
                                                         : BusCompArt::kContinuousFrames,
                                                 m_images.knobScale, m_legendFont);
    slot->setBounds(x, y, 80, 59);
    addAndMakeVisible(*slot);
    slot->AddValuePopoverToRotary(*this, Vantor::InputFilters::LinkedParamAllowedChars, -1, 45);
    slot->SetPopoverReadOnly(stepped);
}

// A payload whose body cannot be parsed leaves the state as it was.
void BusComp::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_kindId)
    {
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Kind 0 is stored and hides the view but skips ApplyKind, so the last artwork stays
        // loaded behind it. The next kind other than 0 refits everything, even when it equals the
        // one before.
        m_kind = (int)message.m_value();
        setVisible(m_kind != 0);
        if (m_kind != 0)
            ApplyKind();
    }
    else if (payload.m_targetId == m_meterSlotId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_meterSlot = message.m_value();
        // Passes the meter's own group and data type back, so that just the slot changes.
        m_meter->ChangeMeterDataSource(m_meter->GetMeterGroup(), m_meter->GetMeterDataType(), m_meterSlot);
    }
    else if (payload.m_targetId == m_bypassId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // A repeated value is dropped here so that it does not start the backlight fade again.
        if (message.m_value() == m_bypassed)
            return;
        m_bypassed = message.m_value();
        UpdateVuMeterBacklightAnimation(false);
        UpdateTrackLabelColours();
    }
}

// Refits the existing widgets to m_kind; LoadImages goes first because the steps below read
// m_images. For kind 121, Ratio gets the plain knob with 61 frames, a visible legend and an
// editable popover; for kind 90 it gets the stepped knob with 7 frames, no legend and a read-only
// popover.
void BusComp::ApplyKind()
{
    LoadImages();
    const bool generic = BusCompArt::IsGeneric(m_kind);
    for (int rotary = 0; rotary < NumRotaries; ++rotary)
    {
        auto& container = *m_rotaries[(size_t)rotary];
        const bool stepped = IsStepped(rotary) && !generic;
        container.GetRotary().SetRotaryImage(stepped ? m_images.steppedKnob : m_images.knob,
                                             stepped ? BusCompArt::kSteppedFrames
                                                     : BusCompArt::kContinuousFrames);
        container.GetScaleImage().SetImage(m_images.knobScale);
        container.GetLegendArea().setVisible(generic);
        if (IsStepped(rotary))
            container.SetPopoverReadOnly(!generic);
    }

    UpdateVuMeterBacklightAnimation(true);

    m_meter->ChangeMeterDataSource((Vantor::ZelProperties::GuiMeterGroup)BusCompArt::MeterGroupOf(m_kind), 0,
                                   m_meterSlot);
    m_meter->m_angleRange = generic ? kGenericAngles : kNativeAngles;
    m_meter->SetPivotOffset(generic ? kGenericPivot : kNativePivot);
    m_meter->setBounds(generic ? kGenericMeterBounds : kNativeMeterBounds);
    // Called once the source, angles, pivot and bounds are all in place, because m_angleRange is a
    // plain field and assigning it notifies nobody.
    m_meter->OnDataChange();

    UpdateImageComponents();
    m_bypassButton->SetImageStack(m_images.inKey, 9, true, true);
}

// Replaces the whole set at once. Images are reference-counted, so the components go on showing
// the old pictures until they are handed the new ones.
void BusComp::LoadImages()
{
    m_images = BusCompArt::Full(m_kind);
}

void BusComp::UpdateImageComponents()
{
    // Images compare by shared pixel data, not by content, so a separately decoded copy of the
    // same picture counts as different.
    if (m_background.getImage() != m_images.background)
        m_background.setImage(m_images.background);
    BusCompArt::ShowMeterLayers(m_images.meter, m_litFace, m_unlitFace, m_litBezel, m_unlitGlass);
    // The generic layers sit one pixel higher than the native ones. Only the corner moves: the
    // layers keep the sizes the constructor took from the native pictures.
    const auto y = BusCompArt::IsGeneric(m_kind) ? 9 : 10;
    for (auto* layer : {&m_litFace, &m_unlitFace, &m_litBezel, &m_unlitGlass})
        layer->setTopLeftPosition(10, y);
}

// Passes on the parts that depend on bypass. The unlit face is left out because it always lies
// beneath the lit face. With `immediate` the state is set without a fade, as at start-up and on a
// change of kind.
void BusComp::UpdateVuMeterBacklightAnimation(bool immediate)
{
    VuBacklightFade::Apply(m_litFace, m_litBezel, m_unlitGlass, m_pluginNameLabel.get(), m_bypassed,
                           immediate);
}

void BusComp::UpdateTrackLabelColours()
{
    using namespace CentreSectionConstants;
    m_trackLabel->setColour(juce::Label::textColourId, m_bypassed ? BusCompTrackLabel_TextColour_Bypassed
                                                                  : BusCompTrackLabel_TextColour_IsSelected);
    m_trackLabel->setColour(juce::Label::backgroundColourId,
                            m_bypassed ? BusCompTrackLabel_BgColour : BusCompTrackLabel_BgColour_MouseOver);
}
