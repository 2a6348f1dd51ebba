/*
 * Checks how the device status area follows the connection status: which widgets exist, what is
 * subscribed, and where everything is placed. The status reaches the area through a juce::Value
 * that the fixture shares with the page context, while device data arrives as injected messages.
 * Becoming authorised builds the ordering container, update bar and driver widget; losing the
 * connection removes them along with their subscriptions. Pointers and references to those widgets
 * are therefore good for one authorised period only.
 */
#include "ComponentImage.h"
#include "DeviceStatusArea.h"
#include "RecordingCommsManager.h"
#include "RecordingMessageBoxes.h"
#include "TestPageContext.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kHome = "DataRoot.HomePage";
const juce::String kDriver = kHome + ".InstallUSBAudioDriver";

// The time stands still, so anything the area draws from its clock comes out the same on each run.
class FixedClock : public Vantor::HighResolutionClock
{
public:
    double GetSeconds() const override { return 0.25; }
};

struct AreaFixture : ::testing::Test
{
    explicit AreaFixture(bool authorised = false) : comms(authorised) { context.messageBoxes = &boxes; }

    // Building is kept out of the constructor so that a test or a derived fixture can set the
    // status before the area first reads it.
    DeviceStatusArea& Build()
    {
        area = std::make_unique<DeviceStatusArea>(kHome, context, clock);
        area->setSize(1400, 900);
        return *area;
    }

    /** Sets the root's status and tells its followers at once (the root's own
        notification comes a message later). */
    void SetStatus(int status)
    {
        status_ = status;
        status_.getValueSource().sendChangeMessage(true);
    }

    void Authorise()
    {
        // The comms manager is switched before the status is announced, because the announcement
        // makes the area build and register its widgets on the spot.
        comms.SetAuthorised(true);
        SetStatus(VantorOrvo::Authorised);
    }

    void LoseConnection()
    {
        comms.SetAuthorised(false);
        SetStatus(VantorOrvo::ConnectionLost);
    }

    void UpdaterState(Vantor::ZelProperties::UpdaterState state)
    {
        Vantor::ZelProperties::ZelProperty_UpdaterState message;
        message.set_m_value(state);
        comms.Inject(kHome + ".VersionUpdater.UpdaterState", message);
    }

    // The order of these members matters. The context is initialised from comms and status_, so
    // both must come before it, and the area comes last so that it is destroyed before everything
    // it uses.
    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    FixedClock clock;
    juce::Value status_{juce::var(VantorOrvo::NotYetConnected)};
    VantorOrvo::PageContext context = TestPageContext::Make(comms, status_);
    std::unique_ptr<DeviceStatusArea> area;
};

struct AuthorisedAreaFixture : AreaFixture
{
    // No area exists yet, so setting the value is enough and nobody has to be told.
    AuthorisedAreaFixture() : AreaFixture(true) { status_ = VantorOrvo::Authorised; }
};
} // namespace

TEST_F(AreaFixture, FollowsTheConnectionStatus)
{
    auto& a = Build();
    EXPECT_TRUE(a.GetSpinner().isVisible());
    EXPECT_TRUE(a.GetStatusLabel().isVisible());
    EXPECT_EQ(a.GetStatusLabel().getText(), VarnixGUICommon::kInitialisingMessage);
    EXPECT_EQ(a.GetOrderingContainer(), nullptr);
    EXPECT_TRUE(comms.Subscribed().isEmpty());

    Authorise();
    EXPECT_FALSE(a.GetSpinner().isVisible());
    EXPECT_FALSE(a.GetStatusLabel().isVisible());
    ASSERT_NE(a.GetOrderingContainer(), nullptr);
    ASSERT_NE(a.GetUpdateBar(), nullptr);
    ASSERT_NE(a.GetDriverWidget(), nullptr);
    // Both widgets exist from the moment of authorisation but stay hidden until their own property
    // messages call for them.
    EXPECT_FALSE(a.GetUpdateBar()->isVisible());
    EXPECT_FALSE(a.GetDriverWidget()->isVisible());
    // The paths belong to the area and to its child widgets alike, so this also shows that the
    // children were registered.
    for (const auto* path : {".NumDevices", ".InstallUSBAudioDriver.OutputValid", ".NumTalonDevices",
                             ".VersionUpdater.UpdaterState", ".InstallUSBAudioDriver.BoolLedState"})
        EXPECT_TRUE(comms.Subscribed().contains(kHome + path)) << path;
    EXPECT_FALSE(a.GetNoDevicesLabel().isVisible()) << "not before the core counts the devices";

    comms.InjectInt(kHome + ".NumDevices", 0);
    EXPECT_TRUE(a.GetNoDevicesLabel().isVisible());
    comms.InjectInt(kHome + ".NumDevices", 3);
    EXPECT_FALSE(a.GetNoDevicesLabel().isVisible());
    comms.InjectInt(kHome + ".NumDevices", -1);
    EXPECT_TRUE(a.GetNoDevicesLabel().isVisible());
    // A count other than zero is put back so that the 0 read after the connection is lost can only
    // come from a reset.
    comms.InjectInt(kHome + ".NumDevices", 3);

    LoseConnection();
    EXPECT_FALSE(a.GetSpinner().isVisible());
    EXPECT_TRUE(a.GetStatusLabel().isVisible());
    EXPECT_EQ(a.GetStatusLabel().getText(), VarnixGUICommon::kCoreDisconnectedMessage);
    // The count is 0 again at this point, yet the label stays hidden, as it depends on the
    // connection as well as on the count.
    EXPECT_FALSE(a.GetNoDevicesLabel().isVisible());
    EXPECT_EQ(a.GetOrderingContainer(), nullptr);
    EXPECT_EQ(a.GetUpdateBar(), nullptr);
    EXPECT_EQ(a.GetDriverWidget(), nullptr);
    EXPECT_EQ(a.GetNumDevices(), 0);
    EXPECT_EQ(comms.Subscribed().size(), comms.Unsubscribed().size()) << "everything subscribed was dropped";

    // Authorised again: the count starts from nothing; the status text stays, hidden.
    Authorise();
    EXPECT_EQ(a.GetNumDevices(), 0);
    EXPECT_FALSE(a.GetStatusLabel().isVisible());
    EXPECT_EQ(a.GetStatusLabel().getText(), VarnixGUICommon::kCoreDisconnectedMessage);
    EXPECT_NE(a.GetOrderingContainer(), nullptr);
}

