// The loudness body: the children its two toggles build and swap, the three shared values it
// fills from the core, its scale labels, its fixed layout, and what it subscribes and sends.
#include "LoudnessHistoryGraph.h"
#include "LoudnessHistoryTimeReadouts.h"
#include "LoudnessModule.h"
#include "LoudnessUniverseGraph.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginTestHelpers.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using DededIdaOrvo::LoudnessModule;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// Keeps one module on a recording comms manager; tests inject messages for its leaves and read the
// resulting children, labels and values back through its getters. The destructor fails a test
// whose module leaves a registration behind.
class LoudnessBody : public ::testing::Test
{
protected:
    LoudnessBody() { Build(2); }

    ~LoudnessBody() override
    {
        // Destroyed by hand, while m_comms can still be asked: left to the member destructors, the
        // module would go after this check and its registrations would still be counted.
        m_module.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    void Build(int slot)
    {
        // The old module goes first. Assignment alone would construct the new one while the old
        // still lived, and both would be registered for the same leaves at once.
        m_module.reset();
        m_module = std::make_unique<LoudnessModule>(m_context, VantorOrvoVmPath(kPath), slot);
        m_module->setBounds(0, 0, 480, 222);
    }

    // Does not pump, unlike Target and ScaleRange. The tests read swapped children straight after
    // it, so the swap has to be done by the time the injection returns; a test that reads labels
    // pumps first.
    void Bool(const char* leaf, bool value) { m_comms.InjectBool(Leaf(leaf), value); }

    void Target(double value)
    {
        ZelProperty_Double message;
        message.set_m_value(value);
        m_comms.Inject(Leaf("LoudnessIntegratedTarget.Value.InputValue"), message);
        Pump();
    }

    void ScaleRange(int value)
    {
        InjectEnum<ZelProperty_DededIdaLoudnessMeterScaleRange>(
            m_comms, Leaf("LoudnessMeterScaleRange.EnumValue"), value);
        Pump();
    }

    // Reads the text back from the laid-out glyphs, so the tests compare what would be drawn.
    // Entry 0 is the bottom mark and the last entry the top one.
    juce::StringArray Labels(bool right = false) const
    {
        juce::StringArray texts;
        for (int i = 0; i < LoudnessModule::kNumLabels; ++i)
        {
            auto glyphs = right ? m_module->GetRightLabel(i) : m_module->GetLeftLabel(i);
            juce::String text;
            for (int g = 0; g < glyphs.getNumGlyphs(); ++g)
                text += juce::String::charToString(glyphs.getGlyph(g).getCharacter());
            texts.add(text);
        }
        return texts;
    }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<LoudnessModule> m_module;
};
} // namespace

TEST_F(LoudnessBody, TheReadoutsColumnIsBuiltOncePerSet)
{
    EXPECT_EQ(nullptr, m_module->GetReadouts()) << "nothing before the core answers";
    struct Step
    {
        bool six;
        bool rebuilt;
        int readouts;
    };
    const auto* previous = m_module->GetReadouts();
    // Four and six are each sent twice in a row: a repeated value must keep the same object, a
    // changed one must bring a new column. The last step covers the way back down from six.
    for (const auto s : {Step{false, true, 4}, Step{false, false, 4}, Step{true, true, 6},
                         Step{true, false, 6}, Step{false, true, 4}})
    {
        Bool("LoudnessNumReadouts.BoolLedState", s.six);
        const auto* now = m_module->GetReadouts();
        ASSERT_NE(nullptr, now);
        EXPECT_EQ(s.rebuilt, now != previous) << s.six;
        EXPECT_EQ(s.readouts, now->GetNumReadouts());
        // No setBounds call comes between the injection and this check, so a new column has to be
        // placed and shown as it is built.
        EXPECT_EQ(juce::Rectangle<int>(396, 4, 80, 215), now->getBounds());
        EXPECT_TRUE(now->isVisible());
        previous = now;
    }
}

