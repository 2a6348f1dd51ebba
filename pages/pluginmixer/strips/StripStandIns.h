#pragma once

#include "ChannelStripSection.h"

/** The forms of the strip sections whose real controls are not built yet (the
    nameplate, the meters, the sends and the track sections): each shows its
    section's picture for the strip's plug-in kind and so takes exactly the size
    of the real form, which keeps the strip's stacking true. */
class StripStandInSection : public ChannelStripSection
{
public:
    using RegisterImages = void (*)(ChannelStripResources&);

    /** Registers the owner's pictures and shows the one under `imageName`. */
    StripStandInSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                        RegisterImages registerImages, const juce::String& imageName);

    void UpdateImages() override;

    juce::int64 GetBackgroundKey() const noexcept { return m_bgKey; }

protected:
    juce::int64 m_bgKey = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StripStandInSection)
};

/** The top row's bar; 107 x 28. */
class ChannelNameplateStandIn : public StripStandInSection
{
public:
    ChannelNameplateStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};

/** The collapsed meters; 107 x 28. */
class ChannelMetersMinimisedStandIn : public StripStandInSection
{
public:
    ChannelMetersMinimisedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};

/** The expanded meters; 107 x 138. */
class ChannelMetersExpandedStandIn : public StripStandInSection
{
public:
    ChannelMetersExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};

/** The collapsed sends; 107 x 28. */
class SendsMinimisedStandIn : public StripStandInSection
{
public:
    SendsMinimisedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};

/** The expanded sends; 107 x 350. */
class SendsExpandedStandIn : public StripStandInSection
{
public:
    SendsExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};

/** The track colour bar: the track's colour ("TrackColour.IntValue", always
    opaque) under a frame picture with a clear window; 107 x 28. */
class TrackColourStandIn : public StripStandInSection
{
public:
    TrackColourStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);

    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;

    juce::Colour GetColour() const noexcept { return m_colour; }

private:
    juce::int64 m_colourId = 0;
    juce::Colour m_colour = juce::Colours::transparentBlack;
};

/** The track bar: shows the host's track name and is the handle by which the
    user drags the strip to a new place; 107 x 28. */
class TrackLabelStandIn : public StripStandInSection
{
public:
    TrackLabelStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);

    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paintOverChildren(juce::Graphics& g) override;

    int GetDragValidity() const noexcept { return m_dragValidity; }
    const juce::String& GetTrackName() const noexcept { return m_trackName; }

    static constexpr int kDragValid = 2;

private:
    juce::int64 m_trackNameId = 0, m_dragValidityId = 0;
    int m_dragValidity = 0;
    juce::String m_trackName;
    juce::Font m_font;
    const juce::Rectangle<int> m_textArea{24, 0, 79, 28};
};

/** The expanded track section; 107 x 161. */
class TrackLabelExpandedStandIn : public StripStandInSection
{
public:
    TrackLabelExpandedStandIn(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
};
