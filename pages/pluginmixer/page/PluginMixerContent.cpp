/*
 * Runs the mixer page from four core subscriptions, two shared zoom percentages and the
 * track-limit flag. ProcessPayload sorts incoming values: slot counts go to a queue that the timer
 * turns into strips, panel switches lead to a new layout, and the zoom switch leads to
 * UpdateChannelMixerZoom. The layout works out the strip area in page pixels, and the zoom code
 * divides it by the scale to size the grid, so both paths share m_stripArea and
 * m_inverseZoomScale. Leaving the page stops the strip building for good, after which the strips
 * can be taken apart piece by piece.
 */
#include "PluginMixerContent.h"

#include "CentreSectionPanel.h"
#include "ChannelMixer.h"
#include "CoreValueBounds.h"
#include "MessageBoxes.h"
#include "PluginMismatchPanel.h"
#include "PluginMixerConstants.h"
#include "PluginMixerZoomManager.h"
#include "StripPicture.h"
#include "TransportPanel.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>
#include <limits>

namespace Content
{
namespace
{
constexpr int kBuildPeriodMs = 10;
constexpr int kFullCentreSectionWidth = 508;
constexpr int kShadowBandWidth = 16;
constexpr int kTransportShadowHeight = 10;

/** Equal within float precision. */
bool NearlyEqual(float a, float b)
{
    const auto difference = std::abs(a - b);
    return difference <= std::numeric_limits<float>::min() ||
           difference <= std::max(1.0f, std::abs(a)) * std::numeric_limits<float>::epsilon();
}

/** `area` scaled by `k`, each edge rounded to the nearest pixel. */
juce::Rectangle<int> ScaledEdges(juce::Rectangle<int> area, float k)
{
    // Edges are rounded rather than sizes, so two areas that share an edge still share it after
    // scaling.
    const auto edge = [k](int v) { return juce::roundToInt((float)v * k); };
    const auto left = edge(area.getX()), top = edge(area.getY());
    return {left, top, edge(area.getRight()) - left, edge(area.getBottom()) - top};
}
} // namespace

// The temporary lives until the delegated constructor returns, so it is already there when the
// next constructor makes the grid in its initialiser list.
PluginMixer::PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                         std::shared_ptr<PluginMixerZoomManager> zoom)
    : PluginMixer(rootPath, context, std::move(zoom), StripPicture::Gathering())
{
}

PluginMixer::PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                         std::shared_ptr<PluginMixerZoomManager> zoom,
                         const StripPicture::Gathering& pictures)
    : PluginMixer(rootPath, context, std::make_unique<ChannelMixer>(rootPath, context), std::move(zoom))
{
    // The grid's placeholders and sidebars, made before the rest of the page.
    WaitForPictures(pictures.GetPictures());
}