// No status change is announced after the area is built, so the constructor has to act on the
// status it finds.
TEST_F(AuthorisedAreaFixture, BuiltWhileAuthorisedShowsTheDevicesAtOnce)
{
    auto& a = Build();
    EXPECT_NE(a.GetOrderingContainer(), nullptr);
    EXPECT_FALSE(a.GetSpinner().isVisible());
    EXPECT_TRUE(comms.Subscribed().contains(kHome + ".NumDevices"));
}

TEST_F(AuthorisedAreaFixture, TheDriverButtonIsRegisteredOnceWhateverRegistersThePageAgain)
{
    auto& a = Build();
    auto& button = a.GetDriverWidget()->GetButton();
    // Registrations are counted by PacketListener pointer. That base part of the button may have
    // another address than the button itself, hence the cast.
    auto* listener = dynamic_cast<PacketListener*>(&button);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(comms.CountRegistrations(listener, kDriver + ".BoolLedState"), 1);

    // The page view registers the page it built while authorised.
    a.RegisterChildren();
    // Building while authorised has registered the button already, so this second call must add
    // nothing; otherwise each packet would reach the button twice.
    EXPECT_EQ(comms.CountRegistrations(listener, kDriver + ".BoolLedState"), 1);

    a.DeregisterChildren();
    EXPECT_EQ(comms.CountRegistrations(listener, kDriver + ".BoolLedState"), 0);
    a.RegisterChildren();
    // Dropping the registration must also clear whatever marks the button as registered, or this
    // call would be skipped and the count would stay 0.
    EXPECT_EQ(comms.CountRegistrations(listener, kDriver + ".BoolLedState"), 1);

    // A new authorisation builds a new button, registered once.
    LoseConnection();
    Authorise();
    // The button is fetched afresh because the old one went with its widget when the connection
    // was lost; the earlier reference and pointer must not be used from here on.
    auto* fresh = dynamic_cast<PacketListener*>(&a.GetDriverWidget()->GetButton());
    EXPECT_EQ(comms.CountRegistrations(fresh, kDriver + ".BoolLedState"), 1);
}

TEST_F(AuthorisedAreaFixture, UpdateWidgetsShareThePanelUnderTheLogo)
{
    auto& a = Build();
    const auto panel = a.GetPanel().getBounds();
    // The panel's height includes its shadow at the bottom, so widgets are centred in the part
    // above it.
    const auto updateArea = panel.withTrimmedBottom(DeviceStatusArea::kPanelShadow);
    EXPECT_EQ(panel.getWidth(), 482);
    EXPECT_EQ(panel.getHeight(), 113);
    EXPECT_FALSE(a.GetPanel().isVisible());
    EXPECT_NEAR(a.GetLogo().getAlpha(), 1.0f, 0.01f);

    struct Case
    {
        bool driver, bar;
    };
    // The last case turns both widgets off again, which shows that the panel and the logo's full
    // opacity come back rather than just being the starting state.
    for (const auto c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(juce::String(c.driver ? "driver " : "") + (c.bar ? "bar" : ""));
        // A validity of 2 shows the driver widget and 1 hides it.
        comms.InjectValidity(kDriver + ".OutputValid", c.driver ? 2 : 1);
        UpdaterState(c.bar ? Vantor::ZelProperties::DownloadAvailable : Vantor::ZelProperties::UpToDate);

        EXPECT_EQ(a.GetDriverWidget()->isVisible(), c.driver);
        EXPECT_EQ(a.GetUpdateBar()->isVisible(), c.bar);
        EXPECT_EQ(a.GetPanel().isVisible(), c.driver || c.bar);
        // JUCE stores a component's opacity in 8 bits, so 0.5 does not come back exactly and needs
        // the tolerance.
        EXPECT_NEAR(a.GetLogo().getAlpha(), c.driver || c.bar ? 0.5f : 1.0f, 0.01f);

        const juce::Rectangle<int> size(160, 70);
        // Half of 482 is 241. With both shown, the update bar's centre is 120 pixels from the
        // panel's left edge and the driver widget's is 241 + 120 = 361; one shown alone is centred
        // at 241.
        const auto half = updateArea.getWidth() / 2;
        if (c.driver && c.bar)
        {
            EXPECT_EQ(a.GetUpdateBar()->getBounds(), size.withCentre(updateArea.withWidth(half).getCentre()));
            EXPECT_EQ(a.GetDriverWidget()->getBounds(),
                      size.withCentre(updateArea.withTrimmedLeft(half).getCentre()));
        }
        else if (c.driver)
        {
            EXPECT_EQ(a.GetDriverWidget()->getBounds(), size.withCentre(updateArea.getCentre()));
        }
        else if (c.bar)
        {
            EXPECT_EQ(a.GetUpdateBar()->getBounds(), size.withCentre(updateArea.getCentre()));
        }
    }
}

