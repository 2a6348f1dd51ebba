// The meter window in a window of its own against the real stand-in core, worked with mouse
// events as the window system delivers them: on each of the four views, reached with the view
// scroller's arrow, the settings arrows step the settings page whether they are clicked on their
// chevron's middle or below it, and on the loudness view all ten settings pages are reached by
// clicks alone; and the overview's numeric settings read their value and its units once, also
// when a drag sends the value to the core and the core answers it.
#include "DesktopMouse.h"
#include "MeterEndToEndFixture.h"
#include "MeterViewContainer.h"
#include "VantorTextSlider.h"

namespace
{
using namespace MeterEndToEnd;
using PageKind = MeterViewContainer::PageKind;

class MeterPageArrowsEndToEnd : public CoreFixture
{
protected:
    ~MeterPageArrowsEndToEnd() override
    {
        m_mouse.reset();
        m_window.reset();
    }

    /** The window on the core's selected instance ("Mix Bus", on its loudness view), its bound
        controls registered once as the plug-in mixer registers them. */
    void Start()
    {
        Connect({"--still-meters"});
        if (HasFatalFailure())
            return;
        m_window = std::make_unique<MeterViewContainer>(Context(), VantorOrvoVmPath("DataRoot.PluginMixer"));
        m_window->setSize(480, 272);
        m_window->RegisterChildren();
        m_mouse = std::make_unique<DesktopMouse>(*m_window);
    }

    /** A press and release of the left button at a point of the window. */
    void ClickAt(juce::Point<float> at)
    {
        m_mouse->Send(at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
        m_mouse->Send(at, {});
    }

    /** A point of a button, in the window: (0.5, 0.5) is its centre, (0.5, 0.9) low in it. */
    juce::Point<float> PointOf(juce::Component& button, float x, float y) const
    {
        const auto area = m_window->getLocalArea(&button, button.getLocalBounds()).toFloat();
        return {area.getX() + area.getWidth() * x, area.getY() + area.getHeight() * y};
    }

    /** The settings page the strip shows, counted from 1. */
    int ShownSettingsPage()
    {
        auto* page = m_window->GetPage();
        return page == nullptr ? 0 : page->GetPagedViewport().getViewPositionX() / 330 + 1;
    }

    /** The settings page the strip shows for page `k` of the core: the strip holds no more
        settings pages than it has controls for. */
    int ExpectedSettingsPage(int k)
    {
        auto& page = *m_window->GetPage();
        const auto x = MeterViewBase::StripPositionForPage(k, page.GetPagedStrip().getWidth(),
                                                           page.GetPagedViewport().getWidth());
        return x / 330 + 1;
    }

    /** Clicks the right arrow until it goes dim at the core's last settings page, then the left
        one back to the first, taking turns between each arrow's centre and its lower part; every
        click must show the next page. */
    void WalkTheSettingsPages(int lastPage)
    {
        auto* page = m_window->GetPage();
        ASSERT_NE(page, nullptr);
        auto& left = page->GetLeftPageButton();
        auto& right = page->GetRightPageButton();
        ASSERT_TRUE(PumpUntil([&] { return right.isEnabled() && ShownSettingsPage() == 1; }))
            << "the core's range and first page";

        const auto clickTo = [&](juce::Component& arrow, const char* side, int k)
        {
            const auto lower = k % 2 != 0;
            SCOPED_TRACE(juce::String(side) + " arrow " + (lower ? "low" : "centre") + " to page " +
                         juce::String(k));
            ClickAt(PointOf(arrow, 0.5f, lower ? 0.9f : 0.5f));
            ASSERT_TRUE(PumpUntil([&] { return ShownSettingsPage() == ExpectedSettingsPage(k); }))
                << "shows page " << ShownSettingsPage();
        };
        for (int k = 2; k <= lastPage && !HasFatalFailure(); ++k)
            clickTo(right, "right", k);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(PumpUntil([&] { return !right.isEnabled(); })) << "the right arrow goes on";
        ASSERT_TRUE(left.isEnabled());
        for (int k = lastPage - 1; k >= 1 && !HasFatalFailure(); --k)
            clickTo(left, "left", k);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(PumpUntil([&] { return !left.isEnabled(); })) << "the left arrow goes on";
    }

    std::unique_ptr<MeterViewContainer> m_window;
    std::unique_ptr<DesktopMouse> m_mouse;
};
} // namespace

TEST_F(MeterPageArrowsEndToEnd, EveryViewsSettingsArrowsStepThePagesWhereverOnTheButtonTheyAreClicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(PumpUntil([this] { return m_window->GetPageKind() == PageKind::Loudness; }))
        << "kind " << m_window->GetPluginKind() << ", view " << m_window->GetSelectedView();

    struct View
    {
        PageKind kind;
        const char* name;
        int settingsPages;
    };
    // The core's ranges of the four settings pages; the loudness view has ten.
    const View views[] = {{PageKind::Loudness, "loudness", 10},
                          {PageKind::Rta, "analyser", 3},
                          {PageKind::VuPpm, "VU/PPM", 3},
                          {PageKind::Overview, "overview", 3}};
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.name);
        if (view.kind != PageKind::Loudness)
        {
            ClickAt(PointOf(m_window->GetViewScroller().m_backButton, 0.5f, 0.5f));
            ASSERT_TRUE(PumpUntil([&] { return m_window->GetPageKind() == view.kind; }))
                << "view " << m_window->GetSelectedView();
        }
        ASSERT_NO_FATAL_FAILURE(WalkTheSettingsPages(view.settingsPages));
    }
}

