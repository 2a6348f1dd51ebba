// The loudness body: the scale labels, the shared target, scale range and display mode, the
// columns its two toggles swap and its fixed layout. The loudness scale: a window of loudness
// units around the target. Each mark sits at its share of that window measured from the top,
// so the target line of a lopsided range such as -18..+9 lies a third of the way down.
#include "LoudnessModule.h"

#include "LoudnessHistoryGraph.h"
#include "LoudnessHistoryTimeReadouts.h"
#include "LoudnessUniverseGraph.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace DededIdaOrvo
{
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr int kReadoutsColumnWidth = 84;
constexpr int kReadoutsHeight = 215;
constexpr int kTopGap = 4;
constexpr int kBottomStripHeight = 22;
constexpr int kMainRowHeight = 175;
constexpr int kTimeReadoutsX = 22;
constexpr int kTimeReadoutsWidth = 373;
constexpr int kTimeRowHeight = 15;
constexpr int kLabelWidth = 20;
constexpr int kRangeMeterWidth = 4;
constexpr int kMomentaryColumnWidth = 28;
constexpr int kHistoryGap = 4;
constexpr double kTargetLimit = 200.0;
const juce::Colour kTransparentWhite{0x00ffffff};
} // namespace

// Members initialise in their declaration order, not in the order of this list. The shared target,
// scale range and display mode must stay declared before the children that take them, and the time
// readouts before the history graph, which is handed a reference to them.
LoudnessModule::LoudnessModule(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& basePath,
                               int slot)
    : m_context(context), m_comms(context.commsManager), m_basePath(basePath), m_slot(slot),
      m_rangeMeter(slot, m_target, m_scaleRange.GetValue(), m_displayRelative),
      m_timeReadouts(std::make_unique<LoudnessHistoryTimeReadouts>()),
      m_historyGraph(std::make_unique<LoudnessHistoryGraph>(m_context, m_basePath, slot, *m_timeReadouts,
                                                            m_target, m_scaleRange)),
      m_universeGraph(
          std::make_unique<LoudnessUniverseGraph>(m_context, m_basePath, slot, m_target, m_scaleRange)),
      m_momentaryButton(&m_comms, m_basePath.Extend("LoudnessMomentaryOrHistogram"), "", false, false, true),
      m_readoutsButton(&m_comms, m_basePath.Extend("LoudnessNumReadouts"), "", false, false, true)
{

    // The id returned for a path is what ProcessPayload compares with a payload's target id to
    // tell the settings apart.
    const auto leaf = [this](const char* name)
    { return m_comms.RegisterForNotifications(this, m_basePath.Extend(name)); };
    m_numReadoutsId = leaf("LoudnessNumReadouts.BoolLedState");
    m_momentaryOrHistogramId = leaf("LoudnessMomentaryOrHistogram.BoolLedState");
    m_displayRelativeId = leaf("LoudnessMeterDisplayRelative.BoolLedState");
    m_targetId = leaf("LoudnessIntegratedTarget.Value.InputValue");
    m_scaleRangeId = leaf("LoudnessMeterScaleRange.EnumValue");

    // The body takes no clicks itself but its children do, so a press between them passes through
    // to whatever lies behind.
    setInterceptsMouseClicks(false, true);

    addAndMakeVisible(m_rangeMeter);
    addAndMakeVisible(*m_historyGraph);
    addAndMakeVisible(*m_timeReadouts);
    addAndMakeVisible(*m_universeGraph);
    for (auto* button : {&m_momentaryButton, &m_readoutsButton})
    {
        // The readouts and the momentary or histogram column are added later, as payloads arrive.
        // Without the always-on-top flag they would land above the buttons and take their presses.
        addAndMakeVisible(*button);
        // Transparent: the buttons only take presses over the columns they switch.
        button->setAlwaysOnTop(true);
        button->setColour(juce::TextButton::buttonColourId, kTransparentWhite);
        button->setColour(juce::TextButton::buttonOnColourId, kTransparentWhite);
    }

    // Value listeners are called asynchronously, so several settings written in one go reach
    // valueChanged afterwards, when the new values are already in place.
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
    m_displayRelative.addListener(this);
}

