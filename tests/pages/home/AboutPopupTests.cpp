/*
 * Drives an AboutPopup through recorders for the property connection and the file dialogs, so
 * nothing leaves the test. Injected properties set the folder where the save dialog starts, and
 * the answer given to the recorded dialog comes back as a text value sent to the core. The tests
 * cover that round trip, how the popup follows the connection being lost and authorised again, an
 * answer that arrives after the popup is gone, and the pixel layout of the licence grid and the
 * strips around it.
 */
#include "AboutPopup.h"
#include "ComponentImage.h"
#include "FontNames.h"
#include "RecordingCommsManager.h"
#include "RecordingFileDialogs.h"
#include "TestPageContext.h"
#include "VantorOrvoStyleManager.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
const juce::String kLocation = "DataRoot.HomePage.AboutPopup.DefaultLicenceZipSaveLocation";
const juce::String kSaveTo = "DataRoot.HomePage.AboutPopup.SaveLicenceZipTo";

struct AboutFixture : ::testing::Test
{
    AboutFixture()
    {
        popup = std::make_unique<AboutPopup>(comms, TestPageContext::Styles(), "DataRoot.HomePage", &dialogs);
        popup->setSize(512, 628);
    }

    // Filters the log by path, so other values the popup might send don't disturb the
    // expectations. Order and duplicates are kept, which is how a path sent twice would show up.
    juce::StringArray SentTexts() const
    {
        juce::StringArray texts;
        for (const auto& value : comms.m_values)
            if (value.path == kSaveTo)
                texts.add(value.As<Vantor::ZelProperties::ZelProperty_String>().m_value());
        return texts;
    }

    RecordingCommsManager comms;
    RecordingFileDialogs dialogs;
    // Held by pointer so a test can destroy or rebuild the popup midway. It is declared last and
    // therefore destroyed first, while the recorders it refers to still exist.
    std::unique_ptr<AboutPopup> popup;
};
} // namespace

TEST_F(AboutFixture, ConfirmingSendsThePathOnceAndCancellingSendsNothing)
{
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({kLocation}));
    comms.InjectString(kLocation, "/home/user/Documents");

    popup->LaunchFileChooser();
    EXPECT_EQ(dialogs.Last().request.title, "Save Open Source Licences...");
    EXPECT_EQ(dialogs.Last().request.startingPoint, juce::File("/home/user/Documents"));
    EXPECT_EQ(dialogs.Last().request.patterns, "*.zip");
    EXPECT_EQ(dialogs.Last().request.mode, Vantor::FileDialogs::Mode::save);

    ASSERT_TRUE(dialogs.Cancel());
    EXPECT_TRUE(SentTexts().isEmpty());

    popup->LaunchFileChooser();
    ASSERT_TRUE(dialogs.Choose(juce::File("/home/user/Documents/licences.txt")));
    EXPECT_EQ(SentTexts(), juce::StringArray({"/home/user/Documents/licences.txt"}))
        << "the full path, whatever the extension";
}

TEST_F(AboutFixture, DownloadIsEnabledOnlyWhileAuthorised)
{
    EXPECT_TRUE(popup->GetDownloadButton().isEnabled());
    comms.LoseConnection();
    EXPECT_FALSE(popup->GetDownloadButton().isEnabled());
    popup->LaunchFileChooser();
    EXPECT_EQ(dialogs.Count(), 0);

    comms.Authorise();
    EXPECT_TRUE(popup->GetDownloadButton().isEnabled());

    // A popup built without an authorised connection must start disabled and subscribe to nothing;
    // the fixture's popup covers only the change from authorised to lost.
    RecordingCommsManager offline(false);
    AboutPopup built(offline, TestPageContext::Styles(), "DataRoot.HomePage", &dialogs);
    EXPECT_FALSE(built.GetDownloadButton().isEnabled());
    EXPECT_TRUE(offline.Subscribed().isEmpty());
}

TEST_F(AboutFixture, TheLocationFollowsReconnectionsAndSurvivesALoss)
{
    comms.InjectString(kLocation, "/first");
    comms.LoseConnection();
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray({kLocation}));
    EXPECT_EQ(popup->GetDefaultLicenceLocation(), "/first");

    comms.Authorise();
    comms.InjectString(kLocation, "/second");
    EXPECT_EQ(popup->GetDefaultLicenceLocation(), "/second");
}

