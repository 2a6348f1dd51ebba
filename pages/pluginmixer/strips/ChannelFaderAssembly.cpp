/*
 * Builds and re-dresses the fader part of a channel strip: fader and level text, output trim, pan
 * and width knobs, and the solo, cut and listen buttons. Two inputs drive its look. A change of
 * plug-in kind goes through UpdateImages, which ends in UpdateLevelsForms; a message on the
 * mixer-wide levels setting goes through ProcessMorePayloads to UpdateLevelsForms directly. That
 * method chooses the fader cap and pan knob and ends in UpdatePanWidthPositions, which also runs
 * when either knob is shown or hidden. The text looks are members, so the texts must let go of
 * them on destruction.
 */
#include "ChannelFaderAssembly.h"

#include "CommsManager.h"
#include "InputFilters.h"
#include "PluginMixerConstants.h"
#include "StripImageTables.h"
#include "VantorTargetHash.h"

namespace PMC = PluginMixerConstants;
using Vantor::ZelProperties::AssignerRegularity;

namespace
{
// The kind whose DAW cap and DAW pan knob serve strips of every kind.
constexpr int kNative = 89;

AssignerRegularity KindOf(int value)
{
    return (AssignerRegularity)value;
}

/** The knob pictures' places around the knob, by plug-in kind. */
juce::Rectangle<int> KnobPictureBounds(int kind)
{
    // Negative offsets start the picture outside the knob: for 113, with the pan knob at (59, 7),
    // it begins at (50, 3) and, being 57 wide, ends at x 107.
    switch (kind)
    {
    case 113:
        return {-9, -4, 57, 68};
    case 142:
        return {-10, -4, 57, 68};
    case 151:
        return {-3, -1, 42, 56};
    default:
        return {-9, -3, 57, 68};
    }
}
} // namespace