LoudnessModule::~LoudnessModule()
{
    // Unregistered while the members still exist, because ProcessPayload touches both the child
    // components and the shared values.
    m_comms.UnregisterForNotifications(this);
    DeregisterChildren();
    m_displayRelative.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
    m_target.removeListener(this);
}

bool LoudnessModule::TargetFromDouble(double value, int& target)
{
    // Out of int's range the conversion is undefined; no scale needs a target so far out.
    if (!std::isfinite(value))
        return false;
    // The clamp comes before the cast and keeps it within int's range. With the default rounding
    // mode -22.5 becomes -22, -23.5 becomes -24, and 1000 becomes 200.
    target = (int)std::nearbyint(juce::jlimit(-kTargetLimit, kTargetLimit, value));
    return true;
}

// Handles one setting per payload, chosen by its id; a body that does not parse leaves the current
// state alone. The two toggles rebuild their column at once, while the other three settings only
// write a shared value, and the labels follow through valueChanged.
void LoudnessModule::ProcessPayload(const TargetedPayload& payload)
{
    using Widget = VantorOrvoBaseWidget;
    using namespace Vantor::ZelProperties;
    const auto id = payload.m_targetId;

    if (id == m_numReadoutsId)
    {
        ZelProperty_Boolean message;
        if (!Widget::ParsePayloadBody(payload, message))
            return;
        const auto secondary = message.m_value();
        // The null test lets the first message build a set whichever state it reports. After that
        // a repeat of the same state keeps the existing components.
        if (m_readouts != nullptr && m_readouts->IsSecondary() == secondary)
            return;
        auto readouts = std::make_unique<LoudnessValueReadoutsModule>(m_comms, m_basePath, m_slot, secondary);
        // The new set is in place before the old one is destroyed, so m_readouts does not point at
        // a dying component. On the first message the old pointer is null and the reset does
        // nothing.
        std::swap(m_readouts, readouts);
        readouts.reset();
        addAndMakeVisible(*m_readouts);
        // A new component has empty bounds, so it stays invisible until the layout runs.
        PositionComponents();
    }
    else if (id == m_momentaryOrHistogramId)
    {
        ZelProperty_Boolean message;
        if (Widget::ParsePayloadBody(payload, message))
            ShowHistogram(message.m_value());
    }
    else if (id == m_displayRelativeId)
    {
        ZelProperty_Boolean message;
        if (Widget::ParsePayloadBody(payload, message))
            m_displayRelative = message.m_value();
    }
    else if (id == m_targetId)
    {
        ZelProperty_Double message;
        int target = 0;
        // Targets that round to the same level store an equal int, which the value does not report
        // as a change: going from -23.0 to -23.2 causes no relabel.
        if (Widget::ParsePayloadBody(payload, message) && TargetFromDouble(message.m_value(), target))
            m_target = target;
    }
    else if (id == m_scaleRangeId)
    {
        ZelProperty_DededIdaLoudnessMeterScaleRange message;
        if (Widget::ParsePayloadBody(payload, message))
            m_scaleRange.GetValue() = (int)message.m_value();
    }
}

// Call this only with no histogram present: PositionComponents gives the column to the histogram
// first, and a momentary module beside it would get no bounds.
void LoudnessModule::BuildMomentary()
{
    m_momentary = std::make_unique<LoudnessMomentaryModule>(m_comms, m_basePath, m_slot, m_target,
                                                            m_scaleRange.GetValue(), m_displayRelative);
    addAndMakeVisible(*m_momentary);
    PositionComponents();
}

