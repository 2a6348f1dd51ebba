/*
 * Runs a section's left, right and mono meters together with the covers that replace them under
 * bypass. The covers exist from the start; the meters are made by CreateMeters() once kind, slot
 * and both channel counts are known. After that, UpdateVisibility() points the meters at their
 * data and shows either the pair or the mono one. Bypass is shown in two ways: AnimateBypass()
 * fades between meters and covers, while ApplyBypassEndState() sets the final state at once.
 * Covers and meters share one index order, so a cover always belongs to the meter at the same
 * index.
 */
#include "StripMeterSet.h"

#include "DrawnSizeImages.h"

#include "ChannelStripSection.h"
#include "PluginKindMappings.h"

using namespace Vantor::ZelProperties;

const juce::int64 StripMeterSet::kStereoKey = StripImageKey("oneSideOfStereoMeterImage");
const juce::int64 StripMeterSet::kMonoKey = StripImageKey("monoMeterImage");
const juce::int64 StripMeterSet::kSlimClipKey = StripImageKey("slimClipImage");
const juce::int64 StripMeterSet::kMonoClipKey = StripImageKey("monoClipImage");
const juce::int64 StripMeterSet::kSlimCoverKey = StripImageKey("bypassedSlimMeterImage");
const juce::int64 StripMeterSet::kMonoCoverKey = StripImageKey("bypassedMonoMeterImage");

namespace
{
juce::ComponentAnimator& Animator()
{
    return juce::Desktop::getInstance().getAnimator();
}

// Stops a running fade where it is and restores full alpha, since a fade cut short would otherwise
// leave the component half transparent.
void Show(juce::Component& component, bool visible)
{
    Animator().cancelAnimation(&component, false);
    component.setAlpha(1.0f);
    component.setVisible(visible);
}
} // namespace

// The section and the repaint part are kept by reference, so both must outlive the set.
StripMeterSet::StripMeterSet(ChannelStripSection& section, Vantor::RepaintScheduler::Part& repaintPart,
                             Places places)
    : m_section(section), m_repaintPart(repaintPart), m_places(places)
{
    const char* names[] = {"leftMeterBypassed", "rightMeterBypassed", "monoMeterBypassed"};
    for (size_t i = 0; i < m_covers.size(); ++i)
    {
        auto& cover = m_covers[i];
        cover = std::make_unique<Vantor::DrawnSizeImageComponent>(names[i]);
        cover->setImagePlacement(juce::RectanglePlacement::stretchToFit);
        // The meters are added to the section later than the covers; this keeps the covers above
        // them.
        cover->setAlwaysOnTop(true);
        cover->setInterceptsMouseClicks(false, false);
        m_section.addChildComponent(*cover);
    }
    UpdateImages();
}

StripMeterSet::~StripMeterSet()
{
    // The covers first, then the meters, which leave the meter data distributor.
    for (auto i = m_covers.size(); i-- > 0;)
        m_covers[i].reset();
    for (auto i = m_meters.size(); i-- > 0;)
        m_meters[i].reset();
}

ImageStackData StripMeterSet::Stack(juce::int64 key) const
{
    return m_section.GetResources().GetImageStackData(m_section.GetPluginType(), key);
}

bool StripMeterSet::IsBypassed() const
{
    return m_section.IsBypassed();
}

void StripMeterSet::SetPlaces(Places places)
{
    m_places = places;
    Place();
}

// Only records the count and tells whether it changed. The meters follow at the next
// CreateMeters() or UpdateVisibility().
bool StripMeterSet::SetInputCount(int count)
{
    if (count == m_inputCount)
        return false;
    m_inputCount = count;
    return true;
}

bool StripMeterSet::SetOutputCount(int count)
{
    if (count == m_outputCount)
        return false;
    m_outputCount = count;
    return true;
}

// Chooses the data a meter reads. Output is taken when it is asked for and its count fits the
// meter: Mono with one output channel. Otherwise the input count decides: with 2 input channels
// Left and Right read Input and Mono reads Output; with 1 it is the reverse.
MeterWithOverload::Type StripMeterSet::TypeFor(Which which, bool showOutput, int inputCount, int outputCount)
{
    const int ownCount = which == Mono ? 1 : 2;
    if (showOutput && outputCount == ownCount)
        return ChannelStripMeterType_Output;
    // With the input configuration the other way round, its channels come from the output data.
    const int otherCount = which == Mono ? 2 : 1;
    return inputCount == otherCount ? ChannelStripMeterType_Output : ChannelStripMeterType_Input;
}

void StripMeterSet::CreateMeters()
{
    const auto kind = m_section.GetPluginType();
    const auto slot = m_section.GetMeterSlot();
    // Does nothing until kind, slot and both counts are known, and makes the meters only once. The
    // call below runs in either case, so a repeated call acts as a refresh.
    if ((int)kind != 0 && slot >= 0 && m_inputCount >= 0 && m_outputCount >= 0 && !HasMeters())
    {
        const auto group = PluginKindMappings::MeterGroupFor(kind);
        auto& comms = m_section.GetComms();
        auto* scheduler = m_section.GetHost().GetRepaintScheduler();
        for (auto which : {Left, Right, Mono})
        {
            const bool mono = which == Mono;
            auto meter = std::make_unique<MeterWithOverload>(
                group, TypeFor(which, m_showOutput, m_inputCount, m_outputCount), slot,
                Stack(mono ? kMonoKey : kStereoKey), which == Right ? 1 : 0,
                Stack(mono ? kMonoClipKey : kSlimClipKey).image, comms);
            meter->setInterceptsMouseClicks(false, false);
            meter->RepaintThrough(scheduler, &m_repaintPart);
            m_section.addChildComponent(*meter);
            m_meters[(size_t)which] = std::move(meter);
        }
    }
    UpdateVisibility(m_showOutput);
}

