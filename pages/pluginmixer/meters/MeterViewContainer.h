#pragma once

#include "CommsImageButton.h"
#include "CommsShapeButton.h"
#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "FrameHold.h"
#include "MeterDataDistributor.h"
#include "MeterPluginLookAndFeel.h"
#include "MeterViewBase.h"
#include "MeterViewButtonLookAndFeel.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "PartShownWhole.h"
#include "VantorEnumScroller.h"
#include "VantorOrvoLabel.h"

#include "PropertyTypes.pb.h"

#include <memory>

/** The meter window of the meter plug-in panel: it follows the selected meter
    plug-in's kind and view and shows the one page they call for, with a top
    bar (view scroller, reset, loudness reset, play and display buttons) and a
    bottom bar (previous/next plug-in arrows around the host track name). With
    no meter plug-in selected it shows "No Meter Plug-in Selected" while an
    arrow can step to one, else a placeholder picture.

    A page for a new selection is built out of sight and takes the old one's
    place in one go once the core has answered what it subscribed, its
    pictures are decoded and its meters have values (at most `kAnswerWaitMs`
    later), so that it is seen whole, never filling in. Its meters start from
    the latest values the core sent for them, which the window has kept. While
    the window itself is out of sight (its page being built off screen) the
    new page takes the old one's place at once: the page view's own wait for
    the core's answers covers it, and the window comes whole with the page. */
