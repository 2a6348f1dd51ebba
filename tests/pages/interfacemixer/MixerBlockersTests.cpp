/*
 * Checks the pictures that cover the strips in I/O mode, first as single components and then
 * inside a full page. The Mistral tests inject sample rates, validities and list entries below the
 * page path and read back which picture is shown, where the selectors sit on it and which rows the
 * drop-down holds. The Brisa test needs no comms manager, only a size. The last test uses
 * InterfaceMixerFixture to check what the overlay covers and what it leaves reachable.
 */
#include "AIMSettingsPanel.h"
#include "InterfaceMixerTestFixture.h"
#include "MixerBlockers.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
// The members are initialised in the order of declaration, so kPage and comms must stay above
// blocker, whose constructor takes both.
struct MistralBlockerTest : ::testing::Test
{
    // 1092 by 798 is the fixture page of 1192 by 810 less the settings column's 100 and the 12
    // below it.
    MistralBlockerTest() : blocker(comms, VantorOrvoVmPath(kPage)) { blocker.setSize(1092, 798); }

    void Rate(int rate)
    {
        // The rate is cast unchecked, so a test can also send a number the enumeration does not
        // list, such as 12.
        Vantor::ZelProperties::ZelProperty_SampleRate message;
        message.set_m_value(static_cast<Vantor::ZelProperties::SampleRate>(rate));
        comms.Inject(kPage + ".SampleRate.EnumValue", message);
    }

    const juce::String kPage = "DataRoot.MistralPage";
    RecordingCommsManager comms;
    MistralMixerBlocker blocker;
};
} // namespace

TEST_F(MistralBlockerTest, PicksThePictureOfTheRateFamilyAndPlacesTheSelectorsOnIt)
{
    EXPECT_EQ(blocker.GetPictureShown(), MistralMixerBlocker::NoPicture);
    EXPECT_TRUE(blocker.GetSpdifSource().isVisible());
    // With no picture the selectors are offset from the centre itself: 1092 / 2 = 546 and 798 / 2
    // = 399, plus the drop-down's own 63 and 282.
    EXPECT_EQ(blocker.GetUsbSendDropDown().getBounds(), juce::Rectangle<int>(546 + 63, 399 + 282, 82, 17))
        << "placed around the centre before any rate";

    struct Step
    {
        int rate;
        MistralMixerBlocker::Picture picture;
        juce::Point<int> size;
        bool spdif;
    };
    // The order matters, since 3, 0 and 12 keep whatever was shown before. They follow the 48k
    // picture, so picture, size and hidden S/PDIF source must all stay as rate 5 left them, while
    // GetSampleRate still reports the new number.
    const Step steps[] = {
        {2, MistralMixerBlocker::Picture96k, {729, 477}, true},  // 96 kHz
        {5, MistralMixerBlocker::Picture48k, {668, 587}, false}, // 44.1 kHz after 96 kHz
        {3, MistralMixerBlocker::Picture48k, {668, 587}, false}, // 32 kHz changes nothing
        {0, MistralMixerBlocker::Picture48k, {668, 587}, false},
        {12, MistralMixerBlocker::Picture48k, {668, 587}, false}, // beyond the list: a relayout only
        {8, MistralMixerBlocker::Picture192k, {729, 389}, true},  // 176.4 kHz
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.rate);
        Rate(step.rate);
        EXPECT_EQ(blocker.GetSampleRate(), step.rate);
        EXPECT_EQ(blocker.GetPictureShown(), step.picture);
        // Integer division drops the half pixel. For 96k the corner is (1092 - 729) / 2 = 181 and
        // (798 - 477) / 2 = 160, which puts the USB send drop-down at 244, 442.
        const juce::Point<int> corner{(1092 - step.size.x) / 2, (798 - step.size.y) / 2};
        EXPECT_EQ(blocker.GetPicture().getBounds(),
                  juce::Rectangle<int>(corner.x, corner.y, step.size.x, step.size.y));
        EXPECT_EQ(blocker.GetSpdifSource().isVisible(), step.spdif);
        // The selectors keep fixed offsets from the picture's corner, so they move with it
        // whenever a picture of another size is chosen.
        EXPECT_EQ(blocker.GetHpBSource().getBounds(),
                  juce::Rectangle<int>(corner.x + 576, corner.y + 193, 22, 322));
        EXPECT_EQ(blocker.GetUsbSendDropDown().getPosition(), corner + juce::Point<int>(63, 282));
    }
}