void StripMeterSet::UpdateVisibility(bool showOutput)
{
    m_showOutput = showOutput;
    // Placed before the early return, so the covers move even while there are no meters.
    Place();
    if (!HasMeters())
        return;

    const auto kind = m_section.GetPluginType();
    if ((int)kind == 0)
    {
        for (auto& meter : m_meters)
            meter->setVisible(false);
        return;
    }

    const auto group = PluginKindMappings::MeterGroupFor(kind);
    // All three are retargeted, the hidden ones too, so that a later switch between pair and mono
    // finds them up to date.
    for (auto which : {Left, Right, Mono})
        m_meters[(size_t)which]->Retarget(group, TypeFor(which, showOutput, m_inputCount, m_outputCount),
                                          m_section.GetMeterSlot());

    // Any count other than 2 shows the mono meter.
    const bool stereo = RelevantCount() == 2;
    m_meters[Left]->setVisible(stereo);
    m_meters[Right]->setVisible(stereo);
    m_meters[Mono]->setVisible(!stereo);

    // A switch of the configuration while bypassed must not leave a live meter
    // beside a cover of the other configuration.
    if (IsBypassed())
        ApplyBypassEndState(true);
}

void StripMeterSet::Place()
{
    for (size_t i = 0; i < 3; ++i)
    {
        m_covers[i]->setTopLeftPosition(m_places[i]);
        if (m_meters[i] != nullptr)
            m_meters[i]->setTopLeftPosition(m_places[i]);
    }
}

void StripMeterSet::UpdateImages()
{
    // Left and right share the slim cover; the order must match the indices of the covers.
    const juce::int64 coverKeys[] = {kSlimCoverKey, kSlimCoverKey, kMonoCoverKey};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto image = Stack(coverKeys[i]).image;
        auto& cover = *m_covers[i];
        // Comparing juce::Image objects checks whether they share the same pixel data, which is
        // cheap; an unchanged cover is not set again.
        if (cover.getImage() != image)
            cover.setImage(image);
        cover.setSize(image.getWidth() / ChannelStripSection::kImageScale,
                      image.getHeight() / ChannelStripSection::kImageScale);
    }
    Place();

    if (!HasMeters())
        return;
    for (auto which : {Left, Right, Mono})
    {
        const bool mono = which == Mono;
        auto& meter = *m_meters[(size_t)which];
        meter.SetMeterImageStack(Stack(mono ? kMonoKey : kStereoKey));
        meter.SetOverloadImage(Stack(mono ? kMonoClipKey : kSlimClipKey).image);
    }
    // A new kind can also mean another meter group, so the meters are retargeted as well as
    // redrawn.
    UpdateVisibility(m_showOutput);
}

void StripMeterSet::AnimateBypass(bool bypassed, int bypassMs, int unbypassMs)
{
    auto& animator = Animator();
    if (animator.isAnimating(m_covers[Left].get()))
        for (auto& cover : m_covers)
            animator.cancelAnimation(cover.get(), false);

    const bool stereo = RelevantCount() == 2;
    auto meter = [this](Which which) { return m_meters[(size_t)which].get(); };
    if (bypassed)
    {
        for (auto which : {Left, Right, Mono})
        {
            // True for the meters of the current configuration. With stereo set, Left gives false
            // != true, so it is shown, and Mono gives true != true, so it is not.
            const bool shown = (which == Mono) != stereo;
            if (shown)
            {
                animator.fadeIn(m_covers[(size_t)which].get(), bypassMs);
                animator.fadeOut(meter(which), bypassMs);
            }
            else
                m_covers[(size_t)which]->setVisible(false);
        }
        return;
    }

    // All covers fade out whatever the configuration, so none stays behind if it changed during
    // bypass.
    for (auto& cover : m_covers)
        animator.fadeOut(cover.get(), unbypassMs);
    // Without a kind the meters stay hidden, as in UpdateVisibility().
    if (!HasMeters() || (int)m_section.GetPluginType() == 0)
        return;
    if (stereo)
    {
        animator.fadeIn(meter(Left), unbypassMs);
        animator.fadeIn(meter(Right), unbypassMs);
    }
    else
        animator.fadeIn(meter(Mono), unbypassMs);
}

// Sets covers and meters without a fade and ends any fade still running on them. It can be
// repeated freely and works before the meters exist, when only the covers are set.
void StripMeterSet::ApplyBypassEndState(bool bypassed)
{
    const bool stereo = RelevantCount() == 2;
    for (auto which : {Left, Right, Mono})
    {
        const bool ofConfiguration = (which == Mono) != stereo;
        Show(*m_covers[(size_t)which], bypassed && ofConfiguration);
        if (auto* meter = m_meters[(size_t)which].get())
            Show(*meter, !bypassed && ofConfiguration && (int)m_section.GetPluginType() != 0);
    }
}
