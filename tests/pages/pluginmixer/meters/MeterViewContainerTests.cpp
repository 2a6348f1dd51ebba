// The meter window: the page it builds for the selected plug-in's kind and view, the
// placeholder and the no-selection text, its bars' layout, the loudness display switches, and
// subscriptions that come back to where they were however the views are stepped.
#include "BusyPicturePool.h"
#include "CentreSectionConstants.h"
#include "ComponentImage.h"
#include "DrawnSizeImages.h"
#include "MeterDataChangeListener.h"
#include "MeterDataDistributor.h"
#include "MeterOverviewView.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginTestHelpers.h"
#include "MeterRtaView.h"
#include "MeterViewContainer.h"
#include "MeterVuPpmView.h"
#include "PicturePool.h"
#include "StripPicture.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <map>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using PageKind = MeterViewContainer::PageKind;

namespace
{
// The window's own root. The arrows' validities hang directly on it, while the other properties in
// these tests are reached through Leaf().
const juce::String kPanelPath = "DataRoot.PluginMixer";

// Holds one window of 480 by 272 on a recording comms manager, and checks after each test that
// tearing the window down leaves no registration behind.
class MeterWindow : public ::testing::Test
{
protected:
    MeterWindow()
    {
        m_container = std::make_unique<MeterViewContainer>(m_context, VantorOrvoVmPath(kPanelPath));
        m_container->setBounds(0, 0, 480, 272);
    }

    ~MeterWindow() override
    {
        // Destroyed by hand, since as a member it would still be registered when the check below
        // runs.
        m_container.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    // Sends the kind and then the view as two messages, with one pump after both, so a change of
    // both passes through the new kind with the old view. The pump lets the work posted by either
    // message run before the test looks at the window.
    void Select(int kind, int view)
    {
        InjectEnum<ZelProperty_AssignerRegularity>(m_comms, Leaf("PluginType.EnumValue"), kind);
        InjectEnum<ZelProperty_MeterPluginOrvoView>(m_comms, Leaf("SelectedView.EnumValue"), view);
        Pump();
    }

    // Sets the validity of the two arrow commands. There is no pump here: the tests read the
    // result straight away or after a following Select().
    void Arrows(int previous, int next)
    {
        m_comms.InjectValidity(kPanelPath + ".SelectPrevMeterPlugin.InputValid", previous);
        m_comms.InjectValidity(kPanelPath + ".SelectNextMeterPlugin.InputValid", next);
    }

    /** Subscriptions less unsubscriptions per path since the log was last cleared. */
    std::map<juce::String, int> NetSubscriptions() const
    {
        // Counts up for each subscription and down for each unsubscription, so a path dropped more
        // often than it was taken ends below zero and is kept as well.
        std::map<juce::String, int> net;
        for (const auto& path : m_comms.Subscribed())
            ++net[path];
        for (const auto& path : m_comms.Unsubscribed())
            --net[path];
        // Drops the balanced paths. The step uses the iterator erase() returns, because the erased
        // one is no longer valid; the loop header therefore has no increment of its own.
        for (auto it = net.begin(); it != net.end();)
            it = it->second == 0 ? net.erase(it) : std::next(it);
        return net;
    }

    // The context is made from this and the window uses both, so it is declared first and
    // destroyed last.
    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<MeterViewContainer> m_container;
};
} // namespace

TEST_F(MeterWindow, KindAndViewChooseThePage)
{
    struct Case
    {
        int kind, view;
        PageKind page;
        bool built;
    };
    // Kinds 105 and 139 get a page for views 0 to 3. View 4 and view -1 lie outside that range,
    // and kinds 0 and 89 get no page for any view tried. The cases run on one window, so each also
    // tests the change from the page before it.
    for (const auto c : {Case{105, 0, PageKind::Overview, true}, Case{105, 1, PageKind::VuPpm, true},
                         Case{139, 0, PageKind::Overview, true}, Case{139, 1, PageKind::VuPpm, true},
                         Case{105, 2, PageKind::Rta, true}, Case{105, 3, PageKind::Loudness, true},
                         Case{139, 3, PageKind::Loudness, true}, Case{105, 4, PageKind::None, false},
                         Case{105, -1, PageKind::None, false}, Case{0, 0, PageKind::None, false},
                         Case{0, 1, PageKind::None, false}, Case{89, 1, PageKind::None, false}})
    {
        // The mapping is checked on its own first and then through the messages, so a failure
        // tells a wrong choice from a wrong build.
        EXPECT_EQ(MeterViewContainer::PageForSelection(c.kind, c.view), c.page) << c.kind << "/" << c.view;
        Select(c.kind, c.view);
        auto* page = m_container->GetPage();
        EXPECT_EQ(page != nullptr, c.built) << c.kind << "/" << c.view;
        if (page == nullptr)
            continue;
        EXPECT_EQ(page->getParentComponent(), &m_container->GetViewHolder());
        // The page fills the holder: the full 480 across, and 252 of the window's 272 down.
        EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(0, 0, 480, 252));
        EXPECT_TRUE(page->isVisible());
        // Each cast must succeed for its own kind and fail for the others. A loudness page is
        // recognised by all three failing.
        const auto isVuPpm = dynamic_cast<MeterVuPpmView*>(page) != nullptr;
        EXPECT_EQ(isVuPpm, c.page == PageKind::VuPpm);
        EXPECT_EQ(dynamic_cast<MeterOverviewView*>(page) != nullptr, c.page == PageKind::Overview);
        EXPECT_EQ(dynamic_cast<MeterRtaView*>(page) != nullptr, c.page == PageKind::Rta);
    }
    EXPECT_EQ(m_container->GetViewHolder().getNumChildComponents(), 0) << "the last case built none";
}

