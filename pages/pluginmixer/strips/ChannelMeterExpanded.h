#pragma once

#include "ChannelStripSection.h"
#include "CollapsedPluginList.h"
#include "CommsImageButton.h"
#include "Duvavevu32cProcessOrder.h"
#include "ProcessOrderSelector.h"
#include "StripMeterSet.h"
#include "VantorDigitDisplay.h"
#include "VantorImageButtonWithLabelLookAndFeel.h"

#include <array>
#include <memory>

/** The expanded meter section of a channel strip: the plug-in's input or output
    meters with their overload lamps (fading into covers while bypassed), a
    routing area that depends on the plug-in kind and the mixer's plug-in list
    switches (the process-order selector, the Duvavevu 32C block order, the
    generic strip's six multi-purpose buttons, or the track's collapsed plug-in
    list) and the host track's number below it. */
class ChannelMeterExpanded : public ChannelStripSection
{
public:
    enum class RoutingMode
    {
        None,
        ProcessOrder,
        BlockOrder,
        Generic
    };
    static constexpr int kNumMultiPurposeSwitches = 6;
    static constexpr int kBypassMs = 600, kUnbypassMs = 150, kDigitsBypassMs = 300;
    static constexpr float kBypassedAlpha = 0.5f, kActiveAlpha = 1.0f;

    ChannelMeterExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelMeterExpanded() override;

    void SetBypassed(bool bypassed) override;
    void SetMeterSlot(int slot) override;
    void SetPluginType(Kind kind) override;
    void AttachTooltips() override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;

    /** The routing area's content for a kind and the two mixer switches. */
    static RoutingMode RoutingModeFor(Kind kind, bool pluginListsShown, bool pluginsCollapsed) noexcept;

    RoutingMode GetRoutingMode() const noexcept { return m_routingMode; }
    VantorDigitDisplay& GetDigits() noexcept { return *m_digits; }
    StripMeterSet& GetMeters() noexcept { return *m_meters; }
    ProcessOrderSelector& GetProcessOrder() noexcept { return *m_processOrder; }
    Duvavevu32cProcessOrder& GetBlockOrder() noexcept { return *m_blockOrder; }
    CollapsedPluginList& GetPluginList() noexcept { return *m_pluginList; }
    VantorOrvo::ContentContainer& GetGenericArea() noexcept { return m_genericArea; }
    VantorOrvo::CommsImageButton& GetMultiPurposeButton(int index) noexcept
    {
        return *m_buttons[(size_t)index];
    }

private:
    void LoadImages();
    void CreateImageComponents();
    void AddMultiPurposeButton(int index, int y);
    void UpdateRoutingArea();
    void UpdateBypassedAnimations();
    juce::Component* RoutingTarget() const noexcept;
    ProcessOrderSelector::Images RoutingImages() const;
    StripMeterSet::Places PlacesFor(Kind kind) const noexcept;

    juce::int64 m_bgKey = 0, m_processOrderKey = 0, m_speakerKey = 0, m_filterKey = 0, m_eqKey = 0,
                m_externalKey = 0, m_downKey = 0, m_upKey = 0, m_multiButtonKey = 0;
    juce::int64 m_trackIndexId = 0, m_inputCountId = 0, m_outputCountId = 0, m_showOutputId = 0,
                m_showListsId = 0, m_collapsedId = 0;
    std::array<juce::int64, kNumMultiPurposeSwitches> m_legendIds{};

    VantorImageButtonWithLabelLookAndFeel m_buttonLook;
    juce::Font m_listFont;
    VantorOrvo::ContentContainer m_genericArea;
    std::unique_ptr<Duvavevu32cProcessOrder> m_blockOrder;
    std::unique_ptr<ProcessOrderSelector> m_processOrder;
    std::unique_ptr<VantorDigitDisplay> m_digits;
    std::unique_ptr<StripMeterSet> m_meters;
    std::array<std::unique_ptr<VantorOrvo::CommsImageButton>, kNumMultiPurposeSwitches> m_buttons;
    std::unique_ptr<CollapsedPluginList> m_pluginList;

    bool m_pluginListsShown = false, m_pluginsCollapsed = false;
    RoutingMode m_routingMode = RoutingMode::ProcessOrder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelMeterExpanded)
};
