#pragma once

#include "VantorOrvoVmPath.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

class CommsManager;
class PacketListener;
class TargetedPayload;

namespace Vantor
{
/** The output validity a meter follows: the "OutputValid" target below a path,
    its last value, the image shown while the output is invalid and the owner's
    callback. The owner stays the registered listener and unregisters itself. */
class MeterOutputValidity
{
public:
    /** Registers `listener` for "OutputValid" below `path`, replacing whatever
        it followed before. */
    void Follow(CommsManager& comms, PacketListener& listener, const VantorOrvoVmPath& path,
                const juce::Image& invalidImage, std::function<void()> callback);

    /** Forgets the followed target, its callback and its image; the validity returns
        to 0 (no information). The owner unregisters itself. */
    void Reset();

    /** Takes a payload; true when it was for the followed target and changed the
        validity. A body that does not parse changes nothing. */
    bool Update(const TargetedPayload& payload);

    /** Runs the owner's callback, if any (after the owner has reacted). */
    void NotifyChanged() const;

    int GetValidity() const noexcept { return m_validity; }
    bool IsValid() const noexcept;
    bool IsInvalid() const noexcept;
    const juce::Image& GetInvalidImage() const noexcept { return m_invalidImage; }

private:
    juce::Image m_invalidImage;
    juce::int64 m_target = 0;
    int m_validity = 0;
    std::function<void()> m_callback;
};
} // namespace Vantor