// m_trackLimitReached is built from m_path, so m_path must stay declared before it in the class. A
// null grid is accepted, and the code that uses the grid tests for it.
PluginMixer::PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                         std::unique_ptr<ChannelMixer> grid, std::shared_ptr<PluginMixerZoomManager> zoom)
    : m_comms(context.commsManager), m_context(context), m_path(rootPath.Extend("PluginMixer")),
      m_zoom(zoom != nullptr ? std::move(zoom) : std::make_shared<PluginMixerZoomManager>(nullptr)),
      m_channelMixer(std::move(grid)),
      m_trackLimitReached(context.commsManager, m_path.Extend("LogicProBridgeOscTrackLimitReached"))
{
    // The page's pictures are decoded on the picture pool while it is built off screen, and it is
    // shown once they are: neither building it nor its first paint decodes them.
    StripPicture::Retain();
    const StripPicture::Gathering pictures;
    if (m_channelMixer != nullptr)
    {
        m_channelMixer->setWantsKeyboardFocus(true);
        addAndMakeVisible(*m_channelMixer);
    }
    m_centreSection = std::make_unique<CentreSectionPanel>(m_path, context);
    addAndMakeVisible(*m_centreSection);

    m_transportPanel = std::make_unique<TransportPanel>(m_path, context);
    addAndMakeVisible(*m_transportPanel);

    // A new banner stays hidden until it has something to say; its showing and
    // hiding re-lay the page out.
    m_mismatchPanel =
        std::make_unique<PluginMismatchPanel>(m_comms, context.styleManager, true, context.linkOpener);
    m_mismatchPanel->addComponentListener(this);
    addChildComponent(*m_mismatchPanel);

    // Referring comes before listening, so taking over the stored percentages triggers no zoom.
    // The first one is applied when the core reports the zoom switch or the percentage in force
    // changes.
    m_defaultZoomPercent.referTo(m_zoom->m_defaultPercent);
    m_overviewZoomPercent.referTo(m_zoom->m_overviewPercent);
    m_defaultZoomPercent.addListener(this);
    m_overviewZoomPercent.addListener(this);
    m_trackLimitReached.m_value.addListener(this);

    // Subscribed once the children exist: a payload can lead to resized(), which uses
    // m_centreSection without a null test. The ids returned are what ProcessPayload compares with.
    const auto subscribe = [this](const char* leaf)
    { return m_comms.RegisterForNotifications(this, m_path.Extend(leaf).GetPath()); };
    m_numSlotsTargetId = subscribe("NumChannelStripSlots");
    m_showBusCompPanelTargetId = subscribe("ShowBusCompPanel.BoolLedState");
    m_showTransportBarTargetId = subscribe("ShowTransportBar.BoolLedState");
    m_zoomPageTargetId = subscribe("ZoomPluginMixerPage.BoolLedState");
    WaitForPictures(pictures.GetPictures());
}

PluginMixer::~PluginMixer()
{
    // The timer, the listeners and the subscriptions go first, so that none of them calls into a
    // page whose children are already gone. The Release that matches the constructor's Retain
    // comes after the children are destroyed.
    stopTimer();
    m_defaultZoomPercent.removeListener(this);
    m_overviewZoomPercent.removeListener(this);
    if (m_mismatchPanel != nullptr)
        m_mismatchPanel->removeComponentListener(this);
    m_trackLimitReached.m_value.removeListener(this);
    m_comms.UnregisterForNotifications(this);
    m_mismatchPanel.reset();
    m_transportPanel.reset();
    m_centreSection.reset();
    m_channelMixer.reset();
    StripPicture::Release();
}

void PluginMixer::ProcessPayload(const TargetedPayload& payload)
{
    // Leaves `value` as it was and returns false when the body does not parse, so a bad message
    // changes no state.
    const auto readBool = [&payload](bool& value)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return false;
        value = message.m_value();
        return true;
    };

    if (payload.m_targetId == m_numSlotsTargetId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            HandleSlotCount(VantorOrvo::CoreValueBounds::Limit(message.m_value(), 0, kMaxChannelStripSlots,
                                                               payload, m_comms, "channel-strip slots",
                                                               "the page"));
    }
    else if (payload.m_targetId == m_showBusCompPanelTargetId)
    {
        bool shown = false;
        // The exchange stores the new state and hands back the old one, so a repeated state costs
        // no layout.
        if (readBool(shown) && std::exchange(m_busCompPanelShown, shown) != shown)
            resized();
    }
    else if (payload.m_targetId == m_showTransportBarTargetId)
    {
        bool shown = false;
        if (readBool(shown) && std::exchange(m_transportBarShown, shown) != shown)
        {
            resized();
            // paintOverChildren draws the shadow only with the bar, so the page is redrawn as well
            // as laid out.
            repaint();
        }
    }
    else if (payload.m_targetId == m_zoomPageTargetId)
    {
        // Applied again for a repeated state: returning to the default zoom restores
        // the vertical position it last had.
        if (readBool(m_zoomedIn))
            UpdateChannelMixerZoom();
    }
}

