#pragma once

#include "BusCompArt.h"
#include "BusCompTrackLabelLookAndFeel.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "DrawnSizeImages.h"
#include "LinkRotaryContainer.h"
#include "PacketListener.h"
#include "RotatingNeedleMeter.h"
#include "TooltipManager.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"
#include "VuLayerImage.h"

#include <array>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The selected bus compressor at full size: its seven parameter knobs, the IN
    key, the host track and plug-in names and a back-lit VU meter whose needle
    shows the gain reduction. It shows what the core puts in "BusCompSlot.1"
    below the centre column's path and hides while that slot holds no plug-in
    (kind 0). Kind 121 takes the generic artwork, continuous knobs with legends
    and editable popovers; every other kind the native artwork with stepped
    Attack, Release and Ratio knobs. */
class BusComp : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    enum Rotary
    {
        Threshold = 0,
        MakeupGain,
        Attack,
        Release,
        Ratio,
        SidechainHPF,
        DryWetMix,
        NumRotaries
    };

    /** `centrePath` is the centre column's path. Subscribes the slot's kind,
        meter slot and bypass at once; the child widgets wait for RegisterChildren. */
    BusComp(const VantorOrvoVmPath& centrePath, CommsManager& comms, const VantorOrvoStyleManager& styles);
    ~BusComp() override;

    /** Registers the child widgets once: a second walk while registered (the
        panel registers them at once, the page again when it is shown) changes
        nothing, so every payload is handled once. */
    void RegisterChildren() const override;
    void DeregisterChildren() const override;
    bool AreChildrenRegistered() const noexcept { return m_childrenRegistered; }

    void ProcessPayload(const TargetedPayload& payload) override;

    static const char* RotaryName(int rotary);
    static bool IsStepped(int rotary) { return rotary == Attack || rotary == Release || rotary == Ratio; }

    int GetKind() const noexcept { return m_kind; }
    bool IsBypassed() const noexcept { return m_bypassed; }
    int GetMeterSlot() const noexcept { return m_meterSlot; }
    LinkRotaryContainer& GetRotary(int rotary) noexcept { return *m_rotaries[(size_t)rotary]; }
    Vantor::RotatingNeedleMeter& GetMeter() noexcept { return *m_meter; }
    VantorOrvo::CommsImageButton& GetBypassButton() noexcept { return *m_bypassButton; }
    VantorOrvoLabel& GetTrackLabel() noexcept { return *m_trackLabel; }
    VantorOrvoLabel& GetPluginNameLabel() noexcept { return *m_pluginNameLabel; }
    juce::ImageComponent& GetBackground() noexcept { return m_background; }
    VuLayerImage& GetLitFace() noexcept { return m_litFace; }
    VuLayerImage& GetUnlitFace() noexcept { return m_unlitFace; }
    VuLayerImage& GetLitBezel() noexcept { return m_litBezel; }
    VuLayerImage& GetUnlitGlass() noexcept { return m_unlitGlass; }
    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltips; }

    static const juce::Rectangle<int> kNativeMeterBounds;
    static const juce::Rectangle<int> kGenericMeterBounds;

private:
    void LoadImages();
    void UpdateImageComponents();
    void UpdateVuMeterBacklightAnimation(bool immediate);
    void UpdateTrackLabelColours();
    void CreateRotary(int rotary, int x, int y);
    void ApplyKind();

    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    BusCompTrackLabelLookAndFeel m_labelLook;
    Vantor::TooltipManager m_tooltips;
    int m_meterSlot = 0;
    juce::Font m_largeFont, m_smallFont, m_legendFont;
    int m_kind = 0;
    bool m_bypassed = false;
    juce::int64 m_kindId = 0, m_meterSlotId = 0, m_bypassId = 0;
    BusCompArt::FullSet m_images;
    Vantor::DrawnSizeImageComponent m_background{"BusCompBG"};
    std::unique_ptr<VantorOrvoLabel> m_trackLabel;
    std::unique_ptr<VantorOrvoLabel> m_pluginNameLabel;
    VuLayerImage m_litFace, m_unlitFace, m_litBezel, m_unlitGlass;
    std::unique_ptr<Vantor::RotatingNeedleMeter> m_meter;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_bypassButton;
    std::array<std::unique_ptr<LinkRotaryContainer>, NumRotaries> m_rotaries;
    mutable bool m_childrenRegistered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusComp)
};
