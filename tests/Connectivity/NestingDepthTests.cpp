// The one-pass nesting measure that guards the framework's recursive XML and JSON readers, and
// the escaping that keeps outside text from forging run-log lines.
#include "LogText.h"
#include "NestingDepth.h"

#include <gtest/gtest.h>

namespace
{
juce::String Repeat(const char* text, int times)
{
    return juce::String::repeatedString(text, times);
}

// Opens every tag before closing any, so the deepest point is exactly depth: Elements(2) is
// "<a><a></a></a>", which measures 2.
juce::String Elements(int depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}
} // namespace

TEST(NestingDepth, MeasuresXmlElementsButNotWhatLooksLikeThemInsideOtherSyntax)
{
    constexpr auto limit = NestingDepth::kLimit;
    const struct
    {
        const char* name;
        juce::String text;
        // The greatest number of elements open at one time, not the number of elements: 1000 pairs
        // of "<a></a>" give 1, and a lone "<a/>" gives 0. Tags that are never closed still count,
        // so the stray-quote text gives 1 for "<r" plus 1000 for the "<a>" run, 1001; a quote
        // taken as the start of a value would have hidden that run.
        int depth;
    } cases[] = {
        {"empty", "", 0},
        {"one empty-element tag", "<a/>", 0},
        {"a settings file",
         "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"a\" val=\"1\"/>\n</PROPERTIES>\n", 1},
        {"just under the limit", Elements(limit), limit},
        {"just over the limit", Elements(limit + 1), limit + 1},
        {"far over the limit", Elements(40000), 40000},
        {"siblings do not add up", Repeat("<a></a>", 1000), 1},
        {"empty-element tags do not nest", "<r>" + Repeat("<a/>", 1000) + "</r>", 1},
        {"attributes holding tags", "<r v=\"" + Repeat("<a>", 1000) + "\" w='" + Repeat("<b>", 1000) + "'/>",
         0},
        {"a '>' inside an attribute", "<r v=\"a>b\"><a/></r>", 1},
        {"comments", "<r><!--" + Repeat("<a>", 1000) + "--></r>", 1},
        {"CDATA sections", "<r><![CDATA[" + Repeat("<a>", 1000) + "]]></r>", 1},
        {"processing instructions", "<?p " + Repeat("<a>", 1000) + "?><r/>", 0},
        {"unclosed start tags count", Repeat("<a>", 1000), 1000},
        // A quote the reader does not take as a value must not hide the tags after it.
        {"a stray quote", "<r \">" + Repeat("<a>", 1000) + "\"", 1001},
        {"a document type counts as unbounded", "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>",
         NestingDepth::kUnbounded},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NestingDepth::OfXml(c.text), c.depth);
        // A depth equal to the limit is still accepted. The expected answer is worked out from the
        // depth column, so a row needs no verdict of its own.
        EXPECT_EQ(NestingDepth::XmlWithinLimit(c.text), c.depth <= limit);
    }
}

TEST(NestingDepth, MeasuresJsonArraysAndObjectsButNotBracketsInStrings)
{
    constexpr auto limit = NestingDepth::kLimit;
    const struct
    {
        const char* name;
        juce::String text;
        // Arrays and objects share one count. In "[[1, 2], {"a": [true]}]" the outer array is 1,
        // the object 2 and the array inside it 3; forty rounds of an array holding an object give
        // 80.
        int depth;
    } cases[] = {
        {"a number", "5", 0},
        {"a value as profiles hold it", "[[1, 2], {\"a\": [true]}]", 3},
        {"arrays just under the limit", Repeat("[", limit) + Repeat("]", limit), limit},
        {"arrays just over the limit", Repeat("[", limit + 1) + Repeat("]", limit + 1), limit + 1},
        {"arrays far over the limit", Repeat("[", 100000), 100000},
        {"objects over the limit", Repeat("{\"a\":", limit + 1) + "1" + Repeat("}", limit + 1), limit + 1},
        {"mixed", Repeat("[{\"a\":", 40) + "1" + Repeat("}]", 40), 80},
        {"siblings do not add up", "[" + Repeat("[],", 1000) + "[]]", 2},
        {"brackets in double-quoted strings", "[\"" + Repeat("[{", 1000) + "\"]", 1},
        {"brackets in single-quoted strings", "['" + Repeat("[{", 1000) + "']", 1},
        {"an escaped quote does not end the string", "[\"\\\"" + Repeat("[", 1000) + "\"]", 1},
        {"the other quote does not end the string", "[\"'" + Repeat("[", 1000) + "\"]", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NestingDepth::OfJson(c.text), c.depth);
        // JsonWithinLimit also refuses long runs of digits; the numbers in these rows have one
        // digit, which leaves the depth to decide.
        EXPECT_EQ(NestingDepth::JsonWithinLimit(c.text), c.depth <= limit);
    }
}

