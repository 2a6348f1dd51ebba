// The centre column: its two layouts by width and height, the thumbnails rebuilt
// on every count change (clamped, placed, subscribed once and let go), the
// thumbnails' colours and clicks, and the bus-compressor panels' places and pager.

#include "BusCompThumbMinimised.h"
#include "BusCompThumbnail.h"
#include "CentreSectionConstants.h"
#include "CentreSectionPanel.h"
#include "ComponentImage.h"
#include "DesktopMouse.h"
#include "MeterPluginPanel.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Builds a real CentreSectionPanel on a recording comms manager, injects values under property
// paths that begin with this root, and reads back bounds, visibility, text, subscriptions and sent
// commands. The fixture gives each of its tests a fresh column in the wide layout. A test sends
// Count first and Kind after it, because a count change replaces the thumbnails, and references
// taken from Full or Small before the change then dangle. Clicks end up as recorded commands, and
// the shown state moves on when a test injects the answer itself. The colour table needs no column
// and calls the static colour functions directly.
const juce::String kPage{"DataRoot.PluginMixer"};

// Slot paths count from one while the thumbnail arrays count from zero: Thumb(0) ends in
// BusCompThumbnailSlot.1. Pass the array index here, not the slot number.
juce::String Thumb(int index)
{
    return kPage + ".BusCompThumbnailSlot." + juce::String(index + 1);
}

class CentreSectionTest : public ::testing::Test
{
protected:
    CentreSectionTest()
    {
        StripTest::LoadStripFonts();
        // The context is made from m_comms, so what the column subscribes to and sends lands in
        // the recorder that the tests read.
        m_centre =
            std::make_unique<CentreSectionPanel>(VantorOrvoVmPath(kPage), TestPageContext::Make(m_comms));
        // 508 is the narrowest width in the layout cases that shows the full panel; at 507 the
        // minimised one takes over. A height of 900 leaves room for the taller meter window, which
        // needs 834.
        m_centre->setSize(508, 900);
    }

    ~CentreSectionTest() override
    {
        // This dereferences m_centre, so a test that destroys the column must put a new one in its
        // place before it ends.
        m_centre->DeregisterChildren();
        m_centre.reset();
    }

    // No RegisterChildren call is needed first: most tests here send a count straight after
    // construction and find the thumbnails built.
    void Count(int n) { m_comms.InjectInt(kPage + ".NumBusCompThumbnailSlots", n); }
    void Kind(int index, int kind)
    {
        // The number is cast unchecked to the enum, so tests can send kinds by value. The slot
        // must already have its thumbnail if the test goes on to look at one.
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        message.set_m_value((Vantor::ZelProperties::AssignerRegularity)kind);
        m_comms.Inject(Thumb(index) + ".PluginType.EnumValue", message);
    }
    // Returns the live array, not a copy. Its size can be read again after each count, but an
    // element taken from it lasts only until the next count change.
    juce::OwnedArray<BusCompThumbnail>& Full() { return m_centre->GetBusCompPanel().GetThumbnails(); }
    juce::OwnedArray<BusCompThumbMinimised>& Small()
    {
        return m_centre->GetBusCompPanelMinimised().GetThumbnails();
    }

    // Declared before m_centre and so destroyed after it: the column's context refers to this
    // recorder while the column is being taken down.
    RecordingCommsManager m_comms;
    std::unique_ptr<CentreSectionPanel> m_centre;
};

