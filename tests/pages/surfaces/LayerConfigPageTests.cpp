/*
 * Checks a surface's layer page against a recording comms manager: a test injects the values the
 * core would send, then reads back what the page shows, subscribes, sends or repaints. PageFixture
 * builds a Talon page inside a zone that is taller than the page. The tests on held pictures put
 * that zone in a desktop window, change the layer and pump messages until the page's hold ends,
 * either because the answers are in or because its wait has run out. The key editor tests build
 * their own pages, since they follow one shared editor while pages come and go.
 */
#include "ActionConfirmationPopup.h"
#include "CommandSelectionViewContainer.h"
#include "DawBasedSettingsContent.h"
#include "LayerConfigContent.h"
#include "LayerConfigPanel.h"
#include "LayerConfigTabsContainer.h"
#include "RecordingCommsManager.h"
#include "RepaintCounter.h"
#include "TestKeyEditor.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kTalonPage = "DataRoot.TalonPage";
const juce::String kTalonCount = "DataRoot.HomePage.NumTalonDevices";

// The tile type can be changed by a derived fixture, but the page path and the count path stay
// Talon's either way.
struct PageFixture : ::testing::Test
{
    explicit PageFixture(LayerConfigConstants::EDeckTileType tileType = LayerConfigConstants::Talon)
        : page(std::make_unique<LayerConfigContent>(context, VantorOrvoVmPath(kTalonPage), kTalonCount,
                                                    tileType))
    {
        // The page ends up 100 pixels shorter than its zone (600 against 700), so bounds taken
        // from the parent can be told from bounds taken from the page.
        zone.addAndMakeVisible(*page);
        zone.setSize(1000, 700);
        page->setBounds(0, 0, 1000, 600);
        // The settings panel, which the page builds after its first frame.
        page->BuildNextPart();
    }

    struct Shown
    {
        bool tabs, panel, message;
    };
    // isVisible() reads a component's own flag whatever its parents do, so this works without a
    // window on screen.
    Shown WhatShows() const
    {
        return {page->GetTabs().isVisible(), page->GetPanel()->isVisible(),
                page->GetNoDeviceLabel().isVisible()};
    }

    /** The zone in a window on screen: what reaches the window is what the user sees change. */
    RepaintCounter& PutOnScreen()
    {
        // The window has the zone's size, so nothing of the page is clipped away. Injections made
        // after this call repaint too, which is why the tests clear the counter again just before
        // the step they measure.
        window.setBounds(0, 0, 1000, 700);
        window.addAndMakeVisible(zone);
        window.addToDesktop(0);
        window.setVisible(true);
        return RepaintCounter::InstallOn(window);
    }

    void TearDown() override
    {
        // A test that never called PutOnScreen() has no desktop window to take down, and removing
        // a zone that was never added does nothing.
        if (window.isOnDesktop())
            window.removeFromDesktop();
        window.removeChildComponent(&zone);
    }

    ActionConfirmationPopup& Confirmation() const
    {
        // The revert popup's content has to be an ActionConfirmationPopup: the cast result is
        // dereferenced at once.
        return *dynamic_cast<ActionConfirmationPopup*>(page->GetRevertConfirmationPopup()->GetContent());
    }

    // The order of these members matters. The editor needs the comms manager, the context is lent
    // by the editor and the page is built from the context; destruction runs backwards, so the
    // page goes before all of them.
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    VantorOrvo::PageContext context = keyEditor.Lend(TestPageContext::Make(comms));
    juce::Component zone;
    std::unique_ptr<LayerConfigContent> page;
    juce::Component window;
};
} // namespace

