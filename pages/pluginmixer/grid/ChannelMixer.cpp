/*
 * Lays out a scrolling grid of channel strips, each split into a part in a top, a middle and a
 * bottom row, with sidebars at the left and outline placeholders where no strip is shown yet.
 * Strips are built and taken apart one at a time at the end, so an index into a part list is also
 * a slot index. The viewports keep one another in step through their visible-area callbacks.
 * Commands, keys and strip drags arrive as messages or events, and most end as a new position of a
 * viewport or a value sent to the core.
 */
#include "ChannelMixer.h"

#include "BinaryData.h"
#include "ChannelBottom.h"
#include "ChannelBottomEmpty.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelTop.h"
#include "ChannelTopEmpty.h"
#include "DisplayRefresh.h"
#include "GridSidebars.h"
#include "HighResolutionClock.h"
#include "MeterViewContainer.h"
#include "PluginMixerConstants.h"
#include "RepaintGate.h"
#include "StripPicture.h"
#include "TileBanksIndicator.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VarnixGUICommon.h"

#include <algorithm>
#include <cmath>

namespace
{
using Section = ChannelStripExpandableSectionsManager::Section;

/** The smallest zoom the page offers, in percent: the placeholders cover the widest
    display at it. */
constexpr int kSmallestZoomPercent = 50;

/** A copy of `gradient` with every stop's alpha scaled by `factor`. */
juce::ColourGradient Faded(const juce::ColourGradient& gradient, float factor)
{
    auto faded = gradient;
    for (int i = 0; i < faded.getNumColours(); ++i)
        faded.setColour(i, faded.getColour(i).withMultipliedAlpha(factor));
    return faded;
}

// The first placeholder speaks for the whole row, since the placeholders go through the same
// section updates. With no placeholders the height is 0, and the layout then takes the height of
// the view instead.
int MiddleStackHeight(const juce::OwnedArray<ChannelMiddleEmpty>& placeholders)
{
    return placeholders.isEmpty() ? 0 : placeholders.getFirst()->GetStackHeight();
}
} // namespace

ChannelMixer::ChannelMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
    : ChannelMixer(rootPath, context, Settings{})
{
}

// The order of the steps matters: the placeholders give the rows their heights, the wheel
// attachment must exist before the viewports bind to it, and the viewports and sidebars are then
// sized from the rows.
ChannelMixer::ChannelMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                           const Settings& settings)
    : m_comms(context.commsManager), m_styles(context.styleManager), m_popoverParent(context.popoverParent),
      m_clock(settings.clock != nullptr ? *settings.clock : Vantor::HighResolutionClock::System()),
      m_path(rootPath.Extend("PluginMixer")),
      m_sidebarShadow(PluginMixerConstants::cMaxShadowDarkness, 73.0f, 0.0f, juce::Colours::transparentBlack,
                      83.0f, 0.0f, false),
      m_sectionsManager(m_path, context.commsManager)
{
    // The framework may then leave out the clip to the grid's bounds, so paint() has to keep
    // within them by itself.
    setPaintingIsUnclipped(true);

    for (auto* viewport : {&m_topViewport, &m_middleViewport, &m_bottomViewport, &m_sidebarViewport,
                           &m_verticalScrollViewport})
        if (settings.displayRefresh != nullptr)
            viewport->SetDisplayRefresh(*settings.displayRefresh);

    m_dragAndDropPath = m_path.Extend("DragAndDropChannelStrip");
    m_sourceSlotPath = m_dragAndDropPath.Extend("SourceSlot");
    m_destinationSlotPath = m_dragAndDropPath.Extend("DestinationSlot");
    m_dropCommandPath = m_dragAndDropPath.Extend("DragAndDropSlot");
    m_zoomOnCommand = m_path.Extend("ZoomPluginMixerPage.SendOn");
    m_zoomOffCommand = m_path.Extend("ZoomPluginMixerPage.SendOff");
    m_collapsePluginsCommand = m_path.Extend("CollapsePluginsSetting.SendPressRelease");
    m_mouseScrollCommand = m_path.Extend("MixerViewMouseScrollEnabled.SendPressRelease");
    m_soloClearCommand = m_path.Extend("CurrentDawHostSoloClear.SendPressRelease");
    m_panAndFaderCommand = m_path.Extend("PanAndFaderLevelSetToPlugins.SendPressRelease");

    // The ids returned here and below are what ProcessPayload compares a payload's target with; a
    // new subscription needs its own id and its own branch there.
    m_dragAndDropValidityId =
        m_comms.RegisterForNotifications(this, m_dragAndDropPath.Extend("InputValid").GetPath());
    m_followingId = m_comms.RegisterForNotifications(
        this, m_path.Extend("IsFollowingSelectedChannelStrip.BoolLedState").GetPath());
    m_numSpireDevicesId =
        m_comms.RegisterForNotifications(this, rootPath.Extend("HomePage.NumSpireDevices").GetPath());
    const auto listen = [this](const char* leaf)
    { return m_comms.ListenForCommand(this, m_path.Extend(leaf).GetPath()); };
    m_scrollUpPressId = listen("ScrollUp.Press");
    m_scrollDownPressId = listen("ScrollDown.Press");
    m_scrollLeftPressId = listen("ScrollLeft.Press");
    m_scrollRightPressId = listen("ScrollRight.Press");
    m_scrollUpReleaseId = listen("ScrollUp.Release");
    m_scrollDownReleaseId = listen("ScrollDown.Release");
    m_scrollLeftReleaseId = listen("ScrollLeft.Release");
    m_scrollRightReleaseId = listen("ScrollRight.Release");

    // A row's opacity follows its parts; the gate drops the repaint each change of it asks for.
    for (auto* row : {&m_topRow, &m_middleRow, &m_bottomRow})
        Vantor::RepaintGate::Attach(*row);

    // The callback takes a range in the bottom row's own coordinates, because ScrollToShowRange
    // compares it with that row's view position.
    m_bankIndicator = std::make_unique<TileBanksIndicator>(
        m_comms, rootPath, [this](juce::Rectangle<int> range) { ScrollToShowRange(range); });
    m_bankIndicator->setVisible(true);
    m_bottomRow.addChildComponent(*m_bankIndicator);
    // Strip parts are added to the same row later and would otherwise cover the indicator.
    m_bankIndicator->setAlwaysOnTop(true);

    m_dropIndicatorImage =
        StripPicture::FromPng(BinaryData::GridDropMarker_png, BinaryData::GridDropMarker_pngSize);

    // An area given in the settings wins over the primary display's. When neither yields an area
    // with a positive size, the default placeholder count is used.
    auto userArea = settings.displayUserArea;
    if (!userArea.has_value())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            userArea = display->userArea;
    // The strip's width at the smallest zoom, rounded down so that the count errs upwards. With a
    // strip 100 wide and an area 1920 wide, this is 50, and 1920 / 50 + 2 gives 40 placeholders:
    // 38 from the division, and two more for its remainder and a strip partly scrolled into view.
    const auto smallestStrip = (int)std::floor(m_stripWidth * kSmallestZoomPercent * 0.01);
    CreatePlaceholders(userArea.has_value() && userArea->getWidth() > 0 && userArea->getHeight() > 0
                           ? userArea->getWidth() / smallestStrip + 2
                           : m_defaultPlaceholderCount);

    // The rows need their heights before SetupViewports and SetupSidebar run, as both read them.
    if (!m_topPlaceholders.isEmpty())
        m_topRow.setSize(m_topRow.getWidth(), m_topPlaceholders.getFirst()->getHeight());
    if (!m_bottomPlaceholders.isEmpty())
        m_bottomRow.setSize(m_bottomRow.getWidth(),
                            m_tileBarHeight + m_bottomPlaceholders.getFirst()->getHeight());

    // Has to come before SetupViewports, which ties the wheel switch of three viewports to this
    // attachment's value.
    m_mouseScrollAttachment = std::make_unique<VantorOrvo::ZelBoolPropertyAttachment>(
        m_comms, m_path.Extend("MixerViewMouseScrollEnabled.BoolLedState"), true);

    SetupViewports();

    // The indicator takes the lowest strip of the bottom row, and the minimum keeps it inside a
    // row that is shorter than the bar.
    const auto k = std::min(m_tileBarHeight, m_bottomRow.getHeight());
    m_bankIndicator->setBounds(0, m_bottomRow.getHeight() - k, m_bottomRow.getWidth(), k);

    SetupSidebar();
    // The grid registers only once the sidebars exist, because OnSectionExpanded uses them without
    // a null test.
    m_sectionsManager.RegisterListener(this);

    m_dropIndicator.setImage(m_dropIndicatorImage);
    m_dropIndicator.setBounds(0, 0, m_dropIndicatorWidth, m_dropIndicatorHeight);
    m_dropIndicator.setAlwaysOnTop(true);
    // The marker lies over the strips and must not take the mouse from them.
    m_dropIndicator.setInterceptsMouseClicks(false, false);
    m_bottomRow.addChildComponent(m_dropIndicator);
}

