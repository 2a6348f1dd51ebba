/*
 * Shows the expanded meter part of a strip and follows the mixer through notifications. The
 * constructor registers artwork, builds the components and only then subscribes; from there
 * ProcessMorePayloads compares each payload's target id with hashed paths and passes the value to
 * the digits, the meters, the routing flags or a button's text. The plug-in kind and two mixer
 * flags together decide which routing content shows, and UpdateRoutingArea is the one place that
 * switches it. Bypass is shown by alpha, either faded or set at once, so code that swaps content
 * has to bring the alpha along.
 */
#include "ChannelMeterExpanded.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "InputFilters.h"
#include "StringCompactor.h"
#include "StripImageTables.h"
#include "TrackNumberDigits.h"
#include "VantorTargetHash.h"

#include <algorithm>

using namespace Vantor::ZelProperties;

namespace
{
// The two kinds with routing content of their own; any other kind gets the process-order selector.
constexpr int kGenericKind = 120;
constexpr int kBlockOrderKind = 151;
// Tops within the generic area, forming three pairs: 16 apart inside a pair, 22 or 23 from one
// pair to the next.
constexpr int kButtonYs[ChannelMeterExpanded::kNumMultiPurposeSwitches] = {0, 16, 38, 54, 77, 93};
constexpr int kLegendLength = 11;
const juce::Point<int> kDigitsCentre{53, 126};

// On false the message holds nothing usable, and the callers leave their state as it was.
template <typename Message> bool Parse(const TargetedPayload& payload, Message& message)
{
    return VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
}

/** Animates a component's alpha where it stands, without a proxy. */
void AnimateAlpha(juce::Component* component, float alpha, int ms)
{
    // The current bounds are passed as the target, so only the alpha moves. Null is accepted
    // because RoutingTarget() returns it when nothing in the routing area fades.
    if (component != nullptr)
        juce::Desktop::getInstance().getAnimator().animateComponent(component, component->getBounds(), alpha,
                                                                    ms, false, 1.0, 1.0);
}

/** Sets a component's alpha at once, ending a fade that was taking it elsewhere. */
void SetAlpha(juce::Component* component, float alpha)
{
    if (component == nullptr)
        return;
    // A fade still running would overwrite the new alpha on its next step. The false stops it
    // where it is instead of jumping to its end.
    juce::Desktop::getInstance().getAnimator().cancelAnimation(component, false);
    component->setAlpha(alpha);
}
} // namespace

// The order of the steps matters: pictures are registered before components ask for them, and the
// payload handlers use the digits, meters and buttons without a null check, so all of these exist
// before SetupComms subscribes.
ChannelMeterExpanded::ChannelMeterExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host),
      m_buttonLook(GetStyleFont("latosemibold", 10.0f), {0, 0, 72, 13}, {2, 0, 68, 13}),
      m_listFont(GetStyleFont("latoregular", 12.0f))
{
    m_buttonLook.m_labelJustification = juce::Justification::centred;
    m_buttonLook.m_highlightOnHover = false;

    LoadImages();
    CreateImageComponents();
    UpdateRoutingArea();
    SetupComms(m_slotPath);

    // A kind already known (answered at once from a cache) gets its images now.
    if ((int)m_pluginType != 0)
        UpdateImages();
    m_meters->CreateMeters();
}

ChannelMeterExpanded::~ChannelMeterExpanded()
{
    // The buttons point at m_buttonLook, a member of this object, and JUCE requires that no
    // component still uses a LookAndFeel when it is destroyed.
    for (auto& button : m_buttons)
        button->setLookAndFeel(nullptr);
    // The meter set was given this section and m_repaintPart, so it goes while both are still
    // whole.
    m_meters.reset();
    m_digits.reset();
}

void ChannelMeterExpanded::LoadImages()
{
    // The keys below carry no kind. The kind is added at each lookup, so a change of plug-in needs
    // new lookups but no new keys.
    RegisterChannelMeterExpandedImages(m_resources);
    m_bgKey = StripImageKey("chanBgImg");
    m_processOrderKey = StripImageKey("processOrderImg");
    m_speakerKey = StripImageKey("speakerImg");
    m_filterKey = StripImageKey("filterImg");
    m_eqKey = StripImageKey("eqImg");
    m_externalKey = StripImageKey("externalImg");
    m_downKey = StripImageKey("routingDownImg");
    m_upKey = StripImageKey("routingUpImg");
    m_multiButtonKey = StripImageKey("multiPurposeButtonImg");
}

ProcessOrderSelector::Images ChannelMeterExpanded::RoutingImages() const
{
    const auto stack = [this](juce::int64 key) { return m_resources.GetImageStackData(m_pluginType, key); };
    // The braces fill Images by position, so this order has to follow the order Images expects:
    // process order, speaker, filter, EQ, external, down, up.
    return {stack(m_processOrderKey), stack(m_speakerKey), stack(m_filterKey), stack(m_eqKey),
            stack(m_externalKey),     stack(m_downKey),    stack(m_upKey)};
}