TEST_F(CentreSectionTest, LaysOutByWidthAndHeight)
{
    struct Case
    {
        int w, h;
        bool full;
        juce::Rectangle<int> meterArea, panel;
    };
    // At 834 the meter's 379 and the panel's 455 fill the height exactly, and at 900 the spare 66
    // pixels stay empty below. One pixel less than 834 drops the meter to 299 and sets the panel
    // against the bottom, 833 - 455 = 378. At 200 the meter takes everything and the panel keeps
    // no height. The minimised panel starts at 9 and is 600 tall or what is left: 300 - 9 = 291.
    const Case cases[] = {
        {507, 900, false, {}, {0, 9, 507, 600}},
        {507, 300, false, {}, {0, 9, 507, 291}},
        {508, 834, true, {0, 0, 508, 379}, {0, 379, 508, 455}},
        {508, 900, true, {0, 0, 508, 379}, {0, 379, 508, 455}},
        {508, 833, true, {0, 0, 508, 299}, {0, 378, 508, 455}},
        {508, 200, true, {0, 0, 508, 200}, {0, 200, 508, 0}},
    };
    EXPECT_NE(dynamic_cast<MeterPluginPanel*>(m_centre->GetMeterPluginPanel()), nullptr)
        << "the column builds the meter window above the bus compressors";
    auto meter = std::make_unique<juce::Component>();
    // The raw pointer is taken before the move, because the column owns the component afterwards.
    // It stays good while the column keeps that meter panel.
    auto* meterPanel = meter.get();
    m_centre->SetMeterPluginPanel(std::move(meter));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + "x" + juce::String(c.h));
        m_centre->setSize(c.w, c.h);
        auto& full = m_centre->GetBusCompPanel();
        auto& small = m_centre->GetBusCompPanelMinimised();
        EXPECT_EQ(full.isVisible(), c.full);
        EXPECT_EQ(small.isVisible(), !c.full);
        EXPECT_EQ(meterPanel->isVisible(), c.full);
        // Both arms of the conditional need one type. Casting the minimised panel to Component&
        // lets the full one convert to its base reference too, without copying either.
        EXPECT_EQ((c.full ? full : static_cast<juce::Component&>(small)).getBounds(), c.panel);
        // In the narrow layout the meter window is hidden and its bounds are left unchecked, which
        // is why those rows hold an empty rectangle.
        if (c.full)
        {
            EXPECT_EQ(meterPanel->getBounds(), c.meterArea);
        }
    }
}

TEST_F(CentreSectionTest, EveryCountChangeRebuildsAllThumbnailsOfBothPanels)
{
    Count(3);
    ASSERT_EQ(Full().size(), 3);
    ASSERT_EQ(Small().size(), 3);
    // The address tells a kept thumbnail from a rebuilt one. It is compared before the count drops
    // to 2, and must not be followed after that because the object is gone.
    const BusCompThumbnail* oldFirst = Full()[0];

    Count(3); // unchanged: nothing happens
    EXPECT_EQ(Full()[0], oldFirst);

    Count(2);
    ASSERT_EQ(Full().size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Full()[i]->GetSlotIndex(), i);
        EXPECT_EQ(Small()[i]->GetSlotIndex(), i);
        // Always-on-top children stay in front of ordinary siblings, whatever order those are
        // added in.
        EXPECT_TRUE(Full()[i]->isAlwaysOnTop());
        // Exactly the live thumbnails listen, once each.
        EXPECT_EQ(m_comms.CountRegistrations(Full()[i], Thumb(i) + ".IsSelected.BoolLedState"), 1);
        EXPECT_EQ(m_comms.CountRegistrations(Small()[i], Thumb(i) + ".IsSelected.BoolLedState"), 1);
    }
    // The three old ones of each panel let go: two listeners stand per path.
    const auto path = Thumb(0) + ".IsSelected.BoolLedState";
    const auto count = [&path](const juce::StringArray& lines)
    { return (int)std::count(lines.begin(), lines.end(), path); };
    // Both logs run from the start of the test, so the difference is what still stands. Slot 1 was
    // built twice in two panels, giving 4 subscriptions, and the first pair gave back 2: 4 - 2 =
    // 2.
    EXPECT_EQ(count(m_comms.Subscribed()) - count(m_comms.Unsubscribed()), 2);

    // Places: the grid cells grown by a pixel, the minimised column every 68 px.
    const juce::Rectangle<int> cells[] = {{236, 1, 122, 100}, {364, 1, 122, 100}};
    for (int i = 0; i < 2; ++i)
    {
        // The first cell is (237, 2, 120, 98); one pixel more on each side makes (236, 1, 122,
        // 100).
        EXPECT_EQ(Full()[i]->getBounds(), cells[i]);
        EXPECT_EQ(Small()[i]->getBounds(), juce::Rectangle<int>(6, 64 + 68 * i, 44, 50));
    }
    // Empty places shown once stay as sockets after their thumbnail went.
    auto& views = m_centre->GetBusCompPanelMinimised().GetSlotViews();
    // Place 2 was filled while the count was 3, so its socket remains after the drop to 2. Place 3
    // never held a thumbnail and stays hidden.
    EXPECT_TRUE(views[2]->isVisible());
    // The socket sits one pixel inside the thumbnail's place: its top is 65 + 136 = 201, where the
    // thumbnail's would be 200.
    EXPECT_EQ(views[2]->getBounds(), juce::Rectangle<int>(7, 65 + 68 * 2, 42, 48));
    EXPECT_FALSE(views[3]->isVisible());
}

