#pragma once

// A sequencer that lives in the test, for the ALSA backend where the machine
// has none: while one exists, the ALSA backend chosen next connects its
// clients to it. Ports are numbers per connection, and what another program
// would play into a port the test hands in.

#include "RondelMidiTesting.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>

class StandInSequencer
{
public:
    StandInSequencer()
    {
        RondelMidiTestUseSequencer([this](const std::string&)
                                   { return std::make_unique<Connection>(*this); });
    }

    ~StandInSequencer() { RondelMidiTestUseSequencer({}); }

    /** Plays a note-on into the port named portName, as another program would; false when
        no open connection has such a port. */
    bool PlayNoteOn(const std::string& portName, unsigned char note, unsigned char velocity)
    {
        std::lock_guard<std::mutex> lock(m_mutex);

        for (auto* connection : m_open)
            for (const auto& port : connection->ports)
                if (port.second == portName)
                {
                    snd_seq_event_t event;
                    snd_seq_ev_clear(&event);
                    event.type = SND_SEQ_EVENT_NOTEON;
                    event.data.note.note = note;
                    event.data.note.velocity = velocity;
                    event.dest.port = (unsigned char)port.first;
                    connection->arrived.push_back(event);
                    const std::uint64_t one = 1;
                    return write(connection->readable, &one, sizeof one) == sizeof one;
                }

        return false;
    }

    /** Connections opened and not yet closed. */
    std::size_t OpenConnections()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open.size();
    }

private:
    struct Connection final : SequencerConnection
    {
        explicit Connection(StandInSequencer& owner) : sequencer(owner)
        {
            std::lock_guard<std::mutex> lock(sequencer.m_mutex);
            sequencer.m_open.push_back(this);
        }

        ~Connection() override
        {
            {
                std::lock_guard<std::mutex> lock(sequencer.m_mutex);
                sequencer.m_open.erase(std::find(sequencer.m_open.begin(), sequencer.m_open.end(), this));
            }
            close(readable);
        }

        int CreatePort(const std::string& name, unsigned) override
        {
            std::lock_guard<std::mutex> lock(sequencer.m_mutex);
            ports.push_back({nextPort, name});
            return nextPort++;
        }

        void DeletePort(int port) override
        {
            std::lock_guard<std::mutex> lock(sequencer.m_mutex);
            ports.erase(
                std::remove_if(ports.begin(), ports.end(), [port](const auto& p) { return p.first == port; }),
                ports.end());
        }

        std::vector<pollfd> PollDescriptors() override { return {{readable, POLLIN, 0}}; }

        int Input(snd_seq_event** event) override
        {
            std::lock_guard<std::mutex> lock(sequencer.m_mutex);

            if (arrived.empty())
            {
                std::uint64_t count = 0;
                (void)!read(readable, &count, sizeof count);
                return -EAGAIN;
            }

            current = arrived.front();
            arrived.pop_front();
            *event = &current;
            return 1;
        }

        int Output(snd_seq_event&) override { return 0; }

        StandInSequencer& sequencer;
        int readable = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        std::vector<std::pair<int, std::string>> ports;
        int nextPort = 0;
        std::deque<snd_seq_event_t> arrived;
        snd_seq_event_t current{};
    };

    std::mutex m_mutex;
    std::vector<Connection*> m_open;
};
