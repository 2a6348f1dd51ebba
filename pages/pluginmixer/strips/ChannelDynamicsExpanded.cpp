/*
 * Builds the expanded compressor and gate section and dresses it for the slot's kind. The
 * constructor loads the artwork, makes the controls from it and only then registers for the core's
 * notifications. After that, UpdateImages refits looks, fonts, bounds and popovers to
 * m_pluginType, while ProcessMorePayloads takes in the expander state and makes the numeric fields
 * at the first valid report. Both paths meet in UpdateOverlay, and m_bypassed is kept so that
 * looks made later start in the right state.
 */
#include "ChannelDynamicsExpanded.h"

#include "CommsManager.h"
#include "InputFilters.h"
#include "PluginMixerConstants.h"
#include "StripImageTables.h"
#include "TooltipManager.h"

namespace PMC = PluginMixerConstants;
using namespace Vantor::ZelProperties;

namespace
{
// kNative's artwork gives the places of the common controls, kGeneric's the meters' background and
// kDuvavevu's the extra controls. The kinds are compared by number throughout.
constexpr int kNative = 89, kGeneric = 120, kStub = 148, kDuvavevu = 151;

// The order must follow the View enum, since a view's number picks its image key: "GateDepth" is
// entry 21 in both. The blank at 19 stands for Unused and keeps the later names in step; it stays
// empty rather than becoming a bare prefix.
juce::StringArray Names()
{
    juce::StringArray names;
    for (auto* name : {"Background",       "In",
                       "CompFast",         "CompPeak",
                       "GateExp",          "GateFast",
                       "CompMeter",        "GateMeter",
                       "CompRatio",        "CompThreshold",
                       "CompRelease",      "GateRange",
                       "GateThreshold",    "GateRelease",
                       "GateHold",         "MeterInvalid",
                       "MetersBackground", "CompEmphasisIn",
                       "GateSidechainIn",  "",
                       "CompAutoGain",     "GateDepth"})
        names.add(juce::String(name).isEmpty() ? juce::String()
                                               : "ChannelDynamicsExpanded::" + juce::String(name));
    return names;
}

AssignerRegularity KindOf(int kind)
{
    return (AssignerRegularity)kind;
}

/** The 32C's numeric fields: leaf, place, and whether the core's units may read kilo. */
struct NumericField
{
    const char* name;
    int x, y;
    bool kilo;
};
// The order must match the list of members in CreateNumericFields. A further row also needs room
// in m_fieldValidityIds, which holds seven and is filled by a loop over this table.
constexpr NumericField kNumericFields[] = {{"GateSidechainFiltFreq", 8, 338, true},
                                           {"GateAttack", 38, 338, false},
                                           {"GateHoldOrExpanderRatio", 69, 300, false},
                                           {"GateHysteresisOrExpanderKnee", 69, 338, false},
                                           {"CompGain", 8, 164, false},
                                           {"CompAttack", 38, 164, false},
                                           {"CompEmphasisFreq", 69, 164, true}};
} // namespace

ChannelDynamicsExpanded::ChannelDynamicsExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                 StripHost* host)
    : ChannelDynamicsForm(mixerPath, stripIndex, host, Names(),
                          {CompMeter, GateMeter, MeterInvalid, {10, 20, 30, 40, 50}, false}),
      m_compModeLook(GetStyleFont("synchro", 10.0f))
{
    // The fonts must be set before CreateChannelStripSectionGUI, which hands them to the mix field
    // and its caption.
    m_latoBold12 = GetStyleFont("latobold", 12.0f);
    m_synchro12 = GetStyleFont("synchro", 12.0f);
    m_synchro10 = GetStyleFont("synchro", 10.0f);
    m_textSliderKiloUnits = [](const juce::String& units) { return KiloUnits(units); };

    // The pictures come first because making the controls asks m_resources for their images and
    // positions.
    LoadImages();
    CreateChannelStripSectionGUI();
    // Registration follows the making of the controls: a payload can lead to UpdateOverlay or
    // CreateNumericFields, which use the overlay and the drop-down without a null check.
    m_expanderId = GetComms().RegisterForNotifications(this, m_slotPath.Extend("GateExpander.BoolLedState"));
    for (size_t i = 0; i < std::size(kNumericFields); ++i)
        m_fieldValidityIds[i] = GetComms().RegisterForNotifications(
            this, m_slotPath.Extend(juce::String(kNumericFields[i].name) + ".OutputValid"));
}

