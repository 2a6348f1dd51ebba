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

/** One bus compressor of the core's thumbnail list at 122 x 100: its
    gain-reduction meter, plug-in name and host track name. A click asks the
    core to select it, an Alt-click to switch its bypass; nothing changes here
    until the core answers. Hidden while its slot holds no plug-in. */
class BusCompThumbnail : public juce::Component, public PacketListener
{
public:
    /** Slot `slotIndex` (from 0) of the list below `centrePath`. Subscribes its leaves at once. */
    BusCompThumbnail(const VantorOrvoVmPath& centrePath, int slotIndex, CommsManager& comms,
                     const VantorOrvoStyleManager& styles);
    ~BusCompThumbnail() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paintOverChildren(juce::Graphics& g) override;

    /** The track area's text and background for a state. */
    struct TrackColours
    {
        juce::Colour text, background;
    };
    static TrackColours ColoursFor(bool bypassed, bool selected, bool trackSelected, bool hovered);
    /** Brightens each of red, green and blue towards white, as under the pointer. */
    static juce::Colour Brightened(juce::Colour colour);

    int GetSlotIndex() const noexcept { return m_slotIndex; }
    int GetKind() const noexcept { return m_kind; }
    bool IsBypassed() const noexcept { return m_bypassed; }
    bool IsSelected() const noexcept { return m_selected; }
    bool IsTrackSelected() const noexcept { return m_trackSelected; }
    const juce::String& GetTrackText() const noexcept { return m_trackText; }
    juce::Label& GetPluginNameLabel() noexcept { return m_pluginNameLabel; }
    Vantor::RotatingNeedleMeter& GetMeter() noexcept { return *m_meter; }
    juce::ImageComponent& GetBackground() noexcept { return m_background; }
    VuLayerImage& GetLitFace() noexcept { return m_litFace; }
    VuLayerImage& GetUnlitFace() noexcept { return m_unlitFace; }
    VuLayerImage& GetLitBezel() noexcept { return m_litBezel; }
    VuLayerImage& GetUnlitGlass() noexcept { return m_unlitGlass; }

    static const juce::Rectangle<int> kTrackArea;
    static const juce::Rectangle<int> kNativeMeterBounds;
    static const juce::Rectangle<int> kGenericMeterBounds;

private:
    void LoadImages();
    void UpdateImageComponents();
    void UpdateMeter();
    void UpdateVuMeterBacklightAnimation(bool immediate);

    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    juce::String m_trackText;
    juce::Label m_pluginNameLabel;
    BusCompArt::ThumbSet m_images;
    int m_slotIndex;
    int m_meterSlot = 0;
    bool m_bypassed = false, m_selected = false, m_trackSelected = false;
    juce::Font m_largeFont, m_smallFont;
    juce::String m_selectCommand, m_bypassCommand;
    juce::int64 m_trackNameId = 0, m_selectedId = 0, m_trackSelectedId = 0, m_kindId = 0, m_bypassId = 0,
                m_meterSlotId = 0, m_pluginNameId = 0;
    int m_kind = 0;
    Vantor::DrawnSizeImageComponent m_background;
    std::unique_ptr<Vantor::RotatingNeedleMeter> m_meter;
    VuLayerImage m_litFace, m_unlitFace, m_litBezel, m_unlitGlass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusCompThumbnail)
};
