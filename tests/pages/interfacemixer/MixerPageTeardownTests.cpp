/*
 * Deletes a Mistral page while menus, popovers, the settings popup or a question are still open
 * and checks that nothing of them is left. OnScreenPage builds the page on the desktop and
 * registers it; the Open functions each bring up one kind of window and assert that it really is
 * open. The test runs one or more of them, calls DeletePage, and then looks at modal components,
 * comms registrations and child counts. Last, it answers any open question late and expects no
 * command.
 */
#include "AIMFaderSection.h"
#include "AIMMirrorRoutingSection.h"
#include "AIMSettingsPopup.h"
#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "InterfaceMixerTestFixture.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"

using namespace AIMGUIConstants;

namespace
{
/** A Mistral page in a content zone inside a root that parents its popovers, on
    screen and registered, as the page view builds it. */
struct OnScreenPage
{
    OnScreenPage()
    {
        root.setSize(InterfaceMixerFixture::kWidth, InterfaceMixerFixture::kHeight);
        root.addAndMakeVisible(zone);
        zone.setBounds(root.getLocalBounds());
        auto context = TestPageContext::Make(comms);
        // The context is completed before the page is built from it. Popovers become children of
        // root and questions go to boxes, which is where the test looks for them.
        context.popoverParent = &root;
        context.messageBoxes = &boxes;
        content = std::make_unique<AudioInterfaceMixerContent>("DataRoot", Mistral, context);
        while (content->BuildNextPart())
        {
        }
        zone.addAndMakeVisible(*content);
        content->setBounds(zone.getLocalBounds());
        // The window exists before RegisterChildren and before any value is injected, so the page
        // receives its values as a showing page.
        root.addToDesktop(0);
        root.setVisible(true);
        content->RegisterChildren();

        Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
        for (const auto* view : {"AnalogueInputsView", "DigitalInputsView", "PlaybackReturnsView"})
            Bool(juce::String("ViewState.") + view + ".BoolLedState", true);
        Bool("PerMistralAnalogueInput[0].SourceValid.BoolLedState", true);
    }

    ~OnScreenPage()
    {
        // Nothing the page made may outlive it: no menu window, no popover, no popup.
        for (int i = juce::ModalComponentManager::getInstance()->getNumModalComponents(); --i >= 0;)
            if (auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent(i))
                modal->exitModalState(0);
        // Leaving a modal state is finished by messages, so the pump runs while root and comms,
        // destroyed only after this body, still exist.
        TestMessagePump::RunFor(20);
    }

    void Bool(const juce::String& belowPage, bool value)
    {
        comms.InjectBool("DataRoot.MistralPage." + belowPage, value);
    }

    /** What the page view does when it leaves the page. */
    void DeletePage()
    {
        // Deregistering needs the living children, so it comes before the reset. FirstStrip and
        // content must not be used after this call.
        content->DeregisterChildren();
        content.reset();
    }

    AIMStrip& FirstStrip() const { return *content->GetStripContainer().GetGroup(0)[0]; }