void PluginMixer::HandleSlotCount(int n)
{
    m_numSlots = n;

    // Only a count above the highest so far queues strips. After 8, a count of 5 goes straight to
    // the grid and a return to 8 does too; 12 then queues slots 8 to 11, and the grid learns the
    // new count on the next tick.
    if (n > m_queuedSlotCount)
    {
        m_queuedSlotCount = n;
        // A page left builds nothing more: it is being taken apart.
        if (!isTimerRunning() && !m_left)
            startTimer(kBuildPeriodMs);
        return;
    }

    if (m_channelMixer == nullptr)
        return;
    const auto previous = m_channelMixer->GetSlotCount();
    m_channelMixer->SetSlotCount(n);
    if (previous != n)
    {
        m_channelMixer->UpdateBankIndicator();
        m_channelMixer->SetChannelVisibilities();
        m_channelMixer->SetChannelViewportBounds();
    }
}

void PluginMixer::timerCallback()
{
    if (m_nextPendingSlot >= m_queuedSlotCount)
    {
        stopTimer();
        return;
    }

    if (m_channelMixer != nullptr)
    {
        // The latest count goes in before the strip is built, so a count that fell while strips
        // were still queued is respected on the next tick.
        m_channelMixer->SetSlotCount(m_numSlots);
        m_channelMixer->BuildStrip(m_nextPendingSlot);
        FocusGrid();
    }
    // Advances even without a grid, so the queue still runs empty and the timer stops on the tick
    // after the last slot.
    ++m_nextPendingSlot;
}

bool PluginMixer::IsFillingIn() const noexcept
{
    return PageContentContainer::IsFillingIn() ||
           (m_channelMixer != nullptr && m_channelMixer->AreStripsInViewComing(m_numSlots));
}

bool PluginMixer::IsAwaitingAnswers(const CommsManager& comms) const
{
    // The test answers true for listeners worth waiting for; without a grid that is all of them.
    return comms.IsAwaitingFirstValuesOf(
        [this](const PacketListener& listener)
        { return m_channelMixer == nullptr || !m_channelMixer->IsInStripOutOfView(listener, m_numSlots); });
}

void PluginMixer::OnPageLeft()
{
    PageContentContainer::OnPageLeft();
    // Outlasts the stopped timer: a higher slot count arriving later is still recorded but cannot
    // start it again.
    m_left = true;
    stopTimer();
}

bool PluginMixer::TakeApartPiece()
{
    return m_channelMixer != nullptr && m_channelMixer->TakeApartLastStrip();
}

void PluginMixer::visibilityChanged()
{
    // A page built off screen may have built all its strips before it is shown; the grid takes
    // the keys the moment the page comes on screen rather than at its next strip or layout.
    FocusGrid();
}

void PluginMixer::FocusGrid()
{
    // JUCE expects a component to be on screen when it takes the focus, so ticks and layouts of a
    // page still off screen pass without effect.
    if (m_channelMixer != nullptr && m_channelMixer->isShowing())
        m_channelMixer->grabKeyboardFocus();
}

void PluginMixer::paint(juce::Graphics& g)
{
    g.fillAll(PluginMixerConstants::kcMixerBackgroundColour);
}

void PluginMixer::paintOverChildren(juce::Graphics& g)
{
    PageContentContainer::paintOverChildren(g);
    if (!m_transportBarShown)
        return;
    const auto area = m_transportShadowArea.toFloat();
    g.setGradientFill(juce::ColourGradient(PluginMixerConstants::cMaxShadowDarkness, 0.0f, area.getY(),
                                           juce::Colours::transparentBlack, 0.0f,
                                           area.getY() + (float)kTransportShadowHeight, false));
    g.fillRect(m_transportShadowArea);
}

