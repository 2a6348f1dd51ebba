#include "MeterViewContainer.h"

#include "CentreSectionConstants.h"

#include "FrameHold.h"
#include "LoudnessView.h"
#include "MeterDataChangeListener.h"
#include "MeterOverviewView.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterRtaView.h"
#include "MeterVuPpmView.h"
#include "OutOfSightHold.h"
#include "StripPicture.h"
#include "VantorOrvoStyleManager.h"

#include <BinaryData.h>

#include <functional>
#include <utility>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr int kImageScale = 2;
constexpr int kTopCellWidth = 117;
constexpr int kArrowCellWidth = 18;
constexpr int kBottomCellWidth = 106;
constexpr int kCellGap = 4;
constexpr int kArrowButtonWidth = 14;

/** The side-6 triangle pointing up, turned to point left or right. */
juce::Path ArrowShape(bool pointingRight)
{
    const juce::Point<float> corners[] = {{0.0f, 5.598f}, {3.0f, 0.402f}, {6.0f, 5.598f}};
    juce::Path shape;
    for (size_t i = 0; i < 3; ++i)
    {
        const auto c = corners[i];
        const auto turned =
            pointingRight ? juce::Point<float>(6.0f - c.y, c.x) : juce::Point<float>(c.y, 6.0f - c.x);
        if (i == 0)
            shape.startNewSubPath(turned);
        else
            shape.lineTo(turned);
    }
    shape.closeSubPath();
    return shape;
}
} // namespace

MeterViewContainer::MeterViewContainer(const VantorOrvo::PageContext& context,
                                       const VantorOrvoVmPath& panelPath)
    : m_context(context), m_panelPath(panelPath),
      m_selectedPath(panelPath.Extend("SelectedMeterPluginSlot.1")),
      m_font(context.styleManager.GetFont("latobold").withPointHeight(12.0f)),
      m_meterLook(context.styleManager), m_buttonLook(m_font)
{
    m_buttonLook.setColour(juce::TextButton::textColourOffId, CentreSectionConstants::kcMeterViewTextColour);
    m_buttonLook.setColour(juce::TextButton::textColourOnId, CentreSectionConstants::kcMeterViewTextColour);

    // Every page, its settings and buttons and the top bar's keys draw in the meter look unless
    // they bring a look of their own.
    setLookAndFeel(&m_meterLook);
    setOpaque(true);
    m_frameHold = Vantor::FrameHold::Attach(*this);
    m_placeholder = StripPicture::FromPng(BinaryData::MeterPluginPlaceholder_png,
                                          BinaryData::MeterPluginPlaceholder_pngSize);

    m_viewHolder.setBounds(CentreSectionConstants::kMeterViewContainerBounds);
    addAndMakeVisible(m_viewHolder);

    m_displayButtonsBox.flexDirection = juce::FlexBox::Direction::row;
    m_displayButtonsBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_displayButtonsBox.alignContent = juce::FlexBox::AlignContent::stretch;
    m_displayButtonsBox.alignItems = juce::FlexBox::AlignItems::center;
    m_displayButtonsBox.justifyContent = juce::FlexBox::JustifyContent::center;
    CreateButtons();

    m_trackName =
        std::make_unique<VantorOrvoLabel>(&m_context.commsManager, m_selectedPath.Extend("HostTrackName"),
                                          juce::String("StringDisplay"), "Host Track Name", false, false);
    m_trackName->RemoveBasePropertyName("InputValid");
    m_trackName->RemoveBasePropertyName("OutputValid");
    m_trackName->setFont(m_font);
    m_trackName->setColour(juce::Label::textColourId, CentreSectionConstants::kcMeterViewTextColour);
    m_trackName->setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    m_trackName->setJustificationType(juce::Justification::centred);
    m_trackName->setBorderSize({});
    m_trackName->SetCompactToWidth(m_font, (float)(kBottomCellWidth - 2 * kLabelInset));
    m_trackName->m_placeholderText = "- - - - -";
    m_trackName->setInterceptsMouseClicks(false, false);
    m_trackName->UpdateText(juce::dontSendNotification);
    m_buttonBar.addAndMakeVisible(*m_trackName);

    UpdateViewSelection();
    UpdateGuiVisibilities();

    m_pluginKind.addListener(this);
    m_selectedView.addListener(this);

    auto& comms = m_context.commsManager;
    m_pluginKindId = comms.RegisterForNotifications(this, m_selectedPath.Extend("PluginType.EnumValue"));
    m_selectedViewId = comms.RegisterForNotifications(this, m_selectedPath.Extend("SelectedView.EnumValue"));
    m_previousValidId =
        comms.RegisterForNotifications(this, m_panelPath.Extend("SelectPrevMeterPlugin.InputValid"));
    m_nextValidId =
        comms.RegisterForNotifications(this, m_panelPath.Extend("SelectNextMeterPlugin.InputValid"));
}