class MeterViewContainer : public VantorOrvo::ContentContainer,
                           public PacketListener,
                           public Vantor::PartShownWhole,
                           private juce::Value::Listener,
                           private juce::Timer
{
public:
    /** Which page a (kind, view) pair calls for. */
    enum class PageKind
    {
        None,
        Overview,
        VuPpm,
        Rta,
        Loudness
    };

    using ViewScroller = VantorEnumScroller<Vantor::ZelProperties::MeterPluginOrvoView,
                                            Vantor::ZelProperties::ZelProperty_MeterPluginOrvoView,
                                            Vantor::ZelProperties::ZelPropertyEnumArray_MeterPluginOrvoView>;

    /** `panelPath` is the plug-in mixer page's path; the container keeps a copy. */
    MeterViewContainer(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& panelPath);
    ~MeterViewContainer() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Whole once every meter the view shown shows has its first values. */
    bool IsWhole() const override;

    static PageKind PageForSelection(int pluginKind, int view);
    /** Whether every meter shown inside `component` has taken values (true when it shows none). */
    static bool HasMeterValues(const juce::Component& component);
    static bool IsMeterPluginKind(int pluginKind);

    const VantorOrvoVmPath& GetSelectedPluginPath() const noexcept { return m_selectedPath; }
    MeterViewBase* GetPage() const noexcept { return m_page.get(); }
    PageKind GetPageKind() const noexcept { return m_pageKind; }
    int GetPageBuildCount() const noexcept { return m_pageBuilds; }
    int GetPluginKind() const { return (int)m_pluginKind.getValue(); }
    int GetSelectedView() const { return (int)m_selectedView.getValue(); }
    bool IsShowingPlaceholder() const noexcept { return !m_buttonBar.isVisible(); }
    bool IsShowingNoSelectionText() const;

    juce::Component& GetViewHolder() noexcept { return m_viewHolder; }
    juce::Component& GetButtonBar() noexcept { return m_buttonBar; }
    ViewScroller& GetViewScroller() noexcept { return *m_viewScroller; }
    VantorOrvo::CommsShapeButton& GetPreviousButton() noexcept { return *m_previous; }
    VantorOrvo::CommsShapeButton& GetNextButton() noexcept { return *m_next; }
    VantorOrvo::CommsTextButton& GetResetButton() noexcept { return *m_reset; }
    VantorOrvo::CommsImageButton& GetLoudnessResetButton() noexcept { return *m_loudnessReset; }
    VantorOrvo::CommsImageButton& GetLoudnessPlayButton() noexcept { return *m_loudnessPlay; }
    /** "M", "H", "4" and "6" in that order. */
    VantorOrvo::CommsTextButton& GetDisplayButton(int index) noexcept
    {
        return *m_displayButtons[(size_t)index];
    }
    VantorOrvoLabel& GetTrackNameLabel() noexcept { return *m_trackName; }
    const juce::Rectangle<int>& GetButtonBackground(int index) const noexcept
    {
        return m_buttonBackgrounds[(size_t)index];
    }

    static constexpr int kTopBarHeight = 19;
    static constexpr int kBottomBarHeight = 25;
    static constexpr int kLabelInset = 12;

    /** How long a page built out of sight waits for the core's first answers. */
    static constexpr int kAnswerWaitMs = 150;

private:
    void valueChanged(juce::Value& value) override;
    void timerCallback() override;
    /** The page built out of sight takes the shown one's place. */
    void ShowPendingPage();
    void UpdateViewSelection();
    void UpdateGuiVisibilities();
    void CreateButtons();
    std::unique_ptr<VantorOrvo::CommsShapeButton> CreateCommsButton(const VantorOrvoVmPath& path,
                                                                    const juce::Path& shape);
    std::unique_ptr<MeterViewBase> BuildPage(PageKind kind);

    const VantorOrvo::PageContext m_context;
    // The core sends every kind of meter data of the selected plug-in, whichever view shows: a new
    // view's meters start from the latest values it sent rather than wait for its next ones.
    const KeptMeterValues m_keptValues{
        {Vantor::ZelProperties::GMG_VantorMeterPlugin, Vantor::ZelProperties::GMG_VantorDededIdaPlugin}};
    // Copies: a path held by reference dangles as soon as its owner goes first.
    const VantorOrvoVmPath m_panelPath;
    const VantorOrvoVmPath m_selectedPath;

    juce::Value m_pluginKind{juce::var(0)};
    juce::Value m_selectedView{juce::var(0)};
    int m_previousValidity = 0;
    int m_nextValidity = 0;
    juce::Font m_font;
    juce::Image m_placeholder;

    MeterPluginLookAndFeel m_meterLook;
    MeterViewButtonLookAndFeel m_buttonLook;

    VantorOrvo::ContentContainer m_viewHolder;
    std::unique_ptr<MeterViewBase> m_page;
    PageKind m_pageKind = PageKind::None;
    int m_pageBuilds = 0;
    // The page built for the latest selection, out of sight until the core has answered it.
    std::unique_ptr<MeterViewBase> m_pendingPage;
    PageKind m_pendingKind = PageKind::None;
    juce::uint32 m_pendingSinceMs = 0;
    bool m_pendingReadyOnce = false;
    bool m_pendingAnsweredOnce = false;
    // Counts the pages built, so that pictures decoded for an earlier one are told apart.
    int m_pendingBuild = 0;
    bool m_pendingPicturesReady = true;
    // Keeps the window's picture while a new view is built out of sight; owned by the window.
    Vantor::FrameHold* m_frameHold = nullptr;

    VantorOrvo::ContentContainer m_buttonBar;
    std::unique_ptr<ViewScroller> m_viewScroller;
    std::unique_ptr<VantorOrvo::CommsShapeButton> m_previous, m_next;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_reset;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_loudnessReset, m_loudnessPlay;
    std::array<std::unique_ptr<VantorOrvo::CommsTextButton>, 4> m_displayButtons;
    std::unique_ptr<VantorOrvoLabel> m_trackName;
    juce::FlexBox m_displayButtonsBox;

    // A to J: the top bar's four cells, then the bottom bar's E, F, G, H', I, J.
    std::array<juce::Rectangle<int>, 10> m_buttonBackgrounds;

    juce::int64 m_pluginKindId = 0, m_selectedViewId = 0, m_previousValidId = 0, m_nextValidId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterViewContainer)
};