ChannelDynamicsExpanded::~ChannelDynamicsExpanded()
{
    GetComms().UnregisterForNotifications(this);
    // The base deregisters the controls it still holds when it goes, after this
    // form's own members: the drop-down must leave the comms manager now.
    m_compMode->DeregisterForNotifications();
    // The list is empty if the core never reported a numeric field valid, so the loop then does
    // nothing.
    for (auto* field : GetNumericFields())
        field->setLookAndFeel(nullptr);
    // A JUCE component still calls its listeners while it is being destroyed, and m_mix goes after
    // some of this form's other members.
    m_mix->removeComponentListener(this);
    m_mix->setLookAndFeel(nullptr);
    m_mixLabel.setLookAndFeel(nullptr);
    m_compMode->setLookAndFeel(nullptr);
}

juce::String ChannelDynamicsExpanded::KiloUnits(const juce::String& units)
{
    return units.startsWithIgnoreCase("k") ? juce::String("k") : juce::String();
}

void ChannelDynamicsExpanded::LoadImages()
{
    RegisterChannelDynamicsExpandedImages(m_resources);
    // If the overlay picture is not found, m_ratioKneePicture stays a null image and the overlay
    // is still made, so its pointer can be used freely.
    if (const auto overlay = m_resources.MaybeGetImageStackData(
            KindOf(kDuvavevu), StripImageKey("ChannelDynamicsExpanded::RatioKneeOverlay")))
        m_ratioKneePicture = overlay->image;
}