TEST_F(CentreSectionTest, CountsBeyondThePlacesAreClampedAndGetNoPlace)
{
    struct Case
    {
        int sent, applied;
    };
    // The applied count is held between 0 and 16, so -1 becomes 0 and 1 << 30 becomes 16. Nine is
    // within that range although there are eight places. The rows share one column, so each starts
    // from the count the row before it left.
    for (const auto& c : {Case{9, 9}, Case{-1, 0}, Case{1 << 30, 16}, Case{0, 0}})
    {
        Count(c.sent);
        EXPECT_EQ(m_centre->GetThumbnailCount(), c.applied) << c.sent;
        EXPECT_EQ(Full().size(), c.applied);
        EXPECT_EQ(Small().size(), c.applied);
        if (c.applied > 8)
        {
            // The ninth thumbnail has no grid cell. An empty rectangle at the origin, grown by the
            // same one pixel a side, gives (-1, -1, 2, 2).
            EXPECT_EQ(Full()[8]->getBounds(), juce::Rectangle<int>(-1, -1, 2, 2));
            EXPECT_EQ(m_centre->GetBusCompPanelMinimised().GetSlotViews().size(), 8);
            // The narrow column keeps counting in steps of 68 with no regard to its eight sockets:
            // 64 + 544 = 608, which is past the 600 pixels that panel gets at a column height of
            // 900.
            EXPECT_EQ(Small()[8]->getBounds(), juce::Rectangle<int>(6, 64 + 68 * 8, 44, 50));
        }
    }
}

TEST_F(CentreSectionTest, ThePanelsGridButtonsAndSelectorSitInTheirPlaces)
{
    auto& full = m_centre->GetBusCompPanel();
    const int xs[] = {237, 365};
    const int ys[] = {2, 108, 214, 320};
    ASSERT_EQ(full.GetCells().size(), 8);
    // Cells run row by row: index 3 is column 3 % 2 = 1 and row 3 / 2 = 1, so (365, 108). Steps of
    // 128 across and 106 down leave 8 pixels between neighbours.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(full.GetCells()[i], juce::Rectangle<int>(xs[i % 2], ys[i / 2], 120, 98)) << i;
    EXPECT_EQ(full.GetPreviousButton()->getBounds(), juce::Rectangle<int>(236, 423, 22, 22));
    EXPECT_EQ(full.GetNextButton()->getBounds(), juce::Rectangle<int>(464, 423, 22, 22));
    // The selector fills the gap between the buttons exactly: the left one ends at 236 + 22 = 258,
    // and 258 + 206 = 464 is where the right one starts.
    EXPECT_EQ(full.GetPageSelector().getBounds(), juce::Rectangle<int>(258, 422, 206, 24));
    // A width of zero yields an empty list, even though the height would hold a row.
    EXPECT_TRUE(BusCompPanel::CellsFor({0, 0, 0, 98}).isEmpty());

    auto& small = m_centre->GetBusCompPanelMinimised();
    EXPECT_EQ(small.GetPreviousButton()->getBounds(), juce::Rectangle<int>(5, 25, 22, 22));
    // Measured from the right edge of the 56-pixel column: 56 - 26 = 30, which leaves 4 pixels
    // beyond the 22-pixel button.
    EXPECT_EQ(small.GetNextButton()->getBounds(), juce::Rectangle<int>(56 - 26, 25, 22, 22));
    // A leading number is read and the rest ignored; text that does not start with a digit gives
    // 0, which lies below the lowest page used in the pager test.
    EXPECT_EQ(BusCompPanelBase::PageFromText("2x"), 2);
    EXPECT_EQ(BusCompPanelBase::PageFromText("x2"), 0);
}

