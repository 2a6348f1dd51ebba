// The analyser page: the bar graph's geometry, band hover and selection through the core and
// peak hold; the readout strip's texts; the module's layout and dB labels; the page's body
// rebuilt per slot and the scale scrollers limiting each other.
#include "ComponentImage.h"
#include "GlyphRecorder.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginTestHelpers.h"
#include "MeterRtaView.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The tests hand values straight to the graph and the readouts, so this slot is only what the
// module is built with and no datagram is sent to it.
constexpr int kSlot = 3;

// One equal level for each of the 31 bands, so that a check on one bar stands for the whole set.
std::vector<float> Levels(float level)
{
    return std::vector<float>(31, level);
}

// Holds the module or the page on a recording comms manager. Settings arrive through Inject as if
// the core had sent them, and what the controls send back is read from the recorded messages.
class Rta : public ::testing::Test
{
public: // the step tables below drive the fixture from lambdas
    // The module and the page are destroyed by hand, because members outlive the destructor's body
    // and their registrations would still be counted. Any registration left after that fails the
    // test and is listed by name.
    ~Rta() override
    {
        m_module.reset();
        m_page.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    // Replaces the module of an earlier call, so references taken from that one must not be used
    // afterwards. The default size gives the graph its 432 x 182 px, on which most pixel numbers
    // below rest.
    MeterPluginOrvoRTAModule& Module(int width = 480, int height = 222)
    {
        m_module = std::make_unique<MeterPluginOrvoRTAModule>(m_context, VantorOrvoVmPath(kPath), kSlot);
        m_module->setSize(width, height);
        return *m_module;
    }

    // Module() has to be called first, as there is no graph or readout strip to refer to before
    // that.
    MeterPluginOrvoRTAGraph& Graph() { return m_module->GetGraph(); }
    MeterPluginOrvoRTAReadouts& Readouts() { return m_module->GetReadouts(); }

    // Both settings are enumerators in 10 dB steps, but they start 10 dB apart: top n is -10 * n
    // dB and bottom n is -10 * (n + 1) dB. Scale(2, 7) is therefore -20 .. -80 dB.
    void Scale(int top, int bottom)
    {
        InjectEnum<ZelProperty_MeterPluginRtaScaleTop>(m_comms, Leaf("RtaScaleTop.EnumValue"), top);
        InjectEnum<ZelProperty_MeterPluginRtaScaleBottom>(m_comms, Leaf("RtaScaleBottom.EnumValue"), bottom);
    }
    // 0 switches the hold off; the other values used here switch it on.
    void PeakHold(int value)
    {
        InjectEnum<ZelProperty_MeterPluginRtaPeakHold>(m_comms, Leaf("RtaPeakHold.EnumValue"), value);
    }
    // Plays the core's side: this is the value arriving, not a click. Bands count from 1, and 0
    // means that none is selected.
    void SelectedBand(int band)
    {
        InjectEnum<ZelProperty_MeterPluginRtaSelectedBand>(m_comms, Leaf("RtaSelectedBand.EnumValue"), band);
    }
    // Returns the whole history since the fixture was made, so expected lists grow from step to
    // step and are not reset.
    std::vector<int> SentBands() const { return m_comms.SentInts(Leaf("RtaSelectedBand.EnumValue")); }

    // The height is fixed near the middle of the graph, since only x picks a band. The left button
    // is set for moves and enters as well unless other modifiers are passed.
    juce::MouseEvent At(float x, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return TestMouse::Event(Graph(), {x, 90.0f}, mods);
    }

    // Declared first and so destroyed last: the context is made from it, and the module and the
    // page are registered with it.
    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<MeterPluginOrvoRTAModule> m_module;
    std::unique_ptr<MeterRtaView> m_page;
};
} // namespace