StripMeterSet::Places ChannelMeterExpanded::PlacesFor(Kind kind) const noexcept
{
    // Left, right and mono places. The generic kind sets its pair 11 apart (4 and 15) and mono at
    // 8; the others use 9 apart (4 and 13) and mono at 7.
    if ((int)kind == kGenericKind)
        return {{{4, 2}, {15, 2}, {8, 2}}};
    return {{{4, 2}, {13, 2}, {7, 2}}};
}

// The routing contents are added hidden; UpdateRoutingArea, called next by the constructor, shows
// the one that applies. The generic area needs its bounds before the plug-in list, which takes its
// own from them.
void ChannelMeterExpanded::CreateImageComponents()
{
    CreateBgImage(m_bgKey);

    auto& comms = GetComms();
    m_processOrder = std::make_unique<ProcessOrderSelector>(RoutingImages(), m_slotPath, comms);
    m_processOrder->setViewportIgnoreDragFlag(true);
    addChildComponent(*m_processOrder);
    m_blockOrder = std::make_unique<Duvavevu32cProcessOrder>(m_slotPath, comms);
    addChildComponent(*m_blockOrder);
    m_digits = TrackNumberDigits::Create();
    addAndMakeVisible(*m_digits);

    m_meters = std::make_unique<StripMeterSet>(*this, m_repaintPart, PlacesFor(m_pluginType));

    const auto area =
        getLocalBounds().withTrimmedLeft(29).withTrimmedTop(4).withTrimmedRight(4).withTrimmedBottom(28);
    // A section 100 wide and 150 high gives an area of 67 by 118 at (29, 4). The clamps keep a
    // section smaller than the margins from giving a negative size.
    m_genericArea.setBounds(area.getX(), area.getY(), juce::jmax(0, area.getWidth()),
                            juce::jmax(0, area.getHeight()));
    addChildComponent(m_genericArea);
    for (int i = 0; i < kNumMultiPurposeSwitches; ++i)
        AddMultiPurposeButton(i, kButtonYs[i]);

    m_pluginList = std::make_unique<CollapsedPluginList>(m_slotPath, comms, m_listFont);
    // Trimming by -4 widens the area to the left, so the list starts at x 25 instead of 29 while
    // its right edge stays put.
    m_pluginList->setBounds(m_genericArea.getBounds().withTrimmedLeft(-4));
    addChildComponent(*m_pluginList);

    m_digits->setCentrePosition(kDigitsCentre);
    m_processOrder->setBounds(22, 3, 81, 109);
    m_blockOrder->setTopLeftPosition(25, 3);
}

void ChannelMeterExpanded::AddMultiPurposeButton(int index, int y)
{
    // The leaf counts from 1 while the array counts from 0: index 0 is "MultiPurposeSwitch1".
    // SetupComms builds the legend paths by the same rule, and the two must stay in step.
    const auto leaf = "MultiPurposeSwitch" + juce::String(index + 1);
    // Always the generic kind's artwork, whatever m_pluginType is now, since the buttons are made
    // once and shown only for that kind.
    const auto stack = m_resources.GetImageStackData((Kind)kGenericKind, m_multiButtonKey);
    auto button =
        std::make_unique<VantorOrvo::CommsImageButton>(&GetComms(), stack.image, 4, m_slotPath.Extend(leaf),
                                                       false, 0.0f, 1.0f, stack.isVertical, leaf, true);
    button->SetClickBehaviour(Vantor::Buttons::PressAndHold);
    button->setLookAndFeel(&m_buttonLook);
    button->SetFrameConfig(VantorImageButton::Toggle);
    button->setColour(juce::TextButton::textColourOffId, juce::Colour(0x808ED5FF));
    button->setColour(juce::TextButton::textColourOnId, juce::Colour(0xFF1D1D1E));
    button->setButtonText("Q Access " + juce::String(index + 1));
    button->setViewportIgnoreDragFlag(true);
    // Lets the section hear the button's mouse events; false leaves out events of the button's own
    // children.
    button->addMouseListener(this, false);
    // Frame sizes are in artwork pixels, so they are divided by the image scale: a 144-pixel frame
    // at scale 2 becomes 72 units wide.
    button->setBounds(0, y, button->GetFrameWidth() / m_imageScale, button->GetFrameHeight() / m_imageScale);
    m_genericArea.addAndMakeVisible(*button);
    button->toFront(false);
    m_buttons[(size_t)index] = std::move(button);
}

