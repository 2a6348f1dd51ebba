// The link's framing: frames taken apart however the stream is cut, and headers that claim more
// than the limit or carry another magic refused before their body is read; on the client, such a
// frame from an impostor closes the link with one warning.
#include "CommsManagerTestFixture.h"
#include "FrameReader.h"

using namespace ConnectivityTest;

namespace
{
juce::MemoryBlock Bytes(const std::string& text)
{
    return juce::MemoryBlock(text.data(), text.size());
}

juce::MemoryBlock Header(juce::uint32 magic, juce::uint32 length)
{
    juce::MemoryOutputStream out;
    out.writeInt((int)magic);
    out.writeInt((int)length);
    return out.getMemoryBlock();
}

/** Feeds the stream in pieces of `piece` bytes; the frames, as text. */
std::vector<std::string> ReadInPieces(FrameReader& reader, const juce::MemoryBlock& stream, size_t piece)
{
    std::vector<std::string> frames;
    const auto* bytes = static_cast<const char*>(stream.getData());

    for (size_t at = 0; at < stream.getSize() && reader.GetStatus() == FrameReader::Status::ok; at += piece)
        reader.Feed(bytes + at, juce::jmin(piece, stream.getSize() - at),
                    [&](const juce::MemoryBlock& frame)
                    { frames.push_back(frame.toString().toStdString()); });

    return frames;
}
} // namespace

TEST(FrameReader, TakesFramesApartHoweverTheStreamIsCut)
{
    juce::MemoryOutputStream stream;
    stream << FrameReader::Frame(Bytes("first")) << FrameReader::Frame({}) << FrameReader::Frame(Bytes("x"))
           << FrameReader::Frame(Bytes(std::string(70000, 'y')));
    const std::vector<std::string> expected{"first", "x", std::string(70000, 'y')};

    for (const size_t piece : {size_t(1), size_t(3), size_t(8), size_t(13), size_t(65536), size_t(1) << 20})
    {
        FrameReader reader;
        EXPECT_EQ(ReadInPieces(reader, stream.getMemoryBlock(), piece), expected) << "pieces of " << piece;
        EXPECT_EQ(reader.GetStatus(), FrameReader::Status::ok);
    }
}

TEST(FrameReader, RefusesAHeaderAboveTheLimitOrWithAnotherMagicAndTakesNothingAfter)
{
    struct Case
    {
        const char* name;
        juce::uint32 magic, length;
        FrameReader::Status status;
        const char* description;
    };

    const Case cases[] = {
        {"at the limit", FrameReader::frameMagic, 64, FrameReader::Status::ok, ""},
        {"one above", FrameReader::frameMagic, 65, FrameReader::Status::tooLong,
         "a frame of 65 bytes, above the limit of 64"},
        {"the largest", FrameReader::frameMagic, 0xFFFFFFFF, FrameReader::Status::tooLong,
         "a frame of 4294967295 bytes, above the limit of 64"},
        {"another magic", 0x12345678, 4, FrameReader::Status::wrongMagic,
         "a frame header with an unknown magic number 0x12345678"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameReader reader(64);
        juce::MemoryOutputStream stream;
        stream << Header(c.magic, c.length) << juce::MemoryBlock(juce::jmin(c.length, 64u), true)
               << FrameReader::Frame(Bytes("after"));

        const auto frames = ReadInPieces(reader, stream.getMemoryBlock(), 5);
        EXPECT_EQ(reader.GetStatus(), c.status);
        EXPECT_EQ(reader.DescribeRefusal(), juce::String(c.description));
        EXPECT_EQ(frames.size(), c.status == FrameReader::Status::ok ? 2u : 0u);
    }

    EXPECT_GE(FrameReader::defaultMaxFrameBytes, 1024u * 1024u);
}

using FramedLink = LinkedManagerTest;

TEST_F(FramedLink, AnImpostorsHugeFrameClosesTheLinkWithOneWarning)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    LinkToCore();

    // A header claiming nearly 4 GB, then more bytes than the client would ever read.
    const auto header = Header(FrameReader::frameMagic, 0xFFFFFFF0);
    ASSERT_TRUE(m_core.SendRaw(header.getData(), (int)header.getSize()));
    const std::string filler(100000, 'z');
    m_core.SendRaw(filler.data(), (int)filler.size());

    ASSERT_TRUE(PumpUntil([&] { return !m_manager->HasActiveConnection(); }));
    EXPECT_TRUE(journal.contains("r:lost"));
    EXPECT_EQ(m_log.Count("Refused a frame of 4294967280 bytes"), 1) << m_log.Lines().joinIntoString("\n");
    EXPECT_EQ(m_log.Count("| Closing connection because \"8\""), 1);
}
