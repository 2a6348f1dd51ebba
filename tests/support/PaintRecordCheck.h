#pragma once

// Judges what a window painted (a PaintRecorder record) as a reader of every text and a user of
// every control would: each text lies whole inside its component, its window and its clip; it is
// drawn whole (a label or a button shows all of its text, not a start of it ending in dots); nothing
// painted after it covers it and it does not lie over a small mark painted before it (a dot, an
// arrow, a line); every control is clear of what others paint over it and lies inside the window.
// Each finding names the component and the text, for a failure message.

#include "PaintRecorder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace PaintRecordCheck
{
using Record = Vantor::PaintRecorder::Record;
using Mark = Vantor::PaintRecorder::Mark;
using Painted = Vantor::PaintRecorder::Painted;

/** What the check looks at: by default everything painted; with `under` set to a class name, only
    the texts and controls of that class's components and of what they hold, e.g. a popup over a
    page whose own texts it hides. */
struct Scope
{
    juce::String under;
};

namespace Detail
{
/** Pixels a mark may run over an edge: the anti-aliased rim of a glyph. */
constexpr float kTolerance = 1.0f;

inline float Area(juce::Rectangle<float> r)
{
    return r.isEmpty() ? 0.0f : r.getWidth() * r.getHeight();
}

inline bool IsAncestor(const Record& record, int ancestor, int component)
{
    for (auto at = component; at >= 0; at = record.components[(size_t)at].parent)
        if (at == ancestor)
            return true;
    return false;
}

inline bool InScope(const Record& record, int component, const Scope& scope)
{
    if (scope.under.isEmpty())
        return true;
    // A window without the scope's component (a menu or a palette opened from the popup) is
    // judged whole.
    const auto isScope = [&](const Painted& c)
    { return c.type == scope.under || c.type.endsWith("::" + scope.under); };
    if (std::none_of(record.components.begin(), record.components.end(), isScope))
        return true;
    for (auto at = component; at >= 0; at = record.components[(size_t)at].parent)
        if (isScope(record.components[(size_t)at]))
            return true;
    return false;
}

/** The nearest scrolled view around the component, or -1. */
inline int ViewportOf(const Record& record, int component)
{
    for (auto at = record.components[(size_t)component].parent; at >= 0;
         at = record.components[(size_t)at].parent)
        if (record.components[(size_t)at].type.contains("Viewport"))
            return at;
    return -1;
}

inline juce::String Describe(const Record& record, int component)
{
    const auto& c = record.components[(size_t)component];
    auto text = c.type;
    if (c.name.isNotEmpty())
        text << " \"" << c.name << "\"";
    return text;
}

inline juce::String Normalised(const juce::String& text)
{
    return text.removeCharacters(" \t\r\n").toUpperCase();
}

/** Whether a mark hides what lies under it: opaque enough, and filling its bounds (a thin slanted
    line, such as a needle, crosses a text without hiding it). */
inline bool Hides(const Mark& mark)
{
    return mark.opacity >= 0.5f && mark.coverage >= 0.4f;
}

/** The mark as it shows: its bounds inside its clip. */
inline juce::Rectangle<float> Shown(const Mark& mark)
{
    return mark.bounds.getIntersection(mark.clip.toFloat());
}

/** The marks by the cells of a coarse grid they show in, to find those near a place quickly. */
class MarkGrid
{
public:
    explicit MarkGrid(const std::vector<Mark>& marks)
    {
        for (size_t i = 0; i < marks.size(); ++i)
            ForCells(Shown(marks[i]), [&](long long cell) { m_cells[cell].push_back(i); });
    }

    /** The marks that may show over the place, in painting order, each once. */
    std::vector<size_t> Near(juce::Rectangle<float> place) const
    {
        std::vector<size_t> near;
        ForCells(place,
                 [&](long long cell)
                 {
                     if (const auto found = m_cells.find(cell); found != m_cells.end())
                         near.insert(near.end(), found->second.begin(), found->second.end());
                 });
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        return near;
    }

private:
    static constexpr float kCell = 64.0f;

    template <typename Visit> static void ForCells(juce::Rectangle<float> r, Visit visit)
    {
        if (r.isEmpty())
            return;
        const auto x0 = (long long)std::floor(r.getX() / kCell),
                   x1 = (long long)std::floor(r.getRight() / kCell);
        const auto y0 = (long long)std::floor(r.getY() / kCell),
                   y1 = (long long)std::floor(r.getBottom() / kCell);
        // A mark as large as the window (a background) is noted in every cell it covers.
        for (auto y = y0; y <= y1; ++y)
            for (auto x = x0; x <= x1; ++x)
                visit(y * 100000 + x);
    }

    std::map<long long, std::vector<size_t>> m_cells;
};
} // namespace Detail

/** Every fault of the record, each a line naming the component and its text. */
inline juce::StringArray Judge(const Record& record, const Scope& scope = {})
{
    using namespace Detail;
    juce::StringArray findings;
    const auto window = record.window.toFloat().expanded(kTolerance);
    const auto& marks = record.marks;

    const MarkGrid grid(marks);

    // The glyphs of each component, in painting order, and the text they spell.
    std::map<int, std::vector<size_t>> glyphsOf;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i].kind == Mark::Kind::glyph)
            glyphsOf[marks[i].component].push_back(i);

    const auto spelled = [&](int component)
    {
        juce::String text;
        for (const auto i : glyphsOf[component])
            text += juce::String::charToString(marks[i].character);
        return text;
    };

    for (const auto& [component, glyphs] : glyphsOf)
    {
        if (!InScope(record, component, scope))
            continue;
        const auto& painted = record.components[(size_t)component];
        const auto drawn = spelled(component);
        const auto who = Describe(record, component) + " with \"" + drawn + "\"";
        const auto box = painted.bounds.toFloat().expanded(kTolerance);
        const auto viewport = ViewportOf(record, component);
        const auto view = viewport >= 0 ? record.components[(size_t)viewport].shown.toFloat() : window;

        std::set<juce::String> said;
        const auto say = [&](const juce::String& what)
        {
            if (said.insert(what).second)
                findings.add(who + ": " + what);
        };

        for (const auto i : glyphs)
        {
            const auto& glyph = marks[i];
            if (glyph.opacity < 0.2f)
                continue; // a text faded out on purpose is not read
            const auto bounds = glyph.bounds;
            // A text scrolled out of its view, or across the view's edge, is where scrolling put it.
            if (viewport >= 0 && !view.expanded(kTolerance).contains(bounds))
                continue;
            if (!box.contains(bounds))
                say("runs out of its component " + painted.bounds.toString());
            if (!window.contains(bounds))
                say("runs out of the window " + record.window.toString());
            if (!glyph.clip.toFloat().expanded(kTolerance).contains(bounds))
                say("is cut by its clip " + glyph.clip.toString());

            const auto glyphArea = Area(bounds);
            if (glyphArea <= 0.0f)
                continue;
            for (const auto j : grid.Near(bounds))
            {
                const auto& other = marks[j];
                if (j == i || !Hides(other))
                    continue;
                const auto overlap = Area(Shown(other).getIntersection(bounds));
                if (overlap <= 0.0f)
                    continue;
                const auto& by = record.components[(size_t)other.component];
                if (j > i)
                {
                    // Painted later: an overlay that hides the whole component (a popup, a greyed
                    // cover) hides its text on purpose; anything else lies over the text.
                    if (other.component != component && by.shown.contains(painted.shown))
                        continue;
                    if (other.kind == Mark::Kind::glyph && other.component == component)
                        continue;
                    if (overlap >= 0.1f * glyphArea)
                        say("is covered by " + Describe(record, other.component) + " at " +
                            Shown(other).toNearestInt().toString());
                }
                else if (other.kind != Mark::Kind::glyph && IsAncestor(record, other.component, component))
                {
                    // Painted before, by the text's own box or one around it: a ground that holds
                    // the letter is its background; a small mark only partly under it is not.
                    if (Shown(other).expanded(kTolerance).contains(bounds))
                        continue;
                    if (Area(Shown(other)) >= 0.5f * Area(painted.bounds.toFloat()))
                        continue;
                    if (overlap >= 0.1f * glyphArea)
                        say("lies over " + Describe(record, other.component) + "'s mark at " +
                            Shown(other).toNearestInt().toString());
                }
            }
        }

        // Drawn whole: a label or a button shows all of its text, not a start ending in dots.
        if (painted.text.isNotEmpty() && drawn.isNotEmpty())
        {
            const auto meant = Normalised(painted.text), shown = Normalised(drawn);
            const auto ellipsis = juce::String::fromUTF8("\xe2\x80\xa6");
            const auto start = shown.endsWith("...")      ? shown.dropLastCharacters(3)
                               : shown.endsWith(ellipsis) ? shown.dropLastCharacters(1)
                                                          : juce::String();
            const auto shortened = shown != meant && start.isNotEmpty() && meant.startsWith(start);
            if (shortened)
                say("is shortened from \"" + painted.text + "\"");
        }
    }

    // Controls: inside the window, and clear of what other components paint over them.
    for (int component = 0; component < (int)record.components.size(); ++component)
    {
        const auto& control = record.components[(size_t)component];
        if (!control.control || control.shown.isEmpty() || !InScope(record, component, scope))
            continue;
        const auto who = Describe(record, component);
        if (!control.scrolled && !record.window.contains(control.bounds))
            findings.add(who + ": lies outside the window " + record.window.toString() + " at " +
                         control.bounds.toString());

        // Its body: what it paints itself, or its box when it paints nothing.
        juce::Rectangle<float> body;
        size_t first = marks.size();
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i].component == component && marks[i].opacity >= 0.5f)
            {
                body = body.isEmpty() ? Shown(marks[i]) : body.getUnion(Shown(marks[i]));
                first = std::min(first, i);
            }
        if (body.isEmpty())
            continue;
        std::map<int, float> coveredBy;
        for (size_t j = first + 1; j < marks.size(); ++j)
        {
            const auto& other = marks[j];
            if (!Hides(other) || other.kind == Mark::Kind::glyph ||
                IsAncestor(record, component, other.component) ||
                IsAncestor(record, other.component, component))
                continue;
            // Only its neighbours' marks count: what a popover or a menu opened over the page
            // lays over it lies there on purpose, and so does an overlay over the whole control.
            if (control.parent < 0 || !IsAncestor(record, control.parent, other.component))
                continue;
            const auto& by = record.components[(size_t)other.component];
            if (by.shown.contains(control.shown))
                continue;
            coveredBy[other.component] += Area(Shown(other).getIntersection(body));
        }
        for (const auto& [by, area] : coveredBy)
            if (area >= 0.15f * Area(body))
                findings.add(who + ": is covered by " + Describe(record, by) + " over " +
                             juce::String(juce::roundToInt(100.0f * area / Area(body))) + " % of it");
    }
    return findings;
}
} // namespace PaintRecordCheck
