// The numeric entry label: the value, its limits and validity as the core
// sends them, typing kept within the limits, and what a commit sends.
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "VantorCommsNumericLabel.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kNode{"DataRoot.TalonPage.MidiRows[0].Channel"};
using IntLabel = VantorCommsNumericLabel<int, Vantor::ZelProperties::ZelProperty_Int32>;

// Labels made here live in the test body, so they are gone before the fixture destroys comms,
// whose address they were given.
struct NumericLabelTest : ::testing::Test
{
    RecordingCommsManager comms;

    std::unique_ptr<IntLabel> Make(bool showMaximum = false)
    {
        // The converter maps an empty entry to -1 and leaves other text to the saturating parser.
        // Registration comes last, and only after it do injected values reach the label.
        auto label = std::make_unique<IntLabel>(
            &comms, VantorOrvoVmPath(kNode),
            [](const juce::String& text)
            {
                // The MIDI rows read an empty entry as -1.
                return text.isEmpty() ? -1 : VantorOrvo::ParseLeadingDigitsSaturating(text);
            },
            "0123456789", nullptr, nullptr, "IntValue", "MinVal", "MaxVal", showMaximum);
        label->setBounds(0, 0, 60, 20);
        label->setEditable(true);
        label->RegisterForNotifications();
        return label;
    }

    void Limits(int minimum, int maximum)
    {
        comms.InjectInt(kNode + ".MinVal", minimum);
        comms.InjectInt(kNode + ".MaxVal", maximum);
    }

    /** Types `text` into the open editor as a user would, through its filter. */
    static juce::String Type(IntLabel& label, const juce::String& text)
    {
        // The editor exists only between showEditor and hideEditor, so a caller must open it
        // first; otherwise this pointer is null.
        auto* editor = label.getCurrentTextEditor();
        editor->insertTextAtCaret(text);
        return editor->getText();
    }

    static juce::String Shown(IntLabel& label)
    {
        // Pending messages run first, so a text change that was posted rather than applied at once
        // is in place before the read.
        TestMessagePump::RunPending();
        return label.getText();
    }
};
} // namespace

TEST_F(NumericLabelTest, ShowsTheCoresNumberBlankWhenNegativeAndTheMaximumWhenAsked)
{
    auto label = Make();
    comms.InjectBody(kNode + ".IntValue", "");
    EXPECT_EQ(Shown(*label), "0") << "an empty body is the default value";
    comms.InjectInt(kNode + ".IntValue", -1);
    EXPECT_EQ(Shown(*label), "");
    // The -1 before this left the label blank. Falling back to the default value here would show
    // "0" instead.
    comms.InjectBody(kNode + ".IntValue", "\xff\xff");
    EXPECT_EQ(Shown(*label), "") << "a body that does not parse changes nothing";

    auto paged = Make(true);
    comms.InjectInt(kNode + ".IntValue", 3);
    comms.InjectInt(kNode + ".MaxVal", 12);
    EXPECT_EQ(Shown(*paged), "3 / 12");
    comms.InjectInt(kNode + ".MaxVal", -1);
    EXPECT_EQ(Shown(*paged), "3 / ");
    // Assigning the prefix does not rebuild the text, hence the explicit UpdateLabelText call.
    paged->m_prefixText = "Page";
    paged->UpdateLabelText();
    EXPECT_EQ(Shown(*paged), "Page 3 / ");
}

TEST_F(NumericLabelTest, TypingKeepsOnlyAllowedCharactersAndStaysWithinTheLimits)
{
    auto label = Make();
    Limits(1, 16);

    struct Case
    {
        // A bar splits the text into separate insertions, so the filter runs once for each piece.
        const char* typed;
        const char* editor; // the editor's text afterwards, typed into an empty editor one piece at a time
    };
    // With limits 1 to 16, "2" then "7" would make 27 and is cut to 16, while "0" is raised to 1.
    // In "1a2" only the letter is dropped, which leaves 12.
    const Case cases[] = {
        {"2", "2"}, {"2|7", "16"}, {"0", "1"},
        {"x", ""},  {"1a2", "12"}, {"99999999999999999999", "16"}, // saturates, never wraps
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        label->showEditor();
        label->getCurrentTextEditor()->setText({}, false);
        juce::String result;
        for (const auto& piece : juce::StringArray::fromTokens(c.typed, "|", {}))
            result = Type(*label, piece);
        EXPECT_EQ(result, c.editor);
        // Passing true discards the entry, so no case commits a number that the next one would
        // start from.
        label->hideEditor(true);
    }
}

TEST_F(NumericLabelTest, ACommitSendsOnlyAChangedNumber)
{
    auto label = Make();
    Limits(1, 16);
    comms.InjectInt(kNode + ".IntValue", 5);

    label->showEditor();
    EXPECT_EQ(label->getCurrentTextEditor()->getText(), "5");
    // Passing false commits the entry. The 5 in the editor equals the stored 5, so nothing goes
    // out.
    label->hideEditor(false);
    EXPECT_TRUE(comms.SentInts(kNode + ".IntValue").empty()) << "the number already held";

    label->showEditor();
    label->getCurrentTextEditor()->setText({}, false);
    Type(*label, "9");
    label->hideEditor(false);
    EXPECT_EQ(comms.SentInts(kNode + ".IntValue"), std::vector<int>{9});
    EXPECT_EQ(Shown(*label), "9");
    EXPECT_EQ(label->GetValue(), 5) << "the stored value waits for the core";

    // An emptied entry is still read, and sent when it differs.
    label->showEditor();
    label->getCurrentTextEditor()->setText({}, false);
    label->hideEditor(false);
    // The converter turns the empty text into -1, which differs from the stored 5. It is sent
    // although it lies below the minimum of 1: the limits act on typing, not on this value.
    EXPECT_EQ(comms.SentInts(kNode + ".IntValue"), (std::vector<int>{9, -1}));
}

TEST_F(NumericLabelTest, EnablementFollowsInputValidityAndLimitsButNotOutputValidity)
{
    // The label is enabled only while the limits differ and the input is valid; here validity 1
    // disables it and 2 enables it again. A change to either one must weigh both, so the new
    // maximum of 15 must not enable a label whose input is invalid.
    auto label = Make();
    label->setVisible(true);
    Limits(4, 4);
    EXPECT_FALSE(label->isEnabled()) << "minimum equal to maximum";
    Limits(1, 16);
    EXPECT_TRUE(label->isEnabled());

    comms.InjectValidity(kNode + ".InputValid", 1);
    EXPECT_FALSE(label->isEnabled());
    comms.InjectInt(kNode + ".MaxVal", 15);
    EXPECT_FALSE(label->isEnabled()) << "invalid input wins over differing limits";
    comms.InjectValidity(kNode + ".InputValid", 2);
    EXPECT_TRUE(label->isEnabled());

    comms.InjectValidity(kNode + ".OutputValid", 1);
    EXPECT_TRUE(label->isVisible());
}

TEST(NumericText, LeadingDigitsSaturateInsteadOfWrapping)
{
    // Reading stops at the first character that is not a digit, so "42min" gives 42 and "abc"
    // gives 0. The pair around 2147483647 marks the edge: the largest int is still exact, and one
    // more stays at that value.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"42min", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(VantorOrvo::ParseLeadingDigitsSaturating(text), number) << text;
}
