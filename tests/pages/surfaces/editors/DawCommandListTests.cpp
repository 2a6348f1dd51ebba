/*
 * Checks the list model that shows the DAW commands of a page and keeps the selected row in step
 * with the command index of one key. Names and indices are injected as the core would send them,
 * and rows chosen with the mouse are read back from the integers the model sends. The rule behind
 * most cases is that a received value may move the selection but must not be sent back. The page
 * path chooses the source of the names and the key path the source of the index.
 */
#include "DawCommandListBoxModel.h"
#include "RecordingCommsManager.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.TalonPage";
const juce::String kNames = kPage + ".AvailableDawCommands.ItemString";
const juce::String kKeyA = kPage + ".UserKeys[0].CustomKeys[0]";
const juce::String kKeyB = kPage + ".UserKeys[0].CustomKeys[1]";
const juce::String kIndexA = kKeyA + ".CommandIndex.IntValue";
const juce::String kIndexB = kKeyB + ".CommandIndex.IntValue";

Vantor::ZelProperties::ZelPropertyStringArray Names(std::initializer_list<const char*> names)
{
    Vantor::ZelProperties::ZelPropertyStringArray array;
    for (const auto* name : names)
        array.add_m_value(name);
    return array;
}

class DawCommandListTest : public ::testing::Test
{
protected:
    // Ends with five rows, 0 to 4, no selection and an empty record of sent values, so a test can
    // count sends from zero.
    DawCommandListTest()
    {
        m_list.setModel(&m_model);
        m_list.setBounds(0, 0, 321, 375);
        m_model.SetPagePath(kPage);
        m_model.SetKeyPath(kKeyA);
        m_comms.Inject(kNames, Names({"Save", "Undo", "Redo", "Play", "Stop"}));
        m_comms.m_values.clear();
    }

    // `m_model` is declared after `m_list` and so is destroyed first. Detaching it here keeps the
    // list from holding a pointer to a dead model.
    ~DawCommandListTest() override { m_list.setModel(nullptr); }

    RecordingCommsManager m_comms;
    juce::ListBox m_list;
    DawCommandListBoxModel m_model{m_list, m_comms, TestPageContext::Styles()};
};
} // namespace

TEST_F(DawCommandListTest, NamesFillTheListAndAnEmptyArrayClearsIt)
{
    EXPECT_EQ(m_model.getNumRows(), 5);
    EXPECT_EQ(m_list.getModel()->getNumRows(), 5);

    // A shorter list drops the selection without sending anything back.
    m_comms.InjectInt(kIndexA, 4);
    // Row 4 was selected and only rows 0 and 1 remain, so the selection has to go.
    m_comms.Inject(kNames, Names({"Save", "Undo"}));
    EXPECT_EQ(m_list.getNumSelectedRows(), 0);
    m_comms.Inject(kNames, Names({}));
    EXPECT_EQ(m_model.getNumRows(), 0);
    EXPECT_TRUE(m_comms.m_values.empty());
}

TEST_F(DawCommandListTest, ReceivedIndexSelectsWithoutSending)
{
    m_comms.InjectInt(kIndexA, 3);
    EXPECT_EQ(m_list.getSelectedRow(), 3);
    // Index 9 lies beyond the last row, 4. It clears the selection instead of leaving row 3
    // marked.
    m_comms.InjectInt(kIndexA, 9);
    EXPECT_EQ(m_list.getNumSelectedRows(), 0);
    EXPECT_TRUE(m_comms.m_values.empty());
}

TEST_F(DawCommandListTest, ClicksSendTheSelectedRow)
{
    // Selects row 1 first, so that the press on row 3 is a real change of selection.
    m_comms.InjectInt(kIndexA, 1);

    // A left click on another row: the selection change and the click each send it.
    // The list hands out the component that covers each row.
    auto* cover = m_list.getComponentForRowNumber(3);
    ASSERT_NE(cover, nullptr);
    TestMouse::Press(*cover);
    TestMouse::Release(*cover);
    EXPECT_EQ(m_comms.SentInts(kIndexA), (std::vector<int>{3, 3}));

    // A click on the selected row sends it once.
    TestMouse::Press(*cover);
    TestMouse::Release(*cover);
    EXPECT_EQ(m_comms.SentInts(kIndexA), (std::vector<int>{3, 3, 3}));

    // A right press neither selects nor sends.
    auto* other = m_list.getComponentForRowNumber(0);
    TestMouse::RightPress(*other);
    TestMouse::Release(*other);
    EXPECT_EQ(m_list.getSelectedRow(), 3);
    EXPECT_EQ(m_comms.SentInts(kIndexA).size(), 3u);
}

TEST_F(DawCommandListTest, SecondKeyAndSecondPageReplaceTheSubscriptions)
{
    m_comms.ClearLog();
    m_model.SetKeyPath(kKeyB);
    // Only the index subscription moves with the key; the names belong to the page and stay
    // subscribed.
    EXPECT_EQ(m_comms.Unsubscribed(), juce::StringArray(kIndexA));
    EXPECT_EQ(m_comms.Subscribed(), juce::StringArray(kIndexB));

    // The first key's index no longer moves the selection.
    m_comms.InjectInt(kIndexA, 2);
    EXPECT_EQ(m_list.getNumSelectedRows(), 0);
    m_comms.InjectInt(kIndexB, 4);
    EXPECT_EQ(m_list.getSelectedRow(), 4);

    m_model.SetPagePath("DataRoot.SpirePage");
    // These names arrive under the old page's path. The model has left that path, so the five
    // names it already had stay.
    m_comms.Inject(kNames, Names({"Only"}));
    EXPECT_EQ(m_model.getNumRows(), 5);
}
