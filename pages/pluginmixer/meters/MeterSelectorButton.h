#pragma once

#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CommsManager;

/** One thumbnail of the meter plug-in selector strip: the host track name of
    one meter plug-in instance over a background that tells whether it is
    selected, on the selected track or bypassed. A click asks the core to select
    the instance, an Alt-click to toggle its bypass; the look changes only when
    the core answers. Hidden until the instance turns out to be a meter
    plug-in. */
class MeterSelectorButton : public juce::Component, public PacketListener
{
public:
    /** Registers the instance's five leaves at once. `frame` is the panel's
        shared frame picture and must outlive the button. */
    MeterSelectorButton(CommsManager& comms, const VantorOrvoVmPath& panelPath, int slotIndex,
                        const juce::Image& frame, const juce::Font& font);
    ~MeterSelectorButton() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The label background for a state, as `paint` fills it. */
    static juce::Colour BackgroundColour(bool selected, bool trackSelected, bool bypassed, bool mouseOver);
    /** The text colour for a state. */
    static juce::Colour TextColour(bool bypassed);

    int GetSlotIndex() const noexcept { return m_slotIndex; }
    const VantorOrvoVmPath& GetSlotPath() const noexcept { return m_slotPath; }
    const juce::String& GetHostTrackName() const noexcept { return m_hostTrackName; }
    const juce::String& GetDisplayName() const noexcept { return m_displayName; }
    bool IsSelected() const noexcept { return m_selected; }
    bool IsTrackSelected() const noexcept { return m_trackSelected; }
    bool IsBypassed() const noexcept { return m_bypassed; }

private:
    /** The area the label fills and the name is centred in. */
    juce::Rectangle<int> GetLabelArea() const;
    void UpdateDisplayName();
    void UpdateNameImage();
    void UpdateInnerShadow();

    CommsManager& m_comms;
    const int m_slotIndex;
    const VantorOrvoVmPath m_slotPath;
    const juce::Image& m_frame;
    const juce::Font m_font;
    const juce::String m_selectCommand, m_bypassCommand;

    juce::String m_hostTrackName, m_displayName;
    bool m_selected = false, m_trackSelected = false, m_bypassed = false, m_mouseOver = false;

    juce::int64 m_pluginTypeId = 0, m_hostTrackNameId = 0, m_selectedId = 0, m_trackSelectedId = 0,
                m_bypassId = 0;

    // The name drawn in its colour, and the selected look's inner shadow: made when the name,
    // the size or the bypass changes, so that a repaint only copies pictures and fills.
    juce::Image m_nameImage;
    juce::Image m_innerShadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterSelectorButton)
};
