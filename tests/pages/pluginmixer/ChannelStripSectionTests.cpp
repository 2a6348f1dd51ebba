/*
 * Exercises the behaviour a strip section inherits from ChannelStripSection, using a small
 * subclass with one rotary and two buttons. Packets are injected through a recording comms
 * manager, which the host hands to the section. The tests then read back the section's state, its
 * companion components and the log of commands it sent. Construction subscribes the section to its
 * slot, and a non-zero kind has to arrive before it can be shown. Legends, knob faces and value
 * popovers are made late, so several tests first inject a kind or ask for the popover.
 */
#include "ChannelStripSection.h"
#include "DesktopMouse.h"
#include "RecordingCommsManager.h"
#include "StripImageTables.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StripTest;

namespace
{
/** A section with a background, a rotary and a button: what every strip section
    makes with the base's factories. */
class TestSection : public ChannelStripSection
{
public:
    TestSection(int index, StripHost* host) : ChannelStripSection(kMixer, index, host)
    {
        RegisterChannelFaderAssemblyImages(m_resources);
        CreateBgImage(StripImageKey("faderAssemblyBgImg"));
        CreateRotary(m_rotary, "Width", 8, 7, "Width", StripImageKey("rotaryPanWidth"), Kind(0), true, true,
                     true);
        // The legend test relies on this button and the next ending up on opposite halves of the
        // strip, so changing either position can flip the side it expects.
        CreateButton(m_button, "SidechainListen", 54, 240, StripImageKey("sidechainListenButtonImg"), Kind(0),
                     VantorImageButton::AnimatedToggle, true, true, true);
        CreateButton(m_leftButton, "SoloSafe", 53, 197, StripImageKey("buttonSmallSafeImg"), Kind(0),
                     VantorImageButton::AnimatedToggle, true, false, false);
    }

    // The base calls this when a new non-zero kind arrives. Passing the control's current position
    // keeps its companions beside it, even if a test has moved it since construction.
    void UpdateImages() override
    {
        ++m_imageUpdates;
        SwapAdditionalComponents(m_rotary.get(), m_rotary->getPosition());
        SwapAdditionalComponents(m_button.get(), m_button->getPosition());
        SwapAdditionalComponents(m_leftButton.get(), m_leftButton->getPosition());
    }

    // Counts re-imaging, so a test can tell a kind change that redraws the section from a packet
    // that leaves the pictures alone.
    int m_imageUpdates = 0;
    // The section owns its controls. As members of the derived class they are destroyed before the
    // ChannelStripSection part.
    std::unique_ptr<VantorGuiRotary> m_rotary;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_button, m_leftButton;
};

struct StripSectionTest : ::testing::Test
{
    // Declared before the host, which is built on it; members are destroyed in reverse order, so
    // the manager outlives the host. The default host has no overlay. Tests of popovers or the
    // context menu build their own with a second argument of true.
    RecordingCommsManager comms;
    TestStripHost host{comms};
};
} // namespace

TEST_F(StripSectionTest, BindsTheSlotAndTheMixerWideAutoSelectInOrder)
{
    TestSection section(2, &host);
    const auto subscribed = comms.Subscribed();
    // Other subscriptions may follow these five, so the size is a lower bound. The assertion stops
    // the test before an index could run past the end.
    ASSERT_GE(subscribed.size(), 5);
    EXPECT_EQ(subscribed[0], Slot(2) + ".PluginType.EnumValue");
    EXPECT_EQ(subscribed[1], Slot(2) + ".IsSelected.BoolLedState");
    EXPECT_EQ(subscribed[2], Slot(2) + ".Bypass.BoolLedState");
    EXPECT_EQ(subscribed[3], Slot(2) + ".MeterDataSlot.IntValue");
    EXPECT_EQ(subscribed[4], kMixer + ".AutoSelectChannelStrip.BoolLedState");
    // The index counts from zero but the path counts from one: index 2 gives ChannelStripSlot.3.
    EXPECT_EQ(section.GetSlotPath().GetPath(), "DataRoot.PluginMixer.ChannelStripSlot.3");
}