ChannelMixer::~ChannelMixer()
{
    stopTimer();
    m_comms.UnregisterForNotifications(static_cast<CommandListener*>(this));
    m_bottomViewport.removeMouseListener(this);

    // Parts go before what they reach through the grid: the rows and viewports only show them.
    const RowsHold rowsHold(*this);
    m_bankIndicator.reset();
    // Parts are deleted from the last slot down, so the remaining entries keep their indices while
    // the lists shrink.
    for (auto* list : {&m_bottomParts})
        while (!list->isEmpty())
            list->removeLast();
    while (!m_middleParts.isEmpty())
        m_middleParts.removeLast();
    while (!m_topParts.isEmpty())
        m_topParts.removeLast();
    while (!m_bottomPlaceholders.isEmpty())
        m_bottomPlaceholders.removeLast();
    while (!m_middlePlaceholders.isEmpty())
        m_middlePlaceholders.removeLast();
    while (!m_topPlaceholders.isEmpty())
        m_topPlaceholders.removeLast();
    // The viewport only shows the middle sidebar and does not own it, so it lets go of it before
    // the sidebar is deleted.
    m_sidebarViewport.setViewedComponent(nullptr, false);
    m_bottomSidebar.reset();
    m_middleSidebar.reset();
    m_topSidebar.reset();
    for (auto* viewport : {&m_verticalScrollViewport, &m_sidebarViewport, &m_bottomViewport,
                           &m_middleViewport, &m_topViewport})
    {
        viewport->setViewedComponent(nullptr, false);
        // The look-and-feel two of these viewports use is a member of the grid, and the framework
        // requires that no component still refers to one when it is destroyed. Clearing it on the
        // others changes nothing.
        viewport->setLookAndFeel(nullptr);
    }
}

// Makes one placeholder per row for each column, so that entry i of all three lists covers slot i.
// SetChannelVisibilities and MayShowStripPart rely on the lists having the same length: they test
// the size of the bottom one and then index all three.
void ChannelMixer::CreatePlaceholders(int count)
{
    const RowsHold rowsHold(*this);
    for (int i = 0; i < count; ++i)
    {
        const auto place = [this, i](juce::Component& placeholder, VantorOrvo::ContentContainer& row)
        {
            placeholder.setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
            placeholder.setBounds(i * m_stripWidth, 0, m_stripWidth, placeholder.getHeight());
            placeholder.setVisible(true);
            row.addAndMakeVisible(placeholder);
        };

        auto* top = m_topPlaceholders.add(std::make_unique<ChannelTopEmpty>());
        Vantor::RepaintGate::Attach(*top);
        // The section states are sent before place() runs, because place() keeps whatever height
        // the placeholder has at that moment.
        m_sectionsManager.SendUpdate(top);
        place(*top, m_topRow);

        auto* middle = m_middlePlaceholders.add(std::make_unique<ChannelMiddleEmpty>());
        Vantor::RepaintGate::Attach(*middle);
        m_sectionsManager.SendUpdate(middle);
        place(*middle, m_middleRow);

        auto* bottom = m_bottomPlaceholders.add(std::make_unique<ChannelBottomEmpty>());
        Vantor::RepaintGate::Attach(*bottom);
        m_sectionsManager.SendUpdate(bottom);
        place(*bottom, m_bottomRow);
    }
}

// Wires the viewports together. The middle one scrolls both ways and drives all the others; the
// top and bottom ones pass on x, and the scroll bar's viewport passes on y. The callbacks trigger
// one another, and the chain ends because MoveViewX and MoveViewY do nothing when the position
// already matches.
void ChannelMixer::SetupViewports()
{
    // The three rows refer to this one value, so a change of the property switches their mouse
    // wheel together.
    auto& wheel = m_mouseScrollAttachment->m_value;

    // The false keeps ownership with the grid: the row is a member and the viewport must not
    // delete it.
    m_middleViewport.setViewedComponent(&m_middleRow, false);
    // Neither bar is shown here, yet the last two arguments still allow scrolling both ways. The
    // visible bars belong to other viewports: the vertical one to m_verticalScrollViewport, the
    // horizontal one to m_bottomViewport.
    m_middleViewport.setScrollBarsShown(false, false, true, true);
    m_middleViewport.m_mouseWheelEnabled.referTo(wheel);
    m_middleViewport.SetDragCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
    m_middleViewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area)
    {
        if (m_rememberViewY)
            m_rememberedViewY = area.getY();
        // A scroll changes which strips are in view, so what is held back is decided again at each
        // move.
        HoldFormsOutOfView();
        MoveViewX(m_topViewport, area.getX());
        MoveViewX(m_bottomViewport, area.getX());
        MoveViewY(m_sidebarViewport, area.getY());
        MoveViewY(m_verticalScrollViewport, area.getY());
    };
    addAndMakeVisible(m_middleViewport);

    // This viewport exists for its scroll bar alone. Its content is empty and has no width; only
    // its height counts, as that sets the range of the bar.
    m_verticalScrollViewport.setViewedComponent(&m_verticalScrollContent, false);
    m_verticalScrollViewport.setScrollBarsShown(true, false, true, false);
    m_verticalScrollViewport.SetDragScrollEnabled(false);
    m_verticalScrollViewport.setLookAndFeel(&m_viewportLookAndFeel);
    m_verticalScrollViewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area)
    {
        MoveViewY(m_middleViewport, area.getY());
        MoveViewY(m_sidebarViewport, area.getY());
    };
    addAndMakeVisible(m_verticalScrollViewport);

    m_topViewport.setViewedComponent(&m_topRow, false);
    m_topViewport.setScrollBarsShown(false, false, false, true);
    m_topViewport.m_mouseWheelEnabled.referTo(wheel);
    m_topViewport.SetDragCursor(juce::MouseCursor::LeftRightResizeCursor);
    m_topViewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area)
    {
        MoveViewX(m_bottomViewport, area.getX());
        MoveViewX(m_middleViewport, area.getX());
    };
    addAndMakeVisible(m_topViewport);

    m_bottomViewport.setViewedComponent(&m_bottomRow, false);
    m_bottomViewport.setScrollBarsShown(false, true, false, true);
    m_bottomViewport.m_mouseWheelEnabled.referTo(wheel);
    m_bottomViewport.SetDragCursor(juce::MouseCursor::LeftRightResizeCursor);
    m_bottomViewport.setLookAndFeel(&m_viewportLookAndFeel);
    m_bottomViewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area)
    {
        MoveViewX(m_topViewport, area.getX());
        MoveViewX(m_middleViewport, area.getX());
    };
    addAndMakeVisible(m_bottomViewport);
    // The track labels' strip drags reach the grid through here.
    m_bottomViewport.addMouseListener(this, true);

    // Only the widths are set here; the heights come from the placeholders or, for the middle row,
    // from the later layout.
    for (auto* row : {&m_topRow, &m_middleRow, &m_bottomRow})
        row->setBounds(0, 0, getWidth(), row->getHeight());
    m_verticalScrollContent.setBounds(
        0, 0, 0, m_topRow.getHeight() + m_middleRow.getHeight() + m_bottomRow.getHeight());
}

