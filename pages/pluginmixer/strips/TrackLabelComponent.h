#pragma once

#include "ChannelStripSection.h"
#include "VantorStackSwapButton.h"

/** The track bar of a channel strip: the name of the DAW track holding the strip's
    plug-in, the plug-in's bypass switch, and a frame and text colour that tell
    whether the strip and the track are selected, the plug-in bypassed and the
    pointer over the bar. Dragging the bar moves the strip in the grid. */
class TrackLabelComponent : public ChannelStripSection
{
public:
    /** Note the order: the host comes before the strip index. */
    TrackLabelComponent(const VantorOrvoVmPath& mixerPath, StripHost* host, int stripIndex);

    void SetSelected(bool selected) override;
    void SetBypassed(bool bypassed) override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paintOverChildren(juce::Graphics& g) override;

    /** The background frame for a state; frames beyond the picture's count show frame 0. */
    static int FrameFor(bool stripSelected, bool trackSelected, bool mouseOver);
    /** The text colour for a state. */
    static juce::Colour TextColourFor(bool stripSelected, bool bypassed, bool mouseOver);

    int GetFrame() const noexcept { return m_bgImage->m_currentFrame; }
    juce::Colour GetTextColour() const noexcept { return m_textColour; }
    const juce::String& GetShownName() const noexcept { return m_trackName; }
    juce::Rectangle<int> GetTextArea() const noexcept { return m_textArea; }
    bool IsTrackSelected() const noexcept { return m_trackSelected; }
    bool IsMouseOver() const noexcept { return m_mouseOver; }
    int GetDragValidity() const noexcept { return m_dragValidity; }
    VantorStackSwapButton* GetBypassButton() const noexcept { return m_bypass.get(); }
    const juce::Font& GetFont() const noexcept { return m_font; }

private:
    /** Recomputes the colour and frame from the state and repaints the bar. */
    void Refresh();

    juce::int64 m_trackSelectedId = 0, m_trackNameId = 0, m_dragValidityId = 0;
    juce::int64 m_bgKey = 0;
    int m_dragValidity = 0;
    bool m_trackSelected = false;
    bool m_mouseOver = false;
    std::unique_ptr<VantorStackSwapButton> m_bypass;
    juce::Rectangle<int> m_textArea;
    const int m_barHeight = 28;
    juce::String m_trackName;
    juce::Colour m_textColour{0xFFD0D3D5};
    juce::Font m_font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackLabelComponent)
};
