/*
 * Shows a strip's meters and track number in a single row, driven by four subscriptions. The
 * constructor builds the digits and meters before subscribing, and ProcessMorePayloads then routes
 * values to them by hashed path. Meter count changes rebuild the meters and reapply the bypass
 * look, while a change of kind swaps the artwork. Bypass dims the digits here and leaves the
 * meters' part to the meter set.
 */
#include "ChannelMeterMinimised.h"

#include "CommsManager.h"
#include "StripImageTables.h"
#include "TrackNumberDigits.h"
#include "VantorTargetHash.h"

namespace
{
// Where the left, right and mono meters (and their covers) stand in the row.
constexpr StripMeterSet::Places kPlaces{{{50, 4}, {50, 15}, {50, 8}}};
// Half-way down the 28-pixel row, and left of the meters, which start at x 50.
const juce::Point<int> kDigitsCentre{25, 14};

// False means the body did not parse; the handlers then change nothing.
template <typename Message> bool Parse(const TargetedPayload& payload, Message& message)
{
    return VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
}
} // namespace

ChannelMeterMinimised::ChannelMeterMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                             StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterChannelMeterMinimisedImages(m_resources);
    m_bgKey = StripImageKey("chanBgImg");
    CreateBgImage(m_bgKey);

    m_digits = TrackNumberDigits::Create();
    addAndMakeVisible(*m_digits);
    m_meters = std::make_unique<StripMeterSet>(*this, m_repaintPart, kPlaces);
    PlaceDigits();

    // Comes after the digits and meters are made, because the payload handlers use both without a
    // null check.
    SetupComms(m_slotPath);

    // A kind already known (answered at once from a cache) gets its images now.
    if ((int)m_pluginType != 0)
        UpdateImages();
    m_meters->CreateMeters();
}

ChannelMeterMinimised::~ChannelMeterMinimised()
{
    // Let go before the section they were built on starts to come apart.
    m_meters.reset();
    m_digits.reset();
}

void ChannelMeterMinimised::PlaceDigits()
{
    m_digits->setCentrePosition(kDigitsCentre);
}

void ChannelMeterMinimised::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String paths[] = {m_slotPath.Extend("HostTrackIndex.IntValue"),
                                  m_slotPath.Extend("InputMeterConfiguration.NumEnabledValues"),
                                  m_slotPath.Extend("OutputMeterConfiguration.NumEnabledValues"),
                                  m_mixerPath.Extend("ShowChannelStripOutputMeters.BoolLedState")};
    // Matches paths entry by entry. The ids are filled in a pass of their own, so they are
    // complete before the first subscription can be answered.
    juce::int64* ids[] = {&m_trackIndexId, &m_inputCountId, &m_outputCountId, &m_showOutputId};
    for (size_t i = 0; i < std::size(paths); ++i)
        *ids[i] = VantorTargetHash(paths[i]);
    for (const auto& path : paths)
        GetComms().RegisterForNotifications(this, path);
}

void ChannelMeterMinimised::SetBypassed(bool bypassed)
{
    // Without this test, a repeated state would start the fades over again.
    if (bypassed == m_bypassed)
        return;
    m_bypassed = bypassed;
    UpdateBypassedAnimations();
}

void ChannelMeterMinimised::SetMeterSlot(int slot)
{
    m_meterSlot = slot;
    if (m_meters != nullptr)
        m_meters->CreateMeters();
}

void ChannelMeterMinimised::SetPluginType(Kind kind)
{
    // A kind of 0 is remembered without touching the pictures, so the last artwork stays. The
    // meters are asked to refresh in either case.
    if (kind != m_pluginType)
    {
        m_pluginType = kind;
        if ((int)kind != 0 && m_meters != nullptr)
            UpdateImages();
    }
    if (m_meters != nullptr)
        m_meters->CreateMeters();
}

void ChannelMeterMinimised::ProcessMorePayloads(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_trackIndexId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (Parse(payload, message))
            m_digits->SetNumber(message.m_value());
    }
    else if (id == m_inputCountId || id == m_outputCountId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!Parse(payload, message))
            return;
        // The setters report whether the count really changed; an unchanged count ends here,
        // without a rebuild or a new fade.
        const bool changed = id == m_inputCountId ? m_meters->SetInputCount(message.m_value())
                                                  : m_meters->SetOutputCount(message.m_value());
        if (!changed)
            return;
        // Meters first, fade second: the fade has to act on the meters that belong to the new
        // count.
        m_meters->CreateMeters();
        UpdateBypassedAnimations();
    }
    else if (id == m_showOutputId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!Parse(payload, message) || message.m_value() == m_meters->IsShowingOutput())
            return;
        m_meters->UpdateVisibility(message.m_value());
        // While bypassed the row settles in its bypassed look at once.
        if (m_bypassed)
        {
            // The fade is stopped where it stands, otherwise its next step would replace the alpha
            // set below.
            juce::Desktop::getInstance().getAnimator().cancelAnimation(m_digits.get(), false);
            m_digits->setAlpha(kBypassedAlpha);
        }
    }
}

void ChannelMeterMinimised::UpdateImages()
{
    // With no background for this kind, the previous picture stays.
    if (const auto background = m_resources.MaybeGetImageStackData(m_pluginType, m_bgKey))
        m_bgImage->SetImage(background->image);
    TrackNumberDigits::SetKind(*m_digits, m_pluginType);
    m_meters->UpdateImages();
}

void ChannelMeterMinimised::UpdateBypassedAnimations()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Target bounds equal the current ones, so only the alpha changes: to 0.5 over 600 ms when
    // bypassed, back to 1.0 over 150 ms otherwise.
    animator.animateComponent(m_digits.get(), m_digits->getBounds(), m_bypassed ? kBypassedAlpha : 1.0f,
                              m_bypassed ? kBypassMs : kUnbypassMs, false, 1.0, 1.0);
    m_meters->AnimateBypass(m_bypassed, kBypassMs, kUnbypassMs);
}
