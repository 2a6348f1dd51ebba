// Finding the user that owns the other end of a loopback link, from the kernel's socket tables.
#include "PeerOwner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace VantorOrvoCore;

namespace
{
/** A listener on a free loopback port that accepts one link. */
struct Listener
{
    // Port 0 lets the system choose a free port, so the real number has to be read from Port()
    // afterwards.
    Listener() { EXPECT_TRUE(socket.createListener(0, "127.0.0.1")); }
    int Port() const { return socket.getBoundPort(); }
    std::unique_ptr<juce::StreamingSocket> Accept()
    {
        // Blocks until a link arrives. The caller owns the returned socket, which is null if
        // accepting failed.
        return std::unique_ptr<juce::StreamingSocket>(socket.waitForNextConnection());
    }

    juce::StreamingSocket socket;
};
} // namespace

TEST(PeerOwner, ReadsTheOwnerOfTheSocketWhoseEndsAreTheLinksEndsTheOtherWayRound)
{
    const std::string table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1\n"
        "   1: 0100007F:C350 0100007F:1F90 01 00000000:00000000 00:00000000 00000000 65534        0 2 1\n"
        "   2: 0100007F:1F90 0100007F:C350 01 00000000:00000000 00:00000000 00000000     0        0 3 1\n";
    // The first address is matched with the local column and the second with the remote one, so
    // swapping them finds the other end's row and its owner.
    EXPECT_EQ(PeerOwner::FindInTable(table, "0100007F:C350", "0100007F:1F90"), std::optional<uid_t>(65534));
    EXPECT_EQ(PeerOwner::FindInTable(table, "0100007F:1F90", "0100007F:C350"), std::optional<uid_t>(0));
    EXPECT_EQ(PeerOwner::FindInTable(table, "0100007F:C351", "0100007F:1F90"), std::nullopt);
    EXPECT_EQ(PeerOwner::FindInTable("", "0100007F:C350", "0100007F:1F90"), std::nullopt);
}

TEST(PeerOwner, FindsTheTestsOwnUserBehindALinkItMade)
{
    Listener listener;
    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", listener.Port(), 2000));
    // The connect above has already succeeded, because the system completes links for a listening
    // socket before they are accepted.
    const auto accepted = listener.Accept();
    ASSERT_NE(accepted, nullptr);
    // Both ends belong to this process, so the peer's owner must be the user it runs as.
    EXPECT_EQ(PeerOwner::Find(accepted->getRawSocketHandle()), std::optional<uid_t>(geteuid()));
}

TEST(PeerOwner, FindsAnotherUserBehindALinkItMade)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "connecting as another user (uid 65534, through setpriv) needs root";

    Listener listener;
    juce::ChildProcess peer;
    // The shell opens the link as the other user, and cat then keeps it open, so the peer's socket
    // is still in the kernel's table when it is looked up.
    ASSERT_TRUE(peer.start({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "bash", "-c",
                            "exec 3<>/dev/tcp/127.0.0.1/" + juce::String(listener.Port()) + " && cat <&3"}));
    const auto accepted = listener.Accept();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(PeerOwner::Find(accepted->getRawSocketHandle()), std::optional<uid_t>(65534));
    // Ended only after the lookup, since the link goes away with the process.
    peer.kill();
}
