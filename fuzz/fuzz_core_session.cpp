// The stand-in core's session on an arbitrary stream from a client: the stream
// is taken apart into frames and each frame handed to a session as if it came
// over the link, so the packet reading, the session's handling of every
// payload type and, behind it, the property codec and the studio's value
// setting all see the input. The session has no link, so its first write
// fails and ends it, as a client that went away would.
#include "ClientSession.h"
#include "DefaultStudioData.h"
#include "FrameReader.h"
#include "PropertyCodec.h"

#include <cstdint>
#include <cstdlib>

namespace
{
using namespace VantorOrvoCore;

/** The studio a session works on, built once, before the first input, so that no input's time
    includes loading it. Each input gets a session of its own on the shared studio, as a running
    core's clients do: what one input stores, the next sees, since a fresh copy of the studio for
    every input costs as much as a thousand inputs. */
class FuzzHost : public ClientSession::Host
{
public:
    FuzzHost()
    {
        if (m_studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).failed())
            std::abort();
    }

    StudioModel& GetStudio() override { return m_studio; }

    juce::Result ApplyClientValue(const juce::String& path, const void* data, size_t size,
                                  juce::StringArray& changedPaths) override
    {
        if (const auto* leaf = m_studio.FindLeaf(path); leaf != nullptr && leaf->messageType.isNotEmpty())
        {
            juce::var value;
            if (auto result = PropertyCodec::Decode(leaf->messageType, data, size, value); result.failed())
                return result;
        }
        return m_studio.SetValueFromBody(path, data, size, changedPaths);
    }

    CommandOutcome ApplyClientCommand(const juce::String& commandPath) override
    {
        return m_studio.InvokeCommand(commandPath);
    }

    void OnStudioChanged(const juce::StringArray&, const juce::StringArray&) override {}
    void OnClientAuthorised(ClientSession&) override {}
    void OnMeterDataRequested(ClientSession&, int) override {}
    void OnSessionEnded(ClientSession&) override {}

private:
    StudioModel m_studio;
};

FuzzHost* host = nullptr;
CoreLog* sessionLog = nullptr;
} // namespace

// The entry points the fuzzing engine calls; declared for the engine, which has no header for them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static FuzzHost built;
    static CoreLog nowhere(juce::File("/dev/null"));
    host = &built;
    sessionLog = &nowhere;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ClientSession session(*host, *sessionLog, 1, 0);
    auto& link = static_cast<FramedConnection&>(session);
    FrameReader reader;
    reader.Feed(data, size, [&](const juce::MemoryBlock& frame) { link.messageReceived(frame); });
    return 0;
}
