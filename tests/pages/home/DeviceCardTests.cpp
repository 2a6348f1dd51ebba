/*
 * Tests a single DeviceCard from the properties it receives to the commands it sends and the
 * pixels it paints. Injected tile type, serials and update flags decide which face the overlay
 * shows, and clicks and mouse events then have to produce the right commands in the recorder's
 * log. Message boxes are recorded too, so a test can answer them late, or after the card is gone.
 * The last tests compare rendered images and count image draws, to show that a rebuilt card reuses
 * its scaled pictures.
 */
#include "ComponentImage.h"
#include "DeviceCard.h"
#include "DeviceOrderingContainer.h"
#include "DrawnSizeImages.h"
#include "ImageDrawRecorder.h"
#include "RecordingCommsManager.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
const juce::String kDevice = "DataRoot.HomePage.UnorderedDevices[0]";
// The updater is one node for the whole home page, not one per device, so a card has to compare
// serial numbers to know whether a running update is its own.
const juce::String kUpdater = "DataRoot.HomePage.FirmwareUpdater";

struct CardFixture : ::testing::Test
{
    CardFixture() { card = std::make_unique<DeviceCard>(comms, TestPageContext::Styles(), kDevice, boxes); }

    // Takes a plain number so that tests can also inject types the card has no picture for.
    void TileType(int type)
    {
        Vantor::ZelProperties::ZelProperty_TileType message;
        message.set_m_value(static_cast<Vantor::ZelProperties::TileType>(type));
        comms.Inject(kDevice + ".TileType", message);
    }

    // Matches the last part of the path but returns the full path, so a comparison also proves
    // which node the command went to.
    juce::StringArray CommandsNamed(const juce::String& leaf) const
    {
        juce::StringArray found;
        for (const auto& command : comms.Commands())
            if (command.endsWith("." + leaf))
                found.add(command);
        return found;
    }

    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    // A pointer, so tests can destroy the card and build it again. Declared after the recorders,
    // it is destroyed before them and can still send its closing commands.
    std::unique_ptr<DeviceCard> card;
};
} // namespace

TEST_F(CardFixture, SubscribesItsDeviceAndTheFirmwareUpdaterAndShowsNameAndSerial)
{
    // StringArray compares element by element, so the order of subscription is checked along with
    // the set.
    const juce::StringArray expected{kDevice + ".TileType",
                                     kDevice + ".DeviceName",
                                     kDevice + ".SerialNumber",
                                     kDevice + ".SerialNumberOnly",
                                     kDevice + ".FirmwareUpdateAvailable",
                                     kDevice + ".NextFirmwareVersion",
                                     kUpdater + ".IsUpdating",
                                     kUpdater + ".UpdateProgress",
                                     kUpdater + ".UpdatingSerialNumber"};
    EXPECT_EQ(comms.Subscribed(), expected);
    // The fixture gives the card no bounds, so it must have taken its size itself.
    EXPECT_EQ(card->getBounds(), juce::Rectangle<int>(0, 0, 226, 244));

    comms.InjectString(kDevice + ".DeviceName", "Brisa");
    comms.InjectString(kDevice + ".SerialNumber", "S/N BR-0001");
    comms.InjectString(kDevice + ".NextFirmwareVersion", "1.2.0");
    EXPECT_EQ(card->GetNameLabel().getText(), "Brisa");
    EXPECT_EQ(card->GetSerialLabel().getText(), "S/N BR-0001");
    EXPECT_EQ(card->GetNextFirmwareVersion(), "1.2.0");
    EXPECT_EQ(card->GetNameLabel().getBounds(), juce::Rectangle<int>(0, 146, 226, 23));
    EXPECT_EQ(card->GetSerialLabel().getBounds(), juce::Rectangle<int>(0, 175, 226, 17));
    EXPECT_EQ(card->GetOverlay().getBounds(), juce::Rectangle<int>(33, 33, 160, 70));

    // Only the number is compared, which leaves the order of unsubscribing free.
    card.reset();
    EXPECT_EQ(comms.Unsubscribed().size(), expected.size());
}

