// The loudness page: its 28 settings on ten settings pages, the history window's time-span
// entry, the target entry, and the body built for every slot the core reports.
#include "LedColourIndicator.h"
#include "LoudnessView.h"
#include "MeterPluginTestHelpers.h"
#include "VantorTextSlider.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using DededIdaOrvo::LoudnessView;

namespace
{
// Keeps one page alive against a recording comms manager: a test injects what the core would
// report, then looks at the page or at the recorded log. The page is built from m_context and that
// from m_comms, so the page is declared last and destroyed first.
class LoudnessPage : public ::testing::Test
{
public: // the step table below drives the fixture from lambdas
    LoudnessPage() { Build(); }

    ~LoudnessPage() override
    {
        // The page goes by hand before the check. Left to member destruction it would still be
        // alive here, and its own registrations would count as leftovers.
        m_page.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    void Build()
    {
        // Assigning alone would construct the new page while the old one still held its
        // registrations.
        m_page.reset();
        m_page = std::make_unique<LoudnessView>(m_context, VantorOrvoVmPath(kPath));
        // The slot test relies on this size: it expects a body of 480 by 222, which leaves 30 rows
        // below it.
        m_page->setBounds(0, 0, 480, 252);
    }

    void Slot(int slot) { m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), slot); }

    // The index is zero-based and must name a slider, because the cast result is dereferenced even
    // after the expectation has failed.
    VantorTextSlider& Slider(int index)
    {
        auto* slider = dynamic_cast<VantorTextSlider*>(&m_page->GetPagedControl(index));
        EXPECT_NE(nullptr, slider) << index;
        return *slider;
    }

    /** Types each piece as a keystroke, as the editor's filter and change check see it. */
    static juce::String Type(VantorTextSlider& slider, const juce::StringArray& keys)
    {
        juce::TextEditor editor;
        // The slider sees the editor before any text goes in, so that whatever it sets up on the
        // editor applies from the first key.
        slider.editorShown(&slider.GetValueLabel(), editor);
        for (const auto& key : keys)
        {
            // insertTextAtCaret passes the text through the editor's input filter, which setText
            // would not need to do. The change callback is then called directly, so the check runs
            // between keys without a message loop.
            editor.insertTextAtCaret(key);
            slider.textEditorTextChanged(editor);
        }
        // Read before Escape, so the result is what filter and change check left and does not
        // depend on how cancelling treats the text.
        const auto text = editor.getText();
        slider.textEditorEscapeKeyPressed(editor);
        slider.editorHidden(&slider.GetValueLabel(), editor);
        return text;
    }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<LoudnessView> m_page;
};

// Looks at direct children only; a legend nested deeper would not be found.
bool HasLegend(juce::Component& control)
{
    for (auto* child : control.getChildren())
        if (dynamic_cast<VantorCommsFunctionLegendLabel*>(child) != nullptr)
            return true;
    return false;
}
} // namespace