// Builds the three sidebar sections. Only the middle one sits in a viewport, since it has to
// follow the strips' vertical scroll; the top and bottom ones stay fixed beside their rows. All
// three listen to the sections manager.
void ChannelMixer::SetupSidebar()
{
    m_middleSidebar = std::make_unique<SidebarMid>(m_path, m_comms, m_styles);
    m_middleSidebar->setBounds(0, 0, m_sidebarWidth, m_middleRow.getHeight());
    m_middleSidebar->setMouseCursor(juce::MouseCursor::UpDownResizeCursor);

    m_sidebarViewport.setViewedComponent(m_middleSidebar.get(), false);
    m_sidebarViewport.SetDragCursor(juce::MouseCursor::UpDownResizeCursor);
    m_sidebarViewport.setScrollBarsShown(false, false, true, false);
    m_sidebarViewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area)
    {
        MoveViewY(m_middleViewport, area.getY());
        MoveViewY(m_verticalScrollViewport, area.getY());
    };
    addAndMakeVisible(m_sidebarViewport);

    m_topSidebar = std::make_unique<SidebarTop>(m_path, m_comms, m_styles);
    m_topSidebar->setBounds(0, 0, m_sidebarWidth, m_topRow.getHeight());
    addAndMakeVisible(*m_topSidebar);

    m_bottomSidebar = std::make_unique<SidebarBot>(m_path, m_comms, m_styles);
    m_bottomSidebar->UpdateBounds();
    m_bottomSidebar->setBounds(0, getHeight() - m_bottomSidebarHeight, m_sidebarWidth, m_bottomSidebarHeight);
    addAndMakeVisible(*m_bottomSidebar);

    m_sectionsManager.RegisterListener(m_topSidebar.get());
    m_sectionsManager.RegisterListener(m_middleSidebar.get());
    m_sectionsManager.RegisterListener(m_bottomSidebar.get());
}

CommsManager& ChannelMixer::GetCommsManager()
{
    return m_comms;
}

void ChannelMixer::RepaintStrip(int stripIndex)
{
    // Every section of the strip follows the selection and asks: the column is repainted once for
    // all of them, on the next message.
    if (std::find(m_stripsToRepaint.begin(), m_stripsToRepaint.end(), stripIndex) == m_stripsToRepaint.end())
        m_stripsToRepaint.push_back(stripIndex);
    triggerAsyncUpdate();
}

// The first part held before the next message creates the hold and later ones join it.
// handleAsyncUpdate releases them all, so the parts must stay registered with the grid's own
// update and not be released one by one.
void ChannelMixer::HoldPartRepaints(juce::Component& part)
{
    if (!m_heldParts)
        m_heldParts.emplace();
    m_heldParts->Add(part);
    triggerAsyncUpdate();
}

void ChannelMixer::handleAsyncUpdate()
{
    // What the held parts gathered goes to the window now, one repaint each.
    m_heldParts.reset();
    for (const auto stripIndex : m_stripsToRepaint)
    {
        // Where the selection outline is drawn (see paintOverChildren), with its shadows either side.
        const auto x = stripIndex * m_stripWidth - m_middleViewport.getViewPositionX() + m_sidebarWidth;
        repaint(x - kSelectionShadowWidth, 0, m_stripWidth + 2 * kSelectionShadowWidth, getHeight());
    }
    m_stripsToRepaint.clear();
}

// An index outside a list gives null, because the framework's owned array checks its bounds.
// Callers use this to ask for strips that may be gone.
ChannelStripSection* ChannelMixer::GetStripPart(Row row, int stripIndex)
{
    switch (row)
    {
    case Row::Top:
        return m_topParts[stripIndex];
    case Row::Middle:
        return m_middleParts[stripIndex];
    case Row::Bottom:
        return m_bottomParts[stripIndex];
    }
    return nullptr;
}

// The comparison is what ends the mutual callbacks between the viewports; without it each move
// would be answered with another call. The other axis keeps its position.
void ChannelMixer::MoveViewX(juce::Viewport& viewport, int x)
{
    if (viewport.getViewedComponent() != nullptr && viewport.getViewPositionX() != x)
        viewport.setViewPosition(x, viewport.getViewPositionY());
}

void ChannelMixer::MoveViewY(juce::Viewport& viewport, int y)
{
    if (viewport.getViewedComponent() != nullptr && viewport.getViewPositionY() != y)
        viewport.setViewPosition(viewport.getViewPositionX(), y);
}

//==============================================================================
// Layout