MeterViewContainer::~MeterViewContainer()
{
    stopTimer();
    m_pendingPage.reset();
    m_context.commsManager.UnregisterForNotifications(this);
    m_pluginKind.removeListener(this);
    m_selectedView.removeListener(this);
    DeregisterChildren();

    for (auto& button : m_displayButtons)
        button.reset();
    m_loudnessReset.reset();
    m_reset.reset();
    m_previous.reset();
    m_next.reset();
    m_loudnessPlay.reset();
    m_viewScroller.reset();
    m_page.reset();
    m_trackName.reset();
    setLookAndFeel(nullptr);
}

bool MeterViewContainer::IsMeterPluginKind(int pluginKind)
{
    return pluginKind == PerVantorMeterPlugin || pluginKind == PerVantorDededIdaPlugin;
}

MeterViewContainer::PageKind MeterViewContainer::PageForSelection(int pluginKind, int view)
{
    if (!IsMeterPluginKind(pluginKind))
        return PageKind::None;
    // The container does not check which views a kind offers: the core offers the views
    // through the scroller's valid values.
    switch (view)
    {
    case MeterPluginOrvoView_Overview:
        return PageKind::Overview;
    case MeterPluginOrvoView_AnalogueMeters:
        return PageKind::VuPpm;
    case MeterPluginOrvoView_Rta:
        return PageKind::Rta;
    case MeterPluginOrvoView_Loudness:
        return PageKind::Loudness;
    default:
        return PageKind::None;
    }
}

std::unique_ptr<MeterViewBase> MeterViewContainer::BuildPage(PageKind kind)
{
    switch (kind)
    {
    case PageKind::Overview:
        return std::make_unique<MeterOverviewView>(m_context, m_selectedPath);
    case PageKind::VuPpm:
        return std::make_unique<MeterVuPpmView>(m_context, m_selectedPath);
    case PageKind::Rta:
        return std::make_unique<MeterRtaView>(m_context, m_selectedPath);
    case PageKind::Loudness:
        return std::make_unique<DededIdaOrvo::LoudnessView>(m_context, m_selectedPath);
    case PageKind::None:
    default:
        return nullptr;
    }
}

void MeterViewContainer::CreateButtons()
{
    auto* comms = &m_context.commsManager;

    m_viewScroller = std::make_unique<ViewScroller>(m_selectedPath.Extend("SelectedView"), true, true, true,
                                                    false, true, comms);
    addChildComponent(*m_viewScroller);

    addAndMakeVisible(m_buttonBar);
    m_previous = CreateCommsButton(m_panelPath.Extend("SelectPrevMeterPlugin"), ArrowShape(false));
    m_next = CreateCommsButton(m_panelPath.Extend("SelectNextMeterPlugin"), ArrowShape(true));
    m_buttonBar.addChildComponent(*m_previous);
    m_buttonBar.addChildComponent(*m_next);

    m_reset = std::make_unique<VantorOrvo::CommsTextButton>(
        comms, m_selectedPath.Extend("GlobalResetPeakHoldsAndOverloads"), "RESET", false, false, true);
    m_reset->setLookAndFeel(&m_buttonLook);
    addChildComponent(*m_reset);

    const auto strip = [](const char* data, int size) { return StripPicture::FromPng(data, size); };
    m_loudnessReset = std::make_unique<VantorOrvo::CommsImageButton>(
        comms, strip(BinaryData::LoudnessReset_png, BinaryData::LoudnessReset_pngSize), 4,
        m_selectedPath.Extend("ResetLoudnessMeasurements"), false, 0.5f, 1.0f, true, "Loudness Reset", true);
    m_loudnessReset->SetFrameConfig(VantorImageButton::Momentary);
    addChildComponent(*m_loudnessReset);

    m_loudnessPlay = std::make_unique<VantorOrvo::CommsImageButton>(
        comms, strip(BinaryData::LoudnessPlay_png, BinaryData::LoudnessPlay_pngSize), 4,
        m_selectedPath.Extend("LoudnessPlay"), false, 0.5f, 1.0f, true, "Loudness Play", true);
    m_loudnessPlay->SetFrameConfig(VantorImageButton::Toggle);
    // Play belongs with the readout buttons: it shows exactly when they do.
    m_loudnessPlay->ChangeRootVMForPropertyID("OutputValid",
                                              m_selectedPath.Extend("LoudnessNumReadouts").GetPath());
    addChildComponent(*m_loudnessPlay);

    struct DisplayButton
    {
        const char* caption;
        const char* leaf;
        bool inverted;
        int connectedEdge;
    };
    const DisplayButton displayButtons[] = {
        {"M", "LoudnessMomentaryOrHistogram", true, juce::Button::ConnectedOnRight},
        {"H", "LoudnessMomentaryOrHistogram", false, juce::Button::ConnectedOnLeft},
        {"4", "LoudnessNumReadouts", true, juce::Button::ConnectedOnRight},
        {"6", "LoudnessNumReadouts", false, juce::Button::ConnectedOnLeft}};
    for (size_t i = 0; i < m_displayButtons.size(); ++i)
    {
        const auto& d = displayButtons[i];
        auto button = std::make_unique<VantorOrvo::CommsTextButton>(comms, m_selectedPath.Extend(d.leaf),
                                                                    d.caption, false, d.inverted, true);
        button->setConnectedEdges(d.connectedEdge);
        // Each pair is a two-way switch on one boolean: a lit button sends nothing.
        button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
        m_displayButtonsBox.items.add(juce::FlexItem(*button).withMinWidth(19.0f).withMinHeight(17.0f));
        m_displayButtons[i] = std::move(button);
    }
    for (auto& button : m_displayButtons)
        addChildComponent(*button);
}

