/*
 * Checks the settings column of both models: its bottom-up layout, the logo's two forms, help and
 * value popovers, the solo clear button and the user keys. Most tests use a fixture that places a
 * registered panel inside a root component, since the popovers attach only once the panel is
 * within that root. Layout tests vary the model and the height, whereas the others inject core
 * values and read the resulting controls or the recorded commands and values. Expected positions
 * are sums of section heights counted up from the panel's lower edge.
 */
#include "AIMKnobTextEntry.h"
#include "AIMSettingsPanel.h"
#include "DesktopMouse.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "ValuePopoverContent.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
/** A settings panel of one model inside a root component that its help floats in. */
struct PanelFixture
{
    // The popover parent has to be set before the panel is constructed, because the panel is given
    // the context there. The panel takes the right 100 of the root's 400 pixels, which leaves
    // space beside it.
    explicit PanelFixture(AudioInterfaceType model, int height = 798)
        : page(model == Mistral ? "DataRoot.MistralPage" : "DataRoot.BrisaPage")
    {
        auto context = TestPageContext::Make(comms);
        context.popoverParent = &root;
        root.setSize(400, 900);
        panel = std::make_unique<AIMSettingsPanel>(context, VantorOrvoVmPath(page), tooltips, model);
        root.addAndMakeVisible(*panel);
        panel->setBounds(300, 0, 100, height);
        panel->RegisterChildren();
    }

    // Registrations and popovers are removed while the panel and its controls still exist.
    ~PanelFixture()
    {
        panel->DeregisterChildren();
        tooltips.DeleteAllPopovers();
        panel.reset();
    }

    // Members are destroyed in reverse order, so the comms object, the root and the tooltip
    // manager outlive the panel. The page path comes first because the constructor body builds the
    // panel from it.
    juce::String page;
    RecordingCommsManager comms;
    juce::Component root;
    Vantor::TooltipManager tooltips;
    std::unique_ptr<AIMSettingsPanel> panel;
};

int TopOf(const juce::Component& c)
{
    return c.getY();
}
} // namespace