TEST_F(LoudnessBody, TheMomentaryColumnSwapsBetweenBarAndHistogram)
{
    struct Step
    {
        bool histogram;
        const char* shown;
        bool rebuilt;
    };
    const void* previous = nullptr;
    // Names the child that exists and returns its address for comparing identity. "both" is no
    // step's expected name, so a swap that kept the old child alive fails.
    const auto shown = [this]() -> std::pair<const char*, const void*>
    {
        if (m_module->GetHistogram() != nullptr)
            return {m_module->GetMomentary() != nullptr ? "both" : "histogram", m_module->GetHistogram()};
        return {m_module->GetMomentary() != nullptr ? "momentary" : "none", m_module->GetMomentary()};
    };
    for (const auto s :
         {Step{true, "histogram", true}, Step{true, "histogram", false}, Step{false, "momentary", true},
          Step{false, "momentary", false}, Step{true, "histogram", true}})
    {
        Bool("LoudnessMomentaryOrHistogram.BoolLedState", s.histogram);
        const auto [what, child] = shown();
        EXPECT_STREQ(s.shown, what) << s.histogram;
        EXPECT_EQ(s.rebuilt, child != previous) << s.histogram;
        EXPECT_EQ(juce::Rectangle<int>(26, 6, 28, 175),
                  static_cast<const juce::Component*>(child)->getBounds());
        previous = child;
    }

    // Without a slot only the histogram can be built.
    Build(-1);
    // The bar needs a slot, so false builds nothing here. True then builds the histogram, and the
    // second false leaves it standing, since no bar can take its place.
    Bool("LoudnessMomentaryOrHistogram.BoolLedState", false);
    EXPECT_STREQ("none", shown().first);
    Bool("LoudnessMomentaryOrHistogram.BoolLedState", true);
    EXPECT_STREQ("histogram", shown().first);
    Bool("LoudnessMomentaryOrHistogram.BoolLedState", false);
    EXPECT_STREQ("histogram", shown().first);
}

TEST_F(LoudnessBody, TheScaleLabelsFollowTargetRangeAndDisplayMode)
{
    Target(-23.0);
    // Each absolute label is its mark plus the target: -18 - 23 = -41 at the bottom, 0 - 23 = -23
    // at index 4, 9 - 23 = -14 at the top.
    EXPECT_EQ(juce::StringArray({"-41", "-35", "-29", "-26", "-23", "-20", "-17", "-14"}), Labels());
    EXPECT_EQ(Labels(), Labels(true));
    EXPECT_EQ(4, m_module->GetTargetLabelIndex());

    Bool("LoudnessMeterDisplayRelative.BoolLedState", true);
    Pump();
    EXPECT_EQ(juce::StringArray({"-18", "-12", "-6", "-3", "0", "+3", "+6", "+9"}), Labels());
    EXPECT_EQ(4, m_module->GetTargetLabelIndex());

    // The marks of range 2 are three times as wide as those before, so -18 becomes -54 and +9
    // becomes +27.
    ScaleRange(2);
    EXPECT_EQ(juce::StringArray({"-54", "-36", "-18", "-9", "0", "+9", "+18", "+27"}), Labels());

    // A scale range without marks leaves the labels as they were.
    ScaleRange(5);
    EXPECT_EQ(juce::StringArray({"-54", "-36", "-18", "-9", "0", "+9", "+18", "+27"}), Labels());

    // The top mark's baseline sits 3 px below the top of the label area, the bottom one 3 px
    // below its foot; both columns are centred in their areas.
    ScaleRange(0);
    auto top = m_module->GetLeftLabel(7);
    auto bottom = m_module->GetLeftLabel(0);
    EXPECT_NEAR(6.0f + 3.0f, top.getGlyph(0).getBaselineY(), 0.01f);
    EXPECT_NEAR(181.0f + 3.0f, bottom.getGlyph(0).getBaselineY(), 0.01f);
    // A count of -1 takes in the glyphs up to the end. The centres follow from the areas: 2 + 20 /
    // 2 = 12 on the left and 374 + 20 / 2 = 384 on the right.
    const auto left = top.getBoundingBox(0, -1, true).getCentreX();
    EXPECT_NEAR(12.0f, left, 1.0f);
    auto right = m_module->GetRightLabel(7);
    EXPECT_NEAR(384.0f, right.getBoundingBox(0, -1, true).getCentreX(), 1.0f);
}

