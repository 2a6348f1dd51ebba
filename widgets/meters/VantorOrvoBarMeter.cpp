/*
 * Turns the values of a meter slot into bars, and builds a small panel of such bars with scale
 * labels. For each value set, the bar meter converts, clamps and optionally smooths every channel,
 * then stores the result as proportions from 0 to 1. Only when a proportion or overload flag
 * changes does it queue an update, which turns proportions into rectangles and repaints; painting
 * draws from those rectangles alone. The cross-axis layout is set once by the owner, while the
 * long axis follows the component's size. The panel creates its meters on demand, parks those
 * without a slot instead of deleting them, and places its labels through the first meter's own
 * mapping.
 */
#include "VantorOrvoBarMeter.h"

#include "OutOfSightHold.h"

#include "CommsManager.h"
#include "MeterDataDistributor.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace
{
// One ballistics step for a level or a peak: `smoothed` moves toward `value` by
// the attack factor when rising and the release factor when falling.
float Smooth(float value, float& smoothed, float attack, float release)
{
    // A factor of 1 lands on `value` at once, while smaller ones cover that fraction of the
    // remaining distance. Equal values take the release branch, which then adds nothing.
    const auto k = value > smoothed ? attack : release;
    smoothed += (value - smoothed) * k;
    return smoothed;
}

// Keeps a bar proportion that moved by more than a repaint is worth; true when it did.
bool StoreIfMoved(float& stored, float proportion)
{
    // The comparison is with the last stored proportion, not the last one seen, so a slow drift
    // adds up until it passes the limit. On a bar 1000 pixels long the limit is a tenth of a
    // pixel.
    if (std::abs(proportion - stored) <= 0.0001f)
        return false;
    stored = proportion;
    return true;
}
} // namespace

VantorOrvoBarMeter::Ballistics::Ballistics(int channels)
    : m_channelCount(channels), m_smoothedLevel((size_t)juce::jmax(0, channels), 0.0f),
      m_smoothedPeak((size_t)juce::jmax(0, channels), 0.0f)
{
    UpdateCoefficients();
}

// Gives the share of the remaining distance covered per value set. A release of 1250 ms at 50 sets
// per second makes a 20 ms step, so the factor is 1 - exp(-0.016), about 0.0159. A time or rate of
// zero or less gives 1, an immediate jump, and avoids the division by zero.
float VantorOrvoBarMeter::Ballistics::Coefficient(float timeMs, int ratePerSecond)
{
    if (timeMs <= 0.0f || ratePerSecond <= 0)
        return 1.0f;
    return 1.0f - std::exp(-(1000.0f / (float)ratePerSecond) / timeMs);
}

// The factors are cached, so a change to a time or to the update rate has no effect until this
// runs again.
void VantorOrvoBarMeter::Ballistics::UpdateCoefficients()
{
    m_levelAttack = Coefficient(m_levelAttackMs, m_updateRate);
    m_levelRelease = Coefficient(m_levelReleaseMs, m_updateRate);
    m_peakAttack = Coefficient(m_peakAttackMs, m_updateRate);
    m_peakRelease = Coefficient(m_peakReleaseMs, m_updateRate);
}

// The three rectangle vectors are sized from the parameter because they are declared, and so
// initialised, before `m_channelCount`. The later vectors and the ballistics can rely on the
// clamped member. Reordering the declarations would break this.
VantorOrvoBarMeter::VantorOrvoBarMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType,
                                       int slot, int channelCount, int orientation, bool normalDirection,
                                       bool showPeak, bool fixedPeakColour, int overloadMode,
                                       int firstValueIndex, bool valuesInDb, bool smoothing, bool)
    : MeterDataChangeListener(group, meterDataType, slot),
      m_backgroundRects((size_t)juce::jmax(0, channelCount)),
      m_levelRects((size_t)juce::jmax(0, channelCount)), m_peakRects((size_t)juce::jmax(0, channelCount)),
      m_channelCount(juce::jmax(0, channelCount)), m_normalDirection(normalDirection), m_showPeak(showPeak),
      m_fixedPeakColour(fixedPeakColour), m_overloadMode(overloadMode), m_firstValueIndex(firstValueIndex),
      m_orientation(orientation), m_valuesInDb(valuesInDb), m_smoothing(smoothing),
      m_overloadStripShown((size_t)m_channelCount, false), m_tintShown((size_t)m_channelCount, false),
      m_levelProportions((size_t)m_channelCount, 0.0f), m_peakProportions((size_t)m_channelCount, 0.0f),
      m_channelChanged((size_t)m_channelCount, false), m_ballistics(m_channelCount)
{
    // The meter reads its own channels' values only; a delivery copies just those.
    SetValueWindow(juce::jmax(0, m_firstValueIndex), m_channelCount);
}