void PluginMixer::resized()
{
    const auto w = getWidth();
    auto h = getHeight();
    int y = 0;

    // Space is handed out from the top: banner, then bar, then the columns. Each height is capped
    // by what is left, so a very low page gives empty areas rather than negative ones.
    if (m_mismatchPanel != nullptr && m_mismatchPanel->isVisible())
    {
        const auto bannerHeight = std::min(h, m_mismatchPanel->GetPreferredHeight());
        m_mismatchPanel->setBounds(0, 0, w, bannerHeight);
        h -= bannerHeight;
        y = bannerHeight;
    }

    if (m_transportPanel != nullptr && m_transportBarShown)
    {
        const auto barHeight = std::min(h, PluginMixerConstants::kiCentreSectionHeaderHeight);
        m_transportPanel->setBounds(0, y, w, barHeight);
        h -= barHeight;
        y += barHeight;
    }

    // The column takes its width first and the strips get the rest: a 1600-pixel page with the
    // full 508-pixel column leaves 1092. A page narrower than the column leaves the strips
    // nothing.
    const auto cw = std::min(w, m_busCompPanelShown ? kFullCentreSectionWidth
                                                    : PluginMixerConstants::kiMinimisedCentreSectionWidth);
    const auto x0 = w - cw;
    if (m_transportPanel != nullptr && !m_transportBarShown)
    {
        // As a header the panel takes height from the column alone; y is not advanced, so the
        // strips still start at the top of the remaining space.
        const auto headerHeight = std::min(h, PluginMixerConstants::kiCentreSectionHeaderHeight);
        m_transportPanel->setBounds(x0, y, cw, headerHeight);
        m_centreSection->setBounds(x0, y + headerHeight, cw, h - headerHeight);
    }
    else
        m_centreSection->setBounds(x0, y, cw, h);

    SetShadowBand({0, y, kShadowBandWidth, h});
    m_transportShadowArea = {0, y, x0, kTransportShadowHeight};
    m_stripArea = {0, y, x0, h};

    // The transform scales position as well as size, so the bounds are enlarged by the inverse. At
    // 75 % an area at y 30 and 900 wide becomes y 40 and 1200 wide, which the transform brings
    // back to 30 and 900.
    if (m_channelMixer != nullptr)
        m_channelMixer->setBounds(NearlyEqual(m_inverseZoomScale, 1.0f)
                                      ? m_stripArea
                                      : ScaledEdges(m_stripArea, m_inverseZoomScale));
    FocusGrid();
}

