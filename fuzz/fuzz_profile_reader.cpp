// The stand-in core's profile loading on an arbitrary file: the input is written where a client
// names a profile to load, and each profile of the default studio loads it, so the nesting check,
// the XML and JSON readers, the checks of every setting and, for a file that passes them, the
// storing of its values all see the input. Files up to the size limit.
#include "DefaultStudioData.h"
#include "ProfileFiles.h"
#include "StudioModel.h"

#include <cstdint>
#include <cstdlib>

namespace
{
using namespace VantorOrvoCore;

const char* const kProfileNodes[] = {"DataRoot.TalonPage.SaveLoad", "DataRoot.TalonPage.MidiCcSaveLoad",
                                     "DataRoot.SpirePage.SaveLoad", "DataRoot.BrisaPage.SaveLoad",
                                     "DataRoot.MistralPage.SaveLoad"};

struct Fixture
{
    Fixture()
    {
        if (studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).failed())
            std::abort();
        folder.createDirectory();
        profiles = std::make_unique<ProfileFiles>(studio, log, folder);
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("fuzz_profile_reader", "", false);
    juce::File file = folder.getChildFile("input.xml");
    CoreLog log{juce::File("/dev/null")};
    StudioModel studio;
    std::unique_ptr<ProfileFiles> profiles;
};
} // namespace

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fixture fixture;
    if (!fixture.file.replaceWithData(data, size))
        return 0;

    for (const auto* node : kProfileNodes)
    {
        juce::StringArray changed;
        fixture.profiles->TakeClientValue(juce::String(node) + ".LoadNewPath.StringDisplay",
                                          fixture.file.getFullPathName(), changed);
        fixture.profiles->Tick(0, changed);
    }
    return 0;
}
