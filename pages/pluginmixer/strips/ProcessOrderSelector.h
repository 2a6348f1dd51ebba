#pragma once

#include "ChannelStripResources.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class CommsManager;

/** The routing control of a Heritage-type strip: a diagram of the processing
    order (one of 20, "Routing.EnumValue") with three side-chain toggles (filter,
    EQ, external input), four arrows that reorder the main path and the
    side-chain listen switch. Every button sends a fixed target value from the
    state table; the picture and the buttons change only when the core's value
    comes back. */
class ProcessOrderSelector : public VantorOrvo::ContentContainer,
                             public PacketListener,
                             private juce::Button::Listener
{
public:
    static constexpr int kNumStates = 20;
    enum Toggle
    {
        Filter,
        Eq,
        External
    };

    /** One routing value's buttons: what each arrow and each toggle sends (for a
        click that leaves the toggle on, then off), which arrows show and which
        toggles are on. */
    struct RoutingState
    {
        int arrowTarget[4] = {0, 0, 0, 0};
        int toggleTarget[3][2] = {{0, 0}, {0, 0}, {0, 0}};
        bool arrowVisible[4] = {true, true, true, true};
        bool toggleOn[3] = {false, false, false};
    };

    /** The pictures of one kind, in the order the section hands them over. */
    struct Images
    {
        ImageStackData order, speaker, filter, eq, external, down, up;
    };

    ProcessOrderSelector(const Images& images, const VantorOrvoVmPath& slotPath, CommsManager& comms);
    ~ProcessOrderSelector() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;

    /** New pictures for a new kind; the frame on screen is cut anew at the next value. */
    void SetImages(const Images& images);

    static const std::array<RoutingState, kNumStates>& States();

    int GetValue() const noexcept { return m_value; }
    VantorImageButton& GetToggle(Toggle toggle) noexcept { return *m_toggles[(size_t)toggle]; }
    VantorImageButton& GetArrow(int index) noexcept { return *m_arrows[(size_t)index]; }
    VantorOrvo::CommsImageButton& GetListen() noexcept { return *m_listen; }
    const juce::Image& GetShownFrame() const noexcept { return m_frame; }

private:
    void buttonClicked(juce::Button* button) override;
    void ConfigureButtons();
    void Send(int value);

    ImageStackData m_strip;
    int m_frameWidth = 0, m_frameHeight = 0;
    juce::Image m_frame;
    // The strip m_frame is cut from and its frame, drawn through the strip's shared copy.
    ImageStackData m_frameStrip;
    int m_frameIndex = 0;
    juce::Rectangle<float> m_drawingArea;
    const int m_imageScale = 2;

    std::array<std::unique_ptr<VantorImageButton>, 3> m_toggles;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_listen;
    std::array<std::unique_ptr<VantorImageButton>, 4> m_arrows;

    int m_value = 0;
    CommsManager& m_comms;
    juce::String m_routingPath;
    juce::int64 m_routingId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProcessOrderSelector)
};
