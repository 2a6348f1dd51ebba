#pragma once

// Helpers of the shell's tests: running queued messages, painting components
// headless, and a bound control that records its registrations.

#include "TestMessagePump.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace AppTest
{
/** Runs queued messages until `done` or `timeoutMs` of real time passed: generous, since a loaded
    machine may be slow and the wait ends as soon as `done` holds. */
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

/** Runs the messages that are queued now, and those they post, until none is left. */
inline void PumpPending()
{
    TestMessagePump::RunPending();
}

inline juce::Image Render(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

/** A bound control with one leaf, "Value", below its base path. */
class ProbeWidget : public juce::Component, public VantorOrvoBaseWidget
{
public:
    ProbeWidget(CommsManager& comms, const VantorOrvoVmPath& path) : VantorOrvoBaseWidget(&comms, path, false)
    {
        AddBinding("Value", [](const TargetedPayload&) {});
    }
    ~ProbeWidget() override
    {
        if (m_commsManager != nullptr)
            m_commsManager->UnregisterForNotifications(static_cast<PacketListener*>(this));
    }
    void InputValidityChangedInternal() override {}
    void OutputValidityChangedInternal() override {}
};
} // namespace AppTest