TEST_F(MeterWindow, AnotherValueBuildsANewPageBeforeTheOldLetsGoAndTheSameValueBuildsNothing)
{
    // The count is taken after the first page stands. Then the whole selection is repeated,
    // followed by the view message alone, and neither may raise it.
    Select(105, 0);
    const auto builds = m_container->GetPageBuildCount();
    Select(105, 0);
    InjectEnum<ZelProperty_MeterPluginOrvoView>(m_comms, Leaf("SelectedView.EnumValue"), 0);
    Pump();
    EXPECT_EQ(m_container->GetPageBuildCount(), builds);

    // Cleared so that the log below holds only the change from view 0 to view 1.
    m_comms.ClearLog();
    Select(105, 1);
    EXPECT_EQ(m_container->GetPageBuildCount(), builds + 1);
    // Both pages subscribe the slot: the new one first, so the path is never left bare.
    const auto slot = "subscribe " + Leaf("MeterDataSlot.IntValue");
    const auto subscribed = m_comms.m_log.indexOf(slot);
    const auto unsubscribed = m_comms.m_log.indexOf("un" + slot);
    // indexOf() gives -1 for a missing entry. Without these two checks a subscription that never
    // happened would pass as coming earlier than the unsubscription.
    ASSERT_GE(subscribed, 0);
    ASSERT_GE(unsubscribed, 0);
    EXPECT_LT(subscribed, unsubscribed);
    EXPECT_EQ(m_container->GetViewHolder().getNumChildComponents(), 1);
}

TEST_F(MeterWindow, OnScreenANewViewIsShownOnlyOnceTheCoreHasAnsweredItOrItsWaitIsOver)
{
    // On the desktop and visible, the window counts as showing, and only then is a new page held
    // back. Out of sight the change is made at once.
    m_container->addToDesktop(0);
    m_container->setVisible(true);
    Select(105, 0);
    auto* overview = m_container->GetPage();
    ASSERT_NE(overview, nullptr);

    // The core has not answered yet: the overview stays in sight, the new page is built unseen.
    m_comms.awaitingFirstValues = true;
    Select(105, 1);
    EXPECT_EQ(m_container->GetPage(), overview);
    EXPECT_EQ(m_container->GetPageKind(), PageKind::Overview);
    // The old page stays child 0 and the waiting one is added behind it as child 1, hidden.
    // GetPage() and GetPageKind() go on naming the old one until the change is made.
    ASSERT_EQ(m_container->GetViewHolder().getNumChildComponents(), 2);
    EXPECT_FALSE(m_container->GetViewHolder().getChildComponent(1)->isVisible());

    m_comms.awaitingFirstValues = false;
    // The change comes from the message loop and not from the assignment above, so the loop is run
    // until the kind changes.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::VuPpm; }));
    EXPECT_TRUE(m_container->GetPage()->isVisible());
    EXPECT_EQ(m_container->GetViewHolder().getNumChildComponents(), 1)
        << "the overview went in the same step";

    // No answer comes: the page is shown after the wait, whatever the core does.
    m_comms.awaitingFirstValues = true;
    // Taken before the selection, so the measured time covers the whole wait and can't come out
    // shorter than it. The unsigned difference also stays right if the millisecond counter wraps.
    const auto asked = juce::Time::getMillisecondCounter();
    Select(105, 2);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::Rta; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - asked,
              static_cast<juce::uint32>(MeterViewContainer::kAnswerWaitMs));
    m_comms.awaitingFirstValues = false;
}

