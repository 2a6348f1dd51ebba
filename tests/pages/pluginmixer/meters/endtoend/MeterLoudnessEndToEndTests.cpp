// The meter window on the "Mix Bus" instance (the professional meter plug-in, on its loudness
// view), against the real stand-in core over loopback with the client's own connection and
// meter code: the history graph draws its curve and now line from the core's data, the M/H and
// 4/6 switches and a typed history window go through the core and come back, and the window
// leaves the core's subscription counts where they were when it goes. A screenshot of the
// histogram with six readouts is kept in build/screenshots/.
#include "CentreSectionConstants.h"
#include "LoudnessHistoryGraph.h"
#include "LoudnessView.h"
#include "MeterEndToEndFixture.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterViewContainer.h"
#include "TestMouse.h"
#include "VantorTextSlider.h"

#include <map>

namespace
{
using namespace MeterEndToEnd;
using Balance = std::map<juce::String, int>;
namespace Constants = MeterPluginOrvoGUIConstants;

constexpr int kProfessionalKind = 139;
constexpr int kLoudnessView = 3;
enum DisplayButton
{
    M,
    H,
    Four,
    Six
};

/** How many pixels of `component`, drawn at its own size, are exactly `colour`. */
int CountPixels(juce::Component& component, juce::Colour colour)
{
    const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) == colour)
                ++count;
    return count;
}

class MeterLoudnessEndToEnd : public CoreFixture
{
protected:
    // The core keeps a subscription report, which tells whether the window balanced its own.
    MeterLoudnessEndToEnd() : CoreFixture(true) {}

    void Start() { Connect({"--still-meters"}); }

    /** Shows the meter window as the plug-in mixer does: its bound controls are registered
        once, before the core's answers build the page. */
    void ShowWindow()
    {
        m_window = std::make_unique<MeterViewContainer>(Context(), VantorOrvoVmPath("DataRoot.PluginMixer"));
        m_window->setBounds(CentreSectionConstants::kMeterWindowBounds);
        m_window->RegisterChildren();
        m_window->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        m_window->setVisible(true);
    }

    DededIdaOrvo::LoudnessView* Page()
    {
        return m_window == nullptr ? nullptr : dynamic_cast<DededIdaOrvo::LoudnessView*>(m_window->GetPage());
    }

    DededIdaOrvo::LoudnessModule* Body() { return Page() == nullptr ? nullptr : Page()->GetBody(); }

    /** The loudness body is built, with its momentary bar and four readouts, and its history
        graph has drawn a curve from the core's data. */
    bool BodyIsLive()
    {
        auto* body = Body();
        if (body == nullptr || body->GetMomentary() == nullptr || body->GetReadouts() == nullptr)
            return false;
        // A block that came before the core's target lies below the scale: the curve rises
        // once the target is known.
        auto& graph = body->GetHistoryGraph();
        return graph.GetBlocksDrawn() > 0 && graph.GetCurveExtent().getStart() < (float)graph.getHeight();
    }

    juce::String Describe()
    {
        juce::String text;
        text << "connected " << (int)m_comms.HasActiveConnection();
        if (m_window != nullptr)
            text << ", kind " << m_window->GetPluginKind() << ", view " << m_window->GetSelectedView()
                 << ", page kind " << (int)m_window->GetPageKind();
        if (auto* body = Body())
            text << ", histogram " << (int)(body->GetHistogram() != nullptr) << ", momentary "
                 << (int)(body->GetMomentary() != nullptr) << ", readouts "
                 << (body->GetReadouts() != nullptr ? body->GetReadouts()->GetNumReadouts() : 0)
                 << ", history blocks " << body->GetHistoryGraph().GetBlocksDrawn();
        return text;
    }

    /** The legends of the readouts the body shows, top first. */
    juce::StringArray ReadoutLegends()
    {
        juce::StringArray legends;
        if (auto* readouts = Body() != nullptr ? Body()->GetReadouts() : nullptr)
            for (int row = 0; row < readouts->GetNumReadouts(); ++row)
                legends.add(readouts->GetReadout(row).GetLegendLabel().getText());
        return legends;
    }

