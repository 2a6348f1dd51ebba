/*
 * Declares a strip section whose parallel arrays are indexed by one View enum: a view's picture
 * key, its component and, for a control, the owning pointer in one of two arrays. Two pieces of
 * state, the low-band strip and the /3 validity, decide which pictures replace the kind's own. The
 * getters expose this state and the controls without passing on ownership.
 */
#pragma once

#include "ChannelStripSection.h"
#include "CustomToggleStateButton.h"

#include <array>

/** The Heritage E EQ colour selector: one button per colour over "EqColour". */
using EqColourButton =
    Vantor::CustomToggleStateButton<Vantor::ZelProperties::ZelProperty_PluginHeritageEEqColour,
                                    Vantor::ZelProperties::PluginHeritageEEqColour>;

/** The expanded EQ section (107 x 464): four bands with their switches, the EQ-in
    and E switches, the Heritage G /3 and x3 switches (with their artwork swap) and
    the Heritage E colour selector that recolours the low-band knobs. */
class ChannelEQExpanded : public ChannelStripSection, private EqColourButton::Listener
{
public:
    /* The order is shared with the row table in the source file, and the knobs must stay adjacent
       from HFGain to LFFreq, since loops run over that range. */
    enum View : size_t
    {
        Background,
        In,
        E,
        LFBell,
        HFBell,
        HFGain,
        HFFreq,
        HMFGain,
        HMFFreq,
        HMFQ,
        LMFGain,
        LMFFreq,
        LMFQ,
        LFGain,
        LFFreq,
        LMFDiv,
        HMFMult,
        NumViews
    };

    ChannelEQExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelEQExpanded() override;

    void AttachTooltips() override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;

    Vantor::SwappableAndPositionableImageComponent* GetView(View view) const { return m_views[view]; }
    juce::int64 GetKey(View view) const { return m_keys[view]; }
    EqColourButton* GetOrangeSelector() const noexcept { return m_orange.get(); }
    EqColourButton* GetBlackSelector() const noexcept { return m_black.get(); }
    /** The picture a low-band knob shows now. */
    const juce::Image& GetLowBandStrip() const noexcept { return m_lowBandStrip; }
    const juce::Image& GetOrangeKnobStrip() const noexcept { return m_orangeKnob; }
    const juce::Image& GetBlackKnobStrip() const noexcept { return m_blackKnob; }
    const juce::Image& GetBrownKnobStrip() const noexcept { return m_brownKnob; }
    const juce::Image& GetHighBandAltStrip() const noexcept { return m_gHighBandAlt; }
    const juce::Image& GetBackgroundAlt() const noexcept { return m_gBackgroundAlt; }
    int GetDiv3Validity() const noexcept { return m_div3Validity; }

private:
    void LoadImages();
    void CreateChannelStripSectionGUI();
    void OnCustomToggleStateChange(EqColourButton* button) override;
    void ApplyHighBandArtwork();
    juce::Image LowBandStripForSelectors() const;

    std::array<juce::int64, NumViews> m_keys{};
    /* Plain pointers for re-imaging by index; the controls among them are owned by the two arrays
       below. */
    std::array<Vantor::SwappableAndPositionableImageComponent*, NumViews> m_views{};
    /* Sparse: a control has its entry here or in m_knobs, not in both, and the background has
       neither. */
    std::array<std::unique_ptr<VantorOrvo::SwappableCommsImageButton>, NumViews> m_buttons;
    std::array<std::unique_ptr<VantorGuiRotary>, NumViews> m_knobs;
    std::unique_ptr<EqColourButton> m_orange;
    std::unique_ptr<EqColourButton> m_black;
    juce::Image m_orangeKnob, m_blackKnob, m_brownKnob, m_gHighBandKnob, m_gHighBandAlt, m_gBackgroundAlt;
    /* Follows the selectors under kind 113; under other kinds it keeps its last value. */
    juce::Image m_lowBandStrip;
    juce::int64 m_div3Id = 0;
    /* The last validity received for the /3 switch, kept so that a repeated message causes no
       swap. */
    int m_div3Validity = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelEQExpanded)
};