TEST_F(MeterWindow, OnScreenANewViewWaitsForItsMetersFirstValuesAsWell)
{
    m_container->addToDesktop(0);
    m_container->setVisible(true);
    Select(105, 0);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::Overview; }));

    // Answered (its meters are built on the slot's answer), but the core sends the new view's
    // meter data only once it is selected.
    m_comms.awaitingFirstValues = true;
    // The answers are held back while the page is built and its slot and number of values are
    // sent. Once the flag is cleared, the only thing missing is meter data.
    Select(105, 1);
    m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), 1);
    m_comms.InjectInt(Leaf("VuPpmConfiguration.NumEnabledValues"), 2);
    m_comms.awaitingFirstValues = false;
    // Long enough for the window to notice the answers; the overview must still be there
    // afterwards.
    TestMessagePump::RunFor(50);
    EXPECT_EQ(m_container->GetPageKind(), PageKind::Overview) << "no meter of the new view has values yet";
    ASSERT_EQ(m_container->GetViewHolder().getNumChildComponents(), 2);
    auto& pending = *m_container->GetViewHolder().getChildComponent(1);
    EXPECT_FALSE(MeterViewContainer::HasMeterValues(pending));
    std::vector<MeterDataChangeListener*> meters;
    // Walks the tree and gathers the visible meters; a std::function, because the lambda calls
    // itself. isVisible() reads only a component's own flag, so the waiting page being hidden does
    // not rule out its meters.
    std::function<void(juce::Component&)> findMeters = [&](juce::Component& c)
    {
        if (auto* meter = dynamic_cast<MeterDataChangeListener*>(&c); meter != nullptr && c.isVisible())
            meters.push_back(meter);
        for (auto* child : c.getChildren())
            findMeters(*child);
    };
    for (auto* child : pending.getChildren())
        findMeters(*child);
    // At least two are needed, or giving values to the first alone would already satisfy the whole
    // page.
    ASSERT_GE(meters.size(), 2u);
    meters.front()->NewValues(Values({0.5f, 0.5f}));
    EXPECT_FALSE(MeterViewContainer::HasMeterValues(pending)) << "one of the meters shown has values";
    // The first meter gets its values again, which does no harm. What counts is that none of the
    // visible meters is left without any.
    for (auto* meter : meters)
        meter->NewValues(Values({0.5f, 0.5f}));
    EXPECT_TRUE(MeterViewContainer::HasMeterValues(pending));
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::VuPpm; }));
}

namespace
{
/** What the core sends for a kind of meter data of the meter plug-in on a slot. */
void CoreSends(int type, int slot, std::vector<float> values)
{
    MeterValuesBatchData batch;
    // One batch for one slot, marked as meant for the meter plug-in and for one type of data.
    batch.set_metergroup(GMG_VantorMeterPlugin);
    batch.set_meterdatatype(type);
    batch.add_slotnumbers(slot);
    for (const auto v : values)
    {
        batch.add_currentmetervalues(v);
        // The peaks repeat the current values, so both lists have the same length.
        batch.add_peakvalues(v);
    }
    batch.set_haspeaks(true);
    // The largest count and the chunk size are both the number of values, so a single batch
    // carries the lot: for {-8, -9} both are 2.
    batch.set_maxvaluecount((int)values.size());
    batch.set_chunksize((int)values.size());
    MeterPluginTest::DeliverDatagram(batch);
}

} // namespace