TEST_F(CentreSectionTest, ThePagerStepsWithinThePagesAndStopsAtTheLimits)
{
    m_centre->RegisterChildren();
    const auto page = kPage + ".BusCompPage";
    m_comms.InjectValidity(page + ".InputValid", 2);
    m_comms.InjectInt(page + ".MinVal", 1);
    m_comms.InjectInt(page + ".MaxVal", 2);
    m_comms.InjectInt(page + ".IntValue", 1);

    auto& full = m_centre->GetBusCompPanel();
    // The page is 1 and so is MinVal, so there is nothing to step back to.
    EXPECT_FALSE(full.GetPreviousButton()->isEnabled());
    TestMouse::Press(*full.GetNextButton());
    full.GetNextButton()->mouseDown(TestMouse::Event(
        *full.GetNextButton(), {5.0f, 5.0f},
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)));
    // Both presses ask for 2 because the page is still 1: sending does not move it, and no answer
    // was injected between them. Holding Ctrl makes no difference to the step.
    EXPECT_EQ(m_comms.SentInts(page + ".IntValue"), (std::vector<int>{2, 2}));

    // This plays the core's answer. Page 2 equals MaxVal, so the next button goes dead and the
    // previous one wakes. The minimised panel's label follows as well, although that panel is
    // hidden at this width.
    m_comms.InjectInt(page + ".IntValue", 2);
    EXPECT_FALSE(full.GetNextButton()->isEnabled());
    EXPECT_TRUE(full.GetPreviousButton()->isEnabled());
    EXPECT_EQ(m_centre->GetBusCompPanelMinimised().GetPageLabel().getText(), "2");
}

TEST_F(CentreSectionTest, ClicksAskTheCoreAndAltClicksOnlyBypass)
{
    Count(1);
    Kind(0, 90);
    auto& thumb = *Full()[0];
    auto& small = *Small()[0];
    const auto alt =
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);

    // Calling mouseDown directly skips hit testing, so this covers what a press does once it has
    // arrived. The window test below covers whether it arrives.
    thumb.mouseDown(TestMouse::Event(thumb, {5.0f, 5.0f}));
    thumb.mouseDown(TestMouse::Event(thumb, {5.0f, 5.0f}, alt));
    small.mouseDown(TestMouse::Event(small, {5.0f, 5.0f}, alt));
    const auto now = juce::Time::getCurrentTime();
    // The event is written out in full because the click count matters. A double click comes as
    // two presses: the first selects, the second selects again and asks for the full panel.
    for (int clicks : {1, 2})
        small.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f},
                                         juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                         juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                         &small, &small, now, {5.0f, 5.0f}, now, clicks, false));

    const auto select = Thumb(0) + ".IsSelected.SendPressRelease";
    const auto bypass = Thumb(0) + ".CompBypass.SendPressRelease";
    const juce::String panel = kPage + ".ShowBusCompPanel.SendPressRelease";
    // The order is part of the check: select and bypass from the full thumbnail, bypass from the
    // small one, then select, select and panel from its single and double click.
    EXPECT_EQ(m_comms.Commands().joinIntoString(" "),
              juce::StringArray(select, bypass, bypass, select, select, panel).joinIntoString(" "));
    EXPECT_FALSE(thumb.IsSelected()); // nothing changes until the core answers
}

