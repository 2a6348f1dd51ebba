// The meter plug-in panel and its selector strip: selectors follow the instance count within
// bounds, show by plug-in kind, send one command per click and change only on the core's
// answer; the strip and selector colours as painted; the strip's kept picture matching the selectors
// as they paint themselves, after every kind of change.
#include "MeterPluginPanel.h"
#include "MeterPluginTestHelpers.h"

#include "ComponentImage.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

namespace
{
const juce::String kPanelPath = "DataRoot.PluginMixer";

// Slots count from 0 in the tests and from 1 in the path, so index 0 with "Bypass.BoolLedState"
// gives "DataRoot.PluginMixer.MeterPluginThumbnailSlot.1.Bypass.BoolLedState".
juce::String SlotLeaf(int slotIndex, const juce::String& leaf)
{
    return kPanelPath + ".MeterPluginThumbnailSlot." + juce::String(slotIndex + 1) + "." + leaf;
}

/** The strip as the panel paints it. */
juce::Image PaintedStrip(MeterPluginPanel& panel)
{
    // The whole panel is rendered and then cut to the strip, so the picture passes through the
    // panel's own painting. A clipped JUCE image shares pixels with its source, which is why the
    // strip test copies the pictures it keeps.
    return ComponentImage::Render(panel).getClippedImage(MeterPluginPanel::kStripPictureBounds);
}

/** The strip as the sockets picture with every shown selector painting itself over its socket,
    clipped to its bounds: what the strip's kept picture must match pixel for pixel. */
juce::Image StripPaintedPerSelector(MeterPluginPanel& panel)
{
    const auto strip = MeterPluginPanel::kStripPictureBounds;
    return ComponentImage::Draw(strip.getWidth(), strip.getHeight(),
                                [&](juce::Graphics& g)
                                {
                                    g.drawImageAt(panel.GetStripImage(), 0, 0);
                                    for (int i = 0; i < panel.GetNumSelectorButtons(); ++i)
                                    {
                                        auto& button = *panel.GetSelectorButton(i);
                                        // A hidden selector leaves its bare socket in view.
                                        if (!button.isVisible())
                                            continue;
                                        // Restores origin and clip at the end of each round;
                                        // without it the offsets of the selectors would add up.
                                        const juce::Graphics::ScopedSaveState state(g);
                                        g.setOrigin(MeterPluginPanel::SelectorBounds(i).getPosition());
                                        // Set after the origin, so the clip is in the button's own
                                        // coordinates. A selector beyond the grid has no width and
                                        // draws nothing.
                                        g.reduceClipRegion(button.getLocalBounds());
                                        button.paintEntireComponent(g, true);
                                    }
                                });
}

// Each test starts at full height with no count reported. Selectors appear once Count() runs and
// stay hidden until Kind() names a meter plug-in, so most tests call the two in that order.
class MeterPanel : public ::testing::Test
{
protected:
    MeterPanel()
    {
        m_panel = std::make_unique<MeterPluginPanel>(m_context, kPanelPath);
        // The strip is shown at full height only, and the painting tests need it visible.
        m_panel->setBounds(0, 0, 508, MeterPluginPanel::kFullHeight);
    }

