/*
 * Checks the full fader section and its minimised row on a test host, for different plug-in kinds.
 * A section is built, registers its children and then gets its kind by injection; the kind decides
 * positions, fonts and colours. A mixer-wide setting switches between the plug-in look and the DAW
 * look, and the slot's bypass, width validity and selection change colours, the pan position and
 * the scrolled view. Sections that registered their children deregister them before they are
 * destroyed, and the last test counts what remains after that.
 */
#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

using namespace StripTest;

namespace
{
// Sits on the mixer and not on a slot, so one injection reaches every section that listens to it.
const juce::String kLevelsToPlugins = kMixer + ".PanAndFaderLevelSetToPlugins.BoolLedState";

struct FaderSectionsTest : ::testing::Test
{
    RecordingCommsManager comms;
    // Built on comms and handed to the sections by address, so it is declared after the one and
    // outlives the others.
    TestStripHost host{comms};

    // The layout tests compare typeface names, so the fonts are loaded before a section is built.
    void SetUp() override { LoadStripFonts(); }

    /** A fader assembly of a kind, registered, with every control valid. */
    std::unique_ptr<ChannelFaderAssembly> Assembly(int kind, int index = 0)
    {
        // The children are registered before the kind and the validities are injected, so that
        // these arrive as updates. The caller has to call DeregisterChildren before letting go of
        // the result.
        auto assembly = std::make_unique<ChannelFaderAssembly>(kMixer, index, &host);
        assembly->RegisterChildren();
        InjectKind(comms, index, kind);
        InjectAllValid(comms);
        return assembly;
    }

    std::unique_ptr<ChannelOutputMinimised> Minimised(int kind, int index = 0)
    {
        auto row = std::make_unique<ChannelOutputMinimised>(kMixer, index, &host);
        row->RegisterChildren();
        InjectKind(comms, index, kind);
        return row;
    }

    // Picks the colour the text would be drawn in: the bypassed one if the look is bypassed or the
    // caller asks for it, else the label's own. A slider with another look gives a default,
    // transparent colour, which fails the comparison instead of dereferencing null.
    juce::Colour TextColourOf(VantorTextSlider& text, bool bypassedLook = false)
    {
        auto* look = dynamic_cast<VantorTextSliderLookAndFeel*>(&text.getLookAndFeel());
        if (look == nullptr)
            return {};
        return (bypassedLook || look->m_isBypassed) ? look->m_bypassedTextColour
                                                    : look->findColour(juce::Label::textColourId);
    }
};
} // namespace

TEST_F(FaderSectionsTest, EachSectionRegistersTheLevelsSettingOnce)
{
    ChannelFaderAssembly assembly(kMixer, 0, &host);
    ChannelOutputMinimised row(kMixer, 0, &host);
    // Counted right after construction, without RegisterChildren, so the registration is the
    // constructor's own work.
    EXPECT_EQ(comms.CountRegistrations(&assembly, kLevelsToPlugins), 1);
    EXPECT_EQ(comms.CountRegistrations(&row, kLevelsToPlugins), 1);
}