TEST_F(CentreSectionTest, ClicksInAWindowReachTheThumbnailWhereverTheyLandOnIt)
{
    Count(1);
    Kind(0, 90);
    m_comms.InjectString(Thumb(0) + ".PluginName.StringDisplay", "Bus Comp");
    const auto select = Thumb(0) + ".IsSelected.SendPressRelease";
    const auto bypass = Thumb(0) + ".CompBypass.SendPressRelease";
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);

    // The window passes the keyboard's modifiers on with the press, as the window system does.
    const auto press = [&](DesktopMouse& mouse, juce::Point<float> at, bool alt)
    {
        // currentModifiers is shared by the whole process, so it is set before the press and
        // cleared after the release; a leftover Alt would turn later clicks into bypasses.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(alt ? juce::ModifierKeys::altModifier : 0);
        mouse.Send(at, left);
        // The same point with no button held is the release. Without it the next press would look
        // like a drag that goes on.
        mouse.Send(at, {});
        juce::ModifierKeys::currentModifiers = {};
    };
    {
        auto& thumb = *Full()[0];
        DesktopMouse mouse(*m_centre);
        // The mouse works in the column's coordinates, so a point inside the thumbnail has to be
        // converted first.
        const auto inThumb = [&](juce::Point<int> p) { return m_centre->getLocalPoint(&thumb, p).toFloat(); };
        struct Case
        {
            const char* where;
            juce::Point<float> at;
            bool alt;
            juce::String command;
        };
        const Case cases[] = {
            {"picture", mouse.Centre(thumb.GetBackground()), false, select},
            {"picture", mouse.Centre(thumb.GetBackground()), true, bypass},
            {"meter", mouse.Centre(thumb.GetMeter()), true, bypass},
            {"meter", mouse.Centre(thumb.GetMeter()), false, select},
            {"plug-in name", mouse.Centre(thumb.GetPluginNameLabel()), true, bypass},
            {"track name", inThumb(BusCompThumbnail::kTrackArea.getCentre()), true, bypass},
            {"track name", inThumb(BusCompThumbnail::kTrackArea.getCentre()), false, select},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(c.where) + (c.alt ? " with Alt" : ""));
            // Cleared for each row, so that the comparison also shows a click sent one command and
            // not one per child it passed through.
            m_comms.ClearLog();
            press(mouse, c.at, c.alt);
            EXPECT_EQ(m_comms.Commands(), juce::StringArray(c.command));
        }
    }

    // The narrow column: a double click on the small picture also asks for the full panel.
    m_centre->setSize(56, 900);
    auto& small = *Small()[0];
    DesktopMouse mouse(*m_centre);
    m_comms.ClearLog();
    press(mouse, mouse.Centre(small.GetMeter()), true);
    mouse.DoubleClick(mouse.Centre(small.GetBackground()));
    EXPECT_EQ(m_comms.Commands().joinIntoString(" "),
              juce::StringArray(bypass, select, select, kPage + ".ShowBusCompPanel.SendPressRelease")
                  .joinIntoString(" "));
}

TEST_F(CentreSectionTest, ThumbnailsFollowTheirSlotAndTheirKind)
{
    Count(1);
    auto& thumb = *Full()[0];
    auto& small = *Small()[0];
    // A count alone creates the thumbnail but leaves it hidden; it appears once its slot has a
    // plug-in kind.
    EXPECT_FALSE(thumb.isVisible());
    Kind(0, 90);
    EXPECT_TRUE(thumb.isVisible());
    EXPECT_EQ(thumb.GetMeter().getBounds(), BusCompThumbnail::kNativeMeterBounds);
    // The kind changes on the same thumbnail without a rebuild, so the references taken above
    // remain good.
    Kind(0, 121);
    EXPECT_EQ(thumb.GetMeter().getBounds(), BusCompThumbnail::kGenericMeterBounds);
    EXPECT_EQ(thumb.GetMeter().GetPivotOffset(), 18);
    EXPECT_EQ((int)thumb.GetMeter().GetMeterGroup(), 8);
    EXPECT_EQ(small.GetMeter().getBounds(), BusCompThumbMinimised::kGenericMeterBounds);
    EXPECT_EQ(small.GetMeter().GetPivotOffset(), 2);

    m_comms.InjectInt(Thumb(0) + ".HostTrackIndex.IntValue", -3);
    EXPECT_EQ(small.GetIndexText(), "-3");
    m_comms.InjectString(Thumb(0) + ".HostTrackName.StringDisplay", "An Extremely Long Drum Bus Track Name");
    // Where the name is cut depends on the font's measurements, so the test asks just that it was
    // shortened and that something is left.
    EXPECT_NE(thumb.GetTrackText(), "An Extremely Long Drum Bus Track Name");
    EXPECT_FALSE(thumb.GetTrackText().isEmpty());
}

