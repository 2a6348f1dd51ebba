// The link's framing: frames taken apart however the stream is cut, and headers that claim more
// than the limit or carry another magic refused before their body is read; on the client, such a
// frame from an impostor closes the link with one warning; a peer that sends faster than its frames
// are handled is held back by its own link; frames that gather for the message thread are handed
// over in order in as few messages as a message's time allows.
#include "CommsManagerTestFixture.h"
#include "FrameReader.h"
#include "FramedConnection.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <numeric>
#include <thread>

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

namespace
{
/** Connects `peer` to `link` over loopback; false when the loopback refuses. */
/** `count` frames as a peer writes them, each a body of `frameBytes` that starts with its number. */
juce::MemoryBlock NumberedFrames(int count, int frameBytes = 4)
{
    juce::MemoryOutputStream stream;
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryOutputStream body;
        body.writeInt(i);
        body.writeRepeatedByte('x', (size_t)frameBytes - 4);
        stream << FrameReader::Frame(body.getMemoryBlock());
    }
    return stream.getMemoryBlock();
}

bool ConnectOverLoopback(FramedConnection& link, juce::StreamingSocket& peer)
{
    juce::StreamingSocket listener;
    if (!listener.createListener(0, "127.0.0.1") || !peer.connect("127.0.0.1", listener.getBoundPort(), 2000))
        return false;
    link.adoptSocket(std::unique_ptr<juce::StreamingSocket>(listener.waitForNextConnection()));
    return true;
}

/** Counts the frames it is handed on the message thread and checks they come in order. */
class CountingLink : public FramedConnection
{
public:
    explicit CountingLink(LinkPoller* poller = nullptr)
        : FramedConnection(true, FrameReader::defaultMaxFrameBytes, poller)
    {
    }
    ~CountingLink() override { disconnect(-1, Notify::no); }

    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock& message) override
    {
        juce::MemoryInputStream in(message, false);
        if (in.readInt() != received)
            outOfOrder = true;
        ++received;
    }

    int received = 0;
    bool outOfOrder = false;
};
} // namespace

TEST(FramedConnection, APeerThatSendsFasterThanFramesAreHandledIsHeldBackAndLosesNothing)
{
    // Far more than the link's socket buffers hold: many small frames (held back by their count)
    // and fewer large ones (held back by their bytes), numbered.
    struct Case
    {
        int frames;
        int frameBytes;
    };
    for (const auto c : {Case{40000, 1024}, Case{400, 256 * 1024}})
    {
        SCOPED_TRACE(c.frameBytes);
        juce::StreamingSocket peer;
        CountingLink link;
        ASSERT_TRUE(ConnectOverLoopback(link, peer));

        const auto stream = NumberedFrames(c.frames, c.frameBytes);
        const auto* bytes = static_cast<const char*>(stream.getData());
        size_t sent = 0;
        const auto sendWhatFits = [&]
        {
            while (sent < stream.getSize())
            {
                const auto n = ::send(peer.getRawSocketHandle(), bytes + sent, stream.getSize() - sent,
                                      MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += (size_t)n;
            }
        };

        // While the message thread handles nothing, the link stops reading: the peer gets stuck with
        // most of it unsent (without the pause the link would read everything into the message queue).
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        for (auto lastProgress = juce::Time::getMillisecondCounter();
             juce::Time::getMillisecondCounter() - lastProgress < 300 &&
             juce::Time::getMillisecondCounter() < deadline;)
        {
            const auto before = sent;
            sendWhatFits();
            if (sent != before)
                lastProgress = juce::Time::getMillisecondCounter();
            juce::Thread::sleep(5);
        }
        EXPECT_LT(sent, stream.getSize() / 4);
        EXPECT_EQ(link.received, 0);

        // Once the message thread takes frames again, everything arrives, in order.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                sendWhatFits();
                return link.received == c.frames;
            },
            30000))
            << link.received;
        EXPECT_FALSE(link.outOfOrder);
    }
}

TEST(FramedConnection, ALinkReadByAPollerIsReadAgainAsSoonAsWhatHeldItBackIsHandled)
{
    // A poller that would look at a held-back link again only after a minute: the link says it
    // wants to read once the message thread has handled what held it back, or the rest of a
    // stream many reads long never comes in time.
    LinkPoller poller(60000);
    juce::StreamingSocket peer;
    CountingLink link(&poller);
    ASSERT_TRUE(ConnectOverLoopback(link, peer));

    const int frames = 40000;
    const auto stream = NumberedFrames(frames);
    const auto* bytes = static_cast<const char*>(stream.getData());
    size_t sent = 0;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            while (sent < stream.getSize())
            {
                const auto n = ::send(peer.getRawSocketHandle(), bytes + sent, stream.getSize() - sent,
                                      MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += (size_t)n;
            }
            return link.received == frames;
        },
        10000))
        << link.received;
    EXPECT_FALSE(link.outOfOrder);
}