// Keeps at most one of the histogram and the momentary module alive, and does nothing when the
// wanted one is already there. Neither exists until the first toggle payload arrives.
void LoudnessModule::ShowHistogram(bool histogram)
{
    if (m_histogram != nullptr)
    {
        if (histogram)
            return;
        // A negative slot gets no momentary module, so here the histogram stays and only the
        // layout runs again.
        if (m_slot < 0)
        {
            PositionComponents();
            return;
        }
        m_histogram.reset();
        BuildMomentary();
        return;
    }

    if (!histogram)
    {
        if (m_momentary != nullptr)
            return;
        // With a negative slot and no histogram the column stays empty.
        if (m_slot < 0)
            PositionComponents();
        else
            BuildMomentary();
        return;
    }

    // The momentary module goes first, so the two do not share the column. The histogram, unlike
    // the momentary module, is built for a negative slot as well.
    m_momentary.reset();
    m_histogram = std::make_unique<LoudnessHistogram>(
        m_comms, m_basePath, Vantor::ZelProperties::MeterPluginDataType_Loud_Histogram, m_slot, m_target,
        m_scaleRange.GetValue());
    addAndMakeVisible(*m_histogram);
    PositionComponents();
}

void LoudnessModule::valueChanged(juce::Value& value)
{
    // Compared by source, not by address: JUCE passes listeners a copy of the value, so its
    // address would not match a member's.
    if (value.refersToSameSourceAs(m_target) || value.refersToSameSourceAs(m_scaleRange.GetValue()) ||
        value.refersToSameSourceAs(m_displayRelative))
        UpdateValueLabels();
}

LoudnessModule::LabelColumn::LabelColumn()
{
    // A fresh arrangement reserves room for a paragraph; a copy keeps room for what it holds.
    juce::GlyphArrangement filled;
    // The working arrangement grows by one glyph per turn and is copied into the same place of
    // each label. The entry at index n - 1 therefore holds n glyphs, which Show relies on when it
    // picks one by text length.
    for (int length = 1; length <= kMaxLabelLength; ++length)
    {
        filled.addGlyph(juce::PositionedGlyph());
        for (auto& label : glyphs)
            label[(size_t)length - 1] = filled;
    }
    // Pointing at the empty arrangement rather than null lets paint draw the labels without a test
    // before the first relabel.
    shown.fill(&none);
}

void LoudnessModule::LabelColumn::Show(const NumberGlyphs& numbers, int index, int number,
                                       NumberGlyphs::Signs signs, juce::Rectangle<float> area, float baseline)
{
    const auto length = NumberGlyphs::GetLength(number, signs);
    jassert(length <= kMaxLabelLength);
    // A three-character text such as "-14" uses entry 2. The limit keeps the index inside the
    // array in release builds, where the assertion above is compiled out.
    auto& label = glyphs[(size_t)index][(size_t)juce::jlimit(1, kMaxLabelLength, length) - 1];
    const auto count = numbers.Write(label, 0, number, signs, area.getX(), baseline);

    // Laid out as the font's own justified layout lays out the text: a line ends before the
    // first glyph reaching the area's width (so "-254" keeps its last digit on a line below)
    // and every line is centred in the area.
    const auto width = area.getWidth();
    auto lineY = 0.0f;
    // One turn lays out one line. The line takes its first glyph without a width test, so start
    // moves on in every turn and the loop ends even when the area has no width.
    for (int start = 0; start < count;)
    {
        const auto left = label.getGlyph(start).getLeft();
        auto end = start + 1;
        while (end < count && label.getGlyph(end).getRight() - 0.0001f < left + width)
            ++end;
        const auto lineWidth = label.getGlyph(end - 1).getRight() - left;
        label.moveRangeOfGlyphs(start, end - start, area.getX() + (width - lineWidth) * 0.5f - left, lineY);
        lineY += numbers.GetFont().getHeight();
        start = end;
    }
    // Arrangements of other lengths keep their old glyphs, but only the one pointed to here is
    // drawn.
    shown[(size_t)index] = &label;
}