TEST_F(PageFixture, ShowsTabsAndPanelOnlyWhileUnitsAreConnected)
{
    EXPECT_FALSE(WhatShows().tabs || WhatShows().panel || WhatShows().message)
        << "nothing before a count arrives";

    struct Case
    {
        const char* body; // null: an int32 of `count`
        int count;
        bool units;
    };
    // From the second row on, each row reverses the state the row before it left, so a count that
    // goes unnoticed fails the test. An empty body reads as 0, and -1 means no units just as 0
    // does.
    const Case cases[] = {
        {"", 0, false}, {nullptr, 2, true}, {nullptr, 0, false}, {nullptr, 1, true}, {nullptr, -1, false}};
    for (const auto& c : cases)
    {
        if (c.body != nullptr)
            comms.InjectBody(kTalonCount, c.body);
        else
            comms.InjectInt(kTalonCount, c.count);
        const auto shown = WhatShows();
        EXPECT_EQ(shown.tabs, c.units) << c.count;
        EXPECT_EQ(shown.panel, c.units) << c.count;
        // Once a count is in, the message shows exactly when the tabs do not; before that, neither
        // does.
        EXPECT_EQ(shown.message, !c.units) << c.count;
    }
}

TEST_F(PageFixture, AnUnreadableCountKeepsThePresentState)
{
    // Three units put the tabs on show, so there is a state to keep. If the failing body were read
    // as 0, the message would take their place.
    comms.InjectInt(kTalonCount, 3);
    comms.InjectBody(kTalonCount, std::string("\x08", 1)); // a truncated varint
    EXPECT_TRUE(WhatShows().tabs);
    EXPECT_FALSE(WhatShows().message);
}

TEST_F(PageFixture, AClickOnAnotherLayerKeepsThePagesPictureUntilTheLayerIsWholeOrItsWaitIsOver)
{
    auto& seen = PutOnScreen();
    // A connected unit comes first: without one the tabs are hidden and there is nothing to press.
    comms.InjectInt(kTalonCount, 1);
    auto& tab = *page->GetTabs().m_tabs[1];
    const auto selected = kTalonPage + ".LayerHeaders[1].IsSelected.BoolLedState";

    // The first round answers the click and ends the hold early; the second leaves it unanswered,
    // so that the timeout alone can end it.
    for (const auto answered : {true, false})
    {
        // The first round leaves this tab selected. It has to be unselected again, or the second
        // press would not ask for another layer.
        comms.InjectBool(selected, false);
        seen.Clear();
        // Taken before the press, so the time measured can't come out shorter than the hold
        // itself.
        const auto pressed = juce::Time::getMillisecondCounter();
        TestMouse::Press(tab);
        EXPECT_TRUE(page->IsHoldingForLayer()) << answered;
        // While this is set the comms manager reports first values still outstanding, so even the
        // selected answer below must not end the hold.
        comms.awaitingFirstValues = true;
        if (answered)
            comms.InjectBool(selected, true);
        // Gives the page a change it has to hold back; without it, an empty list of areas would
        // prove little in the unanswered round.
        page->GetTabs().repaint();
        TestMessagePump::RunFor(30);
        EXPECT_TRUE(seen.areas.empty()) << "the layer's answers are still to come: " << answered;

        if (answered)
            comms.awaitingFirstValues = false;
        ASSERT_TRUE(TestMessagePump::RunUntil([&] { return !page->IsHoldingForLayer(); })) << answered;
        EXPECT_FALSE(seen.areas.empty()) << "what changed meanwhile is asked for at once: " << answered;
        if (!answered)
        {
            // Both readings are unsigned, so the difference stays right even if the millisecond
            // counter wraps between them.
            EXPECT_GE(juce::Time::getMillisecondCounter() - pressed,
                      static_cast<juce::uint32>(LayerConfigContent::kLayerWaitMs));
        }
        comms.awaitingFirstValues = false;
    }
}

