/*
 * Paints a solid colour rectangle beneath a see-through frame picture and keeps it in step with a
 * subscribed colour value. The constructor sets up the frame, takes the component's size from it
 * and then subscribes; later payloads replace the colour, and UpdateImages replaces the frame.
 */
#include "TrackColourComponent.h"

#include "CommsManager.h"
#include "StripImageTables.h"
#include "VantorTargetHash.h"

TrackColourComponent::TrackColourComponent(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterTrackColourComponentImages(m_resources);
    m_fgKey = StripImageKey("trackColourFgImage");

    // The frame lies over the colour this bar paints: a see-through child, not a background.
    const auto stack = m_resources.GetImageStackData(m_pluginType, m_fgKey);
    auto& fg = *m_bgImage;
    fg.setName("ChannelBG");
    fg.m_sizeDivisor = m_imageScale;
    fg.m_frameCount = juce::jmax(1, stack.numFrames);
    fg.m_stripVertical = stack.isVertical;
    fg.SetImage(stack.image);
    fg.setOpaque(false);
    // The frame covers the whole bar, so its mouse events are passed on to this section.
    fg.addMouseListener(this, false);
    fg.setBounds(0, 0, stack.image.getWidth() / m_imageScale, stack.image.getHeight() / m_imageScale);
    addAndMakeVisible(fg);
    // The frame sets the bar's size: a picture 214 pixels wide at a scale of 2 would give 107.
    setSize(fg.getWidth(), fg.getHeight());

    SetupComms(m_slotPath);
}

void TrackColourComponent::SetupComms(const VantorOrvoVmPath&)
{
    const juce::String path = m_slotPath.Extend("TrackColour.IntValue");
    m_trackColourId = VantorTargetHash(path);
    GetComms().RegisterForNotifications(this, path);
}

void TrackColourComponent::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_trackColourId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    // Forces full alpha: 0x00336699 becomes 0xFF336699.
    const auto colour = juce::Colour((juce::uint32)message.m_value() | 0xFF000000u);
    if (colour == m_trackColour)
        return;
    m_trackColour = colour;
    repaint();
}

juce::Rectangle<int> TrackColourComponent::GetColourArea() const
{
    return {3, 3, juce::jmax(0, getWidth() - 6), juce::jmax(0, getHeight() - 6)};
}

void TrackColourComponent::paint(juce::Graphics& g)
{
    g.setColour(m_trackColour);
    g.fillRect(GetColourArea());
}

void TrackColourComponent::UpdateImages()
{
    const auto stack = m_resources.GetImageStackData(m_pluginType, m_fgKey);
    // JUCE compares images by their shared pixel data, not pixel by pixel, so this test is cheap.
    if (stack.image == m_bgImage->getImage())
        return;
    m_bgImage->SetImage(stack.image);
    m_bgImage->repaint();
}