TEST_F(MistralBlockerTest, TheUsbSendListStartsAndEndsWithASeparatorRow)
{
    blocker.RegisterChildren();
    const auto path = kPage + ".Settings.UsbSendSourceInput9_10";
    // Names and values travel as two separate lists matched by position, so both need the same
    // length and order.
    Vantor::ZelProperties::ZelPropertyStringArray names;
    Vantor::ZelProperties::ZelPropertyEnumArray_UsbSendSource values;
    for (const auto* name : {"Loopback", "S/PDIF", "Talkback"})
        names.add_m_value(name);
    for (const auto value :
         {Vantor::ZelProperties::UsbSendSource_Loopback, Vantor::ZelProperties::UsbSendSource_Spdif,
          Vantor::ZelProperties::UsbSendSource_Talkback})
        values.add_m_value(value);
    comms.Inject(path + ".ValidEnumEntryNames", names);
    comms.Inject(path + ".ValidEnumValues", values);

    juce::StringArray rows;
    // Separator rows are custom components without a text of their own; they are told apart by
    // type and written as "start" or "end", so that one string list can check the whole menu.
    for (juce::PopupMenu::MenuItemIterator it(*blocker.GetUsbSendDropDown().getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (auto* separator =
                dynamic_cast<AIMDropDownLookAndFeel::CustomSeparator*>(item.customComponent.get()))
            rows.add(separator->m_isEnd ? "end" : "start");
        else
            rows.add(item.text);
    }
    EXPECT_EQ(rows, juce::StringArray({"start", "Loopback", "S/PDIF", "Talkback", "end"}))
        << rows.joinIntoString(", ");
    blocker.DeregisterChildren();
}

TEST(MistralBlocker, TheSpdifSourceShowsOnlyWhereTheRateAndTheCoresValidityBothLetItWhateverTheirOrder)
{
    const juce::String page = "DataRoot.MistralPage";
    const auto validity = page + ".Settings.SpdifIoModeMirrorRouteSource.OutputValid";
    struct Row
    {
        int rate;
        bool carries;
    };
    // 48 and 44.1 kHz leave S/PDIF without a mirrored source; 96, 88.2, 192 and 176.4 kHz carry one.
    const Row rows[] = {{1, false}, {5, false}, {2, true}, {7, true}, {9, true}, {8, true}};
    // Six rates, two orders and two validities give 24 cases. Each gets a new blocker, because a
    // rate or validity left from an earlier case could hide a dependence on the order.
    for (const auto& row : rows)
        for (const bool validityFirst : {true, false})
            for (const int valid : {2, 1})
            {
                SCOPED_TRACE(testing::Message() << "rate " << row.rate << ", validity " << valid
                                                << (validityFirst ? " before" : " after") << " the rate");
                RecordingCommsManager comms;
                MistralMixerBlocker blocker(comms, VantorOrvoVmPath(page));
                blocker.setSize(1092, 798);
                blocker.RegisterChildren();
                Vantor::ZelProperties::ZelProperty_SampleRate rate;
                rate.set_m_value(static_cast<Vantor::ZelProperties::SampleRate>(row.rate));
                if (validityFirst)
                    comms.InjectValidity(validity, valid);
                comms.Inject(page + ".SampleRate.EnumValue", rate);
                if (!validityFirst)
                    comms.InjectValidity(validity, valid);

                // Both conditions must hold: rate 2 with validity 2 shows the source, rate 2 with
                // validity 1 hides it, and so does rate 1 with validity 2.
                EXPECT_EQ(blocker.GetSpdifSource().isVisible(), row.carries && valid == 2);
                blocker.DeregisterChildren();
            }
}

TEST(BrisaMixerBlocker, CentresItsPictureAtHalfSizeAndDecodesItOnlyWhenLaidOut)
{
    BrisaMixerBlocker blocker;
    EXPECT_FALSE(blocker.GetPicture().getImage().isValid()) << "nothing decoded while the page is built";
    // Setting the size triggers the first layout. A picture of 552 by 367 then starts at (1000 -
    // 552) / 2 = 224 and (700 - 367) / 2 = 166, rounded down.
    blocker.setSize(1000, 700);
    EXPECT_EQ(blocker.GetPicture().getBounds(), juce::Rectangle<int>(224, 166, 552, 367));
}

TEST(MixerOverlay, ShowsOverTheStripsAndLeavesTheSettingsColumnUsable)
{
    InterfaceMixerFixture f(Mistral);
    // The overlay needs the connection as well as the I/O mode flag, and ShowStrips reports the
    // DSP as connected.
    f.ShowStrips();
    f.Bool("IOModeButton.BoolLedState", true);
    auto* overlay = f.content->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getBounds(), juce::Rectangle<int>(0, 0, InterfaceMixerFixture::kWidth - 100,
                                                         InterfaceMixerFixture::kHeight));
    // getComponentAt returns the deepest component at the point, so a hit on a child of the
    // overlay counts as blocked too.
    const auto overStrips = f.content->getComponentAt(300, 300);
    EXPECT_TRUE(overStrips == overlay || overlay->isParentOf(overStrips))
        << "clicks over the strips are blocked";
    auto& column = f.content->GetSettingsPanel();
    // x 1142 lies in the column, which begins at 1092, just where the overlay ends.
    const auto inColumn = f.content->getComponentAt(InterfaceMixerFixture::kWidth - 50, 600);
    EXPECT_TRUE(inColumn == static_cast<juce::Component*>(&column) || column.isParentOf(inColumn));
    EXPECT_FALSE(f.content->GetSettingsPanel().GetSoloClearButton().isEnabled());
}