TEST(NestingDepth, NumbersLongerThanTheJsonReaderCanGatherAreRefused)
{
    constexpr auto limit = NestingDepth::kDigitRunLimit;
    const struct
    {
        const char* name;
        juce::String text;
        // The longest row of digits with nothing between them, outside strings. In "[-12.5, 3e4,
        // 0.75]" the sign, point and exponent letter each end a run, so 12 and 75 are the longest
        // with 2. Quotes end one too: ten digits, an empty string and ten digits give 10, not 20.
        int run;
    } cases[] = {
        {"a value as profiles hold it", "[-12.5, 3e4, 0.75]", 2},
        {"the most digits the reader gathers", "[" + Repeat("9", limit) + "]", limit},
        {"one digit more", "[" + Repeat("9", limit + 1) + "]", limit + 1},
        {"before a point", "[-" + Repeat("1", 40) + ".5]", 40},
        {"digits in double-quoted strings", "[\"" + Repeat("7", 100) + "\"]", 0},
        {"digits in single-quoted strings", "['" + Repeat("7", 100) + "']", 0},
        {"an escaped quote does not end the string", "[\"\\\"" + Repeat("7", 100) + "\"]", 0},
        {"a string between two numbers", "[" + Repeat("1", 10) + "\"\"" + Repeat("1", 10) + "]", 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NestingDepth::LongestDigitRunOfJson(c.text), c.run);
        // These texts are one array deep, so here the run decides, and a run of exactly
        // kDigitRunLimit digits still passes.
        EXPECT_EQ(NestingDepth::JsonWithinLimit(c.text), c.run <= limit);
    }
}

TEST(LogText, EscapesControlCharactersSoNoTextCanStartALine)
{
    EXPECT_EQ(LogText::Escape("/home/a/profile.xml"), "/home/a/profile.xml");
    // Letters and punctuation above 127 pass unchanged; being outside ASCII is no reason to
    // escape.
    EXPECT_EQ(LogText::Escape(juce::CharPointer_UTF8("Caf\xc3\xa9 \xe2\x80\x94 ok")),
              juce::String(juce::CharPointer_UTF8("Caf\xc3\xa9 \xe2\x80\x94 ok")));
    EXPECT_EQ(LogText::Escape("a\nb\rc\td"), "a\\nb\\rc\\td");
    // Only the escape character is replaced, by two upper-case hex digits. The "[2J" after it
    // stays, since a terminal acts on it only behind that character.
    EXPECT_EQ(LogText::Escape(juce::String("x") + juce::String::charToString(0x1b) + "[2J"), "x\\x1B[2J");
    EXPECT_EQ(LogText::Escape(juce::String::charToString(0x7f)), "\\x7F");
    EXPECT_EQ(LogText::Escape(juce::String::charToString(0x85)), "\\x85");
    EXPECT_EQ(LogText::Escape(juce::String::charToString(0x2028)), "\\u2028");

    const auto forged = LogText::Escape("/tmp/a\n2099-01-01 | Error | Core | forged line");
    EXPECT_FALSE(forged.containsAnyOf("\r\n"));
    EXPECT_EQ(forged, "/tmp/a\\n2099-01-01 | Error | Core | forged line");
}
