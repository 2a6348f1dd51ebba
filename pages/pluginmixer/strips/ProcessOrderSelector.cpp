/*
 * Shows a strip's processing order as one frame of a picture strip and lets the user change it
 * with three toggles and four arrows. Everything hangs on one routing value: a click looks up the
 * current value's row in kRows and sends the target found there. The click does not change the
 * stored value; picture, arrows and toggles follow when the core's value arrives in
 * ProcessPayload. The buttons must exist before SetImages runs, since it hands them their
 * pictures.
 */
#include "ProcessOrderSelector.h"

#include "CommsManager.h"
#include "DrawnSizeImages.h"
#include "VantorOrvoBaseWidget.h"

namespace
{
constexpr int kHidden = -1; // an arrow that the state does not show

// Per routing value: arrow targets 1-4, then (on, off) targets of the filter,
// EQ and external toggles, then which toggles are on (filter, EQ, external).
struct Row
{
    int arrows[4];
    int toggles[3][2];
    bool on[3];
};
// Rows come in even and odd pairs that differ by the external toggle: the first arrow leads from 4
// to 2 and from 5 to 3. Arrows and the filter and EQ toggles therefore keep a value even or odd,
// and a change to one row needs the same change in its partner. A toggle's target for its present
// state is the row itself. Switching on and off again need not lead back: EQ takes 0 to 10, but
// from 10 it leads to 6.
constexpr Row kRows[ProcessOrderSelector::kNumStates] = {
    {{2, 6, 2, 6}, {{12, 0}, {10, 0}, {1, 0}}, {false, false, false}},
    {{3, 7, 3, 7}, {{13, 1}, {11, 1}, {1, 0}}, {false, false, true}},
    {{0, 4, 0, 4}, {{12, 2}, {16, 2}, {3, 2}}, {false, false, false}},
    {{1, 5, 1, 5}, {{13, 3}, {17, 3}, {3, 2}}, {false, false, true}},
    {{2, kHidden, 2, 6}, {{8, 4}, {18, 4}, {5, 4}}, {false, false, false}},
    {{3, kHidden, 3, 7}, {{9, 5}, {19, 5}, {5, 4}}, {false, false, true}},
    {{4, 0, 4, 0}, {{8, 6}, {10, 6}, {7, 6}}, {false, false, false}},
    {{5, 1, 5, 1}, {{9, 7}, {11, 7}, {7, 6}}, {false, false, true}},
    {{kHidden, 12, kHidden, 12}, {{8, 6}, {14, 8}, {9, 8}}, {true, false, false}},
    {{kHidden, 13, kHidden, 13}, {{9, 7}, {15, 9}, {9, 8}}, {true, false, true}},
    {{18, kHidden, kHidden, 18}, {{14, 10}, {10, 6}, {11, 10}}, {false, true, false}},
    {{19, kHidden, kHidden, 19}, {{15, 11}, {11, 7}, {11, 10}}, {false, true, true}},
    {{8, kHidden, kHidden, 8}, {{12, 0}, {14, 12}, {13, 12}}, {true, false, false}},
    {{9, kHidden, kHidden, 9}, {{13, 1}, {15, 13}, {13, 12}}, {true, false, true}},
    {{kHidden, kHidden, kHidden, kHidden}, {{14, 10}, {14, 12}, {15, 14}}, {true, true, false}},
    {{kHidden, kHidden, kHidden, kHidden}, {{15, 11}, {15, 13}, {15, 14}}, {true, true, true}},
    {{kHidden, 18, 10, 18}, {{14, 16}, {16, 2}, {17, 16}}, {false, true, false}},
    {{kHidden, 19, 11, 19}, {{15, 17}, {17, 3}, {17, 16}}, {false, true, true}},
    {{kHidden, 16, kHidden, 16}, {{14, 18}, {18, 4}, {19, 18}}, {false, true, false}},
    {{kHidden, 17, kHidden, 17}, {{15, 19}, {19, 5}, {19, 18}}, {false, true, true}},
};

// Indexed like the toggles in kRows: filter, EQ, external.
const juce::Rectangle<int> kToggleBounds[3] = {{3, 0, 23, 15}, {29, 0, 23, 15}, {55, 0, 23, 15}};
// Indexed like the arrow targets in kRows; the first two arrows get the down picture and the last
// two the up picture.
const juce::Rectangle<int> kArrowBounds[4] = {
    {2, 42, 7, 11}, {2, 60, 7, 11}, {30, 60, 7, 11}, {30, 78, 7, 11}};
const juce::Point<int> kListenPosition{52, 90};

// Used for the listen button alone, whose layout follows its picture; the toggles and arrows have
// fixed layouts. A count without a case, such as 5, gives NoFrameConfig.
VantorImageButton::FrameConfig FrameConfigForCount(int frames)
{
    switch (frames)
    {
    case 2:
        return VantorImageButton::OffOn;
    case 3:
        return VantorImageButton::Momentary;
    case 4:
        return VantorImageButton::Toggle;
    case 6:
        return VantorImageButton::ToggleWithPressed;
    case 9:
        return VantorImageButton::AnimatedToggle;
    default:
        return VantorImageButton::NoFrameConfig;
    }
}

std::unique_ptr<VantorImageButton> MakeImageButton(const ImageStackData& stack)
{
    return std::make_unique<VantorImageButton>(stack.image, stack.numFrames, false, 0.0f, 1.0f,
                                               stack.isVertical, juce::String());
}
} // namespace

