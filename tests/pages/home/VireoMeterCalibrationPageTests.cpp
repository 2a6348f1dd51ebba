/*
 * Tests the meter calibration page alone, without the popup around it: its layout, its five
 * marking buttons and its two trim buttons. The selected marking is shared with the core. A click
 * sends it and an injected value selects it, and in both directions the meter picture moves to the
 * frame one below the marking. The tests play both sides and read the sent integers to make sure
 * that a value coming from the core is not sent back.
 */
#include "RecordingCommsManager.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VireoMeterCalibrationPage.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.HomePage.CalibrationPopup";
const juce::String kMarking = kPage + ".SelectedMarkingIndex.IntValue";

struct CalibrationFixture : ::testing::Test
{
    // Building the page is enough to subscribe it to the marking; the fixture makes no separate
    // registration call.
    CalibrationFixture()
    {
        page = std::make_unique<VireoMeterCalibrationPage>(comms, TestPageContext::Styles(), kPage);
        page->setSize(640, 538);
    }

    // The index counts from 1, like the markings themselves.
    void ClickNow(int index)
    {
        // A click reaches the listeners on a later message: run it at once.
        auto& button = page->GetMarkingButton(index);
        TestMouse::Press(button);
        TestMouse::Release(button);
    }

    RecordingCommsManager comms;
    std::unique_ptr<VireoMeterCalibrationPage> page;
};
} // namespace

TEST_F(CalibrationFixture, LaysOutThePictureMarkingsAndTrimButtons)
{
    // Laid out from the face's size before it is decoded: the page is built with every home page
    // and shown rarely, so its face is decoded on its first paint, which shows it at once.
    EXPECT_TRUE(page->GetMeterPicture().getImage().isNull());
    // Taking the snapshot forces a paint, and that paint decodes the face. The image checks below
    // depend on it.
    const auto shown = page->createComponentSnapshot(page->getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(page->GetMeterPicture().getImage().isValid());
    // The image holds five frames one above the other, each 494 high, and is shown at half that
    // size, 247.
    EXPECT_EQ(page->GetMeterPicture().getImage().getHeight() / 5, 494);
    const auto centre = page->GetMeterPicture().getBounds().getCentre();
    EXPECT_NE(shown.getPixelAt(centre.x, centre.y).getAlpha(), 0) << "the face shows in the first paint";

    EXPECT_EQ(page->GetLabel(0).getBounds(), juce::Rectangle<int>(0, 10, 640, 38));
    EXPECT_EQ(page->GetLabel(1).getBounds(), juce::Rectangle<int>(0, 48, 640, 38));
    EXPECT_EQ(page->GetMeterPicture().getBounds(), juce::Rectangle<int>(183, 96, 365, 247));
    EXPECT_EQ(page->GetLabel(2).getBounds(), juce::Rectangle<int>(0, 353, 640, 19));
    for (int index = 1; index <= 5; ++index)
    {
        // Buttons are 19 wide with a gap of 19, hence the step of 38: the first starts at 234 and
        // the fifth at 386. Each one's label sits directly beneath it, at 382 + 19 = 401, and is
        // numbered two higher because labels 0 to 2 are the lines above.
        const auto x = 234 + (index - 1) * 38;
        EXPECT_EQ(page->GetMarkingButton(index).getBounds(), juce::Rectangle<int>(x, 382, 19, 19));
        EXPECT_EQ(page->GetLabel(index + 2).getBounds(), juce::Rectangle<int>(x, 401, 19, 19));
    }
    EXPECT_EQ(page->GetLabel(7).getText(), "20");
    EXPECT_EQ(page->GetLabel(8).getBounds(), juce::Rectangle<int>(0, 439, 640, 19));
    EXPECT_EQ(page->GetMinusButton().getBounds(), juce::Rectangle<int>(241, 481, 62, 30));
    EXPECT_EQ(page->GetPlusButton().getBounds(), juce::Rectangle<int>(336, 481, 62, 30));
}

TEST_F(CalibrationFixture, SendsAMarkingOnlyWhenItDiffersFromTheCores)
{
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({kMarking}));
    comms.InjectInt(kMarking, 3);

    ClickNow(3);
    EXPECT_TRUE(comms.SentInts(kMarking).empty()) << "the marking the core already reports";

    // The picture moves with the click itself, marking 5 giving frame 4, without waiting for the
    // core to report the new value.
    ClickNow(5);
    EXPECT_EQ(comms.SentInts(kMarking), std::vector<int>({5}));
    EXPECT_EQ(page->GetMeterPicture().m_currentFrame, 4);
}

TEST_F(CalibrationFixture, FollowsTheCoreWithoutEchoing)
{
    comms.InjectInt(kMarking, 2);
    EXPECT_TRUE(page->GetMarkingButton(2).getToggleState());
    EXPECT_EQ(page->GetMeterPicture().m_currentFrame, 1);

    comms.InjectInt(kMarking, 4);
    EXPECT_TRUE(page->GetMarkingButton(4).getToggleState());
    EXPECT_FALSE(page->GetMarkingButton(2).getToggleState()) << "one radio group";
    // Selecting a button on the core's behalf must not run the path that a click takes, or each
    // report would be answered with a send.
    EXPECT_TRUE(comms.SentInts(kMarking).empty());
}

TEST_F(CalibrationFixture, AValueOutsideOneToFiveSelectsNoButton)
{
    struct Case
    {
        int value;
        int frame;
    };
    // The picture shows frame value - 1 below its five frames, else frame 0.
    for (const auto& c : {Case{0, -1}, Case{6, 0}, Case{-3, -4}, Case{99, 0}})
    {
        SCOPED_TRACE(c.value);
        // Beginning each case at marking 1 turns button 1 on, so an out-of-range value that
        // cleared or moved the selection would show.
        comms.InjectInt(kMarking, 1);
        comms.InjectInt(kMarking, c.value);
        EXPECT_EQ(page->GetSelectedMarking(), c.value);
        EXPECT_TRUE(page->GetMarkingButton(1).getToggleState()) << "no button changes";
        EXPECT_EQ(page->GetMeterPicture().m_currentFrame, c.frame);
    }
}

TEST_F(CalibrationFixture, DisconnectedClicksMoveOnlyThePictureAndReconnectingSubscribesAgain)
{
    comms.LoseConnection();
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray({kMarking}));

    ClickNow(2);
    EXPECT_TRUE(comms.SentInts(kMarking).empty());
    EXPECT_EQ(page->GetMeterPicture().m_currentFrame, 1);

    // Removes the subscription made at construction, so the list below holds only the one made on
    // reconnecting.
    comms.ClearLog();
    comms.Authorise();
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({kMarking}));
    comms.InjectInt(kMarking, 5);
    EXPECT_TRUE(page->GetMarkingButton(5).getToggleState()) << "the core's answer restores the selection";
}

// The page is neither registered nor told that the trim commands are valid, yet the buttons stay
// enabled and a click still sends.
TEST_F(CalibrationFixture, TrimButtonsSendTheirPressCommandsUnregistered)
{
    TestMouse::Press(page->GetPlusButton());
    TestMouse::Release(page->GetPlusButton());
    EXPECT_TRUE(page->GetMinusButton().isEnabled());
    EXPECT_TRUE(comms.Commands().contains(kPage + ".CalibrationPlus.SendPressRelease"))
        << comms.m_log.joinIntoString("\n");
}