//==============================================================================
TEST_F(Rta, BarsFillTheirShareOfTheRangeAndNeverDivideByAnEmptyOne)
{
    Module();
    auto& graph = Graph();
    struct Case
    {
        const char* what;
        float bottom, top, level, height;
    };
    // The height is 182 * (level - bottom) / (top - bottom), held within 0 .. 182. For -60 in -80
    // .. -20 that is 182 * 20 / 60, or about 60.7 px. Ranges that are empty, inverted or have a
    // NaN end must give 0 before any division takes place.
    const Case cases[] = {
        {"below the bottom", -80.0f, -20.0f, -90.0f, 0.0f},
        {"at the bottom", -80.0f, -20.0f, -80.0f, 0.0f},
        {"a third of the way", -80.0f, -20.0f, -60.0f, 182.0f / 3.0f},
        {"at the top", -80.0f, -20.0f, -20.0f, 182.0f},
        {"above the top", -80.0f, -20.0f, 6.0f, 182.0f},
        {"NaN counts as the bottom", -80.0f, -20.0f, kNaN, 0.0f},
        {"+inf is clamped to the top", -80.0f, -20.0f, kInf, 182.0f},
        {"-inf is clamped to the bottom", -80.0f, -20.0f, -kInf, 0.0f},
        {"an empty range draws nothing", 0.0f, 0.0f, 0.0f, 0.0f},
        {"an empty range, level above", -10.0f, -10.0f, 5.0f, 0.0f},
        {"an inverted range draws nothing", -20.0f, -80.0f, -50.0f, 0.0f},
        {"a NaN end draws nothing", -80.0f, kNaN, -50.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // The range is set directly, since the scale settings only offer whole 10 dB steps and
        // could not supply a NaN end.
        graph.SetRange(c.bottom, c.top);
        graph.NewValues(Values(Levels(c.level)));
        // The first, the middle and the last bar. A bar is 12 px wide with a 2 px gap, so bar 30
        // starts at 420 and ends at the graph's right edge, 432.
        for (int bar : {0, 15, 30})
        {
            const auto& rect = graph.GetCurrentRect(bar);
            EXPECT_NEAR(rect.getHeight(), c.height, 1.0e-3f) << c.what << ", bar " << bar;
            EXPECT_NEAR(rect.getBottom(), 182.0f, 1.0e-3f) << c.what;
            EXPECT_EQ(rect.getX(), 14.0f * (float)bar);
            EXPECT_EQ(rect.getWidth(), 12.0f);
            // A NaN in the position would spoil painting, so the top edge is checked as well as
            // the height.
            EXPECT_TRUE(std::isfinite(rect.getY())) << c.what;
        }
    }

    // A short set moves only the bars it has.
    graph.SetRange(-80.0f, -20.0f);
    // First puts every bar at the bottom, so that bar 2, which the two-value set does not reach,
    // has a known height of 0 to keep.
    graph.NewValues(Values(Levels(-80.0f)));
    graph.NewValues(Values({-20.0f, -20.0f}));
    EXPECT_EQ(graph.GetCurrentRect(1).getHeight(), 182.0f);
    EXPECT_EQ(graph.GetCurrentRect(2).getHeight(), 0.0f);
}

TEST_F(Rta, PeaksShowAboveTheLevelWhileHeldAndCollapseWhenTheHoldGoesOff)
{
    Module();
    auto& graph = Graph();
    Scale(2, 7); // -20 .. -80 dB
    // Samples the middle column of a bar in a fresh rendering, so every check sees the state at
    // that moment.
    const auto pixel = [&](int bar, int y)
    { return ComponentImage::Render(graph).getPixelAt(14 * bar + 6, y); };
    // With 60 dB over 182 px, -50 dB lies 30 dB above the bottom and gives y = 91, while -30 dB
    // lies 50 dB above it and gives y = 31. The row halfway, 61, is above the level but below the
    // peak.
    const auto levelY = 182 - (int)(182.0f * 30.0f / 60.0f); // -50 dB
    const auto peakY = 182 - (int)(182.0f * 50.0f / 60.0f);  // -30 dB

    struct Step
    {
        const char* what;
        int hold;
        float level, peak;
        bool peakRegion;
    };
    // Run in order on one graph. The last step repeats the values of the infinite hold before it,
    // so the only thing that can remove the peak region is the hold going off.
    const Step steps[] = {
        {"off: peaks are not drawn", 0, -50.0f, -30.0f, false},
        {"0.5 s turns the hold on", 1, -50.0f, -30.0f, true},
        {"a peak under the level shows nothing extra", 7, -50.0f, -60.0f, false},
        {"infinite hold", 7, -50.0f, -30.0f, true},
        {"off again: the held peak goes at once", 0, -50.0f, -30.0f, false},
    };
    for (const auto& s : steps)
    {
        PeakHold(s.hold);
        EXPECT_EQ(graph.IsPeakHoldOn(), s.hold != 0) << s.what;
        graph.NewValues(Values(Levels(s.level), Levels(s.peak)));
        const auto between = (levelY + peakY) / 2;
        EXPECT_EQ(pixel(4, between), s.peakRegion ? Constants::RTA_BAR_PeakFill : Constants::RTA_BAR_BgColour)
            << s.what;
        // Two fixed points guard the check in between: row 2 lies above both the level and the
        // peak, and row 180 lies inside the level's fill in every step.
        EXPECT_EQ(pixel(4, 2), Constants::RTA_BAR_BgColour) << s.what;
        EXPECT_EQ(pixel(4, 180), Constants::RTA_BAR_CurrentFill) << s.what;
    }

    // With the hold off the peaks follow the level down: nothing stale stays above a falling bar.
    PeakHold(3);
    graph.NewValues(Values(Levels(-30.0f), Levels(-25.0f)));
    // No values follow before the check below, so switching the hold off has to pull the peak
    // rectangles down to the level by itself.
    PeakHold(0);
    for (int bar = 0; bar < 31; ++bar)
        EXPECT_EQ(graph.GetPeakRect(bar), graph.GetCurrentRect(bar)) << bar;
    // At -30 dB the bar reached up to about y = 30, at -70 dB it stops near y = 152. Row 60 was
    // covered before and has to be background now, even though the set still carries a peak of -25
    // dB.
    graph.NewValues(Values(Levels(-70.0f), Levels(-25.0f)));
    EXPECT_EQ(pixel(10, 60), Constants::RTA_BAR_BgColour) << "no peak region from before the hold went off";
    EXPECT_EQ(graph.GetPeakRect(10), graph.GetCurrentRect(10));

    // Separators between the bars, none after the last.
    const auto image = ComponentImage::Render(graph);
    // x = 13 is in the 2 px gap after bar 0 (0 .. 12). x = 431 is the last pixel of bar 30, where
    // a trailing separator would show if there were one.
    EXPECT_EQ(image.getPixelAt(13, 50), Constants::kcMeterBackgroundFillColour);
    EXPECT_EQ(image.getPixelAt(431, 2), Constants::RTA_BAR_BgColour);
}

TEST_F(Rta, BarsOfTheHoveredAndTheSelectedBandTakeTheirColoursAndThePointerWins)
{
    Module();
    auto& graph = Graph();
    // No scale has been sent, so the range is the initial 0 .. -10 dB and -5 dB fills half the
    // height. That leaves row 2, where the colour is sampled, free of the bar.
    graph.NewValues(Values(Levels(-5.0f)));
    // Takes a band number, which is one more than the bar's index: band 18 is bar 17 and is
    // sampled at x = 244.
    const auto background = [&](int band)
    { return ComponentImage::Render(graph).getPixelAt(14 * (band - 1) + 6, 2); };

    SelectedBand(18);
    EXPECT_EQ(background(18), Constants::RTA_BAR_SelectedBgColour);
    graph.mouseEnter(At(14.0f * 17 + 3));
    EXPECT_EQ(background(18), Constants::RTA_BAR_MouseoverBgColour) << "the pointer wins";
    // x = 31 is in band 3. Moving there must give band 18 its selected colour back, not the plain
    // one.
    graph.mouseMove(At(14.0f * 2 + 3));
    EXPECT_EQ(background(3), Constants::RTA_BAR_MouseoverBgColour);
    EXPECT_EQ(background(18), Constants::RTA_BAR_SelectedBgColour);
    EXPECT_EQ(background(4), Constants::RTA_BAR_BgColour);

    // One past the last band. The pointer is taken away too, so that no hover colour can hide or
    // imitate a wrongly lit bar.
    SelectedBand(32);
    graph.mouseExit(At(0.0f));
    for (int band = 1; band <= 31; ++band)
        ASSERT_EQ(background(band), Constants::RTA_BAR_BgColour) << "a number without a band lights none";
}

TEST_F(Rta, BandsUnderThePointerSplitTheWidthEvenly)
{
    struct Case
    {
        float x;
        int band;
    };
    // A band covers its bar and the gap to its right, 14 px in all: 13.9 is still band 1 and 14 is
    // band 2. The last band has no gap after it and ends with the graph, so 420 and 431 are both
    // band 31.
    for (const auto c : {Case{0.0f, 1}, Case{13.0f, 1}, Case{13.9f, 1}, Case{14.0f, 2}, Case{254.0f, 19},
                         Case{419.0f, 30}, Case{420.0f, 31}, Case{431.0f, 31}})
        EXPECT_EQ(MeterPluginOrvoRTAGraph::BandAt(c.x, 432), c.band) << c.x;
}

TEST_F(Rta, HoverClickAndTheCoresEchoDriveTheBands)
{
    Module();
    auto& graph = Graph();
    // `sent` is everything sent up to and including the step, so a step that must send nothing
    // repeats the list of the one before.
    struct Step
    {
        const char* what;
        std::function<void(Rta&)> act;
        int pointer, selected;
        std::vector<int> sent;
    };
    const auto enter = [](float x) { return [x](Rta& t) { t.Graph().mouseEnter(t.At(x)); }; };
    const auto move = [](float x) { return [x](Rta& t) { t.Graph().mouseMove(t.At(x)); }; };
    const auto click = [](float x) { return [x](Rta& t) { t.Graph().mouseDown(t.At(x)); }; };
    const auto echo = [](int band) { return [band](Rta& t) { t.SelectedBand(band); }; };
    const auto rightClick = [](float x)
    { return [x](Rta& t) { t.Graph().mouseDown(t.At(x, juce::ModifierKeys::rightButtonModifier)); }; };
    const auto exit = [](Rta& t) { t.Graph().mouseExit(t.At(-1.0f)); };

    // Each step starts from the state the previous one left, so the order cannot be changed. A
    // click only sends: `selected` follows when the core echoes the number. After a selecting
    // click the first move into another band, or the first move before the echo, ends the hold
    // without hovering, and only the move after it sets the pointer band.
    const Step steps[] = {
        {"enter over band 2", enter(14.0f), 2, 0, {}},
        {"move to band 31", move(431.0f), 31, 0, {}},
        {"click band 31 sends it, the graph waits for the core", click(431.0f), 31, 0, {31}},
        {"the core echoes 31: the pointer band clears", echo(31), 0, 31, {31}},
        {"moves on the clicked band keep it shown as selected", move(428.0f), 0, 31, {31}},
        {"leaving the band ends the click's hold only", move(14.0f), 0, 31, {31}},
        {"the next move hovers again", move(13.0f), 1, 31, {31}},
        {"a right click sends nothing", rightClick(13.0f), 1, 31, {31}},
        {"a click on the selected band deselects and hovers it", click(425.0f), 31, 31, {31, 0}},
        {"the core echoes 0: the hovered band stays", echo(0), 31, 0, {31, 0}},
        {"exit clears the pointer band", exit, 0, 0, {31, 0}},
        {"a click without hover selects", click(14.0f * 17 + 6), 0, 0, {31, 0, 18}},
        {"a move before the echo only ends the click's hold", move(14.0f * 17 + 8), 0, 0, {31, 0, 18}},
        {"so the next move hovers", move(14.0f * 17 + 8), 18, 0, {31, 0, 18}},
    };
    for (const auto& s : steps)
    {
        s.act(*this);
        // Runs the pending messages, so that anything the action put off has taken effect before
        // the state is compared.
        Pump();
        EXPECT_EQ((int)graph.GetBandUnderPointer().getValue(), s.pointer) << s.what;
        EXPECT_EQ((int)graph.GetSelectedBand().getValue(), s.selected) << s.what;
        EXPECT_EQ(SentBands(), s.sent) << s.what;
    }
}

TEST_F(Rta, ResizingKeepsEachBarsShareOfTheHeight)
{
    Module();
    auto& graph = Graph();
    Scale(0, 9); // 0 .. -100 dB
    PeakHold(2);
    graph.NewValues(Values(Levels(-75.0f), Levels(-50.0f)));
    // Half the former height and no new values afterwards, so the rectangles have to be worked out
    // again from the levels already held. In 0 .. -100 dB, -75 is a quarter of the height (22.75
    // px) and the peak of -50 is half of it (45.5 px).
    graph.setSize(432, 91);
    EXPECT_NEAR(graph.GetCurrentRect(5).getHeight(), 91.0f * 0.25f, 1.0e-3f);
    EXPECT_NEAR(graph.GetPeakRect(5).getHeight(), 91.0f * 0.5f, 1.0e-3f);
    EXPECT_EQ(graph.GetCurrentRect(5).getBottom(), 91.0f);
    EXPECT_EQ(graph.GetBackgroundRect(5), juce::Rectangle<float>(70.0f, 0.0f, 12.0f, 91.0f));
}

//==============================================================================
TEST_F(Rta, ReadoutsShowTheHoveredOrTheSelectedBand)
{
    Module();
    auto& readouts = Readouts();
    using L = MeterPluginOrvoRTAReadouts;
    const auto text = [&](L::LabelIndex i) { return readouts.GetLabel(i).getText(); };
    // The labels are numbered with the selected set first and the pointer set from PointerName on,
    // so one comparison splits them. Exactly one of the two sets may be visible, since both occupy
    // the same places.
    const auto pointerSetShown = [&]
    {
        for (int i = 0; i < L::NumLabels; ++i)
            EXPECT_EQ(readouts.GetLabel((L::LabelIndex)i).isVisible(), i >= L::PointerName) << i;
    };
    const auto selectedSetShown = [&]
    {
        for (int i = 0; i < L::NumLabels; ++i)
            EXPECT_EQ(readouts.GetLabel((L::LabelIndex)i).isVisible(), i < L::PointerName) << i;
    };

    EXPECT_EQ(text(L::SelectedName), "No Band Selected");
    EXPECT_EQ(text(L::SelectedNow), "--");
    EXPECT_EQ(text(L::SelectedMax), "--");
    EXPECT_EQ(text(L::SelectedNowCaption), "now");
    EXPECT_EQ(text(L::SelectedMaxCaption), "max");
    selectedSetShown();

    std::vector<float> now(31), max(31);
    for (int i = 0; i < 31; ++i)
    {
        // Each band gets its own number, so a reading taken from a neighbouring band would show.
        // Band b reads -29 - b now and -9 - b at most: band 19 gives -48 and -28.
        now[(size_t)i] = -30.0f - (float)i;
        max[(size_t)i] = -10.0f - (float)i;
    }
    readouts.NewValues(Values(now, max));
    EXPECT_EQ(text(L::SelectedNow), "--") << "no band, no number";

    // 254 / 14 is a little over 18, which is band 19. The values came before the hover, so the
    // strip has to take the numbers from the set it kept.
    Graph().mouseEnter(At(254.0f));
    Pump();
    EXPECT_EQ(text(L::PointerName), "1.25 kHz Band");
    EXPECT_EQ(text(L::PointerNow), "-48.0 dBFS");
    EXPECT_EQ(text(L::PointerMax), "-28.0 dBFS");
    pointerSetShown();

    // Selecting a band while the pointer rests on another one brings the selected set back to the
    // front.
    SelectedBand(18);
    Pump();
    EXPECT_EQ(text(L::SelectedName), "1.0 kHz Band");
    EXPECT_EQ(text(L::SelectedNow), "-47.0 dBFS");
    selectedSetShown();

    // Index 17 is band 18. The level is just below -120 and must turn into "-inf", while -3.26 is
    // rounded to one decimal and gives -3.3.
    now[17] = -120.05f;
    max[17] = -3.26f;
    readouts.NewValues(Values(now, max));
    EXPECT_EQ(text(L::SelectedNow), "-inf dBFS") << "every update refreshes the selected band";
    EXPECT_EQ(text(L::SelectedMax), "-3.3 dBFS");
    EXPECT_EQ(text(L::PointerNow), "-48.0 dBFS") << "the hidden pointer labels keep their numbers";

    Graph().mouseExit(At(-1.0f));
    Pump();
    selectedSetShown();

    // The layout: three 112-px columns 15 px apart, centred in the strip.
    EXPECT_EQ(readouts.getBounds(), juce::Rectangle<int>(6, 4, 468, 17));
    // The columns take 3 * 112 + 2 * 15 = 366 of the 468 px, which leaves 51 on each side; the
    // next ones start 127 px further on, at 178 and 305. The pointer and selected labels share
    // these columns.
    EXPECT_EQ(readouts.GetLabel(L::PointerName).getBounds(), juce::Rectangle<int>(51, 0, 112, 17));
    EXPECT_EQ(readouts.GetLabel(L::SelectedNowCaption).getBounds(), juce::Rectangle<int>(178, 0, 112, 17));
    EXPECT_EQ(readouts.GetLabel(L::PointerMax).getBounds(), juce::Rectangle<int>(305, 0, 112, 17));
}

TEST_F(Rta, LevelTextsHaveOneDecimalDownToMinus120)
{
    struct Case
    {
        float level;
        const char* text;
    };
    // The limit is compared before rounding: exactly -120 is still printed as a number, and
    // -120.05 is already "-inf". NaN ends up there as well instead of being printed.
    for (const auto c : {Case{-12.34f, "-12.3 dBFS"}, Case{0.0f, "0.0 dBFS"}, Case{3.5f, "3.5 dBFS"},
                         Case{-120.0f, "-120.0 dBFS"}, Case{-120.05f, "-inf dBFS"}, Case{kNaN, "-inf dBFS"},
                         Case{-kInf, "-inf dBFS"}})
        EXPECT_EQ(MeterPluginOrvoRTAReadouts::ValueText(c.level), c.text) << c.level;
}

TEST_F(Rta, EveryReadoutNumberIsDrawnWholeWithItsSignClearOfItsCaption)
{
    Module();
    auto& readouts = Readouts();
    using L = MeterPluginOrvoRTAReadouts;
    // Without a selected band the labels show "--" and there would be no number to measure.
    SelectedBand(1);
    Pump();

    // The caption lies over the left of its number's 112 px box; whichever of the strip's
    // fonts the number is set in, it must fit beside the caption rather than run under it.
    const juce::Font fonts[] = {readouts.GetLabel(L::SelectedNow).getFont(),
                                readouts.GetLabel(L::SelectedNowCaption).getFont()};
    for (const auto& font : fonts)
        for (const auto level : {-33.6f, -0.1f, -120.0f, -120.5f, 3.0f})
        {
            SCOPED_TRACE(juce::String(font.isBold() ? "bold " : "regular ") + juce::String(level));
            for (const auto value : {L::SelectedNow, L::SelectedMax})
                readouts.GetLabel(value).setFont(font);
            readouts.NewValues(Values(Levels(level), Levels(level)));

            for (const auto& [value, caption] : {std::pair{L::SelectedNow, L::SelectedNowCaption},
                                                 std::pair{L::SelectedMax, L::SelectedMaxCaption}})
            {
                auto& number = readouts.GetLabel(value);
                // The two labels are painted separately, each in its own coordinates. Their glyph
                // positions can be compared only because both have the same bounds.
                ASSERT_EQ(number.getBounds(), readouts.GetLabel(caption).getBounds());
                const auto drawn = GlyphRecorder::Paint(number);
                std::vector<int> glyphs;
                for (const auto& glyph : drawn)
                    glyphs.push_back(glyph.number);
                // Comparing the glyphs with those of the full text catches a number that was
                // shortened or given an ellipsis. It is also what makes front() and back() below
                // valid, as an empty drawing stops here.
                ASSERT_EQ(glyphs, GlyphRecorder::GlyphsOf(number.getText(), font))
                    << number.getText() << " is not drawn whole";

                // The caption's right edge is the largest one among its glyphs, so their order
                // does not matter.
                float captionRight = 0.0f;
                for (const auto& glyph : GlyphRecorder::Paint(readouts.GetLabel(caption)))
                    captionRight = juce::jmax(captionRight, glyph.bounds.getRight());
                const auto first = drawn.front().bounds;
                // The first glyph is the minus sign for negative levels, the part that would
                // vanish under the caption first.
                EXPECT_GT(first.getX(), captionRight) << number.getText() << ": its first character is under "
                                                      << readouts.GetLabel(caption).getText();
                EXPECT_LE(drawn.back().bounds.getRight(), (float)number.getWidth())
                    << number.getText() << " runs out of its box";
            }
        }
}

//==============================================================================
TEST_F(Rta, ModuleLaysOutGraphColumnsAndFrequencyLabels)
{
    auto& module = Module();
    // 432 px centred in 480 leaves 24 on each side, of which a label column takes 21 and a 3 px
    // space the rest. The columns are 11 px taller than the graph, 5.5 px above and below, so the
    // outermost labels can be centred on its edges.
    EXPECT_EQ(Graph().getBounds(), juce::Rectangle<int>(24, 27, 432, 182));
    EXPECT_EQ(module.GetLeftDbColumn(), juce::Rectangle<float>(0.0f, 21.5f, 21.0f, 193.0f));
    EXPECT_EQ(module.GetRightDbColumn(), juce::Rectangle<float>(459.0f, 21.5f, 21.0f, 193.0f));

    // Ten labels, each centred under its bar, drawn from the graph's bottom-left corner.
    auto glyphs = module.GetFrequencyGlyphs();
    juce::String texts;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        texts << juce::String::charToString(glyphs.getGlyph(i).getCharacter());
    EXPECT_EQ(texts.removeCharacters(" "), "31.5631252505001k2k4k8k16k");
    // Glyph positions are relative to the graph's left edge, so the middle of bar 2 is 14 * 2 + 6
    // = 34. Bar 2 is the third band, counted from 1.
    const auto box = glyphs.getBoundingBox(0, 4, true); // "31.5" under bar 2 (28 .. 40)
    EXPECT_NEAR(box.getCentreX(), 34.0f, 1.0f);
    EXPECT_NEAR(box.getCentreY(), 5.5f, 1.5f) << "in the 11 px below the graph";
    const auto last = glyphs.getBoundingBox(glyphs.getNumGlyphs() - 3, 3, true); // "16k" under bar 29
    EXPECT_NEAR(last.getCentreX(), 14.0f * 29 + 6, 1.0f);

    // Smaller than 212 px: the graph keeps its size and moves up, the columns shrink.
    auto& small = Module(480, 150);
    EXPECT_EQ(small.GetGraph().getBounds(), juce::Rectangle<int>(24, 17 - 31, 432, 182));
    // The column shrinks around the graph's own middle: -14 + 91 and 11.5 + 65.5 are both 77.
    EXPECT_EQ(small.GetLeftDbColumn(), juce::Rectangle<float>(0.0f, 11.5f, 21.0f, 131.0f));

    // 21 px or narrower: no right column, so no labels on either side.
    auto& narrow = Module(21, 222);
    EXPECT_EQ(narrow.GetRightDbColumn().getWidth(), 0.0f);
    EXPECT_TRUE(narrow.GetDbLabelNumbers().isEmpty());
}

TEST_F(Rta, DbLabelsFollowBothScaleSettingsInEitherOrder)
{
    struct Case
    {
        const char* what;
        int top, bottom;
        bool topFirst;
        std::vector<int> labels;
    };
    // Label k is the magnitude of top + k * (bottom - top) / 10, without its sign. For -20 .. -80
    // the step is 6 dB: 20, 26, 32 and so on. Enumerators run from 0 to 11, and one beyond them
    // counts as 0 dB at either end. With -1 nothing is sent; that case stands first, before any
    // setting has been injected.
    const Case cases[] = {
        {"nothing received: 0 .. -10", -1, -1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"-20 .. -80", 2, 7, true, {20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80}},
        {"-20 .. -80, bottom first", 2, 7, false, {20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80}},
        {"0 .. -120", 0, 11, true, {0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120}},
        {"out-of-range ends are both 0", 12, 40, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"top below bottom counts upwards", 11, 0, true, {110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
    };
    for (const auto& c : cases)
    {
        // A new module for each case, so that neither end of the scale is left over from the case
        // before.
        auto& module = Module();
        if (c.top >= 0)
        {
            if (c.topFirst)
                Scale(c.top, c.bottom);
            else
            {
                // The bottom arrives while the top still has its initial value. The labels must
                // come out the same as in the other order.
                InjectEnum<ZelProperty_MeterPluginRtaScaleBottom>(m_comms, Leaf("RtaScaleBottom.EnumValue"),
                                                                  c.bottom);
                InjectEnum<ZelProperty_MeterPluginRtaScaleTop>(m_comms, Leaf("RtaScaleTop.EnumValue"), c.top);
            }
        }
        juce::Array<int> expected;
        for (auto n : c.labels)
            expected.add(n);
        EXPECT_EQ(module.GetDbLabelNumbers(), expected) << c.what;

        // Label k is centred on the k-th tenth of the graph's height.
        for (int k : {0, 5, 10})
            EXPECT_NEAR(module.GetDbLabelY(k) + 5.5f, 27.0f + 18.2f * (float)k, 1.0e-3f) << c.what;

        // Both sides show every digit: one glyph per digit that is not blank.
        int digits = 0;
        // Counts the characters of the expected texts: 0 .. 10 has 12 and -20 .. -80 has 22. Blank
        // glyphs are left out below, as they show nothing.
        for (auto n : c.labels)
            digits += juce::String(n).length();
        for (auto glyphs : {module.GetLeftDbGlyphs(), module.GetRightDbGlyphs()})
        {
            int shown = 0;
            for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
                shown += glyphs.getGlyph(i).isWhitespace() ? 0 : 1;
            EXPECT_EQ(shown, digits) << c.what;
        }
    }

    // An empty body means enumerator 0 (bottom -10 dB); a body that does not parse changes nothing.
    auto& module = Module();
    // Bottom 5 is -60 dB. The unparsable body must leave that in place; the empty one is a valid
    // message and moves it to -10 dB.
    Scale(0, 5);
    m_comms.InjectBody(Leaf("RtaScaleBottom.EnumValue"), "\xff\xff");
    EXPECT_EQ(module.GetGraph().GetRange().start, -60.0f);
    m_comms.InjectBody(Leaf("RtaScaleBottom.EnumValue"), {});
    EXPECT_EQ(module.GetGraph().GetRange().start, -10.0f);
    EXPECT_EQ(module.GetDbLabelNumbers().getLast(), 10);
}

TEST_F(Rta, DbLabelsSitRightAlignedLeftAndLeftAlignedRight)
{
    auto& module = Module();
    Scale(0, 11);
    auto left = module.GetLeftDbGlyphs();
    auto right = module.GetRightDbGlyphs();
    // "120" is the last label: its three glyphs end at the left column's right edge and start at
    // the right column's left edge.
    int lastLeft = -1, lastRight = -1;
    // Searches for the last visible glyph by hand, since trailing blanks may follow the digits.
    for (int i = 0; i < left.getNumGlyphs(); ++i)
        if (!left.getGlyph(i).isWhitespace())
            lastLeft = i;
    for (int i = 0; i < right.getNumGlyphs(); ++i)
        if (!right.getGlyph(i).isWhitespace())
            lastRight = i;
    // Keeps the index lastLeft - 2 used below from going negative.
    ASSERT_GE(lastLeft, 2);
    EXPECT_NEAR(left.getGlyph(lastLeft).getRight(), 21.0f, 1.0e-3f);
    // The three digits of "120" are the last visible glyphs, so the one two places back is its
    // "1". The right column starts at 459.
    EXPECT_NEAR(right.getGlyph(lastRight - 2).getLeft(), 459.0f, 1.0e-3f);
    EXPECT_EQ(left.getGlyph(lastLeft - 2).getCharacter(), '1');
}

//==============================================================================
namespace
{
// Builds a list message with the enumerators 0 .. count - 1. The element type is taken from the
// message itself, so one template serves the top and the bottom list.
template <typename Message> Message EnumList(int count)
{
    Message message;
    for (int i = 0; i < count; ++i)
        message.add_m_value(static_cast<decltype(message.m_value(0))>(i));
    return message;
}
} // namespace

TEST_F(Rta, PageRebuildsItsBodyForEverySlotAndSubscribesItsSettings)
{
    m_page = std::make_unique<MeterRtaView>(m_context, VantorOrvoVmPath(kPath));
    m_page->setBounds(0, 0, 480, 252);
    // The page cannot build its body before it knows the slot, which only arrives with
    // MeterDataSlot.
    EXPECT_EQ(m_page->GetBody(), nullptr);
    EXPECT_EQ(m_page->GetPagedControlCount(), 7);

    // Taken before any slot has arrived, so these subscriptions belong to the page and its
    // controls and not to the body.
    const auto subscribed = m_comms.Subscribed();
    for (const auto* leaf : {"MeterDataSlot.IntValue", "RtaScaleTop.EnumValue", "RtaScaleBottom.EnumValue",
                             "RtaSelectedBand.FunctionLegends", "RtaPeakHold.ValidEnumValues",
                             "RtaSource.EnumValue", "RtaAveraging.ValidEnumEntryShortNames"})
        EXPECT_TRUE(subscribed.contains(Leaf(leaf))) << leaf;
    for (const auto* leaf : {"RtaAveraging.FunctionLegends", "RtaSource.FunctionLegends"})
        EXPECT_FALSE(subscribed.contains(Leaf(leaf))) << "no legend: " << leaf;

    struct Step
    {
        const char* what;
        std::string body;
        int slot;
    };
    const auto int32 = [](int v)
    {
        ZelProperty_Int32 m;
        m.set_m_value(v);
        return m.SerializeAsString();
    };
    // Kept for comparing addresses only. The component behind it may be gone after the next slot,
    // so it is never dereferenced.
    MeterPluginOrvoRTAModule* previous = nullptr;
    for (const auto& s : {Step{"first slot", int32(4), 4}, Step{"the same slot rebuilds", int32(4), 4},
                          Step{"an empty body is slot 0", {}, 0}})
    {
        // Sending the same slot twice must build a new body both times; the empty body is a valid
        // 0 and builds one as well.
        m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), s.body);
        auto* body = m_page->GetBody();
        ASSERT_NE(body, nullptr) << s.what;
        EXPECT_NE(body, previous) << s.what;
        EXPECT_EQ(m_page->GetMeterDataSlot(), s.slot) << s.what;
        EXPECT_EQ(body->GetGraph().GetSlot(), s.slot) << s.what;
        // Of the page's 252 px the body gets the upper 222, the height the module is tested with
        // above.
        EXPECT_EQ(body->getBounds(), juce::Rectangle<int>(0, 0, 480, 222)) << s.what;
        EXPECT_EQ(body->getParentComponent(), m_page.get());
        previous = body;
    }
    m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), "\xff\xff");
    EXPECT_EQ(m_page->GetBody(), previous) << "a body that does not parse builds nothing";

    // The page goes with all its subscriptions (checked at the fixture's end).
}