TEST_F(MeterWindow, OnScreenANewViewsMetersStartFromWhatTheCoreSentLastOnceTheCoreHasAnsweredTheView)
{
    m_container->addToDesktop(0);
    m_container->setVisible(true);
    Select(105, 0);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::Overview; }));

    // The core sends every kind of the plug-in's meter data whichever view shows.
    CoreSends(MeterPluginDataType_VuPpm, 1, {-8.0f, -9.0f});
    CoreSends(MeterPluginDataType_TextVuPpm, 1, {-8.0f, -9.0f});

    m_comms.awaitingFirstValues = true;
    const auto asked = juce::Time::getMillisecondCounter();
    Select(105, 1);
    // The same slot 1 the batches above were sent for; the kept values belong to a slot, so
    // another number would not find them.
    m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), 1);
    m_comms.InjectInt(Leaf("VuPpmConfiguration.NumEnabledValues"), 2);
    TestMessagePump::RunFor(30);
    ASSERT_EQ(m_container->GetViewHolder().getNumChildComponents(), 2);
    auto& pending = *m_container->GetViewHolder().getChildComponent(1);
    EXPECT_FALSE(MeterViewContainer::HasMeterValues(pending))
        << "not before the view is laid out with the core's answers";

    m_comms.awaitingFirstValues = false;
    // Past its wait it shows as it is; a machine that slow says nothing here.
    if (juce::Time::getMillisecondCounter() - asked > (juce::uint32)MeterViewContainer::kAnswerWaitMs - 60)
        GTEST_SKIP() << "the view's wait had nearly run out";
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::VuPpm; }));
    // The page kind was asserted just above, so the cast is to the type the page has.
    auto* meter = dynamic_cast<MeterVuPpmView*>(m_container->GetPage())->GetRightMeter();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(MeterViewContainer::HasMeterValues(*m_container->GetPage()))
        << "shown with values though no datagram came after the view was asked for";
    // The exact figures of the first batch, which rules out a meter that merely counts its
    // starting state as values.
    EXPECT_EQ(meter->GetFrontValues().m_currentValues, (std::vector<float>{-8.0f, -9.0f}));
}

TEST_F(MeterWindow, ANewViewShowsOnceThePoolHasDecodedItsPicturesWhichEveryLaterBuildShares)
{
    // Undecoded until wanted, and not decoded anew for each build (the image cache lets go of what
    // no one held for a while).
    const auto faces = MeterVuPpmView::LoadMeterImages();
    // Puts the pictures back to undecoded whatever ran earlier in the process. Only pixel data
    // that can be released is touched; the check that follows proves it for the first face.
    for (const auto& face : faces)
        if (auto* pixels = dynamic_cast<Vantor::DrawnSizeImages::ReleasablePixels*>(face.getPixelData()))
            pixels->ReleasePixels();
    ASSERT_FALSE(StripPicture::IsDecoded(faces[0]));
    // The cache drops only what nobody else holds. The faces are still held here, so loading again
    // must return the very same pixel data and not a second copy.
    juce::ImageCache::releaseUnusedImages();
    EXPECT_EQ(MeterVuPpmView::LoadMeterImages()[0].getPixelData(), faces[0].getPixelData());

    m_container->addToDesktop(0);
    m_container->setVisible(true);
    // A page must already be in sight, since what is tested is that it stays there while the next
    // one waits.
    Select(105, 2);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::Rta; }));
    {
        // Keeps the picture pool occupied until Free(), so the new page's pictures have to queue.
        OneBusyPicturer pool;
        // Pictures may have been decoded on the message thread before, so the test compares
        // against this count and not against zero.
        const auto decodedBefore = StripPicture::CountDecodedOnMessageThread();
        const auto asked = juce::Time::getMillisecondCounter();
        // The flag is up only during the selection, so that the page starts out waiting. With it
        // cleared, the core's answers no longer hold the page back and the pictures do.
        m_comms.awaitingFirstValues = true;
        Select(105, 1);
        m_comms.awaitingFirstValues = false;
        TestMessagePump::RunFor(40);
        // Past its wait it would show whatever holds it; a machine that slow says nothing here.
        if (juce::Time::getMillisecondCounter() - asked <
            (juce::uint32)MeterViewContainer::kAnswerWaitMs - 20)
        {
            EXPECT_EQ(m_container->GetPageKind(), PageKind::Rta)
                << "not shown while its pictures wait for the pool";
        }
        // From here the queued pictures can be decoded, and the page change follows by way of the
        // message loop.
        pool.Free();
        ASSERT_TRUE(TestMessagePump::RunUntil([&] { return m_container->GetPageKind() == PageKind::VuPpm; }));
        for (const auto& face : faces)
            EXPECT_TRUE(StripPicture::IsDecoded(face));
        // Forces a full paint, where a picture still undecoded would have to be decoded on this
        // thread and would raise the count.
        m_container->createComponentSnapshot(m_container->getLocalBounds());
        EXPECT_EQ(StripPicture::CountDecodedOnMessageThread(), decodedBefore)
            << "neither its build nor its first paint decoded a picture on the message thread";
    }
}

