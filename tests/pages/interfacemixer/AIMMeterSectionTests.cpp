/*
 * Tests the meter section of a mixer strip: the rows of switches, the level bars and the rules
 * that hide them, the gain reduction meter, the help texts and the painted captions. Make stores
 * the strip's path in `strip`, and Show, Slots and the injected messages go through it to the
 * section made last. Make also registers the section, so a test that looks for leftover
 * registrations has to deregister it itself. A test that needs a switch shown calls Show, since
 * visibility comes from the core. Where a test builds one section after another, it drops the old
 * one and empties the tooltip manager in between.
 */
#include "AIMMeterSection.h"
#include "FontNames.h"
#include "GlyphRecorder.h"
#include "SectionTestFixture.h"
#include "TestMouse.h"

using namespace AIMGUIConstants;

namespace
{
struct MeterSectionTest : SectionFixture, ::testing::Test
{
    // The section is registered before it joins the root and gets its bounds. The width is fixed
    // at 100, which the x positions in the layout test rest on; the height can be cut to squeeze
    // the rows.
    std::unique_ptr<AIMMeterSection> Make(AudioInterfaceType model, StripType kind, int number,
                                          int height = 300)
    {
        strip = juce::String("DataRoot.Page.Strip") + juce::String(number);
        auto section = std::make_unique<AIMMeterSection>(context, VantorOrvoVmPath(strip), tooltips, model,
                                                         kind, number);
        section->RegisterChildren();
        root.addAndMakeVisible(*section);
        section->setBounds(0, 0, 100, height);
        return section;
    }

    /** The core shows the switch (and enables it). */
    void Show(const char* leaf)
    {
        // The value 2 on OutputValid makes the switch visible and on InputValid enables it.
        // Sending 1 on OutputValid later hides it again, as the layout test does with the right
        // polarity switch.
        comms.InjectValidity(strip + ".MeterSection." + leaf + ".OutputValid", 2);
        comms.InjectValidity(strip + ".MeterSection." + leaf + ".InputValid", 2);
    }

    // Sends the list of meter slots, one bar for each: {1, 2} gives two bars and an empty list
    // gives none.
    void Slots(std::initializer_list<int> slots, const char* leaf = "LevelMeter.MeterSlots")
    {
        Vantor::ZelProperties::ZelPropertyIntArray message;
        for (auto slot : slots)
            message.add_m_value(slot);
        comms.Inject(strip + ".MeterSection." + leaf, message);
    }

    // Counts the bars by their own visible flag. In JUCE that flag does not depend on the parents,
    // so this sees the rules applied to each bar even if the meter around them were hidden.
    int ShownBars(AIMMeterSection& section)
    {
        int shown = 0;
        for (int i = 0; i < section.GetLevelMeter().GetNumMeters(); ++i)
            shown += section.GetLevelMeter().GetMeter(i)->isVisible() ? 1 : 0;
        return shown;
    }

    juce::String strip;
};
} // namespace

