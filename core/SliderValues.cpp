/*
 * Keeps the position, real value and display text of each slider in step, whichever of the three
 * is edited. A Law converts between a proportion from 0 to 1, a real value and text; sliders are
 * found by node path, and a condition leaf can switch a slider to a second law. AcceptClientValue
 * corrects or refuses an incoming value before it is stored, and OnLeavesChanged afterwards
 * derives the other leaves from it. Paths written by the class itself are remembered in
 * m_ownWrites, so that the following round does not take them for new edits. Initialise checks the
 * configuration and derives the first values from the stored positions.
 */
#include "SliderValues.h"

#include "StudioModel.h"

#include <cmath>

namespace VantorOrvoCore
{

namespace
{
constexpr double kPositionScale = 10.0; // the wire carries the position times ten
constexpr double kFaderBottom = -144.0; // the real value shown as "-inf"

const juce::String kPositionLeaf{".Value.ControlPosition"};
const juce::String kRealValueLeaf{".Value.InputValue"};
const juce::String kTextLeaf{".Value.DisplayString"};

// Accepts one optional sign, digits and at most one point, so "+3", ".5" and "5." pass while
// "+-3", "1e3" and "3 dB" are refused. The strict check is needed because getDoubleValue reads a
// leading number and ignores what follows it.
bool ParseNumber(const juce::String& text, double& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return false;
    const auto digits = trimmed.trimCharactersAtStart("+-");
    if (digits.isEmpty() || !digits.containsOnly("0123456789.") ||
        digits.indexOfChar('.') != digits.lastIndexOfChar('.') ||
        trimmed.substring(0, trimmed.length() - digits.length()).length() > 1 || digits == ".")
        return false;
    value = trimmed.getDoubleValue();
    // A very long row of digits can overflow to infinity, which is refused here.
    return std::isfinite(value);
}
} // namespace

// Turns a proportion into a real value; p is clamped first, so a position outside the range gives
// an end value. Pan and fader ignore the list of values.
double SliderValues::Law::ValueAt(double p) const
{
    p = juce::jlimit(0.0, 1.0, p);
    if (type == "pan")
        return (p - 0.5) * 200.0;
    if (type == "fader")
    {
        // Only the exact bottom gives kFaderBottom; just above it the fader starts near floor.
        // With unity 0.75, floor -60 and maximum 10, p = 0.375 gives -30, 0.75 gives 0 and 0.875
        // gives 5. Both divisions hold at the extremes: unity 0 never reaches the first, and unity
        // 1 never reaches the second.
        if (p <= 0.0)
            return kFaderBottom;
        if (p <= unity)
            return floor * (1.0 - p / unity);
        return maximum * (p - unity) / (1.0 - unity);
    }
    // The proportion picks the nearest entry: with five values, 0.6 * 4 = 2.4 selects index 2.
    if (values.size() > 1)
        return values[(size_t)std::lround(p * (double)(values.size() - 1))];
    return minimum + (maximum - minimum) * p;
}

// The inverse of ValueAt, clamped to 0..1 or snapped to the nearest list entry, so that a value
// outside the range still gives a usable position.
double SliderValues::Law::ProportionOf(double value) const
{
    if (values.size() > 1 && type != "pan" && type != "fader")
    {
        size_t nearest = 0;
        // The strict comparison leaves a value halfway between two entries at the earlier one.
        for (size_t i = 1; i < values.size(); ++i)
            if (std::abs(values[i] - value) < std::abs(values[nearest] - value))
                nearest = i;
        return (double)nearest / (double)(values.size() - 1);
    }
    if (type == "pan")
        return juce::jlimit(0.0, 1.0, value / 200.0 + 0.5);
    if (type == "fader")
    {
        // The floor formula would give 0 for a value at floor, and ValueAt reads 0 as the bottom.
        // The small proportion 0.001 keeps such a value apart from "-inf"; values between
        // kFaderBottom and floor share it.
        if (value <= floor)
            return value <= kFaderBottom ? 0.0 : 1.0e-3;
        if (value <= 0.0)
            return unity * (1.0 - value / floor);
        return juce::jlimit(0.0, 1.0, unity + (1.0 - unity) * value / maximum);
    }
    // A range that is empty or runs downwards gives 0, which also avoids dividing by zero.
    return maximum > minimum ? juce::jlimit(0.0, 1.0, (value - minimum) / (maximum - minimum)) : 0.0;
}

double SliderValues::Law::Quantise(double proportion) const
{
    proportion = juce::jlimit(0.0, 1.0, proportion);
    // A list of values takes precedence over steps, and fewer than two stops means a continuous
    // slider. With five stops, 0.6 becomes round(2.4) / 4 = 0.5.
    const auto count = values.size() > 1 ? (int)values.size() : steps;
    if (count < 2)
        return proportion;
    return std::round(proportion * (count - 1)) / (count - 1);
}

juce::String SliderValues::Law::Text(double value) const
{
    // The off text is tested first and so wins over the format of any type.
    if ((offEnd == "maximum" && value >= maximum) || (offEnd == "minimum" && value <= minimum))
        return offText;
    // At least one decimal is kept here: 2000 with decimals 0 reads "2.0k". This form carries no
    // plus sign, even when showSign is set.
    if (kilo && std::abs(value) >= 1000.0)
        return juce::String(value / 1000.0, juce::jmax(1, decimals)) + "k";
    if (type == "pan")
    {
        // The amount is rounded before the side is chosen, so 0.4 reads "C" rather than "R0", and
        // -37.4 reads "L37".
        const auto amount = juce::roundToInt(std::abs(value));
        return amount == 0 ? juce::String("C") : (value < 0 ? "L" : "R") + juce::String(amount);
    }
    if (type == "fader" && value <= kFaderBottom)
        return "-inf";
    const auto places = type == "fader" ? 1 : decimals;
    // Whole numbers go through roundToInt because juce::String treats 0 decimal places as a
    // request for automatic precision.
    auto text = places > 0 ? juce::String(value, places) : juce::String(juce::roundToInt(value));
    // Rounding can leave a signed zero: -0.04 with one decimal would read "-0.0" and becomes
    // "0.0". For the same reason the plus sign below depends on the rounded text, so 0.04 reads
    // "0.0" and not "+0.0".
    if (text.startsWith("-") && text.getDoubleValue() == 0.0)
        text = text.substring(1);
    if ((showSign || type == "fader") && value > 0.0 && text.getDoubleValue() != 0.0)
        text = "+" + text;
    return text;
}

// Reads typed text in the forms Text produces, as well as plain numbers, ignoring case and
// surrounding spaces. On false, value should not be used.
bool SliderValues::Law::Parse(const juce::String& text, double& value) const
{
    const auto trimmed = text.trim().toUpperCase();
    if (type == "pan")
    {
        if (trimmed == "C")
        {
            value = 0.0;
            return true;
        }
        const auto side = trimmed.substring(0, 1);
        double amount = 0.0;
        // The amount after the letter must not be negative, so "L-5" is refused, while "L20" and
        // "-20" both give -20.
        if ((side == "L" || side == "R") && ParseNumber(trimmed.substring(1), amount) && amount >= 0.0)
        {
            value = juce::jlimit(-100.0, 100.0, side == "L" ? -amount : amount);
            return true;
        }
        if (ParseNumber(trimmed, amount))
        {
            value = juce::jlimit(-100.0, 100.0, amount);
            return true;
        }
        return false;
    }
    if (type == "fader")
    {
        if (trimmed == "-INF" || trimmed == "INF" || trimmed == "OFF")
        {
            value = kFaderBottom;
            return true;
        }
        double number = 0.0;
        if (!ParseNumber(trimmed, number))
            return false;
        // A number below floor is raised to floor, so with floor -60 a typed "-80" becomes -60.
        // Only the words above reach kFaderBottom.
        value = number < floor ? floor : juce::jmin(number, maximum);
        return true;
    }
    if (offEnd.isNotEmpty() && trimmed == offText.toUpperCase())
    {
        value = offEnd == "maximum" ? maximum : minimum;
        return true;
    }
    double number = 0.0;
    // Upper-casing has already turned "2.5k" into "2.5K", which gives 2500 before the limits are
    // applied.
    if (kilo && trimmed.endsWithChar('K'))
    {
        if (!ParseNumber(trimmed.dropLastCharacters(1), number))
            return false;
        number *= 1000.0;
    }
    else if (!ParseNumber(trimmed, number))
        return false;
    // The ends are ordered first because a list of values may run downwards, which makes minimum
    // the larger of the two.
    value = juce::jlimit(juce::jmin(minimum, maximum), juce::jmax(minimum, maximum), number);
    // Typed numbers land on a stop the slider can really take; without this the text could name a
    // value between two stops.
    if (steps > 1 || values.size() > 1)
        value = ValueAt(Quantise(ProportionOf(value)));
    return true;
}

SliderValues::SliderValues(const juce::var& spec)
{
    if (auto* laws = spec.getProperty("laws", {}).getDynamicObject())
        for (const auto& entry : laws->getProperties())
        {
            Law law;
            law.type = entry.value.getProperty("type", "linear").toString();
            law.minimum = entry.value.getProperty("minimum", 0.0);
            // The default depends on the type read just above, so type has to be read first.
            law.maximum = entry.value.getProperty("maximum", law.type == "fader" ? 10.0 : 1.0);
            law.decimals = entry.value.getProperty("decimals", 1);
            law.showSign = entry.value.getProperty("signed", false);
            law.unity = entry.value.getProperty("unity", 0.75);
            law.floor = entry.value.getProperty("floor", -60.0);
            law.steps = entry.value.getProperty("steps", 0);
            law.offEnd = entry.value.getProperty("off", "").toString();
            law.kilo = entry.value.getProperty("kilo", false);
            law.offText = entry.value.getProperty("offText", "Off").toString();
            if (auto* values = entry.value.getProperty("values", {}).getArray())
                for (const auto& value : *values)
                    law.values.push_back(static_cast<double>(value));
            // The ends of the list replace any configured minimum and maximum, so the clamping in
            // Parse and the off text follow the list. A list with a single value is not used as a
            // list.
            if (law.values.size() > 1)
            {
                law.minimum = law.values.front();
                law.maximum = law.values.back();
            }
            m_laws[entry.name.toString()] = law;
        }

    if (auto* sliders = spec.getProperty("sliders", {}).getArray())
        for (const auto& entry : *sliders)
            if (auto* paths = entry.getProperty("paths", {}).getArray())
                for (const auto& path : *paths)
                {
                    Slider slider;
                    slider.law = entry.getProperty("law", "").toString();
                    const auto when = entry.getProperty("lawWhen", {});
                    slider.conditionLeaf = when.getProperty("leaf", "").toString();
                    slider.conditionValue = when.getProperty("equals", {});
                    slider.conditionalLaw = when.getProperty("law", "").toString();
                    // Each path gets its own copy of the entry's settings; a path listed twice
                    // keeps the later one.
                    m_sliderByNode[path.toString()] = slider;
                    if (slider.conditionLeaf.isNotEmpty())
                        m_conditionLeaves.insert(slider.conditionLeaf);
                }
}

juce::Result SliderValues::Initialise(StudioModel& studio)
{
    for (const auto& [node, slider] : m_sliderByNode)
    {
        // An empty conditional law is let through when the slider names a main law, since lawWhen
        // is optional. An empty main law is still looked up.
        for (const auto& lawName : {slider.law, slider.conditionalLaw})
            if ((lawName.isNotEmpty() || lawName == slider.law) && m_laws.count(lawName) == 0)
                return juce::Result::fail("sliders: no law \"" + lawName + "\" for " + node);
        if (slider.conditionLeaf.isNotEmpty() && studio.FindLeaf(slider.conditionLeaf) == nullptr)
            return juce::Result::fail("sliders: no leaf " + slider.conditionLeaf + " for " + node);
        for (const auto& leaf : {kPositionLeaf, kRealValueLeaf, kTextLeaf})
            if (studio.FindLeaf(node + leaf) == nullptr)
                return juce::Result::fail("sliders: no leaf " + node + leaf);

        // The data gives the position; the value and its text follow from it.
        juce::StringArray ignored;
        const auto& law = *LawOfNode(studio, node);
        const auto position = static_cast<double>(studio.FindLeaf(node + kPositionLeaf)->value);
        ShowProportion(studio, node, law, law.Quantise(position / kPositionScale), true, ignored);
    }
    // These writes belong to no round of changes. If they stayed marked, the first OnLeavesChanged
    // would skip edits of the same leaves.
    m_ownWrites.clear();
    return juce::Result::ok();
}

// Looks up the law in force now, with the condition leaf read afresh on each call, so a result
// should not be kept across a change of that leaf. Returns null when the node is not a slider.
const SliderValues::Law* SliderValues::LawOfNode(const StudioModel& studio, const juce::String& node) const
{
    const auto slider = m_sliderByNode.find(node);
    if (slider == m_sliderByNode.end())
        return nullptr;
    auto lawName = slider->second.law;
    if (slider->second.conditionLeaf.isNotEmpty())
        if (const auto* condition = studio.FindLeaf(slider->second.conditionLeaf);
            condition != nullptr && condition->value == slider->second.conditionValue)
            lawName = slider->second.conditionalLaw;
    const auto law = m_laws.find(lawName);
    return law == m_laws.end() ? nullptr : &law->second;
}

// Splits a path such as "Strip.Value.InputValue" into the node "Strip" and the kind of leaf. The
// kind is set on every call, but node only for one of the three slider leaves. Null means that no
// slider law governs the path.
const SliderValues::Law* SliderValues::LawOf(const StudioModel& studio, const juce::String& path,
                                             juce::String& node, Leaf& leaf) const
{
    leaf = path.endsWith(kPositionLeaf)    ? Leaf::Position
           : path.endsWith(kRealValueLeaf) ? Leaf::RealValue
           : path.endsWith(kTextLeaf)      ? Leaf::Text
                                           : Leaf::Other;
    if (leaf == Leaf::Other)
        return nullptr;
    const auto suffix = leaf == Leaf::Position    ? kPositionLeaf
                        : leaf == Leaf::RealValue ? kRealValueLeaf
                                                  : kTextLeaf;
    node = path.dropLastCharacters(suffix.length());
    return LawOfNode(studio, node);
}

// May replace value with the form the law allows before it is stored. Paths without a slider law
// are accepted unchanged, and false refuses the value.
bool SliderValues::AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
{
    juce::String node;
    Leaf leaf;
    const auto* law = LawOf(studio, path, node, leaf);
    if (law == nullptr)
        return true;

    switch (leaf)
    {
    case Leaf::Position:
    {
        const auto position = static_cast<double>(value);
        // Infinity and NaN are refused before the conversion, since clamping would not turn NaN
        // into a usable position.
        if (!std::isfinite(position))
            return false;
        // With five stops, a position of 6 becomes 0.6, snaps to 0.5 and is stored as 5.
        value = law->Quantise(position / kPositionScale) * kPositionScale;
        return true;
    }
    case Leaf::RealValue:
    {
        const auto real = static_cast<double>(value);
        if (!std::isfinite(real))
            return false;
        // The trip through the proportion clamps the number to the range of the law or moves it to
        // the nearest list entry.
        value = law->ValueAt(law->ProportionOf(real));
        return true;
    }
    case Leaf::Text:
    {
        // Typed text: stored as the law shows the value it names, or refused.
        double parsed = 0.0;
        if (!law->Parse(value.toString(), parsed))
            return false;
        // Different spellings end up the same: "l20" and "-20" are both stored as "L20" under a
        // pan law.
        value = law->Text(parsed);
        return true;
    }
    case Leaf::Other:
    default:
        return true;
    }
}

// Slider leaves are to be written through here; a direct UpdateValue would leave the path
// unmarked, and OnLeavesChanged would answer it as a client's edit.
void SliderValues::Write(StudioModel& studio, const juce::String& path, const juce::var& value,
                         juce::StringArray& changes)
{
    studio.UpdateValue(path, value, changes);
    m_ownWrites.insert(path);
}

// Derives the value from the proportion and the text from that value, so the two agree. The
// proportion is used as given, and snapping it is left to the caller. With includePosition false
// the stored position stays as it is.
void SliderValues::ShowProportion(StudioModel& studio, const juce::String& node, const Law& law,
                                  double proportion, bool includePosition, juce::StringArray& changes)
{
    const auto real = law.ValueAt(proportion);
    if (includePosition)
        Write(studio, node + kPositionLeaf, proportion * kPositionScale, changes);
    Write(studio, node + kRealValueLeaf, real, changes);
    Write(studio, node + kTextLeaf, law.Text(real), changes);
}

void SliderValues::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                   juce::StringArray& furtherChanges)
{
    // The marks are taken out before any work, so writes made during this round gather in the
    // emptied set for the next one. The explicit clear is needed because a moved-from set has no
    // guaranteed content.
    auto ownWrites = std::move(m_ownWrites);
    m_ownWrites.clear();

    // A node whose position changed (a client's drag, a reset) shows that position; its
    // value and text changing in the same round are not edits of their own.
    std::set<juce::String> movedNodes;
    for (const auto& path : changedPaths)
        if (path.endsWith(kPositionLeaf) && ownWrites.count(path) == 0)
            movedNodes.insert(path.dropLastCharacters(kPositionLeaf.length()));

    for (const auto& path : changedPaths)
    {
        if (ownWrites.count(path) > 0)
            continue;
        juce::String node;
        Leaf leaf;
        const auto* law = LawOf(studio, path, node, leaf);
        if (law == nullptr)
        {
            // The real value is kept and the position moves. If the law changes from 0..10 to
            // 0..20, a value of 5 goes from position 5 to 2.5. Sliders that were moved in this
            // same round are left to their new position.
            if (m_conditionLeaves.count(path) == 0)
                continue;
            // A slider whose law follows this leaf shows its value again by the law now in force.
            for (const auto& [sliderNode, slider] : m_sliderByNode)
                if (slider.conditionLeaf == path && movedNodes.count(sliderNode) == 0)
                    if (const auto* now = LawOfNode(studio, sliderNode))
                        if (const auto* real = studio.FindLeaf(sliderNode + kRealValueLeaf))
                            ShowProportion(studio, sliderNode, *now,
                                           now->Quantise(now->ProportionOf(static_cast<double>(real->value))),
                                           true, furtherChanges);
            continue;
        }

        const auto* stored = studio.FindLeaf(path);
        // When position and value of one node change together, the position decides and the other
        // two are derived from it.
        if (stored == nullptr || (leaf != Leaf::Position && movedNodes.count(node) > 0))
            continue;

        if (leaf == Leaf::Position)
        {
            // The position is not written back, since it is the edit itself.
            ShowProportion(studio, node, *law, static_cast<double>(stored->value) / kPositionScale, false,
                           furtherChanges);
        }
        else if (leaf == Leaf::RealValue)
        {
            ShowProportion(studio, node, *law, law->ProportionOf(static_cast<double>(stored->value)), true,
                           furtherChanges);
        }
        else if (leaf == Leaf::Text)
        {
            double real = 0.0;
            if (!law->Parse(stored->value.toString(), real))
                continue;
            // The parsed value is written directly instead of being recomputed from the position.
            // With the default fader law, "-60" gives position 0.01, from which ValueAt would
            // return about -59.92. The text stays as stored.
            Write(studio, node + kPositionLeaf, law->ProportionOf(real) * kPositionScale, furtherChanges);
            Write(studio, node + kRealValueLeaf, real, furtherChanges);
        }
    }
}

// Splits the command at its last dot into node and name. False means that the node is no slider or
// the name is unknown; touch commands only leave a note.
bool SliderValues::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                 CommandOutcome& outcome)
{
    const int dot = commandPath.lastIndexOfChar('.');
    if (dot < 0)
        return false;
    const auto node = commandPath.substring(0, dot);
    const auto name = commandPath.substring(dot + 1);
    const auto* law = LawOfNode(studio, node);
    if (law == nullptr)
        return false;

    if (name == "SendTouchOn" || name == "SendTouchOff")
    {
        outcome.notes.add(node + (name == "SendTouchOn" ? " touched" : " released"));
        return true;
    }
    if (name == "ResetToZero")
    {
        // Zero is the centre of a pan and the unity point of a fader. A range that does not
        // contain 0 goes to its nearer end, so 1..10 resets to 1.
        ShowProportion(studio, node, *law, law->ProportionOf(0.0), true, outcome.changedPaths);
        // With the marks removed, the next OnLeavesChanged can take the reset position for a fresh
        // move, just as it does after a drag.
        m_ownWrites.clear();
        return true;
    }
    return false;
}

} // namespace VantorOrvoCore