    // Destruction runs from the bottom up: the page goes first, then the zone, root, the boxes and
    // comms, so nothing the page was given dies before it.
    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    juce::Component root;
    TestMixerZone zone;
    std::unique_ptr<AudioInterfaceMixerContent> content;
};

// The manager is shared by the whole program, so a menu left open by an earlier case would be
// counted here too.
int CountModals()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** Opens the first strip's mirror list, whose head is the PRE / POST row. */
void OpenMirrorMenu(OnScreenPage& page)
{
    const auto mirror = page.FirstStrip().GetStripPath().GetPath() + ".MirrorRouting";
    page.comms.InjectValidity(mirror + ".OutputValid", 2);
    page.comms.InjectValidity(mirror + ".InputValid", 2);
    Vantor::ZelProperties::ZelPropertyStringArray items;
    for (const auto* item : {"Off", "Line Output 3 + 4<--None#None", "S/PDIF Output<--None#None"})
        items.add_m_value(item);
    page.comms.Inject(mirror + ".ItemString", items);
    auto* section = page.FirstStrip().GetFaderSection().GetMirrorRouting();
    ASSERT_NE(section, nullptr);
    // The popup can only open from a drop-down that is really on screen, so this fails early if
    // the strip or its window is not showing.
    ASSERT_TRUE(section->GetDropDown().isShowing());
    section->GetDropDown().showPopup();
    ASSERT_GT(CountModals(), 0) << "the list is open";
}

/** Opens a value popover of the first strip. */
void OpenValuePopover(OnScreenPage& page)
{
    auto& strip = page.FirstStrip();
    // The manager holds the popovers of the whole page; the first one anchored inside the strip is
    // taken.
    for (auto* popover : page.content->GetTooltipManager().GetValuePopovers())
        if (strip.isParentOf(&popover->GetAnchor()))
        {
            popover->Show();
            ASSERT_TRUE(popover->IsShowing());
            return;
        }
    FAIL() << "the strip has no value popover";
}

/** Opens the device settings popup, its monitor-control question, and the I/O-mode overlay. */
void OpenPopupAlertAndOverlay(OnScreenPage& page)
{
    // The overlay appears at once because the constructor has already reported the DSP as
    // connected.
    page.Bool("IOModeButton.BoolLedState", true);
    ASSERT_TRUE(page.content->GetOverlay()->isVisible());
    page.content->GetPopupFrame().m_shown = true;
    auto* popup = dynamic_cast<AIMSettingsPopup*>(page.content->GetPopupFrame().GetContent());
    ASSERT_NE(popup, nullptr);
    const auto main = juce::String("DataRoot.MistralPage.Settings.UseMonitorLevel[0].");
    // The validities and the lit state go in before the press, which must then raise exactly one
    // question.
    page.comms.InjectValidity(main + "InputValid", 2);
    page.comms.InjectValidity(main + "OutputValid", 2);
    page.comms.InjectBool(main + "BoolLedState", true);
    TestMouse::Press(*popup->GetMonitorButtons()[0]);
    ASSERT_EQ(page.boxes.CountUnanswered(), 1) << "the question is open";
}
} // namespace

TEST(MixerPageTeardown, DeletingThePageWithMenusPopoversOrThePopupOpenLeavesNothingBehind)
{
    struct Open
    {
        const char* what;
        std::vector<void (*)(OnScreenPage&)> steps;
    };
    // The steps run in the order listed, so the last case holds the overlay, popup, question,
    // popover and list open together.
    const std::vector<Open> cases{
        {"a strip's PRE / POST list", {OpenMirrorMenu}},
        {"a strip's value popover", {OpenValuePopover}},
        {"the settings popup, its question and the overlay", {OpenPopupAlertAndOverlay}},
        {"all of them", {OpenPopupAlertAndOverlay, OpenValuePopover, OpenMirrorMenu}},
    };
    for (const auto& open : cases)
    {
        SCOPED_TRACE(open.what);
        OnScreenPage page;
        for (auto* step : open.steps)
        {
            step(page);
            // A failed ASSERT returns only from the helper it stands in, so the test has to look
            // for the failure itself before it goes on.
            if (testing::Test::HasFatalFailure())
                return;
        }

        page.DeletePage();
        // Checked before any message is pumped: the menu must leave the modal list during the
        // deletion, not some time later.
        EXPECT_EQ(CountModals(), 0) << "a menu outlived the page";
        // The closed list's window, and the PRE / POST row in it, go with the next messages.
        TestMessagePump::RunUntil([&] { return page.comms.DescribeRegistrationsLeft().isEmpty(); }, 1000);
        EXPECT_TRUE(page.comms.DescribeRegistrationsLeft().isEmpty())
            << page.comms.DescribeRegistrationsLeft().joinIntoString("\n");
        EXPECT_EQ(page.zone.getNumChildComponents(), 0) << "the popup frame went with the page";
        // The zone is the one child that stays in root; every popover was a sibling of it.
        EXPECT_EQ(page.root.getNumChildComponents(), 1) << "the popovers went with the page";

        // A late answer to the question finds nothing to press.
        page.comms.ClearLog();
        // Answer returns false when no question is left, so cases without a question skip the
        // loop. The log was cleared just before, so any command found below would come from an
        // answer.
        while (page.boxes.Answer(true))
        {
        }
        EXPECT_TRUE(page.comms.Commands().isEmpty());
    }
}