void ChannelDynamicsExpanded::CreateChannelStripSectionGUI()
{
    m_views[Background] = CreateBgImage(m_keys[Background]);

    m_ratioKneeOverlay = std::make_unique<VantorImageComp>();
    m_ratioKneeOverlay->SwapImageAndReposition(m_ratioKneePicture, 1, true, m_imageScale, 65, 283);
    // The overlay spans x 65 to 103 and y 283 to 333. The ratio field at (69, 300), 30 by 10, lies
    // inside it, and the knee field at y 338 just below. It is made before the drop-down and so
    // lies under the fields, and it lets clicks through.
    m_ratioKneeOverlay->setBounds(65, 283, 38, 50);
    m_ratioKneeOverlay->setInterceptsMouseClicks(false, false);
    addChildComponent(*m_ratioKneeOverlay);

    const auto metersBg = m_resources.GetImageStackData(KindOf(kGeneric), m_keys[MetersBackground]);
    m_metersBackground = std::make_unique<VantorImageComp>();
    m_metersBackground->SwapImageAndReposition(metersBg.image, metersBg.numFrames, metersBg.isVertical,
                                               m_imageScale, metersBg.position.x, metersBg.position.y);
    m_metersBackground->setInterceptsMouseClicks(false, false);
    // addChildComponent leaves a component hidden, so this one and its neighbours appear only when
    // something shows them later.
    addChildComponent(*m_metersBackground);
    m_views[MetersBackground] = m_metersBackground.get();

    m_mixLabel.setName("MIX LABEL");
    m_mixLabel.setText("MIX", juce::dontSendNotification);
    m_mixLabel.setBounds(60, 31, 38, 18);
    m_mixLabel.setBorderSize({});
    m_mixLabel.setFont(m_latoBold12);
    addChildComponent(m_mixLabel);

    CreateTextSlider(m_mix, "CompMix", m_latoBold12, true, " %");
    // The field and its caption share m_mixArea: 12 + 48 = 60, where the caption starts, and 60 +
    // 38 = 98, the area's right edge.
    m_mix->setBounds(12, 31, 48, 18);
    // Mouse events on the caption go to the field too, so the two act as one control. The caption
    // is declared after m_mix and is destroyed before it, so it never holds a dead listener.
    m_mixLabel.addMouseListener(m_mix.get(), true);
    // The field's visibility can change from elsewhere; listening to it lets UpdateMixCaption
    // follow.
    m_mix->addComponentListener(this);

    const auto config = VantorImageButton::AnimatedToggle;
    // Places come from kNative's artwork whatever the slot's kind, while the images are asked for
    // by m_pluginType.
    auto native = [this](View view)
    { return m_resources.GetImageStackData(KindOf(kNative), m_keys[view]).position; };
    auto duvavevu = [this](View view)
    { return m_resources.GetImageStackData(KindOf(kDuvavevu), m_keys[view]).position; };
    const std::tuple<std::unique_ptr<VantorOrvo::SwappableCommsImageButton>*, const char*, View, bool>
        buttons[] = {{&m_dynamicsIn, "DynamicsIn", In, false},
                     {&m_compFast, "CompFastAttack", CompFast, true},
                     {&m_compPeak, "CompPeak", CompPeak, true},
                     {&m_gateExpander, "GateExpander", GateExp, true},
                     {&m_gateFast, "GateFastAttack", GateFast, true}};
    // CreateButton fills the member behind the pointer and returns what m_views keeps for that
    // view. The member owns the button.
    for (const auto& [button, name, view, legend] : buttons)
        m_views[view] = CreateButton(*button, name, native(view).x, native(view).y, m_keys[view],
                                     m_pluginType, config, legend, false, true);
    // These switches take both their places and their images from the 32C's artwork, so their kind
    // is fixed rather than read from m_pluginType.
    const std::tuple<std::unique_ptr<VantorOrvo::SwappableCommsImageButton>*, const char*, View> extras[] = {
        {&m_emphasisIn, "CompEmphasisIn", CompEmphasisIn},
        {&m_sidechainIn, "GateSidechainFiltIn", GateSidechainIn},
        {&m_autoMakeUp, "DynSectionCompAutoMakeUp", CompAutoGain}};
    for (const auto& [button, name, view] : extras)
        m_views[view] = CreateButton(*button, name, duvavevu(view).x, duvavevu(view).y, m_keys[view],
                                     KindOf(kDuvavevu), config, false, false, true);

    m_compMode =
        std::make_unique<CompModeDropDown>(m_slotPath.Extend("CompMode"), true, juce::String(), &GetComms());
    m_compMode->UseShortNames();
    m_compMode->setLookAndFeel(&m_compModeLook);
    // The separator callbacks use m_compModeLook, which is declared before the drop-down and so
    // outlives it.
    m_compMode->CustomiseMenu(
        true, [this] { return m_compModeLook.CreateStartCustomSeparator(); },
        [this] { return m_compModeLook.CreateEndCustomSeparator(); });
    m_compMode->setBounds(53, 53, 45, 23);
    addChildComponent(*m_compMode);
    // This is only the state at the time of making: a mode that is not yet valid starts hidden.
    m_compMode->setVisible(m_compMode->IsOutputValid());

    const std::tuple<std::unique_ptr<VantorGuiRotary>*, const char*, View> rotaries[] = {
        {&m_compRatio, "CompRatio", CompRatio},
        {&m_compThreshold, "CompThreshold", CompThreshold},
        {&m_compRelease, "CompRelease", CompRelease},
        {&m_gateRange, "GateRange", GateRange},
        {&m_gateThreshold, "GateThreshold", GateThreshold},
        {&m_gateRelease, "GateRelease", GateRelease},
        {&m_gateHold, "GateHold", GateHold}};
    for (const auto& [rotary, name, view] : rotaries)
        m_views[view] = CreateRotary(*rotary, name, native(view).x, native(view).y, name, m_keys[view],
                                     m_pluginType, true, false, false);
    m_views[GateDepth] = CreateRotary(m_gateDepth, "GateDepth", duvavevu(GateDepth).x, duvavevu(GateDepth).y,
                                      "GateDepth", m_keys[GateDepth], KindOf(kDuvavevu), true, false, false);
}