void ChannelMixer::SetChannelViewportBounds()
{
    // Divides the grid's area: the sidebar's width comes off the left, then the scroll bar if one
    // is needed, and the top row is served before the bottom row when the height is short. The
    // middle view gets what remains. Sizes are held at 0 or above, so a grid that is very small or
    // has no size yet gives empty views.
    const RowsHold rowsHold(*this);
    const auto W = getWidth(), H = getHeight();
    const auto s = std::min(W, m_sidebarWidth);
    auto g = W - s;
    const auto middleStack = MiddleStackHeight(m_middlePlaceholders);
    const auto c = m_bottomRow.getHeight() + m_topRow.getHeight() + middleStack;

    // The bar is needed when the three rows and the horizontal scroll bar together do not fit the
    // height.
    if (H < c + m_scrollbarSize)
    {
        // The content's height is chosen so that the bar and the middle view have the same range,
        // which lets y be passed on unchanged. Say H is 600, a scroll bar 10, the top row 100, the
        // bottom row 150 and the middle stack 500: the content is 750 in a view of 590, the middle
        // 500 in a view of 340, and both can move by 160.
        m_verticalScrollContent.setBounds(m_verticalScrollContent.getX(), m_verticalScrollContent.getY(),
                                          m_verticalScrollContent.getWidth(), std::max(c, 0));
        const auto m = std::min(g, m_scrollbarSize);
        // The scrollbar overlaps the strip area by one pixel.
        m_verticalScrollViewport.setBounds(W - m - 1, 0, std::max(m + 1, 0),
                                           std::max(H - std::min(H, m_scrollbarSize), 0));
        m_verticalScrollViewport.setVisible(true);
        g -= m;
    }
    else
    {
        m_verticalScrollViewport.setVisible(false);
    }
    g = std::max(g, 0);

    const auto t = std::max(std::min(H, m_topRow.getHeight()), 0);
    m_topViewport.setBounds(s, 0, g, t);

    // The product is formed in 64 bits and capped before it is cut to int, so a huge slot count
    // cannot overflow. The row is at least as wide as the view, so a few strips still leave it
    // filled.
    const auto w = std::max(g, (int)std::min<juce::int64>((juce::int64)m_stripWidth * m_slotCount, 1 << 28));
    m_topRow.setSize(std::max(w, 0), m_topRow.getHeight());

    // The bottom viewport is one scroll bar taller than its row, which leaves room for the
    // horizontal bar beneath the strips.
    const auto b = std::max(std::min(H - t, m_scrollbarSize + m_bottomRow.getHeight()), 0);
    m_bottomViewport.setBounds(s, H - b, g, b);
    m_bottomRow.setSize(std::max(w, 0), m_bottomRow.getHeight());

    m_middleViewport.setBounds(s, t, g, std::max(H - t - b, 0));
    // The middle row fills the view when its sections are short and grows past it, making it
    // scroll, when they are tall.
    const auto middleHeight = m_middlePlaceholders.isEmpty()
                                  ? m_middleViewport.getHeight()
                                  : std::max(m_middleViewport.getHeight(), middleStack);
    m_middleRow.setSize(w, middleHeight);

    // Placeholders and parts take the same height, so an outline and the strip that replaces it
    // cover the same area.
    for (auto* placeholder : m_middlePlaceholders)
        placeholder->setSize(m_stripWidth, middleHeight);
    for (auto* part : m_middleParts)
        part->setSize(m_stripWidth, middleHeight);

    const auto k = std::min(m_tileBarHeight, m_bottomRow.getHeight());
    m_bankIndicator->setBounds(0, m_bottomRow.getHeight() - k, m_bottomRow.getWidth(), k);
}

void ChannelMixer::resized()
{
    // Read before the layout changes the view. The row's bottom, seen from the viewport, equals
    // the view's height exactly when the view is scrolled to its end.
    const auto viewY = m_middleViewport.getViewPositionY();
    const auto pinnedToBottom = m_middleViewport.getViewedComponent() != nullptr &&
                                m_middleRow.getBottom() == m_middleViewport.getViewHeight();

    // The viewports come first, since the sidebar's heights and the gradients below are taken from
    // the new layout.
    SetChannelViewportBounds();

    const auto W = getWidth(), H = getHeight();
    const auto s = std::min(W, m_sidebarWidth);
    const auto t1 = std::max(std::min(H, m_topRow.getHeight()), 0);
    const auto b1 = std::max(std::min(m_scrollbarSize + m_bottomRow.getHeight(), H - t1), 0);
    m_topSidebar->setBounds(0, 0, s, t1);
    m_bottomSidebar->setBounds(0, H - b1, s, b1);
    m_sidebarViewport.setBounds(0, t1, s, std::max(H - t1 - b1, 0));
    m_middleSidebar->setBounds(
        m_middleSidebar->getX(), m_middleSidebar->getY(), m_sidebarWidth,
        std::max(m_sidebarViewport.getHeight(), MiddleStackHeight(m_middlePlaceholders)));

    // A view that stood at its end is kept there. The row's full height lies beyond the last valid
    // position and the viewport limits it to the end. A view at 0 is left out, because a row that
    // just fits also counts as being at its end.
    if (pinnedToBottom && viewY != 0)
        m_middleViewport.setViewPosition(m_middleViewport.getViewPositionX(), m_middleRow.getHeight());

    // The height of a strip column without the bank indicator; the selection outline and the drop
    // line are drawn this tall.
    m_columnHeight =
        m_topViewport.getHeight() + m_middleViewport.getHeight() + m_bottomRow.getHeight() - m_tileBarHeight;
    m_rightInset = m_verticalScrollViewport.isVisible() ? m_scrollbarSize : 0;
    UpdateGradients();
}

// The gradients are placed in the grid's own coordinates, so they must be made again whenever the
// viewports move. Each runs over 10 pixels, the same depth that paintOverChildren fills.
void ChannelMixer::UpdateGradients()
{
    const auto black = juce::Colours::transparentBlack;
    const auto dark = PluginMixerConstants::cMaxShadowDarkness;
    const auto topEdge = (float)m_topViewport.getBottom();
    const auto bottomEdge = (float)m_bottomViewport.getY();
    const auto right = (float)(getWidth() - m_rightInset);
    m_middleTopShadow = juce::ColourGradient(dark, 0.0f, topEdge, black, 0.0f, topEdge + 10.0f, false);
    m_middleBottomShadow =
        juce::ColourGradient(black, 0.0f, bottomEdge - 10.0f, dark, 0.0f, bottomEdge, false);
    m_rightEdgeShadow = juce::ColourGradient(black, right - 10.0f, 0.0f, dark, right, 0.0f, false);
}

void ChannelMixer::HoldFormsOutOfView()
{
    // A grid not laid out yet holds nothing back: what it shows first is all made.
    const auto viewWidth = m_middleViewport.getViewWidth();
    const auto viewX = m_middleViewport.getViewPositionX();
    // Both ends are included. With strips 100 wide, a view at 250 that is 300 wide gives 2 to 5,
    // as (250 + 300 - 1) / 100 is 5. Without the -1, a view ending exactly on a strip's edge would
    // take in the strip after it.
    const auto first = viewX / m_stripWidth, last = (viewX + viewWidth - 1) / m_stripWidth;
    for (int s = 0; s < m_middleParts.size(); ++s)
    {
        const auto held = viewWidth > 0 && (s < first || s > last);
        // The loop runs over the middle list, and while a strip is being built or taken apart the
        // bottom list can be one shorter, so the neighbours are tested for null.
        if (auto* top = m_topParts[s])
            top->HoldForms(held);
        m_middleParts[s]->HoldForms(held);
        if (auto* bottom = m_bottomParts[s])
            bottom->HoldForms(held);
    }
}

// Passes a section's change to the parts and placeholders of all rows, then takes the new row
// heights from the placeholders and lays the grid out again. The layout has to come last, as it
// reads the heights the updates have set.
void ChannelMixer::OnSectionExpanded(Section section, bool expanded, bool visible)
{
    const RowsHold rowsHold(*this);
    HoldFormsOutOfView();

    // A flip shows, hides and moves many controls of every part: each part asks the window for
    // one repaint when it is done, not one per control.
    Vantor::HeldRepaints held;
    for (auto* row : {&m_topRow, &m_middleRow, &m_bottomRow})
        for (auto* part : row->getChildren())
            held.Add(*part);

    for (auto* part : m_topParts)
        part->UpdateExpandableSection(section, expanded, visible);
    for (auto* placeholder : m_topPlaceholders)
        placeholder->UpdateExpandableSection(section, expanded, visible);
    for (auto* part : m_middleParts)
        part->UpdateExpandableSection(section, expanded, visible);
    for (auto* placeholder : m_middlePlaceholders)
        placeholder->UpdateExpandableSection(section, expanded, visible);
    for (auto* part : m_bottomParts)
        part->UpdateExpandableSection(section, expanded, visible);
    for (auto* placeholder : m_bottomPlaceholders)
        placeholder->UpdateExpandableSection(section, expanded, visible);

    // The top and bottom rows follow their first placeholder, whether or not a strip is built. The
    // middle row needs no such step, as resized() works out its height from the placeholders'
    // stack.
    if (!m_topPlaceholders.isEmpty())
        m_topRow.setSize(m_topRow.getWidth(), m_topPlaceholders.getFirst()->getHeight());
    if (!m_bottomPlaceholders.isEmpty())
        m_bottomRow.setSize(m_bottomRow.getWidth(),
                            m_tileBarHeight + m_bottomPlaceholders.getFirst()->getHeight());

    // The drop marker moves down by 28 pixels while this section is visible and returns to its
    // base position when it is hidden.
    if (section == Section::TrackColour)
        m_dropIndicatorY = m_dropIndicatorBaseY + (visible ? 28 : 0);

    m_middleSidebar->UpdateBounds();
    m_bottomSidebar->UpdateBounds();
    resized();
}