TEST_F(StripSectionTest, KindAndVisibilitySequences)
{
    TestSection section(0, &host);

    // Asked to show before any kind: stays hidden, shows when the kind comes.
    section.setVisible(true);
    EXPECT_FALSE(section.isVisible());
    InjectKind(comms, 0, 120);
    EXPECT_TRUE(section.isVisible());
    EXPECT_EQ(section.m_imageUpdates, 1);

    // An empty body sets kind 0 without hiding; hiding then sticks.
    comms.InjectBody(Slot(0) + ".PluginType.EnumValue", {});
    EXPECT_EQ((int)section.GetPluginType(), 0);
    EXPECT_TRUE(section.isVisible());
    section.setVisible(false);
    EXPECT_FALSE(section.isVisible());
    // With kind 0 a request to show is refused, just as it was before the first kind arrived. Kind
    // 0 therefore blocks showing but does not itself hide a visible section.
    section.setVisible(true);
    EXPECT_FALSE(section.isVisible());
    // Still 1: neither the empty body nor the visibility calls went through UpdateImages.
    EXPECT_EQ(section.m_imageUpdates, 1);

    // A new non-zero kind re-images and shows the part again.
    InjectKind(comms, 0, 151);
    EXPECT_TRUE(section.isVisible());
    EXPECT_EQ(section.m_imageUpdates, 2);

    // A body that does not parse changes nothing.
    comms.InjectBody(Slot(0) + ".PluginType.EnumValue", "\xff\xff\xff");
    // The kind keeps its last good value of 151, unlike the empty body above, which reset it to 0.
    EXPECT_EQ((int)section.GetPluginType(), 151);
}

TEST_F(StripSectionTest, FollowsSelectionBypassMeterSlotAndAutoSelect)
{
    TestSection section(2, &host);
    comms.InjectBool(Slot(2) + ".IsSelected.BoolLedState", true);
    // The repeated value is deliberate: only a change of state may ask the host for a repaint, so
    // two identical packets give one entry.
    comms.InjectBool(Slot(2) + ".IsSelected.BoolLedState", true);
    EXPECT_TRUE(section.IsSelected());
    // Once, for this strip's column only.
    EXPECT_EQ(host.m_stripRepaints, std::vector<int>{2});

    comms.InjectBool(Slot(2) + ".Bypass.BoolLedState", true);
    comms.InjectInt(Slot(2) + ".MeterDataSlot.IntValue", 7);
    // This flag lives on the mixer's path, not the slot's, so it is not tied to one strip.
    comms.InjectBool(kMixer + ".AutoSelectChannelStrip.BoolLedState", true);
    EXPECT_TRUE(section.IsBypassed());
    EXPECT_EQ(section.GetMeterSlot(), 7);
    EXPECT_TRUE(section.IsAutoSelect());

    // Hiding deselects locally and sends nothing.
    comms.ClearLog();
    // The section is still selected here, so hiding it is a real change of selection and adds the
    // second repaint of column 2.
    section.setVisible(false);
    EXPECT_FALSE(section.IsSelected());
    EXPECT_TRUE(comms.Commands().isEmpty());
    EXPECT_EQ(host.m_stripRepaints, std::vector<int>({2, 2}));
}

