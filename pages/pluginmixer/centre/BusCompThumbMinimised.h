/*
 * Declares a thumbnail that is both a JUCE component and a packet listener: payloads fill its
 * flags and index text, painting reads them, and mouse presses send the command paths it has
 * stored.
 */
#pragma once

#include "BusCompArt.h"
#include "DrawnSizeImages.h"
#include "PacketListener.h"
#include "RotatingNeedleMeter.h"
#include "VantorOrvoVmPath.h"
#include "VuLayerImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** One bus compressor in the narrow column, 44 x 50: a small gain-reduction
    meter over its host track's number. A click selects it, an Alt-click
    switches its bypass, and a double click also asks for the full panel. */
class BusCompThumbMinimised : public juce::Component, public PacketListener
{
public:
    BusCompThumbMinimised(const VantorOrvoVmPath& centrePath, int slotIndex, CommsManager& comms,
                          const VantorOrvoStyleManager& styles);
    ~BusCompThumbMinimised() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paintOverChildren(juce::Graphics& g) override;

    /* Colours of the index strip, worked out anew at each paint. */
    struct IndexColours
    {
        juce::Colour text, background;
    };
    /* Depends on its arguments alone, so the colour rules can be checked without a component. */
    static IndexColours ColoursFor(bool bypassed, bool selected, bool trackSelected, bool hovered);

    int GetSlotIndex() const noexcept { return m_slotIndex; }
    int GetKind() const noexcept { return m_kind; }
    bool IsBypassed() const noexcept { return m_bypassed; }
    bool IsSelected() const noexcept { return m_selected; }
    const juce::String& GetIndexText() const noexcept { return m_indexText; }
    Vantor::RotatingNeedleMeter& GetMeter() noexcept { return *m_meter; }
    juce::ImageComponent& GetBackground() noexcept { return m_background; }
    VuLayerImage& GetLitFace() noexcept { return m_litFace; }
    VuLayerImage& GetLitBezel() noexcept { return m_litBezel; }
    VuLayerImage& GetUnlitGlass() noexcept { return m_unlitGlass; }

    static const juce::Rectangle<int> kIndexArea;
    static const juce::Rectangle<int> kNativeMeterBounds;
    static const juce::Rectangle<int> kGenericMeterBounds;

private:
    /* Hands the bypass state to the meter layers; immediate is true at construction and on a kind
       change, and false when a bypass payload arrives. */
    void UpdateVuMeterBacklightAnimation(bool immediate);
    void UpdateDisplayIndexLabel(int value);

    /* Used again in the destructor to end the subscriptions, so it must outlive the thumbnail. */
    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    BusCompArt::ThumbSet m_images;
    int m_slotIndex;
    /* The last slot received, kept because a kind change sets the meter's source anew and needs
       it. */
    int m_meterSlot = 0;
    bool m_selected = false, m_trackSelected = false, m_bypassed = false;
    juce::String m_selectCommand, m_bypassCommand, m_panelCommand;
    /* Ids returned by RegisterForNotifications; ProcessPayload compares a payload's m_targetId
       with them to find out which value it carries. */
    juce::int64 m_selectedId = 0, m_trackSelectedId = 0, m_kindId = 0, m_bypassId = 0, m_meterSlotId = 0,
                m_trackIndexId = 0;
    /* 0 means there is no compressor to show, and the thumbnail is hidden. */
    int m_kind = 0;
    Vantor::DrawnSizeImageComponent m_background;
    std::unique_ptr<Vantor::RotatingNeedleMeter> m_meter;
    VuLayerImage m_litFace, m_unlitFace, m_litBezel, m_unlitGlass;
    juce::Font m_font;
    juce::String m_indexText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusCompThumbMinimised)
};