// Makes the seven fields in one go, on the first valid report of one of them. The caller must
// check that they do not exist yet. As they arrive late, each has to be given the look, depth and
// registration that the earlier controls already have.
void ChannelDynamicsExpanded::CreateNumericFields()
{
    // They lie above the drop-down and below what was made after it, as when made with it.
    auto* const above = getChildComponent(getIndexOfChildComponent(m_compMode.get()) + 1);
    std::unique_ptr<VantorTextSlider>* const fields[] = {
        &m_sidechainFreq, &m_gateAttack, &m_gateHoldOrRatio, &m_gateHysteresisOrKnee,
        &m_compGain,      &m_compAttack, &m_emphasisFreq};
    // This checks the count only; the order of members against rows is for the maintainer to keep.
    static_assert(std::size(fields) == std::size(kNumericFields));
    for (size_t i = 0; i < std::size(fields); ++i)
    {
        const auto& row = kNumericFields[i];
        auto& field = *fields[i];
        CreateTextSlider(field, row.name, m_synchro10, row.kilo, {});
        // Only the two frequency rows have kilo set, and they shorten the core's units through
        // KiloUnits.
        if (row.kilo)
            field->SetCoreUnitsTransformFunction(m_textSliderKiloUnits);
        field->setBounds(row.x, row.y, 30, 10);
        // Kind 0 means that no kind has been set, so there is no look to choose; UpdateImages
        // gives the fields theirs later.
        if ((int)m_pluginType != 0)
            field->setLookAndFeel(&GetLookFor(m_pluginType));
        // Each field goes directly behind the same component, so a later one lies above those
        // before it. If the drop-down was the topmost child, above is null and the fields simply
        // stay on top.
        if (above != nullptr)
            field->toBehind(above);
        // Once the children have been registered, a newcomer would miss that round and must
        // register itself.
        if (AreChildrenRegistered())
            field->RegisterForNotifications();
    }
}

std::vector<VantorTextSlider*> ChannelDynamicsExpanded::GetNumericFields() const
{
    // The first field made speaks for all seven, because they are made together and kept until the
    // form goes.
    if (m_sidechainFreq == nullptr)
        return {};
    return {m_sidechainFreq.get(), m_gateAttack.get(), m_gateHoldOrRatio.get(), m_gateHysteresisOrKnee.get(),
            m_compGain.get(),      m_compAttack.get(), m_emphasisFreq.get()};
}

VantorOrvo::SwappableCommsImageButton* ChannelDynamicsExpanded::GetButton(View view) const
{
    // A view that holds another type gives null: GetButton(GateHold) finds a rotary and returns
    // nullptr.
    return dynamic_cast<VantorOrvo::SwappableCommsImageButton*>(m_views.at(view));
}

VantorGuiRotary* ChannelDynamicsExpanded::GetRotary(View view) const
{
    return dynamic_cast<VantorGuiRotary*>(m_views.at(view));
}