    /** Waits until the readouts show these legends, joined by ", ": each readout takes its legend
        from a value of the core's, which may come after the readouts are built. */
    ::testing::AssertionResult ShowsLegends(const juce::String& expected)
    {
        if (PumpUntil([&] { return ReadoutLegends().joinIntoString(", ") == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "legends: " << ReadoutLegends().joinIntoString(", ");
    }

    /** Waits until every readout with a source shows a number: the meter values come apart from
        the legends and units, a moment after the readouts are built, and a still measurement
        that has run a while has a value for each. */
    ::testing::AssertionResult ShowsNumbers()
    {
        juce::StringArray shown;
        const auto allNumbers = [&]
        {
            shown.clear();
            auto* readouts = Body() != nullptr ? Body()->GetReadouts() : nullptr;
            if (readouts == nullptr)
                return false;
            bool numbers = true;
            for (int row = 0; row < readouts->GetNumReadouts(); ++row)
            {
                auto& meter = readouts->GetReadout(row).GetValueMeter();
                if (!meter.isVisible())
                    continue; // no source
                const auto text = meter.getText();
                shown.add(readouts->GetReadout(row).GetLegendLabel().getText() + " '" + text + "'");
                numbers = numbers && text.containsAnyOf("0123456789") && text.containsOnly("0123456789.-+");
            }
            return numbers;
        };
        if (PumpUntil(allNumbers))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "readouts: " << shown.joinIntoString(", ");
    }

    VantorTextSlider* FindTextSlider(const juce::String& node)
    {
        return Page() == nullptr ? nullptr : MeterEndToEnd::FindTextSlider(*Page(), node);
    }

    /** A real press and release on the button, as the mouse gives them. */
    static void Click(juce::Button& button)
    {
        TestMouse::Press(button);
        TestMouse::Release(button);
    }

    //==============================================================================
    static juce::var ConnectedClient(const juce::var& report)
    {
        if (auto* clients = report["clients"].getArray())
            for (const auto& entry : *clients)
                if (static_cast<bool>(entry["connected"]))
                    return entry;
        return {};
    }

    /** Subscribes less unsubscribes per path, as the core counted them for the client. */
    Balance ReportedBalance()
    {
        Balance balance;
        // Held here: the counts belong to the report's objects.
        const auto client = ConnectedClient(m_core.RequestReport(kWaitMs));
        if (auto* object = client["balance"].getDynamicObject())
            for (const auto& property : object->getProperties())
                balance[property.name.toString()] = static_cast<int>(property.value);
        return balance;
    }

    /** The balance once the core has read everything the client sent before the call: the
        client's heartbeats follow its other packets on the one connection. */
    Balance SettledBalance()
    {
        const auto heartbeats = [this]
        { return static_cast<int>(ConnectedClient(m_core.RequestReport(kWaitMs))["heartbeats"]); };
        const auto first = heartbeats();
        EXPECT_TRUE(PumpUntil([&] { return heartbeats() >= first + 2; }))
            << "the client's heartbeats stopped";
        return ReportedBalance();
    }

    static juce::String Describe(const Balance& balance)
    {
        juce::StringArray entries;
        for (const auto& [path, count] : balance)
            entries.add(path + " " + juce::String(count));
        return entries.joinIntoString(", ");
    }

    std::unique_ptr<MeterViewContainer> m_window;
};
} // namespace

TEST_F(MeterLoudnessEndToEnd, TheHistoryIsDrawnAndTheSwitchesAndTheWindowSpanGoThroughTheCore)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_TRUE(PumpUntil([this] { return BodyIsLive(); })) << Describe() << "\n" << m_core.ReadLog();
    EXPECT_EQ(m_window->GetPluginKind(), kProfessionalKind);
    EXPECT_EQ(m_window->GetSelectedView(), kLoudnessView);
    EXPECT_EQ(m_window->GetTrackNameLabel().getText(), "Mix Bus");

    // The history on the core's target: a curve filled below it, and the now line at its end.
    auto& graph = Body()->GetHistoryGraph();
    EXPECT_EQ(Body()->GetTarget(), -23);
    const auto nowLine = graph.GetNowLine();
    EXPECT_GE(nowLine.getX(), 0.0f);
    EXPECT_LT(nowLine.getRight(), (float)graph.getWidth() + 0.5f);
    EXPECT_GE(CountPixels(graph, Constants::LoudnessNowLineColour), graph.getHeight())
        << "the now line runs the full height";
    EXPECT_GT(CountPixels(graph, Constants::UpperLoudnessFgSegmentColour) +
                  CountPixels(graph, Constants::LowerLoudnessFgSegmentColour),
              0)
        << "the area below the curve is filled";
    EXPECT_TRUE(ShowsLegends("Integrated, Range, Short-term Max, True Peak Max"));
    EXPECT_TRUE(ShowsNumbers());

    // "H": only the core's answer swaps the momentary bar for the histogram.
    auto& m = m_window->GetDisplayButton(M);
    auto& h = m_window->GetDisplayButton(H);
    ASSERT_TRUE(PumpUntil([&] { return h.isVisible() && m.getToggleState() && !h.getToggleState(); }))
        << "the core shows the switches in the loudness view, M lit";
    Click(h);
    EXPECT_EQ(Body()->GetHistogram(), nullptr) << "nothing changes before the core answers";
    ASSERT_TRUE(PumpUntil([this] { return Body()->GetHistogram() != nullptr; })) << Describe();
    const auto* histogram = Body()->GetHistogram();
    EXPECT_TRUE(histogram->isShowing());
    EXPECT_EQ(Body()->GetMomentary(), nullptr);
    EXPECT_FALSE(histogram->getBounds().isEmpty());
    EXPECT_TRUE(PumpUntil([&] { return Body()->GetHistogram()->GetShapeBuildCount() > 0; }))
        << "the histogram draws the core's bins";
    EXPECT_TRUE(h.getToggleState());
    EXPECT_FALSE(m.getToggleState());

    // "6": six smaller readouts, the sixth cut to the 30 px left of the column.
    auto& six = m_window->GetDisplayButton(Six);
    Click(six);
    EXPECT_FALSE(Body()->GetReadouts()->IsSecondary()) << "nothing changes before the core answers";
    ASSERT_TRUE(PumpUntil([this] { return Body()->GetReadouts()->IsSecondary(); })) << Describe();
    auto* readouts = Body()->GetReadouts();
    ASSERT_EQ(readouts->GetNumReadouts(), 6);
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(readouts->GetReadout(row).isShowing()) << row;
    EXPECT_EQ(readouts->GetReadout(0).getHeight(), 35);
    EXPECT_EQ(readouts->GetReadout(5).getHeight(), 30);
    EXPECT_TRUE(ShowsLegends("Momentary, Short-term, Momentary Max, Dialogue Int, PLR, No Source"));
    EXPECT_TRUE(ShowsNumbers());
    EXPECT_TRUE(six.getToggleState());
    ASSERT_NO_FATAL_FAILURE(Screenshot(*m_window, "MeterLoudnessHistogramSix"));

    // "M" and "4" bring the bar and the four readouts back.
    Click(m);
    Click(m_window->GetDisplayButton(Four));
    ASSERT_TRUE(PumpUntil(
        [this]
        {
            return Body()->GetMomentary() != nullptr && Body()->GetHistogram() == nullptr &&
                   !Body()->GetReadouts()->IsSecondary();
        }))
        << Describe();
    EXPECT_TRUE(Body()->GetMomentary()->isShowing());
    EXPECT_EQ(Body()->GetReadouts()->GetNumReadouts(), 4);
    EXPECT_TRUE(ShowsLegends("Integrated, Range, Short-term Max, True Peak Max"));

    // "10 min" typed into the history window goes to the core, which answers with its text. The
    // label puts the units after a space, and a time span has none.
    auto* window = FindTextSlider("LoudnessHistoryWindowSize");
    ASSERT_NE(window, nullptr);
    auto& label = window->GetValueLabel();
    ASSERT_TRUE(PumpUntil([&] { return window->m_displayString.toString() == "1 min"; }))
        << window->m_displayString.toString();
    EXPECT_EQ(label.getText().trimEnd(), "1 min");
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // As typed and confirmed with the return key (the window has no keyboard focus here, so the
    // editor's notifications are made at once rather than waiting for its posted messages).
    editor->insertTextAtCaret("10 min");
    window->textEditorTextChanged(*editor);
    ASSERT_EQ(editor->getText(), "10 min");
    window->textEditorReturnKeyPressed(*editor);
    label.hideEditor(false);
    // The label keeps the typed text meanwhile: the core's own text is what must come back.
    EXPECT_EQ(window->m_displayString.toString(), "1 min") << "only the core's answer changes the value";
    EXPECT_TRUE(PumpUntil([&] { return window->m_displayString.toString() == "10 min"; }))
        << window->m_displayString.toString() << "\n"
        << m_core.ReadLog();
    EXPECT_EQ(label.getText().trimEnd(), "10 min");
}

TEST_F(MeterLoudnessEndToEnd, TheWindowLeavesTheCoresSubscriptionCountsWhereTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto before = SettledBalance();

    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_TRUE(PumpUntil([this] { return BodyIsLive(); })) << Describe() << "\n" << m_core.ReadLog();
    // The columns are built again on the core's answers: their subscriptions change hands too.
    Click(m_window->GetDisplayButton(H));
    Click(m_window->GetDisplayButton(Six));
    ASSERT_TRUE(PumpUntil(
        [this] { return Body()->GetHistogram() != nullptr && Body()->GetReadouts()->IsSecondary(); }))
        << Describe();

    const auto shown = SettledBalance();
    EXPECT_NE(shown, before) << "the page subscribes through the core";
    for (const auto& [path, count] : shown)
        EXPECT_TRUE(count == 0 || count == 1) << path << " " << count << ": one subscription a path at most";

    m_window.reset();
    Balance after;
    EXPECT_TRUE(PumpUntil([&] { return (after = ReportedBalance()) == before; }))
        << "before: " << Describe(before) << "\nafter: " << Describe(after);
}