TEST_F(LoudnessBody, RelabelledLabelsHoldTheirTextLaidOutAsTheFontLaysItOut)
{
    // Relabelled in place again and again, in lengths up and down: every label holds exactly the
    // glyphs of its text, centred in its column as the font's own justified layout centres them.
    struct Case
    {
        double target;
        int range;
        bool relative;
    };
    // One module runs through the whole list, so each case relabels what the last one left. Text
    // lengths go from four characters, as in "-254" (-200 - 54), to a single one, as in "1" (-5 +
    // 6).
    const Case cases[] = {{-23.0, 0, false}, {-200.0, 2, false}, {-5.0, 0, false},  {200.0, 1, false},
                          {0.0, 2, true},    {18.0, 0, false},   {-200.0, 0, true}, {-23.0, 1, false}};
    const auto& font = Constants::LoudnessValueFont;
    for (const auto& c : cases)
    {
        Target(c.target);
        ScaleRange(c.range);
        Bool("LoudnessMeterDisplayRelative.BoolLedState", c.relative);
        Pump();

        LoudnessModule::ScaleRange scale;
        scale.GetValue() = c.range;
        const auto marks = Constants::GetRelativeValuesForDisplayMarkings(scale);
        ASSERT_EQ(LoudnessModule::kNumLabels, marks.size());
        for (int i = 0; i < LoudnessModule::kNumLabels; ++i)
        {
            const auto mark = (double)marks[i];
            const auto text =
                c.relative ? (mark > 0.0 ? "+" : "") + juce::String(mark) : juce::String(mark + c.target);
            for (const auto right : {false, true})
            {
                auto label = right ? m_module->GetRightLabel(i) : m_module->GetLeftLabel(i);
                const auto area = right ? m_module->GetRightLabelArea() : m_module->GetLeftLabelArea();
                const auto what = text + (right ? " right" : " left") + " at " + juce::String(c.target);
                // A longer text's leftover glyphs would show up in this count. It is an assert
                // because the loop below depends on the glyphs being there.
                ASSERT_EQ(text.length(), label.getNumGlyphs()) << what;
                juce::GlyphArrangement expected;
                expected.addJustifiedText(font, text, area.getX(), label.getGlyph(0).getBaselineY(),
                                          area.getWidth(), juce::Justification::horizontallyCentred);
                ASSERT_EQ(expected.getNumGlyphs(), label.getNumGlyphs()) << what;
                for (int g = 0; g < label.getNumGlyphs(); ++g)
                {
                    EXPECT_EQ(expected.getGlyph(g).getCharacter(), label.getGlyph(g).getCharacter()) << what;
                    EXPECT_NEAR(expected.getGlyph(g).getLeft(), label.getGlyph(g).getLeft(), 1.0e-3f) << what;
                    EXPECT_NEAR(expected.getGlyph(g).getRight(), label.getGlyph(g).getRight(), 1.0e-3f)
                        << what;
                    // The expected baseline was taken from the label's glyph 0, so equality means
                    // that the whole label stands on one line.
                    EXPECT_EQ(expected.getGlyph(g).getBaselineY(), label.getGlyph(g).getBaselineY()) << what;
                }
            }
        }
    }
}