const std::array<ProcessOrderSelector::RoutingState, ProcessOrderSelector::kNumStates>&
ProcessOrderSelector::States()
{
    static const auto states = []
    {
        std::array<RoutingState, kNumStates> table;
        for (size_t v = 0; v < table.size(); ++v)
        {
            auto& state = table[v];
            for (int k = 0; k < 4; ++k)
            {
                state.arrowVisible[k] = kRows[v].arrows[k] != kHidden;
                // A hidden arrow gets 0, which is also a real target (the first arrow of row 2
                // leads there), so arrowVisible has to be checked before the target is used.
                state.arrowTarget[k] = state.arrowVisible[k] ? kRows[v].arrows[k] : 0;
            }
            for (int t = 0; t < 3; ++t)
            {
                state.toggleTarget[t][0] = kRows[v].toggles[t][0];
                state.toggleTarget[t][1] = kRows[v].toggles[t][1];
                state.toggleOn[t] = kRows[v].on[t];
            }
        }
        return table;
    }();
    return states;
}

ProcessOrderSelector::ProcessOrderSelector(const Images& images, const VantorOrvoVmPath& slotPath,
                                           CommsManager& comms)
    : m_comms(comms)
{
    const ImageStackData* toggleStacks[] = {&images.filter, &images.eq, &images.external};
    for (size_t t = 0; t < m_toggles.size(); ++t)
        m_toggles[t] = MakeImageButton(*toggleStacks[t]);
    // This button gets the comms and a path of its own, and the selector does not listen to it, so
    // its clicks do not pass through buttonClicked.
    m_listen = std::make_unique<VantorOrvo::CommsImageButton>(
        &comms, images.speaker.image, images.speaker.numFrames, slotPath.Extend("SidechainListen"), false,
        0.0f, 0.8f, images.speaker.isVertical, juce::String(), true);
    for (size_t k = 0; k < m_arrows.size(); ++k)
        m_arrows[k] = MakeImageButton(k < 2 ? images.down : images.up);

    setPaintingIsUnclipped(true);
    SetImages(images);

    m_routingPath = slotPath.Extend("Routing.EnumValue");
    m_routingId = m_comms.RegisterForNotifications(this, m_routingPath);

    setSize(154, 96);
    ConfigureButtons();
}

ProcessOrderSelector::~ProcessOrderSelector()
{
    // Unregistering comes first, so that no routing value is delivered while the selector is being
    // taken apart.
    m_comms.UnregisterForNotifications(this);
    for (auto& toggle : m_toggles)
        toggle->removeListener(this);
    for (auto& arrow : m_arrows)
        arrow->removeListener(this);
}

void ProcessOrderSelector::ConfigureButtons()
{
    for (size_t t = 0; t < m_toggles.size(); ++t)
    {
        auto& toggle = *m_toggles[t];
        toggle.addListener(this);
        toggle.SetFrameConfig(VantorImageButton::Toggle);
        toggle.setBounds(kToggleBounds[t]);
        addAndMakeVisible(toggle);
    }
    for (size_t k = 0; k < m_arrows.size(); ++k)
    {
        auto& arrow = *m_arrows[k];
        arrow.addListener(this);
        arrow.SetClickBehaviour(Vantor::Buttons::PressRelease);
        arrow.SetFrameConfig(VantorImageButton::Hover);
        arrow.setBounds(kArrowBounds[k]);
        addAndMakeVisible(arrow);
    }
    m_listen->SetFrameConfig(FrameConfigForCount(m_listen->GetFrameCount()));
    m_listen->setBounds(kListenPosition.x, kListenPosition.y, m_listen->GetFrameWidth() / m_imageScale,
                        m_listen->GetFrameHeight() / m_imageScale);
    addAndMakeVisible(*m_listen);
}