TEST(FramedConnection, WritesNeverWaitForAPeerThatDoesNotReadAndArriveWholeOnceItDoes)
{
    // The client's message thread writes through the link: a peer that stops reading (a stalled
    // core) must not stall it. What the socket does not take waits and goes out as the peer reads;
    // past the bound a write fails instead of holding ever more.
    juce::StreamingSocket peer;
    CountingLink link;
    ASSERT_TRUE(ConnectOverLoopback(link, peer));

    constexpr int frames = 12000, frameBytes = 1024; // far more than the socket buffers hold
    juce::MemoryOutputStream expected;

    // A write that waited for the peer would wait for ever, since the peer reads nothing until
    // the writes are done: a watchdog that finds them still going after a time no loaded
    // machine needs reads the peer to let them end, and the test fails.
    std::atomic<bool> writesDone{false}, writesWaited{false};
    std::thread watchdog(
        [&]
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 60000;
            while (!writesDone && juce::Time::getMillisecondCounter() < deadline)
                juce::Thread::sleep(20);
            std::vector<char> discard(65536);
            while (!writesDone)
            {
                writesWaited = true;
                if (peer.waitUntilReady(true, 100) > 0)
                    ::recv(peer.getRawSocketHandle(), discard.data(), discard.size(), MSG_DONTWAIT);
            }
        });
    bool allSent = true;
    for (int i = 0; i < frames && allSent; ++i)
    {
        juce::MemoryOutputStream body;
        body.writeInt(i);
        body.writeRepeatedByte('y', (size_t)frameBytes - 4);
        expected << FrameReader::Frame(body.getMemoryBlock());
        allSent = link.sendMessage(body.getMemoryBlock());
    }
    writesDone = true;
    watchdog.join();
    ASSERT_FALSE(writesWaited) << "a write waited for the peer";
    ASSERT_TRUE(allSent);

    const juce::MemoryBlock tooMuch(FramedConnection::maxBytesUnwritten, true);
    EXPECT_FALSE(link.sendMessage(tooMuch)) << "past the bound the write fails";

    // The peer reads: everything written arrives, whole and in order.
    juce::MemoryBlock received;
    std::vector<char> buffer(65536);
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (received.getSize() < expected.getDataSize() && juce::Time::getMillisecondCounter() < deadline)
    {
        if (peer.waitUntilReady(true, 100) <= 0)
            continue;
        const auto n = ::recv(peer.getRawSocketHandle(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n <= 0)
            break;
        received.append(buffer.data(), (size_t)n);
    }
    EXPECT_TRUE(received == expected.getMemoryBlock());
}

namespace
{
/** Records the frames it is handed, and where among them a message posted by the test ran. */
class SlowLink : public FramedConnection
{
public:
    ~SlowLink() override { disconnect(-1, Notify::no); }

    void connectionMade() override { made = true; }
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock& message) override
    {
        juce::MemoryInputStream in(message, false);
        order.push_back(in.readInt());
        // A listener that takes its time: many of them are more than one message may hold.
        juce::Thread::sleep(2);
    }

    bool made = false;
    std::vector<int> order;
};

/** Bytes the link's socket has taken in and its reader not read yet. */
int UnreadBytes(juce::StreamingSocket& socket)
{
    int unread = 0;
    ::ioctl(socket.getRawSocketHandle(), FIONREAD, &unread);
    return unread;
}
} // namespace

TEST(FramedConnection, FramesReadWhileADeliveryWaitsJoinItInOrderAndALongOneLetsOthersRunBetween)
{
    juce::StreamingSocket peer;
    SlowLink link;
    ASSERT_TRUE(ConnectOverLoopback(link, peer));

    // The link's "made" waits for the message thread; a message posted now comes after it, and
    // the frames read meanwhile join the delivery that waits: they come before this message
    // (one message each would come after it), up to what one message may take.
    int framesBeforeMarker = -1;
    juce::MessageManager::callAsync([&] { framesBeforeMarker = (int)link.order.size(); });

    constexpr int frames = 60;
    const auto stream = NumberedFrames(frames);
    ASSERT_EQ(peer.write(stream.getData(), (int)stream.getSize()), (int)stream.getSize());

    // Everything read (the reader posts what it reads at once), nothing handled yet.
    juce::Thread::sleep(50);
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (UnreadBytes(*link.getSocket()) > 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(5);
    juce::Thread::sleep(200);
    ASSERT_TRUE(link.order.empty());

    ASSERT_TRUE(PumpUntil([&] { return (int)link.order.size() == frames; }));
    EXPECT_TRUE(link.made);
    std::vector<int> expected(frames);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(link.order, expected);
    // 2 ms a frame: one message delivers a few before the rest waits behind the test's message.
    EXPECT_GE(framesBeforeMarker, 1);
    EXPECT_LT(framesBeforeMarker, frames / 2);
}
