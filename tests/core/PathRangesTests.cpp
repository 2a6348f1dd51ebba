/*
 * Checks the shorthand that lets one path text stand for many nodes. Expand turns bracketed ranges
 * into concrete paths, each with the indexes chosen for it, and Substitute puts those indexes into
 * texts. Matches goes the other way and tests a concrete path against a pattern. The last test
 * follows the whole route through the studio loader, where ranges, leaf sets and placeholders
 * together produce the leaves.
 */
#include "PathRanges.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using namespace VantorOrvoCore;

TEST(PathRanges, ExpandsEveryCombinationWithTheLastRangeCountingFastest)
{
    juce::Array<PathRanges::Expansion> expansions;
    ASSERT_TRUE(PathRanges::Expand("P.Keys[0..1].CustomKeys[2..4].Colour", expansions).wasOk());
    // Two keys times three custom keys give six paths; the count is fatal because the entries are
    // indexed next.
    ASSERT_EQ(expansions.size(), 6);
    EXPECT_EQ(expansions[0].path, "P.Keys[0].CustomKeys[2].Colour");
    EXPECT_EQ(expansions[1].path, "P.Keys[0].CustomKeys[3].Colour");
    EXPECT_EQ(expansions[5].path, "P.Keys[1].CustomKeys[4].Colour");
    // The indexes are the numbers in the path, not offsets into the ranges: entry 4 is the second
    // key's second custom key, so 1 and 3.
    EXPECT_EQ(expansions[4].indexes, juce::Array<int>({1, 3}));

    // Without ranges the path stands for itself; a single index is no range.
    expansions.clear();
    // The list was emptied first, so the count below holds whether Expand appends or replaces.
    ASSERT_TRUE(PathRanges::Expand("P.Keys[3].Name", expansions).wasOk());
    ASSERT_EQ(expansions.size(), 1);
    EXPECT_EQ(expansions[0].path, "P.Keys[3].Name");
    EXPECT_TRUE(expansions[0].indexes.isEmpty());
}

