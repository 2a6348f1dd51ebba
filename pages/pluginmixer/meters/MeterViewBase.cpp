/*
 * Lays settings controls out in fixed cells on a strip and scrolls that strip to the page the core
 * reports. The constructor sets up the viewport, registers the page leaf and makes a step button
 * for each direction on the same path. Subclasses then append controls, which widens the strip
 * page by page. A payload for the page leaf moves the viewport; the others go to the subclass. The
 * Create functions hand ownership to the caller, and the Add functions pass it on to the strip's
 * list.
 */
#include "MeterViewBase.h"
#include "CentreSectionConstants.h"

#include "CommsTextButton.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTextSlider.h"

namespace Constants = MeterPluginOrvoGUIConstants;

// Takes ownership of the control, which must not be null because it is dereferenced at once. The
// legend has fixed bounds, so only the control is placed again on a resize.
MeterViewBase::LegendControlWrapper::LegendControlWrapper(const VantorOrvo::PageContext& context,
                                                          const VantorOrvoVmPath& legendPath,
                                                          std::unique_ptr<juce::Component> control)
    : m_legend(legendPath, 0, false, false, &context.commsManager), m_control(std::move(control))
{
    addAndMakeVisible(m_legend);
    addAndMakeVisible(*m_control);
    m_legend.setBounds(2, 4, 38, 17);
    m_legend.setFont(context.styleManager.GetFont("latobold").withPointHeight(11.0f));
    m_legend.setColour(juce::Label::textColourId, CentreSectionConstants::kcMeterLegendTextColour);
    m_legend.setColour(juce::Label::backgroundColourId,
                       CentreSectionConstants::kcMeterLegendBackgroundColour);
}

MeterViewBase::LegendControlWrapper::~LegendControlWrapper()
{
    m_legend.DeregisterForNotifications();
}

void MeterViewBase::LegendControlWrapper::resized()
{
    // The legend ends at x = 40, which leaves a gap of 2 pixels. In a cell 106 wide the control
    // gets 64.
    m_control->setBounds(42, 0, juce::jmax(0, getWidth() - 42), getHeight());
}

MeterViewBase::MeterViewBase(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath)
    : m_context(context), m_controlFont(context.styleManager.GetFont("latobold").withPointHeight(12.0f))
{
    // The false keeps ownership here: m_strip is a member, and the viewport must not delete it.
    m_viewport.setViewedComponent(&m_strip, false);
    m_viewport.setScrollBarsShown(false, false, false, false);
    m_viewport.setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::never);
    addAndMakeVisible(m_viewport);
    m_viewport.setBounds(CentreSectionConstants::kMeterPagedControlsViewportBounds);

    m_settingsPageId = m_context.commsManager.RegisterForNotifications(this, pagePath.Extend("IntValue"));

    const auto placeButton = [this](PageButton& button, const juce::Rectangle<int>& bounds)
    {
        button.setEnabled(false);
        addAndMakeVisible(button);
        button.setBounds(bounds);
    };
    m_leftPageButton = CreateCommsIncDecButton(pagePath, DrawArrowImage(false), -1);
    placeButton(*m_leftPageButton, CentreSectionConstants::kLeftPageButtonBounds);
    m_rightPageButton = CreateCommsIncDecButton(pagePath, DrawArrowImage(true), +1);
    placeButton(*m_rightPageButton, CentreSectionConstants::kRightPageButtonBounds);
}

// Takes things down in reverse: the listener first, then the buttons, then the controls from last
// to first. The viewport lets go of the strip at the end, because m_strip is declared after
// m_viewport and is therefore destroyed before it.
MeterViewBase::~MeterViewBase()
{
    m_context.commsManager.UnregisterForNotifications(this);
    m_rightPageButton.reset();
    m_leftPageButton.reset();
    while (!m_pagedControls.empty())
        m_pagedControls.pop_back();
    m_viewport.setViewedComponent(nullptr, false);
}