TEST_F(MeterSectionTest, LaysTheSwitchesOutFromTheBottomByKindAndModel)
{
    {
        auto section = Make(Mistral, DigitalInput, 1);
        for (auto* leaf :
             {"PolaritySwitch", "PolarityRightSwitch", "HighPassFilterSwitch", "PhantomPowerSwitch"})
            Show(leaf);
        EXPECT_EQ(section->GetPolarity()->getWidth(), 20) << "the left half while the right leg shows";
        // The right half covers x 79 to 99, one pixel short of the section's right edge.
        EXPECT_EQ(section->GetPolarityRight()->getBounds().getX(), 79);
        EXPECT_EQ(section->GetPolarityRight()->getWidth(), 20);
        EXPECT_EQ(section->GetPolarity()->getY(), section->GetPolarityRight()->getY());
        EXPECT_EQ(section->GetPolarity()->getY(), section->GetHighPass()->getY() + 20)
            << "rows climb from the bottom";
        // Hiding the right leg has to lay the rows out again, as the remaining switch grows from
        // 20 to 40 pixels.
        comms.InjectValidity(strip + ".MeterSection.PolarityRightSwitch.OutputValid", 1);
        EXPECT_EQ(section->GetPolarity()->getWidth(), 40) << "the full picture again";
        section.reset();
        tooltips.DeleteAllPopovers();
    }
    {
        auto brisa = Make(Brisa, AnalogueInput, 1);
        ASSERT_NE(brisa->GetInstrumentIndicator(), nullptr);
        EXPECT_EQ(brisa->GetInstrument(), nullptr);
        // On Brisa the first input has an indicator in place of a switch. It takes the top left
        // corner of the phantom switch and a size of its own, 35 by 38, half of the 70 by 76
        // listed for its picture.
        EXPECT_EQ(brisa->GetInstrumentIndicator()->getBounds(),
                  brisa->GetPhantom()->getBounds().withSize(35, 38));
        brisa.reset();
        tooltips.DeleteAllPopovers();
        // Strip 3 has neither the switch nor the indicator, though the model and the kind are ones
        // that give strip 1 an instrument input.
        auto third = Make(Mistral, AnalogueInput, 3);
        EXPECT_EQ(third->GetInstrument(), nullptr);
        EXPECT_EQ(third->GetInstrumentIndicator(), nullptr);
        third.reset();
        tooltips.DeleteAllPopovers();
    }
    {
        auto talkback = Make(Mistral, TalkbackChan, 1);
        ASSERT_NE(talkback->GetCompressionMeter(), nullptr);
        // The meter starts level with the phantom switch. Its 11 by 88 is half of one frame of the
        // dots picture, which is 726 / 33 = 22 wide and 176 high.
        EXPECT_EQ(talkback->GetCompressionMeter()->getBounds(),
                  juce::Rectangle<int>(41, talkback->GetPhantom()->getY(), 11, 88));
        // The gain reduction shows by magnitude over 0..15 dB, frames chosen by rounding.
        auto& gr = *talkback->GetCompressionMeter();
        // With 33 frames the index is the value times 32 / 15, rounded: 7.5 gives 16 and 15 gives
        // 32. The first step lies between 0.2, which gives 0.43 and so frame 0, and 0.3, which
        // gives 0.64 and so frame 1.
        EXPECT_EQ(gr.GetFrameIndex(7.5f), 16);
        EXPECT_EQ(gr.GetFrameIndex(15.0f), 32);
        EXPECT_EQ(gr.GetFrameIndex(0.2f), 0);
        EXPECT_EQ(gr.GetFrameIndex(0.3f), 1);
        talkback.reset();
        tooltips.DeleteAllPopovers();
        auto brisaTalkback = Make(Brisa, TalkbackChan, 1);
        EXPECT_EQ(brisaTalkback->GetCompressionMeter(), nullptr);
        brisaTalkback.reset();
        tooltips.DeleteAllPopovers();
    }
    {
        // Too short for its rows: the rows stop at the name band, never above it.
        auto shortSection = Make(Mistral, AnalogueInput, 1, 30);
        // All three switches end up at y 14, one over the other, because the limit applies to each
        // row and the rows are not spread out again.
        for (auto* switchButton :
             {shortSection->GetLine(), shortSection->GetPhantom(), shortSection->GetHighPass()})
            EXPECT_EQ(switchButton->getY(), 14);
    }
}

TEST_F(MeterSectionTest, TheGainReductionCaptionUnderTheTalkbackMeterIsPaintedWhole)
{
    auto talkback = Make(Mistral, TalkbackChan, 1);
    const auto meter = talkback->GetCompressionMeter()->getBounds();
    std::vector<int> caption;
    juce::Font font;
    // Keeps only the glyphs that lie wholly within the 12.5 pixels below the meter. A caption that
    // is cut off, shortened or moved away leaves a different list of glyph numbers, or an empty
    // one, and fails the comparison at the end.
    for (const auto& glyph : GlyphRecorder::Paint(*talkback))
        if (glyph.bounds.getY() >= (float)meter.getBottom() &&
            glyph.bounds.getBottom() <= (float)meter.getBottom() + 12.5f)
        {
            caption.push_back(glyph.number);
            font = glyph.font;
            EXPECT_GE(glyph.bounds.getX(), 0.0f);
            EXPECT_LE(glyph.bounds.getRight(), (float)talkback->GetPhantom()->getX())
                << "clear of the switches";
        }
    // The expected numbers are looked up in the font the caption was painted with, since glyph
    // numbers differ from one typeface to another.
    EXPECT_EQ(caption, GlyphRecorder::GlyphsOf("GR", font));
}