void ChannelMeterExpanded::AttachTooltips()
{
    for (int i = 0; i < kNumMultiPurposeSwitches; ++i)
        AttachTooltipToButton(m_buttons[(size_t)i].get(), "Multi Button " + juce::String(i + 1),
                              Vantor::InputFilters::LinkedParamAllowedChars, -1, 80);
}

// The parameter is ignored in favour of m_slotPath and m_mixerPath: meter counts, track index and
// legends belong to the slot, the three display switches to the whole mixer.
void ChannelMeterExpanded::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String paths[] = {m_slotPath.Extend("HostTrackIndex.IntValue"),
                                  m_slotPath.Extend("InputMeterConfiguration.NumEnabledValues"),
                                  m_slotPath.Extend("OutputMeterConfiguration.NumEnabledValues"),
                                  m_mixerPath.Extend("ShowChannelStripOutputMeters.BoolLedState"),
                                  m_mixerPath.Extend("PluginMixerShowPluginLists.BoolLedState"),
                                  m_mixerPath.Extend("PluginsAreCollapsed.BoolLedState")};
    // Runs parallel to paths, entry by entry. Swapping two entries in only one list would send
    // payloads to the wrong branch of ProcessMorePayloads.
    juce::int64* all[] = {&m_trackIndexId, &m_inputCountId, &m_outputCountId,
                          &m_showOutputId, &m_showListsId,  &m_collapsedId};
    for (size_t i = 0; i < std::size(paths); ++i)
        *all[i] = VantorTargetHash(paths[i]);
    for (int n = 0; n < kNumMultiPurposeSwitches; ++n)
        m_legendIds[(size_t)n] = VantorTargetHash(
            m_slotPath.Extend("MultiPurposeSwitch" + juce::String(n + 1) + ".FunctionLegends"));

    // Subscribing starts only when all ids are set, so a notification answered at once already
    // finds its id.
    auto& comms = GetComms();
    for (const auto& path : paths)
        comms.RegisterForNotifications(this, path);
    for (int n = 0; n < kNumMultiPurposeSwitches; ++n)
        comms.RegisterForNotifications(
            this, m_slotPath.Extend("MultiPurposeSwitch" + juce::String(n + 1) + ".FunctionLegends"));
}

void ChannelMeterExpanded::SetBypassed(bool bypassed)
{
    // Repeating the current state must not start the fades again.
    if (bypassed == m_bypassed)
        return;
    m_bypassed = bypassed;
    UpdateBypassedAnimations();
}

void ChannelMeterExpanded::SetMeterSlot(int slot)
{
    // Stored even before the meters exist; the constructor ends with CreateMeters().
    m_meterSlot = slot;
    if (m_meters != nullptr)
        m_meters->CreateMeters();
}

void ChannelMeterExpanded::SetPluginType(Kind kind)
{
    // Kind 0 is stored but leaves the current pictures in place, because UpdateImages is skipped
    // for it. CreateMeters() runs even when the kind has not changed.
    if (kind != m_pluginType)
    {
        m_pluginType = kind;
        if ((int)kind != 0 && m_meters != nullptr)
            UpdateImages();
    }
    if (m_meters != nullptr)
        m_meters->CreateMeters();
}

// Each branch parses the type its path carries and drops payloads that fail to parse. Counts and
// switches are also compared with the current value, so a repeated notification causes no rebuild
// or new fade.
void ChannelMeterExpanded::ProcessMorePayloads(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_trackIndexId)
    {
        ZelProperty_Int32 message;
        if (Parse(payload, message))
            m_digits->SetNumber(message.m_value());
    }
    else if (id == m_inputCountId || id == m_outputCountId)
    {
        ZelProperty_Int32 message;
        if (!Parse(payload, message))
            return;
        const bool changed = id == m_inputCountId ? m_meters->SetInputCount(message.m_value())
                                                  : m_meters->SetOutputCount(message.m_value());
        if (!changed)
            return;
        // The meters are brought in line with the new count first; the bypass look is then applied
        // to the meters as they now stand.
        m_meters->CreateMeters();
        UpdateBypassedAnimations();
    }
    else if (id == m_showOutputId)
    {
        ZelProperty_Boolean message;
        if (!Parse(payload, message) || message.m_value() == m_meters->IsShowingOutput())
            return;
        m_meters->UpdateVisibility(message.m_value());
        // While bypassed the whole section settles in its bypassed look at once.
        if (m_bypassed)
        {
            SetAlpha(RoutingTarget(), kBypassedAlpha);
            SetAlpha(m_digits.get(), kBypassedAlpha);
        }
    }
    else if (id == m_showListsId || id == m_collapsedId)
    {
        ZelProperty_Boolean message;
        if (!Parse(payload, message))
            return;
        // Both switches share this branch because they feed the same decision. With lists shown
        // but plug-ins not collapsed, the kind's own content stays; once the second flag turns
        // true as well, the list replaces it.
        auto& flag = id == m_showListsId ? m_pluginListsShown : m_pluginsCollapsed;
        if (message.m_value() == flag)
            return;
        flag = message.m_value();
        UpdateRoutingArea();
    }
    else
    {
        // The position in m_legendIds is also the button's index, so a match on the third id
        // relabels m_buttons[2]. Ids that match nothing are ignored.
        const auto found = std::find(m_legendIds.begin(), m_legendIds.end(), id);
        if (found == m_legendIds.end())
            return;
        juce::StringArray legends;
        // The count is capped at kMaxLegends, and an empty list is turned away because
        // getReference(0) below needs a first element. The button then keeps its former text.
        if (!VantorOrvo::CoreValueBounds::ParseStrings(payload, GetComms(), legends,
                                                       VantorOrvo::CoreValueBounds::kMaxLegends) ||
            legends.isEmpty())
            return;
        const auto& text = legends.getReference(0);
        m_buttons[(size_t)(found - m_legendIds.begin())]->setButtonText(
            Vantor::StringCompactor::Compact(text, kLegendLength));
    }
}

