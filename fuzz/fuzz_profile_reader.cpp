// The stand-in core's profile loading on an arbitrary file: the input's first byte picks one of
// the default studio's profiles ('A' Talon, 'B' its MIDI CC pages, 'C' Spire, 'D' Brisa,
// 'E' Mistral, and every byte modulo five alike), the rest is written where a client names a
// profile to load and that profile loads it, so the nesting check, the XML and JSON readers, the
// checks of every setting and, for a file that passes them, the storing of its values all see the
// input. Files up to the size limit.
#include "DefaultStudioData.h"
#include "ProfileFiles.h"
#include "StudioModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace
{
using namespace VantorOrvoCore;

const char* const kProfileNodes[] = {"DataRoot.TalonPage.SaveLoad", "DataRoot.TalonPage.MidiCcSaveLoad",
                                     "DataRoot.SpirePage.SaveLoad", "DataRoot.BrisaPage.SaveLoad",
                                     "DataRoot.MistralPage.SaveLoad"};

/** Every input is written to a file: in memory where the system offers a folder there, since
    on a disk the writing costs more than the loading. */
juce::File ScratchFolder()
{
    const juce::File memory("/dev/shm");
    const auto parent =
        memory.isDirectory() ? memory : juce::File::getSpecialLocation(juce::File::tempDirectory);
    return parent.getNonexistentChildFile("fuzz_profile_reader", "", false);
}

/** Built once, before the first input, so that no input's time includes loading the studio.
    The inputs share it: a profile that loads leaves its values for the next input, since a
    fresh copy of the studio for every input costs as much as a hundred inputs. */
struct Fixture
{
    Fixture()
    {
        if (studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).failed())
            std::abort();
        folder.createDirectory();
        profiles = std::make_unique<ProfileFiles>(studio, log, folder);
    }

    ~Fixture() { folder.deleteRecursively(); }

    juce::File folder = ScratchFolder();
    juce::File file = folder.getChildFile("input.xml");
    CoreLog log{juce::File("/dev/null")};
    StudioModel studio;
    std::unique_ptr<ProfileFiles> profiles;
};

Fixture* fixture = nullptr;
} // namespace

// The entry points the fuzzing engine calls; declared for the engine, which has no header for them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Fixture built;
    fixture = &built;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const juce::String node = kProfileNodes[data[0] % std::size(kProfileNodes)];

    // Written in place and not synced: the framework's file streams sync on every flush, which
    // would cost more than most inputs.
    auto* out = std::fopen(fixture->file.getFullPathName().toRawUTF8(), "wb");
    if (out == nullptr)
        return 0;
    const auto written = std::fwrite(data + 1, 1, size - 1, out);
    if (std::fclose(out) != 0 || written != size - 1)
        return 0;

    juce::StringArray changed;
    fixture->profiles->TakeClientValue(node + ".LoadNewPath.StringDisplay", fixture->file.getFullPathName(),
                                       changed);
    fixture->profiles->Tick(0, changed);
    return 0;
}
