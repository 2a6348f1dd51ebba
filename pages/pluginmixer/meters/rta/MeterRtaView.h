#pragma once

#include "MeterPluginOrvoRTAModule.h"
#include "MeterViewBase.h"
#include "VantorEnumScroller.h"

#include <memory>

/** The meter plug-in display's analyser page: the 31-band RTA module of the
    selected plug-in's meter-data slot above seven settings on three settings
    pages. The module is built anew on every slot the core reports. The scale
    top and bottom scrollers limit each other's buttons so the top stays at
    least 10 dB above the bottom; the page never corrects a value itself. */
class MeterRtaView : public MeterViewBase
{
public:
    using ScaleTopScroller =
        VantorEnumScroller<Vantor::ZelProperties::MeterPluginRtaScaleTop,
                           Vantor::ZelProperties::ZelProperty_MeterPluginRtaScaleTop,
                           Vantor::ZelProperties::ZelPropertyEnumArray_MeterPluginRtaScaleTop>;
    using ScaleBottomScroller =
        VantorEnumScroller<Vantor::ZelProperties::MeterPluginRtaScaleBottom,
                           Vantor::ZelProperties::ZelProperty_MeterPluginRtaScaleBottom,
                           Vantor::ZelProperties::ZelPropertyEnumArray_MeterPluginRtaScaleBottom>;

    /** `pluginPath` is the selected meter plug-in's node; the page keeps a copy. */
    MeterRtaView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath);
    ~MeterRtaView() override;

    void ProcessAdditionalPayloads(const TargetedPayload& payload) override;

    int GetMeterDataSlot() const noexcept { return m_meterDataSlot; }
    MeterPluginOrvoRTAModule* GetBody() const noexcept { return m_body.get(); }
    ScaleTopScroller& GetScaleTopScroller() noexcept { return *m_scaleTop; }
    ScaleBottomScroller& GetScaleBottomScroller() noexcept { return *m_scaleBottom; }

private:
    void CreateSettingsControls();

    // A copy: the container replaces its path objects as it likes, and a page that held
    // a reference would read a dangling one.
    const VantorOrvoVmPath m_pluginPath;
    int m_meterDataSlot = -1;
    juce::int64 m_slotId = 0;
    juce::int64 m_topId = 0;
    juce::int64 m_bottomId = 0;
    ScaleTopScroller* m_scaleTop = nullptr;
    ScaleBottomScroller* m_scaleBottom = nullptr;
    std::unique_ptr<MeterPluginOrvoRTAModule> m_body;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterRtaView)
};