ChannelFaderAssembly::ChannelFaderAssembly(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host),
      m_cirrusLook(0, PMC::CirrusTextColour, PMC::CirrusMouseOverTextColour, PMC::CirrusBypassedTextColour),
      m_heritageBLook(0, PMC::HeritageBTextColour, PMC::HeritageBMouseOverTextColour,
                      PMC::HeritageBBypassedTextColour),
      m_heritageELook(0, PMC::HeritageETextColour, PMC::HeritageEMouseOverTextColour,
                      PMC::HeritageEBypassedTextColour),
      m_heritageGLook(0, PMC::HeritageGTextColour, PMC::HeritageGMouseOverTextColour,
                      PMC::HeritageGBypassedTextColour),
      m_riz32uLook(0, PMC::Riz32uTextColour, PMC::Riz32uMouseOverTextColour, PMC::Riz32uBypassedTextColour),
      m_linkLook(0, PMC::VantorOrvoLinkTextColour, PMC::VantorOrvoLinkMouseOverTextColour,
                 PMC::VantorOrvoLinkBypassedTextColour),
      m_faderLevelLook(0, PMC::FaderLevelTextColour, PMC::FaderLevelMouseOverTextColour,
                       PMC::FaderLevelBypassedTextColour),
      m_dawFaderLevelLook(0, PMC::DawFaderLevelTextColour, PMC::DawFaderLevelMouseOverTextColour,
                          PMC::DawFaderLevelBypassedTextColour)
{
    // The keys and registered pictures must be there before the first Stack lookup below.
    LoadImages();
    CreateBgImage(m_bgKey);
    m_bgImage->setTopLeftPosition(0, 0);

    auto& comms = GetComms();

    // The solo-safe indicator shows while "SoloSafe" is output-valid, whatever its state.
    const auto safeText = Stack(m_pluginType, m_safeTextKey);
    m_soloSafeIndicator = std::make_unique<VantorCommsImageComp>(
        safeText.image, 1, m_slotPath.Extend("SoloSafe"), false, &comms);
    m_soloSafeIndicator->setInterceptsMouseClicks(false, false);
    m_soloSafeIndicator->setBounds(safeText.position.x, safeText.position.y,
                                   safeText.image.getWidth() / m_imageScale,
                                   safeText.image.getHeight() / m_imageScale);
    addAndMakeVisible(*m_soloSafeIndicator);

    // The fader draws only its cap; the groove is the background's.
    const auto cap = Stack(m_pluginType, m_capKey);
    m_fader = std::make_unique<VantorFader>(&comms, m_slotPath.Extend("FaderLevel"),
                                            juce::Slider::LinearVertical, false);
    m_fader->SetKnobCapImage(cap.image);
    m_fader->setViewportIgnoreDragFlag(true);
    m_fader->addMouseListener(this, false);
    m_fader->setName("FaderLevel");
    // The drag distance for the full range is the same kFaderTravel that the bounds add to the
    // cap's height, so the two must change together.
    m_fader->setMouseDragSensitivity(kFaderTravel);
    m_fader->setBounds(cap.position.x, cap.position.y, cap.image.getWidth() / m_imageScale,
                       cap.image.getHeight() / m_imageScale + kFaderTravel);
    m_fader->m_capHitArea = {11, 7, 27, 64};
    m_fader->UpdateHitTestArea();
    addAndMakeVisible(*m_fader);

    CreateRotary(m_width, "Width", 8, 7, "Width", m_rotaryKey, KindOf(0), true, true, true);
    CreateRotary(m_pan, "Pan", 59, 7, "Pan", m_rotaryKey, KindOf(0), true, true, true);
    // A kind without a picture for a knob adds nothing, so the list may name kinds that have just
    // one of the two pictures, or neither.
    for (auto kind : {89, 104, 113, 142, 151, 148})
    {
        const auto bounds = KnobPictureBounds(kind);
        if (const auto picture = m_resources.MaybeGetImageStackData(KindOf(kind), m_widthPictureKey))
            AddAssociatedImageComponent(KindOf(kind), m_width.get(), "Width", picture->image, bounds);
        if (const auto picture = m_resources.MaybeGetImageStackData(KindOf(kind), m_panPictureKey))
            AddAssociatedImageComponent(KindOf(kind), m_pan.get(), "Pan", picture->image, bounds);
    }
    // Added once both knobs exist, because the visibility callback uses both.
    m_width->addComponentListener(this);
    m_pan->addComponentListener(this);

    m_legendBox = std::make_unique<VantorOrvo::ContentContainer>();
    m_legendBox->setInterceptsMouseClicks(false, false);
    // Added hidden; UpdateImages shows it for kind 120.
    addChildComponent(*m_legendBox);

    m_outputTrim = std::make_unique<VantorTextSlider>(
        m_slotPath.Extend("OutputTrim"), GetFontForPluginType(m_pluginType), juce::String(), juce::String(),
        VantorTextSlider::ValueOnly, juce::Font(14.0f), juce::Slider::RotaryHorizontalVerticalDrag, false,
        false, false, &comms);
    m_outputTrim->setBounds(8, 282, 39, 18);
    m_outputTrim->setViewportIgnoreDragFlag(true);
    m_outputTrim->setLookAndFeel(&m_cirrusLook);
    addAndMakeVisible(*m_outputTrim);

    // The legend box stays above the trim text wherever the kind moves the text.
    m_legendBox->setBounds(m_outputTrim->getX(), m_outputTrim->getY() - 18, m_outputTrim->getWidth(),
                           m_outputTrim->getHeight());
    // The label fills the box, which lies 18 above the trim text: 282 - 18 = 264, so at (8, 264)
    // and 39 x 18.
    m_legendLabel = std::make_unique<VantorCommsFunctionLegendLabel>(m_slotPath.Extend("OutputTrim"), 0,
                                                                     false, true, &comms);
    m_legendLabel->setBounds(m_legendBox->getLocalBounds());
    m_legendLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF2E2E2E));
    const auto legendFont = GetStyleFont("latosemibold", 10.0f);
    m_legendLabel->setFont(legendFont);
    m_legendLabel->setJustificationType(juce::Justification::centred);
    m_legendLabel->m_compact = true;
    m_legendLabel->m_compactionFont = legendFont;
    // Read after setBounds, so the limit is the box's width of 39; a label without bounds would
    // give 0.
    m_legendLabel->m_maximumWidth = (float)m_legendLabel->getWidth();
    m_legendLabel->UpdateText();
    m_legendBox->addChildComponent(*m_legendLabel);

    m_faderLevel = std::make_unique<VantorTextSlider>(
        m_slotPath.Extend("FaderLevel"), GetFontForPluginType(m_pluginType), juce::String(), juce::String(),
        VantorTextSlider::ValueOnly, juce::Font(14.0f), juce::Slider::RotaryHorizontalVerticalDrag, false,
        false, false, &comms);
    m_faderLevel->setBounds(60, 282, 39, 18);
    m_faderLevel->setLookAndFeel(m_levelsToPlugins ? &m_faderLevelLook : &m_dawFaderLevelLook);
    m_faderLevel->setViewportIgnoreDragFlag(true);
    addAndMakeVisible(*m_faderLevel);

    const auto config = VantorImageButton::AnimatedToggle;
    CreateButton(m_soloSafe, "SoloSafe", 4, 197, m_smallSafeKey, KindOf(0), config, false, false, true);
    CreateButton(m_sidechainListen, "SidechainListen", 4, 240, m_listenKey, KindOf(0), config, true, true,
                 true);
    // Position and picture come from this fixed kind rather than from m_pluginType; UpdateImages
    // replaces them where the strip's kind has its own.
    const auto duvavevu = Vantor::ZelProperties::PerDuvavevu32CChannelStripPlugin;
    const auto gatePosition = Stack(duvavevu, m_gateListenKey).position;
    const auto compPosition = Stack(duvavevu, m_compListenKey).position;
    CreateButton(m_gateListen, "GateSidechainListen", gatePosition.x, gatePosition.y, m_gateListenKey,
                 duvavevu, config, false, false, false);
    CreateButton(m_compListen, "CompSidechainListen", compPosition.x, compPosition.y, m_compListenKey,
                 duvavevu, config, false, false, false);

    CreateSoloAndCut(m_solo, m_cut, m_soloKey, m_safeSoloKey, m_cutKey, m_externalCutKey, config);

    // A double-click on the fader opens the level text's editor: the user types the level.
    m_fader->m_onDoubleClick = [this]
    {
        if (m_faderLevel != nullptr)
            m_faderLevel->GetValueLabel().showEditor();
    };

    // Comes after the controls are made, since a message handled during registration would use the
    // fader, its level text and both knobs.
    SetupComms(m_slotPath);

    // A kind already known (answered at once from a cache) gets its images now.
    if ((int)m_pluginType != 0)
        UpdateImages();
}