TEST_F(LoudnessPage, TwentyEightSettingsFillTenSettingsPages)
{
    // The loop below indexes up to 27, so a wrong count has to stop the test here.
    ASSERT_EQ(28, m_page->GetPagedControlCount());
    // Pages are 330 wide, three cells of 110. 28 settings need ten pages, so the strip is 3300
    // wide and not 28 * 110 = 3080.
    EXPECT_EQ(3300, m_page->GetPagedStrip().getWidth());

    // Positions (1-based) of the text buttons with their fixed captions, and of the legends.
    const std::map<int, const char*> buttons{{6, "Auto Scroll"},  {9, "Dialogue"},   {16, "True Peak"},
                                             {18, "Int Overlap"}, {19, "Int Alert"}, {20, "DInt Alert"},
                                             {28, "Save History"}};
    const std::set<int> legends{10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 26, 27};
    int legendCount = 0;
    for (int n = 1; n <= 28; ++n)
    {
        auto& control = m_page->GetPagedControl(n - 1);
        // Positions count from 1 and controls from 0. Setting 6 is control 5, with its cell at 5 *
        // 110 = 550.
        const auto x = (n - 1) * 110;
        if (const auto button = buttons.find(n); button != buttons.end())
        {
            // The button is centred in the 106 by 25 cell: (106 - 84) / 2 = 11 across and (25 -
            // 19) / 2 = 3 down.
            EXPECT_EQ(juce::Rectangle<int>(x + 11, 3, 84, 19), control.getBounds()) << n;
            auto* text = dynamic_cast<VantorOrvo::CommsTextButton*>(&control);
            ASSERT_NE(nullptr, text) << n;
            EXPECT_EQ(juce::String(button->second), text->getButtonText()) << n;
        }
        else
        {
            EXPECT_EQ(juce::Rectangle<int>(x, 0, 106, 25), control.getBounds()) << n;
        }
        // Compares both ways, so a legend on a control outside the set fails as well as a missing
        // one.
        EXPECT_EQ(legends.count(n) == 1, HasLegend(control)) << n;
        legendCount += HasLegend(control) ? 1 : 0;
    }
    EXPECT_EQ(13, legendCount);

    // The tenth page holds the one button, at its left.
    InjectEnum<ZelProperty_Int32>(m_comms, "DataRoot.PluginMixer.MeterPluginLoudnessParamPage.IntValue", 10);
    // Page numbers count from 1, so page 10 starts at 9 * 330 = 2970, which is also the cell of
    // setting 28.
    EXPECT_EQ(2970, m_page->GetPagedViewport().getViewPositionX());

    // Each control works on its own leaf below the plug-in's path.
    const auto subscribed = m_comms.Subscribed();
    // A sample of leaves from along the strip, together with the slot leaf that drives the body.
    // No slot has been reported yet, so no body accounts for any of them.
    for (const auto* leaf :
         {"LoudnessMeasurementOperation.ValidEnumEntryShortNames",
          "LoudnessHistoryWindowSize.Value.DisplayString", "ScrollLoudnessHistory.FunctionLegends",
          "LoudnessMeterScaleRange.EnumValue", "LoudnessMeterDisplayRelative.DisplayString",
          "LoudnessHistoryAutoScroll.BoolLedState", "LoudnessGatingMode.EnumValue",
          "LoudnessIntegratedTarget.Value.InputValue", "LoudnessMode.FunctionLegends",
          "LoudnessTerminology.DisplayString", "LoudnessAlertDialogueRangeMax.FunctionLegends",
          "SaveLoudnessHistory.OutputValid", "MeterDataSlot.IntValue"})
        EXPECT_TRUE(subscribed.contains(Leaf(leaf))) << leaf;
}