TEST_F(AboutFixture, TheDialogOfADestroyedPopupSendsNothing)
{
    popup->LaunchFileChooser();
    popup.reset();
    // False means no dialog was left to take the choice: destroying the popup also withdrew its
    // pending request.
    EXPECT_FALSE(dialogs.Choose(juce::File("/tmp/licences.zip")));
    EXPECT_TRUE(SentTexts().isEmpty());
}

TEST_F(AboutFixture, LicenceGridRowsAndStrips)
{
    const auto& labels = popup->GetLabels();
    // Two labels a row make 19 rows. Even indexes are the left column and odd ones the right, so
    // labels 6 and 7 are the two cells of the fourth row.
    ASSERT_EQ(labels.size(), 38);
    EXPECT_EQ(labels[6]->getText(), "JUCE");
    EXPECT_EQ(labels[6]->getHeight(), 36) << "the three-line row";
    EXPECT_EQ(labels[0]->getHeight(), 12);
    EXPECT_EQ(labels[2]->getY() - labels[0]->getBottom(), 8);
    EXPECT_EQ(labels[8]->getY() - labels[6]->getBottom(), 8);
    EXPECT_EQ(labels[1]->getX() - labels[0]->getX(), 210);

    // A 24 px margin leaves 464 by 580. From the top come 28, 36 and 28, which puts the grid at
    // 116; from the bottom 28 and 41, which ends it at 535, so 419 px remain for it.
    EXPECT_EQ(popup->GetNoticeArea(), juce::Rectangle<float>(24, 24, 464, 28));
    EXPECT_EQ(popup->GetCreditArea(), juce::Rectangle<float>(24, 52, 464, 36));
    EXPECT_EQ(popup->GetIntroductionArea(), juce::Rectangle<float>(24, 88, 464, 28));
    EXPECT_EQ(popup->GetContactArea(), juce::Rectangle<float>(24, 576, 464, 28));
    EXPECT_EQ(popup->GetDownloadCaptionArea(), juce::Rectangle<float>(24, 535, 464, 41));
    EXPECT_EQ(popup->GetGridArea(), juce::Rectangle<int>(24, 116, 464, 419));
    EXPECT_EQ(popup->GetDownloadButton().getBounds(), juce::Rectangle<int>(233, 533, 80, 17));

    // Too small for the nominal heights: served top first, then the bottom strips.
    popup->setSize(300, 48 + 100);
    // The margins take 48 of the 148 px. The three top strips use 28 + 36 + 28 = 92 of the
    // remaining 100, so the contact strip gets 8 and the caption and the grid get nothing.
    EXPECT_EQ(popup->GetNoticeArea().getHeight(), 28);
    EXPECT_EQ(popup->GetCreditArea().getHeight(), 36);
    EXPECT_EQ(popup->GetIntroductionArea().getHeight(), 28);
    EXPECT_EQ(popup->GetContactArea().getHeight(), 8);
    EXPECT_EQ(popup->GetDownloadCaptionArea().getHeight(), 0);
    EXPECT_EQ(popup->GetGridArea().getHeight(), 0);
}

TEST_F(AboutFixture, AThreeLineRowShowsAllItsLines)
{
    // With the application's font, 10 pt is a hair over 12 px high: the licence's last words,
    // on the third line of the 36 px row, are painted all the same.
    VantorOrvoStyleManager::GetInstance().LoadFont(
        BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, VantorOrvo::FontNames::LatoRegular);
    // Rebuilt after the font is loaded, so the new labels are created with it available.
    popup = std::make_unique<AboutPopup>(comms, TestPageContext::Styles(), "DataRoot.HomePage", &dialogs);
    popup->setSize(512, 628);
    auto& juce = *popup->GetLabels()[7];
    const auto lastWordWidth = juce.getFont().getStringWidth("License");
    const auto image = ComponentImage::Render(juce);
    EXPECT_FALSE(ComponentImage::IsClear(image, {0, 24, lastWordWidth * 3, 12}));
}