VantorOrvoBarMeter::~VantorOrvoBarMeter()
{
    // Weak references to the meter turn null here, while its members still exist.
    masterReference.clear();
}

// Sets only the position across the bars and the marker's size along them; resized() and
// UpdateDynamicPositions() fill in the rest. With thickness 8 and gap 2, channel 2 covers 20 to
// 28. Nothing is repainted here.
void VantorOrvoBarMeter::SetStaticPositions(int thickness, int gap, int peakThickness)
{
    for (int i = 0; i < m_channelCount; ++i)
    {
        const auto offset = (float)(i * (thickness + gap));
        auto& background = m_backgroundRects[(size_t)i];
        auto& level = m_levelRects[(size_t)i];
        auto& peak = m_peakRects[(size_t)i];
        if (m_orientation == Vertical)
        {
            for (auto* r : {&background, &level, &peak})
                r->setHorizontalRange({offset, offset + (float)thickness});
            peak.setHeight((float)peakThickness);
        }
        else
        {
            for (auto* r : {&background, &level, &peak})
                r->setVerticalRange({offset, offset + (float)thickness});
            peak.setWidth((float)peakThickness);
        }
    }
}

// The two unnamed floats are ignored. Only the start and end of the range are replaced, so a skew
// or piecewise mapping already held stays in force, unlike in SetDisplayRange().
void VantorOrvoBarMeter::SetDisplayRangeAndColours(float minimum, float maximum, juce::Colour level,
                                                   juce::Colour upperLevel, juce::Colour third,
                                                   juce::Colour peak, float, float, juce::Colour overload,
                                                   juce::Colour background)
{
    m_valueRange.start = minimum;
    m_valueRange.end = maximum;
    m_levelColour = level;
    m_upperLevelColour = upperLevel;
    m_thirdColour = third;
    m_peakColour = peak;
    m_overloadColour = overload;
    m_backgroundColour = background;
    // Every meter of the system splits its bar at -10 dB.
    m_upperLevelThreshold = -10.0f;
    // The smoothing must start at the bottom of the new range. Its initial 0 would be the top of a
    // range of -60 to 0, and the bar would sink slowly from there.
    std::fill(m_ballistics.m_smoothedLevel.begin(), m_ballistics.m_smoothedLevel.end(), minimum);
    std::fill(m_ballistics.m_smoothedPeak.begin(), m_ballistics.m_smoothedPeak.end(), minimum);
}

void VantorOrvoBarMeter::SetDisplayRange(juce::Range<float> range)
{
    // Assigned field by field: the framework's range constructor asserts a non-empty
    // range, and an empty one (a scale without marks) must simply map everything to 0.
    m_valueRange.start = range.getStart();
    m_valueRange.end = range.getEnd();
    // Everything but start and end goes back to neutral, since a leftover skew, conversion
    // function or piecewise part would bend the linear mapping.
    m_valueRange.interval = 0.0f;
    m_valueRange.skew = 1.0f;
    m_valueRange.symmetricSkew = false;
    m_valueRange.reversed = false;
    m_valueRange.valueToProportion = nullptr;
    m_valueRange.proportionToValue = nullptr;
    m_valueRange.piecewise = {};
    m_valueRange.furtherValues.clear();
}