// Only records the count, with a negative one taken as 0. Showing or hiding the strips is left to
// SetChannelVisibilities and their layout to SetChannelViewportBounds.
void ChannelMixer::SetSlotCount(int slotCount)
{
    m_slotCount = std::max(slotCount, 0);

    // A strip that is being dragged and has just gone out of use cannot be dropped anywhere.
    if (m_isDraggingStrip && m_dragSourceSlot >= m_slotCount)
        EndStripDrag(-1);
}

void ChannelMixer::SetChannelVisibilities()
{
    if (m_middleParts.isEmpty())
        return;

    const RowsHold rowsHold(*this);
    for (int i = 0; i < m_middleParts.size(); ++i)
    {
        // With 8 strips built and 5 slots in use, strips 0 to 4 are asked to show and 5 to 7 are
        // hidden, so the built strips stay in place for a later rise of the count.
        const auto inUse = i < m_slotCount;
        if (auto* top = m_topParts[i])
            top->setVisible(inUse);
        m_middleParts[i]->setVisible(inUse);
        if (auto* bottom = m_bottomParts[i])
            bottom->setVisible(inUse);
        // The outline stays where the strip in use is not shown yet (its kind or its pictures
        // still to come): never a hole in the grid.
        if (i < m_bottomPlaceholders.size())
        {
            // Has to follow the setVisible calls above, since IsStripShown reads back what the
            // parts made of them.
            const auto outline = !inUse || !IsStripShown(i);
            m_bottomPlaceholders[i]->setVisible(outline);
            m_middlePlaceholders[i]->setVisible(outline);
            m_topPlaceholders[i]->setVisible(outline);
        }
    }
}

// True only when all three parts exist and are visible. An index past the built strips gives false
// rather than an error, as the lists return null there.
bool ChannelMixer::IsStripShown(int stripIndex) const
{
    const auto* top = m_topParts[stripIndex];
    const auto* middle = m_middleParts[stripIndex];
    const auto* bottom = m_bottomParts[stripIndex];
    return top != nullptr && middle != nullptr && bottom != nullptr && top->isVisible() &&
           middle->isVisible() && bottom->isVisible();
}

// Tells whether the shown strips in view have their meter values. Strips still covered by an
// outline do not count against it, so a grid with nothing in view is whole as well.
bool ChannelMixer::IsWhole() const
{
    const auto hasValues = [](const juce::Component& part)
    { return MeterViewContainer::HasMeterValues(part); };
    const auto inView = GetStripsInView(m_slotCount).getIntersectionWith({0, m_bottomParts.size()});
    for (auto s = inView.getStart(); s < inView.getEnd(); ++s)
        if (IsStripShown(s) &&
            (!hasValues(*m_topParts[s]) || !hasValues(*m_middleParts[s]) || !hasValues(*m_bottomParts[s])))
            return false;
    return true;
}

// A part asks this before it shows itself, so that a strip appears as one piece. The answer is
// false until all three parts are ready. The part that asks last then gets true, while the other
// two are shown from here and the outlines are hidden.
bool ChannelMixer::MayShowStripPart(ChannelStripSection& part)
{
    const auto s = part.GetStripIndex();
    ChannelStripSection* parts[] = {m_topParts[s], m_middleParts[s], m_bottomParts[s]};
    for (const auto* each : parts)
        if (each == nullptr || !each->IsReadyToShow())
            return false;

    const RowsHold rowsHold(*this);
    for (auto* each : parts)
        if (each != &part)
            each->ShowWithItsStrip();
    if (s < m_bottomPlaceholders.size())
    {
        m_topPlaceholders[s]->setVisible(false);
        m_middlePlaceholders[s]->setVisible(false);
        m_bottomPlaceholders[s]->setVisible(false);
    }
    return true;
}

// The range leaves out its end and is cut to the slots in use. With strips 100 wide, a view at 250
// that is 300 wide gives 2 up to 6, and with 4 slots only 2 up to 4. Before the first layout it is
// empty.
juce::Range<int> ChannelMixer::GetStripsInView(int slotCount) const
{
    const auto viewWidth = m_middleViewport.getViewWidth();
    if (viewWidth <= 0 || m_middleViewport.getViewHeight() <= 0)
        return {};
    const auto viewX = m_middleViewport.getViewPositionX();
    const auto first = viewX / m_stripWidth, end = (viewX + viewWidth - 1) / m_stripWidth + 1;
    return juce::Range<int>(first, end).getIntersectionWith({0, juce::jmax(0, slotCount)});
}

// Tells whether something in view is still to come: a strip that has not been built, or a part
// whose kind is known but whose pictures are pending. A part of unknown kind does not count.
bool ChannelMixer::AreStripsInViewComing(int slotCount) const
{
    const auto inView = GetStripsInView(slotCount);
    for (auto s = inView.getStart(); s < inView.getEnd(); ++s)
    {
        if (s >= m_bottomParts.size())
            return true;
        // The casts give the three parts one common type, which the braced list needs.
        for (const ChannelStripSection* part :
             {(const ChannelStripSection*)m_topParts[s], (const ChannelStripSection*)m_middleParts[s],
              (const ChannelStripSection*)m_bottomParts[s]})
            if (part->IsKindKnown() && part->ArePicturesPending())
                return true;
    }
    return false;
}

bool ChannelMixer::IsInStripOutOfView(const PacketListener& listener, int slotCount) const
{
    // Climbs from the listener to the part that is a direct child of a row. A listener that is not
    // a component, or that sits outside the rows, gives false. A part at or beyond slotCount
    // counts as out of view, and so does any part before the first layout, when the range in view
    // is empty.
    const auto* component = dynamic_cast<const juce::Component*>(&listener);
    for (; component != nullptr && component != this; component = component->getParentComponent())
    {
        const auto* parent = component->getParentComponent();
        if (parent != &m_topRow && parent != &m_middleRow && parent != &m_bottomRow)
            continue;
        // A child of a row: a strip part, or a placeholder, the bank indicator or the drop marker.
        const auto* part = dynamic_cast<const ChannelStripSection*>(component);
        return part != nullptr && !GetStripsInView(slotCount).contains(part->GetStripIndex());
    }
    return false;
}

void ChannelMixer::UpdateBankIndicator()
{
    m_bankIndicator->SetNumSlots(m_slotCount);
    m_bankIndicator->UpdateTalonIndicatorSize();
}