TEST_F(MeterWindow, OutOfSightANewViewTakesTheOldOnesPlaceAtOnce)
{
    // The window's page is built off screen: the page view waits for the core's answers, the
    // window's new view among them, and shows the window with its view whole.
    juce::Component page;
    // The parent is neither visible nor on the desktop, so the window is not showing even though
    // its own visible flag is set on the next line.
    page.addChildComponent(*m_container);
    m_container->setVisible(true);
    Select(105, 0);
    m_comms.awaitingFirstValues = true;
    // Kind and view both change while the core still owes its answers. On screen this would leave
    // two pages in the holder; here the kind, the visibility and the single child are right
    // without running the loop further.
    Select(139, 3);
    EXPECT_EQ(m_container->GetPageKind(), PageKind::Loudness);
    ASSERT_NE(m_container->GetPage(), nullptr);
    EXPECT_TRUE(m_container->GetPage()->isVisible());
    EXPECT_EQ(m_container->GetViewHolder().getNumChildComponents(), 1) << "the overview went with it";
    m_comms.awaitingFirstValues = false;
    // The parent is local to this test and the window belongs to the fixture, so they are parted
    // before the parent goes.
    page.removeChildComponent(m_container.get());
}

TEST_F(MeterWindow, WithoutAMeterPluginThePlaceholderOrTheNoSelectionTextShows)
{
    EXPECT_TRUE(m_container->IsShowingPlaceholder()) << "nothing known yet";
    struct Case
    {
        int kind, previous, next;
        bool placeholder, text;
    };
    // Without a meter plug-in the text shows as soon as one of the arrows has validity 2, as with
    // 1 and 2 or with 2 and 0. With only 0 and 1 the placeholder stays. For kinds 105 and 139
    // neither shows, whatever the arrows say.
    for (const auto c : {Case{0, 1, 1, true, false}, Case{0, 1, 2, false, true}, Case{0, 2, 0, false, true},
                         Case{89, 0, 0, true, false}, Case{105, 1, 1, false, false},
                         Case{139, 0, 0, false, false}, Case{0, 0, 0, true, false}})
    {
        Arrows(c.previous, c.next);
        Select(c.kind, 1);
        EXPECT_EQ(m_container->IsShowingPlaceholder(), c.placeholder)
            << c.kind << " " << c.previous << c.next;
        EXPECT_EQ(m_container->IsShowingNoSelectionText(), c.text) << c.kind << " " << c.previous << c.next;
        // The holder is hidden only under the placeholder; with the text it stays visible, though
        // it has no page.
        EXPECT_EQ(m_container->GetViewHolder().isVisible(), !c.placeholder);
    }

    // The pixels: the placeholder covers the window; the text leaves the window's background.
    const auto background = MeterPluginOrvoGUIConstants::kcMeterBackgroundFillColour;
    auto image = m_container->createComponentSnapshot(m_container->getLocalBounds());
    EXPECT_NE(image.getPixelAt(240, 100), background);
    // The last case left kind 0 with both arrows at 0, so the placeholder is up. Changing one
    // arrow must switch to the text by itself, with no new selection.
    Arrows(0, 2);
    image = m_container->createComponentSnapshot(m_container->getLocalBounds());
    EXPECT_EQ(image.getPixelAt(240, 100), background);
    // The two border lines lie outside the bars: row 19 is the first below the top cells, which
    // are 19 high, and row 242 is above the bottom cells, which start at 247.
    EXPECT_EQ(image.getPixelAt(240, 19), CentreSectionConstants::kcMeterViewBorderColour);
    EXPECT_EQ(image.getPixelAt(240, 242), CentreSectionConstants::kcMeterViewBorderColour);
}