std::unique_ptr<VantorOrvo::CommsShapeButton>
MeterViewContainer::CreateCommsButton(const VantorOrvoVmPath& path, const juce::Path& shape)
{
    auto button = std::make_unique<VantorOrvo::CommsShapeButton>(
        path, Constants::kcArrowButtonColour, Constants::kcArrowButtonMouseoverColour,
        Constants::kcArrowButtonDownColour, &m_context.commsManager);
    button->setShape(shape, false, true, false);
    button->setBorderSize(juce::BorderSize<int>(2, 4, 2, 4));
    button->setClickingTogglesState(false);
    return button;
}

void MeterViewContainer::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    // A new selection on screen: the window keeps its picture from now until the new view is in
    // place, since what comes with the selection (the top bar's buttons) changes before the view
    // is rebuilt on a later message.
    const auto holdFor = [this](juce::Value& value, int number)
    {
        if (number != (int)value.getValue() && isShowing() && m_frameHold != nullptr)
            m_frameHold->Hold();
        value = number;
    };
    if (id == m_pluginKindId)
    {
        ZelProperty_AssignerRegularity message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            holdFor(m_pluginKind, (int)message.m_value());
    }
    else if (id == m_selectedViewId)
    {
        ZelProperty_MeterPluginOrvoView message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            holdFor(m_selectedView, (int)message.m_value());
    }
    else if (id == m_previousValidId || id == m_nextValidId)
    {
        ZelProperty_InputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        (id == m_previousValidId ? m_previousValidity : m_nextValidity) = (int)message.m_value();
        UpdateGuiVisibilities();
    }
}

void MeterViewContainer::valueChanged(juce::Value& value)
{
    UpdateViewSelection();
    if (value.refersToSameSourceAs(m_pluginKind))
        UpdateGuiVisibilities();
}

void MeterViewContainer::UpdateViewSelection()
{
    const auto wanted = PageForSelection(GetPluginKind(), GetSelectedView());

    // A page still out of sight for an earlier selection is not wanted any more.
    stopTimer();
    if (m_pendingPage != nullptr)
        m_viewHolder.removeChildComponent(m_pendingPage.get());
    m_pendingPage.reset();

    // The new page is built, and subscribes, before the old one lets go: the paths both use
    // (the plug-in's kind, slot, mode, ...) stay subscribed across the switch. It is laid out
    // out of sight and shown once the core's first answers are in.
    std::vector<juce::Image> pictures;
    {
        const StripPicture::Gathering gathering;
        m_pendingPage = BuildPage(wanted);
        pictures = gathering.GetPictures();
    }
    m_pendingKind = wanted;
    m_pendingSinceMs = juce::Time::getMillisecondCounter();
    m_pendingReadyOnce = false;
    m_pendingAnsweredOnce = false;
    // Its pictures are decoded on the pool meanwhile (once: they stay decoded while the page
    // holds them), so that its first paint draws them rather than decodes them.
    const auto build = ++m_pendingBuild;
    m_pendingPicturesReady =
        StripPicture::Decode(pictures,
                             [self = juce::Component::SafePointer<MeterViewContainer>(this), build]
                             {
                                 if (self != nullptr && self->m_pendingBuild == build)
                                     self->m_pendingPicturesReady = true;
                             });
    if (m_pendingPage != nullptr)
    {
        m_pendingPage->setVisible(false);
        Vantor::OutOfSightHold::Set(*m_pendingPage, true);
        m_viewHolder.addChildComponent(*m_pendingPage);
        m_pendingPage->setBounds(m_viewHolder.getLocalBounds());
    }

    // Out of sight (the plug-in mixer page built off screen, which the page view shows once the
    // core has answered all it asked, this page's questions among them) the new page takes the old
    // one's place at once: a wait of its own here would let the page view show the window between
    // the two, its bars around an empty view.
    if (m_pendingPage == nullptr || !isShowing() || !m_context.commsManager.IsAwaitingFirstValues())
    {
        ShowPendingPage();
        return;
    }
    // What else follows the new selection on screen meanwhile (the top bar's buttons, shown or
    // hidden by the core) changes with the new view, in one frame.
    if (m_frameHold != nullptr)
        m_frameHold->Hold();
    startTimer(4);
}