TEST_F(PageFixture, ALayerTheCoreSelectsKeepsThePagesPictureUntilTheTabsAndItsSettingsAreWhole)
{
    auto& seen = PutOnScreen();
    comms.InjectInt(kTalonCount, 1);
    // The path of a layer's selected state; layers count from 0, as in m_tabs.
    const auto selected = [](int layer)
    { return kTalonPage + ".LayerHeaders[" + juce::String(layer) + "].IsSelected.BoolLedState"; };
    const auto selectedOption = kTalonPage + ".SelectedLayerOption.EnumValue";
    auto& panel = *page->GetPanel();

    // The first words on the layers as the page comes are no change of layer.
    comms.InjectInt(kTalonPage + ".LayerHeaders[0].LayerOptionSelection.EnumValue", 2);
    // Layer 0 gets a DAW option and layer 1 the MIDI CC option, so moving between them also
    // changes the kind of content in the panel.
    comms.InjectInt(kTalonPage + ".LayerHeaders[1].LayerOptionSelection.EnumValue", 12);
    comms.InjectBool(selected(0), true);
    comms.InjectBool(selected(1), false);
    comms.InjectInt(selectedOption, 2);
    EXPECT_FALSE(page->IsHoldingForLayer()) << "no layer changed";
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == DawBasedContent; }));

    // The surface selects the MIDI CC layer, whose rows the core answers; then the DAW's again,
    // with answers that never come. The core lets the selected layer go first.
    struct Case
    {
        // from and to are layer indexes, and option is the value the core then reports as selected
        // for the whole page.
        int from, to, option;
        bool answered;
        ELayerSettingsContentType shown;
    };
    // The second row undoes the first. Layer 0 to 1 brings option 12 and the MIDI CC content;
    // layer 1 to 0 brings option 2 and the DAW content, this time with the timeout ending the
    // hold.
    const Case cases[] = {{0, 1, 12, true, MidiCcContent}, {1, 0, 2, false, DawBasedContent}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        seen.Clear();
        const auto started = juce::Time::getMillisecondCounter();
        // Deselecting the old layer is already enough to start the hold. If it waited for the new
        // layer's word, the strip would be seen for a moment with no tab selected.
        comms.InjectBool(selected(c.from), false);
        EXPECT_TRUE(page->IsHoldingForLayer()) << "held from the first word of the change";
        comms.InjectBool(selected(c.to), true);
        // Set before the option arrives, so the panel finds answers outstanding and prepares the
        // new content out of sight instead of swapping it in.
        comms.awaitingFirstValues = true;
        comms.InjectInt(selectedOption, c.option);
        TestMessagePump::RunFor(30);
        EXPECT_TRUE(seen.areas.empty()) << "neither the tabs nor the settings change on screen yet";

        if (c.answered)
            comms.awaitingFirstValues = false;
        ASSERT_TRUE(TestMessagePump::RunUntil([&] { return !page->IsHoldingForLayer(); }));
        EXPECT_FALSE(seen.areas.empty()) << "what changed meanwhile is asked for at once";
        // Read as soon as the hold is over: the panel must have switched by then, or the new tab
        // would stand above the old layer's settings.
        EXPECT_EQ(panel.GetContentType(), c.shown) << "the tabs change with the layer's settings";
        EXPECT_TRUE(page->GetTabs().m_tabs[c.to]->IsSelected());
        if (!c.answered)
        {
            // A change that comes from the core has its own limit, kCoreLayerWaitMs, apart from
            // the kLayerWaitMs of a click on the page.
            EXPECT_GE(juce::Time::getMillisecondCounter() - started,
                      static_cast<juce::uint32>(LayerConfigContent::kCoreLayerWaitMs));
        }
        // Changes nothing after an answered round; after a timed-out one it keeps the flag from
        // leaking into the next step.
        comms.awaitingFirstValues = false;
    }
}

TEST(LayerConfigPage, NoDeviceMessageNamesTheSurface)
{
    EXPECT_EQ(LayerConfigContent::NoDeviceMessageFor(LayerConfigConstants::Talon), "NO Talon CONNECTED");
    EXPECT_EQ(LayerConfigContent::NoDeviceMessageFor(LayerConfigConstants::Spire), "NO Spire CONNECTED");
    // A tile type without a name of its own falls back to the general wording.
    EXPECT_EQ(LayerConfigContent::NoDeviceMessageFor(static_cast<LayerConfigConstants::EDeckTileType>(5)),
              "NO DEVICES CONNECTED");
}

