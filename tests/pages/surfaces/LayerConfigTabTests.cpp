/*
 * Drives the second layer tab of a Spire page by injecting core values under its property path,
 * then checks the tab's buttons, badge, colours and layout, the page's two popups and the commands
 * recorded on the way out. Data arrives through `comms.Inject...` and leaves through
 * `comms.Commands()`, so the recorder stands on both sides of the page. A press on the tab only
 * asks for selection, and the tab changes once the matching LED value is injected. Popup
 * visibility is read from each popup's `m_shown` value, and work that is posted needs the message
 * pump to run before its result can be checked.
 */
#include "ActionConfirmationPopup.h"
#include "ComponentImage.h"
#include "LayerConfigConstants.h"
#include "LayerConfigContent.h"
#include "LayerConfigTabsContainer.h"
#include "RecordingCommsManager.h"
#include "TestKeyEditor.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.SpirePage";
const juce::String kCount = "DataRoot.HomePage.NumSpireDevices";
// The index counts from zero, so `LayerHeaders[1]` is the second tab and its header reads "LAYER
// 2".
const juce::String kTab = kPage + ".LayerHeaders[1]";

/** A Spire page whose second tab the tests drive. */
struct TabFixture : ::testing::Test
{
    // The page gets its bounds and a device count of 2 before its children register. The log is
    // cleared last, so a test sees only the commands that it causes itself.
    TabFixture()
    {
        zone.addAndMakeVisible(*page);
        zone.setSize(1000, 700);
        page->setBounds(0, 0, 1000, 600);
        comms.InjectInt(kCount, 2);
        page->RegisterChildren();
        comms.ClearLog();
    }
    // This body runs before any member is destroyed, so the page deregisters while `comms` and the
    // key editor still exist.
    ~TabFixture() override { page->DeregisterChildren(); }

    LayerConfigTabComponent& Tab() const { return *page->GetTabs().m_tabs[1]; }

    // Takes a plain int and casts it, so a test can also send values outside the options, such as
    // 17 or -3.
    void Option(int option)
    {
        Vantor::ZelProperties::ZelProperty_LayerOption message;
        message.set_m_value(static_cast<Vantor::ZelProperties::LayerOption>(option));
        comms.Inject(kTab + ".LayerOptionSelection.EnumValue", message);
    }

    // Sends two parallel arrays joined by position: value i belongs to `names[i]`. With {"None",
    // "DAW 1", "DAW 2"}, `Target(2)` therefore picks "DAW 2".
    void Targets(const juce::StringArray& names)
    {
        Vantor::ZelProperties::ZelPropertyEnumArray_LayeringTarget values;
        Vantor::ZelProperties::ZelPropertyStringArray texts;
        for (int i = 0; i < names.size(); ++i)
        {
            values.add_m_value(static_cast<Vantor::ZelProperties::LayeringTarget>(i));
            texts.add_m_value(names[i].toStdString());
        }
        comms.Inject(kTab + ".LayeringTargetSelection.ValidEnumValues", values);
        comms.Inject(kTab + ".LayeringTargetSelection.ValidEnumEntryNames", texts);
    }

    void Target(int value)
    {
        Vantor::ZelProperties::ZelProperty_LayeringTarget message;
        message.set_m_value(static_cast<Vantor::ZelProperties::LayeringTarget>(value));
        comms.Inject(kTab + ".LayeringTargetSelection.EnumValue", message);
    }

    ActionConfirmationPopup& Confirmation() const
    {
        return *dynamic_cast<ActionConfirmationPopup*>(page->GetRevertConfirmationPopup()->GetContent());
    }
    bool Shown(VantorPopupWithContent* popup) const { return (bool)popup->m_shown.getValue(); }

    /** A left press on a part of the tab, as the tab hears it through its
        mouse listener registration. */
    void PressOn(juce::Component& part)
    {
        Tab().mouseDown(TestMouse::Event(part, part.getLocalBounds().getCentre().toFloat()));
    }