TEST_F(MeterSectionTest, TheMeterAppearsWithItsSlotsAndItsBarsFollowStereoAndTalkbackAfterEverySlotChange)
{
    auto odd = Make(Brisa, AnalogueInput, 1);
    // Until slots arrive the meter has no width, so the first slot message has to cause a new
    // layout.
    EXPECT_EQ(odd->GetLevelMeter().getWidth(), 0);
    Slots({1, 2});
    EXPECT_EQ(odd->GetLevelMeter().getWidth(), 40);
    EXPECT_EQ(odd->GetLevelMeter().getBounds().getTopLeft(), juce::Point<int>(8, 16));
    comms.InjectBool(strip + ".Stereo.BoolLedState", true);
    EXPECT_EQ(ShownBars(*odd), 2) << "the odd strip of a pair keeps its bars";
    odd.reset();
    tooltips.DeleteAllPopovers();

    auto even = Make(Brisa, AnalogueInput, 2);
    Slots({3});
    // On an even strip the stereo state hides the bars, where the odd strip above kept its two.
    comms.InjectBool(strip + ".Stereo.BoolLedState", true);
    EXPECT_EQ(ShownBars(*even), 0);
    Slots({5, 6});
    EXPECT_EQ(ShownBars(*even), 0) << "a slot change must not bring back bars the stereo rule hides";
    // Ending the stereo state shows two bars, those of the latest slots {5, 6}, and not the single
    // one that was there when the bars were hidden.
    comms.InjectBool(strip + ".Stereo.BoolLedState", false);
    EXPECT_EQ(ShownBars(*even), 2);
    Slots({});
    EXPECT_EQ(ShownBars(*even), 0);
    even.reset();
    tooltips.DeleteAllPopovers();

    auto talkback = Make(Brisa, TalkbackChan, 1);
    Slots({9});
    comms.InjectBool(strip + ".Talkback.BoolLedState", false);
    EXPECT_EQ(ShownBars(*talkback), 0);
    // New slots while talkback is off must be remembered but stay hidden; the one bar counted at
    // the end belongs to this message.
    Slots({10});
    EXPECT_EQ(ShownBars(*talkback), 0) << "talkback off hides the bars whatever the slots";
    comms.InjectBool(strip + ".Stereo.BoolLedState", true);
    comms.InjectBool(strip + ".Talkback.BoolLedState", true);
    EXPECT_EQ(ShownBars(*talkback), 1) << "the talkback strip ignores the stereo rule";

    // After the log is cleared, a press on the meter must send exactly these two commands,
    // overloads before peak holds. The arrays are compared in order, so swapping them fails.
    comms.ClearLog();
    TestMouse::Press(talkback->GetLevelMeter());
    juce::StringArray cleared;
    cleared.add(strip + ".MeterSection.LevelMeter.ClearAllOverloads.SendPressRelease");
    cleared.add(strip + ".MeterSection.LevelMeter.ClearAllPeakHolds.SendPressRelease");
    EXPECT_EQ(comms.Commands(), cleared);
}