void ProcessOrderSelector::SetImages(const Images& images)
{
    m_strip = images.order;
    // At least 1, so that an empty stack does not divide by zero. A vertical strip 2000 pixels
    // high with 20 frames has frames 100 high and as wide as the strip.
    const auto frames = juce::jmax(1, m_strip.numFrames);
    m_frameWidth = m_strip.isVertical ? m_strip.image.getWidth() : m_strip.image.getWidth() / frames;
    m_frameHeight = m_strip.isVertical ? m_strip.image.getHeight() / frames : m_strip.image.getHeight();
    m_drawingArea = {0.0f, 20.0f, (float)(m_frameWidth / m_imageScale),
                     (float)(m_frameHeight / m_imageScale)};
    // Frame 0 stands in until the first routing value arrives. A later call keeps the drawn frame
    // together with the strip it came from, and the next accepted value moves both to the new
    // strip.
    if (m_frame.isNull())
    {
        m_frame = m_strip.image.getClippedImage({0, 0, m_frameWidth, m_frameHeight});
        m_frameStrip = m_strip;
        m_frameIndex = 0;
    }

    const ImageStackData* toggleStacks[] = {&images.filter, &images.eq, &images.external};
    for (size_t t = 0; t < m_toggles.size(); ++t)
        m_toggles[t]->SetImageStack(toggleStacks[t]->image, toggleStacks[t]->numFrames,
                                    toggleStacks[t]->isVertical, true);
    for (size_t k = 0; k < m_arrows.size(); ++k)
    {
        const auto& stack = k < 2 ? images.down : images.up;
        m_arrows[k]->SetImageStack(stack.image, stack.numFrames, stack.isVertical, true);
    }
    m_listen->SetImageStack(images.speaker.image, images.speaker.numFrames, images.speaker.isVertical, true);
    repaint();
}

void ProcessOrderSelector::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_routingId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const int v = message.m_value();
    // The value must have both a frame in the strip and a row in the table: with a strip of 10
    // frames, 12 is dropped and the display stays as it was. This check also keeps m_value a valid
    // index for buttonClicked.
    if (v < 0 || v >= juce::jmax(1, m_strip.numFrames) || v >= kNumStates)
        return;

    m_value = v;
    // Frames lie in order of routing value: with frames 100 high, value 3 is cut out at y = 300.
    m_frame = m_strip.isVertical
                  ? m_strip.image.getClippedImage({0, v * m_frameHeight, m_frameWidth, m_frameHeight})
                  : m_strip.image.getClippedImage({v * m_frameWidth, 0, m_frameWidth, m_frameHeight});
    m_frameStrip = m_strip;
    m_frameIndex = v;
    const auto& state = States()[(size_t)v];
    for (size_t k = 0; k < m_arrows.size(); ++k)
        m_arrows[k]->setVisible(state.arrowVisible[k]);
    // Quietly: a toggle that answered the core's value with a click of its own
    // would send a value back, and a late one could undo a newer routing.
    for (size_t t = 0; t < m_toggles.size(); ++t)
    {
        m_toggles[t]->setToggleState(state.toggleOn[t], juce::dontSendNotification);
        m_toggles[t]->UpdateImages();
    }
    repaint();
}

void ProcessOrderSelector::buttonClicked(juce::Button* button)
{
    // The row is that of the last value received, so a second click on an arrow before the core
    // answers sends the same target again.
    const auto& state = States()[(size_t)m_value];
    for (size_t k = 0; k < m_arrows.size(); ++k)
        if (button == m_arrows[k].get())
        {
            if (state.arrowVisible[k])
                Send(state.arrowTarget[k]);
            return;
        }
    for (size_t t = 0; t < m_toggles.size(); ++t)
        if (button == m_toggles[t].get())
        {
            // The toggle has already flipped when the click arrives, so its state is the one
            // wanted. At value 0 a click on EQ turns it on, picks column 0 and sends 10.
            Send(state.toggleTarget[t][button->getToggleState() ? 0 : 1]);
            return;
        }
}

void ProcessOrderSelector::Send(int value)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(value);
    // Ownership of the message passes on here. m_value is left alone, so the display does not run
    // ahead of the core.
    m_comms.SendValueChangedMsg(m_routingPath, std::move(message));
}

void ProcessOrderSelector::paint(juce::Graphics& g)
{
    g.setOpacity(1.0f);
    // m_frame only tells whether there is a picture to draw. The drawing itself takes the frame
    // from the whole strip by index, which is why m_frameStrip and m_frameIndex must change
    // together.
    if (m_frame.getWidth() >= 1 && m_frame.getHeight() >= 1)
        Vantor::DrawnSizeImages::DrawFrame(g, m_frameStrip.image, juce::jmax(1, m_frameStrip.numFrames),
                                           m_frameStrip.isVertical, m_frameIndex, m_drawingArea,
                                           juce::RectanglePlacement::centred);
}