bool MeterViewContainer::IsWhole() const
{
    return m_page == nullptr || HasMeterValues(*m_page);
}

bool MeterViewContainer::HasMeterValues(const juce::Component& component)
{
    // Every meter shown has values: the core sends a view's kinds of meter data one by one. A
    // meter hidden (its display switched off) may never be sent any.
    std::function<bool(const juce::Component&)> walk = [&](const juce::Component& c)
    {
        if (const auto* meter = dynamic_cast<const MeterDataChangeListener*>(&c);
            meter != nullptr && !meter->HasTakenValues())
            return false;
        for (const auto* child : c.getChildren())
            if (child->isVisible() && !walk(*child))
                return false;
        return true;
    };
    return walk(component);
}

void MeterViewContainer::timerCallback()
{
    const auto waited = juce::Time::getMillisecondCounter() - m_pendingSinceMs;
    // The view is whole once the core has answered it, its pictures are decoded and its meters
    // show values.
    const auto answered = !m_context.commsManager.IsAwaitingFirstValues() && m_pendingPicturesReady;
    // Laid out with the core's answers and with what they set off (which has run since the look
    // before), its meters without values (none yet, or emptied since) take the latest the core
    // sent for them, kept while the window lives, rather than wait for its next: a meter laid out
    // later would drop values taken before. What they set off runs before the view is shown.
    if (answered && std::exchange(m_pendingAnsweredOnce, true) && m_pendingPage != nullptr &&
        m_keptValues.HandToListenersWithout())
        m_pendingReadyOnce = false;
    if (!answered)
        m_pendingAnsweredOnce = false;
    const auto whole = answered && (m_pendingPage == nullptr || HasMeterValues(*m_pendingPage));
    if (!whole && waited < static_cast<juce::uint32>(kAnswerWaitMs))
    {
        m_pendingReadyOnce = false;
        return;
    }
    // Ready on two looks in a row: what the last answers set off has run in between.
    if (!std::exchange(m_pendingReadyOnce, true))
        return;
    ShowPendingPage();
}

void MeterViewContainer::ShowPendingPage()
{
    stopTimer();
    auto page = std::move(m_pendingPage);
    std::swap(m_page, page);
    m_pageKind = m_page != nullptr ? m_pendingKind : PageKind::None;
    if (m_page != nullptr)
    {
        ++m_pageBuilds;
        Vantor::OutOfSightHold::Set(*m_page, false);
        m_page->setVisible(true);
    }

    if (page != nullptr)
        m_viewHolder.removeChildComponent(page.get());
    page.reset();
    // The new view and whatever changed with it meanwhile, in one frame.
    if (m_frameHold != nullptr)
        m_frameHold->Release();
}

bool MeterViewContainer::IsShowingNoSelectionText() const
{
    return m_buttonBar.isVisible() && !IsMeterPluginKind(GetPluginKind());
}

void MeterViewContainer::UpdateGuiVisibilities()
{
    const auto visible = IsMeterPluginKind(GetPluginKind()) || m_previousValidity == 2 || m_nextValidity == 2;
    m_viewHolder.setVisible(visible);
    m_buttonBar.setVisible(visible);
    repaint();
}

