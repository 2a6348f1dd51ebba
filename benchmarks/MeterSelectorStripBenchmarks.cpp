// The meter plug-in panel's selector strip, painted in software as a window's backing store
// would be.
//
// - SelectorStripRepaint: the 508 x 80 strip with eight selectors (one selected, one bypassed on
//   the selected track, one under the mouse) repainted whole; goal at most 0.3 ms and no
//   allocation. The strip keeps one picture of its sockets and selectors, so a repaint with
//   nothing changed copies it: "allocs/strip repaint" counts what that repaint allocates. The
//   software renderer allocates for any child painted (the saved state its origin is set in, and
//   the state stack's storage when that stack was empty) and for any picture drawn (an edge
//   table clip region, its table, and a rectangle list grown and shrunk again), so six remain
//   that the strip cannot avoid. "... after a hover change" is the repaint that follows the mouse
//   entering or leaving a selector, which paints that selector into the picture again.
// - SelectorCount: the count going 0 -> 8 (eight selectors built, forty leaves subscribed, kinds
//   and names answered) and back to 0; goal a share of the column's 8 ms.

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "MeterPluginPanel.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Vantor::ZelProperties;

const juce::String kPage = "DataRoot.PluginMixer";
const char* const kNames[] = {"Drum Bus", "Mix Bus",   "Lead Vocal", "Dialogue Stem",
                              "Bass DI",  "Overheads", "Strings",    "Printmaster"};

template <typename Message>
void Send(PacketListener& listener, const juce::String& path, const Message& message)
{
    TargetedPayload payload(VantorTargetHash(path));
    payload.m_type = PayloadValueChanged;
    const auto body = message.SerializeAsString();
    payload.m_body.replaceAll(body.data(), body.size());
    listener.ProcessPayload(payload);
}

template <typename Message, typename Value> Message Make(Value value)
{
    Message message;
    message.set_m_value(value);
    return message;
}

struct Panel
{
    Panel()
    {
        panel = std::make_unique<MeterPluginPanel>(context, VantorOrvoVmPath(kPage));
        panel->setBounds(0, 0, 508, MeterPluginPanel::kFullHeight);
        panel->setVisible(true);
    }

    void Fill(int count)
    {
        Send(*panel, kPage + ".NumMeterPluginThumbnailSlots", Make<ZelProperty_Int32>(count));
        for (int i = 0; i < panel->GetNumSelectorButtons(); ++i)
        {
            auto& button = *panel->GetSelectorButton(i);
            const auto slot = button.GetSlotPath().GetPath();
            Send(button, slot + ".PluginType.EnumValue",
                 Make<ZelProperty_AssignerRegularity>((AssignerRegularity)(i % 2 == 0 ? 105 : 139)));
            Send(button, slot + ".HostTrackName.StringDisplay",
                 Make<ZelProperty_String>(std::string(kNames[i % 8])));
        }
    }

    VantorOrvo::PageContext context{BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
                                    juce::Value(juce::var(VantorOrvo::Authorised))};
    std::unique_ptr<MeterPluginPanel> panel;
};

void SelectorStripRepaint(benchmark::State& state)
{
    Panel p;
    p.Fill(8);
    auto& selected = *p.panel->GetSelectorButton(1);
    Send(selected, selected.GetSlotPath().GetPath() + ".IsSelected.BoolLedState",
         Make<ZelProperty_Boolean>(true));
    auto& bypassed = *p.panel->GetSelectorButton(2);
    for (const auto* leaf : {".IsTrackSelected.BoolLedState", ".Bypass.BoolLedState"})
        Send(bypassed, bypassed.GetSlotPath().GetPath() + leaf, Make<ZelProperty_Boolean>(true));
    auto& hovered = *p.panel->GetSelectorButton(3);
    const juce::MouseEvent enter(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &hovered, &hovered, juce::Time(), {}, juce::Time(), 0, false);
    hovered.mouseEnter(enter);

    const auto strip = MeterPluginPanel::kStripPictureBounds;
    juce::Image image(juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
    // The image is the strip's area of the backing store, so it clips the panel to the strip.
    juce::Graphics g(image);
    g.setOrigin(-strip.getPosition());

    const auto paintStrip = [&] { p.panel->paintEntireComponent(g, false); };
    paintStrip(); // glyphs cached

    BenchmarkComms::Stopwatch watch, changedWatch;
    long long allocations = 0, changedAllocations = 0;
    bool over = true;
    for (auto _ : state)
    {
        const auto before = AllocationCountOnThisThread();
        watch.Time(paintStrip);
        allocations += AllocationCountOnThisThread() - before;

        over = !over;
        if (over)
            hovered.mouseEnter(enter);
        else
            hovered.mouseExit(enter);
        const auto beforeChanged = AllocationCountOnThisThread();
        changedWatch.Time(paintStrip);
        changedAllocations += AllocationCountOnThisThread() - beforeChanged;
    }
    const auto n = (double)state.iterations();
    state.counters["ms/strip repaint"] = watch.Seconds() / n * 1000.0;
    state.counters["allocs/strip repaint"] = (double)allocations / n;
    state.counters["ms/strip repaint after a hover change"] = changedWatch.Seconds() / n * 1000.0;
    state.counters["allocs/strip repaint after a hover change"] = (double)changedAllocations / n;
}
BENCHMARK(SelectorStripRepaint)->Unit(benchmark::kMillisecond);

void SelectorCount(benchmark::State& state)
{
    Panel p;
    BenchmarkComms::Stopwatch up, down;
    for (auto _ : state)
    {
        up.Time([&] { p.Fill(8); });
        down.Time([&] { p.Fill(0); });
    }
    const auto n = (double)state.iterations();
    state.counters["ms 0->8"] = up.Seconds() / n * 1000.0;
    state.counters["ms 8->0"] = down.Seconds() / n * 1000.0;
}
BENCHMARK(SelectorCount)->Unit(benchmark::kMillisecond);
} // namespace
