#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "ChannelStripViewport.h"
#include "CommandListener.h"
#include "ContentContainer.h"
#include "ExpandableComponent.h"
#include "GridRow.h"
#include "PageContext.h"
#include "PartShownWhole.h"
#include "PluginMixerViewportLookAndFeel.h"
#include "RepaintGate.h"
#include "RepaintScheduler.h"
#include "StripHost.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"
#include "ZelPropertyAttachment.h"

#include <memory>
#include <optional>
#include <vector>

class ChannelTop;
class ChannelMiddle;
class ChannelBottom;
class ChannelTopEmpty;
class ChannelMiddleEmpty;
class ChannelBottomEmpty;
class SidebarTop;
class SidebarMid;
class SidebarBot;
class TileBanksIndicator;
class VantorOrvoCommsManager;

namespace Vantor
{
class DisplayRefresh;
class HighResolutionClock;
} // namespace Vantor

/** The strip grid of the plug-in mixer: one channel strip per slot of the core's
    mixer, each in three parts stacked in three rows that scroll sideways together,
    the middle row also scrolling up and down with its sidebar. A fixed column on the
    left holds the row sidebars; behind every strip position lies a placeholder triple
    that shows the strip's outline while no strip is in use there. The page builds the
    strips one at a time and appends them; the grid lays them out, keeps the five
    viewports in step, scrolls by keys and surface commands, follows the selection and
    lets the user reorder strips by dragging their track labels. */