TEST_F(AuthorisedAreaFixture, LayoutOfImagesCardsAndSpinner)
{
    auto& a = Build();
    EXPECT_EQ(a.GetLogo().getBounds(), juce::Rectangle<int>((1400 - 290) / 2, 57 + 42 + 23, 290, 42));
    // The logo starts at 57 + 42 + 23 = 122 and is 42 high; 82 more pixels bring the cards to 246.
    EXPECT_EQ(a.GetOrderingContainer()->GetTop(), 57 + 42 + 23 + 42 + 82);
    // The container covers the whole area, so the cards are kept below the logo by its top value
    // and not by its bounds.
    EXPECT_EQ(a.GetOrderingContainer()->getBounds(), a.getLocalBounds());
    // A spinner of 40 by 40 centred in 1400 by 900 would be at (680, 430); it is raised by 45 to
    // 385.
    EXPECT_EQ(a.GetSpinner().getBounds(), juce::Rectangle<int>(680, 430 - 45, 40, 40));
    EXPECT_EQ(a.GetStatusLabel().getBounds(), juce::Rectangle<int>(0, 385 + 40 + 10, 1400, 76));

    // Too short for the images: their slots shrink, the images keep their size.
    a.setSize(1400, 60);
    EXPECT_EQ(a.GetLogo().getHeight(), 42);
    // Only 3 of the 60 pixels are left below the first 57. The first slot takes them, and the gap
    // and the logo's slot get 0. Centring 42 pixels in a slot of no height moves the logo up by
    // 21, to y = 39.
    EXPECT_EQ(a.GetLogo().getY(), 57 + 3 + 0 + (0 - 42) / 2);
}

TEST_F(AuthorisedAreaFixture, DrawsTheLiveDeviceArea)
{
    auto& a = Build();
    a.setSize(1328, 810);
    comms.InjectInt(kHome + ".NumDevices", 4);
    // The counts are injected before the devices' own values because the cards that show those
    // values are only built once a count arrives.
    comms.InjectInt(kHome + ".NumTalonDevices", 2);
    comms.InjectInt(kHome + ".NumUnorderedDevices", 2);
    const juce::String names[] = {"TalonDevices[0]", "TalonDevices[1]", "UnorderedDevices[0]",
                                  "UnorderedDevices[1]"};
    const int types[] = {17, 17, 18, 29};
    for (int i = 0; i < 4; ++i)
    {
        Vantor::ZelProperties::ZelProperty_TileType type;
        type.set_m_value(static_cast<Vantor::ZelProperties::TileType>(types[i]));
        comms.Inject(kHome + "." + names[i] + ".TileType", type);
        comms.InjectString(kHome + "." + names[i] + ".DeviceName", "Device " + juce::String(i + 1));
        comms.InjectString(kHome + "." + names[i] + ".SerialNumber", "S/N 000" + juce::String(i + 1));
    }
    comms.InjectBool(kHome + ".UnorderedDevices[1].FirmwareUpdateAvailable", true);
    UpdaterState(Vantor::ZelProperties::DownloadAvailable);
    comms.InjectValidity(kDriver + ".OutputValid", 2);
    comms.InjectValidity(kDriver + ".InputValid", 2);

    const auto image = ComponentImage::Render(a);
    // This is the only check made on the picture; the PNG is written for a person to look at, and
    // the test goes on without it if the file can't be opened.
    EXPECT_FALSE(ComponentImage::IsClear(image, a.GetLogo().getBounds()));
    juce::PNGImageFormat png;
    juce::FileOutputStream out(
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("home-area.png"));
    if (out.openedOk())
    {
        // A JUCE file stream opens an existing file at its end, so without these two calls a new
        // picture would be appended to the one from an earlier run.
        out.setPosition(0);
        out.truncate();
        png.writeImageToStream(image, out);
    }

    area.reset();
    // Here the area is destroyed while still authorised, so the destructor must drop the
    // registrations itself, with no loss of connection to do it first.
    EXPECT_EQ(comms.Subscribed().size(), comms.Unsubscribed().size()) << "nothing stays registered";
}