// The proportion is flipped when exactly one of "direction not normal" and "range reversed" holds.
// If the range maps a value to 0.75, a normal meter on an unreversed range keeps 0.75 and a
// non-normal one gets 0.25.
float VantorOrvoBarMeter::GetProportion(float value) const
{
    auto p = m_valueRange.ValueToProportion(value);
    if (m_normalDirection == m_valueRange.reversed)
        p = 1.0f - p;
    return p;
}

// The conversion is for amplitudes, so 0.1 reads as -20 dB. The limit of 1e-12 is where the
// formula itself reaches -240, so the curve has no step there.
float VantorOrvoBarMeter::ToDisplayValue(float raw) const
{
    if (m_valuesInDb)
        return raw;
    // Zero, negative and vanishing linear values all read as -240 dB.
    return raw < 1e-12f ? -240.0f : 20.0f * std::log10(raw);
}

bool VantorOrvoBarMeter::WantsValues()
{
    if (!isEnabled())
        return false;

    // A meter on a page held out of sight until it is whole takes its values meanwhile, so that
    // the page's first frame shows them.
    if (!Vantor::OutOfSightHold::IsSeenOrHeld(*this))
    {
        // `m_empty` limits the reset to the first call out of view. Later calls cost nothing until
        // OnDataChange() clears the flag again.
        if (!m_empty)
            ResetToMin();
        return false;
    }

    return true;
}

void VantorOrvoBarMeter::OnDataChange()
{
    if (!isEnabled() || !isVisible())
        return;

    // Cleared before any value is read, so that the next time the meter is found out of view it
    // empties again.
    m_empty = false;

    const auto& values = GetFrontValues();

    const auto currentCount = (int)values.m_currentValues.size();
    // A negative `m_maxValueCount` means no limit. With a limit of 2 and 8 delivered values,
    // positions 2 and up count as missing.
    const auto n = (m_maxValueCount >= 0 && m_maxValueCount < currentCount) ? m_maxValueCount : currentCount;
    const auto peakCount = (int)values.m_peakValues.size();
    const auto overloadCount = (int)values.m_overloadValues.size();
    const auto holdCount = (int)values.m_overloadInfHoldValues.size();
    const auto rangeStart = m_valueRange.start;
    const auto rangeEnd = m_valueRange.end;
    // Smoothing only approaches its target, so it aims one unit below the range to get past the
    // start in finite time. With a start of -60 and the default release, a level at -59 heading
    // for -61 passes -60 after 44 value sets.
    const auto floor = m_smoothing ? rangeStart - 1.0f : rangeStart;

    bool anyChanged = false;
    for (int i = 0; i < m_channelCount; ++i)
    {
        const auto ch = (size_t)i;
        bool changed = false;
        const auto pos = i + m_firstValueIndex;
        // A channel without a value falls to the floor instead of holding its last level.
        const auto missing = pos >= n || pos < 0;

        auto v = missing ? floor : ToDisplayValue(values.m_currentValues[(size_t)pos]);
        // NaN needs its own test because it compares false with both limits. Once in the smoothed
        // level it would stay there, as each later step builds on the previous result.
        if (std::isnan(v) || v < floor)
            v = floor;
        else if (v > rangeEnd)
            v = rangeEnd;

        if (m_smoothing)
            v = Smooth(v, m_ballistics.m_smoothedLevel[ch], m_ballistics.m_levelAttack,
                       m_ballistics.m_levelRelease);

        changed = StoreIfMoved(m_levelProportions[ch], GetProportion(v)) || changed;

        if (m_showPeak)
        {
            auto pk =
                (missing || pos >= peakCount) ? floor : ToDisplayValue(values.m_peakValues[(size_t)pos]);
            // Only one end is bounded here, depending on the direction. In the normal direction a
            // silent peak of -240 dB is lifted to the floor, so it cannot drag the smoothed peak
            // far below the range.
            pk = m_normalDirection ? juce::jmax(pk, floor) : juce::jmin(pk, rangeEnd);

            if (m_smoothing)
                pk = Smooth(pk, m_ballistics.m_smoothedPeak[ch], m_ballistics.m_peakAttack,
                            m_ballistics.m_peakRelease);

            // StoreIfMoved() has to stand left of `||`. The other way round, a level that moved
            // would skip the call and the peak would not be stored.
            changed = StoreIfMoved(m_peakProportions[ch], GetProportion(pk)) || changed;
        }

        if (m_overloadMode != 0)
        {
            // Each array's own length is checked, so a short overload or hold array reads as "not
            // set" for the positions it lacks. With mode 3 the overload value drives the strip and
            // the hold value drives the tint, independently.
            const auto o1 = !missing && (m_overloadMode & 0x1) != 0 && pos < overloadCount &&
                            values.m_overloadValues[(size_t)pos];
            const auto o2 = !missing && (m_overloadMode & 0x2) != 0 && pos < holdCount &&
                            values.m_overloadInfHoldValues[(size_t)pos];
            const auto both = (m_overloadMode & 0x64) != 0;
            const bool strip = both ? (o1 || o2) : o1;
            const bool tint = both ? (o1 || o2) : o2;
            if (strip != m_overloadStripShown[ch] || tint != m_tintShown[ch])
            {
                m_overloadStripShown[ch] = strip;
                m_tintShown[ch] = tint;
                changed = true;
            }
        }

        if (changed)
        {
            // The flag is only set here, not cleared. Changes from several value sets therefore
            // add up until the queued update or a full repaint handles them.
            m_channelChanged[ch] = true;
            anyChanged = true;
        }
    }

    if (anyChanged)
        QueuePendingUpdate();
}

