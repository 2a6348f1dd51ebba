/*
 * Tests the text entry of the knobs from both ends: reading a number out of typed text, and
 * sending typed text on from a value popover. The first test runs a table of texts and ranges
 * through TextToNumber. The second attaches a popover to a real knob, types into its label and
 * reads the recorded messages.
 */
#include "AIMKnobTextEntry.h"
#include "RecordingCommsManager.h"
#include "TooltipManager.h"
#include "ValuePopoverContent.h"
#include "VantorGuiRotary.h"

#include <gtest/gtest.h>

TEST(AIMKnobTextEntry, ReadsTheLeadingNumberAndClampsItToTheOrderedRange)
{
    struct Row
    {
        const char* text;
        double minimum, maximum, expected;
    };
    // Text that does not start with a number counts as 0 before the clamp, which is why "L25"
    // gives 0 and not 25. "40dB" reads as 40 and is cut to 12. Ends given the wrong way round are
    // put in order first: 12 and -60 act as -60 to 12, so 30 becomes 12.
    const std::vector<Row> rows{
        {"-12.5 dB", -60.0, 12.0, -12.5},
        {"abc", -60.0, 12.0, 0.0},
        {"", -100.0, 100.0, 0.0},
        {"25", -100.0, 100.0, 25.0},
        {"-150", -100.0, 100.0, -100.0},
        {"40dB", -60.0, 12.0, 12.0},
        {"L25", -100.0, 100.0, 0.0},
        // The range before both ends have arrived, or sent the other way round.
        {"5", 12.0, -60.0, 5.0},
        {"30", 12.0, -60.0, 12.0},
        {"-70", 12.0, 0.0, 0.0},
        {"-7", 0.0, 0.0, 0.0},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(AIMKnobTextEntry::TextToNumber(row.text, row.minimum, row.maximum), row.expected)
            << row.text << " in " << row.minimum << ".." << row.maximum;
}

TEST(AIMKnobTextEntry, SendsTypedTextUnchangedAndNothingForAnEmptyEntry)
{
    RecordingCommsManager comms;
    Vantor::TooltipManager tooltips;
    juce::Component root;
    root.setSize(400, 400);
    // The blank strip has the size the knob expects for 61 stacked frames: 4880 / 61 = 80 rows
    // each.
    VantorGuiRotary knob(&comms, VantorOrvoVmPath("DataRoot.P.Strip.LeftPan"),
                         juce::Slider::RotaryHorizontalVerticalDrag,
                         juce::Image(juce::Image::ARGB, 82, 4880, true), 61, {}, true, false);
    root.addAndMakeVisible(knob);
    auto* popover = AIMKnobTextEntry::AddValuePopover(tooltips, comms, root, knob, "0123456789+-CcLlRr", 3,
                                                      32, Vantor::Popover::Position::Above);
    ASSERT_NE(popover, nullptr);
    auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetMaxCharacters(), 3);
    EXPECT_EQ(content->GetValueWidth(), 32);

    comms.ClearLog();
    auto& label = content->GetValueLabel();
    label.setText("", juce::sendNotificationSync);
    EXPECT_TRUE(comms.Lines("value").isEmpty());
    label.setText("L25", juce::sendNotificationSync);
    // The log is not cleared between the two entries, so a count of one also shows that the empty
    // entry sent no value.
    ASSERT_EQ(comms.m_values.size(), 1u);
    EXPECT_EQ(comms.m_values[0].path, "DataRoot.P.Strip.LeftPan.Value.DisplayString");
    EXPECT_EQ(juce::String(comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value()),
              "L25");
    // The locals are destroyed in reverse order, the knob before the tooltip manager, so the
    // popovers are removed here while their anchor still exists.
    tooltips.DeleteAllPopovers();
}