TEST(PathRanges, RefusesMalformedBackwardsAndHugeRangesWithAReason)
{
    struct Case
    {
        const char* path;
        const char* reason;
    };
    // The last case has two ranges of 1000, a million combinations together, so the limit has to
    // apply to the product. Double dots outside brackets are refused too, instead of being taken
    // as a name.
    const Case cases[] = {
        {"P.Keys[3..1]", "backwards"},          {"P.Keys[a..2]", "[first..last]"},
        {"P.Keys[1..].X", "[first..last]"},     {"P.Keys..X", "[first..last]"},
        {"P.A[0..999].B[0..999]", "more than"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        juce::Array<PathRanges::Expansion> expansions;
        const auto result = PathRanges::Expand(c.path, expansions);
        ASSERT_TRUE(result.failed());
        // Matching a part of the message ties the test to the reason for the refusal and not to
        // its full wording.
        EXPECT_TRUE(result.getErrorMessage().contains(c.reason)) << result.getErrorMessage();
    }
}

TEST(PathRanges, SubstitutesTheIndexesOfAnExpansionIntoTexts)
{
    const juce::Array<int> indexes{2, 5};
    // The n forms count from 1 and the i forms from 0. A digit picks a range by its order, and
    // without one the last range is used: {n0} is 2 + 1 = 3 and {n} is 5 + 1 = 6.
    EXPECT_EQ(PathRanges::Substitute("Unit {n0} key {n}", indexes).toString(), "Unit 3 key 6");
    EXPECT_EQ(PathRanges::Substitute("{i0}/{i1}", indexes).toString(), "2/5");
    // A lone placeholder becomes a number, so it can fill numeric and enumeration fields.
    EXPECT_TRUE(PathRanges::Substitute("{i}", indexes).isInt());
    EXPECT_EQ(static_cast<int>(PathRanges::Substitute("{n0}", indexes)), 3);
    // A value that is not text passes through unchanged.
    EXPECT_EQ(PathRanges::Substitute(7, indexes), juce::var(7));
    // With no index to put in, the placeholder stays as it is and is not an error.
    EXPECT_EQ(PathRanges::Substitute("{n}", {}).toString(), "{n}");
}

TEST(PathRanges, PatternsMatchAnyIndexOrARangeOfIndexes)
{
    struct Case
    {
        const char* pattern;
        const char* path;
        bool matches;
    };
    // A star needs at least one digit, a range includes both its ends, and a pattern must cover
    // the whole path, so an index pattern does not match the node's children.
    const Case cases[] = {
        {"Keys[*].CustomKeys[2..3].F", "Keys[12].CustomKeys[3].F", true},
        {"Keys[*].CustomKeys[2..3].F", "Keys[0].CustomKeys[1].F", false},
        {"Keys[*].CustomKeys[2..3].F", "Keys[0].CustomKeys[4].F", false},
        {"Keys[1]", "Keys[1]", true},
        {"Keys[1]", "Keys[2]", false},
        {"Keys[*]", "Keys[]", false},
        {"Keys[*]", "Keys[x]", false},
        {"Keys[*]", "Keys[0].Name", false},
        {"A.B", "A.B", true},
        {"A.B", "A.BC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathRanges::Matches(c.pattern, c.path), c.matches) << c.pattern << " / " << c.path;
}

TEST(PathRanges, StudioDataDescribesManyNodesCompactly)
{
    const char* const studioData = R"({
      "leafSets": {
        "key": { "Name": ["ZelProperty_String", "Unit {n0} key {n}"], "Index": ["ZelProperty_Int32", "{i}"] },
        "valid": { "InputValid": ["ZelProperty_InputValidity", 2] }
      },
      "nodes": [
        { "path": ["DataRoot.A.Keys[0..1].CustomKeys[0..2]", "DataRoot.B.Keys[0].CustomKeys[0..1]"],
          "leafSets": ["key", "valid"], "leaves": { "Extra[0..1].On": ["ZelProperty_Boolean", true] } },
        { "path": "DataRoot.A.Keys[1].CustomKeys[2]", "leaves": { "Index": ["ZelProperty_Int32", 42] } }
      ]
    })";

    StudioModel studio;
    const auto result = studio.LoadFromJson(studioData);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    // The first entry makes 2 * 3 + 2 = 8 nodes. Each gets two leaves from "key", one from "valid"
    // and two from the Extra range, so 40 in total; the second entry replaces a leaf and adds
    // none.
    EXPECT_EQ(studio.GetNumLeaves(), 8 * 5);
    EXPECT_EQ(studio.FindLeaf("DataRoot.A.Keys[1].CustomKeys[0].Name")->value.toString(), "Unit 2 key 1");
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.A.Keys[0].CustomKeys[2].Index")->value), 2);
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.A.Keys[1].CustomKeys[2].Index")->value), 42)
        << "a later node overrides a leaf";
    EXPECT_NE(studio.FindLeaf("DataRoot.B.Keys[0].CustomKeys[1].Extra[1].On"), nullptr);
    // The ranges belong to their own path: the second one covers just Keys[0], although the first
    // path has a Keys[1].
    EXPECT_EQ(studio.FindLeaf("DataRoot.B.Keys[1].CustomKeys[0].Name"), nullptr);

    // The faults are an unknown leaf set, a backwards range on a node without leaves, and a leaf
    // set that is not an object. Each must fail the load rather than be skipped.
    for (const char* faulty :
         {R"({"nodes": [{"path": "DataRoot.X", "leafSets": "missing"}]})",
          R"({"nodes": [{"path": "DataRoot.X[2..0]", "leaves": {}}]})", R"({"leafSets": {"bad": 3}})"})
    {
        StudioModel other;
        EXPECT_TRUE(other.LoadFromJson(faulty).failed()) << faulty;
    }
}
