#pragma once

#include "ChannelStripSection.h"
#include "VantorDimmableButton.h"
#include "VantorFader.h"
#include "VantorStackSwapButton.h"
#include "VantorTextSliderLookAndFeel.h"

/** The expanded fader section of a channel strip: output trim and fader level
    as editable texts, the fader with its cap, width and pan knobs, solo, cut,
    solo safe with its indicator and the side-chain listen switches, drawn for
    the slot's plug-in kind, in the plug-in look or the DAW look as the mixer's
    "PanAndFaderLevelSetToPlugins" says. */
class ChannelFaderAssembly : public ChannelStripSection, public juce::ComponentListener
{
public:
    ChannelFaderAssembly(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelFaderAssembly() override;

    void SetSelected(bool selected) override;
    void SetBypassed(bool bypassed) override;
    void AttachTooltips() override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;
    void componentVisibilityChanged(juce::Component& component) override;

    /** "synchro" for the heritage and Duvavevu kinds, "latobold" otherwise, at 12 pt. */
    juce::Font GetFontForPluginType(Kind kind) const;

    bool AreLevelsSetToPlugins() const noexcept { return m_levelsToPlugins; }

    // The controls, for the owner's layout checks and the tests.
    VantorFader* GetFader() const noexcept { return m_fader.get(); }
    VantorGuiRotary* GetWidthKnob() const noexcept { return m_width.get(); }
    VantorGuiRotary* GetPanKnob() const noexcept { return m_pan.get(); }
    VantorTextSlider* GetOutputTrimText() const noexcept { return m_outputTrim.get(); }
    VantorTextSlider* GetFaderLevelText() const noexcept { return m_faderLevel.get(); }
    VantorOrvo::SwappableCommsImageButton* GetSoloSafeSwitch() const noexcept { return m_soloSafe.get(); }
    VantorOrvo::SwappableCommsImageButton* GetSidechainListen() const noexcept
    {
        return m_sidechainListen.get();
    }
    VantorOrvo::SwappableCommsImageButton* GetGateListen() const noexcept { return m_gateListen.get(); }
    VantorOrvo::SwappableCommsImageButton* GetCompListen() const noexcept { return m_compListen.get(); }
    VantorStackSwapButton* GetSolo() const noexcept { return m_solo.get(); }
    VantorDimmableButton* GetCut() const noexcept { return m_cut.get(); }
    VantorCommsImageComp* GetSoloSafeIndicator() const noexcept { return m_soloSafeIndicator.get(); }
    VantorOrvo::ContentContainer* GetLegendBox() const noexcept { return m_legendBox.get(); }
    VantorCommsFunctionLegendLabel* GetLegendLabel() const noexcept { return m_legendLabel.get(); }
    VantorTextSliderLookAndFeel& GetOutputTrimLook() const;

    static constexpr int kFaderTravel = 181;

private:
    void LoadImages();
    /** The forms the levels-to-plug-ins setting decides: the fader cap and its grab area, the pan
        knob's picture, and the pan and width knobs' places. */
    void UpdateLevelsForms();
    void UpdatePanWidthPositions();
    ImageStackData Stack(Kind kind, juce::int64 key) const
    {
        return m_resources.GetImageStackData(kind, key);
    }

    // Looks first: the controls drawn with them go before them.
    VantorTextSliderLookAndFeel m_cirrusLook, m_heritageBLook, m_heritageELook, m_heritageGLook, m_riz32uLook,
        m_linkLook, m_faderLevelLook, m_dawFaderLevelLook;

    juce::int64 m_bgKey = 0, m_capKey = 0, m_dawCapKey = 0, m_rotaryKey = 0, m_dawRotaryKey = 0,
                m_smallSafeKey = 0, m_safeTextKey = 0, m_soloKey = 0, m_safeSoloKey = 0, m_cutKey = 0,
                m_externalCutKey = 0, m_listenKey = 0, m_gateListenKey = 0, m_compListenKey = 0,
                m_widthPictureKey = 0, m_panPictureKey = 0;

    bool m_levelsToPlugins = true;
    juce::int64 m_levelsToPluginsId = 0;

    std::unique_ptr<VantorCommsImageComp> m_soloSafeIndicator;
    std::unique_ptr<VantorFader> m_fader;
    std::unique_ptr<VantorGuiRotary> m_width, m_pan;
    std::unique_ptr<VantorOrvo::ContentContainer> m_legendBox;
    std::unique_ptr<VantorCommsFunctionLegendLabel> m_legendLabel;
    std::unique_ptr<VantorTextSlider> m_outputTrim, m_faderLevel;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_soloSafe, m_sidechainListen, m_gateListen,
        m_compListen;
    std::unique_ptr<VantorStackSwapButton> m_solo;
    std::unique_ptr<VantorDimmableButton> m_cut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelFaderAssembly)
};
