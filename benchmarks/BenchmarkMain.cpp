// Common main of the benchmarks: the framework's message manager and
// process-wide services exist for the whole run, as in the program, and the
// program's own typefaces are registered before anything is built, as the
// program does at start-up: without them every font falls back to the
// system's default, whose look-up costs what the program never pays. The
// system's stand-in typeface is looked up before anything is built, as the
// program looks it up before it opens its window. Components
// without a look of their own draw through the program's default look, as there.
#include "FreedMemory.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUIApplication.h"
#include "VarnixLookAndFeel.h"
#include "WindowManagerAtoms.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv)
{
    // The allocator is set up as the program sets it up: what memory figures show depends on it.
    Vantor::FreedMemory::SetUpAllocator();
    // Benchmarks that put components on screen need the window-manager atoms on a bare X server.
    const WindowManagerAtoms atoms;
    juce::ScopedJuceInitialiser_GUI juce;
    VarnixGUIApplication::RegisterFonts();
    VantorOrvoStyleManager::PrepareFallbackTypeface();
    VarnixLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    benchmark::Initialize(&argc, argv);

    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    return 0;
}