TEST(BusCompThumbColoursTest, EachStateHasItsColours)
{
    using namespace CentreSectionConstants;
    const auto bright = [](juce::Colour c) { return BusCompThumbnail::Brightened(c); };
    const auto twoThirds = [](juce::Colour c)
    {
        // Integer arithmetic that rounds down: a channel of 200 becomes 400 / 3 = 133. The product
        // is an int, so it cannot wrap before the cast, and alpha is kept.
        return juce::Colour((juce::uint8)(c.getRed() * 2 / 3), (juce::uint8)(c.getGreen() * 2 / 3),
                            (juce::uint8)(c.getBlue() * 2 / 3), c.getAlpha());
    };
    struct Case
    {
        bool bypassed, selected, trackSelected, hovered;
        juce::Colour fullText, fullBg, smallText, smallBg;
    };
    const Case cases[] = {
        {false, false, false, false, BusCompTrackLabel_TextColour, BusCompTrackLabel_BgColour,
         BusCompTrackLabel_TextColour, BusCompTrackLabel_BgColour},
        {false, false, true, true, bright(BusCompTrackLabel_TextColour),
         BusCompTrackLabel_BgColour_TrackSelected_MouseOver, bright(BusCompTrackLabel_TextColour),
         BusCompTrackLabel_BgColour_TrackSelected_MouseOver},
        {false, true, true, false, BusCompTrackLabel_TextColour_IsSelected,
         BusCompTrackLabel_BgColour_SelectedAndTrackSelected, BusCompTrackLabel_TextColour_IsSelected,
         BusCompTrackLabel_BgColour_SelectedAndTrackSelected},
        // Hovering a bypassed one changes the background only.
        {true, false, false, true, BusCompTrackLabel_TextColour_Bypassed,
         BusCompTrackLabel_BgColour_MouseOver, BusCompTrackLabel_TextColour_Bypassed,
         BusCompTrackLabel_BgColour_MouseOver},
        // Bypassed wins in the full thumbnail; the minimised one keeps the selection at 2/3 brightness.
        {true, true, true, false, BusCompTrackLabel_TextColour_Bypassed, BusCompTrackLabel_BgColour,
         BusCompTrackLabel_TextColour_IsSelected_Bypassed,
         twoThirds(BusCompTrackLabel_BgColour_SelectedAndTrackSelected)},
    };
    for (const auto& c : cases)
    {
        // The trace prints the four flags as digits in the order of the struct, so 0011 is the row
        // with track selected and hovered.
        SCOPED_TRACE(juce::String(int(c.bypassed)) + juce::String(int(c.selected)) +
                     juce::String(int(c.trackSelected)) + juce::String(int(c.hovered)));
        const auto full = BusCompThumbnail::ColoursFor(c.bypassed, c.selected, c.trackSelected, c.hovered);
        const auto small =
            BusCompThumbMinimised::ColoursFor(c.bypassed, c.selected, c.trackSelected, c.hovered);
        EXPECT_EQ(full.text, c.fullText);
        EXPECT_EQ(full.background, c.fullBg);
        EXPECT_EQ(small.text, c.smallText);
        EXPECT_EQ(small.background, c.smallBg);
    }
    // 255 * 0.625 is 159.375, cut to 159, and 255 - 159 = 96 = 0x60. Cutting after the subtraction
    // would give 95 instead. Alpha stays at 0x80.
    EXPECT_EQ(bright(juce::Colour(0x80000000)), juce::Colour(0x80606060)); // 255 - 255 * 0.625, truncated
}