void MeterViewContainer::resized()
{
    auto top = getLocalBounds().removeFromTop(juce::jmin(getHeight(), kTopBarHeight));
    auto& A = m_buttonBackgrounds[0];
    auto& B = m_buttonBackgrounds[1];
    auto& C = m_buttonBackgrounds[2];
    auto& D = m_buttonBackgrounds[3];
    A = top.removeFromLeft(juce::jmin(kTopCellWidth, top.getWidth()));
    B = top.removeFromRight(juce::jmin(kTopCellWidth, top.getWidth()));
    top.reduce(juce::jmin(kCellGap, top.getWidth() / 2), 0);
    C = top.removeFromLeft(juce::jmin(kTopCellWidth, top.getWidth()));
    D = top.removeFromRight(juce::jmin(kTopCellWidth, top.getWidth()));

    auto bottom = juce::Rectangle<int>(0, getHeight() - kBottomBarHeight, getWidth(),
                                       juce::jmin(getHeight(), kBottomBarHeight));
    auto& E = m_buttonBackgrounds[4];
    auto& F = m_buttonBackgrounds[5];
    auto& G = m_buttonBackgrounds[6];
    auto& H = m_buttonBackgrounds[7];
    auto& I = m_buttonBackgrounds[8];
    auto& J = m_buttonBackgrounds[9];
    E = bottom.removeFromLeft(juce::jmin(kArrowCellWidth, bottom.getWidth()));
    F = bottom.removeFromRight(juce::jmin(kArrowCellWidth, bottom.getWidth()));
    bottom.reduce(juce::jmin(kCellGap, bottom.getWidth() / 2), 0);
    G = bottom.removeFromLeft(juce::jmin(kBottomCellWidth, bottom.getWidth()));
    H = bottom.removeFromRight(juce::jmin(kBottomCellWidth, bottom.getWidth()));
    bottom.reduce(juce::jmin(kCellGap, bottom.getWidth() / 2), 0);
    I = bottom.removeFromLeft(juce::jmin(kBottomCellWidth, bottom.getWidth()));
    J = bottom.removeFromRight(juce::jmin(kBottomCellWidth, bottom.getWidth()));

    m_viewScroller->setBounds(A);
    m_buttonBar.setBounds(G);
    const auto w = m_buttonBar.getWidth();
    const auto h = m_buttonBar.getHeight();
    m_trackName->setBounds(kLabelInset, 0, juce::jmax(w - 2 * kLabelInset, 0), juce::jmax(h, 0));
    const auto arrowWidth = juce::jmin(w, kArrowButtonWidth);
    m_previous->setBounds(0, 0, arrowWidth, h);
    m_next->setBounds(w - arrowWidth, 0, arrowWidth, h);

    m_reset->setBounds(C);
    const auto frameSize = [](VantorImageButton& button)
    {
        const auto& frame = button.GetImage(VantorImageButton::OffNormal);
        return juce::Point<int>(frame.getWidth() / kImageScale, frame.getHeight() / kImageScale);
    };
    const auto resetSize = frameSize(*m_loudnessReset);
    m_loudnessReset->setBounds(juce::Rectangle<int>(resetSize.x, resetSize.y).withCentre(C.getCentre()));
    const auto playSize = frameSize(*m_loudnessPlay);
    m_loudnessPlay->setBounds(juce::Rectangle<int>(playSize.x, playSize.y).withCentre(D.getCentre()));
    m_displayButtonsBox.performLayout(B);

    m_viewHolder.setBounds(CentreSectionConstants::kMeterViewContainerBounds);
    if (m_page != nullptr)
        m_page->setBounds(m_viewHolder.getLocalBounds());
    if (m_pendingPage != nullptr)
        m_pendingPage->setBounds(m_viewHolder.getLocalBounds());
}

void MeterViewContainer::paint(juce::Graphics& g)
{
    if (!m_buttonBar.isVisible())
    {
        if (m_placeholder.isValid())
            g.drawImage(m_placeholder, getLocalBounds().toFloat(),
                        juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
        return;
    }

    g.fillAll(Constants::kcMeterBackgroundFillColour);
    if (!IsMeterPluginKind(GetPluginKind()))
    {
        g.setColour(CentreSectionConstants::kcMeterViewNoSelectionTextColour);
        g.setFont(m_font.withPointHeight(16.0f));
        g.drawText("No Meter Plug-in Selected", (getWidth() - 200) / 2, (getHeight() - 18) / 2, 200, 18,
                   juce::Justification::centred, false);
    }

    const auto lineWidth = CentreSectionConstants::kMeterWindowBounds.getWidth();
    if (lineWidth > 0)
    {
        g.setColour(CentreSectionConstants::kcMeterViewBorderColour);
        g.fillRect(0, CentreSectionConstants::kMeterViewBounds.getY() - 1, lineWidth, 1);
        g.fillRect(0, CentreSectionConstants::kMeterViewBounds.getBottom(), lineWidth, 1);
    }

    g.setColour(CentreSectionConstants::kcMeterViewButtonBackgroundColour);
    for (const auto& area : m_buttonBackgrounds)
        g.fillRect(area);
}