TEST_F(PageFixture, SubscribesTheCountTheTabsAndTheSelectedOptionAndTakesThemBack)
{
    // A copy of the paths subscribed so far, before RegisterChildren() is called; the check after
    // that call therefore asks the manager for a new list.
    const auto subscribed = comms.Subscribed();
    EXPECT_TRUE(subscribed.contains(kTalonCount));
    EXPECT_TRUE(subscribed.contains(kTalonPage + ".SelectedLayerOption.EnumValue"));
    for (int layer = 0; layer < 3; ++layer)
    {
        const auto tab = kTalonPage + ".LayerHeaders[" + juce::String(layer) + "].";
        for (const auto* leaf :
             {"IsTransportMaster.BoolLedState", "IsSelected.BoolLedState", "LayerOptionSelection.EnumValue"})
            EXPECT_TRUE(subscribed.contains(tab + leaf)) << tab << leaf;
    }

    page->RegisterChildren();
    EXPECT_TRUE(
        comms.Subscribed().contains(kTalonPage + ".LayerHeaders[2].LayeringTargetSelection.EnumValue"));
    // The page lets go first and the editor after it. The registrations are counted last, while
    // the comms manager is still alive to tell who is left.
    page->DeregisterChildren();
    page.reset();
    keyEditor.editor.reset(); // outlives pages by design; it listens itself
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

TEST_F(PageFixture, LaysTheTabStripAndThePanelOut)
{
    // The strip's width is a 38 pixel margin plus three tabs of 213, each followed by a gap of 38:
    // 38 + 3 * 251 = 791. The tabs therefore start at 38, 289 and 540.
    EXPECT_EQ(page->GetTabs().getBounds(), juce::Rectangle<int>(0, 38, 791, 144));
    const int tabXs[] = {38, 289, 540};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page->GetTabs().m_tabs[i]->getBounds(), juce::Rectangle<int>(tabXs[i], 0, 213, 144));

    struct Case
    {
        int height;
        juce::Rectangle<int> panel;
    };
    // The panel starts where the strip ends, at 38 + 144 = 182, which leaves 600 - 182 = 418 of
    // the first height. At 150 and 20 the start is cut to the page's height and the panel gets 0,
    // not a negative height.
    for (const auto& c :
         {Case{600, {0, 182, 1000, 418}}, Case{150, {0, 150, 1000, 0}}, Case{20, {0, 20, 1000, 0}}})
    {
        page->setSize(1000, c.height);
        EXPECT_EQ(page->GetPanel()->getBounds(), c.panel) << c.height;
        EXPECT_EQ(page->GetNoDeviceLabel().getBounds(), page->getLocalBounds());
    }
}

TEST_F(PageFixture, PlacesItsPopupsOverTheWholeParent)
{
    ASSERT_TRUE(page->ArePopupsAdded());
    for (auto* popup : {page->GetPortConfigPopup(), page->GetRevertConfirmationPopup()})
    {
        // The popups are children of the page's parent, not of the page, so they can cover the 100
        // pixels below it as well.
        EXPECT_EQ(popup->getParentComponent(), &zone);
        EXPECT_EQ(popup->getBounds(), zone.getLocalBounds());
    }
    // The zone grows before the page does, so the parent's new size is there to be read when the
    // page is resized. The expected height of 800 is the zone's; the page's is 700.
    zone.setSize(1200, 800);
    page->setSize(1200, 700);
    EXPECT_EQ(page->GetRevertConfirmationPopup()->getBounds(), juce::Rectangle<int>(0, 0, 1200, 800));
}

