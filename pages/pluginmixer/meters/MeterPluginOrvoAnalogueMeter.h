#pragma once

#include "ComboLookAndFeel.h"
#include "ConfiguredTextMeter.h"
#include "ContentContainer.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "RotatingNeedleMeter.h"
#include "VantorEnumDropDown.h"
#include "VantorImageComp.h"
#include "VantorOrvoCommsManager.h"

#include <array>
#include <memory>

/** One analogue meter of the VU/PPM page: a VU or PPM face, a needle and a
    held-peak needle, an overload lamp, a title, "current" and "max" readouts
    and, on the two-meter layout, a drop-down choosing what it analyses. The
    face, scale and needle colours follow the page's mode, bypass and peak-hold
    settings. */
class MeterPluginOrvoAnalogueMeter : public VantorOrvo::ContentContainer, public MeterPluginsOrvoDataListener
{
public:
    using Readout = VantorOrvo::ConfiguredTextMeter<Vantor::ZelProperties::MeterPluginDataType>;
    using SourceDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::MeterPluginAnalysisSource,
                           Vantor::ZelProperties::ZelProperty_MeterPluginAnalysisSource,
                           Vantor::ZelProperties::ZelPropertyEnumArray_MeterPluginAnalysisSource>;

    enum Face
    {
        PpmFace = 0,
        PpmBypassed,
        PpmActive,
        VuFace,
        VuBypassed,
        VuActive,
        FaceCount
    };

    /** `images`: the six faces in `Face` order, then the 11-frame overload lamp. */
    MeterPluginOrvoAnalogueMeter(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
                                 const std::array<juce::Image, 7>& images, const juce::String& dropDownLeaf,
                                 int slot, bool dual, int valueIndex);
    ~MeterPluginOrvoAnalogueMeter() override;

    void resized() override;
    void OnDataChange() override;
    void OnMeterSourceChanged() override;
    void ProcessTargetedPayload(const TargetedPayload& payload) override;

    juce::String GetTitle() const { return m_title.getText(); }
    bool IsFaceVisible(Face face) const { return m_faces[(size_t)face].isVisible(); }
    Vantor::RotatingNeedleMeter& GetNeedle() noexcept { return *m_needle; }
    Vantor::RotatingNeedleMeter& GetPeakNeedle() noexcept { return *m_peakNeedle; }
    Readout& GetCurrentReadout() noexcept { return *m_current; }
    Readout& GetMaxReadout() noexcept { return *m_max; }
    const VantorImageComp& GetLamp() const noexcept { return m_lamp; }
    int GetLampRepaintCount() const noexcept { return m_lampRepaints; }
    SourceDropDown* GetDropDown() const noexcept { return m_dropDown.get(); }

private:
    void UpdateMeterTypeShowing();
    void SetTitle();

    juce::Label m_title;
    std::array<juce::ImageComponent, FaceCount> m_faces;
    int m_imageScale = 2;
    juce::Font m_labelFont, m_readoutFont;
    std::unique_ptr<Vantor::RotatingNeedleMeter> m_needle, m_peakNeedle;
    VantorImageComp m_lamp{11};
    bool m_lastOverload = false;
    std::unique_ptr<Readout> m_current, m_max;
    juce::Label m_currentLabel, m_maxLabel;
    MeterPluginsOrvo::ComboLookAndFeel m_comboLook;
    std::unique_ptr<SourceDropDown> m_dropDown;
    bool m_dual;
    int m_valueIndex;
    int m_mode = 0, m_dualFormat = 0, m_peakHold = 0;
    bool m_bypass = false;
    juce::int64 m_bypassId = 0, m_modeId = 0, m_dualFormatId = 0, m_peakHoldId = 0;
    int m_lampRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoAnalogueMeter)
};
