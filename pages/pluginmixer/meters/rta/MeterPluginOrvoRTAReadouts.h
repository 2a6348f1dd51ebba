#pragma once

#include "FittedLabelLookAndFeel.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The text strip above the analyser bars: the name, current level ("now") and
    held maximum ("max") of one band, from the text analyser data. While the
    pointer is over a band the strip shows that band in the pointer colours,
    otherwise the band the core has selected in the selection colours. The
    two band values refer to the graph's value sources. */
class MeterPluginOrvoRTAReadouts : public juce::Component,
                                   public juce::Value::Listener,
                                   public MeterPluginsOrvoDataListener
{
public:
    static constexpr int kNumBands = 31;

    enum LabelIndex
    {
        SelectedName = 0,
        SelectedNow,
        SelectedMax,
        SelectedNowCaption,
        SelectedMaxCaption,
        PointerName,
        PointerNow,
        PointerMax,
        PointerNowCaption,
        PointerMaxCaption,
        NumLabels
    };

    MeterPluginOrvoRTAReadouts(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot,
                               const juce::Value& selectedBand, const juce::Value& bandUnderPointer);
    ~MeterPluginOrvoRTAReadouts() override;

    void resized() override;
    void valueChanged(juce::Value& value) override;
    void OnDataChange() override;

    void UpdateSelectedCurrentLabel();
    void UpdateSelectedMaxLabel();
    void UpdateMouseoverCurrentLabel();
    void UpdateMouseoverMaxLabel();
    void UpdateMouseoverNameLabel();

    /** A level as shown: one decimal and " dBFS", or "-inf dBFS" below -120 dBFS and for NaN. */
    static juce::String ValueText(float level);

    juce::Label& GetLabel(LabelIndex index) noexcept { return *m_labels[(size_t)index]; }

private:
    static bool IsBand(int band) noexcept { return band >= 1 && band <= kNumBands; }
    void ShowLevel(LabelIndex label, int band, const std::array<float, kNumBands>& levels,
                   bool dashesWithoutBand);

    FittedLabelLookAndFeel m_look{2.0f};
    juce::Font m_regularFont;
    juce::Font m_boldFont;
    juce::Value m_selectedBand;
    juce::Value m_bandUnderPointer;
    std::array<float, kNumBands> m_nowLevels{};
    std::array<float, kNumBands> m_maxLevels{};
    std::array<std::unique_ptr<juce::Label>, NumLabels> m_labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoRTAReadouts)
};