TEST_F(PageFixture, ConfirmationNoSendsNothingAndYesInvokesTheCommandOnceAndBothClose)
{
    for (const bool yes : {false, true})
    {
        comms.ClearLog();
        // Both popups are opened by hand, because a click on either button of the confirmation has
        // to close the port popup as well.
        page->GetPortConfigPopup()->m_shown = true;
        page->GetRevertConfirmationPopup()->m_shown = true;
        Confirmation().m_commandPath = kTalonPage + ".LayerHeaders[1].Revert.SendPressRelease";

        (yes ? Confirmation().GetYesButton() : Confirmation().GetNoButton()).triggerClick();
        // triggerClick() posts a message instead of calling the handler directly, so nothing has
        // happened until the queue is pumped.
        TestMessagePump::RunPending();

        // Comparing with the whole list also proves that the command went out once, not twice.
        if (yes)
            EXPECT_EQ(comms.Commands(),
                      juce::StringArray(kTalonPage + ".LayerHeaders[1].Revert.SendPressRelease"));
        else
            EXPECT_TRUE(comms.Commands().isEmpty());
        EXPECT_FALSE((bool)page->GetRevertConfirmationPopup()->m_shown.getValue()) << yes;
        EXPECT_FALSE((bool)page->GetPortConfigPopup()->m_shown.getValue()) << yes;
    }
}

TEST(ActionConfirmation, LaysMessageAndButtonsOut)
{
    ActionConfirmationPopup popup({}, {}, juce::Font(14.0f));
    popup.setSize(300, 90);
    EXPECT_EQ(popup.GetMessageLabel().getBounds(), juce::Rectangle<int>(0, 17, 300, 21));
    // The widths of the two buttons are left open: their union just has to lie within the row,
    // whose width is 300 - 2 * 38 = 224.
    const auto row = popup.GetNoButton().getBounds().getUnion(popup.GetYesButton().getBounds());
    EXPECT_TRUE(juce::Rectangle<int>(38, 52, 224, 21).contains(row)) << row.toString();
    EXPECT_EQ(row.getY(), 52);
    EXPECT_EQ(row.getHeight(), 21);
    EXPECT_LT(popup.GetNoButton().getX(), popup.GetYesButton().getX());

    popup.setSize(10, 20); // too small for anything: nothing negative
    EXPECT_EQ(popup.GetMessageLabel().getHeight(), 0);
    EXPECT_GE(popup.GetYesButton().getHeight(), 0);
}

TEST(LayerConfigPageKeyEditor, LiesOverTheWholeRootWhileThePageLivesAndKnowsThePage)
{
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    juce::Component root, zone;
    root.setSize(1328, 810);
    root.addAndMakeVisible(zone);
    zone.setBounds(192, 0, 1136, 810);
    auto context = keyEditor.Lend(TestPageContext::Make(comms));
    // Set before the page is built, since the editor is expected on this parent as soon as the
    // constructor returns.
    context.popoverParent = &root;

    auto page = std::make_unique<LayerConfigContent>(context, VantorOrvoVmPath("DataRoot.SpirePage"),
                                                     "DataRoot.HomePage.NumSpireDevices",
                                                     LayerConfigConstants::Spire);
    EXPECT_EQ(keyEditor->getParentComponent(), &root);
    EXPECT_FALSE(keyEditor->isVisible());
    EXPECT_EQ(keyEditor->m_view.GetPagePath().GetPath(), "DataRoot.SpirePage");

    zone.addAndMakeVisible(*page);
    page->setBounds(10, 20, 1000, 700);
    // The page area is in root coordinates: the page's x of 10 plus the zone's 192 gives 202, and
    // y stays 20. The editor itself covers the whole root, beyond the page.
    EXPECT_EQ(keyEditor->m_pageArea, juce::Rectangle<int>(202, 20, 1000, 700));
    EXPECT_EQ(keyEditor->getBounds(), root.getLocalBounds());

    page.reset();
    EXPECT_EQ(keyEditor->getParentComponent(), nullptr) << "the editor outlives the page, detached";
}