// The scale range alone decides where labels sit within their areas; the target and the display
// mode change only the numbers written there.
void LoudnessModule::UpdateValueLabels()
{
    const auto relative = IsDisplayRelative();
    const auto range = Constants::GetRelativeRangeForScaleRange(m_scaleRange);
    const auto* marks = Constants::FindLoudnessScaleMarks(m_scaleRange);
    const auto target = GetTarget();
    const auto span = range.getLength();

    // A range without marks or without a positive span leaves the previous labels standing, and
    // the span test also guards the division below.
    if (marks != nullptr && span > 0.0f)
    {
        // Relative marks carry their sign, levels only a minus.
        const auto signs = relative ? NumberGlyphs::Signs::plusAndMinus : NumberGlyphs::Signs::minus;
        for (int i = 0; i < kNumLabels; ++i)
        {
            const auto mark = (*marks)[(size_t)i];
            const auto top = m_leftLabelArea.getY();
            // Higher marks get a smaller y. For -18..+9 in an area 175 high with its top at 6, the
            // zero mark lies at 9 / 27 * 175 + 6, about 64.3.
            const auto y = (range.getEnd() - mark) / span * m_leftLabelArea.getHeight() + top;
            // The marks are whole numbers of LU and the target a whole level.
            const auto number = relative ? (int)mark : (int)mark + target;
            // The baseline lies 3 pixels below the mark, so the digits rise across its scale line.
            // With a target of -23, a mark of 9 reads "+9" in relative mode and "-14" otherwise.
            m_leftLabels.Show(m_numbers, i, number, signs, m_leftLabelArea, y + 3.0f);
            m_rightLabels.Show(m_numbers, i, number, signs, m_rightLabelArea, y + 3.0f);

            // Marks are relative to the target, so the zero mark is the target itself, and paint
            // gives its label the target colour. The exact comparison works because marks are
            // whole numbers.
            if (mark == 0.0f)
                m_targetLabelIndex = i;
        }
    }
    repaint();
}

void LoudnessModule::paint(juce::Graphics& g)
{
    for (int i = 0; i < kNumLabels; ++i)
    {
        g.setColour(i == m_targetLabelIndex ? Constants::LoudnessTargetValueColour
                                            : Constants::LoudnessValueColour);
        m_leftLabels.shown[(size_t)i]->draw(g);
        m_rightLabels.shown[(size_t)i]->draw(g);
    }
}

void LoudnessModule::resized()
{
    PositionComponents();
}