// A call for a slot that is already built, or that would leave a gap, does nothing. The visibility
// and layout steps run once all three parts are in their rows, because both treat the strip as a
// unit.
void ChannelMixer::BuildStrip(int s)
{
    // Strips are built once each, in slot order: entry i of every part list is slot i.
    if (s != m_middleParts.size())
        return;
    const RowsHold rowsHold(*this);

    auto* top = m_topParts.add(std::make_unique<ChannelTop>(m_path, s, this));
    Vantor::RepaintGate::Attach(*top);
    top->CreateExpandableSections(m_path, s, this);
    top->RegisterChildren();
    // The strip's place in the row follows from its slot alone, so a later scroll or resize never
    // has to move it sideways.
    top->setBounds(s * m_stripWidth, 0, m_stripWidth, m_topRow.getHeight());
    m_sectionsManager.SendUpdate(top);
    top->setVisible(true);
    m_topRow.addChildComponent(*top);

    auto* middle = m_middleParts.add(std::make_unique<ChannelMiddle>(m_path, s, this));
    Vantor::RepaintGate::Attach(*middle);
    middle->RegisterChildren();
    middle->setBounds(s * m_stripWidth, 0, m_stripWidth, m_middleRow.getHeight());
    m_sectionsManager.SendUpdate(middle);
    middle->setVisible(true);
    m_middleRow.addChildComponent(*middle);

    auto* bottom = m_bottomParts.add(std::make_unique<ChannelBottom>(m_path, s, this));
    Vantor::RepaintGate::Attach(*bottom);
    m_sectionsManager.SendUpdate(bottom);
    bottom->RegisterChildren();
    bottom->setBounds(s * m_stripWidth, 0, m_stripWidth, m_bottomRow.getHeight());
    bottom->setVisible(true);
    m_bottomRow.addChildComponent(*bottom);

    UpdateBankIndicator();
    // The parts were made visible above without regard to the slot count; this call hides a strip
    // that lies beyond it and settles whether its outline stays.
    SetChannelVisibilities();
    SetChannelViewportBounds();

    top->AttachTooltips();
    middle->AttachTooltips();
    bottom->AttachTooltips();
}

// Only the last strip can go, which keeps list entries and slots matched. The children of a part
// are deregistered while the part still exists, then it is deleted. The result is false when no
// strip is left, so the call can be repeated until then.
bool ChannelMixer::TakeApartLastStrip()
{
    if (m_middleParts.isEmpty())
        return false;

    const RowsHold rowsHold(*this);
    m_bottomParts.getLast()->DeregisterChildren();
    m_bottomParts.removeLast();
    m_middleParts.getLast()->DeregisterChildren();
    m_middleParts.removeLast();
    m_topParts.getLast()->DeregisterChildren();
    m_topParts.removeLast();
    return true;
}

//==============================================================================
// Payloads

void ChannelMixer::ProcessPayload(const TargetedPayload& payload)
{
    // The target id picks the branch. A value is taken over only if its body parses, so a
    // malformed payload leaves the previous state as it was.
    const auto id = payload.m_targetId;

    if (id == m_dragAndDropValidityId)
    {
        Vantor::ZelProperties::ZelProperty_InputValidity message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_dragAndDropValidity = (int)message.m_value();
    }
    else if (id == m_followingId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_isFollowingSelected = message.m_value();
            // Turning the following on brings the selected strip into view at once instead of
            // waiting for the next selection.
            if (m_isFollowingSelected)
                ShowSelectedStrip();
        }
    }
    else if (id == m_numSpireDevicesId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_numSpireDevices = message.m_value();
            if (m_numSpireDevices < 1)
                m_tooltipManager.HideContextMenus();
        }
    }
    else if (id == m_scrollUpPressId || id == m_scrollDownPressId || id == m_scrollLeftPressId ||
             id == m_scrollRightPressId)
    {
        // A new press replaces the direction of an earlier one that is still held, so the last key
        // pressed wins.
        m_scrollKey = id == m_scrollUpPressId     ? juce::KeyPress::upKey
                      : id == m_scrollDownPressId ? juce::KeyPress::downKey
                      : id == m_scrollLeftPressId ? juce::KeyPress::leftKey
                                                  : juce::KeyPress::rightKey;
        StartScroll();
    }
    else if (id == m_scrollUpReleaseId || id == m_scrollDownReleaseId || id == m_scrollLeftReleaseId ||
             id == m_scrollRightReleaseId)
    {
        // For example, left is pressed, then right, then left is released: the stored key is
        // right, so that release is ignored and the view goes on scrolling to the right.
        const int key = id == m_scrollUpReleaseId     ? juce::KeyPress::upKey
                        : id == m_scrollDownReleaseId ? juce::KeyPress::downKey
                        : id == m_scrollLeftReleaseId ? juce::KeyPress::leftKey
                                                      : juce::KeyPress::rightKey;
        // The surface's press and release pairs may overlap: only the direction scrolling stops it.
        if (m_scrollKey != 0 && m_scrollKey != key)
            return;
        m_scrollKey = 0;
        stopTimer();
    }
}

//==============================================================================
// Scrolling and keys

bool ChannelMixer::keyPressed(const juce::KeyPress& key)
{
    // Returns true for the keys it acts on, which marks them as used. Other keys return false, so
    // the framework can offer them to the parent component.
    const auto code = key.getKeyCode();
    const auto invoke = [this](const VantorOrvoVmPath& command)
    {
        m_comms.CallInvokeCommandFor(command.GetPath());
        return true;
    };

    if (code == m_zoomOnKey || code == juce::KeyPress::numberPad1)
        return invoke(m_zoomOnCommand);
    if (code == m_zoomOffKey || code == juce::KeyPress::numberPad2)
        return invoke(m_zoomOffCommand);
    if (code == m_collapseKey)
        return invoke(m_collapsePluginsCommand);
    if (code == m_mouseScrollKey)
        return invoke(m_mouseScrollCommand);
    if (code == m_soloClearKey)
        return invoke(m_soloClearCommand);
    if (code == m_panAndFaderKey)
        return invoke(m_panAndFaderCommand);
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey ||
        code == juce::KeyPress::rightKey)
    {
        const auto& mods = key.getModifiers();
        // Ctrl or Command makes an arrow key step eight times as far.
        ScrollMixer(code, mods.isCtrlDown() || mods.isCommandDown() ? 8.0f : 1.0f);
        return true;
    }
    return false;
}

// Moves only the middle viewport; its callback takes the other rows, the sidebar and the scroll
// bar along. A target beyond either end is limited by the viewport.
void ChannelMixer::ScrollMixer(int keyCode, float factor)
{
    if (m_middleViewport.getViewedComponent() == nullptr)
        return;

    const auto x = m_middleViewport.getViewPositionX();
    const auto y = m_middleViewport.getViewPositionY();
    // One vertical step is a third of the view, one horizontal step a whole strip. With a view 300
    // high and strips 100 wide both are 100 pixels, or 800 with a factor of 8.
    const auto vertical = (int)((float)m_middleViewport.getHeight() / 3.0f * factor);
    const auto horizontal = (int)((float)m_stripWidth * factor);

    if (keyCode == juce::KeyPress::upKey)
        m_middleViewport.setViewPosition(x, y - vertical);
    else if (keyCode == juce::KeyPress::downKey)
        m_middleViewport.setViewPosition(x, y + vertical);
    else if (keyCode == juce::KeyPress::leftKey)
        m_middleViewport.setViewPosition(x - horizontal, y);
    else if (keyCode == juce::KeyPress::rightKey)
        m_middleViewport.setViewPosition(x + horizontal, y);
}

