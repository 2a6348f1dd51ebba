// Loading a profile near the size limit into the stand-in core's default studio: the page's own
// profile, followed by settings of the three layer targets, each changing them again, to just
// under 1 MiB (some 10,000 settings, each of which sets off the page's rules). The core's message
// thread does this between two heartbeats, so the time is how long every client waits (goal: at
// most 250 ms). The "settings" counter is the number of settings the file holds.

#include "CoreLog.h"
#include "DefaultStudioData.h"
#include "ProfileFiles.h"
#include "StudioModel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace VantorOrvoCore;

const juce::String kNode = "DataRoot.TalonPage.SaveLoad";

void LoadNearLimitProfile(benchmark::State& state)
{
    StudioModel studio;
    if (auto result = studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile); result.failed())
    {
        state.SkipWithError(result.getErrorMessage().toRawUTF8());
        return;
    }
    juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    folder.createDirectory();
    CoreLog log(folder.getChildFile("core.log"));
    ProfileFiles profiles(studio, log, folder);

    const auto file = folder.getChildFile("large.xml");
    juce::StringArray changed;
    profiles.TakeClientValue(kNode + ".SaveAsPath.StringDisplay", file.getFullPathName(), changed);
    const auto saved = file.loadFileAsString();
    juce::MemoryOutputStream grown;
    grown << saved.upToLastOccurrenceOf("</VantorOrvoProfile>", false, false);
    const int targets[] = {1, 2, 4};
    for (int round = 0; grown.getDataSize() + 200 < static_cast<size_t>(ProfileFiles::kMaxProfileBytes);
         ++round)
        for (int layer = 0; layer < 3; ++layer)
            grown << "<Setting path=\"DataRoot.TalonPage.LayerHeaders[" << layer
                  << "].LayeringTargetSelection.EnumValue\" value=\"" << targets[(layer + round) % 3]
                  << "\"/>\n";
    grown << "</VantorOrvoProfile>\n";
    file.replaceWithData(grown.getData(), grown.getDataSize());

    for (auto _ : state)
    {
        changed.clear();
        profiles.TakeClientValue(kNode + ".LoadNewPath.StringDisplay", file.getFullPathName(), changed);
        benchmark::DoNotOptimize(changed.size());
    }

    const auto error = studio.FindLeaf(kNode + ".ErrorFeedback.StringDisplay")->value.toString();
    if (error.isNotEmpty())
        state.SkipWithError(error.toRawUTF8());
    const auto text = grown.toString();
    int count = 0;
    for (auto at = text.indexOf("<Setting "); at >= 0; at = text.indexOf(at + 1, "<Setting "))
        ++count;
    state.counters["settings"] = count;
    folder.deleteRecursively();
}
} // namespace

BENCHMARK(LoadNearLimitProfile)->Unit(benchmark::kMillisecond)->Iterations(3);