void ChannelMeterExpanded::UpdateImages()
{
    // A kind without a background of its own keeps the picture already shown.
    if (const auto background = m_resources.MaybeGetImageStackData(m_pluginType, m_bgKey))
        m_bgImage->SetImage(background->image);

    const int kind = (int)m_pluginType;
    // The generic and block-order kinds never show the selector, so its seven pictures are not
    // looked up for them.
    if (kind != kGenericKind && kind != kBlockOrderKind && m_processOrder != nullptr)
        m_processOrder->SetImages(RoutingImages());

    TrackNumberDigits::SetKind(*m_digits, m_pluginType);
    m_meters->SetPlaces(PlacesFor(m_pluginType));
    m_meters->UpdateImages();
    UpdateRoutingArea();
}

// The list switches are tested before the kind. With both true, kind 151 gives None; with only one
// true it gives BlockOrder, kind 120 gives Generic, and any other kind, 0 included, gives
// ProcessOrder.
ChannelMeterExpanded::RoutingMode ChannelMeterExpanded::RoutingModeFor(Kind kind, bool pluginListsShown,
                                                                       bool pluginsCollapsed) noexcept
{
    if (pluginListsShown && pluginsCollapsed)
        return RoutingMode::None;
    if ((int)kind == kBlockOrderKind)
        return RoutingMode::BlockOrder;
    if ((int)kind == kGenericKind)
        return RoutingMode::Generic;
    return RoutingMode::ProcessOrder;
}

void ChannelMeterExpanded::UpdateRoutingArea()
{
    m_routingMode = RoutingModeFor(m_pluginType, m_pluginListsShown, m_pluginsCollapsed);
    // The four conditions exclude one another, so exactly one content is visible after these
    // lines.
    m_processOrder->setVisible(m_routingMode == RoutingMode::ProcessOrder);
    m_blockOrder->setVisible(m_routingMode == RoutingMode::BlockOrder);
    m_pluginList->setVisible(m_routingMode == RoutingMode::None);
    m_genericArea.setVisible(m_routingMode == RoutingMode::Generic);

    // Both selectors get the alpha at once, the hidden one too, so whichever is shown next already
    // matches the bypass state. This also ends any fade under way on them.
    const auto alpha = m_bypassed ? kBypassedAlpha : kActiveAlpha;
    SetAlpha(m_processOrder.get(), alpha);
    SetAlpha(m_blockOrder.get(), alpha);
}

// Names the component that dims with bypass. The plug-in list and the generic buttons do not dim,
// so null is returned for them.
juce::Component* ChannelMeterExpanded::RoutingTarget() const noexcept
{
    if (m_routingMode == RoutingMode::None || (int)m_pluginType == kGenericKind)
        return nullptr;
    if ((int)m_pluginType == kBlockOrderKind)
        return m_blockOrder.get();
    return m_processOrder.get();
}

// Going into bypass, the digits take 300 ms and the routing content 600; coming out, both take
// 150. The meter set gets the same 600 and 150.
void ChannelMeterExpanded::UpdateBypassedAnimations()
{
    if (m_bypassed)
    {
        AnimateAlpha(RoutingTarget(), kBypassedAlpha, kBypassMs);
        AnimateAlpha(m_digits.get(), kBypassedAlpha, kDigitsBypassMs);
    }
    else
    {
        AnimateAlpha(RoutingTarget(), kActiveAlpha, kUnbypassMs);
        AnimateAlpha(m_digits.get(), kActiveAlpha, kUnbypassMs);
    }
    m_meters->AnimateBypass(m_bypassed, kBypassMs, kUnbypassMs);
}