// The result tells whether the view really moved. It is false at the end of the range, and the
// repeat uses that to stop.
bool ChannelMixer::StepScroll()
{
    const auto before = m_middleViewport.getViewPosition();
    ScrollMixer(m_scrollKey, 1.0f);
    return m_middleViewport.getViewPosition() != before;
}

juce::int64 ChannelMixer::NowMs() const
{
    // A monotonic clock: a wall-clock step would stall the repeat or flood it.
    return (juce::int64)(m_clock.GetSeconds() * 1000.0);
}

// The first step is taken at once, so a short press still moves the view. The timer starts only if
// that step had an effect, and the start time is noted for the delay before the repeat.
void ChannelMixer::StartScroll()
{
    stopTimer();
    if (StepScroll())
    {
        m_scrollStartTimeMs = NowMs();
        startTimerHz(30);
    }
}

void ChannelMixer::timerCallback()
{
    if (m_scrollKey == 0)
    {
        stopTimer();
        return;
    }
    // Ticks within the delay do nothing, so a brief press gives one step and only a held one
    // repeats.
    if (NowMs() <= m_scrollStartTimeMs + m_scrollRepeatDelayMs)
        return;
    // At the end of the range there is nothing left to repeat. The key stays stored until its
    // release arrives.
    if (!StepScroll())
        stopTimer();
}

// Scrolls by the least distance that shows the whole selected strip, and not at all if it is fully
// in view already.
void ChannelMixer::ShowSelectedStrip()
{
    if (m_middleViewport.getViewedComponent() == nullptr)
        return;

    const auto x = m_selectedStripX;
    const auto v = m_middleViewport.getViewPositionX();
    const auto w = m_middleViewport.getViewWidth();
    if (x >= v && x + m_stripWidth <= v + w)
        return;
    // A strip beyond the right edge is lined up with that edge, one beyond the left with the left.
    // With strips 100 wide and a view of 300 at 200, a strip at 600 moves the view to 400 and one
    // at 100 moves it to 100.
    m_middleViewport.setViewPosition(x >= v ? x + m_stripWidth - w : x, m_middleViewport.getViewPositionY());
}

void ChannelMixer::ScrollToShowRange(juce::Rectangle<int> range)
{
    if (m_bottomViewport.getViewedComponent() == nullptr)
        return;

    const auto v = m_bottomViewport.getViewPositionX();
    const auto w = m_bottomViewport.getViewWidth();
    // A range that starts left of the view, or is wider than it, is shown from its start.
    // Otherwise only the part hanging over on the right is brought in: a view of 300 at 100 moves
    // to 150 for a range ending at 450. The other rows follow through the callback.
    if (range.getX() < v || range.getWidth() > w)
        m_bottomViewport.setViewPosition(range.getX(), 0);
    else if (range.getRight() > v + w)
        m_bottomViewport.setViewPosition(range.getRight() - w, 0);
}

//==============================================================================
// Strip drag-and-drop

int ChannelMixer::DropTargetSlot(int x) const
{
    // Takes x in the bottom viewport's coordinates and returns the slot beneath it, or -1 when
    // there is none. With parts 100 wide and the view at 250, an x of 130 gives 380 / 100, slot 3.
    if (m_bottomParts.isEmpty())
        return -1;
    const auto partWidth = m_bottomParts.getFirst()->getWidth();
    if (partWidth <= 0)
        return -1;

    auto index = (x + m_bottomViewport.getViewPositionX()) / partWidth;
    // A pointer beyond either end counts as the first or last usable slot. With no slots in use
    // the upper limit is -1, which the next line passes on as no target.
    index = std::min({std::max(index, 0), m_slotCount - 1, m_bottomParts.size() - 1});
    return index < 0 ? -1 : m_bottomParts[index]->GetStripIndex();
}

void ChannelMixer::HideDropIndicator()
{
    if (!m_dropIndicator.isVisible())
        return;
    m_dropIndicator.setVisible(false);
    // The whole grid is repainted because paintOverChildren draws a line down the full column, far
    // outside the marker's own bounds. The test above keeps this from happening when the marker is
    // hidden already.
    repaint();
}

// Reached through the mouse listener on the bottom viewport, so it also sees ordinary drags and
// acts only while a strip is being dragged. With fewer than two strips there is nowhere to move
// one.
void ChannelMixer::mouseDrag(const juce::MouseEvent& e)
{
    if (!m_isDraggingStrip || m_bottomParts.size() < 2)
        return;

    const auto x = e.getEventRelativeTo(&m_bottomViewport).getPosition().x;
    const auto target = DropTargetSlot(x);
    const auto viewWidth = m_bottomViewport.getWidth();
    const auto viewX = m_bottomViewport.getViewPositionX();

    int step = 0;
    bool inZone = false;
    // The scroll zone is one strip wide at either edge and works only while there is more row on
    // that side. The step grows with the depth: with strips 100 wide, x at 60 gives 40 / 4, so 10
    // pixels to the left, and at or beyond the edge it stays at 25.
    if (x < m_stripWidth && m_bottomRow.getX() < 0)
    {
        inZone = true;
        step = -(std::min(m_stripWidth, m_stripWidth - x) / 4);
    }
    else if (x >= viewWidth - m_stripWidth && m_bottomRow.getRight() > viewWidth)
    {
        inZone = true;
        step = std::min(m_stripWidth, x - (viewWidth - m_stripWidth)) / 4;
    }

    if (inZone)
    {
        m_bottomViewport.setViewPosition(viewX + step, 0);
        // mouseUp reads this flag: a strip released while the row is scrolling is not dropped.
        m_isAutoScrolling = true;
        // The framework then repeats the drag event about every 16 milliseconds even if the mouse
        // rests, so the row keeps scrolling while the pointer is held in the zone.
        beginDragAutoRepeat(16);
        HideDropIndicator();
        return;
    }

    m_isAutoScrolling = false;
    // There is nothing to mark without a target, or over the slot the strip came from.
    if (target < 0 || target >= m_slotCount || target == m_dragSourceSlot)
    {
        HideDropIndicator();
        return;
    }

    // The offset depends on the direction of the move: from slot 5 to slot 2 it is the left one,
    // from 2 to 5 the right one. The two slots cannot be equal here, as that case has returned
    // above.
    const auto offset = m_dragSourceSlot >= target ? m_dropIndicatorLeftOffset : m_dropIndicatorRightOffset;
    const juce::Point<int> position(m_bottomParts[target]->getX() + offset, m_dropIndicatorY);
    // Drag events come far more often than the target changes, so an unmoved marker skips the full
    // repaint below.
    if (m_dropIndicator.isVisible() && m_dropIndicator.getPosition() == position)
        return;
    m_dropIndicator.setTopLeftPosition(position);
    m_dropIndicator.setVisible(true);
    repaint();
}

