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
} // namespace

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzHost host;
    static CoreLog log(juce::File("/dev/null"));

    ClientSession session(host, log, 1, 0);
    auto& link = static_cast<FramedConnection&>(session);
    FrameReader reader;
    reader.Feed(data, size, [&](const juce::MemoryBlock& frame) { link.messageReceived(frame); });
    return 0;
}