    // The order of these members matters. `context` is made from `comms` and `keyEditor`, and
    // `page` is made from `context`. Destruction runs in reverse, so the page goes first and
    // `comms` last.
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    VantorOrvo::PageContext context = keyEditor.Lend(TestPageContext::Make(comms));
    juce::Component zone;
    std::unique_ptr<LayerConfigContent> page = std::make_unique<LayerConfigContent>(
        context, VantorOrvoVmPath(kPage), kCount, LayerConfigConstants::Spire);
};
} // namespace

TEST_F(TabFixture, PortAndRevertFollowTheLayerOption)
{
    struct Case
    {
        int option;
        bool port, revert;
    };
    // PORT only for options with port instructions: not for none, unknown or
    // the plug-in mixer, nor for values outside the options.
    const Case cases[] = {{1, true, true},   {0, false, false}, {7, false, true}, {2, true, true},
                          {6, false, true},  {12, true, true},  {16, true, true}, {17, false, true},
                          {-3, false, true}, {8, true, true}};
    // The cases share one tab, so each also checks the change from the one before: 1 shows both
    // buttons, then 0 must hide both again. In this table only 0 hides REVERT. The last option, 8,
    // is what the check after the loop relies on.
    for (const auto& c : cases)
    {
        Option(c.option);
        EXPECT_EQ(Tab().GetPortButton().isVisible(), c.port) << c.option;
        EXPECT_EQ(Tab().GetRevertButton().isVisible(), c.revert) << c.option;
    }
    // A lone 0x08 is a protobuf field tag with its value cut off, so it cannot be parsed. The 8
    // expected next is the option left by the last case, not this byte; a failed parse must not
    // reset it to 0.
    comms.InjectBody(kTab + ".LayerOptionSelection.EnumValue", std::string("\x08", 1));
    EXPECT_EQ(Tab().GetLayerOption(), 8) << "an unreadable option is ignored";
}