ChannelFaderAssembly::~ChannelFaderAssembly()
{
    m_width->removeComponentListener(this);
    m_pan->removeComponentListener(this);
    // JUCE wants a look-and-feel to outlive the components that use it, and these looks are
    // members of this object, so the texts drop them first.
    for (auto* text : {m_outputTrim.get(), m_faderLevel.get()})
        text->setLookAndFeel(nullptr);
}

void ChannelFaderAssembly::LoadImages()
{
    RegisterChannelFaderAssemblyImages(m_resources);
    m_bgKey = StripImageKey("faderAssemblyBgImg");
    m_capKey = StripImageKey("faderCapImg");
    m_dawCapKey = StripImageKey("dawFaderCapImg");
    m_rotaryKey = StripImageKey("rotaryPanWidth");
    m_dawRotaryKey = StripImageKey("dawRotaryPan");
    m_smallSafeKey = StripImageKey("buttonSmallSafeImg");
    m_safeTextKey = StripImageKey("soloSafeTextImage");
    m_soloKey = StripImageKey("soloButtonImg");
    m_safeSoloKey = StripImageKey("safeSoloButtonImg");
    m_cutKey = StripImageKey("cutButtonImg");
    m_externalCutKey = StripImageKey("externalCutImg");
    m_listenKey = StripImageKey("sidechainListenButtonImg");
    m_gateListenKey = StripImageKey("gateScListenButtonImg");
    m_compListenKey = StripImageKey("compScListenButtonImg");
    m_widthPictureKey = StripImageKey("widthKnobPicture");
    m_panPictureKey = StripImageKey("panKnobPicture");
}