TEST_F(MeterSectionTest, HelpPopoversExistPerKindAndModelAndFollowTheName)
{
    struct Row
    {
        AudioInterfaceType model;
        StripType kind;
        std::vector<const char*> titles;
    };
    // The titles are listed in the order in which the popovers are created, and the comparison is
    // sensitive to that order and to capitals. No switch is shown in this test, so the popovers
    // have to exist for switches the core has not made visible yet.
    const std::vector<Row> rows{
        {Brisa, TalkbackChan, {"+48V PHANTOM POWER", "LINE LEVEL INPUT"}},
        {Mistral,
         TalkbackChan,
         {"+48V PHANTOM POWER", "LINE LEVEL INPUT", "MIX ROUTES OFF", "LMC", "MIC GAIN"}},
        {Mistral,
         DigitalInput,
         {"+48V PHANTOM POWER", "LINE LEVEL INPUT", "MIX ROUTES OFF", "POLARITY", "POLARITY RIGHT"}},
        {Brisa, DigitalInput, {"+48V PHANTOM POWER", "LINE LEVEL INPUT", "POLARITY", "POLARITY RIGHT"}},
        {Mistral,
         AnalogueInput,
         {"+48V PHANTOM POWER", "LINE LEVEL INPUT", "MIX ROUTES OFF", "INSTRUMENT INPUT", "HIGH PASS FILTER",
          "Heritage", "POLARITY", "POLARITY RIGHT"}},
        {Brisa,
         PlaybackReturn,
         {"+48V PHANTOM POWER", "LINE LEVEL INPUT", "DIRECT TO BUS", "POLARITY", "POLARITY RIGHT"}},
    };
    for (const auto& row : rows)
    {
        auto section = Make(row.model, row.kind, 1);
        juce::StringArray titles;
        for (auto* popover : tooltips.GetHelpPopovers())
            titles.add(HelpOf(&popover->GetAnchor())[0]);
        juce::StringArray expected;
        for (auto* title : row.titles)
            expected.add(title);
        EXPECT_EQ(titles, expected) << row.model << " " << row.kind;
        section.reset();
        tooltips.DeleteAllPopovers();
    }

    auto playback = Make(Brisa, PlaybackReturn, 1);
    comms.InjectString(strip + ".PathName.LabelDisplayText", "Playback 1");
    // The direct switch's help puts USB before the channel name, while the phantom help further
    // down uses the bare name.
    EXPECT_EQ(HelpOf(playback->GetDirect())[1], "Routes USB PLAYBACK 1 directly onto the MONITOR LEFT bus.");
    EXPECT_EQ(playback->GetDestinationLabel()->getText(), "MON L");
    // The stereo state widens the destination from the left leg to the whole bus, both in the help
    // and on the label.
    comms.InjectBool(strip + ".Stereo.BoolLedState", true);
    EXPECT_EQ(HelpOf(playback->GetDirect())[1], "Routes USB PLAYBACK 1 directly onto the MONITOR bus.");
    EXPECT_EQ(playback->GetDestinationLabel()->getText(), "MON L-R");
    // Turning the direct switch on changes the colour of the destination label and leaves its text
    // alone.
    comms.InjectBool(strip + ".MeterSection.DirectSwitch.BoolLedState", true);
    EXPECT_EQ(playback->GetDestinationLabel()->findColour(juce::Label::textColourId),
              kcStripLabelTextHighlightedColour);
    EXPECT_EQ(HelpOf(playback->GetPhantom())[1], "Enables phantom power for PLAYBACK 1.");
    playback.reset();
    tooltips.DeleteAllPopovers();

    auto mistral = Make(Mistral, DigitalInput, 1);
    EXPECT_EQ(HelpOf(mistral->GetPhantom())[1], "Enables phantom power for .") << "no name yet: empty text";
    comms.InjectString(strip + ".PathName.LabelDisplayText", "ADAT 1-2");
    EXPECT_EQ(HelpOf(mistral->GetMixRoutesOff())[1],
              "Prevents ADAT 1-2 from entering the Mistral Mixer routing.");
    // Once the right leg shows, the left switch's help is retitled from POLARITY to POLARITY LEFT,
    // and the pair name "ADAT 1-2" is split so that each switch names its own input.
    Show("PolarityRightSwitch");
    EXPECT_EQ(HelpOf(mistral->GetPolarity())[0], "POLARITY LEFT");
    EXPECT_EQ(HelpOf(mistral->GetPolarity())[1], "Inverts the polarity of the left input (ADAT 1).");
    EXPECT_EQ(HelpOf(mistral->GetPolarityRight())[1], "Inverts the polarity of the right input (ADAT 2).");
}

TEST_F(MeterSectionTest, DestinationsOfPlaybackReturns)
{
    struct Row
    {
        int number;
        bool stereo;
        const char *label, *help;
    };
    // Stereo names the whole pair only on the odd strip: 1 gives MON L-R, while 2 still gives MON
    // R. The label is short and the help spells the side out, as in HP A R and HP A RIGHT. The
    // numbers 0 and 9 lie outside the table and give empty texts.
    for (const auto& row : {Row{1, false, "MON L", "MONITOR LEFT"}, Row{1, true, "MON L-R", "MONITOR"},
                            Row{2, true, "MON R", "MONITOR RIGHT"}, Row{3, true, "LINE 3-4", "LINE 3-4"},
                            Row{6, false, "HP A R", "HP A RIGHT"}, Row{7, true, "HP B", "HP B"},
                            Row{9, false, "", ""}, Row{0, true, "", ""}})
    {
        EXPECT_EQ(AIMMeterSection::DestinationLabel(row.number, row.stereo), row.label) << row.number;
        EXPECT_EQ(AIMMeterSection::DestinationHelpName(row.number, row.stereo), row.help) << row.number;
    }
}