// Returns the look for a kind, making it on first use and keeping it for the form's lifetime.
// Kinds without a case of their own, such as 89 and 148, share slot 0. Each index must stay below
// the size of m_looks, which is six.
VantorTextSliderLookAndFeel& ChannelDynamicsExpanded::GetLookFor(Kind kind)
{
    struct Colours
    {
        juce::Colour text, mouseOver, bypassed;
    };
    const auto [index, colours] = [kind]() -> std::pair<size_t, Colours>
    {
        switch ((int)kind)
        {
        case 104:
            return {1,
                    {PMC::HeritageBTextColour, PMC::HeritageBMouseOverTextColour,
                     PMC::HeritageBBypassedTextColour}};
        case 113:
            return {2,
                    {PMC::HeritageETextColour, PMC::HeritageEMouseOverTextColour,
                     PMC::HeritageEBypassedTextColour}};
        case 142:
            return {3,
                    {PMC::HeritageGTextColour, PMC::HeritageGMouseOverTextColour,
                     PMC::HeritageGBypassedTextColour}};
        case 120:
            return {4,
                    {PMC::VantorOrvoLinkTextColour, PMC::VantorOrvoLinkMouseOverTextColour,
                     PMC::VantorOrvoLinkBypassedTextColour}};
        case 151:
            return {5,
                    {PMC::Riz32uTextColour, PMC::Riz32uMouseOverTextColour, PMC::Riz32uBypassedTextColour}};
        default:
            return {0,
                    {PMC::CirrusTextColour, PMC::CirrusMouseOverTextColour, PMC::CirrusBypassedTextColour}};
        }
    }();
    auto& look = m_looks[index];
    if (look == nullptr)
    {
        look = std::make_unique<VantorTextSliderLookAndFeel>(0, colours.text, colours.mouseOver,
                                                             colours.bypassed);
        // SetBypassed reaches only looks that already exist, so a new one must pick up the current
        // state here.
        look->m_isBypassed = m_bypassed;
    }
    return *look;
}

void ChannelDynamicsExpanded::UpdateImages()
{
    UpdateViews();

    auto& look = GetLookFor(m_pluginType);
    m_mix->setLookAndFeel(&look);
    m_mixLabel.setLookAndFeel(&look);
    for (auto* field : GetNumericFields())
        field->setLookAndFeel(&look);

    const auto kind = (int)m_pluginType;
    // These four kinds use the synchro font for the mix and its caption; the others, such as 120,
    // use the bold Lato.
    const auto heritage = kind == 104 || kind == 113 || kind == 142 || kind == kDuvavevu;
    const auto& font = heritage ? m_synchro12 : m_latoBold12;
    if (m_mix->GetValueLabel().getFont() != font)
    {
        m_mix->GetValueLabel().setFont(font);
        m_mix->repaint();
    }
    if (m_mixLabel.getFont() != font)
    {
        m_mixLabel.setFont(font);
        m_mixLabel.repaint();
    }

    UpdateOverlay();

    // The generic strip has no caption, so its field takes the full 86 pixels, moved one to the
    // left: x 11 to 97. On other kinds the width is 86 - 38 = 48, which leaves the caption its
    // room.
    if (kind == kGeneric)
        m_mix->setBounds(m_mixArea.translated(-1, 0));
    else
        m_mix->setBounds(m_mixArea.withWidth(m_mixArea.getWidth() - m_mixLabel.getWidth()));
    // A change of kind need not change the field's visibility, so the listener alone would miss
    // it.
    UpdateMixCaption();

    UpdateMeters();

    // The threshold's popover opens to the left of the knob where the 32C puts it at the edge.
    if (m_compThreshold != nullptr)
        SetPopoverPosition(*m_compThreshold, kind == kDuvavevu ? Vantor::Popover::Position::Left
                                                               : Vantor::Popover::Position::Above);
}

void ChannelDynamicsExpanded::OnMeterValidityChanged()
{
    // The validity can be reported before all three parts are made.
    if (m_compMeter == nullptr || m_gateMeter == nullptr || m_metersBackground == nullptr)
        return;
    const auto valid =
        m_compMeter->GetOutputValidity() == OutputValid || m_gateMeter->GetOutputValidity() == OutputValid;
    // One valid meter is enough for frame 1. A picture with a single frame stays on frame 0, so
    // the index keeps within the picture.
    m_metersBackground->m_currentFrame = valid && m_metersBackground->m_frameCount > 1 ? 1 : 0;
    m_metersBackground->repaint();
}

