#include "MeterViewBase.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTextSlider.h"

namespace Constants = MeterPluginOrvoGUIConstants;

MeterViewBase::LegendControlWrapper::LegendControlWrapper(const VantorOrvo::PageContext& context,
                                                          const VantorOrvoVmPath& legendPath,
                                                          std::unique_ptr<juce::Component> control)
    : m_legend(legendPath, 0, false, false, &context.commsManager), m_control(std::move(control))
{
    addAndMakeVisible(m_legend);
    addAndMakeVisible(*m_control);
    m_legend.setBounds(2, 4, 38, 17);
    m_legend.setFont(context.styleManager.GetFont("latobold").withHeight(11.0f));
    m_legend.setColour(juce::Label::textColourId, Constants::kcMeterLegendTextColour);
    m_legend.setColour(juce::Label::backgroundColourId, Constants::kcMeterLegendBackgroundColour);
}

MeterViewBase::LegendControlWrapper::~LegendControlWrapper()
{
    m_legend.DeregisterForNotifications();
}

void MeterViewBase::LegendControlWrapper::resized()
{
    m_control->setBounds(42, 0, juce::jmax(0, getWidth() - 42), getHeight());
}

MeterViewBase::MeterViewBase(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath)
    : m_context(context), m_controlFont(context.styleManager.GetFont("latobold").withHeight(12.0f))
{
    m_viewport.setViewedComponent(&m_strip, false);
    m_viewport.setScrollBarsShown(false, false, false, false);
    m_viewport.setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::never);
    addAndMakeVisible(m_viewport);
    m_viewport.setBounds(Constants::kMeterPagedControlsViewportBounds);

    m_settingsPageId = m_context.commsManager.RegisterForNotifications(this, pagePath.Extend("IntValue"));
}

MeterViewBase::~MeterViewBase()
{
    m_context.commsManager.UnregisterForNotifications(this);
    while (!m_pagedControls.empty())
        m_pagedControls.pop_back();
    m_viewport.setViewedComponent(nullptr, false);
}

void MeterViewBase::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_settingsPageId)
    {
        ProcessAdditionalPayloads(payload);
        return;
    }

    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    if (m_viewport.getViewedComponent() != nullptr)
        m_viewport.setViewPosition((message.m_value() - 1) * kCellPitch * kCellsPerPage, 0);
}

juce::Component* MeterViewBase::AddPagedControl(std::unique_ptr<juce::Component> control, int marginX,
                                                int marginY)
{
    jassert(control != nullptr);
    auto* added = control.get();
    m_pagedControls.push_back(std::move(control));
    const auto n = (int)m_pagedControls.size();
    m_strip.addAndMakeVisible(*added);
    m_strip.setSize((n + kCellsPerPage - 1) / kCellsPerPage * kCellPitch * kCellsPerPage, 25);
    added->setBounds(marginX + (n - 1) * kCellPitch, marginY, juce::jmax(0, 106 - 2 * marginX),
                     juce::jmax(0, 25 - 2 * marginY));
    return added;
}

juce::Component* MeterViewBase::AddPagedControlWithLegend(const VantorOrvoVmPath& legendPath,
                                                          std::unique_ptr<juce::Component> control)
{
    return AddPagedControl(std::make_unique<LegendControlWrapper>(m_context, legendPath, std::move(control)),
                           0, 0);
}

juce::Component* MeterViewBase::AddPagedTextSliderWithLegend(const VantorOrvoVmPath& path)
{
    auto slider = std::make_unique<VantorTextSlider>(
        path, m_controlFont, juce::String(), juce::String(), VantorTextSlider::ValueOnly,
        juce::Font(juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain),
        juce::Slider::RotaryHorizontalVerticalDrag, false, false, false, &m_context.commsManager);
    slider->UpdateLabelTextAndVisibilities();
    return AddPagedControlWithLegend(path, std::move(slider));
}
