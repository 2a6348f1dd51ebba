#pragma once

#include "ContentContainer.h"
#include "LedColourIndicator.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoCommsManager.h"

#include <memory>
#include <vector>

/** The base of the meter plug-in display's pages: a strip of settings controls
    seen three at a time through a viewport, scrolled by the page's 1-based
    settings page leaf ("IntValue" below the page path). Every other payload
    of the page's listener goes to `ProcessAdditionalPayloads`. */
class MeterViewBase : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    MeterViewBase(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath);
    ~MeterViewBase() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    virtual void ProcessAdditionalPayloads(const TargetedPayload& payload) = 0;

    /** Appends a control as the next cell of the strip; the base owns it. */
    juce::Component* AddPagedControl(std::unique_ptr<juce::Component> control, int marginX, int marginY);

    /** Appends a control behind a legend label of `legendPath`. */
    juce::Component* AddPagedControlWithLegend(const VantorOrvoVmPath& legendPath,
                                               std::unique_ptr<juce::Component> control);

    /** Appends a text slider on `path` with a legend of the same path. */
    juce::Component* AddPagedTextSliderWithLegend(const VantorOrvoVmPath& path);

    juce::Viewport& GetPagedViewport() noexcept { return m_viewport; }
    VantorOrvo::ContentContainer& GetPagedStrip() noexcept { return m_strip; }
    int GetPagedControlCount() const noexcept { return (int)m_pagedControls.size(); }
    juce::Component& GetPagedControl(int index) noexcept { return *m_pagedControls[(size_t)index]; }

    static constexpr int kCellPitch = 110;
    static constexpr int kCellsPerPage = 3;

protected:
    const VantorOrvo::PageContext m_context;

private:
    /** A legend label of the control's path in the cell's left 42 pixels, the control in the rest. */
    class LegendControlWrapper : public VantorOrvo::ContentContainer
    {
    public:
        LegendControlWrapper(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& legendPath,
                             std::unique_ptr<juce::Component> control);
        ~LegendControlWrapper() override;
        void resized() override;

    private:
        VantorCommsFunctionLegendLabel m_legend;
        std::unique_ptr<juce::Component> m_control;
    };

    juce::Font m_controlFont;
    juce::Viewport m_viewport;
    VantorOrvo::ContentContainer m_strip;
    std::vector<std::unique_ptr<juce::Component>> m_pagedControls;
    juce::int64 m_settingsPageId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterViewBase)
};
