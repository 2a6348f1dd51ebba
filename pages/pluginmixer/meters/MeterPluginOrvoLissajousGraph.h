#pragma once

#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "VantorOrvoCommsManager.h"

#include <array>

/** The stereo goniometer of the overview page: a diamond of 17113 pixels whose
    intensities the core sends in chunks. Each chunk is written into the image
    as it arrives (a deferred write would lose all but the last chunk); the
    graph repaints once per completed frame. */
class MeterPluginOrvoLissajousGraph : public juce::Component, public MeterPluginsOrvoDataListener
{
public:
    static constexpr int kImageSize = 185;
    static constexpr int kCentre = 92;
    static constexpr int kPixelCount = 17113;

    MeterPluginOrvoLissajousGraph(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
                                  int slot);
    ~MeterPluginOrvoLissajousGraph() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void OnDataChange() override;

    /** The column and row of the k-th pixel of the diamond. */
    static juce::Point<int> PixelOf(int k);

    /** The colour an intensity is written as: NaN reads as 0, others are clamped to 0..1. */
    static juce::PixelARGB ColourFor(float intensity);

    const juce::Image& GetImage() const noexcept { return m_image; }
    int GetFrameRepaintCount() const noexcept { return m_frameRepaints; }
    const juce::Path& GetInnerAxes() const noexcept { return m_innerAxes; }

private:
    juce::Image m_image;
    juce::Path m_outline;
    juce::Path m_outerAxes;
    juce::Path m_innerAxes;
    int m_frameRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoLissajousGraph)
};
