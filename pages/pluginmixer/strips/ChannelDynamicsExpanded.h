#pragma once

#include "ChannelDynamicsForm.h"
#include "CompModeDropDownLookAndFeel.h"
#include "VantorEnumDropDown.h"
#include "VantorTextSliderLookAndFeel.h"

#include <array>
#include <memory>

/** The expanded dynamics section (107 x 360): compressor and gate controls and
    their gain-reduction meters in the artwork of the slot's kind; for the
    Duvavevu 32C strip also its extra switches, the gate depth, the compressor
    mode and, while the core reports them valid, the mix and numeric fields. */
class ChannelDynamicsExpanded : public ChannelDynamicsForm, private juce::ComponentListener
{
public:
    enum View : size_t
    {
        Background,
        In,
        CompFast,
        CompPeak,
        GateExp,
        GateFast,
        CompMeter,
        GateMeter,
        CompRatio,
        CompThreshold,
        CompRelease,
        GateRange,
        GateThreshold,
        GateRelease,
        GateHold,
        MeterInvalid,
        MetersBackground,
        CompEmphasisIn,
        GateSidechainIn,
        Unused,
        CompAutoGain,
        GateDepth,
        NumViews
    };

    using CompModeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::Duvavevu32cCompMode,
                           Vantor::ZelProperties::ZelProperty_Duvavevu32cCompMode,
                           Vantor::ZelProperties::ZelPropertyEnumArray_Duvavevu32cCompMode>;

    ChannelDynamicsExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelDynamicsExpanded() override;

    void SetBypassed(bool bypassed) override;
    void AttachTooltips() override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;

    /** "k" for units beginning with k or K, nothing otherwise: kilohertz read as "2.5k". */
    static juce::String KiloUnits(const juce::String& units);

    VantorOrvo::SwappableCommsImageButton* GetButton(View view) const;
    VantorGuiRotary* GetRotary(View view) const;
    VantorTextSlider* GetMixField() const noexcept { return m_mix.get(); }
    juce::Label& GetMixLabel() noexcept { return m_mixLabel; }
    VantorImageComp* GetRatioKneeOverlay() const noexcept { return m_ratioKneeOverlay.get(); }
    VantorImageComp* GetMetersBackground() const noexcept { return m_metersBackground.get(); }
    CompModeDropDown* GetCompMode() const noexcept { return m_compMode.get(); }
    CompModeDropDownLookAndFeel& GetCompModeLook() noexcept { return m_compModeLook; }
    /** The seven small numeric fields, in the order they are made; none until the core first
        reports one of them valid, as it does for the 32C only. */
    std::vector<VantorTextSlider*> GetNumericFields() const;
    VantorTextSliderLookAndFeel& GetLookFor(Kind kind);
    bool GetExpanderState() const noexcept { return m_expander; }

protected:
    void OnMeterValidityChanged() override;

private:
    void LoadImages();
    void CreateChannelStripSectionGUI();
    void CreateNumericFields();
    void UpdateOverlay();
    /** Shows the "MIX" caption exactly while its field shows, on the kinds that caption it. */
    void UpdateMixCaption();
    void componentVisibilityChanged(juce::Component& component) override;

    // The mix's and numeric fields' looks by kind (Cirrus, Heritage B, E, G, generic, Riz 32u),
    // each made when a strip of its kind first shows: a strip shows one kind at a time, and none
    // before its first kind, while the section stays hidden.
    std::array<std::unique_ptr<VantorTextSliderLookAndFeel>, 6> m_looks;
    CompModeDropDownLookAndFeel m_compModeLook;

    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_dynamicsIn, m_compFast, m_compPeak,
        m_gateExpander, m_gateFast;
    std::unique_ptr<VantorImageComp> m_metersBackground;
    std::unique_ptr<VantorGuiRotary> m_compRatio, m_compThreshold, m_compRelease, m_gateRange,
        m_gateThreshold, m_gateRelease, m_gateHold, m_gateDepth;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_emphasisIn;
    std::unique_ptr<VantorTextSlider> m_emphasisFreq, m_compGain, m_compAttack, m_gateAttack,
        m_gateHoldOrRatio, m_gateHysteresisOrKnee;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_sidechainIn;
    std::unique_ptr<VantorTextSlider> m_sidechainFreq;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_autoMakeUp;
    std::unique_ptr<CompModeDropDown> m_compMode;
    std::unique_ptr<VantorTextSlider> m_mix;
    juce::Label m_mixLabel;

    bool m_expander = false;
    juce::int64 m_expanderId = 0;
    std::array<juce::int64, 7> m_fieldValidityIds{};
    juce::Image m_ratioKneePicture;
    std::unique_ptr<VantorImageComp> m_ratioKneeOverlay;
    juce::Font m_latoBold12, m_synchro12, m_synchro10;
    const juce::Rectangle<int> m_mixArea{12, 31, 86, 18};
    std::function<juce::String(const juce::String&)> m_textSliderKiloUnits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelDynamicsExpanded)
};