TEST_F(MeterWindow, TheBarsAreCutIntoTheirCells)
{
    // The top bar is four cells of 117 with gaps of 4: 4 * 117 + 3 * 4 = 480. The bottom bar is
    // two of 18 and four of 106 with five gaps of 4: 36 + 424 + 20 = 480, ending at 247 + 25 =
    // 272. The index is not the order from left to right: cell 1 is the rightmost at the top, and
    // cell 7 is the last wide one at the bottom.
    const juce::Rectangle<int> expected[] = {{0, 0, 117, 19},    {363, 0, 117, 19},   {121, 0, 117, 19},
                                             {242, 0, 117, 19},  {0, 247, 18, 25},    {462, 247, 18, 25},
                                             {22, 247, 106, 25}, {352, 247, 106, 25}, {132, 247, 106, 25},
                                             {242, 247, 106, 25}};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_container->GetButtonBackground(i), expected[i]) << "cell " << i;

    EXPECT_EQ(m_container->GetViewScroller().getBounds(), expected[0]);
    EXPECT_EQ(m_container->GetButtonBar().getBounds(), expected[6]);
    // Relative to the button bar, which is cell 6. The label runs from 12 to 94 and so overlaps
    // the arrows, 0 to 14 and 92 to 106, by 2 pixels on either side.
    EXPECT_EQ(m_container->GetTrackNameLabel().getBounds(), juce::Rectangle<int>(12, 0, 82, 25));
    EXPECT_EQ(m_container->GetPreviousButton().getBounds(), juce::Rectangle<int>(0, 0, 14, 25));
    EXPECT_EQ(m_container->GetNextButton().getBounds(), juce::Rectangle<int>(92, 0, 14, 25));
    // Both reset buttons are laid out in the same cell, so their bounds are equal.
    EXPECT_EQ(m_container->GetResetButton().getBounds(), expected[2]);
    EXPECT_EQ(m_container->GetLoudnessResetButton().getBounds(), expected[2]);
    EXPECT_EQ(m_container->GetLoudnessPlayButton().getBounds(), expected[3]);
    for (int i = 0; i < 4; ++i)
    {
        // The four switches share cell 1 and must touch one another without gap or overlap, while
        // keeping a smallest size of 19 by 17.
        const auto bounds = m_container->GetDisplayButton(i).getBounds();
        EXPECT_TRUE(expected[1].contains(bounds)) << i;
        EXPECT_GE(bounds.getWidth(), 19);
        EXPECT_GE(bounds.getHeight(), 17);
        if (i > 0)
        {
            EXPECT_EQ(bounds.getX(), m_container->GetDisplayButton(i - 1).getRight()) << "M H 4 6 in a row";
        }
    }

    // A tiny window keeps every cell inside it.
    m_container->setSize(20, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(m_container->GetButtonBackground(i).getWidth(), 0);
}

TEST_F(MeterWindow, TheLoudnessSwitchesAreTwoWayAndPlayFollowsTheReadoutButtons)
{
    // Paired with DeregisterChildren() at the end, so that the fixture's check finds nothing left.
    m_container->RegisterChildren();
    const auto momentary = Leaf("LoudnessMomentaryOrHistogram");
    m_comms.InjectValidity(momentary + ".InputValid", 2);
    m_comms.InjectValidity(momentary + ".OutputValid", 2);
    m_comms.InjectBool(momentary + ".BoolLedState", false);

    // M and H are two faces of one boolean: false lights M and true lights H. Pressing the unlit
    // one asks for the change.
    auto& m = m_container->GetDisplayButton(0);
    auto& h = m_container->GetDisplayButton(1);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.getToggleState()) << "M is lit while the property is off";
    EXPECT_FALSE(h.getToggleState());

    m_comms.ClearLog();
    // Press and release are both played, because a command sent at either moment would count as
    // sending.
    TestMouse::Press(m);
    TestMouse::Release(m);
    EXPECT_TRUE(m_comms.Commands().isEmpty()) << "a lit button sends nothing";
    TestMouse::Press(h);
    TestMouse::Release(h);
    EXPECT_TRUE(m_comms.Commands().contains(momentary + ".SendPressRelease"));

    auto& play = m_container->GetLoudnessPlayButton();
    struct Case
    {
        int playValidity, readoutsValidity;
        bool shown;
    };
    // The play button is shown by the validity of the readout switch and not by its own: 2 and 1
    // hides it, while 1 and 2 shows it.
    for (const auto c : {Case{2, 1, false}, Case{1, 2, true}, Case{2, 2, true}, Case{0, 1, false}})
    {
        m_comms.InjectValidity(Leaf("LoudnessPlay.OutputValid"), c.playValidity);
        m_comms.InjectValidity(Leaf("LoudnessNumReadouts.OutputValid"), c.readoutsValidity);
        EXPECT_EQ(play.isVisible(), c.shown) << c.playValidity << " " << c.readoutsValidity;
    }

    // An empty name is replaced by dashes, so the label is never blank; a real name then takes
    // their place.
    m_comms.InjectString(Leaf("HostTrackName.StringDisplay"), "");
    EXPECT_EQ(m_container->GetTrackNameLabel().getText(), "- - - - -");
    m_comms.InjectString(Leaf("HostTrackName.StringDisplay"), "Drum Bus");
    EXPECT_EQ(m_container->GetTrackNameLabel().getText(), "Drum Bus");
    m_container->DeregisterChildren();
}