TEST_F(TabFixture, ALeftPressSelectsOnlyAnUnselectedTabAndOnlyTheCoreMarksItSelected)
{
    TestMouse::RightPress(Tab());
    EXPECT_TRUE(comms.Commands().isEmpty()) << "right clicks do nothing";

    // The press sends a request and leaves the tab unselected. Selection follows only from the
    // `BoolLedState` value injected below, so the tab cannot disagree with the core.
    TestMouse::Press(Tab());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kTab + ".IsSelected.SendPressRelease"));
    EXPECT_FALSE(Tab().IsSelected());

    comms.InjectBool(kTab + ".IsSelected.BoolLedState", true);
    EXPECT_TRUE(Tab().IsSelected());
    EXPECT_EQ(Tab().getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    // Drops the first press from the log, so the empty list below speaks for the second press
    // alone.
    comms.ClearLog();
    TestMouse::Press(Tab());
    EXPECT_TRUE(comms.Commands().isEmpty());

    // Protobuf leaves a false bool out of the message, so "false" can arrive as a body of no
    // bytes. Treating that as an error would leave the tab selected.
    comms.InjectBody(kTab + ".IsSelected.BoolLedState", "");
    EXPECT_FALSE(Tab().IsSelected()) << "an empty body is false";
    EXPECT_EQ(Tab().getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
}

TEST_F(TabFixture, SelectedTabJoinsThePanelAndUnselectedTabsAreShadedAtTheBottom)
{
    Tab().setSize(213, 144);
    comms.InjectBool(kTab + ".IsSelected.BoolLedState", true);
    // Samples one pixel near the top and one near the bottom. Both must have the panel's own
    // colour, since any shading at the bottom edge would draw a line between the selected tab and
    // the panel.
    auto image = ComponentImage::Render(Tab());
    EXPECT_EQ(image.getPixelAt(5, 5), LayerConfigConstants::kSettingsBackgroundColour);
    EXPECT_EQ(image.getPixelAt(5, 140), LayerConfigConstants::kSettingsBackgroundColour);

    comms.InjectBool(kTab + ".IsSelected.BoolLedState", false);
    image = ComponentImage::Render(Tab());
    EXPECT_EQ(image.getPixelAt(5, 5), LayerConfigConstants::kUnselectedTabColour);
    // Compares brightness only, so the shading may change in strength without breaking this check,
    // as long as the bottom is darker than the tab's plain colour.
    EXPECT_LT(image.getPixelAt(5, 142).getBrightness(),
              LayerConfigConstants::kUnselectedTabColour.getBrightness());
}

TEST_F(TabFixture, TheBadgeShowsWhileTheLayerIsTransportMaster)
{
    EXPECT_FALSE(Tab().GetTransportMasterBadge().isVisible());
    comms.InjectBool(kTab + ".IsTransportMaster.BoolLedState", true);
    EXPECT_TRUE(Tab().GetTransportMasterBadge().isVisible());
    // Hides the badge with an empty body, the form a false value takes on the wire.
    comms.InjectBody(kTab + ".IsTransportMaster.BoolLedState", "");
    EXPECT_FALSE(Tab().GetTransportMasterBadge().isVisible());
}

TEST_F(TabFixture, LaysItsPartsOut)
{
    // At a width of 213 with margins of 19, the content is 213 - 2 * 19 = 175 wide. The two
    // buttons of 78 leave a gap of 19: the first ends at 97, the second starts at 116 and ends at
    // 194, the right edge of the content.
    Tab().setSize(213, 144);
    EXPECT_EQ(Tab().GetPortButton().getBounds(), juce::Rectangle<int>(19, 86, 78, 29));
    EXPECT_EQ(Tab().GetRevertButton().getBounds(), juce::Rectangle<int>(116, 86, 78, 29));
    EXPECT_EQ(Tab().GetDropDown().getBounds(), juce::Rectangle<int>(19, 47, 175, 29));
    EXPECT_EQ(Tab().GetHeaderArea(), juce::Rectangle<int>(19, 14, 175, 38));
    // The badge is aligned to the right of the header area: 106 + 88 = 194 = 19 + 175.
    EXPECT_EQ(Tab().GetTransportMasterBadge().getBounds(), juce::Rectangle<int>(106, 14, 88, 38));
    EXPECT_EQ(Tab().GetHeader().getText(), "LAYER 2");
}

TEST_F(TabFixture, PortOnAnUnselectedTabSelectsItAndOpensThePortPopup)
{
    // An option with port instructions is needed first, because PORT is hidden without one. No LED
    // value is injected, so the tab is still unselected when it is pressed.
    Option(2);
    PressOn(Tab().GetPortButton());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kTab + ".IsSelected.SendPressRelease"));
    EXPECT_TRUE(Shown(page->GetPortConfigPopup()));
    EXPECT_FALSE(Shown(page->GetRevertConfirmationPopup()));
}

TEST_F(TabFixture, RevertAsksWithTheTargetNameAndSizesTheQuestion)
{
    Option(1);
    // Selecting the tab beforehand keeps the selection request out of the log, so that the press
    // on REVERT can be shown to send nothing.
    comms.InjectBool(kTab + ".IsSelected.BoolLedState", true);
    Targets({"None", "DAW 1", "DAW 2", "DAW 3", "Plug-in Mixer"});
    Target(2);
    ASSERT_EQ(Tab().GetDropDown().getText(), "DAW 2");

    PressOn(Tab().GetRevertButton());
    EXPECT_TRUE(comms.Commands().isEmpty()) << "a selected tab sends nothing; the confirmation comes first";
    EXPECT_TRUE(Shown(page->GetRevertConfirmationPopup()));
    const auto& label = Confirmation().GetMessageLabel();
    EXPECT_EQ(label.getText(), "Revert DAW 2 profile to Default Configuration?");
    EXPECT_EQ(Confirmation().m_commandPath, kTab + ".Revert.SendPressRelease");
    // The width follows the text: its measured width rounded up, plus 57. Measuring with the
    // label's own font keeps the check independent of the fonts on the machine.
    EXPECT_EQ(Confirmation().getWidth(),
              (int)std::ceil(label.getFont().getStringWidthFloat(label.getText())) + 57);
    EXPECT_EQ(Confirmation().getHeight(), 90);

    // `triggerClick` posts the click instead of running it, so the command appears only after the
    // pump has run.
    Confirmation().GetYesButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(comms.Commands(), juce::StringArray(kTab + ".Revert.SendPressRelease"));
    EXPECT_FALSE(Shown(page->GetRevertConfirmationPopup()));
}

