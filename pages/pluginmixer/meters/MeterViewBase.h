#pragma once

#include "ContentContainer.h"
#include "LedColourIndicator.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorCommsIncDecButton.h"
#include "VantorOrvoCommsManager.h"

#include "PropertyTypes.pb.h"

#include <memory>
#include <vector>

/** The base of the meter plug-in display's pages: a strip of settings controls
    seen three at a time through a viewport, scrolled by the page's 1-based
    settings page leaf ("IntValue" below the page path). Every other payload
    of the page's listener goes to `ProcessAdditionalPayloads`. */
class MeterViewBase : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    using PageButton = VantorCommsIncDecButton<int, Vantor::ZelProperties::ZelProperty_Int32>;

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

    /** Appends a text slider on `path` as a cell of its own. */
    juce::Component* AddPagedTextSlider(const VantorOrvoVmPath& path, int marginX, int marginY);

    /** A page-step button over the "IntValue", "MinVal" and "MaxVal" leaves of
        `path`, showing `arrow` in three shades (idle, over, pressed). */
    std::unique_ptr<PageButton> CreateCommsIncDecButton(VantorOrvoVmPath path, const juce::Image& arrow,
                                                        int step);

    /** A command button whose caption is the core's "DisplayString" below `path`;
        it never shows a lit state. Not yet added. */
    std::unique_ptr<juce::Component> CreateDisplayStringTextButton(const VantorOrvoVmPath& path);

    /** A text slider on `path` showing the value with its units. Not yet added. */
    std::unique_ptr<juce::Component> CreateTextSlider(const VantorOrvoVmPath& path);

    /** Where settings page `page` (1-based) puts the strip: 64-bit arithmetic, so
        no page number overflows, held within [0, stripWidth - viewport width]. */
    static int StripPositionForPage(juce::int64 page, int stripWidth, int viewportWidth);

    PageButton& GetLeftPageButton() noexcept { return *m_leftPageButton; }
    PageButton& GetRightPageButton() noexcept { return *m_rightPageButton; }

    /** Draws the arrow a page button is cut from (36 x 50, twice the button's size). */
    static juce::Image DrawArrowImage(bool pointingRight);

    juce::Viewport& GetPagedViewport() noexcept { return m_viewport; }
    VantorOrvo::ContentContainer& GetPagedStrip() noexcept { return m_strip; }
    int GetPagedControlCount() const noexcept { return (int)m_pagedControls.size(); }
    juce::Component& GetPagedControl(int index) noexcept { return *m_pagedControls[(size_t)index]; }

    static constexpr int kCellPitch = 110;
    static constexpr int kCellsPerPage = 3;
    static constexpr int kCellWidth = 106;
    static constexpr int kCellHeight = 25;
    static constexpr int kImageScale = 2;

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
    std::unique_ptr<PageButton> m_leftPageButton;
    std::unique_ptr<PageButton> m_rightPageButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterViewBase)
};