TEST(AIMSettingsPanel, LaysOutItsSectionsBottomUpPerModel)
{
    // Tops count up from the lower edge. Brisa: 798 - 275 = 523, - 23 = 500, - 106 = 394, - 106 =
    // 288, - 112 = 176. Mistral has a control section 216 high (500 - 216 = 284) and 30 more
    // pixels between VIEW and the user keys, which hold the model plate: 178 - 30 - 112 = 36.
    struct Case
    {
        AudioInterfaceType model;
        int monitoringTop, rowTop, controlTop, userTop, viewTop;
        // Offsets from the control section's top, in the order sample rate, clock source,
        // loopback, USB send. The fourth is compared for Brisa too, where it is 0.
        int dropDownOffsets[4];
        bool panelMeters;
    };
    // 798 high: the page's height less its scroll bar.
    const Case cases[] = {
        {Brisa, 523, 500, 394, 288, 176, {25, 54, 85, 0}, false},
        {Mistral, 523, 500, 284, 178, 36, {34, 69, 104, 139}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        PanelFixture f(c.model);
        auto& panel = *f.panel;
        EXPECT_EQ(panel.GetMonitoringBackground().getBounds(),
                  juce::Rectangle<int>(0, c.monitoringTop, 100, 275));
        // The three 22 pixel buttons stand at 8, 39 and 70, which leaves 9 pixels between
        // neighbours.
        EXPECT_EQ(panel.GetSoloClearHolder().getBounds(), juce::Rectangle<int>(8, c.rowTop + 2, 22, 22));
        EXPECT_EQ(panel.GetHelpButton().getBounds(), juce::Rectangle<int>(70, c.rowTop + 2, 22, 22));
        EXPECT_EQ(panel.GetSettingsButton().getBounds(), juce::Rectangle<int>(39, c.rowTop + 2, 22, 22));
        EXPECT_EQ(TopOf(panel.GetControlBackground()), c.controlTop);
        juce::ComboBox* dropDowns[4] = {&panel.GetSampleRateDropDown(), &panel.GetClockSourceDropDown(),
                                        &panel.GetLoopbackDropDown(), &panel.GetUsbSendDropDown()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dropDowns[i]->getBounds(),
                      juce::Rectangle<int>(8, c.controlTop + c.dropDownOffsets[i], 84, 15));
        EXPECT_EQ(TopOf(panel.GetUserBackground()), c.userTop);
        EXPECT_EQ(panel.GetUserButton(2).getBounds(), juce::Rectangle<int>(19, c.userTop + 73, 65, 48));
        EXPECT_EQ(TopOf(panel.GetViewSection()), c.viewTop);
        EXPECT_EQ(panel.GetViewSection().getHeight(), 112);
        EXPECT_EQ(panel.GetPanelMetersBackground().isVisible(), c.panelMeters);
        EXPECT_EQ(panel.GetModelPlate().isVisible(), c.panelMeters);
        if (c.panelMeters)
        {
            // The two meter buttons meet at x = 50, since 6 + 44 = 50. For Mistral their top is
            // 284 + 190 = 474, so they end at 496, just above the button row at 500.
            EXPECT_EQ(panel.GetMeterInButton().getBounds(),
                      juce::Rectangle<int>(6, c.controlTop + 164 + 26, 44, 22));
            EXPECT_EQ(panel.GetMeterOutButton().getBounds(),
                      juce::Rectangle<int>(50, c.controlTop + 164 + 26, 45, 22));
            // The plate runs from 155 to 176, 2 pixels above the user section at 178, and the top
            // area ends where the plate begins.
            EXPECT_EQ(panel.GetModelPlate().getBounds(),
                      juce::Rectangle<int>(0, c.userTop - 2 - 21, 100, 21));
            EXPECT_EQ(panel.GetTopAreaHeight(), c.userTop - 23) << "painted down to the plate";
        }
        else
        {
            // Brisa still has the button object, but it gets no area, and the top area ends at
            // VIEW instead.
            EXPECT_TRUE(panel.GetMeterInButton().getBounds().isEmpty());
            EXPECT_EQ(panel.GetTopAreaHeight(), c.viewTop);
        }
        EXPECT_EQ(panel.GetMonitorButton(AIMSettingsPanel::AltSpkEnable).getBounds(),
                  juce::Rectangle<int>(8, c.monitoringTop + 115, 35, 48));
        EXPECT_EQ(panel.GetAltSpkTrim().getBounds(), juce::Rectangle<int>(53, c.monitoringTop + 187, 41, 40));
        // On Mistral the top area reaches down to 155 and so passes behind VIEW, which spans 36 to
        // 148; the transparent background lets it show. On Brisa it stops at VIEW, which has a
        // colour of its own.
        EXPECT_EQ(panel.GetViewSection().GetBackgroundColour(),
                  c.model == Mistral ? juce::Colour(0x00000000) : juce::Colour(0xff222426));
    }
}

TEST(AIMSettingsPanel, TheLogoTurnsToOneLineBelow113PixelsAndAShortPanelShowsOnlyMonitoring)
{
    // Brisa: 275 + 23 + 106 + 106 + 112 below the logo area.
    struct Case
    {
        AudioInterfaceType model;
        int height;
        bool stacked;
        juce::Rectangle<int> logo;
    };
    // The first number is the height of the sections, the second what remains for the logo. With
    // 113 left the stacked logo fills the space; with 112 the one-line logo is centred in it, (112
    // - 22) / 2 = 45. For Mistral the sections add up to 275 + 23 + 216 + 106 + 30 + 112 = 762.
    const Case cases[] = {
        {Brisa, 622 + 113, true, {7, 0, 87, 113}},
        {Brisa, 622 + 112, false, {4, 45, 93, 22}},
        {Mistral, 762 + 113, true, {7, 0, 87, 113}},
        {Mistral, 762 + 112, false, {4, 45, 93, 22}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        PanelFixture f(c.model, c.height);
        EXPECT_EQ(f.panel->IsShowingStackedLogo(), c.stacked);
        EXPECT_EQ(f.panel->GetLogo().getBounds(), c.logo);
    }

    // At 275 the monitoring section takes the whole height. The other sections shrink to 0 instead
    // of getting negative sizes, and the row's top stops at 0, so the holder lies at 0 + 2.
    PanelFixture shortPanel(Brisa, 275);
    EXPECT_EQ(shortPanel.panel->GetMonitoringBackground().getBounds(), juce::Rectangle<int>(0, 0, 100, 275));
    EXPECT_EQ(shortPanel.panel->GetControlBackground().getHeight(), 0);
    EXPECT_EQ(shortPanel.panel->GetUserBackground().getHeight(), 0);
    EXPECT_EQ(shortPanel.panel->GetViewSection().getHeight(), 0);
    EXPECT_EQ(shortPanel.panel->GetSoloClearHolder().getY(), 2) << "the row has no room left";
}

TEST(AIMSettingsPanel, HelpAndValuePopoversAreAttachedOnceInsideTheRoot)
{
    // Built by hand instead of with the fixture, because the panel must first be laid out under a
    // parent that is not the popover root.
    RecordingCommsManager comms;
    Vantor::TooltipManager tooltips;
    juce::Component root, elsewhere;
    auto context = TestPageContext::Make(comms);
    context.popoverParent = &root;
    AIMSettingsPanel panel(context, VantorOrvoVmPath("DataRoot.MistralPage"), tooltips, Mistral);
    elsewhere.addAndMakeVisible(panel);
    panel.setSize(100, 798);
    EXPECT_FALSE(panel.IsHelpAttached()) << "not inside the root yet";
    EXPECT_TRUE(tooltips.GetHelpPopovers().isEmpty());

    root.addAndMakeVisible(panel);
    // Setting an unchanged size does not trigger a layout, so the height has to go to 700 and
    // back. The second layout also shows that nothing is attached twice.
    panel.setSize(100, 700);
    panel.setSize(100, 798);
    EXPECT_TRUE(panel.IsHelpAttached());
    EXPECT_EQ(tooltips.GetHelpPopovers().size(), AIMSettingsPanel::kHelpRowCount + 4)
        << "the column and VIEW";
    EXPECT_EQ(tooltips.GetValuePopovers().size(), 2);

    // The flag is set solely by a popover titled "SETTINGS". If there is none it stays false, so a
    // missing title fails the test just like a wrong text.
    bool sawReplacedTitle = false;
    for (auto* popover : tooltips.GetHelpPopovers())
        if (auto* content = dynamic_cast<Vantor::HelpPopoverContent*>(popover->GetContent()))
            if (content->GetTitle() == "SETTINGS")
                sawReplacedTitle = content->GetPageText(0) == "Opens Mistral settings window.";
    EXPECT_TRUE(sawReplacedTitle);
    // The popovers go while the panel is still alive. There is nothing to deregister, as this test
    // never registered the panel.
    tooltips.DeleteAllPopovers();
}

TEST(AIMSettingsPanel, ValuePopoversReadTheCoreTextAndSendTypedTextUnchanged)
{
    // The leading number is read and then limited to the range, so "-99" gives -60 and "40" gives
    // 12. Reading stops at a second point, and a text without a number gives 0.
    const struct
    {
        const char* text;
        double expected;
    } reads[] = {{"-12.5 dB", -12.5}, {"dB", 0.0}, {"-99", -60.0}, {"40", 12.0}, {"3.5.1", 3.5}, {"", 0.0}};
    for (const auto& read : reads)
        EXPECT_DOUBLE_EQ(AIMKnobTextEntry::TextToNumber(read.text, -60.0, 12.0), read.expected) << read.text;

    PanelFixture f(Brisa);
    const auto trim = f.page + ".AltSpkTrim.Value.";
    f.comms.InjectString(trim + "DisplayString", "+1.5");
    ASSERT_EQ(f.tooltips.GetValuePopovers().size(), 2);
    // Entry 1 of the value popovers belongs to the alternate speaker trim, as the path of the sent
    // value confirms below.
    auto* content =
        dynamic_cast<Vantor::ValuePopoverContent*>(f.tooltips.GetValuePopovers()[1]->GetContent());
    ASSERT_NE(content, nullptr);
    // Fetches the text on demand, so the label shows the string injected above and not a number
    // formatted by the popover.
    content->UpdateValueLabelOrvo();
    EXPECT_EQ(content->GetValueLabel().getText(), "+1.5") << "the core's display text";

    f.comms.ClearLog();
    // Setting the label with a synchronous notification acts like finished typing. The text goes
    // out as typed, unit included, and is not turned into a number here.
    content->GetValueLabel().setText("-12.5 dB", juce::sendNotificationSync);
    content->GetValueLabel().setText("", juce::sendNotificationSync);
    ASSERT_EQ(f.comms.m_values.size(), 1u) << "an empty text sends nothing";
    EXPECT_EQ(f.comms.m_values[0].path, trim + "DisplayString");
    EXPECT_EQ(f.comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "-12.5 dB");
}

TEST(AIMSettingsPanel, SoloClearIsEnabledOnlyWhenValidAndNotInIOModeInAnyOrder)
{
    // The page disables the holder in I/O mode; the core's validity reaches the button.
    const bool ioModeFirst[] = {true, false};
    for (const auto ioFirst : ioModeFirst)
    {
        // Each order gets a new panel, so no state is left over from the other. The button is
        // usable only when its own flag and its parent's are both on, which is why the order must
        // not matter.
        PanelFixture f(Brisa);
        auto& holder = f.panel->GetSoloClearHolder();
        auto& button = f.panel->GetSoloClearButton();
        const auto valid = f.page + ".SoloClearButton.InputValid";
        if (ioFirst)
        {
            holder.setEnabled(false);
            f.comms.InjectValidity(valid, 2);
        }
        else
        {
            f.comms.InjectValidity(valid, 2);
            holder.setEnabled(false);
        }
        EXPECT_FALSE(button.isEnabled()) << "I/O mode holds whatever came last";
        holder.setEnabled(true);
        EXPECT_TRUE(button.isEnabled());
        // With the holder enabled, the core's validity alone must still be able to turn the button
        // off.
        f.comms.InjectValidity(valid, 1);
        EXPECT_FALSE(button.isEnabled());
    }
}

TEST(AIMSettingsPanel, UserButtonsSendOnALeftPressAndOpenTheirUpperCasedListOnARightPress)
{
    PanelFixture f(Brisa);
    const auto assignment = f.page + ".UserKeys.UserKeyAssignment[1]";
    // Names and values arrive as two separate lists that are matched by position, so they need the
    // same order and length. The item can be looked up by its value once both are there.
    f.comms.Inject(assignment + ".ValidEnumEntryNames",
                   []
                   {
                       Vantor::ZelProperties::ZelPropertyStringArray names;
                       names.add_m_value("None");
                       names.add_m_value("Mono Sum");
                       return names;
                   }());
    f.comms.Inject(assignment + ".ValidEnumValues",
                   []
                   {
                       Vantor::ZelProperties::ZelPropertyEnumArray_UserKeyAssignment values;
                       values.add_m_value(Vantor::ZelProperties::UserKeyAssignment_None);
                       values.add_m_value(Vantor::ZelProperties::MonitorMonoSum);
                       return values;
                   }());
    auto& list = f.panel->GetUserMenu(1).m_dropDown;
    // The item id is the enum value plus one, because a combo box keeps id 0 for "nothing
    // selected". If the id were not found, the text would be empty and the check would fail.
    EXPECT_EQ(list.getItemText(list.indexOfItemId(Vantor::ZelProperties::MonitorMonoSum + 1)), "MONO SUM");

    // Makes the key's input valid before the left click that is expected to send.
    f.comms.InjectValidity(f.page + ".UserKeys.UserKey[1].InputValid", 2);
    DesktopMouse mouse(f.root);
    f.comms.ClearLog();
    mouse.Click(f.panel->GetUserButton(1), juce::ModifierKeys::leftButtonModifier);
    const juce::StringArray pressed{f.page + ".UserKeys.UserKey[1].SendPrePress",
                                    f.page + ".UserKeys.UserKey[1].SendPressRelease"};
    EXPECT_EQ(f.comms.Commands(), pressed) << f.comms.Commands().joinIntoString(", ");
    EXPECT_FALSE(list.isPopupActive());

    f.comms.ClearLog();
    // The log was cleared just before, so an empty log shows that the right press opens the list
    // without also triggering the key.
    mouse.Click(f.panel->GetUserButton(1), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(list.isPopupActive()) << "the right press opened the assignment list";
    EXPECT_TRUE(f.comms.Commands().isEmpty());
    // The menu has to be closed before the fixture destroys the panel that owns the list, and an
    // open menu must not carry over into the next test.
    list.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
}