// Rectangles are computed from the newest proportions, so value sets that arrived while the update
// was queued are shown in one step. The request counter rises once per update, not once per
// channel.
void VantorOrvoBarMeter::RunPendingUpdate()
{
    UpdateDynamicPositions();
    ++m_repaintRequests;
    const auto bounds = getLocalBounds();
    for (size_t i = 0; i < (size_t)m_channelCount; ++i)
    {
        if (m_channelChanged[i])
        {
            m_channelChanged[i] = false;
            // The whole channel is repainted because a bar that shrank must also uncover its
            // background. Rounding outward includes partly covered edge pixels.
            repaint(m_backgroundRects[i].getSmallestIntegerContainer().getIntersection(bounds));
        }
    }
}

void VantorOrvoBarMeter::OnMeterSourceChanged()
{
    // The smoothed state belongs to the old source. Without the reset, a quieter new source would
    // appear to fall slowly from the old level.
    ResetToMin();
}

// This covers only the meter's own visibility; a hidden parent is noticed in WantsValues(). On
// being shown again the bars stay empty until the next value set.
void VantorOrvoBarMeter::visibilityChanged()
{
    if (!isVisible())
        ResetToMin();
}

void VantorOrvoBarMeter::ResetToMin()
{
    m_empty = true;
    ForgetTakenValues();
    // Zero is written directly instead of mapping the range start, which a non-normal direction
    // would turn into 1. A proportion of 0 gives a bar of no length in either direction.
    std::fill(m_levelProportions.begin(), m_levelProportions.end(), 0.0f);
    std::fill(m_peakProportions.begin(), m_peakProportions.end(), 0.0f);
    std::fill(m_ballistics.m_smoothedLevel.begin(), m_ballistics.m_smoothedLevel.end(), m_valueRange.start);
    std::fill(m_ballistics.m_smoothedPeak.begin(), m_ballistics.m_smoothedPeak.end(), m_valueRange.start);
    UpdateDynamicPositions();
    RepaintChannels();
}

void VantorOrvoBarMeter::RepaintChannels()
{
    ++m_repaintRequests;
    // The full repaint below covers every channel, so an update still in the queue finds none left
    // to repaint.
    std::fill(m_channelChanged.begin(), m_channelChanged.end(), false);
    const auto bounds = getLocalBounds();
    for (const auto& r : m_backgroundRects)
        repaint(r.getSmallestIntegerContainer().getIntersection(bounds));
}