// The setting belongs to the mixer, not to the slot, so the path argument is ignored. The id is
// stored before registering, so that a reply delivered during the call is already recognised.
void ChannelFaderAssembly::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String path = m_mixerPath.Extend("PanAndFaderLevelSetToPlugins.BoolLedState");
    m_levelsToPluginsId = VantorTargetHash(path);
    GetComms().RegisterForNotifications(this, path);
}

juce::Font ChannelFaderAssembly::GetFontForPluginType(Kind kind) const
{
    switch ((int)kind)
    {
    case 104:
    case 113:
    case 142:
    case 151:
        return GetStyleFont("synchro", 12.0f);
    default:
        return GetStyleFont("latobold", 12.0f);
    }
}

// Relies on the trim text having one of this class's looks, which the constructor and UpdateImages
// set; with a look of another type the cast would give null.
VantorTextSliderLookAndFeel& ChannelFaderAssembly::GetOutputTrimLook() const
{
    return *dynamic_cast<VantorTextSliderLookAndFeel*>(&m_outputTrim->getLookAndFeel());
}

// Reports the strip's place to the host, scrolls by the least that brings the whole strip into
// view when following is on, and then hands over to the base class.
void ChannelFaderAssembly::SetSelected(bool selected)
{
    if (selected)
    {
        const auto x = m_stripIndex * kStripWidth;
        m_host->SetSelectedStripX(x);

        // Without a viewport, or before it has a width, there is nothing to scroll.
        auto* viewport = m_host->GetStripViewport();
        const auto w = m_host->GetStripWidth();
        if (m_host->IsFollowingSelectedStrip() && viewport != nullptr && viewport->getViewWidth() > 0 &&
            w > 0)
        {
            const auto v = viewport->getViewPositionX();
            const auto viewWidth = viewport->getViewWidth();
            // With the view at 200 and 500 wide, a strip 100 wide at x 150 scrolls the view to
            // 150; one at 650 ends at 750, past 700, and scrolls it to 650 + 100 - 500 = 250. A
            // strip already inside the view moves nothing.
            if (x < v)
                viewport->setViewPosition(x, viewport->getViewPositionY());
            else if (x + w > v + viewWidth)
                viewport->setViewPosition(x + w - viewWidth, viewport->getViewPositionY());
        }
    }
    ChannelStripSection::SetSelected(selected);
}

void ChannelFaderAssembly::SetBypassed(bool bypassed)
{
    if (bypassed == m_bypassed)
        return;
    m_bypassed = bypassed;
    // A flag changed inside a look does not repaint the components using it, hence the two
    // repaints after the loop.
    for (auto* look : {&m_cirrusLook, &m_heritageBLook, &m_heritageELook, &m_heritageGLook, &m_riz32uLook,
                       &m_linkLook, &m_faderLevelLook})
        look->m_isBypassed = bypassed;
    m_outputTrim->repaint();
    m_faderLevel->repaint();
}

void ChannelFaderAssembly::AttachTooltips()
{
    using namespace Vantor::InputFilters;
    AttachTooltipToRotary(m_width.get(), "Width", UnsignedRealAllowedChars, -1, 45, {},
                          Vantor::Popover::Position::Above);
    AttachTooltipToRotary(m_pan.get(), "Pan", PanAllowedChars, 3, 32, {}, Vantor::Popover::Position::Above);
    AttachTooltipToButton(m_sidechainListen.get(), "S/C Listen", LinkedParamAllowedChars, -1, 80);
}

void ChannelFaderAssembly::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_levelsToPluginsId)
        return;
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    if (message.m_value() == m_levelsToPlugins)
        return;
    // Every strip flips at once: each asks for one repaint of its part, not one per control.
    HoldPartRepaints();
    // Set before the calls below, because the choice of look, cap and pan picture reads it.
    m_levelsToPlugins = message.m_value();
    m_faderLevel->setLookAndFeel(m_levelsToPlugins ? &m_faderLevelLook : &m_dawFaderLevelLook);
    // The setting changes the cap, the pan knob and their places only: the rest stays the kind's.
    UpdateLevelsForms();
}

