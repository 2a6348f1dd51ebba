#pragma once

#include "ChannelStripResources.h"
#include "MeterWithOverload.h"

#include <array>
#include <memory>

class ChannelStripSection;

/** The level meters of a strip's meter section, in either of its forms: a stereo
    pair and a mono meter (each a MeterWithOverload) and the three covers shown
    in their place while the plug-in is bypassed. It follows the counts of the
    input and output meter configurations and the mixer's output-meter switch:
    the visible meters always show the configuration chosen, on the data type
    that goes with it. The meters are made once, when kind, meter slot and both
    counts are known, and afterwards only re-targeted and re-imaged.

    The section owns the set; meters and covers are its children, and their
    repaints go through the section's place in the grid's repaint scheduler. */
class StripMeterSet
{
public:
    enum Which
    {
        Left,
        Right,
        Mono
    };
    using Places = std::array<juce::Point<int>, 3>;

    /** Makes the covers (hidden, on top, ignoring the mouse) at the places. */
    StripMeterSet(ChannelStripSection& section, Vantor::RepaintScheduler::Part& repaintPart, Places places);
    ~StripMeterSet();

    /** Where the meters and covers of a kind stand (changed by the kind). */
    void SetPlaces(Places places);

    /** Stores a count; false when it equals the stored one. */
    bool SetInputCount(int count);
    bool SetOutputCount(int count);
    /** Makes the meters when everything they need is known and they do not exist;
        ends with UpdateVisibility for the stored output-meter flag either way. */
    void CreateMeters();
    /** Stores the flag; then re-targets each existing meter to the chosen
        configuration, shows the pair or the mono meter, hides all for kind 0, and
        places meters and covers. While bypassed the covers take the bypass end state. */
    void UpdateVisibility(bool showOutput);
    /** Re-images covers, meters and lamps for the section's current kind. */
    void UpdateImages();

    /** Fades covers in and meters out (bypassed) or back (not bypassed) with the
        desktop's animator, over the section's times; a fade still running on the
        covers is cancelled first, the new one starting from the current alphas. */
    void AnimateBypass(bool bypassed, int bypassMs, int unbypassMs);
    /** The end state of a bypass change at once: final alphas, nothing animated. */
    void ApplyBypassEndState(bool bypassed);

    /** Input count with the output meters off, output count with them on. */
    int RelevantCount() const noexcept { return m_showOutput ? m_outputCount : m_inputCount; }
    bool HasMeters() const noexcept { return m_meters[0] != nullptr; }
    bool IsShowingOutput() const noexcept { return m_showOutput; }
    int GetInputCount() const noexcept { return m_inputCount; }
    int GetOutputCount() const noexcept { return m_outputCount; }
    MeterWithOverload* GetMeter(Which which) const noexcept { return m_meters[(size_t)which].get(); }
    juce::ImageComponent* GetCover(Which which) const noexcept { return m_covers[(size_t)which].get(); }

    /** The meter data type of a meter for the flag and counts. */
    static MeterWithOverload::Type TypeFor(Which which, bool showOutput, int inputCount, int outputCount);

    static const juce::int64 kStereoKey, kMonoKey, kSlimClipKey, kMonoClipKey, kSlimCoverKey, kMonoCoverKey;

private:
    ImageStackData Stack(juce::int64 key) const;
    void Place();
    bool IsBypassed() const;

    ChannelStripSection& m_section;
    Vantor::RepaintScheduler::Part& m_repaintPart;
    Places m_places;
    int m_inputCount = -1, m_outputCount = -1;
    bool m_showOutput = false;
    std::array<std::unique_ptr<juce::ImageComponent>, 3> m_covers;
    std::array<std::unique_ptr<MeterWithOverload>, 3> m_meters;

    JUCE_DECLARE_NON_COPYABLE(StripMeterSet)
};