void VantorOrvoBarMeter::UpdateDynamicPositions()
{
    const auto w = (float)getWidth();
    const auto h = (float)getHeight();

    for (size_t i = 0; i < (size_t)m_channelCount; ++i)
    {
        const auto p = m_levelProportions[i];
        auto& level = m_levelRects[i];
        auto& peak = m_peakRects[i];

        if (m_orientation != Vertical)
        {
            // The width must be set before the x position, which is derived from it when the bar
            // is anchored at the right edge.
            level.setWidth(p * w);
            level.setX(m_normalDirection ? 0.0f : w - level.getWidth());
            if (m_showPeak)
                peak.setX(m_peakProportions[i] * w);
        }
        else
        {
            level.setHeight(p * h);
            // y grows downward, so a bar that rises from the bottom starts at the height minus its
            // length. At height 200 and proportion 0.75 it is 150 long and starts at y 50.
            level.setY(m_normalDirection != m_valueRange.reversed ? h - level.getHeight() : 0.0f);
            if (m_showPeak)
            {
                const auto pp = m_peakProportions[i];
                // A marker with its own colour sits above the peak position, the others below it.
                // At height 200, proportion 0.75 and marker height 3, that is 47 to 50 against 50
                // to 53. Near zero the second kind is moved below the component, so an idle
                // channel shows no marker.
                if (m_fixedPeakColour)
                    peak.setY((1.0f - pp) * h - peak.getHeight());
                else if (pp <= 0.001f)
                    peak.setY(h + peak.getHeight());
                else
                    peak.setY((1.0f - pp) * h);
            }
        }
    }
}

void VantorOrvoBarMeter::paint(juce::Graphics& g)
{
    if (!isEnabled())
        return;

    const auto h = (float)getHeight();
    // `t` becomes the y position of the colour split. For a linear range of -60 to 0 and height
    // 240, -10 dB maps to 0.833, or 200 pixels up, so `t` is 40 in the normal direction.
    auto t = GetProportion(m_upperLevelThreshold) * h;
    if (m_normalDirection)
        t = h - t;

    for (size_t i = 0; i < (size_t)m_channelCount; ++i)
    {
        const auto& background = m_backgroundRects[i];
        g.setColour(m_backgroundColour);
        g.fillRect(background);
        if (m_tintShown[i])
        {
            // The tint has an alpha of 26 out of 255, about 10 percent. It goes over the
            // background but under the level bar, whose colours stay unmixed.
            g.setColour(m_overloadColour.withAlpha((juce::uint8)0x1a));
            g.fillRect(background);
        }

        const auto& level = m_levelRects[i];
        if (!level.isEmpty())
        {
            if (m_normalDirection && m_orientation == Vertical && t > level.getY())
            {
                // Limiting the split to the bar's bottom keeps both parts inside the bar. With `t`
                // at 40, a bar from 12 to 240 is drawn in the upper colour down to 40 and in the
                // level colour below.
                const auto split = juce::jmin(level.getBottom(), t);
                g.setColour(m_upperLevelColour);
                g.fillRect(level.withBottom(split));
                g.setColour(m_levelColour);
                g.fillRect(level.withTop(split));
            }
            else
            {
                g.setColour(m_levelColour);
                g.fillRect(level);
            }
        }

        const auto& peak = m_peakRects[i];
        if (m_showPeak && !peak.isEmpty())
        {
            // Without a fixed colour, the marker takes the colour of the zone its top edge lies
            // in.
            g.setColour(m_fixedPeakColour ? m_peakColour
                                          : (t > peak.getY() ? m_upperLevelColour : m_levelColour));
            g.fillRect(peak);
        }

        if (m_overloadStripShown[i])
        {
            // Drawn last so that even a full bar cannot cover it.
            g.setColour(m_overloadColour);
            g.fillRect(background.getX(), background.getY(), background.getWidth(), 3.0f);
        }
    }
}