void ChannelDynamicsExpanded::componentVisibilityChanged(juce::Component& component)
{
    if (&component == m_mix.get())
        UpdateMixCaption();
}

void ChannelDynamicsExpanded::UpdateMixCaption()
{
    // The caption names the field beside it: it goes with the field when the core hides the mix.
    // The generic strip's field takes the caption's room, and the stub shows its background only.
    const auto kind = (int)m_pluginType;
    m_mixLabel.setVisible(m_mix->isVisible() && kind != kGeneric && kind != kStub);
}

void ChannelDynamicsExpanded::UpdateOverlay()
{
    // The two conditions change on separate paths, the expander state in ProcessMorePayloads and
    // the kind in UpdateImages, so both call this.
    m_ratioKneeOverlay->setVisible(m_expander && (int)m_pluginType == kDuvavevu);
}

void ChannelDynamicsExpanded::SetBypassed(bool bypassed)
{
    if (bypassed == m_bypassed)
        return;
    m_bypassed = bypassed;
    m_mixLabel.setAlpha(bypassed ? 0.9f : 1.0f);
    // Setting the flag in a look repaints nothing by itself, hence the explicit repaints below.
    // Slots not yet made are skipped and take m_bypassed when GetLookFor fills them.
    for (auto& look : m_looks)
        if (look != nullptr)
            look->m_isBypassed = bypassed;
    m_compModeLook.m_bypassed = bypassed;
    m_mix->repaint();
    m_compMode->repaint();
    if ((int)m_pluginType == kDuvavevu)
        for (auto* field : GetNumericFields())
            field->repaint();
}

void ChannelDynamicsExpanded::ProcessMorePayloads(const TargetedPayload& payload)
{
    const auto& ids = m_fieldValidityIds;
    // A report for any of the seven ids ends here. It makes the fields only if they are missing,
    // the payload parses and the value is valid; later reports, including invalid ones, neither
    // remake nor remove them.
    if (std::find(ids.begin(), ids.end(), payload.m_targetId) != ids.end())
    {
        ZelProperty_OutputValidity validity;
        if (m_sidechainFreq == nullptr && VantorOrvoBaseWidget::ParsePayloadBody(payload, validity) &&
            validity.m_value() == OutputValid)
            CreateNumericFields();
        return;
    }
    if (payload.m_targetId != m_expanderId)
        return;
    ZelProperty_Boolean message;
    // A payload that does not parse leaves the last known expander state in place.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    m_expander = message.m_value();
    UpdateOverlay();
}

void ChannelDynamicsExpanded::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    const std::pair<VantorGuiRotary*, const char*> rotaries[] = {
        {m_compRatio.get(), "Comp Ratio"},    {m_compThreshold.get(), "Threshold"},
        {m_compRelease.get(), "Release"},     {m_gateRange.get(), "Gate Range"},
        {m_gateThreshold.get(), "Threshold"}, {m_gateRelease.get(), "Release"},
        {m_gateHold.get(), "Gate Hold"},      {m_gateDepth.get(), "Gate Depth"}};
    // Above is the starting position; UpdateImages chooses again for the compressor's threshold
    // each time it runs.
    for (const auto& [rotary, title] : rotaries)
        AttachTooltipToRotary(rotary, title, chars, -1, 45, {}, Vantor::Popover::Position::Above);
    const std::pair<VantorOrvo::CommsImageButton*, const char*> buttons[] = {
        {m_dynamicsIn.get(), "Dynamics In"},
        {m_compFast.get(), "Comp Fast"},
        {m_compPeak.get(), "Comp Peak"},
        {m_gateFast.get(), "Gate Fast"},
        {m_gateExpander.get(), "Expander Mode"}};
    for (const auto& [button, title] : buttons)
        AttachTooltipToButton(button, title, chars, -1, 80);
}
