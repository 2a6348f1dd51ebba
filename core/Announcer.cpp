/*
 * Sends a loopback datagram on a repeating timer so that clients can find the TCP port. SetActive
 * starts and stops the timer, and each tick builds a fresh packet in MakeAnnouncement and writes
 * it. The sequence number and the failure flag outlive a pause, since stopping the timer resets
 * neither.
 */
#include "Announcer.h"

#include "CorePackets.h"
#include "PropertyTypes.pb.h"
#include "VantorTargetHash.h"

namespace VantorOrvoCore
{

Announcer::Announcer(CoreLog& log, int targetPort, int tcpPort, int versionMajor, int versionMinor)
    : m_log(log), m_targetPort(targetPort), m_tcpPort(tcpPort), m_versionMajor(versionMajor),
      m_versionMinor(versionMinor), m_socket(false)
{
    // Port 0 lets the system pick a free local port.
    m_socket.bindToPort(0, "127.0.0.1");
}

Announcer::~Announcer()
{
    // The timer base is destroyed after the members, so it is stopped here while they still exist.
    stopTimer();
}

void Announcer::SetActive(bool shouldAnnounce)
{
    if (shouldAnnounce == isTimerRunning())
        return;

    if (!shouldAnnounce)
    {
        stopTimer();
        m_log.Information("Announcer", "Announcements paused");
        return;
    }

    m_log.Information("Announcer", "Announcing TCP port " + juce::String(m_tcpPort) + " to UDP port " +
                                       juce::String(m_targetPort));
    startTimer(kPeriodMs);
    // The timer first fires after a full period, so the first datagram is sent by hand.
    timerCallback();
}

juce::MemoryBlock Announcer::MakeAnnouncement()
{
    auto data = std::make_unique<Vantor::ZelProperties::ZelPropertyConnectionAnnouncementData>();
    data->set_appversionmajor(1);
    data->set_appversionminor(0);
    data->set_ipaddress("127.0.0.1");
    data->set_port(static_cast<juce::uint32>(m_tcpPort));
    data->set_machinename(juce::SystemStats::getComputerName().toStdString());

    const auto packet = CorePackets::Build(CorePackets::kAnnouncementType, VantorTargetHash(systemTarget),
                                           std::move(data), 0, m_versionMajor, m_versionMinor);
    // Each call uses up a sequence number, even if the datagram is never sent.
    return CorePackets::MakeDatagram(packet, m_sequence++);
}

void Announcer::timerCallback()
{
    const auto datagram = MakeAnnouncement();
    const int written =
        m_socket.write("127.0.0.1", m_targetPort, datagram.getData(), static_cast<int>(datagram.getSize()));
    if (written < 0 && !m_sendFailureLogged)
        m_log.Warning("Announcer", "Could not send an announcement");
    // Only the first failure in a row is logged; a successful send arms the warning again.
    m_sendFailureLogged = written < 0;
}

} // namespace VantorOrvoCore