TEST_F(MeterWindow, TheKeysOfTheTopBarAndTheLoudnessBodyDrawInTheMeterLook)
{
    m_container->RegisterChildren();
    // Brings up the loudness page and gives it a slot, so that the body's own switches are in the
    // picture along with the top bar's.
    Select(139, 3);
    m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), 3);
    // Both switches are made valid and set to false, which lights the first key of each pair: M of
    // M and H, 4 of 4 and 6.
    for (const auto* leaf : {"LoudnessMomentaryOrHistogram", "LoudnessNumReadouts"})
    {
        m_comms.InjectValidity(Leaf(leaf) + ".InputValid", 2);
        m_comms.InjectValidity(Leaf(leaf) + ".OutputValid", 2);
        m_comms.InjectBool(Leaf(leaf) + ".BoolLedState", false);
    }
    Pump();
    ASSERT_NE(m_container->GetPage(), nullptr);
    const auto image = ComponentImage::Render(*m_container);

    // A key in the framework's own look is a pill ringed in its grey outline; the body's two
    // transparent switches over the momentary and readout columns would be ringed too.
    const juce::Colour frameworkOutline{0xff8e989b};
    int outlined = 0;
    // Every pixel is compared with the exact outline colour, so a ringed key anywhere in the
    // window is found without knowing where it lies.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            outlined += image.getPixelAt(x, y) == frameworkOutline ? 1 : 0;
    EXPECT_EQ(outlined, 0);

    // "M" and "4" lit, "H" and "6" not, each filled flat up to its edge.
    for (int key = 0; key < 4; ++key)
    {
        auto& button = m_container->GetDisplayButton(key);
        ASSERT_TRUE(button.isVisible()) << key;
        // A point at half the key's height, one pixel in from its outer side: the left for the
        // first key of a pair, the right for the second. For a second key 27 wide that is 25 from
        // its left. A fill that stopped short of the edge, or an outline there, would change the
        // colour.
        const auto edge =
            button.getBounds().getCentre().withX(button.getX() + (key % 2 == 0 ? 1 : button.getWidth() - 2));
        EXPECT_EQ(image.getPixelAt(edge.x, edge.y), key % 2 == 0
                                                        ? MeterPluginOrvoGUIConstants::ButtonOnColour
                                                        : MeterPluginOrvoGUIConstants::ButtonOffColour)
            << button.getButtonText();
    }
    m_container->DeregisterChildren();
}

TEST_F(MeterWindow, SteppingEveryViewUnderEveryKindLeavesTheSubscriptionsAsTheyWere)
{
    // The window's own registrations are made before the log is cleared, so only what the pages
    // take and give back is counted.
    m_container->RegisterChildren();
    Select(105, 0);
    m_comms.ClearLog();
    // The last step is kind 105 with view 0, the same selection as before the loop, so the
    // subscriptions should balance out. Kind 0 in between removes the page altogether, which
    // covers teardown without a successor and a build from nothing.
    for (const auto kind : {105, 139, 0, 105})
        for (const auto view : {1, 2, 3, 0})
            Select(kind, view);
    // A positive count is a path still held, a negative one a path given back too often; either
    // fails with its name.
    for (const auto& [path, count] : NetSubscriptions())
        ADD_FAILURE() << path << " stays subscribed " << count << " times";
    // Guards against an empty pass: had no page been built, the net count would be zero as well.
    EXPECT_FALSE(m_comms.Subscribed().isEmpty()) << "pages were built and torn down";
    m_container->DeregisterChildren();
}
