// The floor under the idle client: an empty window of the client's size, on the same framework
// build and with the same kind of title bar, that does nothing at all. benchmarks/idle-cpu
// measures it beside the client, so that what the framework costs by itself (its per-window
// timer at the display rate, the X connection) is told apart from what the client adds.

#include "MainContentComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class EmptyWindow : public juce::DocumentWindow
{
public:
    EmptyWindow()
        : juce::DocumentWindow("Idle floor", juce::Colours::black, juce::DocumentWindow::allButtons, true)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(new juce::Component(), false);
        centreWithSize(MainContentComponent::kInitialWidth, MainContentComponent::kInitialHeight);
        setResizable(true, false);
        setVisible(true);
    }

    void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }
};

class IdleFloorApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "VantorIdleFloor"; }
    const juce::String getApplicationVersion() override { return "1"; }
    void initialise(const juce::String&) override { m_window = std::make_unique<EmptyWindow>(); }
    void shutdown() override { m_window.reset(); }

private:
    std::unique_ptr<EmptyWindow> m_window;
};
} // namespace

START_JUCE_APPLICATION(IdleFloorApplication)
