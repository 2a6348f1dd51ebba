// A core session in this process, linked over loopback to a bare socket the test reads itself:
// what the session writes, and when, shows on that socket while the session still works.
#include "ClientSession.h"
#include "CorePackets.h"
#include "FrameReader.h"
#include "LinkPoller.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"
#include "TestMessagePump.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <memory>
#include <vector>

using VantorOrvoCore::ClientSession;
using VantorOrvoCore::CorePackets;
using VantorOrvoCore::StudioModel;

namespace
{
constexpr int kLeaves = 30;
// Each answer is a little over 2 KB, so that a read's answers pass the write limit after a few.
const juce::String kValueText = juce::String::repeatedString("v", 2000);

juce::String LeafPath(int i)
{
    return "DataRoot.Strip" + juce::String(i) + ".Name";
}

juce::String StudioWithLeaves()
{
    juce::String nodes;
    for (int i = 0; i < kLeaves; ++i)
        nodes << (i > 0 ? "," : "") << R"({"path": "DataRoot.Strip)" << i
              << R"(", "leaves": {"Name": ["ZelProperty_String", ")" << kValueText << i << R"("]}})";
    return R"({"studio": "session", "nodes": [)" + nodes + "]}";
}

/** The bytes the session's answer to a subscription of `path` is on the link. */
std::vector<juce::uint8> AnswerFrame(const StudioModel& studio, const juce::String& path)
{
    juce::MemoryBlock body;
    EXPECT_TRUE(studio.EncodeLeaf(path, body).wasOk());
    const auto frame =
        FrameReader::Frame(CorePackets::Build(PayloadValueChanged, VantorTargetHash(path), body, 1));
    const auto* bytes = static_cast<const juce::uint8*>(frame.getData());
    return {bytes, bytes + frame.getSize()};
}

juce::MemoryBlock SubscribeFrame(const juce::String& path)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
    message->set_m_value(path.toStdString());
    return FrameReader::Frame(
        CorePackets::Build(PayloadSubscribe, VantorTargetHash(path), std::move(message)));
}

int BytesWaitingOn(int socket)
{
    int waiting = 0;
    return ::ioctl(socket, FIONREAD, &waiting) == 0 ? waiting : -1;
}

/** The host of one session: a studio, and a note of what had reached the client when each
    subscription was about to be answered. */
class OneSessionHost : public ClientSession::Host
{
public:
    explicit OneSessionHost(const juce::String& studioJson) { m_studio.LoadFromJson(studioJson); }

    StudioModel& GetStudio() override { return m_studio; }
    juce::Result ApplyClientValue(const juce::String&, const void*, size_t, juce::StringArray&) override
    {
        return juce::Result::ok();
    }
    VantorOrvoCore::CommandOutcome ApplyClientCommand(const juce::String&) override { return {}; }
    void OnStudioChanged(const juce::StringArray&, const juce::StringArray&) override {}
    void OnClientAuthorised(ClientSession&) override {}
    void OnMeterDataRequested(ClientSession&, int) override {}
    void OnSessionEnded(ClientSession&) override {}
    void OnLeafSubscribed(const juce::String&) override
    {
        arrivedBeforeAnswer.push_back(BytesWaitingOn(clientSocket));
    }

    int clientSocket = -1;
    std::vector<int> arrivedBeforeAnswer;

private:
    StudioModel m_studio;
};

class ClientSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_host.GetStudio().FindLeaf(LeafPath(0)), nullptr);
        ASSERT_TRUE(m_listener.createListener(0, "127.0.0.1"));
        ASSERT_TRUE(m_client.connect("127.0.0.1", m_listener.getBoundPort(), 2000));
        std::unique_ptr<juce::StreamingSocket> accepted(m_listener.waitForNextConnection());
        ASSERT_NE(accepted, nullptr);
        // Room for every answer at once on both ends: what the session writes is on the client's
        // socket when the write returns.
        const int room = 1 << 20;
        ::setsockopt(accepted->getRawSocketHandle(), SOL_SOCKET, SO_SNDBUF, &room, sizeof(room));
        ::setsockopt(m_client.getRawSocketHandle(), SOL_SOCKET, SO_RCVBUF, &room, sizeof(room));
        m_host.clientSocket = m_client.getRawSocketHandle();
        m_session = std::make_unique<ClientSession>(m_host, m_log, 1, 0, &m_poller);
        m_session->adoptSocket(std::move(accepted));
    }

    void TearDown() override { m_session.reset(); }

    /** Everything the session has written, once `size` bytes have come (or the wait ended). */
    std::vector<juce::uint8> ReadFromSession(size_t size)
    {
        std::vector<juce::uint8> received;
        TestMessagePump::RunUntil(
            [&]
            {
                juce::uint8 buffer[65536];
                while (BytesWaitingOn(m_client.getRawSocketHandle()) > 0)
                {
                    const auto got =
                        ::recv(m_client.getRawSocketHandle(), buffer, sizeof(buffer), MSG_DONTWAIT);
                    if (got <= 0)
                        break;
                    received.insert(received.end(), buffer, buffer + got);
                }
                return received.size() >= size;
            },
            5000);
        return received;
    }

    OneSessionHost m_host{StudioWithLeaves()};
    VantorOrvoCore::CoreLog m_log{juce::File()};
    LinkPoller m_poller;
    juce::StreamingSocket m_listener, m_client;
    std::unique_ptr<ClientSession> m_session;
};
} // namespace

TEST_F(ClientSessionTest, AnswersTheSubscriptionsOfOneReadInOrderWritingAsTheyPassTheWriteLimit)
{
    // Every subscription in one write of the client's: the core reads them at once.
    juce::MemoryBlock subscriptions;
    std::vector<juce::uint8> expected;
    std::vector<size_t> answeredBytes; // what the answers before each one take on the link
    for (int i = 0; i < kLeaves; ++i)
    {
        const auto subscribe = SubscribeFrame(LeafPath(i));
        subscriptions.append(subscribe.getData(), subscribe.getSize());
        answeredBytes.push_back(expected.size());
        const auto answer = AnswerFrame(m_host.GetStudio(), LeafPath(i));
        expected.insert(expected.end(), answer.begin(), answer.end());
    }
    ASSERT_LT(subscriptions.getSize(), 4096u) << "one segment of the link";
    ASSERT_GT(expected.size(), 3 * ClientSession::kMaxGatheredBytes);
    ASSERT_EQ(m_client.write(subscriptions.getData(), (int)subscriptions.getSize()),
              (int)subscriptions.getSize());

    const auto received = ReadFromSession(expected.size());
    EXPECT_EQ(received, expected) << "the same frames, in the order subscribed";

    ASSERT_EQ(m_host.arrivedBeforeAnswer.size(), (size_t)kLeaves);
    for (size_t i = 0; i < (size_t)kLeaves; ++i)
    {
        SCOPED_TRACE(i);
        const auto arrived = (size_t)m_host.arrivedBeforeAnswer[i];
        // Gathered, not a write per answer: what has come is what passed the limit, a write of
        // the answers made up to then each time.
        EXPECT_LE(arrived, answeredBytes[i]);
        if (answeredBytes[i] < ClientSession::kMaxGatheredBytes)
            EXPECT_EQ(arrived, 0u);
        else
            EXPECT_GT(arrived + ClientSession::kMaxGatheredBytes, answeredBytes[i])
                << "the first answers are not held back behind the rest of the read";
    }
}