    ~MeterPanel() override
    {
        // The selectors hold registrations too and go with the panel, so the check after this
        // covers both.
        m_panel.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    // Sets the number of instances as the core reports it; the panel applies its own limits.
    void Count(int count) { m_comms.InjectInt(kPanelPath + ".NumMeterPluginThumbnailSlots", count); }
    void Kind(int slotIndex, int kind)
    {
        InjectEnum<ZelProperty_AssignerRegularity>(m_comms, SlotLeaf(slotIndex, "PluginType.EnumValue"),
                                                   kind);
    }
    // The index must be below the current selector count, and the reference is good only until a
    // smaller count deletes that selector.
    MeterSelectorButton& Button(int index) { return *m_panel->GetSelectorButton(index); }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<MeterPluginPanel> m_panel;
};
} // namespace

TEST_F(MeterPanel, SelectorsFollowTheCountWithinBoundsAndSubscribeForTheirLifetime)
{
    struct Step
    {
        int count, expectedButtons;
    };
    // Each step starts from the count before it, so the list mixes growing and shrinking. 20 is
    // cut to 16 and -1 counts as none.
    for (const auto step : {Step{0, 0}, Step{5, 5}, Step{1, 1}, Step{20, 16}, Step{-1, 0}, Step{3, 3}})
    {
        // Leaves only this step's subscriptions in the log, so they can be compared with the
        // difference in selectors.
        m_comms.ClearLog();
        const auto before = m_panel->GetNumSelectorButtons();
        Count(step.count);
        SCOPED_TRACE("count " + juce::String(step.count));
        ASSERT_EQ(m_panel->GetNumSelectorButtons(), step.expectedButtons);

        // Five leaves per created selector, five dropped per deleted one, each under its own slot.
        const auto created = juce::jmax(step.expectedButtons - before, 0);
        // At most one of the two differences is above zero. Going from 5 to 1 deletes four and
        // must drop 20 leaves; going from 1 to 16 creates 15 and must add 75.
        const auto deleted = juce::jmax(before - step.expectedButtons, 0);
        EXPECT_EQ(m_comms.Subscribed().size(), 5 * created);
        EXPECT_EQ(m_comms.Unsubscribed().size(), 5 * deleted);
        // With nothing created there is no new slot to look for, and a count of 0 would give index
        // -1.
        if (created > 0)
        {
            EXPECT_TRUE(
                m_comms.Subscribed().contains(SlotLeaf(step.expectedButtons - 1, "Bypass.BoolLedState")));
        }

        for (int i = 0; i < step.expectedButtons; ++i)
        {
            // Covers the survivors as well as the new ones: a change of count must not renumber or
            // move them.
            EXPECT_EQ(Button(i).GetSlotIndex(), i);
            EXPECT_EQ(Button(i).getBounds(), MeterPluginPanel::SelectorBounds(i));
            EXPECT_EQ(Button(i).getParentComponent(), &m_panel->GetStripContainer());
        }
    }
}

// Columns are 124 apart and rows 34, so slot 7 is at 9 + 3 * 124 = 381 and 6 + 34 = 40. The panel
// allows 16 selectors but the grid has eight places; those past it collapse to zero width at the
// first place.
TEST_F(MeterPanel, SelectorBoundsFillTheFourByTwoGridAndCollapseBeyondIt)
{
    struct Case
    {
        int slot;
        juce::Rectangle<int> bounds;
    };
    for (const auto c : {Case{0, {9, 6, 118, 28}}, Case{1, {133, 6, 118, 28}}, Case{2, {257, 6, 118, 28}},
                         Case{3, {381, 6, 118, 28}}, Case{4, {9, 40, 118, 28}}, Case{7, {381, 40, 118, 28}},
                         Case{8, {9, 6, 0, 28}}, Case{15, {9, 6, 0, 28}}})
        EXPECT_EQ(MeterPluginPanel::SelectorBounds(c.slot), c.bounds) << "slot " << c.slot;
}

TEST_F(MeterPanel, OnlyTheTwoMeterPluginKindsShowTheirSelector)
{
    Count(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Button(i).isVisible()) << "a new selector starts hidden";

    struct Case
    {
        int kind;
        bool visible;
    };
    // Shown and hidden kinds alternate, so every report has to flip the state left by the one
    // before.
    for (const auto c : {Case{105, true}, Case{89, false}, Case{139, true}, Case{0, false}})
    {
        Kind(1, c.kind);
        EXPECT_EQ(Button(1).isVisible(), c.visible) << "kind " << c.kind;
    }
    // An empty body is the message's default, kind 0.
    Kind(2, 105);
    // The selector was shown just before, so finding it hidden proves that the empty body was
    // taken as a report and not ignored.
    m_comms.InjectBody(SlotLeaf(2, "PluginType.EnumValue"), {});
    EXPECT_FALSE(Button(2).isVisible());
}

TEST_F(MeterPanel, AClickAndAnAltClickEachSendOneCommandAndChangeNothingLocally)
{
    Count(2);
    // Gives the selector a meter plug-in kind, so the clicks go to one that is shown.
    Kind(1, 105);
    auto& button = Button(1);
    struct Case
    {
        juce::ModifierKeys mods;
        const char* command;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // Alt turns the click into a bypass command. The right button alone counts as a plain click
    // and selects.
    for (const auto& c :
         {Case{juce::ModifierKeys(left), "IsSelected.SendPressRelease"},
          Case{juce::ModifierKeys(left | juce::ModifierKeys::altModifier), "Bypass.SendPressRelease"},
          Case{juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), "IsSelected.SendPressRelease"}})
    {
        m_comms.ClearLog();
        // Only the press is sent, so the command must go out on mouse down without waiting for the
        // release.
        button.mouseDown(TestMouse::Event(button, {20.0f, 10.0f}, c.mods));
        // Comparing the whole list also catches a second command.
        EXPECT_EQ(m_comms.Commands(), juce::StringArray(SlotLeaf(1, c.command)));
        // Both flags still read false because no answer has been injected; the selector must not
        // guess the outcome of its own command.
        EXPECT_FALSE(button.IsSelected());
        EXPECT_FALSE(button.IsBypassed());
    }

    // Plays the core's answer, the one thing that may change the flags.
    m_comms.InjectBool(SlotLeaf(1, "IsSelected.BoolLedState"), true);
    m_comms.InjectBool(SlotLeaf(1, "Bypass.BoolLedState"), true);
    EXPECT_TRUE(button.IsSelected());
    EXPECT_TRUE(button.IsBypassed());
    EXPECT_FALSE(Button(0).IsSelected()) << "each selector hears only its own slot";
}

TEST_F(MeterPanel, TheStripShowsOnlyAtFullHeight)
{
    Count(1);
    // 379 is the smallest height tried that shows the strip, and one pixel less hides it. The
    // order also takes the strip from hidden to shown and back.
    for (const auto& [height, shown] : {std::pair{378, false}, std::pair{379, true}, std::pair{299, false}})
    {
        m_panel->setSize(508, height);
        EXPECT_EQ(m_panel->GetStripContainer().isVisible(), shown) << height;
        EXPECT_EQ(m_panel->GetNumSelectorButtons(), 1) << "hiding keeps the selectors";
    }
}

TEST_F(MeterPanel, TheViewContainerFillsTheWindowAndIsReplacedWhole)
{
    auto first = std::make_unique<juce::Component>();
    // Ownership moves to the panel in the next call, so a plain pointer is kept to look at the
    // component afterwards.
    auto* firstRaw = first.get();
    m_panel->SetViewContainer(std::move(first));
    // The width is what a margin of 14 on both sides leaves of the 508 panel.
    EXPECT_EQ(firstRaw->getBounds(), juce::Rectangle<int>(14, 14, 480, 272));
    EXPECT_TRUE(firstRaw->isVisible());

    // Made while the first container still exists, so the two cannot share an address and the
    // comparisons below are sound.
    auto second = std::make_unique<juce::Component>();
    auto* secondRaw = second.get();
    m_panel->SetViewContainer(std::move(second));
    EXPECT_EQ(m_panel->GetViewContainer(), secondRaw);
    EXPECT_EQ(secondRaw->getParentComponent(), m_panel.get());
    // The first container may be gone by now. The pointer is just compared with the child list and
    // not followed.
    EXPECT_EQ(m_panel->getIndexOfChildComponent(firstRaw), -1);
}

TEST_F(MeterPanel, TheNameIsCompactedToTheLabelWidthInTheButtonFont)
{
    Count(1);
    Kind(0, 139);
    // Has to be the font the selector measures with, or the widths compared here would say nothing
    // about its label.
    const auto font = TestPageContext::Styles().GetFont("latobold").withPointHeight(12.0f);
    // 112 is the selector's width of 118 less 3 on either side.
    const auto fits = [&](const juce::String& text) { return font.getStringWidthFloat(text) <= 112.0f; };

    for (const juce::String name : {"Mix Bus", "Dialogue Stem Printmaster Left Surround Overdub"})
    {
        m_comms.InjectString(SlotLeaf(0, "HostTrackName.StringDisplay"), name);
        // The full name is kept; only the display name is shortened.
        EXPECT_EQ(Button(0).GetHostTrackName(), name);
        EXPECT_TRUE(fits(Button(0).GetDisplayName())) << Button(0).GetDisplayName();
        // Holds in both directions: a name that fits must stay untouched, and one that does not
        // must be changed.
        EXPECT_EQ(Button(0).GetDisplayName() == name, fits(name)) << name;
    }
}

TEST_F(MeterPanel, SelectorAndStripColoursAsPainted)
{
    Count(1);
    Kind(0, 105);
    auto& button = Button(0);
    const auto set = [&](const char* leaf, bool on) { m_comms.InjectBool(SlotLeaf(0, leaf), on); };

    struct Case
    {
        const char* what;
        bool selected, trackSelected, bypassed, hover;
        juce::uint32 background;
        juce::uint32 edge; // the pixel at (0, 14): the frame's side, or the selected outline
    };
    // The outline follows the selected flag alone. The background lights up with the selected
    // track, so a selector chosen on another track keeps the normal background and shows just its
    // outline.
    for (const auto& c : {
             Case{"normal", false, false, false, false, 0xff080808, 0xff333333},
             Case{"bypassed", false, false, true, false, 0xff1d1d1e, 0xff333333},
             Case{"track-selected", false, true, false, false, 0xff3a3b3c, 0xff333333},
             Case{"selected on the selected track", true, true, false, false, 0xff3a465b, 0xff19aada},
             Case{"selected elsewhere", true, false, false, false, 0xff080808, 0xff19aada},
             Case{"bypassed on the selected track", false, true, true, false, 0xff292a2a, 0xff333333},
             Case{"hover", false, false, false, true, 0xff1e1e1e, 0xff333333},
         })
    {
        set("IsSelected.BoolLedState", c.selected);
        set("IsTrackSelected.BoolLedState", c.trackSelected);
        set("Bypass.BoolLedState", c.bypassed);
        // One button serves all rows, so the rows without hover send an exit to clear what an
        // earlier row may have left.
        if (c.hover)
            button.mouseEnter(TestMouse::Event(button, {5.0f, 5.0f}));
        else
            button.mouseExit(TestMouse::Event(button, {-5.0f, -5.0f}));

        const auto image = ComponentImage::Render(button);
        // No name has been injected in this test, so no caption can cover the sampled pixel.
        EXPECT_EQ(image.getPixelAt(59, 21).getARGB(), c.background) << c.what;
        EXPECT_EQ(image.getPixelAt(0, 14).getARGB(), c.edge) << c.what;
        // The colour function must agree with the painted pixel, so a mismatch shows which of the
        // two is off.
        EXPECT_EQ(
            MeterSelectorButton::BackgroundColour(c.selected, c.trackSelected, c.bypassed, c.hover).getARGB(),
            c.background)
            << c.what;
    }

    // The shared frame: two dark rows on top, two light at the bottom, a one-pixel side around the inside.
    const auto& frame = m_panel->GetFramePicture();
    for (const auto& [x, y, colour] :
         {std::tuple{0, 0, 0xff101011u}, std::tuple{0, 1, 0xff101011u}, std::tuple{0, 27, 0xff676768u},
          std::tuple{0, 14, 0xff333333u}, std::tuple{1, 1, 0xff171717u}, std::tuple{116, 26, 0xff171717u}})
        EXPECT_EQ(frame.getPixelAt(x, y).getARGB(), colour) << x << ", " << y;

    // Every socket of the strip: border ring and inside, seen where no selector is shown.
    const auto& strip = m_panel->GetStripImage();
    // The strip image holds the sockets alone, so slot 0 can be sampled too although its selector
    // is shown. Eight is the number of places in the grid.
    for (int slot = 0; slot < 8; ++slot)
    {
        const auto b = MeterPluginPanel::SelectorBounds(slot);
        // One pixel in from the left edge at mid-height is on the border ring; the centre is
        // inside it.
        EXPECT_EQ(strip.getPixelAt(b.getX() + 1, b.getCentreY()).getARGB(), 0xff383d3fu) << slot;
        EXPECT_EQ(strip.getPixelAt(b.getCentreX(), b.getCentreY()).getARGB(), 0xff1d1d1eu) << slot;
    }
}

TEST_F(MeterPanel, TheNameIsDrawnInTheColourOfTheBypassState)
{
    Count(1);
    Kind(0, 105);
    // Wide letters with thick strokes leave pixels fully covered by the text colour, which the
    // exact comparison below needs.
    m_comms.InjectString(SlotLeaf(0, "HostTrackName.StringDisplay"), "MMMM");
    const auto countPixels = [&](juce::uint32 colour)
    {
        const auto image = ComponentImage::Render(Button(0));
        int n = 0;
        // Stays 3 pixels inside the edge, so the frame and outline are not counted.
        for (int y = 3; y < 25; ++y)
            for (int x = 3; x < 115; ++x)
                n += image.getPixelAt(x, y).getARGB() == colour ? 1 : 0;
        return n;
    };
    // Ends on false again, so the way back from bypassed is tested as well.
    for (const auto bypassed : {false, true, false})
    {
        m_comms.InjectBool(SlotLeaf(0, "Bypass.BoolLedState"), bypassed);
        EXPECT_EQ(countPixels(0xffbac6dc) > 0, !bypassed) << bypassed;
        EXPECT_EQ(countPixels(0xff4d4d4e) > 0, bypassed) << bypassed;
    }
}

TEST_F(MeterPanel, TheStripPaintsAsItsSelectorsDoAndShowsEveryChange)
{
    const auto flag = [&](int slot, const char* leaf, bool on)
    { m_comms.InjectBool(SlotLeaf(slot, leaf), on); };
    const auto name = [&](int slot, const char* text)
    { m_comms.InjectString(SlotLeaf(slot, "HostTrackName.StringDisplay"), text); };
    const auto hover = [&](int slot, bool over)
    {
        auto& button = Button(slot);
        if (over)
            button.mouseEnter(TestMouse::Event(button, {5.0f, 5.0f}));
        else
            button.mouseExit(TestMouse::Event(button, {-5.0f, -5.0f}));
    };

    struct Step
    {
        const char* what;
        // Run later, in the loop below, so the actions may capture the helpers by reference: those
        // live until the test ends.
        std::function<void()> apply;
    };
    // The steps build on one another, and each alters the strip in another way. A kept picture
    // that misses one kind of change would still show the state of the step before.
    const Step steps[] = {
        {"normal, selected, bypassed on the selected track, hovered, bypassed, nameless selected elsewhere, "
         "a hidden selector and an empty socket",
         [&]
         {
             Count(7);
             const char* names[] = {"Drum Bus", "Mix Bus", "Lead Vocal", "Dialogue Stem Printmaster Left",
                                    "Bass DI",  "",        "Strings"};
             // Even slots get kind 105 and odd ones 139, which both show; slot 6 gets 89 and stays
             // hidden. Slot 5 has an empty name and is sent none, and the eighth socket has no
             // selector at all.
             for (int i = 0; i < 7; ++i)
             {
                 Kind(i, i == 6 ? 89 : (i % 2 == 0 ? 105 : 139));
                 if (*names[i] != 0)
                     name(i, names[i]);
             }
             flag(1, "IsSelected.BoolLedState", true);
             flag(1, "IsTrackSelected.BoolLedState", true);
             flag(2, "IsTrackSelected.BoolLedState", true);
             flag(2, "Bypass.BoolLedState", true);
             hover(3, true);
             flag(4, "Bypass.BoolLedState", true);
             flag(5, "IsSelected.BoolLedState", true);
         }},
        {"the mouse moves to another selector",
         [&]
         {
             // The exit comes before the enter, so no two selectors are hovered at once.
             hover(3, false);
             hover(0, true);
         }},
        {"the selection moves",
         [&]
         {
             flag(1, "IsSelected.BoolLedState", false);
             flag(4, "IsSelected.BoolLedState", true);
         }},
        {"a selector is bypassed", [&] { flag(0, "Bypass.BoolLedState", true); }},
        {"a track is renamed", [&] { name(2, "Overheads"); }},
        {"an instance turns out not to be a meter plug-in", [&] { Kind(3, 0); }},
        {"an eighth instance comes",
         [&]
         {
             // The new selector starts hidden, so the picture has to change when its kind arrives
             // and again with its name.
             Count(8);
             Kind(7, 105);
             name(7, "Printmaster");
         }},
        {"all but two instances go", [&] { Count(2); }},
        {"a selector changes while the strip is hidden",
         [&]
         {
             // The strip is hidden while the selector changes, so the picture must be brought up
             // to date by the time it shows again.
             m_panel->setSize(508, MeterPluginPanel::kReducedHeight);
             flag(0, "IsSelected.BoolLedState", true);
             m_panel->setSize(508, MeterPluginPanel::kFullHeight);
         }},
    };

    // The empty strip is what the first step is compared with.
    auto previous = PaintedStrip(*m_panel).createCopy();
    for (const auto& step : steps)
    {
        step.apply();
        const auto painted = PaintedStrip(*m_panel);
        // Compares the kept picture with one painted afresh from the selectors, so a stale area
        // shows up as a difference.
        EXPECT_TRUE(ComponentImage::Same(painted, StripPaintedPerSelector(*m_panel))) << step.what;
        // Without this a step with no visible effect would pass, as both pictures could agree on
        // the old state.
        EXPECT_FALSE(ComponentImage::Same(painted, previous)) << step.what << ": the change must show";
        previous = painted.createCopy();
    }
}