TEST_F(CentreSectionTest, AThumbnailDeletedMidFadeLeavesTheAnimatorClean)
{
    Count(2);
    Kind(0, 90);
    Kind(1, 121);
    m_comms.InjectBool(Thumb(0) + ".CompBypass.BoolLedState", true);
    m_comms.InjectBool(Thumb(1) + ".CompBypass.BoolLedState", true);
    // Shows that fades really are under way; otherwise the later check for an idle animator would
    // pass without testing anything.
    EXPECT_TRUE(juce::Desktop::getInstance().getAnimator().isAnimating());
    // The rebuild deletes both fading thumbnails of each panel, including the one whose slot
    // survives.
    Count(1);
    TestMessagePump::RunFor(350);
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating());
    m_comms.InjectBool(Thumb(0) + ".CompBypass.BoolLedState", false);
    m_centre.reset(); // the page going mid-fade
    TestMessagePump::RunFor(200);
    // The fixture's destructor calls into m_centre, so an empty pointer must not be left behind.
    m_centre = std::make_unique<CentreSectionPanel>(VantorOrvoVmPath(kPage), TestPageContext::Make(m_comms));
}

TEST_F(CentreSectionTest, TheColumnPaintsItsCompressorsInBothWidths)
{
    const char* names[] = {"Drum Bus", "Vox Bus", "Mix Bus"};
    Count(3);
    for (int i = 0; i < 3; ++i)
    {
        Kind(i, i == 1 ? 121 : 90);
        m_comms.InjectString(Thumb(i) + ".HostTrackName.StringDisplay", names[i]);
        m_comms.InjectInt(Thumb(i) + ".HostTrackIndex.IntValue", i + 1);
    }
    m_comms.InjectBool(Thumb(0) + ".IsSelected.BoolLedState", true);
    m_comms.InjectBool(Thumb(2) + ".CompBypass.BoolLedState", true);
    Vantor::ZelProperties::ZelProperty_AssignerRegularity kind;
    kind.set_m_value((Vantor::ZelProperties::AssignerRegularity)90);
    // This path is BusCompSlot, not BusCompThumbnailSlot: it gives the large view its compressor,
    // apart from the three thumbnails.
    m_comms.Inject(kPage + ".BusCompSlot.1.PluginType.EnumValue", kind);
    // Lets the fades started by the selection and the bypass run out, so the pictures show settled
    // states.
    TestMessagePump::RunFor(350);

    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("centre-section");
    folder.createDirectory();
    for (const int width : {508, 56})
    {
        m_centre->setSize(width, 900);
        const auto image = ComponentImage::Render(*m_centre);
        // The first thumbnail's meter and the full view's panel are painted over the background.
        const auto probe = width == 508 ? juce::Point<int>(300, 379 + 30) : juce::Point<int>(28, 9 + 64 + 15);
        // The wide probe lies 30 pixels below the panel's top at 379, inside the first thumbnail;
        // the narrow one adds the panel's 9, the thumbnail's 64 and 15 more. It proves that
        // something was painted there, not that it looks right, which is what the saved pictures
        // are for.
        EXPECT_NE(image.getPixelAt(probe.x, probe.y).getARGB(),
                  PluginMixerConstants::kCentreSectionBackgroundColour.getARGB())
            << width;
        juce::PNGImageFormat png;
        auto file = folder.getChildFile("column-" + juce::String(width) + ".png");
        // FileOutputStream appends to a file that exists, so an old picture has to go first.
        file.deleteFile();
        juce::FileOutputStream out(file);
        png.writeImageToStream(image, out);
    }
}
} // namespace
