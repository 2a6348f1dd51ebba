/*
 * Tracks the validity value of one followed target on behalf of a meter. The meter is the
 * registered listener and passes its payloads to Update; when that returns true, the meter adjusts
 * its display and then calls NotifyChanged.
 */
#include "MeterOutputValidity.h"

#include "CommsManager.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "TargetedPayload.h"
#include "VmLeafNames.h"

namespace Vantor
{
void MeterOutputValidity::Follow(CommsManager& comms, PacketListener& listener, const VantorOrvoVmPath& path,
                                 const juce::Image& invalidImage, std::function<void()> callback)
{
    m_invalidImage = invalidImage;
    m_callback = std::move(callback);
    // Dropping the listener's earlier registration first keeps it from receiving the old target as
    // well.
    comms.UnregisterForNotifications(&listener);
    m_target = comms.RegisterForNotifications(&listener, path.Extend(VantorOrvo::LeafNames::OutputValid));
}

bool MeterOutputValidity::Update(const TargetedPayload& payload)
{
    // Target 0 stands for following nothing, so it matches no payload.
    if (payload.m_targetId != m_target || m_target == 0)
        return false;

    Vantor::ZelProperties::ZelProperty_OutputValidity message;
    // Protobuf writes a message of default values as an empty body, so an empty one is read as the
    // default value.
    if (payload.GetBodySize() != 0 && !message.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
        return false;

    const auto validity = (int)message.m_value();
    if (validity == m_validity)
        return false;

    m_validity = validity;
    return true;
}

void MeterOutputValidity::NotifyChanged() const
{
    if (m_callback)
        m_callback();
}

bool MeterOutputValidity::IsValid() const noexcept
{
    // Not the opposite of IsInvalid: at 0 both are false, so a needle meter that tests this one
    // hides its needle while an image meter keeps its frame.
    return m_validity == Vantor::ZelProperties::OutputValid;
}

bool MeterOutputValidity::IsInvalid() const noexcept
{
    return m_validity == Vantor::ZelProperties::OutputInvalid;
}
void MeterOutputValidity::Reset()
{
    m_target = 0;
    m_validity = 0;
    m_callback = nullptr;
    m_invalidImage = {};
}
} // namespace Vantor