TEST_F(MeterSectionTest, TheSourceValidityEnablesTheSectionAndGoingAwayLeavesNoRegistration)
{
    auto section = Make(Mistral, AnalogueInput, 1);
    // A false source validity disables the section as a whole and not single switches; true has to
    // enable it again.
    comms.InjectBool(strip + ".SourceValid.BoolLedState", false);
    EXPECT_FALSE(section->isEnabled());
    comms.InjectBool(strip + ".SourceValid.BoolLedState", true);
    EXPECT_TRUE(section->isEnabled());
    section->DeregisterChildren();
    section.reset();
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

namespace
{
// Paints the component with its children into a transparent image of the same size, so a pixel has
// the same coordinates in the image as in the component.
juce::Image Painted(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}
} // namespace

TEST_F(MeterSectionTest, ThePlaybackCaptionLaidOutLineByLineReadsAsTheTwoLinesWithABreakBetween)
{
    // Laid out line by line, with no line break glyph to look up (the page's typefaces have none).
    const auto font = context.Font(VantorOrvo::FontNames::LatoBold, 8.0f).withExtraKerningFactor(0.01f);
    // The reference for the comparison. Font, colour, line spacing, justification and wrapping
    // must all match what the section uses, or the pixels differ for a reason that has nothing to
    // do with the line break.
    juce::AttributedString withBreak;
    withBreak.append("DIRECT\nTO BUS", font, kcStripLabelTextColour);
    withBreak.setLineSpacing(-1.5f);
    withBreak.setJustification(juce::Justification::centredBottom);
    withBreak.setWordWrap(juce::AttributedString::byWord);

    auto section = Make(Brisa, PlaybackReturn, 1);
    Show("DirectSwitch");
    // Runs the layout with the switch shown, so that the text area and the text layout read next
    // belong to that state.
    section->resized();
    const auto area = section->GetDirectTextArea();
    ASSERT_FALSE(area.isEmpty());
    const auto& layout = section->GetDirectTextLayout();
    ASSERT_EQ(layout.getNumLines(), 2);

    // It reads as the two lines laid out with the break would, pixel for pixel, and the section
    // paints it so.
    const auto size = area.getSmallestIntegerContainer().expanded(2);
    // The images start at 0, 0 and reach to the far corner of the area, which keeps the section's
    // own coordinates. The margin of 2 pixels takes in ink that spills over the edge of the area.
    juce::Image ours(juce::Image::ARGB, size.getRight(), size.getBottom(), true);
    juce::Image theirs(juce::Image::ARGB, size.getRight(), size.getBottom(), true);
    {
        juce::Graphics g(ours);
        layout.draw(g, area);
    }
    {
        juce::Graphics g(theirs);
        withBreak.draw(g, area);
    }
    const auto painted = Painted(*section);
    int inked = 0;
    for (int y = size.getY(); y < size.getBottom(); ++y)
        for (int x = size.getX(); x < size.getRight(); ++x)
        {
            const auto pixel = theirs.getPixelAt(x, y);
            ASSERT_EQ(ours.getPixelAt(x, y).getARGB(), pixel.getARGB()) << x << "," << y;
            inked += pixel.getAlpha() > 0 ? 1 : 0;
            // Only fully opaque pixels are compared with the painted section. At the soft edges of
            // the letters the section's own background shows through, so those values would
            // differ.
            if (pixel.getAlpha() == 255)
            {
                EXPECT_EQ(painted.getPixelAt(x, y).getARGB(), pixel.getARGB()) << x << "," << y;
            }
        }
    // Two blank images would also match pixel for pixel, so the count makes sure there was text to
    // compare.
    EXPECT_GT(inked, 40) << "both lines drawn";
}
