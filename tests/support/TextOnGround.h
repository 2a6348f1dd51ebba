#pragma once

// Judges text in a picture as a reader would: whether each letter stands out from the ground it
// is written on, and whether anything lies over it. For galleries of components (with a picture of
// the text alone, which says where each stroke is) and for screenshots (with only the place of the
// text and its number of letters).

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace TextOnGround
{
/** The contrast ratio of two colours as readers of screens measure it: (L1 + 0.05) / (L2 + 0.05)
    of their relative luminances, from 1 (the same) to 21 (black on white). Alpha is ignored. */
inline double Contrast(juce::Colour a, juce::Colour b)
{
    const auto luminance = [](juce::Colour c)
    {
        const auto channel = [](juce::uint8 value)
        {
            const auto v = value / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
    };
    const auto la = luminance(a), lb = luminance(b);
    return (juce::jmax(la, lb) + 0.05) / (juce::jmin(la, lb) + 0.05);
}

/** Strokes contrast with their ground by at least this much: what small text needs to be read at a
    glance, and what a legend under a translucent plate or dark on a dark panel never reaches. */
constexpr double kReadableContrast = 3.0;

struct Verdict
{
    bool readable = false;
    /** What a reader would miss, for the failure message. */
    juce::String why;
};

namespace Detail
{
/** The colour most pixels of the list are near (by 16 levels a channel), averaged over them. */
inline juce::Colour Typical(const std::vector<juce::Colour>& pixels)
{
    std::map<int, std::vector<juce::Colour>> buckets;
    for (const auto c : pixels)
        buckets[(c.getRed() >> 4) << 8 | (c.getGreen() >> 4) << 4 | (c.getBlue() >> 4)].push_back(c);
    const std::vector<juce::Colour>* largest = nullptr;
    for (const auto& [key, bucket] : buckets)
        if (largest == nullptr || bucket.size() > largest->size())
            largest = &bucket;
    if (largest == nullptr)
        return {};
    int r = 0, g = 0, b = 0;
    for (const auto c : *largest)
        r += c.getRed(), g += c.getGreen(), b += c.getBlue();
    const auto n = (int)largest->size();
    return juce::Colour((juce::uint8)(r / n), (juce::uint8)(g / n), (juce::uint8)(b / n));
}

/** Runs of neighbouring columns that `inColumn` accepts: the letters of a line of text. */
template <typename Predicate>
std::vector<juce::Range<int>> ColumnRuns(juce::Range<int> columns, Predicate inColumn)
{
    std::vector<juce::Range<int>> runs;
    for (int x = columns.getStart(); x < columns.getEnd(); ++x)
    {
        if (!inColumn(x))
            continue;
        if (!runs.empty() && runs.back().getEnd() == x)
            runs.back().setEnd(x + 1);
        else
            runs.push_back({x, x + 1});
    }
    return runs;
}
} // namespace Detail

/** Whether the text that `text` holds alone (its picture, transparent where there is no text,
    placed at `at` in `picture`) can be read in `picture`. Letter by letter (runs of columns that
    hold strokes): at least three quarters of the letter's stroke pixels contrast with the ground by
    `kReadableContrast`, and most pixels between its strokes show the ground, not something laid
    over the letter. The ground is the typical colour around the strokes in the text's box. A
    stroke outside `picture` is not seen. */
inline Verdict Judge(const juce::Image& picture, const juce::Image& text, juce::Point<int> at)
{
    // A stroke's core, not its soft rim: small letters at their true size are mostly rim.
    const auto strokeAt = [&](int x, int y) { return text.getPixelAt(x, y).getAlpha() >= 200; };
    const auto clearAt = [&](int x, int y) { return text.getPixelAt(x, y).getAlpha() == 0; };
    const auto seen = [&](int x, int y) -> std::optional<juce::Colour>
    {
        const auto p = at + juce::Point<int>(x, y);
        if (!picture.getBounds().contains(p))
            return std::nullopt;
        return picture.getPixelAt(p.x, p.y);
    };

    // The rows the strokes take, and the ground around them there.
    int top = text.getHeight(), bottom = 0;
    for (int y = 0; y < text.getHeight(); ++y)
        for (int x = 0; x < text.getWidth(); ++x)
            if (strokeAt(x, y))
                top = juce::jmin(top, y), bottom = juce::jmax(bottom, y + 1);
    if (top >= bottom)
        return {false, "no text"};
    std::vector<juce::Colour> around;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < text.getWidth(); ++x)
            if (clearAt(x, y))
                if (const auto c = seen(x, y))
                    around.push_back(*c);
    const auto ground = Detail::Typical(around);

    const auto letters = Detail::ColumnRuns({0, text.getWidth()},
                                            [&](int x)
                                            {
                                                for (int y = top; y < bottom; ++y)
                                                    if (strokeAt(x, y))
                                                        return true;
                                                return false;
                                            });
    for (size_t i = 0; i < letters.size(); ++i)
    {
        int strokes = 0, standing = 0, gaps = 0, groundGaps = 0;
        for (int x = letters[i].getStart(); x < letters[i].getEnd(); ++x)
            for (int y = top; y < bottom; ++y)
            {
                const auto c = seen(x, y);
                if (strokeAt(x, y))
                {
                    ++strokes;
                    standing += c && Contrast(*c, ground) >= kReadableContrast ? 1 : 0;
                }
                else if (clearAt(x, y))
                {
                    ++gaps;
                    groundGaps += c && Contrast(*c, ground) < 1.5 ? 1 : 0;
                }
            }
        const auto letter = "letter " + juce::String((int)i + 1) + " of " + juce::String((int)letters.size());
        if (standing * 4 < strokes * 3)
            return {false, letter + ": " + juce::String(standing) + " of " + juce::String(strokes) +
                               " stroke pixels stand out from the ground " + ground.toDisplayString(false)};
        if (groundGaps * 5 < gaps * 3)
            return {false, letter + ": something lies over it (" + juce::String(gaps - groundGaps) + " of " +
                               juce::String(gaps) + " pixels between its strokes are not the ground " +
                               ground.toDisplayString(false) + ")"};
    }
    return {true, {}};
}

/** The same judgement for a screenshot, where only the text's place (the rows its letters take)
    and its number of letters are known: in `area`, pixels that contrast with the typical colour
    (the ground) by `kReadableContrast` are ink; the ink must form at least one run of columns for
    every three letters (neighbouring letters may touch) and hold a few pixels for every letter, and
    no run may be nearly solid ink over four columns or more, as a key or a plate laid over the
    text is and strokes of letters are not. */
inline Verdict JudgeArea(const juce::Image& picture, juce::Rectangle<int> area, int letters)
{
    if (!picture.getBounds().contains(area))
        return {false, "the text's place " + area.toString() + " is not in the picture"};
    std::vector<juce::Colour> pixels;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            pixels.push_back(picture.getPixelAt(x, y));
    const auto ground = Detail::Typical(pixels);
    const auto ink = [&](int x, int y)
    { return Contrast(picture.getPixelAt(x, y), ground) >= kReadableContrast; };
    const auto inkIn = [&](juce::Range<int> columns)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = columns.getStart(); x < columns.getEnd(); ++x)
                count += ink(x, y) ? 1 : 0;
        return count;
    };

    const auto runs = Detail::ColumnRuns({area.getX(), area.getRight()},
                                         [&](int x) {
                                             return inkIn({x, x + 1}) > 0;
                                         });
    const auto inkPixels = inkIn({area.getX(), area.getRight()});
    const auto where = " in " + area.toString() + " on " + ground.toDisplayString(false);
    if (inkPixels < 4 * letters)
        return {false, juce::String(inkPixels) + " pixels stand out" + where};
    // Small letters touch their neighbours: three may read as one run of ink.
    if ((int)runs.size() * 3 < letters)
        return {false,
                juce::String((int)runs.size()) + " letters stand out of " + juce::String(letters) + where};
    for (const auto& run : runs)
        if (run.getLength() >= 4 && inkIn(run) * 10 > run.getLength() * area.getHeight() * 8)
            return {false, "something solid " + juce::String(run.getLength()) +
                               " pixels wide lies over the text" + where};
    return {true, {}};
}
} // namespace TextOnGround
