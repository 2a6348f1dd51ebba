#pragma once

// The plug-in mixer's strip grid as the page holds it, for the benchmarks that
// build it at mixer scale: the real grid with real strip parts and placeholders,
// on a comms double that answers every subscription with the stand-in core's value.

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "ChannelMixer.h"
#include "MeterDataDistributor.h"
#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

#include <memory>
#include <utility>

namespace BenchmarkGrid
{
inline const juce::String kMixer = "DataRoot.PluginMixer";
/** The grid's size beside the page's centre column. */
constexpr int kGridWidth = 1920 - 56, kGridHeight = 1080;

/** The distributor every meter reads, fed by the benchmarks' datagram drain: made once for the
    whole run, whichever benchmark asks first. */
inline void EnsureMeterDistributor()
{
    static const bool made = []
    {
        auto& manager = BenchmarkComms::Get();
        auto* distributor = MeterDataDistributor::CreateInstance(manager);
        manager.RegisterForMeterData(distributor, meterTarget,
                                     Vantor::ZelProperties::GMG_NativeChannelStripPlugin);
        return true;
    }();
    juce::ignoreUnused(made);
}

/** The grid as the page holds it, its strips built as the page's timer would. */
struct GridBench
{
    explicit GridBench(int slots)
    {
        m_overlay.setSize(1920, 1080);
        const VantorOrvo::PageContext context{m_comms, VantorOrvoStyleManager::GetInstance(),
                                              juce::Value(juce::var(VantorOrvo::Authorised)), &m_overlay,
                                              nullptr};
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1920, 1080);
        m_grid = std::make_unique<ChannelMixer>("DataRoot", context, settings);
        m_grid->setBounds(0, 0, kGridWidth, kGridHeight);
        m_grid->setVisible(true);
        m_grid->RegisterChildren();
        m_grid->SetSlotCount(slots);
        m_comms.DispatchAnswers();
        BenchmarkComms::Pump();
    }

    ~GridBench()
    {
        m_grid->DeregisterChildren();
        m_grid.reset();
    }

    /** One tick of the page's build timer; returns the seconds of the build and of the answers. */
    std::pair<double, double> AddStrip()
    {
        BenchmarkComms::Stopwatch build, answers;
        build.Time([&] { m_grid->BuildStrip(m_grid->GetMiddleParts().size()); });
        answers.Time([&] { m_comms.DispatchAnswers(); });
        return {build.Seconds(), answers.Seconds()};
    }

    void Send(const juce::String& leaf, bool value)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        message.set_m_value(value);
        m_comms.Send(kMixer + "." + leaf, message);
    }

    BenchmarkComms::AnsweringManager m_comms;
    juce::Component m_overlay;
    std::unique_ptr<ChannelMixer> m_grid;
};
} // namespace BenchmarkGrid
