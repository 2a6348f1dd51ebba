#pragma once

// A relay between a core and one client, as a hostile path between them would be: it passes
// everything on both ways unchanged and can put frames of its own into the stream to the client,
// always between two of the core's frames, so that the client hears values the core never sent.

#include "ConnectivityTestHelpers.h"
#include "TCPClientConnection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CoreRelay : private juce::Thread
{
public:
    /** Listens on a free loopback port; the first client to connect is linked to the core's
        TCP port on the loopback address. */
    explicit CoreRelay(int corePort) : juce::Thread("CoreRelay"), m_corePort(corePort)
    {
        m_listener.createListener(0, "127.0.0.1");
        startThread();
    }

    ~CoreRelay() override
    {
        signalThreadShouldExit();
        m_listener.close();
        stopThread(4000);
    }

    int GetPort() const { return m_listener.getBoundPort(); }

    /** Queues one frame holding `packet` for the client; it goes out after the core's frame in
        passing, if any. False while no client is linked. Never waits for the client, which may
        read only as fast as the caller's own message thread takes what it read. */
    bool SendToClient(const juce::MemoryBlock& packet)
    {
        if (!m_linked.load())
            return false;
        auto frame = ConnectivityTest::FrameBytes(packet);
        const std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(std::move(frame));
        return true;
    }

private:
    bool WriteAll(juce::StreamingSocket& socket, const void* data, int size)
    {
        // A large frame may go in several writes, as the other end reads it.
        for (int done = 0; done < size;)
        {
            if (threadShouldExit())
                return false;
            const auto ready = socket.waitUntilReady(false, 20);
            if (ready < 0)
                return false;
            if (ready == 0)
                continue;
            const auto n = socket.write(static_cast<const char*>(data) + done, size - done);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    bool SendQueued(juce::StreamingSocket& client)
    {
        std::vector<juce::MemoryBlock> frames;
        {
            const std::lock_guard<std::mutex> lock(m_queueLock);
            frames.swap(m_queue);
        }
        for (const auto& frame : frames)
            if (!WriteAll(client, frame.getData(), (int)frame.getSize()))
                return false;
        return true;
    }

    void run() override
    {
        std::unique_ptr<juce::StreamingSocket> client, core;
        while (!threadShouldExit() && client == nullptr)
            if (m_listener.waitUntilReady(true, 20) > 0)
                client.reset(m_listener.waitForNextConnection());
        if (client == nullptr)
            return;

        // The core may not listen yet: a socket whose connect failed is not used again.
        for (int attempt = 0; attempt < 200 && core == nullptr && !threadShouldExit(); ++attempt)
        {
            core = std::make_unique<juce::StreamingSocket>();
            if (!core->connect("127.0.0.1", m_corePort, 100))
            {
                core.reset();
                sleep(50);
            }
        }
        if (core == nullptr)
            return;

        m_linked = true;

        juce::HeapBlock<char> buffer(65536);
        while (!threadShouldExit())
        {
            // What the client writes goes on as it comes; what the core writes goes on a frame at
            // a time, so that a frame of the relay's own never lands inside one of the core's.
            if (const auto ready = client->waitUntilReady(true, 0); ready != 0)
            {
                const auto n = ready > 0 ? client->read(buffer, 65536, false) : -1;
                if (n <= 0 || !WriteAll(*core, buffer, n))
                    break;
            }

            if (const auto ready = core->waitUntilReady(true, 5); ready != 0)
            {
                juce::uint8 prefix[8];
                if (ready < 0 || !ConnectivityTest::ReadExactly(*core, prefix, 8, *this))
                    break;
                const auto length = (int)juce::ByteOrder::littleEndianInt(prefix + 4);
                juce::MemoryBlock frame(8 + (size_t)juce::jmax(0, length));
                frame.copyFrom(prefix, 0, 8);
                if ((length > 0 &&
                     !ConnectivityTest::ReadExactly(*core, (char*)frame.getData() + 8, length, *this)) ||
                    !WriteAll(*client, frame.getData(), (int)frame.getSize()))
                    break;
            }

            if (!SendQueued(*client))
                break;
        }

        m_linked = false;
        client->close();
        core->close();
    }

    const int m_corePort;
    juce::StreamingSocket m_listener;
    std::atomic<bool> m_linked{false};
    std::mutex m_queueLock;
    std::vector<juce::MemoryBlock> m_queue;
};
