/*
 * Looks for a core from a thread of its own: while the comms manager is neither connected nor
 * closing, the loop keeps a loopback datagram socket bound and polls it. A datagram with the
 * expected protocol version and a targeted payload goes to the broadcaster listener, and the
 * connection state is read again straight after that call. Other threads steer the loop through
 * atomic flags, and the socket itself is used without a lock, so outside the loop it may be
 * touched only once the thread has ended.
 */
#include "UDPBroadcastListener.h"
#include "CommsManager.h"
#include "LogText.h"
#include "VantorPacket.h"

#include <sys/socket.h>

#include <iostream>

// The creation time is read through `m_timeSource`, which works because that member is declared,
// and so initialised, before it. A clock passed in is held by reference and must outlive this
// object.
UDPBroadcastListener::UDPBroadcastListener(CommsManager* commsManager,
                                           ListensForBroadcasters* broadcasterListener, int port,
                                           CommsTimeSource* timeSource)
    : juce::Thread("BroadcastListener"), m_broadcasterListener(broadcasterListener),
      m_commsManager(commsManager),
      m_timeSource(timeSource != nullptr ? *timeSource : CommsTimeSource::System()),
      m_creationTime(m_timeSource.NowMillis()), m_port(port)
{
}

UDPBroadcastListener::~UDPBroadcastListener()
{
    // The thread has to be gone before the socket is released, since the loop may be reading from
    // it.
    StopListening();
    ReleaseSocket();
}

void UDPBroadcastListener::StartListening()
{
    startThread();
}

void UDPBroadcastListener::StopListening()
{
    // Cleared before the stop is requested: a datagram still in the loop's hands finds no listener
    // unless it has already loaded the pointer.
    m_broadcasterListener = nullptr;
    m_stopRequested = true;

    if (isThreadRunning())
    {
        // Gives the loop up to ten steps of 50 ms to end by the stop flag alone.
        for (int waited = 0; !m_runFinished.load() && waited < 500; waited += 50)
            juce::Thread::sleep(50);

        // A negative timeout waits as long as the thread needs instead of killing it.
        stopThread(-1);
    }
}

void UDPBroadcastListener::OnNoBytesRead()
{
    m_timeSource.Sleep(100);
}

void UDPBroadcastListener::LogInfo(const juce::String& text)
{
    // The lines quote what datagrams held.
    const auto line = LogText::Escape(text);
    if (auto* logger = juce::Logger::getCurrentLogger())
        logger->writeToLog(line);
    else
        std::cerr << line.toStdString() << "\n" << std::flush;
}

void UDPBroadcastListener::LogWarning(const juce::String& text)
{
    LogInfo(text);
}

void UDPBroadcastListener::DoConnectionCheck() {}

void UDPBroadcastListener::LogDatagramLine(bool warning, juce::String text)
{
    if (!m_datagramLines.Allow(m_timeSource.NowMillis(), text))
        return;

    if (warning)
        LogWarning(text);
    else
        LogInfo(text);
}

bool UDPBroadcastListener::BindSocket()
{
    m_socket = std::make_unique<juce::DatagramSocket>();

    // Several clients of one user may listen for the same announcements.
    const int enable = 1;
    // The option has an effect only when set before the bind.
    setsockopt(m_socket->getRawSocketHandle(), SOL_SOCKET, SO_REUSEPORT, &enable, sizeof(enable));

    return m_socket->bindToPort(m_port, "127.0.0.1");
}

void UDPBroadcastListener::ReleaseSocket()
{
    m_isBound = false;

    if (m_socket != nullptr)
        m_socket->shutdown();

    m_socket.reset();
}

void UDPBroadcastListener::run()
{
    while (!threadShouldExit() && !m_stopRequested.load())
    {
        if (m_commsManager->HasActiveConnection() || m_commsManager->IsClosing())
        {
            m_timeSource.Sleep(100);
            continue;
        }

        if (!m_isBound.load())
        {
            // A socket without the bound flag is left from a failed bind or from
            // `RebindOnNextPass`. It is released here, and the new bind follows one pass, about
            // 100 ms, later.
            if (m_socket != nullptr)
            {
                ReleaseSocket();
                m_timeSource.Sleep(100);
                continue;
            }

            m_isBound = BindSocket();

            if (m_isBound.load())
                ++m_bindCount;
            else
            {
                LogWarning("A problem occurred whilst attempting to listen for new Core connections");
                m_timeSource.Sleep(100);
                continue;
            }
        }

        // A datagram longer than this buffer loses its tail; the rest is not delivered by a later
        // read.
        char buffer[maxDatagramSize];
        const auto bytesRead = m_socket->read(buffer, (int)sizeof(buffer), false);

        if (threadShouldExit())
            continue;

        if (bytesRead <= 0)
        {
            OnNoBytesRead();
            continue;
        }

        HandleDatagram(buffer, bytesRead);
    }

    LogInfo("Run finished.");
    // Set after the last virtual call, because it ends the polling in `StopListening`.
    m_runFinished = true;
}

void UDPBroadcastListener::HandleDatagram(const void* data, int size)
{
    VantorPacket packet;

    // A negative size is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // length.
    if (!packet.ReadDatagram(data, (size_t)juce::jmax(0, size)))
        return;

    const auto major = (int)packet.m_header.m_protocolMajor;
    const auto minor = (int)packet.m_header.m_protocolMinor;
    const auto expectedMajor = m_commsManager->GetExpectedVersionMajor();
    const auto expectedMinor = m_commsManager->GetExpectedVersionMinor();

    // Both numbers must match exactly: with 1.0 expected, 1.1 is turned away just as 2.0 is.
    if (major != expectedMajor || minor != expectedMinor)
    {
        if (!m_versionWarningLogged)
        {
            m_versionWarningLogged = true;
            LogDatagramLine(true, "Incompatible packet received - expected version [" +
                                      juce::String(expectedMajor) + "," + juce::String(expectedMinor) +
                                      "] - received version [" + juce::String(major) + "," +
                                      juce::String(minor) + "]");
        }

        return;
    }

    LogDatagramLine(false, "Compatible Core found");

    auto* payload = packet.GetTargetedPayload();

    if (payload == nullptr)
        return;

    if (auto* listener = m_broadcasterListener.load())
        listener->OnNewBroadcaster(*payload);

    // The loop does not read while connected, so the socket is given up instead of gathering
    // announcements; after a disconnect the loop binds a new one.
    if (m_commsManager->HasActiveConnection())
        ReleaseSocket();

    DoConnectionCheck();

    if (!m_commsManager->HasActiveConnection())
        LogDatagramLine(true, "Received information on a Core but failed to connect");
}