void ChannelMixer::mouseUp(const juce::MouseEvent& e)
{
    if (!m_isDraggingStrip || m_bottomParts.isEmpty())
        return;

    // The target adds the view position itself: take the pointer in the bottom viewport's own
    // coordinates, so a scrolled row does not count its scroll twice.
    const auto x = e.getEventRelativeTo(this).getPosition().x - m_bottomViewport.getX();
    const auto target = DropTargetSlot(x);
    // Letting go over the strip's own slot, outside the usable slots or during a scroll ends the
    // drag without a move.
    EndStripDrag(target >= 0 && target != m_dragSourceSlot && !m_isAutoScrolling ? target : -1);
}

// Ends a drag in every case; a target of -1 cancels it. The flag is cleared first, so a drag event
// that still arrives finds nothing to do.
void ChannelMixer::EndStripDrag(int target)
{
    m_isDraggingStrip = false;
    HideDropIndicator();

    // The core moves the strip; the strips follow through their own leaves.
    if (target >= 0)
    {
        auto source = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        // The core is sent slot numbers that start from 1, while the grid counts from 0: source
        // index 0 goes out as 1.
        source->set_m_value(m_dragSourceSlot + 1);
        m_comms.SendValueChangedMsg(m_sourceSlotPath.GetPath(), std::move(source));
        auto destination = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        destination->set_m_value(target + 1);
        m_comms.SendValueChangedMsg(m_destinationSlotPath.GetPath(), std::move(destination));
        // The command carries no slots of its own, so it follows the two values above.
        m_comms.CallInvokeCommandFor(m_dropCommandPath.GetPath());
    }

    m_isAutoScrolling = false;
    // The dragged strip leaves its reordering state after a cancelled drag too. Its parts may be
    // gone by now, hence the null test.
    for (const auto row : {Row::Top, Row::Middle, Row::Bottom})
        if (auto* part = GetStripPart(row, m_dragSourceSlot))
            part->SetReordering(false);
    repaint();
}

//==============================================================================
// Painting

void ChannelMixer::paint(juce::Graphics& g)
{
    if (!m_verticalScrollViewport.isVisible())
        return;
    const auto W = getWidth(), H = getHeight();
    // Only the corner where the two scroll bars meet is filled here, and only when the vertical
    // one is visible. The minimum keeps the square within a grid smaller than it.
    const auto w = std::min(W, m_scrollbarSize), h = std::min(H, m_scrollbarSize);
    g.setColour(PluginMixerConstants::ScrollBarBackgroundColour);
    g.fillRect(W - w, H - h, w, h);
}

// Draws what must lie on top of the strips: the edge shadows, the outline of the selected strip
// and the drop line. The shadows come first, because the clip is then narrowed for the other two.
void ChannelMixer::paintOverChildren(juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();

    g.setGradientFill(m_sidebarShadow);
    g.fillRect(m_sidebarWidth, 0, 10, H - m_scrollbarSize);
    g.setGradientFill(m_rightEdgeShadow);
    g.fillRect(W - m_rightInset - 10, 0, 10, H - m_scrollbarSize);

    auto area = m_middleViewport.getBounds();
    const auto side = m_sidebarViewport.getBounds();
    const auto sameRows = side.getY() == area.getY() && side.getHeight() == area.getHeight() &&
                          (side.getRight() == area.getX() || area.getRight() == side.getX());
    const auto sameColumns = side.getX() == area.getX() && side.getWidth() == area.getWidth() &&
                             (side.getBottom() == area.getY() || area.getBottom() == side.getY());
    // When the sidebar's view lies flush against the strips, both are treated as one area, so the
    // top and bottom shadows run across them without a break.
    if (sameRows || sameColumns)
        area = area.getUnion(side);

    // The number of pixels still hidden below the view. The shadow takes its full strength only
    // above 30 and fades in before that: with 15 hidden it is drawn at half its alpha.
    const auto below = m_middleRow.getBottom() - m_middleViewport.getHeight();
    if (below >= 1)
    {
        const auto h = std::min(10, area.getHeight());
        g.setGradientFill(below <= 30 ? Faded(m_middleBottomShadow, (float)below / 30.0f)
                                      : m_middleBottomShadow);
        g.fillRect(area.getX(), area.getBottom() - h, area.getWidth(), h);
    }
    const auto viewY = m_middleViewport.getViewPositionY();
    if (viewY > 0)
    {
        // The same fade for the top edge, where the scroll position itself is the hidden height.
        g.setGradientFill(viewY <= 30 ? Faded(m_middleTopShadow, (float)viewY / 30.0f) : m_middleTopShadow);
        g.fillRect(area.getX(), area.getY(), area.getWidth(), std::min(10, area.getHeight()));
    }

    // A strip can be scrolled partly behind the sidebar or the scroll bar, and its outline must
    // not be drawn over them. One pixel of the scroll bar's bounds is left open, as the bar
    // overlaps the strips by that much.
    g.excludeClipRegion({0, 0, m_sidebarWidth, H});
    if (m_verticalScrollViewport.isVisible() && !m_verticalScrollViewport.getBounds().isEmpty())
        g.excludeClipRegion(m_verticalScrollViewport.getBounds().withTrimmedLeft(1));

    for (auto* part : m_middleParts)
    {
        if (!part->isVisible() || !part->IsSelected())
            continue;
        // Turns the row's coordinates into the grid's. handleAsyncUpdate repaints the column with
        // the same sum, so the two have to be changed together.
        const auto x = part->getX() - m_middleViewport.getViewPositionX() + m_sidebarWidth;
        const auto fx = (float)x;
        g.setColour(VarnixGUICommon::kMixerHighlightedTextColour);
        g.drawRect(x, 0, m_stripWidth, m_columnHeight, 2);
        const auto shadow = (float)kSelectionShadowWidth;
        g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, fx - shadow, 0.0f,
                                               PluginMixerConstants::cMaxShadowDarkness, fx, 0.0f, false));
        g.fillRect(x - kSelectionShadowWidth, 0, kSelectionShadowWidth, m_columnHeight);
        const auto right = fx + (float)m_stripWidth;
        g.setGradientFill(juce::ColourGradient(PluginMixerConstants::cMaxShadowDarkness, right, 0.0f,
                                               juce::Colours::transparentBlack, right + shadow, 0.0f, false));
        g.fillRect(x + m_stripWidth, 0, kSelectionShadowWidth, m_columnHeight);
        // One strip at most is outlined: the first visible one that is selected.
        break;
    }

    if (m_dropIndicator.isVisible())
    {
        // The middle of the marker in the grid's coordinates. The row's x is negative once it is
        // scrolled: a marker 20 wide at 400, in a row at -250 and a viewport at 60, gives a line
        // at 220.
        const auto x =
            m_bottomRow.getX() + m_dropIndicator.getX() + m_bottomViewport.getX() + m_dropIndicatorWidth / 2;
        g.setColour(PluginMixerConstants::DropLineColour);
        g.drawLine((float)x, 0.0f, (float)x, (float)m_columnHeight, 2.0f);
    }
}

double ChannelMixer::GetPictureScale() const
{
    // The zoom is the grid's own transform; the display's scale is its window's.
    auto scale = (double)juce::Component::getApproximateScaleFactorForComponent(this);
    // Without a window there is no display scale to ask for, and the transform alone counts. With
    // a zoom of 1.5 on a display scaled by 2 the result is 3. A result that is not positive
    // becomes 1, so a caller can divide by it.
    if (auto* peer = getPeer())
        scale *= peer->getPlatformScaleFactor();
    return scale > 0.0 ? scale : 1.0;
}