void VantorOrvoBarMeter::resized()
{
    const auto w = (float)getWidth();
    const auto h = (float)getHeight();
    for (auto& r : m_backgroundRects)
    {
        if (m_orientation == Vertical)
            r.setVerticalRange({0.0f, h});
        else
            r.setHorizontalRange({0.0f, w});
    }
    // Stored proportions do not depend on size, so the bars fit the new bounds without waiting for
    // a value.
    UpdateDynamicPositions();
}

//==============================================================================
VantorOrvoBarMeterWithLabels::VantorOrvoBarMeterWithLabels(
    Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, const VantorOrvoVmPath& basePath,
    int orientation, const juce::Font& font, int labelCount, int labelWidth, int labelHeight, int gap,
    int meterWidth, float displayMinimum, float displayMaximum, bool normalDirection, bool showPeak,
    bool fixedPeakColour, int overloadMode, CommsManager* commsManager)
    : m_meterGroup(group), m_meterDataType(meterDataType),
      m_clearOverloadsCommand(basePath.Extend("ClearAllOverloads.SendPressRelease").GetPath()),
      m_clearPeakHoldsCommand(basePath.Extend("ClearAllPeakHolds.SendPressRelease").GetPath()),
      m_orientation(orientation), m_labelCount(labelCount), m_labelWidth(labelWidth),
      m_labelHeight(labelHeight), m_gap(gap), m_meterWidth(meterWidth), m_displayMinimum(displayMinimum),
      m_displayMaximum(displayMaximum), m_normalDirection(normalDirection), m_showPeak(showPeak),
      m_fixedPeakColour(fixedPeakColour), m_overloadMode(overloadMode),
      m_comms(VantorOrvoCommsManagerInstance::Resolve(commsManager))
{
    // Label values run from 0 to the display minimum. With -60 and 7 labels the step is -10,
    // giving 0, -10 and so on to -60.
    for (int j = 0; j < m_labelCount; ++j)
    {
        // One label is a scale of one value; never a division by zero.
        const auto step = m_labelCount > 1 ? m_displayMinimum / (float)(m_labelCount - 1) : 0.0f;
        const auto value = (float)j * step;
        m_labelValues.push_back(value);

        // The scale is shown without signs, so -10 reads as 10. This also removes a sign from the
        // first label, whose product with a negative step is a negative zero.
        auto text = juce::String((double)value);
        const auto minus = text.lastIndexOfChar('-');
        if (minus >= 0)
            text = text.substring(minus + 1);

        auto* label = m_labels.add(new juce::Label({}, text));
        label->setBorderSize({});
        label->setFont(font);
        label->setColour(juce::Label::textColourId, juce::Colour(0xff95a0a6));
        label->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(label);
    }
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

VantorOrvoBarMeterWithLabels::~VantorOrvoBarMeterWithLabels() = default;

// Handles at most `m_maxMeters` slots and ignores further ids. A meter without an id is parked,
// hidden and disabled, and stays in the array for reuse, so pointers from GetMeter() remain valid
// across calls.
void VantorOrvoBarMeterWithLabels::SetActiveSlotIds(const juce::Array<int>& slotIds)
{
    auto& distributor = *MeterDataDistributor::getInstance();
    for (int i = 0; i < m_maxMeters; ++i)
    {
        auto* meter = i < m_meters.size() ? m_meters[i] : nullptr;
        if (i < slotIds.size())
        {
            if (meter == nullptr)
            {
                meter = new VantorOrvoBarMeter(m_meterGroup, m_meterDataType, slotIds[i], 1, m_orientation,
                                               m_normalDirection, m_showPeak, m_fixedPeakColour,
                                               m_overloadMode, 0, false, true);
                m_meters.insert(i, meter);
                meter->SetStaticPositions(m_meterWidth, 0, 3);
                // The colours are copied when the meter is created. Later changes to `m_colours`
                // reach only meters made after them.
                meter->SetDisplayRangeAndColours(m_displayMinimum, m_displayMaximum, m_colours[0],
                                                 m_colours[1], m_colours[2], m_colours[3], -10.0f, 0.0f,
                                                 m_colours[4], m_colours[5]);
                // Clicks must fall through to this component, whose mouseDown() clears the
                // overloads and peak holds.
                meter->setInterceptsMouseClicks(false, false);
                addAndMakeVisible(meter);
                // Comes after the display range is set, because placing the labels asks the first
                // meter for its mapping.
                resized();
            }
            else if (meter->GetSlot() == slotIds[i])
            {
                // A parked meter is disabled and left the distributor; take it back.
                if (!meter->isEnabled())
                {
                    distributor.AddMeterDataChangeListener(meter, meter->GetMeterGroup(),
                                                           meter->GetMeterDataType(), meter->GetSlot());
                    meter->setEnabled(true);
                    meter->setVisible(true);
                }
            }
            else
            {
                // Hiding the meter first empties it through visibilityChanged(), so the new slot's
                // bar does not start from the old slot's level.
                meter->setVisible(false);
                meter->setEnabled(false);
                meter->ChangeMeterDataSource(m_meterGroup, m_meterDataType, slotIds[i]);
                meter->setEnabled(true);
                meter->setVisible(true);
            }
        }
        else if (meter != nullptr)
        {
            // The listener is removed using the meter's current group, type and slot, which stay
            // stored in it. The same-slot branch above uses them to register it again.
            distributor.RemoveMeterDataChangeListener(meter, meter->GetMeterGroup(),
                                                      meter->GetMeterDataType(), meter->GetSlot());
            meter->setVisible(false);
            meter->setEnabled(false);
        }
    }
}

// This includes parked meters, but they draw nothing even when visible, since paint() returns
// while they are disabled. Hiding also empties the bars.
void VantorOrvoBarMeterWithLabels::SetMetersVisibility(bool visible)
{
    for (auto* meter : m_meters)
        meter->setVisible(visible);
}

void VantorOrvoBarMeterWithLabels::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    m_comms->CallInvokeCommandFor(m_clearOverloadsCommand);
    m_comms->CallInvokeCommandFor(m_clearPeakHoldsCommand);
}

