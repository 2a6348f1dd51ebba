#pragma once

// A comms manager for the strip benchmarks that answers every subscription with
// the stand-in core's value through the real dispatch, once the caller asks:
// a path's first listener subscribes it and gets the core's answer, the later
// ones are served the manager's cached value. Strips past the demo studio's
// slots take the values of the slot they repeat.

#include "DefaultStudioData.h"
#include "StudioModel.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include <map>

namespace BenchmarkComms
{
constexpr int kDemoSlots = 24;

/** The stand-in core's studio, for the values it would answer. */
inline VantorOrvoCore::StudioModel& Studio()
{
    static VantorOrvoCore::StudioModel studio = []
    {
        VantorOrvoCore::StudioModel model;
        model.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), &VantorOrvoCore::ReadDefaultStudioFile);
        return model;
    }();
    return studio;
}

/** The studio path answering for a strip's path: strips past the demo's slots
    take the values of the slot they repeat. */
inline juce::String StudioPathOf(const juce::String& path)
{
    const juce::String marker = ".ChannelStripSlot.";
    const auto at = path.indexOf(marker);
    if (at < 0)
        return path;
    const auto rest = path.substring(at + marker.length());
    const auto number = rest.getIntValue();
    const auto tail = rest.fromFirstOccurrenceOf(".", true, false);
    return path.substring(0, at) + marker + juce::String((number - 1) % kDemoSlots + 1) + tail;
}

inline juce::MemoryBlock Frame(const juce::String& path, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream frame;
    frame.writeInt(16);
    frame.writeShort(1);
    frame.writeShort(0);
    frame.writeInt(0);
    frame.writeInt((int)body.getSize() + 16);
    frame.writeInt(PayloadValueChanged);
    frame.writeInt64(VantorTargetHash(path));
    frame.write(body.getData(), body.getSize());
    return frame.getMemoryBlock();
}

/** Answers every subscription as the core would, once the caller dispatches. */
class AnsweringManager : public VantorOrvoCommsManager
{
public:
    AnsweringManager() : VantorOrvoCommsManager(MakeSettings())
    {
        stopTimer();
        SetExpectedVersion(1, 0);
    }

    /** A path's first listener subscribes it at the core, which answers once;
        the later ones are served the manager's cached value. */
    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override
    {
        bool subscribes = false;
        {
            const juce::SpinLock::ScopedLockType sl(m_listenersLock);
            subscribes = m_listeners.count(VantorTargetHash(fullPath)) == 0;
        }
        if (subscribes)
        {
            ++m_subscriptions[fullPath];
            m_pending.add(fullPath);
        }
        return VantorOrvoCommsManager::RegisterForNotifications(listener, fullPath);
    }

    /** The core's answers to the new subscriptions, then the cached values for
        the late listeners, as the message loop would hand them out. */
    void DispatchAnswers()
    {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (const auto& path : pending)
        {
            juce::MemoryBlock body;
            if (Studio().EncodeLeaf(StudioPathOf(path), body).wasOk())
                DispatchPacketMessage(Frame(path, body));
        }
        ServeLateListeners();
    }

    void Send(const juce::String& path, const google::protobuf::Message& message)
    {
        const auto text = message.SerializeAsString();
        DispatchPacketMessage(Frame(path, juce::MemoryBlock(text.data(), text.size())));
    }

    int SubscriptionsOf(const juce::String& path) const
    {
        const auto found = m_subscriptions.find(path);
        return found == m_subscriptions.end() ? 0 : found->second;
    }

    std::map<juce::String, int> m_subscriptions;

private:
    static Settings MakeSettings()
    {
        Settings settings;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    juce::StringArray m_pending;
};
} // namespace BenchmarkComms