TEST_F(TabFixture, RevertMessageKeepsTheGapOfAnEmptyTargetName)
{
    // With an empty name, both spaces around it stay, which gives the double space in "Revert
    // profile".
    Tab().GetDropDown().setText({}, juce::dontSendNotification);
    EXPECT_EQ(Tab().MakeRevertMessage(), "Revert  profile to Default Configuration?");
}

TEST_F(TabFixture, ADeviceCountClosesOpenPopupsWithoutReverting)
{
    Option(1);
    PressOn(Tab().GetRevertButton());
    // Opens the second popup directly through its value, so that both are open when the count
    // arrives. Clearing the log then removes anything the press sent.
    page->GetPortConfigPopup()->m_shown = true;
    comms.ClearLog();

    comms.InjectInt(kCount, 1);
    EXPECT_FALSE(Shown(page->GetRevertConfirmationPopup()));
    EXPECT_FALSE(Shown(page->GetPortConfigPopup()));
    EXPECT_TRUE(comms.Commands().isEmpty());
    EXPECT_EQ(Tab().GetNumberOfUnits(), 1);
}

TEST_F(TabFixture, MoreDawsLeavesForTheControlSetupPageOnALaterMessage)
{
    // Starts on a page other than 2, the value expected at the end, so that the change can be
    // seen.
    context.pageValue = 3;
    LayerConfigTabComponent::LinkToControlSetupPopupComponent link(context.pageValue);
    link.setSize(120, 26);

    TestMouse::RightPress(link);
    TestMessagePump::RunPending();
    EXPECT_EQ((int)context.pageValue.getValue(), 3) << "a right click does nothing";

    TestMouse::Press(link);
    // The page change is posted, so the value stays 3 until the pump runs. Changing it during the
    // press would switch pages while the menu is still handling the click.
    EXPECT_EQ((int)context.pageValue.getValue(), 3) << "not while the menu is still open";
    TestMessagePump::RunPending();
    EXPECT_EQ((int)context.pageValue.getValue(), 2);
}

TEST_F(TabFixture, ThePortPopupStaysInsideItsWindowWithItsLongestInstructions)
{
    // The popup covers its host as the popup manager places it; the host is as wide as the
    // window at its default size.
    auto* popup = page->GetPortConfigPopup();
    // The popup needs `zone` among its parents for the conversion of coordinates below. If it has
    // no parent yet, it is added without being made visible.
    if (popup->getParentComponent() == nullptr)
        zone.addChildComponent(*popup);
    popup->setBounds(zone.getLocalBounds());
    for (const int option : {1, 10, 11})
    {
        SCOPED_TRACE(option);
        Option(option);
        PressOn(Tab().GetPortButton());
        ASSERT_TRUE(Shown(popup));
        auto& panel = popup->GetDialog().m_contentArea;
        // The panel is nested inside the popup, so its bounds are converted to the window's
        // coordinates before the two are compared.
        const auto shown = zone.getLocalArea(&panel, panel.getLocalBounds());
        EXPECT_TRUE(zone.getLocalBounds().contains(shown)) << shown.toString();
        // Closes the popup again, so that the `ASSERT_TRUE` of the next round proves that the new
        // press opened it.
        popup->m_shown = false;
    }
}