void PluginMixer::UpdateChannelMixerZoom()
{
    if (m_channelMixer == nullptr)
        return;
    auto& grid = *m_channelMixer;
    auto& viewport = grid.GetMiddleViewport();

    // 0 stands for 100 %; left as it is, it would make the inverse scale below a division by zero.
    auto percent = (int)(m_zoomedIn ? m_defaultZoomPercent : m_overviewZoomPercent).getValue();
    if (percent == 0)
        percent = 100;
    // Cleared before the view is moved below, and set again at the end only after the remembered
    // position is back.
    if (!m_zoomedIn)
        grid.m_rememberViewY = false;

    const auto z = (float)percent * 0.01f;
    if (z != m_zoomScale)
    {
        // Read before the transform and bounds change, since both the centre and the selected
        // strip's visibility refer to the old view.
        const auto viewWidth = viewport.getWidth(), viewX = viewport.getViewPositionX();
        const auto selectedX = grid.GetSelectedStripX(), stripWidth = grid.GetStripWidth();
        const auto selectedWasVisible = selectedX + stripWidth >= viewX && selectedX <= viewX + viewWidth;

        m_zoomScale = z;
        m_inverseZoomScale = 1.0f / z;
        grid.setTransform(NearlyEqual(z, 1.0f) ? juce::AffineTransform() : juce::AffineTransform::scale(z));
        if (z > 0.0f && m_context.setRootZoom)
            m_context.setRootZoom(z);

        // The zoom affects only the grid, so the other panels stay put. An empty strip area may
        // mean the page has no layout yet, so the full one is run.
        if (m_stripArea.getWidth() > 0 && m_stripArea.getHeight() > 0)
            grid.setBounds(NearlyEqual(m_inverseZoomScale, 1.0f)
                               ? m_stripArea
                               : ScaledEdges(m_stripArea, m_inverseZoomScale));
        else
            resized();

        if (viewport.getViewedComponent() != nullptr)
        {
            const auto newWidth = viewport.getWidth();
            // Keeps the middle in place: a view at 250 and 1200 wide has its centre at 850, so at
            // 900 wide it moves to 400.
            viewport.setViewPosition(viewX + viewWidth / 2 - newWidth / 2, viewport.getViewPositionY());
            // Then shifts just far enough to show the whole selected strip. With the view at 400
            // and 900 wide, a strip at 300 pulls it back to 300, and one at 1350 and 80 wide
            // pushes it to 530.
            if (selectedWasVisible)
            {
                const auto x = viewport.getViewPositionX();
                if (x > selectedX)
                    viewport.setViewPosition(selectedX, viewport.getViewPositionY());
                else if (selectedX + stripWidth > x + newWidth)
                    viewport.setViewPosition(selectedX + stripWidth - newWidth, viewport.getViewPositionY());
            }
        }
    }

    if (m_zoomedIn)
    {
        // Restored after the new scale and bounds, because the viewport limits a position to the
        // content and size it has at that moment.
        if (grid.m_rememberedViewY > 0 && viewport.getViewedComponent() != nullptr)
            viewport.setViewPosition(viewport.getViewPositionX(), grid.m_rememberedViewY);
        grid.m_rememberViewY = true;
    }
}

void PluginMixer::componentVisibilityChanged(juce::Component& component)
{
    if (&component == m_mismatchPanel.get())
        resized();
}

void PluginMixer::valueChanged(juce::Value& value)
{
    // A change to the percentage of the other mode does nothing yet; it is read when the zoom
    // switch turns.
    if ((m_zoomedIn && value.refersToSameSourceAs(m_defaultZoomPercent)) ||
        (!m_zoomedIn && value.refersToSameSourceAs(m_overviewZoomPercent)))
        UpdateChannelMixerZoom();
    else if (value.refersToSameSourceAs(m_trackLimitReached.m_value) && (bool)value.getValue())
        ShowTrackLimitAlert();
}

void PluginMixer::ShowTrackLimitAlert()
{
    // One alert at a time; the box drops its answer if the page goes first.
    if (std::exchange(m_trackLimitAlertOpen, true))
        return;
    Vantor::MessageBoxes::Box box;
    box.icon = Vantor::MessageBoxes::Icon::Warning;
    box.title = PluginMixerConstants::LogicProTrackLimitAlertTitle;
    box.message = PluginMixerConstants::LogicProTrackLimitAlertMessage;
    box.associatedComponent = this;
    // The answer may come after the page is gone, so the callback holds a pointer that turns null
    // with it.
    juce::Component::SafePointer<PluginMixer> page(this);
    m_context.messageBoxes->ShowMessage(
        box, "OK",
        [page]
        {
            if (page == nullptr)
                return;
            // Dropped before the command is sent, so a limit reported again afterwards can open a
            // new alert.
            page->m_trackLimitAlertOpen = false;
            page->m_comms.CallInvokeCommandFor(
                page->m_path.Extend("LogicProBridgeOscTrackLimitReached.SendPressRelease").GetPath());
        });
}

bool PluginMixer::keyPressed(const juce::KeyPress& key)
{
    return m_channelMixer != nullptr && m_channelMixer->keyPressed(key);
}

bool PluginMixer::keyStateChanged(bool isKeyDown)
{
    // JUCE offers unused key changes to the parents of the focused component, so the transport
    // panel hears them through the page while the grid beside it has the focus.
    return m_transportPanel != nullptr && m_transportPanel->keyStateChanged(isKeyDown);
}
} // namespace Content