TEST_F(CardFixture, OverlayFaces)
{
    struct Case
    {
        const char* name;
        int tileType;
        bool updateAvailable, updating;
        const char* ownSerial;
        const char* updatingSerial;
        bool overlayShown, buttonShown, buttonEnabled;
        juce::Colour colour;
        juce::String label;
    };
    const auto orange = VarnixGUICommon::OrangeWidgetColour;
    // The cases fix an order of precedence: this device's own installation comes first, then the
    // update offer, then the calibration entry. While another device is updating, the offer stays
    // visible but its button is disabled. For type 18 an available update displaces the
    // calibration entry.
    const Case cases[] = {
        {"nothing to offer", 17, false, false, "A", "B", false, true, true, orange,
         "Click to Update Firmware"},
        {"update offer", 17, true, false, "A", "B", true, true, true, orange, "Click to Update Firmware"},
        {"this device installing", 17, false, true, "A", "A", true, false, false, orange,
         "Do not disconnect\nor power off the unit"},
        {"another device updating", 17, true, true, "A", "B", true, true, false, orange,
         "Click to Update Firmware"},
        {"calibration entry, not hovered", 18, false, false, "A", "B", false, true, true,
         VarnixGUICommon::CalibrationButtonColour, "Meter Calibration"},
        {"controller with an update offers the update", 18, true, false, "A", "B", true, true, true, orange,
         "Click to Update Firmware"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new card for each case, so no face, colour or callback is left over from the one
        // before.
        card = std::make_unique<DeviceCard>(comms, TestPageContext::Styles(), kDevice, boxes);
        TileType(c.tileType);
        comms.InjectString(kDevice + ".SerialNumberOnly", c.ownSerial);
        comms.InjectString(kUpdater + ".UpdatingSerialNumber", c.updatingSerial);
        comms.InjectBool(kDevice + ".FirmwareUpdateAvailable", c.updateAvailable);
        comms.InjectBool(kUpdater + ".IsUpdating", c.updating);

        auto& overlay = card->GetOverlay();
        // isVisible() reads the component's own flag, not whether it is on screen. That is why the
        // test needs no window, and why the button can count as visible inside a hidden overlay,
        // as in the first case.
        EXPECT_EQ(overlay.isVisible(), c.overlayShown);
        EXPECT_EQ(overlay.GetButton().isVisible(), c.buttonShown);
        EXPECT_EQ(overlay.GetButton().isEnabled(), c.buttonEnabled);
        EXPECT_EQ(overlay.GetColour(), c.colour);
        EXPECT_EQ(overlay.GetLabel().getText(), c.label);
        EXPECT_EQ(card->OffersCalibration(), c.tileType == 18 && !c.updateAvailable && !c.updating);

        // A blocked or installing card's button does nothing.
        if (c.updating)
        {
            comms.ClearLog();
            // The callback must be empty, not merely harmless, so it is tested as a bool and never
            // called.
            EXPECT_FALSE(static_cast<bool>(overlay.GetButton().onClick));
        }
    }
}

TEST_F(CardFixture, NoInstallingFaceBeforeBothSerialsArrivedAndOwnSerialWinsOverAvailability)
{
    TileType(17);
    comms.InjectBool(kUpdater + ".IsUpdating", true);
    // An update is running but neither serial has arrived. Two missing serials must not count as a
    // match, or every card would show the installing face until its serial came in.
    EXPECT_FALSE(card->IsThisDeviceUpdating());
    comms.InjectString(kDevice + ".SerialNumberOnly", "TL-0001");
    EXPECT_FALSE(card->IsThisDeviceUpdating());
    EXPECT_FALSE(card->GetOverlay().isVisible());

    // The second serial completes the match, and this injection alone must switch the overlay to
    // the installing face, which has no button.
    comms.InjectString(kUpdater + ".UpdatingSerialNumber", "TL-0001");
    EXPECT_TRUE(card->IsThisDeviceUpdating());
    EXPECT_TRUE(card->GetOverlay().isVisible());
    EXPECT_FALSE(card->GetOverlay().GetButton().isVisible());
    comms.InjectInt(kUpdater + ".UpdateProgress", 55);
    EXPECT_EQ(card->GetOverlay().GetProgress(), 55);
    EXPECT_EQ(card->GetOverlay().GetProgressText(55), "Installing Firmware");
}

TEST_F(CardFixture, AudioInterfacesAskForConfirmationOthersUpdateAtOnce)
{
    struct Case
    {
        int tileType;
        bool confirms;
    };
    // Types 22 and 29 have to ask before updating, the other three send the command straight from
    // the click.
    for (const auto c : {Case{17, false}, Case{18, false}, Case{23, false}, Case{22, true}, Case{29, true}})
    {
        SCOPED_TRACE(c.tileType);
        card = std::make_unique<DeviceCard>(comms, TestPageContext::Styles(), kDevice, boxes);
        // The recorder outlives the card, so it is emptied for each case and the size check below
        // counts this click's box alone.
        boxes.m_shown.clear();
        comms.ClearLog();
        TileType(c.tileType);
        comms.InjectBool(kDevice + ".FirmwareUpdateAvailable", true);
        // Called directly instead of through a simulated click, so it runs before the next line.
        // It also relies on the offer having set the callback, since calling an empty
        // std::function throws.
        card->GetOverlay().GetButton().onClick();

        // Fatal on purpose: front() below on an empty list would be undefined behaviour.
        ASSERT_EQ(boxes.m_shown.size(), c.confirms ? 1u : 0u);
        if (!c.confirms)
        {
            EXPECT_EQ(CommandsNamed("DoFirmwareUpdate"), juce::StringArray(kDevice + ".DoFirmwareUpdate"));
            continue;
        }
        // A reference into the recorder's list, so it is used only before the box is answered and
        // the next one is shown.
        const auto& box = boxes.m_shown.front();
        EXPECT_EQ(box.box.title, "Update Firmware");
        EXPECT_EQ(box.box.icon, Vantor::MessageBoxes::Icon::Warning);
        EXPECT_EQ(box.box.associatedComponent, card.get());
        EXPECT_EQ(box.buttons, juce::StringArray("OK", "CANCEL"));
        EXPECT_TRUE(CommandsNamed("DoFirmwareUpdate").isEmpty()) << "not before the answer";

        boxes.Answer(false);
        EXPECT_TRUE(CommandsNamed("DoFirmwareUpdate").isEmpty()) << "Cancel sends nothing";
        // After a Cancel the card must offer the update again: a second click opens a new box, and
        // only its OK sends the command, exactly once.
        card->GetOverlay().GetButton().onClick();
        boxes.Answer(true);
        EXPECT_EQ(CommandsNamed("DoFirmwareUpdate"), juce::StringArray(kDevice + ".DoFirmwareUpdate"));
    }
}

TEST_F(CardFixture, ConfirmationAnsweredAfterTheCardWentAwayDoesNothing)
{
    TileType(22);
    comms.InjectBool(kDevice + ".FirmwareUpdateAvailable", true);
    card->GetOverlay().GetButton().onClick();
    // The box stays open without its card, so the answer is still delivered and Answer returns
    // true. The box's callback has to notice that the card is gone and do nothing.
    card.reset();
    // Cleared after the card is destroyed, so commands it may send on its way out don't count.
    comms.ClearLog();
    EXPECT_TRUE(boxes.Answer(true));
    EXPECT_TRUE(CommandsNamed("DoFirmwareUpdate").isEmpty());
}

TEST_F(CardFixture, EveryIdentifyStartGetsExactlyOneEnd)
{
    // A plain press and release.
    TestMouse::Press(*card);
    // The counts below are running totals, as the log isn't cleared within this test: one start
    // after this press, two after the overlay's button, three after the last press.
    EXPECT_EQ(CommandsNamed("StartIdentifyTile").size(), 1);
    TestMouse::Release(*card);
    EXPECT_EQ(CommandsNamed("EndIdentifyTile").size(), 1);
    TestMouse::Release(*card);
    EXPECT_EQ(CommandsNamed("EndIdentifyTile").size(), 1) << "a second release ends nothing";

    // A right press identifies nothing.
    TestMouse::RightPress(*card);
    EXPECT_EQ(CommandsNamed("StartIdentifyTile").size(), 1);

    // A press on the overlay's button reaches the card too (as a listener of
    // the overlay's mouse events); one on the overlay itself does not.
    comms.InjectBool(kDevice + ".FirmwareUpdateAvailable", true);
    auto& button = card->GetOverlay().GetButton();
    card->mouseDown(TestMouse::Event(button, {5.0f, 5.0f}));
    // The release carries no pressed mouse button in its modifiers. The press on the overlay
    // itself, next, has no release, so had it started an identification the totals would be 3 and
    // 2.
    card->mouseUp(TestMouse::Event(button, {5.0f, 5.0f}, juce::ModifierKeys()));
    card->mouseDown(TestMouse::Event(card->GetOverlay(), {5.0f, 5.0f}));
    EXPECT_EQ(CommandsNamed("StartIdentifyTile").size(), 2);
    EXPECT_EQ(CommandsNamed("EndIdentifyTile").size(), 2);

    // A press whose release never comes (it turned into a drag, or the card
    // went away) is ended when the card goes.
    TestMouse::Press(*card);
    EXPECT_TRUE(card->IsIdentifying());
    // The destructor has to send the missing end, otherwise the device would go on identifying
    // itself with no card left to stop it.
    card.reset();
    EXPECT_EQ(CommandsNamed("StartIdentifyTile").size(), 3);
    EXPECT_EQ(CommandsNamed("EndIdentifyTile").size(), 3);
}

TEST_F(CardFixture, CalibrationEntryFollowsHoverAndTheCalibrationSwitch)
{
    // The calibration switch belongs to the home page's popup, not to the device, so its path
    // doesn't start with kDevice.
    const juce::String calibration = "DataRoot.HomePage.CalibrationPopup.CalibrationActive";
    TileType(18);
    // Type 18 makes the card create the switch and subscribe to it. The entry is then on offer but
    // stays hidden until the pointer enters.
    ASSERT_TRUE(card->HasCalibrationSwitch());
    EXPECT_TRUE(comms.Subscribed().contains(calibration + ".BoolLedState"));
    EXPECT_TRUE(card->OffersCalibration());
    EXPECT_FALSE(card->GetOverlay().isVisible());

    card->mouseEnter(TestMouse::Event(*card, {100.0f, 100.0f}));
    EXPECT_TRUE(card->GetOverlay().isVisible());
    // Leaving through the overlay while still inside the hover area keeps it.
    card->mouseExit(TestMouse::Event(*card, {100.0f, 100.0f}));
    EXPECT_TRUE(card->GetOverlay().isVisible());
    // The exit is judged by position, not by the event alone: (100, 100) lies inside the hover
    // area and keeps the entry, x = 5 lies outside and hides it.
    card->mouseExit(TestMouse::Event(*card, {5.0f, 100.0f}));
    EXPECT_FALSE(card->GetOverlay().isVisible());

    card->mouseEnter(TestMouse::Event(*card, {100.0f, 100.0f}));
    comms.ClearLog();
    card->GetOverlay().GetButton().onClick();
    // The click asks for calibration to be switched on. The entry reacts only to the state the
    // core reports back, which is injected next.
    EXPECT_EQ(comms.Commands(), juce::StringArray(calibration + ".SendOn"));

    // Once calibrating, the entry hides and stays hidden under the pointer.
    comms.InjectBool(calibration + ".BoolLedState", true);
    // Runs the message loop for a moment, so that an update the switch passes on asynchronously
    // has reached the card.
    TestMessagePump::RunFor(20);
    EXPECT_FALSE(card->GetOverlay().isVisible());
    card->mouseEnter(TestMouse::Event(*card, {100.0f, 100.0f}));
    EXPECT_FALSE(card->GetOverlay().isVisible());

    // Only the card rectangle takes clicks on a plug-in controller's card.
    EXPECT_FALSE(card->hitTest(5, 100));
    EXPECT_TRUE(card->hitTest(100, 100));

    // Another tile type drops the switch and its entry.
    TileType(17);
    // Changing the type has to undo everything type 18 set up, including the narrower click area,
    // so (5, 100) takes clicks again.
    EXPECT_FALSE(card->HasCalibrationSwitch());
    EXPECT_FALSE(card->OffersCalibration());
    EXPECT_TRUE(card->hitTest(5, 100));
}

TEST_F(CardFixture, TileTypesWithoutAPictureKeepTheLastOne)
{
    EXPECT_FALSE(card->HasPicture());
    // Type 3 has no picture. It is injected first on a new card, where nothing may appear, and
    // again after type 22, where the picture already there must stay.
    TileType(3);
    EXPECT_FALSE(card->HasPicture());
    for (const auto type : {17, 18, 22, 23, 29})
    {
        ASSERT_TRUE(DeviceCard::PictureFor(type).isValid()) << type;
        // Every picture has to have the same pixel size, so one drawing area with one scale suits
        // each type.
        EXPECT_EQ(DeviceCard::PictureFor(type).getBounds(), juce::Rectangle<int>(380, 240)) << type;
    }
    TileType(22);
    EXPECT_TRUE(card->HasPicture());
    TileType(3);
    EXPECT_TRUE(card->HasPicture());
}

TEST_F(CardFixture, PaintsTheBackgroundFrameByOverlayAndTheDragIndicatorOnlyWhenDraggable)
{
    TileType(17);
    comms.InjectString(kDevice + ".DeviceName", "Talon");
    comms.InjectString(kDevice + ".SerialNumber", "S/N TL-0001");
    const auto plain = ComponentImage::Render(*card);
    // A clear area here proves the indicator is missing, as nothing else on the card may paint
    // there. The same area is checked again once the card is draggable.
    EXPECT_TRUE(ComponentImage::IsClear(plain, DeviceCard::kDragIndicatorArea));

    card->SetDraggable(true);
    const auto draggable = ComponentImage::Render(*card);
    EXPECT_FALSE(ComponentImage::IsClear(draggable, DeviceCard::kDragIndicatorArea));

    comms.InjectBool(kDevice + ".FirmwareUpdateAvailable", true);
    // The pixel compared below, (20, 190), lies outside the overlay's bounds of 33 to 193 by 33 to
    // 103, so the difference comes from the card's own background frame and not from the overlay
    // painting over it.
    const auto offered = ComponentImage::Render(*card);
    // The dimmed frame under the overlay is darker than the normal one.
    EXPECT_LT(offered.getPixelAt(20, 190).getBrightness(), plain.getPixelAt(20, 190).getBrightness());

    // Leaves two pictures in the temporary folder to look at. Nothing is expected of them, and a
    // file that can't be opened is skipped without failing the test.
    juce::PNGImageFormat png;
    for (const auto& [name, image] :
         {std::pair<const char*, juce::Image>{"card", draggable}, {"card-offer", offered}})
    {
        juce::FileOutputStream out(juce::File::getSpecialLocation(juce::File::tempDirectory)
                                       .getChildFile(juce::String(name) + ".png"));
        if (out.openedOk())
        {
            // A JUCE FileOutputStream opens an existing file at its end. Without going back to the
            // start and truncating, a second run would append its picture to the old one.
            out.setPosition(0);
            out.truncate();
            png.writeImageToStream(image, out);
        }
    }
}

TEST_F(CardFixture, ACardMadeAgainOnTheWayBackHomeDrawsItsPicturesFromTheirCopiesWithoutResampling)
{
    // Both cards are set up through this one function so that their images can be compared. No
    // name, serial or update is injected, so the labels are empty and the overlay is hidden, and
    // the reference below needs only the background and two pictures.
    const auto show = [this]
    {
        TileType(17);
        card->SetDraggable(true);
    };
    show();
    const auto first = ComponentImage::Render(*card);

    {
        // As the card drew before: each picture scaled to its area on every paint.
        const auto picture = [](const void* data, int size)
        { return juce::ImageCache::getFromMemory(data, size); };
        const auto background =
            picture(BinaryData::DeviceCardBackground_png, BinaryData::DeviceCardBackground_pngSize);
        const auto expected = ComponentImage::Draw(
            DeviceCard::kWidth, DeviceCard::kHeight,
            [&](juce::Graphics& g)
            {
                // The background image holds two frames one above the other; only the upper half
                // is drawn here, scaled to 226 by 220.
                g.drawImage(background, 0, 0, 226, 220, 0, 0, background.getWidth(),
                            background.getHeight() / 2);
                for (const auto& [image, area] :
                     {std::pair{DeviceCard::PictureFor(17), DeviceCard::kPictureArea},
                      std::pair{picture(BinaryData::DragIndicator_png, BinaryData::DragIndicator_pngSize),
                                DeviceCard::kDragIndicatorArea}})
                {
                    // Set again for each picture because the background before them is drawn at
                    // full opacity.
                    g.setOpacity(0.6f);
                    g.drawImage(image, area.toFloat());
                }
            });
        int worst = 0;
        for (int y = 0; y < first.getHeight(); ++y)
            for (int x = 0; x < first.getWidth(); ++x)
            {
                const auto a = first.getPixelAt(x, y), b = expected.getPixelAt(x, y);
                worst =
                    std::max({worst, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                              std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha())});
            }
        // The copies and the direct drawing are resampled separately, so each channel may differ
        // by up to 3.
        EXPECT_LE(worst, 3) << "looks as the card drew itself before";
    }

    // Leaving home takes the card apart, and the image cache may let its pictures go meanwhile;
    // coming back makes a new one.
    card.reset();
    // Drops the cached images that nothing else refers to. With the card already gone, pictures
    // kept merely by the image cache would have to be decoded again.
    juce::ImageCache::releaseUnusedImages();
    // Read after the first card has been drawn, so the later comparison counts only copies made
    // for the second one.
    const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
    card = std::make_unique<DeviceCard>(comms, TestPageContext::Styles(), kDevice, boxes);
    show();
    juce::Image again(juce::Image::ARGB, DeviceCard::kWidth, DeviceCard::kHeight, true);
    // A graphics context that draws into `again` and records each image draw, including whether it
    // was scaled. The card is painted by hand below so that it uses this context.
    ImageDrawRecorder recorder(again);
    {
        juce::Graphics g(recorder);
        // Paints the children along with the card. The enclosing block ends the Graphics object
        // before the recorder's counts and the image are read.
        card->paintEntireComponent(g, false);
    }
    EXPECT_GE(recorder.Draws(), 3) << "the background (in pieces), the device and the drag indicator";
    EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made)
        << "the pictures and their copies were kept";
    EXPECT_EQ(recorder.Resampled(), 0) << "each is copied from its copy at the card's size";
    // Exact equality, unlike the tolerance above: both cards draw from the same copies, so not one
    // pixel may differ.
    EXPECT_TRUE(ComponentImage::Same(again, first));
}