// Applies the kind's looks, fonts, places and pictures, and leaves what also depends on the levels
// setting to UpdateLevelsForms. The constructor calls it too when the kind is already known, so
// the controls used here must be made before that point.
void ChannelFaderAssembly::UpdateImages()
{
    const auto k = m_pluginType;

    // Kinds without a case below, 89 among them, keep this look.
    VantorTextSliderLookAndFeel* trimLook = &m_cirrusLook;
    switch ((int)k)
    {
    case 104:
        trimLook = &m_heritageBLook;
        break;
    case 113:
        trimLook = &m_heritageELook;
        break;
    case 120:
        trimLook = &m_linkLook;
        break;
    case 142:
        trimLook = &m_heritageGLook;
        break;
    case 151:
        trimLook = &m_riz32uLook;
        break;
    default:
        break;
    }
    m_outputTrim->setLookAndFeel(trimLook);

    const auto font = GetFontForPluginType(k);
    // Kinds can share a font (104 and 113 ask for the same one), so a text whose font is unchanged
    // is neither set nor repainted.
    for (auto* text : {m_outputTrim.get(), m_faderLevel.get()})
        if (text->GetValueLabel().getFont() != font)
        {
            text->GetValueLabel().setFont(font);
            text->repaint();
        }

    // The places keep the two 39-wide texts mirrored in a strip 107 wide: 7 on the left leaves 107
    // - (61 + 39) = 7 on the right; likewise 8 pairs with 60 and 10 with 58.
    const auto trimX = (int)k == 89 ? 8 : ((int)k == 142 || (int)k == 151) ? 7 : 10;
    const auto levelX = (int)k == 89 ? 60 : ((int)k == 142 || (int)k == 151) ? 61 : 58;
    m_outputTrim->setTopLeftPosition(trimX, 282);
    m_faderLevel->setTopLeftPosition(levelX, 282);

    // The position given here is provisional for a visible width knob: UpdatePanWidthPositions,
    // reached at the end of this method, sets the final one.
    const auto rotary = Stack(k, m_rotaryKey);
    m_width->SwapImageAndReposition(rotary.image, rotary.numFrames, true, m_imageScale, rotary.position.x,
                                    rotary.position.y);

    const std::tuple<VantorOrvo::SecondStripImageButton*, juce::int64, juce::int64> pairs[] = {
        {m_solo.get(), m_soloKey, m_safeSoloKey}, {m_cut.get(), m_cutKey, m_externalCutKey}};
    for (const auto& [button, firstKey, secondKey] : pairs)
    {
        const auto first = Stack(k, firstKey);
        // The second picture is passed without a frame count or direction of its own, so it must
        // be laid out like the first. The bounds come afterwards because they use the frame size
        // of the stack just set.
        button->SetImageStack(first.image, Stack(k, secondKey).image, first.numFrames, first.isVertical);
        button->setBounds(first.position.x, first.position.y, button->GetFrameWidth() / m_imageScale,
                          button->GetFrameHeight() / m_imageScale);
    }

    const auto smallSafe = Stack(k, m_smallSafeKey);
    m_soloSafe->SwapImageAndReposition(smallSafe.image, smallSafe.numFrames, smallSafe.isVertical,
                                       m_imageScale, smallSafe.position.x, smallSafe.position.y);
    const auto safeText = Stack(k, m_safeTextKey);
    m_soloSafeIndicator->SwapImageAndReposition(safeText.image, safeText.numFrames, safeText.isVertical,
                                                m_imageScale, safeText.position.x, safeText.position.y);
    m_soloSafeIndicator->setSize(safeText.image.getWidth() / m_imageScale,
                                 safeText.image.getHeight() / m_imageScale);

    const std::pair<VantorOrvo::SwappableCommsImageButton*, juce::int64> listens[] = {
        {m_sidechainListen.get(), m_listenKey},
        {m_gateListen.get(), m_gateListenKey},
        {m_compListen.get(), m_compListenKey}};
    // These pictures are optional: where the kind has none, the button keeps its former picture
    // and place.
    for (const auto& [button, key] : listens)
        if (const auto stack = m_resources.MaybeGetImageStackData(k, key))
            button->SwapImageAndReposition(stack->image, stack->numFrames, stack->isVertical, m_imageScale,
                                           stack->position.x, stack->position.y);
    // Follows the loop so that it passes on the button's new position.
    SwapAdditionalComponents(m_sidechainListen.get(), m_sidechainListen->getPosition());

    m_legendBox->setVisible((int)k == 120);

    const auto background = Stack(k, m_bgKey);
    // Equality of juce::Image tests whether both refer to the same pixel data, so an unchanged
    // background is skipped without comparing pixels.
    if (!(background.image == m_bgImage->getImage()))
    {
        m_bgImage->SetImage(background.image);
        m_bgImage->repaint();
    }

    // The fader cap and the pan knob are left untouched above because both depend on
    // m_levelsToPlugins as well as on the kind.
    UpdateLevelsForms();
}