class ChannelMixer : public VantorOrvo::ContentContainer,
                     public CommandListener,
                     private juce::Timer,
                     private juce::AsyncUpdater,
                     public ChannelStripExpandableSectionsManager::Listener,
                     public StripHost,
                     public Vantor::PartShownWhole
{
public:
    /** What differs between the program and a test. */
    struct Settings
    {
        /** The primary display's user area: it decides how many placeholder triples
            fill the widest view at the smallest zoom. Empty: ask the desktop. */
        std::optional<juce::Rectangle<int>> displayUserArea;
        /** The clock surface scrolling repeats by; null: the system's. */
        Vantor::HighResolutionClock* clock = nullptr;
        /** What applies drag-to-scroll at each display refresh; null: the framework's. */
        Vantor::DisplayRefresh* displayRefresh = nullptr;
    };

    ChannelMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
    ChannelMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                 const Settings& settings);
    ~ChannelMixer() override;

    /** Lays out viewports, rows, middle parts, placeholders and the bank indicator. */
    void SetChannelViewportBounds();
    /** Shows the parts of the slots in use and the placeholders of the others; a placeholder
        stays until the strip in its place shows. */
    void SetChannelVisibilities();

    /** The strips of the first `slotCount` whose columns the middle row shows now (all of the
        row's width, whatever of it scrolls up or down); none before the grid is laid out. */
    juce::Range<int> GetStripsInView(int slotCount) const;
    /** Whether a strip of the first `slotCount` in view is still to come by the grid's own work:
        not built yet, or a part of it knows its kind and waits for its pictures. What waits for
        the core (a kind not answered yet) is not counted. */
    bool AreStripsInViewComing(int slotCount) const;
    /** Whether `listener` lies in a strip part of the grid that is out of view of the first
        `slotCount` (or hidden beyond them); false for everything else, a listener that is not a
        component included. */
    bool IsInStripOutOfView(const PacketListener& listener, int slotCount) const;
    /** Whether strip `stripIndex` is built and on screen whole: its three parts shown. */
    bool IsStripShown(int stripIndex) const;
    /** Whole once every meter shown in the strips in view has values: the core sends them on its
        own beat, after the strips have registered for them. */
    bool IsWhole() const override;

    /** One step of the middle row in the direction of an arrow key. */
    void ScrollMixer(int keyCode, float factor);
    /** A surface scroll press: one step now, then repeats after a pause while held. */
    void StartScroll();
    /** Scrolls the rows so the range (x and width only) is in view. */
    void ScrollToShowRange(juce::Rectangle<int> range);
    /** Brings the selected strip into view of the middle row, x only. */
    void ShowSelectedStrip();

    void ProcessPayload(const TargetedPayload& payload) override;
    void OnSectionExpanded(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                           bool visible) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    /** Builds the three parts of slot `slotIndex` and puts them on the grid; the page
        calls it once per new slot, one per timer tick. */
    void BuildStrip(int slotIndex);
    /** Deregisters and deletes the three parts of the strip built last, as the destructor would;
        false when no strip is left. For a page taken apart over several messages once it is left:
        nothing is laid out again. */
    bool TakeApartLastStrip();
    /** The slot at or beyond which strips are hidden (set by the page). */
    void SetSlotCount(int slotCount);
    int GetSlotCount() const noexcept { return m_slotCount; }
    /** Sets the bank indicator's slot count and resizes its bank. */
    void UpdateBankIndicator();

    // StripHost
    CommsManager& GetCommsManager() override;
    VantorOrvoStyleManager& GetStyleManager() override { return m_styles; }
    Vantor::TooltipManager* GetTooltipManager() override { return &m_tooltipManager; }
    void RepaintStrip(int stripIndex) override;
    void HoldPartRepaints(juce::Component& part) override;
    Vantor::RepaintScheduler* GetRepaintScheduler() override { return &m_repaintScheduler; }
    FormSizes* GetFormSizes() override { return &m_formSizes; }
    /** The grid's strips show whole: each part once its pictures are made at the grid's scale. */
    double GetPictureScale() const override;
    int GetNumSpireDevices() const override { return m_numSpireDevices; }
    juce::Component* GetOverlayParent() override { return m_popoverParent; }
    juce::Component* GetContextMenuParent() override { return m_popoverParent; }
    void SetSelectedStripX(int x) override { m_selectedStripX = x; }
    bool IsFollowingSelectedStrip() const override { return m_isFollowingSelected; }
    int GetStripWidth() const override { return m_stripWidth; }
    juce::Viewport* GetStripViewport() override { return &m_middleViewport; }
    int GetNumStripsBuilt() const override { return m_bottomParts.size(); }
    bool IsStripDragValid() const override { return m_dragAndDropValidity == 2; }
    int GetDragSourceIndex() const override { return m_dragSourceSlot; }
    void SetDragSourceIndex(int stripIndex) override { m_dragSourceSlot = stripIndex; }
    ChannelStripSection* GetStripPart(Row row, int stripIndex) override;
    /** A strip shows whole or not at all: its parts show together, in the message in which the
        last of them is ready, and its placeholders go with that. */
    bool MayShowStripPart(ChannelStripSection& part) override;
    juce::Component* GetDropLine() override { return &m_dropIndicator; }
    bool IsStripDragInProgress() const override { return m_isDraggingStrip; }
    void SetStripDragInProgress(bool inProgress) override { m_isDraggingStrip = inProgress; }

    // What the page, its zoom and the tests reach.
    const VantorOrvoVmPath& GetPath() const noexcept { return m_path; }
    ChannelStripExpandableSectionsManager& GetSectionsManager() noexcept { return m_sectionsManager; }
    ChannelStripViewport& GetMiddleViewport() noexcept { return m_middleViewport; }
    ChannelStripViewport& GetTopViewport() noexcept { return m_topViewport; }
    ChannelStripViewport& GetBottomViewport() noexcept { return m_bottomViewport; }
    ChannelStripViewport& GetSidebarViewport() noexcept { return m_sidebarViewport; }
    ChannelStripViewport& GetVerticalScrollViewport() noexcept { return m_verticalScrollViewport; }
    VantorOrvo::ContentContainer& GetTopRow() noexcept { return m_topRow; }
    VantorOrvo::ContentContainer& GetMiddleRow() noexcept { return m_middleRow; }
    VantorOrvo::ContentContainer& GetBottomRow() noexcept { return m_bottomRow; }
    const juce::OwnedArray<ChannelTop>& GetTopParts() const noexcept { return m_topParts; }
    const juce::OwnedArray<ChannelMiddle>& GetMiddleParts() const noexcept { return m_middleParts; }
    const juce::OwnedArray<ChannelBottom>& GetBottomParts() const noexcept { return m_bottomParts; }
    const juce::OwnedArray<ChannelTopEmpty>& GetTopPlaceholders() const noexcept { return m_topPlaceholders; }
    const juce::OwnedArray<ChannelMiddleEmpty>& GetMiddlePlaceholders() const noexcept
    {
        return m_middlePlaceholders;
    }
    const juce::OwnedArray<ChannelBottomEmpty>& GetBottomPlaceholders() const noexcept
    {
        return m_bottomPlaceholders;
    }
    SidebarTop& GetTopSidebar() const noexcept { return *m_topSidebar; }
    SidebarMid& GetMiddleSidebar() const noexcept { return *m_middleSidebar; }
    SidebarBot& GetBottomSidebar() const noexcept { return *m_bottomSidebar; }
    TileBanksIndicator& GetBankIndicator() const noexcept { return *m_bankIndicator; }
    juce::ImageComponent& GetDropIndicator() noexcept { return m_dropIndicator; }
    int GetSelectedStripX() const noexcept { return m_selectedStripX; }
    int GetColumnHeight() const noexcept { return m_columnHeight; }
    int GetRightInset() const noexcept { return m_rightInset; }
    int GetDropIndicatorY() const noexcept { return m_dropIndicatorY; }
    bool IsScrollTimerRunning() const { return isTimerRunning(); }
    int GetScrollKey() const noexcept { return m_scrollKey; }
    /** Runs one tick of the surface-scroll repeat (the tests' clock decides). */
    void TickScrollRepeat() { timerCallback(); }

    // The page's zoom keeps the middle row's vertical position across the overview.
    bool m_rememberViewY = true;
    int m_rememberedViewY = -1;

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void SetupViewports();
    void SetupSidebar();
    /** Holds the rows' opacity while a layout moves, shows or hides many parts: each row looks
        at its parts once when the layout is done. */
    struct RowsHold
    {
        explicit RowsHold(ChannelMixer& grid)
            : top(grid.m_topRow.GetCoveredOpacity()), middle(grid.m_middleRow.GetCoveredOpacity()),
              bottom(grid.m_bottomRow.GetCoveredOpacity())
        {
        }
        CoveredOpacity::Hold top, middle, bottom;
    };
    void CreatePlaceholders(int count);
    void UpdateGradients();
    /** Lets the strips in view of the middle row make the forms they show, which the strips out
        of view hold back: a section flip makes the shown strips' forms, the others wait with
        their size until scrolling brings them in, before they are painted. */
    void HoldFormsOutOfView();
    /** The slot a drag over the bottom row at `x` (bottom-viewport coordinates) aims at,
        or -1 without one. */
    int DropTargetSlot(int x) const;
    void HideDropIndicator();
    /** Ends a strip drag; with a target slot (not -1) the core is asked to move the strip there. */
    void EndStripDrag(int target);
    /** One repeat step of a surface scroll; false at an end. */
    bool StepScroll();
    juce::int64 NowMs() const;
    static void MoveViewX(juce::Viewport& viewport, int x);
    static void MoveViewY(juce::Viewport& viewport, int y);

    VantorOrvoCommsManager& m_comms;
    VantorOrvoStyleManager& m_styles;
    juce::Component* m_popoverParent;
    Vantor::HighResolutionClock& m_clock;

    VantorOrvoVmPath m_path;
    PluginMixerViewportLookAndFeel m_viewportLookAndFeel;
    Vantor::TooltipManager m_tooltipManager;
    Vantor::RepaintScheduler m_repaintScheduler;
    std::unique_ptr<VantorOrvo::ZelBoolPropertyAttachment> m_mouseScrollAttachment;

    ChannelStripViewport m_topViewport{{}}, m_middleViewport{{}}, m_bottomViewport{{}}, m_sidebarViewport{{}},
        m_verticalScrollViewport{{}};
    GridRow m_topRow, m_middleRow, m_bottomRow;
    juce::Component m_verticalScrollContent;
    juce::Image m_dropIndicatorImage;
    juce::ImageComponent m_dropIndicator;

    std::unique_ptr<SidebarTop> m_topSidebar;
    std::unique_ptr<SidebarMid> m_middleSidebar;
    std::unique_ptr<SidebarBot> m_bottomSidebar;

    FormSizes m_formSizes;
    juce::OwnedArray<ChannelTopEmpty> m_topPlaceholders;
    juce::OwnedArray<ChannelMiddleEmpty> m_middlePlaceholders;
    juce::OwnedArray<ChannelBottomEmpty> m_bottomPlaceholders;
    juce::OwnedArray<ChannelTop> m_topParts;
    juce::OwnedArray<ChannelMiddle> m_middleParts;
    juce::OwnedArray<ChannelBottom> m_bottomParts;
    std::unique_ptr<TileBanksIndicator> m_bankIndicator;
    // The parts holding their repaints until the message that changed them is done; declared after
    // the parts, it goes before them.
    std::optional<Vantor::HeldRepaints> m_heldParts;

    int m_dragSourceSlot = 0;
    bool m_isDraggingStrip = false, m_isAutoScrolling = false;
    bool m_isFollowingSelected = false;
    int m_numSpireDevices = 0;
    int m_selectedStripX = 0;
    std::vector<int> m_stripsToRepaint; // whose selection changed since the last message
    int m_slotCount = 0;
    int m_scrollKey = 0;
    juce::int64 m_scrollStartTimeMs = 0;
    int m_dragAndDropValidity = 0;

    VantorOrvoVmPath m_dragAndDropPath, m_sourceSlotPath, m_destinationSlotPath, m_dropCommandPath;
    VantorOrvoVmPath m_zoomOnCommand, m_zoomOffCommand, m_collapsePluginsCommand, m_mouseScrollCommand,
        m_soloClearCommand, m_panAndFaderCommand;
    juce::int64 m_dragAndDropValidityId = 0, m_followingId = 0, m_numSpireDevicesId = 0;
    juce::int64 m_scrollUpPressId = 0, m_scrollDownPressId = 0, m_scrollLeftPressId = 0,
                m_scrollRightPressId = 0;
    juce::int64 m_scrollUpReleaseId = 0, m_scrollDownReleaseId = 0, m_scrollLeftReleaseId = 0,
                m_scrollRightReleaseId = 0;

    const int m_zoomOnKey = '1', m_zoomOffKey = '2', m_collapseKey = 'c', m_soloClearKey = 's',
              m_panAndFaderKey = 'd', m_mouseScrollKey = 'm';
    const int m_stripWidth = 107;
    /** The shadow either side of the selected strip's outline. */
    static constexpr int kSelectionShadowWidth = 10;
    const int m_tileBarHeight = 10;
    const int m_sidebarWidth = 73;
    const int m_scrollbarSize = 16;
    const int m_bottomSidebarHeight = 348;
    const int m_dropIndicatorWidth = 30, m_dropIndicatorHeight = 19;
    const int m_dropIndicatorRightOffset = 92, m_dropIndicatorLeftOffset = -15;
    const int m_dropIndicatorBaseY = 8;
    int m_dropIndicatorY = 8;
    int m_columnHeight = 1533;
    const int m_defaultPlaceholderCount = 24;
    const int m_scrollRepeatDelayMs = 500;

    juce::ColourGradient m_sidebarShadow, m_middleTopShadow, m_middleBottomShadow, m_rightEdgeShadow;
    int m_rightInset = 0;
    ChannelStripExpandableSectionsManager m_sectionsManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelMixer)
};