TEST_F(FaderSectionsTest, FaderAssemblyLayoutByKind)
{
    struct Case
    {
        int kind;
        juce::Point<int> cap;
        int trimX, levelX;
        juce::Rectangle<int> grab;
        // One y serves both knobs, as width and pan stand in one row; panX is the pan position
        // beside a visible width knob.
        int widthY, panX;
        const char* font;
    };
    // Kind 151 is the one row with its own grab area; the others share {11, 7, 27, 64} even where
    // the cap sits elsewhere.
    const Case cases[] = {
        {89, {43, 53}, 8, 60, {11, 7, 27, 64}, 7, 59, "latobold"},
        {104, {44, 53}, 10, 58, {11, 7, 27, 64}, 7, 59, "synchro"},
        {113, {44, 53}, 10, 58, {11, 7, 27, 64}, 7, 59, "synchro"},
        {120, {44, 53}, 10, 58, {11, 7, 27, 64}, 7, 59, "latobold"},
        {142, {38, 54}, 7, 61, {11, 7, 27, 64}, 6, 63, "synchro"},
        {151, {40, 56}, 7, 61, {13, 1, 32, 48}, 6, 63, "synchro"},
        {148, {0, 0}, 10, 58, {11, 7, 27, 64}, 7, 59, "latobold"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto assembly = Assembly(c.kind);
        EXPECT_EQ(assembly->getBounds().getWidth(), 107);
        EXPECT_EQ(assembly->getHeight(), 306);
        EXPECT_EQ(assembly->GetFader()->getPosition(), c.cap);
        EXPECT_EQ(assembly->GetFader()->m_capHitArea, c.grab);
        EXPECT_EQ(assembly->GetOutputTrimText()->getPosition(), juce::Point<int>(c.trimX, 282));
        EXPECT_EQ(assembly->GetFaderLevelText()->getPosition(), juce::Point<int>(c.levelX, 282));
        EXPECT_EQ(assembly->GetWidthKnob()->getPosition(), juce::Point<int>(8, c.widthY));
        EXPECT_EQ(assembly->GetPanKnob()->getPosition(), juce::Point<int>(c.panX, c.widthY));
        // Names are compared, so the size of 12 given to GetStyleFont has no effect on the result.
        EXPECT_EQ(assembly->GetFontForPluginType((ChannelStripSection::Kind)c.kind).getTypefaceName(),
                  assembly->GetStyleFont(c.font, 12.0f).getTypefaceName());
        EXPECT_EQ(assembly->GetLegendBox()->isVisible(), c.kind == 120);
        // Checked for the hidden box too: its bounds do not depend on the kind, just its
        // visibility does.
        EXPECT_EQ(assembly->GetLegendBox()->getBounds(), juce::Rectangle<int>(8, 264, 39, 18));
        assembly->DeregisterChildren();
    }
}

TEST_F(FaderSectionsTest, OutputTrimColoursByKindAndBypass)
{
    // Colours are ARGB. Kind 151 alone is translucent, with alpha 0xCC, 204 of 255; kinds 89 and
    // 148 share one colour.
    const std::pair<int, juce::uint32> cases[] = {{89, 0xFF53A88E},  {104, 0xFFFFBBA0}, {113, 0xFF28C356},
                                                  {120, 0xFF49BCFF}, {142, 0xFF22A470}, {151, 0xCCFFFFFF},
                                                  {148, 0xFF53A88E}};
    for (const auto& [kind, colour] : cases)
    {
        SCOPED_TRACE(kind);
        auto assembly = Assembly(kind);
        EXPECT_EQ(TextColourOf(*assembly->GetOutputTrimText()).getARGB(), colour);
        // The level text has the same colour for these kinds, unlike the trim text above.
        EXPECT_EQ(TextColourOf(*assembly->GetFaderLevelText()).getARGB(), 0xFF8899A3u);
        comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", true);
        EXPECT_EQ(TextColourOf(*assembly->GetFaderLevelText()).getARGB(), 0xFF68757Du);
        EXPECT_TRUE(assembly->GetOutputTrimLook().m_isBypassed);
        assembly->DeregisterChildren();
    }
}

TEST_F(FaderSectionsTest, DuvavevuSwitchesToTheDawLookAndBack)
{
    auto assembly = Assembly(151);
    auto* pan = assembly->GetPanKnob();
    // Kept for the comparison after the switch: JUCE images are equal when they share the same
    // pixel data, so a changed picture is seen without looking at pixels.
    const auto pluginCap = assembly->GetFader()->m_knobCapImage;

    // Empties the log after the set-up, so that the subscription lists at the end cover nothing
    // but the flips.
    comms.ClearLog();
    comms.InjectBody(kLevelsToPlugins, {}); // empty: false, levels go to the DAW
    EXPECT_FALSE(assembly->AreLevelsSetToPlugins());
    EXPECT_EQ(assembly->GetFader()->getPosition(), juce::Point<int>(43, 53));
    EXPECT_EQ(assembly->GetFader()->m_capHitArea, juce::Rectangle<int>(11, 7, 27, 64));
    EXPECT_FALSE(assembly->GetFader()->m_knobCapImage == pluginCap);
    EXPECT_EQ(pan->getX(), 61);
    EXPECT_EQ(TextColourOf(*assembly->GetFaderLevelText()).getARGB(), 0xFFD8D8D8u);
    // The pan pictures sit 2 pixels further right.
    auto& pictures = pan->m_additionalComponents[Vantor::ZelProperties::PerDuvavevu32CChannelStripPlugin];
    ASSERT_FALSE(pictures.isEmpty());
    // 61 + 2 - 3 is 60, and in the plug-in look 63 - 3 is 60 as well: the knob moves 2 to the
    // left, the offset grows by 2, and the picture stays in place.
    EXPECT_EQ(pictures[0].component->getX(), 61 + 2 - 3);

    // Bypass leaves the DAW look alone.
    comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", true);
    EXPECT_EQ(TextColourOf(*assembly->GetFaderLevelText()).getARGB(), 0xFFD8D8D8u);

    comms.InjectBool(kLevelsToPlugins, false); // the same value again changes nothing
    EXPECT_EQ(pan->getX(), 61);
    comms.InjectBool(kLevelsToPlugins, true);
    EXPECT_EQ(assembly->GetFader()->getPosition(), juce::Point<int>(40, 56));
    EXPECT_EQ(pan->getX(), 63);
    EXPECT_EQ(pictures[0].component->getX(), 63 - 3);

    // The pictures and legends that travel with the knobs move with them and keep following
    // their leaves: the flips neither left nor joined any leaf at the core.
    EXPECT_TRUE(comms.Unsubscribed().isEmpty()) << comms.Unsubscribed().joinIntoString(", ");
    EXPECT_TRUE(comms.Subscribed().isEmpty()) << comms.Subscribed().joinIntoString(", ");
    // CountRegistrations needs the listener, while the list holds plain components, hence the
    // cast.
    auto* picture = dynamic_cast<PacketListener*>(pictures[0].component);
    ASSERT_NE(picture, nullptr);
    // Exactly one: moving the picture there and back neither lost its registration nor added a
    // second.
    EXPECT_EQ(comms.CountRegistrations(picture, Slot(0) + ".Pan.OutputValid"), 1);
    assembly->DeregisterChildren();
}

TEST_F(FaderSectionsTest, PanMovesBesideOrAloneAsTheWidthKnobShowsOrHides)
{
    auto assembly = Assembly(89);
    // Validity 1 hides the width knob and pan moves to 33 to stand alone; 2 shows the knob again
    // and sends pan back to 59, its place in the layout table for kind 89.
    comms.InjectValidity(Slot(0) + ".Width.OutputValid", 1);
    EXPECT_FALSE(assembly->GetWidthKnob()->isVisible());
    EXPECT_EQ(assembly->GetPanKnob()->getX(), 33);
    comms.InjectValidity(Slot(0) + ".Width.OutputValid", 2);
    EXPECT_EQ(assembly->GetPanKnob()->getX(), 59);
    assembly->DeregisterChildren();
}

TEST_F(FaderSectionsTest, SelectingScrollsTheStripIntoViewWhenFollowing)
{
    juce::Viewport viewport;
    juce::Component content;
    // 24 strips of 107 are 2568 wide, against a view of 321, or three strips, so there is room to
    // scroll both ways.
    content.setSize(107 * 24, 300);
    viewport.setViewedComponent(&content, false);
    viewport.setScrollBarsShown(false, false);
    viewport.setSize(321, 300);
    host.m_viewport = &viewport;

    auto assembly = Assembly(89, 5); // x 535, beyond the view
    comms.InjectBool(Slot(5) + ".IsSelected.BoolLedState", true);
    EXPECT_EQ(host.m_selectedStripX, 535);
    // Scrolls no further than needed: 535 + 107 - 321 is 321, which puts the strip's right edge at
    // the view's right edge.
    EXPECT_EQ(viewport.getViewPositionX(), 535 + 107 - 321);

    // In view: nothing moves. To the left of the view: its left edge is shown.
    comms.InjectBool(Slot(5) + ".IsSelected.BoolLedState", true);
    EXPECT_EQ(viewport.getViewPositionX(), 321);
    // The view now spans 1000 to 1321, with the strip at 535 to its left.
    viewport.setViewPosition(1000, 0);
    assembly->SetSelected(true);
    EXPECT_EQ(viewport.getViewPositionX(), 535);

    // Not following: the view stays.
    host.m_following = false;
    // The view spans 0 to 321, so the strip is out of sight and would be scrolled to if the host
    // were following.
    viewport.setViewPosition(0, 0);
    assembly->SetSelected(true);
    EXPECT_EQ(viewport.getViewPositionX(), 0);

    // No viewport, or one with no width yet: nothing to scroll, nothing breaks.
    host.m_following = true;
    viewport.setSize(0, 300);
    assembly->SetSelected(true);
    host.m_viewport = nullptr;
    assembly->SetSelected(true);
    EXPECT_EQ(host.m_selectedStripX, 535);
    assembly->DeregisterChildren();
}

TEST_F(FaderSectionsTest, MinimisedRowLayoutByKind)
{
    struct Case
    {
        int kind;
        juce::Point<int> solo, cut, text;
        const char* font;
    };
    // For kind 113 solo and cut are expected at the same point, {0, 2}, and the solo button is 48
    // wide. The text field has a fixed size of 39 by 16, so the table gives just its corner.
    const Case cases[] = {
        {89, {0, 3}, {25, 3}, {60, 6}, "latobold"},  {104, {0, 3}, {21, 3}, {58, 6}, "synchro"},
        {113, {0, 2}, {0, 2}, {58, 6}, "synchro"},   {120, {0, 2}, {25, 2}, {60, 6}, "latobold"},
        {142, {-1, 1}, {22, 1}, {62, 5}, "synchro"}, {151, {-2, 1}, {21, 1}, {62, 5}, "synchro"},
        {148, {0, 0}, {0, 0}, {58, 6}, "latobold"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto row = Minimised(c.kind);
        EXPECT_EQ(row->getWidth(), 107);
        EXPECT_EQ(row->getHeight(), 28);
        EXPECT_EQ(row->GetSolo()->getPosition(), c.solo);
        EXPECT_EQ(row->GetCut()->getPosition(), c.cut);
        EXPECT_EQ(row->GetFaderLevelText()->getBounds(), juce::Rectangle<int>(c.text.x, c.text.y, 39, 16));
        EXPECT_EQ(row->GetFaderLevelText()->GetValueLabel().getFont().getTypefaceName(),
                  row->GetStyleFont(c.font, 12.0f).getTypefaceName());
        if (c.kind == 113)
        {
            EXPECT_EQ(row->GetSolo()->getWidth(), 48);
        }
        row->DeregisterChildren();
    }
}

TEST_F(FaderSectionsTest, MinimisedRowColoursFollowLevelsAndBypass)
{
    auto row = Minimised(89);
    // Saved to show further down that level and bypass changes recolour the text without swapping
    // the button's picture.
    const auto soloPicture = row->GetSolo()->GetImage(VantorImageButton::ImageState(0));
    comms.InjectBool(kLevelsToPlugins, false);
    EXPECT_EQ(TextColourOf(*row->GetFaderLevelText()).getARGB(), 0xFFD8D8D8u);
    comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", true);
    EXPECT_EQ(TextColourOf(*row->GetFaderLevelText()).getARGB(), 0xFFD8D8D8u);
    comms.InjectBool(kLevelsToPlugins, true);
    // No new bypass message comes here: the bypass received during the DAW look was remembered and
    // shows once the levels go back to the plug-ins.
    EXPECT_EQ(TextColourOf(*row->GetFaderLevelText()).getARGB(), 0xFF68757Du);
    EXPECT_TRUE(row->GetSolo()->GetImage(VantorImageButton::ImageState(0)) == soloPicture);
    row->DeregisterChildren();
}

TEST_F(FaderSectionsTest, FourStripsWithTooltipsLeaveNothingBehind)
{
    // A second host, this one with tooltips. It is declared before the sections that point to it,
    // so it outlives them even if the test ends early.
    auto shown = std::make_unique<TestStripHost>(comms, true);
    std::vector<std::unique_ptr<ChannelStripSection>> sections;
    for (int index = 0; index < 4; ++index)
    {
        sections.push_back(std::make_unique<ChannelOutputMinimised>(kMixer, index, shown.get()));
        sections.push_back(std::make_unique<ChannelFaderAssembly>(kMixer, index, shown.get()));
    }
    for (auto& section : sections)
    {
        section->RegisterChildren();
        section->AttachTooltips();
    }
    // Gives the strips four different kinds, 89 to 92.
    for (int index = 0; index < 4; ++index)
        InjectKind(comms, index, 89 + index);
    for (auto& section : sections)
        section->MakeWaitingPopovers();
    // Three popovers per strip make 12; one context menu for each of the two sections per strip
    // makes 8.
    EXPECT_EQ(shown->m_tooltips->GetValuePopovers().size(), 4 * 3);
    EXPECT_EQ(shown->m_tooltips->GetContextMenus().size(), 8);

    for (auto& section : sections)
        section->DeregisterChildren();
    sections.clear();
    EXPECT_EQ(shown->m_tooltips->GetValuePopovers().size(), 0);
    EXPECT_EQ(shown->m_tooltips->GetContextMenus().size(), 0);
    // The host goes after the sections, and then the list of registrations must be empty; what is
    // left is printed by name.
    shown.reset();
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
