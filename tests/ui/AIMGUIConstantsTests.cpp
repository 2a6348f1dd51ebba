/*
 * Feeds tables of rows to the functions that give strip counts, path leaves and the two names of a
 * stereo pair, and compares the results with the last columns. Models are held as int and cast at
 * the call, so a row can also carry a number that names neither model.
 */
#include "AIMGUIConstants.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

TEST(AIMGUIConstants, StripCountsPerModelAndKind)
{
    struct Row
    {
        int model;
        StripType kind;
        int count;
    };
    // Model 2 is neither Brisa nor Mistral and must count 0 strips, not borrow a known model's
    // count.
    const std::vector<Row> rows{
        {Brisa, AnalogueInput, 4},
        {Brisa, TalkbackChan, 1},
        {Brisa, SpdifInput, 0},
        {Brisa, DigitalInput, 8},
        {Brisa, PlaybackReturn, 8},
        {Mistral, AnalogueInput, 8},
        {Mistral, SpdifInput, 2},
        {Mistral, DigitalInput, 16},
        {Mistral, PlaybackReturn, 8},
        {2, AnalogueInput, 0},
        {Brisa, static_cast<StripType>(5), 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GetChannelCountForStripType(static_cast<AudioInterfaceType>(row.model), row.kind),
                  row.count)
            << row.model << " " << row.kind;
}

TEST(AIMGUIConstants, StripAndBusPathLeaves)
{
    struct Row
    {
        int model;
        int kind;
        int index;
        const char* leaf;
    };
    // Model, kind and index make the leaf: Mistral, DigitalInput, 15 gives
    // PerMistralAdatInput[15], the last of its 16. Model 2 loses the prefix, and for digital
    // inputs the name too, leaving [3].
    const std::vector<Row> strips{
        {Brisa, AnalogueInput, 0, "PerBrisaAnalogueInput[0]"},
        {Mistral, DigitalInput, 15, "PerMistralAdatInput[15]"},
        {Brisa, DigitalInput, 2, "PerBrisaDigitalInput[2]"},
        {Brisa, TalkbackChan, 0, "PerBrisaTalkbackChan[0]"},
        {Brisa, AnalogueInput, 9, "PerBrisaAnalogueInput[9]"}, // indices are not checked against the counts
        {2, AnalogueInput, 3, "AnalogueInput[3]"},
        {2, DigitalInput, 3, "[3]"},
        {Brisa, 5, 0, ""},
    };
    for (const auto& row : strips)
        EXPECT_EQ(GetVmPathForStrip(static_cast<AudioInterfaceType>(row.model),
                                    static_cast<StripType>(row.kind), row.index),
                  row.leaf);

    // GetBusLeaf never receives the index column; the number comes from bus and model.
    // HeadphoneOut2 is slot 1 on Brisa but slot 2 on Mistral.
    const std::vector<Row> buses{
        {Brisa, HeadphoneOut0, 0, "PerBrisaHeadphoneOut[0]"},
        {Brisa, HeadphoneOut2, 0, "PerBrisaHeadphoneOut[1]"},
        {Mistral, HeadphoneOut2, 0, "PerMistralHeadphoneOut[2]"},
        {Mistral, LineOut1, 0, "PerMistralLineOut[1]"},
        {Brisa, MonitorOut0, 0, "PerBrisaMonitorOut[0]"},
    };
    for (const auto& row : buses)
        EXPECT_EQ(
            GetBusLeaf(static_cast<AudioInterfaceType>(row.model), static_cast<OutputBusType>(row.kind)),
            row.leaf);
    // Compared as vectors, so the order of the buses counts too.
    EXPECT_EQ(kBrisaOutputBusList, kMistralOutputBusList);
    EXPECT_EQ(kBrisaOutputBusList,
              (std::vector<OutputBusType>{HeadphoneOut0, HeadphoneOut2, LineOut0, LineOut1, MonitorOut0}));
}

TEST(AIMGUIConstants, LegNamesOfAStereoPair)
{
    struct Row
    {
        const char* name;
        const char* left;
        const char* right;
    };
    // The left name is the text before the hyphen, or the whole name when there is none.
    const std::vector<Row> rows{
        {"IN 1-2", "IN 1", "IN 2"},
        {"ADAT IN 1-2", "ADAT IN 1", "ADAT 2"},
        {"Analogue 1-2", "Analogue 1", "Analogue 2"},
        {"1-2", "1", "2"}, // no space: the two sides of the hyphen (not "1-2" and "1-22")
        {"Talkback", "Talkback", "Talkback"},
        {"Line 3", "Line 3", "Line "},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(GetLeftLegNameForStereoPath(row.name), row.left) << row.name;
        EXPECT_EQ(GetRightLegNameForStereoPath(row.name), row.right) << row.name;
    }
}