// Cuts the body into pieces by taking fixed sizes off what remains, so a small body shrinks pieces
// to nothing instead of giving negative sizes. It runs after a column swap as well as on a resize,
// hence the tests for parts that may not exist yet.
void LoudnessModule::PositionComponents()
{
    const auto W = juce::jmax(getWidth() - 4, 0);
    const auto H = juce::jmax(getHeight() - 4, 0);

    // The readouts take their width first. A body 484 wide gives W 480, RW 84 and LW 396, which
    // puts the readouts at x 400 with a width of 80.
    const auto RW = juce::jmin(W, kReadoutsColumnWidth);
    const auto LW = W - RW;
    const juce::Rectangle<int> readouts(2 + LW + 2, 4, juce::jmax(RW - 4, 0), kReadoutsHeight);
    if (m_readouts != nullptr)
        m_readouts->setBounds(readouts);
    m_readoutsButton.setBounds(readouts);

    const auto T = juce::jmin(H, kTopGap);
    // The bottom strip is reserved before the main row, and the time row gets what is left. A body
    // 220 high gives H 216, which splits exactly into 4 + 22 + 175 + 15.
    const auto B = juce::jmin(H - T, kBottomStripHeight);
    const juce::Rectangle<int> universe(4, H - B + 3, juce::jmax(LW - 4, 0), juce::jmax(B - 2, 0));
    const auto MH = juce::jmin(H - T - B, kMainRowHeight);
    const auto rowY = T + 2;
    const juce::Rectangle<int> timeRow(kTimeReadoutsX, T + MH + 2, kTimeReadoutsWidth,
                                       juce::jmin(H - T - B - MH, kTimeRowHeight));

    auto rest = LW;
    const auto take = [&rest](int wanted)
    {
        const auto got = juce::jmin(rest, wanted);
        rest -= got;
        return got;
    };
    // The order of these calls is the order of priority when space is short. The right labels are
    // reserved second although they sit at the far right, so the history graph gets only the space
    // between.
    const auto L = take(kLabelWidth);
    const auto R = take(kLabelWidth);
    const auto G1 = take(kRangeMeterWidth);
    const auto M = take(kMomentaryColumnWidth);
    const auto gap = take(kHistoryGap);
    const auto historyX = 2 + L + G1 + M + gap;

    m_leftLabelArea = juce::Rectangle<int>(2, rowY, L, MH).toFloat();
    m_rightLabelArea = juce::Rectangle<int>(2 + LW - R, rowY, R, MH).toFloat();
    m_rangeMeter.setBounds(2 + L, rowY, G1, MH);
    const juce::Rectangle<int> column(2 + L + G1, rowY, M, MH);
    if (m_histogram != nullptr)
        m_histogram->setBounds(column);
    else if (m_momentary != nullptr)
        m_momentary->setBounds(column);
    // The button covers the column whatever it holds, so the toggle can be pressed even while the
    // column is empty.
    m_momentaryButton.setBounds(column);
    m_timeReadouts->setBounds(timeRow);
    m_universeGraph->setBounds(universe);
    // With LW at 396 the fixed columns use 76, so the graph starts at 58, is 320 wide and ends at
    // 378, where the right labels begin.
    m_historyGraph->setBounds(historyX, rowY, rest, MH);
    // The time row has a fixed x while the graph's x depends on the columns before it. At full
    // column widths the offset is 58 - 22 = 36.
    m_historyGraph->SetLabelOffset((float)(historyX - kTimeReadoutsX));
}

float LoudnessModule::ConfigureHorizontalLines(juce::Array<juce::Line<float>>& lines,
                                               const ScaleRange& scaleRange, float width, float height)
{
    // Refilled within the storage the lines already have: a relabel allocates nothing.
    lines.clearQuick();

    const auto range = Constants::GetRelativeRangeForScaleRange(scaleRange);
    const auto* marks = Constants::FindLoudnessScaleMarks(scaleRange);
    const auto span = range.getLength();
    // Written as a negated comparison so that a span that is not a number is rejected too. The
    // lines stay empty in this case.
    if (marks == nullptr || !(span > 0.0f))
        return 0.0f;

    float targetY = 0.0f;
    for (const auto mark : *marks)
    {
        // For -18..+9 at a height of 270 the zero mark gives 90, and a mark at -18 would give 270,
        // the bottom edge.
        const float y = (range.getEnd() - mark) / span * height;
        lines.add({0.0f, y, width, y});
        if (mark == 0.0f)
            targetY = y;
    }
    return targetY;
}

void LoudnessModule::ConfigureHorizontalLinesAndBands(juce::Array<juce::Line<float>>& lines,
                                                      juce::Array<Constants::LoudnessFillSegment>& bands,
                                                      const ScaleRange& scaleRange, float width, float height)
{
    const float targetY = ConfigureHorizontalLines(lines, scaleRange, width, height);

    // The bands meet at the target line. With the target at 90 and a height of 270, the upper band
    // runs from -1 to 90 and the lower from 90 to 271. Without marks the target y is 0, so the
    // lower band covers the whole height.
    bands.clearQuick();
    bands.add({{-1.0f, -1.0f, width + 2.0f, targetY + 1.0f},
               Constants::UpperLoudnessFgSegmentColour,
               Constants::UpperLoudnessBgSegmentColour});
    bands.add({{-1.0f, targetY, width + 2.0f, height - targetY + 1.0f},
               Constants::LowerLoudnessFgSegmentColour,
               Constants::LowerLoudnessBgSegmentColour});
}
} // namespace DededIdaOrvo