TEST_F(Rta, ScaleScrollersKeepTheTopAboveTheBottom)
{
    struct Buttons
    {
        bool topUp, topDown, bottomUp, bottomDown;
    };
    struct Case
    {
        const char* what;
        int top, bottom; // -1: never received
        Buttons buttons;
    };
    // Equal enumerators are 10 dB apart, the smallest distance allowed. At 5 and 5 the scale is
    // -50 .. -60 dB, so the top may only go up and the bottom only down. At 11 and 11 the bottom
    // is also at the end of its list, and at 0 and 0 the top is at the start of its own.
    const Case cases[] = {
        {"-110 over -120: the bottom cannot move", 11, 11, {true, false, false, false}},
        {"0 over -10: the top cannot move", 0, 0, {false, false, false, true}},
        {"exactly 10 dB apart mid-range", 5, 5, {true, false, false, true}},
        {"room between them", 3, 7, {true, true, true, true}},
        {"only the top so far: the bottom counts as 0", 3, -1, {true, true, false, true}},
        {"only the bottom so far: the top counts as 0", -1, 4, {false, true, true, true}},
    };
    for (const auto& c : cases)
    {
        // A new page for each case, so that an end marked -1 has really not been received by these
        // scrollers.
        m_page = std::make_unique<MeterRtaView>(m_context, VantorOrvoVmPath(kPath));
        // Both lists get the entries 0 .. 11, so a button can be stopped by the end of its list as
        // well as by the other scroller.
        m_comms.Inject(Leaf("RtaScaleTop.ValidEnumValues"),
                       EnumList<ZelPropertyEnumArray_MeterPluginRtaScaleTop>(12));
        m_comms.Inject(Leaf("RtaScaleBottom.ValidEnumValues"),
                       EnumList<ZelPropertyEnumArray_MeterPluginRtaScaleBottom>(12));
        if (c.top >= 0)
            InjectEnum<ZelProperty_MeterPluginRtaScaleTop>(m_comms, Leaf("RtaScaleTop.EnumValue"), c.top);
        if (c.bottom >= 0)
            InjectEnum<ZelProperty_MeterPluginRtaScaleBottom>(m_comms, Leaf("RtaScaleBottom.EnumValue"),
                                                              c.bottom);
        // The up arrow is the forward button, which steps back through the reversed list.
        auto& top = m_page->GetScaleTopScroller();
        auto& bottom = m_page->GetScaleBottomScroller();
        EXPECT_EQ(top.m_forwardButton.isEnabled(), c.buttons.topUp) << c.what;
        EXPECT_EQ(top.m_backButton.isEnabled(), c.buttons.topDown) << c.what;
        EXPECT_EQ(bottom.m_forwardButton.isEnabled(), c.buttons.bottomUp) << c.what;
        EXPECT_EQ(bottom.m_backButton.isEnabled(), c.buttons.bottomDown) << c.what;
    }

    // Steps move one entry and wait for the core; the down arrow of the top raises its enumerator.
    m_page = std::make_unique<MeterRtaView>(m_context, VantorOrvoVmPath(kPath));
    m_comms.Inject(Leaf("RtaScaleTop.ValidEnumValues"),
                   EnumList<ZelPropertyEnumArray_MeterPluginRtaScaleTop>(12));
    m_comms.Inject(Leaf("RtaScaleBottom.ValidEnumValues"),
                   EnumList<ZelPropertyEnumArray_MeterPluginRtaScaleBottom>(12));
    // -30 over -80 dB leaves room on both sides, so neither click below is blocked.
    InjectEnum<ZelProperty_MeterPluginRtaScaleTop>(m_comms, Leaf("RtaScaleTop.EnumValue"), 3);
    InjectEnum<ZelProperty_MeterPluginRtaScaleBottom>(m_comms, Leaf("RtaScaleBottom.EnumValue"), 7);
    auto& top = m_page->GetScaleTopScroller();
    // No echo comes between the clicks, so both start from 3: down sends 4 and up sends 2. If the
    // scroller took over its own step at once, the second click would send 3.
    top.buttonClicked(&top.m_backButton);
    top.buttonClicked(&top.m_forwardButton);
    EXPECT_EQ(m_comms.SentInts(Leaf("RtaScaleTop.EnumValue")), (std::vector<int>{4, 2}));

    // An empty top body is enumerator 0, which lets the bottom go anywhere.
    m_comms.InjectBody(Leaf("RtaScaleTop.EnumValue"), {});
    // The top is now 0 dB and the bottom still -80 dB, so the bottom has room to go up.
    EXPECT_TRUE(m_page->GetScaleBottomScroller().m_forwardButton.isEnabled());
}