TEST(LayerConfigPageKeyEditor, FollowsTheLastPageBuiltAndKeepsNothingOfThePageBefore)
{
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    auto context = keyEditor.Lend(TestPageContext::Make(comms));
    auto talon = std::make_unique<LayerConfigContent>(context, VantorOrvoVmPath(kTalonPage), kTalonCount,
                                                      LayerConfigConstants::Talon);
    // The first page is gone before the second is built, so whatever still names TalonPage
    // afterwards was kept by something that outlived it.
    talon.reset();
    auto spire = std::make_unique<LayerConfigContent>(context, VantorOrvoVmPath("DataRoot.SpirePage"),
                                                      "DataRoot.HomePage.NumSpireDevices",
                                                      LayerConfigConstants::Spire);

    // Joined into one string because contains() on an array would match whole entries, while these
    // checks look for a path inside a longer description.
    const auto standing = comms.DescribeRegistrationsLeft().joinIntoString("\n");
    EXPECT_TRUE(standing.contains("DataRoot.SpirePage.PredefinedShortcuts.KeyCommandArray")) << standing;
    EXPECT_TRUE(standing.contains("DataRoot.SpirePage.AvailableDawCommands.ItemString")) << standing;
    EXPECT_FALSE(standing.contains("TalonPage")) << standing;
}

TEST_F(PageFixture, HasMoreToAskUntilTheLayersOptionIsAnswered)
{
    // The settings of the layer are asked for once the option says which: until then the page
    // view's wait for the answers has not started.
    EXPECT_TRUE(page->HasMoreToAsk());
    comms.InjectInt(kTalonCount, 1);
    EXPECT_TRUE(page->HasMoreToAsk()) << "the unit count asks for nothing more";
    Vantor::ZelProperties::ZelProperty_LayerOption option;
    option.set_m_value(Vantor::ZelProperties::LayerOption(0));
    comms.Inject(kTalonPage + ".SelectedLayerOption.EnumValue", option);
    // Option 0 has no content to register, yet it is still an answer, so the page has nothing
    // further to ask.
    EXPECT_FALSE(page->HasMoreToAsk()) << "an option with no settings to show";
    option.set_m_value(Vantor::ZelProperties::LayerOption(12));
    comms.Inject(kTalonPage + ".SelectedLayerOption.EnumValue", option);
    EXPECT_FALSE(page->HasMoreToAsk());
}

TEST_F(PageFixture, TheAnswersOfAKeyAreaKeptHiddenAreNotWaitedFor)
{
    // The page shows once the answers of what it shows are in: a key of a unit not connected (or
    // of a closed group) changes nothing on it. Until the panel shows the content, nothing of it
    // is taken as hidden.
    auto& content = dynamic_cast<DawBasedSettingsContent&>(*page->GetPanel()->GetContent(DawBasedContent));
    const auto& firstUnitKey = *content.GetArea(0, 0).GetKeys()[0];
    const auto& secondUnitKey = *content.GetArea(0, 1).GetKeys()[0];
    // The key's first control has to be a listener as well: a cast to a reference throws if it is
    // not.
    const auto& secondUnitLabel = dynamic_cast<const PacketListener&>(*secondUnitKey.m_controls[0]);
    comms.InjectInt(kTalonCount, 1);
    EXPECT_FALSE(page->IsInHiddenUnitArea(secondUnitKey)) << "the content not in the panel yet";

    Vantor::ZelProperties::ZelProperty_LayerOption option;
    // Option 1 brings in the DAW content. The page is not on the desktop here, so the panel
    // switches at once and no pumping is needed.
    option.set_m_value(Vantor::ZelProperties::LayerOption(1));
    comms.Inject(kTalonPage + ".SelectedLayerOption.EnumValue", option);
    ASSERT_EQ(page->GetPanel()->GetContentType(), DawBasedContent);
    EXPECT_FALSE(page->IsInHiddenUnitArea(firstUnitKey));
    EXPECT_TRUE(page->IsInHiddenUnitArea(secondUnitKey));
    EXPECT_TRUE(page->IsInHiddenUnitArea(secondUnitLabel)) << "a control inside the key";

    comms.InjectInt(kTalonCount, 2);
    EXPECT_FALSE(page->IsInHiddenUnitArea(secondUnitKey)) << "shown once its unit is connected";
    // What the page cannot tell about counts.
    struct NotAComponent : PacketListener
    {
        void ProcessPayload(const TargetedPayload&) override {}
    } other;
    // A listener that is no component has no place in a key area, so the page must go on waiting
    // for its answers.
    EXPECT_FALSE(page->IsInHiddenUnitArea(other));
}
