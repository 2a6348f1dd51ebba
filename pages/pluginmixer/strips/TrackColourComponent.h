#pragma once

#include "ChannelStripSection.h"

/** The thin bar of a channel strip in the colour of the DAW track that holds the
    strip's plug-in, seen through the window of a framing picture. */
class TrackColourComponent : public ChannelStripSection
{
public:
    TrackColourComponent(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);

    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;
    void paint(juce::Graphics& g) override;

    /** Opaque always: a DAW sends its colours without alpha. Transparent black until
        the first value. */
    juce::Colour GetTrackColour() const noexcept { return m_trackColour; }
    /** The area the colour fills, inside the frame's window. */
    juce::Rectangle<int> GetColourArea() const;

private:
    juce::int64 m_fgKey = 0;
    juce::int64 m_trackColourId = 0;
    juce::Colour m_trackColour{juce::Colours::transparentBlack};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackColourComponent)
};
