/*
 * Fills a local socket until it takes no more and checks what the write queue does with the rest.
 * Write sends or keeps bytes and reports Written, Waiting, Overflow or Failed; Flush later sends
 * what was kept. One test drains the reader and then lets it stall, the other closes it while
 * bytes wait.
 */
#include "ClientWriteQueue.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

using VantorOrvoCore::ClientWriteQueue;

namespace
{
/** Two connected local stream sockets, closed at the end. */
struct SocketPair
{
    SocketPair()
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        // Small buffers make the socket fill after a few writes. The system may round the size, so
        // the tests write until the queue reports Waiting instead of counting bytes.
        const int small = 4096;
        ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
        ::setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    }
    ~SocketPair()
    {
        for (auto fd : fds)
            if (fd >= 0)
                ::close(fd);
    }

    std::string ReadAll()
    {
        std::string bytes;
        char buffer[4096];
        // MSG_DONTWAIT ends the loop when nothing is left to read, where a plain recv would block
        // the test.
        for (ssize_t got; (got = ::recv(fds[1], buffer, sizeof(buffer), MSG_DONTWAIT)) > 0;)
            bytes.append(buffer, (size_t)got);
        return bytes;
    }

    int fds[2] = {-1, -1};
};
} // namespace

TEST(ClientWriteQueue, WhatTheSocketCannotTakeWaitsInOrderUpToTheBound)
{
    SocketPair pair;
    ClientWriteQueue queue(64 * 1024);

    // Numbered chunks until the socket is full and some wait.
    std::string sent;
    auto result = ClientWriteQueue::Result::Written;
    int chunk = 0;
    for (; result == ClientWriteQueue::Result::Written && chunk < 10000; ++chunk)
    {
        // The letter changes with each chunk (chunk 27 is all 'b'), so chunks sent out of order
        // show in the comparison.
        const auto text = std::string(1000, (char)('a' + chunk % 26));
        sent += text;
        result = queue.Write(pair.fds[0], text.data(), text.size());
    }
    ASSERT_EQ(result, ClientWriteQueue::Result::Waiting);
    EXPECT_FALSE(queue.IsEmpty());

    // The reader takes everything; a flush then empties the queue, and all arrives in order.
    std::string received;
    for (int round = 0; round < 1000 && (!queue.IsEmpty() || received.size() < sent.size()); ++round)
    {
        received += pair.ReadAll();
        queue.Flush(pair.fds[0]);
    }
    // After a loop that ended with everything received, this finds only surplus bytes, which would
    // make the comparison fail.
    received += pair.ReadAll();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(received, sent);

    // A reader that stops: the queue grows past its bound and says so.
    const std::string block(8192, 'z');
    // Nobody reads now: eight blocks of 8 KiB make up the 64 KiB bound, so 100 are ample to pass
    // it.
    for (int i = 0; i < 100 && result != ClientWriteQueue::Result::Overflow; ++i)
        result = queue.Write(pair.fds[0], block.data(), block.size());
    EXPECT_EQ(result, ClientWriteQueue::Result::Overflow);
    EXPECT_GT(queue.GetQueuedBytes(), queue.GetMaxQueuedBytes());
}

TEST(ClientWriteQueue, ABrokenLinkFailsAndDropsWhatWaited)
{
    SocketPair pair;
    // The loop writes at most 819200 bytes, less than this bound of 1048576, so it cannot end in
    // Overflow.
    ClientWriteQueue queue(1024 * 1024);
    const std::string block(8192, 'x');
    auto result = ClientWriteQueue::Result::Written;
    for (int i = 0; i < 100 && result == ClientWriteQueue::Result::Written; ++i)
        result = queue.Write(pair.fds[0], block.data(), block.size());
    ASSERT_EQ(result, ClientWriteQueue::Result::Waiting);

    ::close(pair.fds[1]);
    // Keeps the destructor from closing the same descriptor number a second time.
    pair.fds[1] = -1;
    EXPECT_EQ(queue.Flush(pair.fds[0]), ClientWriteQueue::Result::Failed);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Write(pair.fds[0], block.data(), block.size()), ClientWriteQueue::Result::Failed);
}