TEST_F(StripSectionTest, MouseSendsSelectAndBypassAsTheTableSays)
{
    const auto select = Slot(0) + ".IsSelected.SendPressRelease";
    const auto bypass = Slot(0) + ".Bypass.SendPressRelease";

    // One row of the mouse table: the setup, how far the pointer moves between press and release,
    // and the commands expected at each of the two moments.
    struct Case
    {
        const char* name;
        int target; // 0 background, 1 the part itself, 2 the rotary
        bool alt, autoSelect, selected;
        float dx, dy;
        // Holds exactly two entries, and an empty string means that nothing is sent. Several
        // commands at one moment would be joined by commas.
        juce::StringArray expected; // press, then release
    };
    // The rows fix these rules. A background click selects on release, and only sideways travel
    // cancels it: 34 px still counts, 35 px in either direction does not, and 300 px downwards is
    // ignored. Alt sends bypass on press and leaves the release to select as usual. A rotary
    // selects on press, and only with auto-select on. A strip that is already selected never sends
    // select.
    const Case cases[] = {
        {"background click", 0, false, false, false, 0, 0, {"", "select"}},
        {"background click, 34 px sideways and far down", 0, false, false, false, 34, 300, {"", "select"}},
        {"background drag of 35 px", 0, false, false, false, 35, 0, {"", ""}},
        {"background drag of 35 px to the left", 0, false, false, false, -35, 0, {"", ""}},
        {"the part itself", 1, false, false, false, 0, 0, {"", "select"}},
        {"alt-click, unselected", 0, true, false, false, 0, 0, {"bypass", "select"}},
        {"alt-click, selected", 0, true, false, true, 0, 0, {"bypass", ""}},
        {"rotary, auto-select", 2, false, true, false, 0, 0, {"select", ""}},
        {"rotary, no auto-select", 2, false, false, false, 0, 0, {"", ""}},
        {"rotary, selected", 2, false, true, true, 0, 0, {"", ""}},
        {"background, selected", 0, false, true, true, 0, 0, {"", ""}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh section for each row keeps selection and press state from leaking into the next
        // one.
        TestSection section(0, &host);
        // Injected after construction, when the section has subscribed to these paths. The log is
        // cleared afterwards so that it holds mouse commands alone.
        comms.InjectBool(kMixer + ".AutoSelectChannelStrip.BoolLedState", c.autoSelect);
        comms.InjectBool(Slot(0) + ".IsSelected.BoolLedState", c.selected);
        comms.ClearLog();

        // The casts give the three branches one common pointer type, which the conditional
        // operator needs.
        juce::Component* target = c.target == 0   ? static_cast<juce::Component*>(section.GetBackground())
                                  : c.target == 1 ? static_cast<juce::Component*>(&section)
                                                  : static_cast<juce::Component*>(section.m_rotary.get());
        const juce::Point<float> down{10.0f, 10.0f};
        // The handlers are called directly on the section, with the target as the event's
        // component. The section has to tell background, itself and rotary apart from that
        // component.
        section.mouseDown(Mouse(*target, down, down, Left(c.alt)));
        const auto afterPress = comms.Commands();
        section.mouseUp(Mouse(*target, down, down + juce::Point<float>(c.dx, c.dy), Left(c.alt)));
        auto afterRelease = comms.Commands();
        // The log keeps growing, so the entries already present after the press are cut off the
        // front. With one press command and one release command, removing the first leaves just
        // the release.
        afterRelease.removeRange(0, afterPress.size());

        // Shortens the two known paths to the words used in the table. Any other command stays at
        // full length, so an unexpected one is readable in the failure message.
        auto name = [&](const juce::StringArray& lines)
        {
            juce::StringArray named;
            for (const auto& line : lines)
                named.add(line == select ? "select" : line == bypass ? "bypass" : line);
            return named.joinIntoString(",");
        };
        EXPECT_EQ(name(afterPress), c.expected[0]);
        EXPECT_EQ(name(afterRelease), c.expected[1]);
    }
}

TEST_F(StripSectionTest, RightButtonSendsNothing)
{
    TestSection section(0, &host);
    const juce::Point<float> at{5.0f, 5.0f};
    section.mouseDown(
        Mouse(*section.GetBackground(), at, at, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    section.mouseUp(
        Mouse(*section.GetBackground(), at, at, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    EXPECT_TRUE(comms.Commands().isEmpty());
}

TEST_F(StripSectionTest, SpireMenuNeedsASurfaceAndSendsInOrder)
{
    // The second argument gives this host the surface that a context menu needs.
    TestStripHost shown(comms, true);
    TestSection section(4, &shown);
    ASSERT_NE(section.GetContextMenu(), nullptr);
    EXPECT_TRUE(section.GenerateMenuItems().empty());

    // Changed on the live host without remaking the section: the entries are worked out at each
    // call, so the same section goes from no entry to one.
    shown.m_spireDevices = 1;
    auto entries = section.GenerateMenuItems();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Spire");
    EXPECT_EQ(entries[0].items, juce::StringArray({"Set Master", "Clear Master"}));
    EXPECT_FALSE(entries[0].getTickedItem);

    const juce::String follows{
        "DataRoot.SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel"};
    comms.ClearLog();
    // Items are chosen by number counting from one: 1 is Set Master and 2 is Clear Master.
    entries[0].onItemChosen(1);
    // The comparison is ordered: following the selection is switched off first, then this slot is
    // set. Clear Master merely switches following back on.
    const juce::StringArray setMaster{follows + ".SendOff", Slot(4) + ".SetAsSpireSelectedPlugin"};
    EXPECT_EQ(comms.Commands(), setMaster);
    comms.ClearLog();
    entries[0].onItemChosen(2);
    EXPECT_EQ(comms.Commands(), juce::StringArray(follows + ".SendOn"));
}

TEST_F(StripSectionTest, ButtonLegendSitsBesideTheButtonByHalfOfTheStrip)
{
    TestSection section(0, &host);
    // The legends are made when the generic kind first shows.
    InjectKind(comms, 0, 120);
    // Fetches the first companion made for the generic kind, which is the legend. Its bounds are
    // relative to the button's top-left corner, not to the strip.
    auto labelOf = [](VantorOrvo::SwappableCommsImageButton& button)
    { return button.m_additionalComponents[Vantor::ZelProperties::PerGenericChannelStripPlugin][0]; };

    const auto right = labelOf(*section.m_button);
    // The legend runs from -26 to 7, as -26 + 33 = 7, so it lies left of the button and overlaps
    // it by 7 px. Its text is aligned right, towards the button.
    EXPECT_EQ(right.bounds, juce::Rectangle<int>(-26, 5, 33, 12));
    EXPECT_EQ(dynamic_cast<juce::Label*>(right.component)->getJustificationType(),
              juce::Justification(juce::Justification::centredRight));

    const auto left = labelOf(*section.m_leftButton);
    // The mirror image: it starts 7 px inside the button's right edge and its text is aligned
    // left, so the overlap is the same on both sides.
    EXPECT_EQ(left.bounds, juce::Rectangle<int>(section.m_leftButton->getWidth() - 7, 5, 33, 12));
    EXPECT_EQ(dynamic_cast<juce::Label*>(left.component)->getJustificationType(),
              juce::Justification(juce::Justification::centredLeft));

    // The half is the one the switch stands in for the generic kind, not where it was made (a
    // switch of no native picture is made at the placeholder's corner): the legend stays on the strip.
    TestSection moved(1, &host);
    // Moved before the kind arrives, because the legend's side is settled when the legend is made.
    // The button that had its legend on the right above now gets it on the left.
    moved.m_leftButton->setTopLeftPosition(75, 79);
    InjectKind(comms, 1, 120);
    const auto side = labelOf(*moved.m_leftButton);
    EXPECT_EQ(side.bounds, juce::Rectangle<int>(-26, 5, 33, 12));
    EXPECT_EQ(dynamic_cast<juce::Label*>(side.component)->getJustificationType(),
              juce::Justification(juce::Justification::centredRight));
}

TEST_F(StripSectionTest, SwappingShowsOnlyTheCurrentKindsCompanions)
{
    TestSection section(0, &host);
    section.RegisterChildren();
    // A reference rather than a copy, so the later checks see companions that are added after this
    // point.
    auto& generic =
        section.m_rotary->m_additionalComponents[Vantor::ZelProperties::PerGenericChannelStripPlugin];
    // Made only when the generic kind first shows, as most strips are never of it.
    InjectKind(comms, 0, 151);
    EXPECT_TRUE(generic.isEmpty());

    InjectKind(comms, 0, 120);
    ASSERT_EQ(generic.size(), 2); // legend and knob face
    for (auto& data : generic)
    {
        EXPECT_EQ(data.component->getParentComponent(), &section);
        // A companion's bounds are an offset from its control, so its place in the section is the
        // rotary's position plus that offset.
        EXPECT_EQ(data.component->getPosition(), section.m_rotary->getPosition() + data.bounds.getPosition());
    }
    const auto legendPath = Slot(0) + ".Width.FunctionLegends";
    // The legend listens to its path while it is shown. Leaving the generic kind must drop that
    // registration as well as the parent, or hidden legends would go on receiving packets.
    EXPECT_EQ(comms.CountRegistrations(dynamic_cast<PacketListener*>(generic[0].component), legendPath), 1);

    InjectKind(comms, 0, 89);
    // The companions are detached but not deleted, which is why their pointers can still be used
    // here and shown again below.
    for (auto& data : generic)
        EXPECT_EQ(data.component->getParentComponent(), nullptr);
    EXPECT_EQ(comms.CountRegistrations(dynamic_cast<PacketListener*>(generic[0].component), legendPath), 0);

    // Back to the generic kind: the same companions show again, none is made twice.
    InjectKind(comms, 0, 120);
    EXPECT_EQ(generic.size(), 2);
    EXPECT_EQ(generic[0].component->getParentComponent(), &section);
    section.DeregisterChildren();
}

TEST_F(StripSectionTest, ReorderingDrawsTheOverlayOverTheChildren)
{
    TestSection section(0, &host);
    // The last argument clears the image to transparent, so any alpha found later was drawn by
    // paintOverChildren.
    juce::Image plain(juce::Image::ARGB, section.getWidth(), section.getHeight(), true);
    {
        juce::Graphics g(plain);
        section.paintOverChildren(g);
    }
    EXPECT_EQ(plain.getPixelAt(3, 3).getAlpha(), 0);

    section.SetReordering(true);
    juce::Image overlay(juce::Image::ARGB, section.getWidth(), section.getHeight(), true);
    {
        juce::Graphics g(overlay);
        section.paintOverChildren(g);
    }
    // 0x33 is 51 of 255, an overlay of one fifth opacity that leaves the children visible beneath
    // it. The colour itself is not checked.
    EXPECT_EQ(overlay.getPixelAt(3, 3).getAlpha(), 0x33);
}

TEST_F(StripSectionTest, RotaryPopoverSendsTypedTextAndNothingWhenEmpty)
{
    TestStripHost shown(comms, true);
    TestSection section(1, &shown);
    section.RegisterChildren();
    // Attaching only notes what the popover will need. The empty braces mean no fixed units, so
    // the rotary takes them from the packet injected below.
    section.AttachTooltipToRotary(section.m_rotary.get(), "Width", "0123456789.", -1, 45, {},
                                  Vantor::Popover::Position::Above);
    // Made on its first showing, once.
    EXPECT_TRUE(shown.m_tooltips->GetValuePopovers().isEmpty());
    auto* popover = section.MakePopoverOf(*section.m_rotary);
    // A second request must return the same popover, not make another for the same anchor.
    EXPECT_EQ(section.MakePopoverOf(*section.m_rotary), popover);
    ASSERT_EQ(shown.m_tooltips->GetValuePopovers().size(), 1);
    EXPECT_EQ(shown.m_tooltips->GetValuePopovers()[0], popover);
    EXPECT_EQ(&popover->GetAnchor(), section.m_rotary.get());
    EXPECT_TRUE(popover->m_followAnchor);
    EXPECT_FALSE(popover->m_isPlaced);

    // Units come from the core when no fixed units are given.
    comms.InjectString(Slot(1) + ".Width.Value.DisplayStringUnits", "%");
    EXPECT_EQ(section.m_rotary->m_displayUnits.toString(), "%");

    // Without a screen (no overlay) nothing is attached.
    TestSection offScreen(2, &host);
    offScreen.AttachTooltipToRotary(offScreen.m_rotary.get(), "Width", "0123456789.", -1, 45, {},
                                    Vantor::Popover::Position::Above);
    // Asks for any popover still waiting to be made. This section's host has no overlay, so
    // nothing was noted and the count stays at the one made above.
    offScreen.MakeWaitingPopovers();
    EXPECT_EQ(shown.m_tooltips->GetValuePopovers().size(), 1);
    section.DeregisterChildren();
}

TEST_F(StripSectionTest, ButtonPopoverOpensByMouseOnlyWithThreeOrMoreItems)
{
    TestStripHost shown(comms, true);
    TestSection section(0, &shown);
    section.RegisterChildren();
    section.AttachTooltipToButton(section.m_button.get(), "S/C Listen", "0123456789", -1, 80);
    EXPECT_EQ(comms.CountRegistrations(section.m_button.get(),
                                       Slot(0) + ".SidechainListen.NumberOfSelectableItems"),
              1);

    // The count comes before the popover is first shown: it is made closed to the mouse.
    comms.InjectInt(Slot(0) + ".SidechainListen.NumberOfSelectableItems", 2);
    // Made after the count of 2 arrived, so it must start from the remembered count. The later
    // count of 4 reaches the existing popover and opens it to the mouse, so both paths have to
    // apply the same limit.
    auto* popover = section.MakePopoverOf(*section.m_button);
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->m_enablementMode, Vantor::Popover::EnablementMode::NeverEnabled);
    comms.InjectInt(Slot(0) + ".SidechainListen.NumberOfSelectableItems", 4);
    EXPECT_EQ(popover->m_enablementMode, Vantor::Popover::EnablementMode::FollowEnablement);
    section.DeregisterChildren();
}

TEST_F(StripSectionTest, PointingAtAControlTheFirstTimeMakesItsPopoverAndShowsIt)
{
    TestStripHost shown(comms, true);
    TestSection section(0, &shown);
    shown.m_overlay.addAndMakeVisible(section);
    // A section without a kind stays hidden even after addAndMakeVisible, and the mouse could not
    // then reach its rotary.
    InjectKind(comms, 0, 89);
    section.AttachTooltipToRotary(section.m_rotary.get(), "Width", "0123456789.", -1, 45, {},
                                  Vantor::Popover::Position::Above);
    DesktopMouse mouse(shown.m_overlay);
    EXPECT_TRUE(shown.m_tooltips->GetValuePopovers().isEmpty());

    mouse.MoveTo(*section.m_rotary);
    ASSERT_EQ(shown.m_tooltips->GetValuePopovers().size(), 1);
    auto* popover = shown.m_tooltips->GetValuePopovers()[0];
    EXPECT_EQ(&popover->GetAnchor(), section.m_rotary.get());
    EXPECT_TRUE(popover->IsShowing());

    // Leaves the rotary and comes back, to show that a second visit reuses the popover.
    mouse.MoveTo(section);
    mouse.MoveTo(*section.m_rotary);
    EXPECT_EQ(shown.m_tooltips->GetValuePopovers().size(), 1);
    shown.m_overlay.removeChildComponent(&section);
}

TEST_F(StripSectionTest, ADeletedPartTakesItsMenuAndPopoversWithIt)
{
    TestStripHost shown(comms, true);
    {
        TestSection section(0, &shown);
        section.AttachTooltipToRotary(section.m_rotary.get(), "Width", "0123456789.", -1, 45, {},
                                      Vantor::Popover::Position::Above);
        // The context menu exists from construction, but the popover has to be forced into being,
        // otherwise its removal would not be tested.
        section.MakeWaitingPopovers();
        EXPECT_EQ(shown.m_tooltips->GetContextMenus().size(), 1);
        EXPECT_EQ(shown.m_tooltips->GetValuePopovers().size(), 1);
    }
    EXPECT_EQ(shown.m_tooltips->GetContextMenus().size(), 0);
    EXPECT_EQ(shown.m_tooltips->GetValuePopovers().size(), 0);
    // Beyond the host's lists, the components themselves must also be gone from their parents.
    EXPECT_EQ(shown.m_menuParent.getNumChildComponents(), 0);
    EXPECT_EQ(shown.m_overlay.getNumChildComponents(), 0);
}

TEST_F(StripSectionTest, ActionButtonFollowsInputValidityOnly)
{
    TestSection section(0, &host);
    std::unique_ptr<VantorOrvo::ActionImageButton> action;
    section.CreateActionButton(action, "Reset", StripImageKey("soloButtonImg"), ChannelStripSection::Kind(0),
                               VantorImageButton::AnimatedToggle);
    // An action button must not be bound to OutputValid, so none of its bindings may carry that
    // name.
    for (auto* binding : action->GetBindings())
        EXPECT_NE(binding->m_propertyName, "OutputValid");
    EXPECT_EQ(action->getName(), "Reset");
}

TEST_F(StripSectionTest, IsOpaqueOnlyWhileItsOpaqueBackgroundCoversIt)
{
    // An opaque part hides whatever lies behind it from painting: any change that uncovers some of
    // it must make it see-through again, or stale pixels show there.
    struct Case
    {
        const char* name;
        // Applies one change to a section whose background covers it exactly. Moving the part
        // keeps it opaque because the background moves along, while growing it by 1 px leaves an
        // uncovered row.
        std::function<void(TestSection&, VantorImageComp&)> change;
        bool opaque;
    };
    const Case cases[] = {
        {"as made", [](TestSection&, VantorImageComp&) {}, true},
        {"background hidden", [](TestSection&, VantorImageComp& bg) { bg.setVisible(false); }, false},
        {"background moved", [](TestSection&, VantorImageComp& bg) { bg.setTopLeftPosition(0, 1); }, false},
        {"background narrowed",
         [](TestSection&, VantorImageComp& bg) { bg.setSize(bg.getWidth() - 1, bg.getHeight()); }, false},
        {"part grown", [](TestSection& s, VantorImageComp&) { s.setSize(s.getWidth(), s.getHeight() + 1); },
         false},
        {"part moved", [](TestSection& s, VantorImageComp&) { s.setTopLeftPosition(40, 50); }, true},
        {"background see-through",
         [](TestSection&, VantorImageComp& bg)
         {
             // The flag is read when the background's place or visibility changes next.
             bg.setOpaque(false);
             bg.setVisible(false);
             bg.setVisible(true);
         },
         false},
        {"background taken away", [](TestSection& s, VantorImageComp& bg) { s.removeChildComponent(&bg); },
         false},
    };
    for (const auto& c : cases)
    {
        TestSection section(0, &host);
        auto& bg = *section.GetBackground();
        // The starting condition for all rows: if the background did not cover the part exactly,
        // the later changes would prove nothing.
        ASSERT_EQ(bg.getBounds(), section.getLocalBounds()) << "the background sizes the part";
        c.change(section, bg);
        EXPECT_EQ(section.isOpaque(), c.opaque) << c.name;

        // Undone, the part is opaque again.
        if (!c.opaque)
        {
            // Removing a child does not delete it, so the reference is still good and the
            // background can be put back.
            if (bg.getParentComponent() != &section)
                section.addChildComponent(bg);
            bg.setOpaque(true);
            // Uses the section's present size, so in the row where the part grew the background
            // grows by the same 1 px.
            bg.setBounds(0, 0, section.getWidth(), section.getHeight());
            // Hiding and showing makes the section read the restored opaque flag again, and leaves
            // the background visible in the rows that hid it or took it away.
            bg.setVisible(false);
            bg.setVisible(true);
            EXPECT_TRUE(section.isOpaque()) << c.name << ", undone";
        }
    }
}
