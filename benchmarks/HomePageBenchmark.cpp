// Entering the home page again: what the message thread spends when the user comes back home
// from another page, building the home content and its options panel, laying them out at the
// window's size and painting them once. Between entries the image cache lets go of every image
// nobody holds, as it does a few seconds after the home page was left, so a picture that is
// decoded on each visit is decoded on each iteration here. Goal: at most 16.7 ms (one frame).
//
// Counter: "background px" is the number of pixels of the home page's background picture as
// decoded, the memory it holds being four bytes per pixel.

#include "BenchmarkComms.h"
#include "HomePages.h"
#include "PageContext.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUIApplication.h"

#include <BinaryData.h>
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The page's area in the window as it opens: right of the page menu, the options panel beside it.
constexpr int kMenuWidth = 56, kOptionsWidth = 136;
constexpr int kContentWidth = VarnixGUIApplication::MainWindow::kContentWidth - kMenuWidth - kOptionsWidth;
constexpr int kContentHeight = VarnixGUIApplication::MainWindow::kContentHeight;

void HomePageEnterAgainIncludingFirstPaint(benchmark::State& state)
{
    auto& manager = BenchmarkComms::Get();
    juce::Value status(juce::var(VantorOrvo::Authorised));
    const VantorOrvo::PageContext context{manager, VantorOrvoStyleManager::GetInstance(), status};
    const VantorOrvoVmPath root("DataRoot");
    juce::Image frame(juce::Image::ARGB, kOptionsWidth + kContentWidth, kContentHeight, true);

    for (auto _ : state)
    {
        auto page = HomePages::BuildHome(root, context);
        page.optionsPanel->setBounds(0, 0, kOptionsWidth, kContentHeight);
        page.content->setBounds(kOptionsWidth, 0, kContentWidth, kContentHeight);
        {
            juce::Graphics g(frame);
            page.optionsPanel->paintEntireComponent(g, false);
            g.setOrigin(kOptionsWidth, 0);
            page.content->paintEntireComponent(g, false);
        }
        BenchmarkComms::Pump();

        state.PauseTiming();
        page.optionsPanel.reset(); // the panel refers to the content's popups
        page.content.reset();
        BenchmarkComms::Pump();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }

    const auto background =
        juce::ImageCache::getFromMemory(BinaryData::HomeBackground_png, BinaryData::HomeBackground_pngSize);
    state.counters["background px"] = (double)background.getWidth() * background.getHeight();
}
BENCHMARK(HomePageEnterAgainIncludingFirstPaint)->Unit(benchmark::kMillisecond);
} // namespace