// Holds what depends on both the kind and the levels setting, so that a flip of the setting need
// not redo the whole of UpdateImages.
void ChannelFaderAssembly::UpdateLevelsForms()
{
    const auto k = m_pluginType;
    const auto native = KindOf(kNative);

    const auto cap = m_levelsToPlugins ? Stack(k, m_capKey) : Stack(native, m_dawCapKey);
    m_fader->SetKnobCapImage(cap.image);
    // The height is one scaled cap plus the travel: a cap picture 160 high at scale 2 would give
    // 80 + kFaderTravel.
    m_fader->setBounds(cap.position.x, cap.position.y, cap.image.getWidth() / m_imageScale,
                       cap.image.getHeight() / m_imageScale + kFaderTravel);
    // Kind 151's own cap has a hit area of its own; under the DAW cap that kind uses the common
    // one.
    m_fader->m_capHitArea = (m_levelsToPlugins && (int)k == 151) ? juce::Rectangle<int>(13, 1, 32, 48)
                                                                 : juce::Rectangle<int>(11, 7, 27, 64);
    m_fader->UpdateHitTestArea();

    const auto pan = m_levelsToPlugins ? Stack(k, m_rotaryKey) : Stack(native, m_dawRotaryKey);
    m_pan->SwapImageAndReposition(pan.image, pan.numFrames, true, m_imageScale, pan.position.x,
                                  pan.position.y);

    UpdatePanWidthPositions();
}

// Places the knobs by which of them show: side by side when the width knob is visible, pan further
// left when it is alone, and unmoved when neither shows. The pictures around the knobs are then
// given the resulting positions.
void ChannelFaderAssembly::UpdatePanWidthPositions()
{
    const auto k = (int)m_pluginType;
    const bool heritageG = k == 142 || k == 151;
    const auto widthX = 8;
    const auto y = heritageG ? 6 : 7;
    const auto panBeside = heritageG ? (m_levelsToPlugins ? 63 : 61) : 59;
    const auto panAlone = heritageG ? (m_levelsToPlugins ? 35 : 33) : 33;
    // Makes up for the DAW pan knob sitting 2 further left under 142 and 151, so that its picture
    // stays put: 61 + 2 = 63 beside the width knob and 33 + 2 = 35 alone, the same as with levels
    // sent to plug-ins.
    const auto offset = heritageG && !m_levelsToPlugins ? 2 : 0;

    if (m_width->isVisible())
    {
        m_pan->setTopLeftPosition(panBeside, y);
        m_width->setTopLeftPosition(widthX, y);
    }
    else if (m_pan->isVisible())
    {
        m_pan->setTopLeftPosition(panAlone, y);
    }

    // Reads the positions after the moves above, so the order must stay.
    SwapAdditionalComponents(m_pan.get(), m_pan->getPosition() + juce::Point<int>(offset, 0));
    SwapAdditionalComponents(m_width.get(), m_width->getPosition());
}

// Lets the pan knob take its lone place when the width knob is hidden and go back when it returns.
// Moving a knob raises JUCE's moved callback, not this one, so the placing does not call itself
// again.
void ChannelFaderAssembly::componentVisibilityChanged(juce::Component& component)
{
    if (&component == m_width.get() || &component == m_pan.get())
        UpdatePanWidthPositions();
}