TEST_F(LoudnessBody, TheTargetIsAWholeLevelAndOnlyFiniteTargetsCount)
{
    struct Case
    {
        double sent;
        int target;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Order matters, since a value that is not finite must leave the last target standing: NaN
    // keeps 0, later the infinities and NaN keep -16. Halves go to the even number (-23.5 to -24,
    // -22.5 to -22), and finite values are held to -200..200, even 3e9, which no 32-bit int can
    // hold.
    for (const auto c : {Case{-23.5, -24}, Case{-22.5, -22}, Case{-23.0, -23}, Case{-0.5, 0}, Case{nan, 0},
                         Case{-16.4, -16}, Case{inf, -16}, Case{-inf, -16}, Case{nan, -16}, Case{1e300, 200},
                         Case{-1e300, -200}, Case{3e9, 200}})
    {
        Target(c.sent);
        EXPECT_EQ(c.target, m_module->GetTarget()) << c.sent;
    }

    // An empty body is the message's default.
    m_comms.InjectBody(Leaf("LoudnessIntegratedTarget.Value.InputValue"), {});
    EXPECT_EQ(0, m_module->GetTarget());
    ScaleRange(2);
    m_comms.InjectBody(Leaf("LoudnessMeterScaleRange.EnumValue"), {});
    EXPECT_EQ(0, m_module->GetScaleRange());
    m_comms.InjectBody(Leaf("LoudnessMeterScaleRange.EnumValue"), "\xff\xff");
    EXPECT_EQ(0, m_module->GetScaleRange()) << "a body that does not parse changes nothing";

    // The absolute label of the rounded target is the one drawn in the target colour.
    Target(-23.5);
    EXPECT_EQ(juce::String("-24"), Labels()[4]);
    EXPECT_EQ(4, m_module->GetTargetLabelIndex());
}

TEST_F(LoudnessBody, TheLayoutPlacesEveryChildInItsFixedPlace)
{
    // Both toggles need an answer first: until then the readouts and the momentary column are
    // null, and the table below reads through them.
    Bool("LoudnessNumReadouts.BoolLedState", false);
    Bool("LoudnessMomentaryOrHistogram.BoolLedState", false);
    struct Case
    {
        const char* what;
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> expected;
    };
    // Across, the columns run from 2 to 22 (labels), 26 (range meter) and 54 (momentary), then 58
    // to 374 (graph), 394 (labels) and 396 to 476 (readouts). Down, the meters end at 6 + 175 =
    // 181, where the time readouts start. Each button covers the column it toggles.
    const Case cases[] = {
        {"readouts", m_module->GetReadouts()->getBounds(), {396, 4, 80, 215}},
        {"readouts button", m_module->GetReadoutsButton().getBounds(), {396, 4, 80, 215}},
        {"range meter", m_module->GetRangeMeter().getBounds(), {22, 6, 4, 175}},
        {"momentary", m_module->GetMomentary()->getBounds(), {26, 6, 28, 175}},
        {"momentary button", m_module->GetMomentaryButton().getBounds(), {26, 6, 28, 175}},
        {"left labels", m_module->GetLeftLabelArea().toNearestInt(), {2, 6, 20, 175}},
        {"right labels", m_module->GetRightLabelArea().toNearestInt(), {374, 6, 20, 175}},
        {"history graph", m_module->GetHistoryGraph().getBounds(), {58, 6, 316, 175}},
        {"time readouts", m_module->GetTimeReadouts().getBounds(), {22, 181, 373, 15}},
        {"whole history", m_module->GetUniverseGraph().getBounds(), {4, 199, 388, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.bounds) << c.what;

    // Smaller than its margins: nothing negative, the readouts keep their height.
    m_module->setBounds(0, 0, 3, 3);
    // The 4 px margin exceeds the width of 3, so the width is held at 0 instead of turning
    // negative.
    EXPECT_EQ(juce::Rectangle<int>(4, 4, 0, 215), m_module->GetReadouts()->getBounds());
    EXPECT_EQ(0, m_module->GetMomentary()->getWidth());
    EXPECT_EQ(0, m_module->GetRangeMeter().getHeight());
}

TEST_F(LoudnessBody, ItSubscribesItsFiveLeavesInOrderAndItsButtonsOnlySendPresses)
{
    const juce::StringArray own{
        Leaf("LoudnessNumReadouts.BoolLedState"), Leaf("LoudnessMomentaryOrHistogram.BoolLedState"),
        Leaf("LoudnessMeterDisplayRelative.BoolLedState"), Leaf("LoudnessIntegratedTarget.Value.InputValue"),
        Leaf("LoudnessMeterScaleRange.EnumValue")};
    const auto subscribed = m_comms.Subscribed();
    // Starts at -1 so that index 0 passes. A missing path also gives -1, which is not greater than
    // the last index, so it fails. Other subscriptions may stand between the five.
    int at = -1;
    for (const auto& path : own)
    {
        const auto index = subscribed.indexOf(path);
        EXPECT_GT(index, at) << path;
        at = index;
    }
    // Nothing registers the body's buttons: their leaves stay unsubscribed.
    for (const auto* leaf : {"LoudnessNumReadouts.InputValid", "LoudnessMomentaryOrHistogram.OutputValid"})
        EXPECT_FALSE(subscribed.contains(Leaf(leaf))) << leaf;

    m_comms.ClearLog();
    TestMouse::Press(m_module->GetMomentaryButton());
    TestMouse::Release(m_module->GetMomentaryButton());
    TestMouse::Press(m_module->GetReadoutsButton());
    TestMouse::Release(m_module->GetReadoutsButton());
    const auto commands = m_comms.Commands().joinIntoString(" ");
    EXPECT_TRUE(commands.contains(Leaf("LoudnessMomentaryOrHistogram."))) << commands;
    EXPECT_TRUE(commands.contains(Leaf("LoudnessNumReadouts."))) << commands;
    // The button lies over a child that is swapped while the button stays. Without this a child
    // added later would lie above it and could take the clicks.
    EXPECT_TRUE(m_module->GetMomentaryButton().isAlwaysOnTop());
    // A background with alpha 0 lets the column beneath show through.
    EXPECT_EQ(0, m_module->GetMomentaryButton().findColour(juce::TextButton::buttonColourId).getAlpha());

    m_module.reset();
    for (const auto& path : own)
        EXPECT_TRUE(m_comms.Unsubscribed().contains(path)) << path;
}