void VantorOrvoBarMeterWithLabels::enablementChanged()
{
    setMouseCursor(isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void VantorOrvoBarMeterWithLabels::resized()
{
    // Half a label is kept free at each end so that labels centred on the bar's ends fit. At
    // height 220 and label height 20 the meter covers 10 to 210, and the outer labels start at 0
    // and 200.
    const auto halfLabel = (int)std::round((double)m_labelHeight * 0.5);
    for (int i = 0; i < m_meters.size(); ++i)
        m_meters[i]->setBounds(i * (m_meterWidth + m_labelWidth + 2 * m_gap), halfLabel, m_meterWidth,
                               getHeight() - m_labelHeight);

    // Labels need a meter's mapping, so they stay unplaced until SetActiveSlotIds() has created
    // the first one.
    if (m_labelMeterIndex >= m_meters.size())
        return;

    auto* meter = m_meters[m_labelMeterIndex];
    const auto meterHeight = meter->getHeight();
    for (int j = 0; j < m_labels.size(); ++j)
    {
        // GetProportion() already flips for a non-normal direction, and the choice of y below
        // undoes that. On a range of -60 to 0 the label for 0 is therefore at the top either way.
        const auto p = meter->GetProportion(m_labelValues[(size_t)j]);
        const auto pos = (int)std::round((double)meterHeight * p);
        const auto y = (m_normalDirection ? meterHeight - pos : pos) + meter->getY() - halfLabel;
        m_labels[j]->setBounds(m_gap + m_meterWidth, y, m_labelWidth, m_labelHeight);
        // On meters up to the thinning height every second label is hidden. Of 7 labels, 0, 2, 4
        // and 6 remain, so an odd count keeps both ends of the scale.
        m_labels[j]->setVisible(j % 2 == 0 || meterHeight > m_labelThinningHeight);
    }
}