TEST_F(LoudnessPage, TheHistoryWindowTakesTimeSpanTextsAndTheTargetANumber)
{
    struct Case
    {
        // Zero-based, as Slider() takes it: 1 is the second setting and 7 the eighth.
        int control;
        // Each string goes in as one insertion, so an entry of several characters behaves like
        // pasted text.
        juce::StringArray keys;
        const char* shown;
    };
    // The pasted text shows that the cut comes before the filter. "30 min!xy" cut to seven is "30
    // min!", and the filter drops the mark. Filtering first would keep the y, which "2 dy" shows
    // to be allowed, and give "30 miny".
    const Case cases[] = {
        {1, {"a", "u", "t", "o"}, "auto"},
        {1, {"1", "0", " ", "m", "i", "n"}, "10 min"},
        {1, {"1", ".", "5", "h", "r"}, "1.5hr"},
        {1, {"2", " ", "d", "y"}, "2 dy"},
        {1, {"3", "0", "S", "E", "C"}, "30SEC"},
        {1, {"1", "0", " ", "m", "i", "n", "s", "x"}, "10 mins"}, // an eighth character is not taken
        {1, {"+", "1", "w", "k", "-", " ", "h", "r"}, "1 hr"},    // signs and other letters are dropped
        {1, {"30 min!xy"}, "30 min"},                             // cut to what fits, then filtered
        {7, {"-", "2", "3", ".", "5"}, "-23.5"},
        {7, {"-", "2", "3", "x", ".", "5", "5"}, "-23.5"}, // letters dropped, five characters at most
        {7, {"-", "-", "2"}, "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(juce::String(c.shown), Type(Slider(c.control), c.keys)) << c.keys.joinIntoString("");

    // What the user typed goes to the core as typed, for the core to read.
    auto& window = Slider(1);
    juce::TextEditor editor;
    window.editorShown(&window.GetValueLabel(), editor);
    for (const auto* key : {"1", "0", " ", "m", "i", "n"})
    {
        editor.insertTextAtCaret(key);
        window.textEditorTextChanged(editor);
    }
    // Return commits the entry where Type() cancels with Escape, so this edit has to be driven by
    // hand.
    window.textEditorReturnKeyPressed(editor);
    window.editorHidden(&window.GetValueLabel(), editor);
    // The next lines read the last recorded value, which needs at least one to exist.
    ASSERT_FALSE(m_comms.m_values.empty());
    EXPECT_EQ(Leaf("LoudnessHistoryWindowSize.Value.DisplayString"), m_comms.m_values.back().path);
    EXPECT_EQ("10 min", m_comms.m_values.back().As<ZelProperty_String>().m_value());
}

TEST_F(LoudnessPage, EverySlotBuildsANewBodyBeforeTheOldOneGoes)
{
    // Without a slot from the core the page has no body at all.
    EXPECT_EQ(nullptr, m_page->GetBody());
    struct Step
    {
        const char* what;
        std::function<void(LoudnessPage&)> act;
        int slot; // of the body afterwards, -1 for none
        // Whether the step must change both the build count and the body's address.
        bool rebuilt;
    };
    // Makes an action that reports slot s. The number is captured by value because the action runs
    // after this call has returned.
    const auto slot = [](int s) { return [s](LoudnessPage& t) { t.Slot(s); }; };
    // The steps run in order on one page, each starting from the body the last one left. A
    // repeated slot rebuilds, while a negative slot, an unreadable body and a foreign path do not.
    // An empty body reads as slot 0 and does rebuild.
    const std::vector<Step> steps = {
        {"slot 2", slot(2), 2, true},
        {"the same slot again", slot(2), 2, true},
        {"a negative slot", slot(-1), 2, false},
        {"a body that does not parse",
         [](LoudnessPage& t) { t.m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), "\xff"); }, 2, false},
        {"an empty body", [](LoudnessPage& t) { t.m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), {}); },
         0, true},
        {"another path", [](LoudnessPage& t) { t.m_comms.InjectInt(Leaf("MeterDataSlotX.IntValue"), 5); }, 0,
         false},
    };
    for (const auto& step : steps)
    {
        const auto* before = m_page->GetBody();
        const auto builds = m_page->GetBodyBuildCount();
        step.act(*this);
        auto* body = m_page->GetBody();
        EXPECT_EQ(step.rebuilt, m_page->GetBodyBuildCount() != builds) << step.what;
        // Comparing addresses works because the new body is made while the old one still exists,
        // so it cannot land on the same address.
        EXPECT_EQ(step.rebuilt, body != before) << step.what;
        ASSERT_NE(nullptr, body) << step.what;
        EXPECT_EQ(juce::Rectangle<int>(0, 0, 480, 222), body->getBounds()) << step.what;
        EXPECT_EQ(m_page.get(), body->getParentComponent());
        // JUCE keeps the frontmost child last in the list, so the body must have the highest
        // index.
        EXPECT_EQ(m_page->getNumChildComponents() - 1, m_page->getIndexOfChildComponent(body)) << "topmost";
    }

    // The new body subscribed its leaves before the old one let go, so no path was dropped.
    m_comms.ClearLog();
    // The log was just cleared, so it holds this rebuild alone.
    Slot(3);
    for (const auto* leaf : {"LoudnessNumReadouts.BoolLedState", "LoudnessMeterScaleRange.EnumValue"})
    {
        const auto subscribed = m_comms.m_log.indexOf("subscribe " + Leaf(leaf));
        const auto unsubscribed = m_comms.m_log.indexOf("unsubscribe " + Leaf(leaf));
        EXPECT_GE(subscribed, 0) << leaf;
        // indexOf gives -1 for a missing entry. A leaf that was not let go passes; otherwise its
        // first subscribe must come earlier than its first unsubscribe.
        EXPECT_TRUE(unsubscribed < 0 || subscribed < unsubscribed) << leaf;
        // Counted for the body alone, because the page subscribes to the scale range before any
        // body exists.
        EXPECT_EQ(1, m_comms.CountRegistrations(m_page->GetBody(), Leaf(leaf))) << leaf;
    }
}