juce::Image MeterViewBase::DrawArrowImage(bool pointingRight)
{
    const auto w = CentreSectionConstants::kRightPageButtonBounds.getWidth() * kImageScale;
    const auto h = CentreSectionConstants::kRightPageButtonBounds.getHeight() * kImageScale;
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);

    const auto scale = (float)kImageScale;
    juce::Path arrow;
    // At scale 2 the points are (8, 10), (24, 25) and (8, 40), a chevron with its tip to the
    // right.
    arrow.startNewSubPath(4.0f * scale, 5.0f * scale);
    arrow.lineTo(12.0f * scale, 12.5f * scale);
    arrow.lineTo(4.0f * scale, 20.0f * scale);
    // The stroke's ends are cut off square at x = 12 of the image (its mirror on the left).
    const auto cut = juce::jmin(w, 6 * kImageScale);
    if (pointingRight)
    {
        g.excludeClipRegion({0, 0, cut, h});
    }
    else
    {
        // Mirrors x to w - x, so in an image 36 wide the tip moves from 24 to 12. The cut moves to
        // the other edge to match.
        arrow.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated((float)w, 0.0f));
        g.excludeClipRegion({w - cut, 0, cut, h});
    }
    g.setColour(juce::Colours::white);
    g.strokePath(
        arrow, juce::PathStrokeType(1.5f * scale, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    return image;
}

std::unique_ptr<MeterViewBase::PageButton>
MeterViewBase::CreateCommsIncDecButton(VantorOrvoVmPath path, const juce::Image& arrow, int step)
{
    const auto frameHeight = arrow.getHeight();
    // The three shades are stacked as frames in one picture, so an arrow of 36 x 50 gives a strip
    // of 36 x 150.
    juce::Image strip(juce::Image::ARGB, arrow.getWidth(), frameHeight * 3, true);
    {
        juce::Graphics g(strip);
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        g.setColour(juce::Colours::white);
        const float opacities[] = {0.7f, 1.0f, 0.8f};
        for (int frame = 0; frame < 3; ++frame)
        {
            g.setOpacity(opacities[frame]);
            g.drawImageAt(arrow, 0, frame * frameHeight);
        }
    }

    // The arrow is a thin chevron: the whole button takes the click, not only its stroke.
    constexpr float kAnyPixelHits = 0.0f;
    auto button = std::make_unique<PageButton>(&m_context.commsManager, path, strip, 3,
                                               PageButton::IntValueMinValMaxVal, step, step, false, false,
                                               kAnyPixelHits, 1.0f, true, juce::String());
    // The arrow is drawn at twice the size, so 36 x 50 becomes a button of 18 x 25.
    button->setSize(arrow.getWidth() / kImageScale, arrow.getHeight() / kImageScale);
    button->SetFrameConfig(VantorImageButton::Momentary);
    return button;
}

// A page is 3 cells of 110, or 330 pixels. With a strip of 660 and a viewport of 330, page 2 gives
// 330, page 5 asks for 1320 and is held to 330, and page 0 asks for -330 and gives 0. A strip no
// wider than the viewport stays at 0.
int MeterViewBase::StripPositionForPage(juce::int64 page, int stripWidth, int viewportWidth)
{
    const juce::int64 pageWidth = kCellPitch * kCellsPerPage;
    // A page far outside the strip must not wrap round into it: the product is taken in
    // 64 bits (an int32 page times 330 fits easily) before it is held to the strip.
    const auto wanted = (page - 1) * pageWidth;
    const auto largest = (juce::int64)juce::jmax(0, stripWidth - viewportWidth);
    return (int)juce::jlimit((juce::int64)0, largest, wanted);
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
        m_viewport.setViewPosition(
            StripPositionForPage(message.m_value(), m_strip.getWidth(), m_viewport.getWidth()), 0);
}

juce::Component* MeterViewBase::AddPagedControl(std::unique_ptr<juce::Component> control, int marginX,
                                                int marginY)
{
    jassert(control != nullptr);
    // The plain pointer is taken before the move empties `control`; it stays valid while
    // m_pagedControls owns the component.
    auto* added = control.get();
    m_pagedControls.push_back(std::move(control));
    const auto n = (int)m_pagedControls.size();
    m_strip.addAndMakeVisible(*added);
    // The width is rounded up to whole pages so that a part-filled last page can still scroll to
    // the left edge. Four controls make (4 + 2) / 3 = 2 pages, or 660 pixels.
    m_strip.setSize((n + kCellsPerPage - 1) / kCellsPerPage * kCellPitch * kCellsPerPage, kCellHeight);
    // The fourth control starts at 3 * 110 = 330 plus its margin, just where page 2 scrolls to.
    // Margins count on both sides, so a marginX of 5 leaves 96 of the 106 pixels.
    added->setBounds(marginX + (n - 1) * kCellPitch, marginY, juce::jmax(0, kCellWidth - 2 * marginX),
                     juce::jmax(0, kCellHeight - 2 * marginY));
    return added;
}

juce::Component* MeterViewBase::AddPagedControlWithLegend(const VantorOrvoVmPath& legendPath,
                                                          std::unique_ptr<juce::Component> control)
{
    // No margins here: the wrapper fills the whole cell and divides it between legend and control
    // itself.
    return AddPagedControl(std::make_unique<LegendControlWrapper>(m_context, legendPath, std::move(control)),
                           0, 0);
}

std::unique_ptr<juce::Component> MeterViewBase::CreateTextSlider(const VantorOrvoVmPath& path)
{
    auto slider = std::make_unique<VantorTextSlider>(
        path, m_controlFont, juce::String(), juce::String(), VantorTextSlider::ValueOnly,
        juce::Font(juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain),
        juce::Slider::RotaryHorizontalVerticalDrag, false, false, false, &m_context.commsManager);
    // The value reads with its units ("-18.0 dBFS"): the core sends both.
    slider->SetShowDisplayUnits(true);
    slider->UpdateLabelTextAndVisibilities();
    return slider;
}

juce::Component* MeterViewBase::AddPagedTextSlider(const VantorOrvoVmPath& path, int marginX, int marginY)
{
    return AddPagedControl(CreateTextSlider(path), marginX, marginY);
}

juce::Component* MeterViewBase::AddPagedTextSliderWithLegend(const VantorOrvoVmPath& path)
{
    // One path serves both parts, so the legend and the value belong to the same parameter.
    return AddPagedControlWithLegend(path, CreateTextSlider(path));
}

std::unique_ptr<juce::Component> MeterViewBase::CreateDisplayStringTextButton(const VantorOrvoVmPath& path)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(
        &m_context.commsManager, path, path.Extend("DisplayString"), false, false, true);
    button->setColour(juce::TextButton::textColourOffId, CentreSectionConstants::kcMeterViewTextColour);
    // Fully transparent, so the caption stands on whatever lies behind the button.
    button->setColour(juce::TextButton::buttonColourId, juce::Colour(0x00000000));
    // A command, not a switch: the core never lights it.
    button->RemoveBasePropertyName("BoolLedState");
    return button;
}
