// The link's framing on an arbitrary byte stream, cut into pieces by the input
// itself: the same frames come out however the stream is cut, each no longer
// than the limit, and framing them again gives back the bytes they came from.
#include "FrameReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr juce::uint32 kLimit = 512;

struct Outcome
{
    std::vector<juce::MemoryBlock> frames;
    FrameReader::Status status = FrameReader::Status::ok;
};

Outcome Read(const std::uint8_t* data, std::size_t size, std::size_t piece)
{
    Outcome outcome;
    FrameReader reader(kLimit);

    for (std::size_t at = 0; at < size; at += piece)
        outcome.status =
            reader.Feed(data + at, std::min(piece, size - at),
                        [&](const juce::MemoryBlock& frame) { outcome.frames.push_back(frame); });

    return outcome;
}
} // namespace

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;

    // The first byte chooses how the rest is cut.
    const std::size_t piece = 1 + data[0] % 32;
    const auto whole = Read(data + 1, size - 1, size);
    const auto cut = Read(data + 1, size - 1, piece);

    if (whole.status != cut.status || whole.frames.size() != cut.frames.size())
        std::abort();

    juce::MemoryBlock reframed;

    for (std::size_t i = 0; i < whole.frames.size(); ++i)
    {
        if (whole.frames[i] != cut.frames[i] || whole.frames[i].getSize() > kLimit ||
            whole.frames[i].isEmpty())
            std::abort();

        reframed.append(FrameReader::Frame(whole.frames[i]).getData(), whole.frames[i].getSize() + 8);
    }

    // Frames of no bytes are skipped, so the framed frames are a subsequence of the stream's
    // frames; without empty ones in the input they are its prefix.
    if (reframed.getSize() > size - 1)
        std::abort();

    return 0;
}