TEST_F(MeterPageArrowsEndToEnd, TheOverviewSettingsReadTheirUnitsOnceAlsoAfterADrag)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(PumpUntil([this] { return m_window->GetPageKind() == PageKind::Loudness; }));
    // Each step waits for the core's answer: the scroller steps from the view it shows.
    for (const auto kind : {PageKind::Rta, PageKind::VuPpm, PageKind::Overview})
    {
        ClickAt(PointOf(m_window->GetViewScroller().m_backButton, 0.5f, 0.5f));
        ASSERT_TRUE(PumpUntil([&] { return m_window->GetPageKind() == kind; }))
            << "view " << m_window->GetSelectedView();
    }
    auto& page = *m_window->GetPage();
    auto* rms = FindTextSlider(page, "DigitalMetersRmsIntegrationTime");
    auto* delay = FindTextSlider(page, "GlobalDelay");
    ASSERT_TRUE(rms != nullptr && delay != nullptr);
    const auto shows = [](VantorTextSlider* slider, const juce::String& text)
    { return PumpUntil([&] { return slider->GetValueLabel().getText() == text; }); };
    EXPECT_TRUE(shows(rms, "300 ms")) << rms->GetValueLabel().getText();
    EXPECT_TRUE(shows(delay, "0 ms")) << delay->GetValueLabel().getText();

    // Settings page 2, where the RMS time is: dragged up to its top, it reads the core's answer.
    ASSERT_TRUE(PumpUntil([&] { return page.GetRightPageButton().isEnabled(); }));
    ClickAt(PointOf(page.GetRightPageButton(), 0.5f, 0.5f));
    ASSERT_TRUE(PumpUntil([&] { return ShownSettingsPage() == 2; }));
    const auto start = PointOf(*rms, 0.5f, 0.5f);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    for (float up = 0.0f; up <= 400.0f; up += 20.0f)
        m_mouse->Send(start.translated(0.0f, -up), left);
    m_mouse->Send(start.translated(0.0f, -400.0f), {});
    EXPECT_TRUE(shows(rms, "3000 ms")) << rms->GetValueLabel().getText();
    ASSERT_NO_FATAL_FAILURE(Screenshot(*m_window, "MeterOverviewSettingsDragged"));
}
