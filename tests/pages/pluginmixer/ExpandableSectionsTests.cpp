/*
 * Checks, against a recorded core, how flags become section states, how a section swaps its
 * minimised form for its expanded one, and how the gap between strips is painted. Flags are
 * injected at leaves below kMixer, the manager turns them into an expanded and a visible state per
 * section, and a listener logs them for comparison with literal lists. The form tests use plain
 * sized components and follow the height taken, the moment a form is made and the calls to a
 * mediator. Logs and counters are cleared between steps, so an expectation covers what happened
 * since the last clear.
 */
#include "ChannelStripExpandableSectionsManager.h"
#include "ComponentImage.h"
#include "ExpandableComponent.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "StripGapComponent.h"
#include "StripTestHelpers.h"

#include <gtest/gtest.h>

using namespace StripTest;
using Section = ChannelStripExpandableSectionsManager::Section;

namespace
{
// One notification as plain values. The section is kept as an int so that expected lists can be
// written with bare numbers, and operator== is what lets EXPECT_EQ compare whole vectors of calls.
struct Call
{
    int section;
    bool expanded, visible;
    bool operator==(const Call& other) const
    {
        return section == other.section && expanded == other.expanded && visible == other.visible;
    }
};

// Logs both callbacks into one list, in order of arrival, so the same type serves as a registered
// listener and as the target of SendUpdate.
struct RecordingListener : ChannelStripExpandableSectionsManager::Listener,
                           ChannelStripExpandableSectionsManager::WantsUpdate
{
    void OnSectionExpanded(Section section, bool expanded, bool visible) override
    {
        calls.push_back({(int)section, expanded, visible});
    }
    void UpdateExpandableSection(Section section, bool expanded, bool visible) override
    {
        calls.push_back({(int)section, expanded, visible});
    }
    std::vector<Call> calls;
};

struct ManagerTest : ::testing::Test
{
    RecordingCommsManager comms;
    // Declared after comms because it is built with a reference to it; members are destroyed in
    // reverse, so the manager goes first.
    ChannelStripExpandableSectionsManager manager{kMixer, comms};

    void Flag(const juce::String& leaf, bool value) { comms.InjectBool(kMixer + "." + leaf, value); }
};
} // namespace

TEST_F(ManagerTest, SubscribesTheSettingsInSectionOrderThenTheAvailabilities)
{
    // StringArray compares element by element, so the order counts as well as the names.
    // ShowTrackColours stands seventh, in the place of section 7, which has no expanded setting.
    const juce::StringArray expected{kMixer + ".MetersExpanded.BoolLedState",
                                     kMixer + ".InputExpanded.BoolLedState",
                                     kMixer + ".DynamicsExpanded.BoolLedState",
                                     kMixer + ".FiltersExpanded.BoolLedState",
                                     kMixer + ".EQExpanded.BoolLedState",
                                     kMixer + ".SendsExpanded.BoolLedState",
                                     kMixer + ".ShowTrackColours.BoolLedState",
                                     kMixer + ".TrackExpanded.BoolLedState",
                                     kMixer + ".FadersExpanded.BoolLedState",
                                     kMixer + ".Vst3ExtensionsAvailable.BoolValue",
                                     kMixer + ".ProToolsScriptingLanguageAvailable.BoolLedState",
                                     kMixer + ".LogicProOscBridgeAvailable.BoolLedState"};
    EXPECT_EQ(comms.Subscribed(), expected);
}

TEST_F(ManagerTest, VisibilityOfSendsAndTrackColourByFlags)
{
    struct Case
    {
        bool vst3, ptsl, logic;
        // With -1 the setting is not injected at all, which differs from 0, an injected false:
        // unset counts as shown, as the row with only ptsl true expects.
        int showTrackColours; // -1 unset
        bool sends, trackColour;
    };
    // Sends needs vst3 or logic; ptsl alone does not bring it. Track colour needs one of the three
    // flags and a setting that is not false. So the first row hides both although the setting is
    // 1, and the last row, with the three flags true and the setting 0, keeps sends and hides
    // track colour.
    const Case cases[] = {
        {false, false, false, 1, false, false}, {false, true, false, -1, false, true},
        {false, true, false, 1, false, true},   {true, false, false, -1, true, true},
        {false, false, true, -1, true, true},   {true, true, true, 0, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int)c.vst3) + juce::String((int)c.ptsl) + juce::String((int)c.logic) +
                     juce::String(c.showTrackColours));
        // Built anew per case, so that no flag of an earlier row remains and an unset setting is
        // really unset.
        RecordingCommsManager caseComms;
        ChannelStripExpandableSectionsManager caseManager(kMixer, caseComms);
        caseComms.InjectBool(kMixer + ".Vst3ExtensionsAvailable.BoolValue", c.vst3);
        caseComms.InjectBool(kMixer + ".ProToolsScriptingLanguageAvailable.BoolLedState", c.ptsl);
        caseComms.InjectBool(kMixer + ".LogicProOscBridgeAvailable.BoolLedState", c.logic);
        if (c.showTrackColours >= 0)
            caseComms.InjectBool(kMixer + ".ShowTrackColours.BoolLedState", c.showTrackColours == 1);
        EXPECT_EQ(caseManager.GetVisible(Section::Sends), c.sends);
        EXPECT_EQ(caseManager.GetVisible(Section::TrackColour), c.trackColour);
        // Eq depends on none of these flags, so it stays visible even in the first row.
        EXPECT_TRUE(caseManager.GetVisible(Section::Eq));
    }
}

TEST_F(ManagerTest, NotifiesOnlyRealChangesAndFlagChangesForTheirSections)
{
    RecordingListener listener;
    manager.RegisterListener(&listener);
    // Registering replays the current state of the ten sections, 0 to 9 in order. The size is
    // asserted first because the loop below indexes the log.
    ASSERT_EQ(listener.calls.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(listener.calls[(size_t)i].section, i);
    // No availability has been injected yet, so sends (6) and track colour (7) start hidden.
    EXPECT_FALSE(listener.calls[6].visible);
    EXPECT_FALSE(listener.calls[7].visible);
    listener.calls.clear();

    Flag("EQExpanded.BoolLedState", true);
    Flag("EQExpanded.BoolLedState", true);
    // Two equal injections give one call: the second finds the section expanded already.
    EXPECT_EQ(listener.calls, std::vector<Call>({{5, true, true}}));
    listener.calls.clear();

    Flag("EQExpanded.BoolLedState", false);
    EXPECT_EQ(listener.calls, std::vector<Call>({{5, false, true}}));
    listener.calls.clear();

    // An empty body means false: it collapses an expanded section.
    Flag("DynamicsExpanded.BoolLedState", true);
    comms.InjectBody(kMixer + ".DynamicsExpanded.BoolLedState", {});
    EXPECT_EQ(listener.calls, std::vector<Call>({{3, true, true}, {3, false, true}}));
    listener.calls.clear();

    // A flag change is announced for the sections it can affect, changed or not.
    Flag("ProToolsScriptingLanguageAvailable.BoolLedState", true);
    // This flag has no say over sends, so section 6 is not announced. Section 7 becomes visible
    // because its setting is still unset.
    EXPECT_EQ(listener.calls, std::vector<Call>({{7, false, true}}));
    listener.calls.clear();
    Flag("Vst3ExtensionsAvailable.BoolValue", true);
    // Section 6 turns visible here. Section 7 was visible before and is announced again with the
    // same values, so a listener must cope with a repeated state.
    EXPECT_EQ(listener.calls, std::vector<Call>({{6, false, true}, {7, false, true}}));
    listener.calls.clear();
    Flag("Vst3ExtensionsAvailable.BoolValue", true);
    // A repeat of the flag's own value is dropped before the announcement, unlike a changed flag
    // that leaves a section's state as it was.
    EXPECT_TRUE(listener.calls.empty());

    // Hiding track colours is heard once; hiding again is no change.
    Flag("ShowTrackColours.BoolLedState", false);
    Flag("ShowTrackColours.BoolLedState", false);
    // Two availability flags are on by now, yet a false setting outweighs them.
    EXPECT_EQ(listener.calls, std::vector<Call>({{7, false, false}}));

    // Section 0 and 7 have no expanded setting.
    EXPECT_FALSE(manager.GetExpanded(Section::None));
    EXPECT_FALSE(manager.GetExpanded(Section::TrackColour));
}

TEST_F(ManagerTest, SendUpdateGivesTenStatesAndNothingForNull)
{
    Flag("MetersExpanded.BoolLedState", true);
    Flag("FadersExpanded.BoolLedState", true);
    // Not registered with the manager, so the ten calls it logs can come from SendUpdate alone.
    RecordingListener part;
    manager.SendUpdate(nullptr);
    manager.SendUpdate(&part);
    ASSERT_EQ(part.calls.size(), 10u);
    EXPECT_EQ(part.calls[1], (Call{1, true, true}));
    EXPECT_EQ(part.calls[9], (Call{9, true, true}));
    // Section 2 was given no value: it defaults to collapsed but visible.
    EXPECT_EQ(part.calls[2], (Call{2, false, true}));
}

namespace
{
// Stands in for the part that restacks the sections and counts how often it is told of a change.
struct CountingMediator : Mediator<ExpandableComponent>
{
    void MediateChange(const ExpandableComponent& changed) override
    {
        ++count;
        last = changed.getBounds();
    }
    int count = 0;
    juce::Rectangle<int> last;
};

// An empty component of a fixed size is form enough here, as a section takes its size from the
// form it shows.
std::unique_ptr<juce::Component> Form(int w, int h)
{
    auto form = std::make_unique<juce::Component>();
    form->setSize(w, h);
    return form;
}
} // namespace

TEST(ExpandableComponentTest, MakesEachFormTheFirstTimeItIsShown)
{
    std::vector<const char*> made;
    // The inner lambda copies name and h, because it runs at the first showing, long after the
    // parameters of maker are gone; made is captured by reference so that the calls land in one
    // list.
    auto maker = [&made](const char* name, int h)
    {
        return ExpandableComponent::FormMaker(
            [&made, name, h]
            {
                made.push_back(name);
                return Form(107, h);
            });
    };
    ExpandableComponent section(maker("minimised", 28), maker("expanded", 464));
    std::vector<juce::Component*> joined;
    // A form is noted only if the section is already its parent, otherwise a null goes into the
    // list. The comparison below thus also proves that the form is added before the callback runs.
    section.SetFormMadeCallback(
        [&](juce::Component& form)
        { joined.push_back(form.getParentComponent() == &section ? &form : nullptr); });
    // Neither construction nor setting the callback makes a form.
    EXPECT_TRUE(made.empty());

    section.Expand(false);
    EXPECT_EQ(made, std::vector<const char*>{"minimised"});
    EXPECT_EQ(section.GetExpanded(), nullptr);
    EXPECT_EQ(section.getHeight(), 28);

    section.Expand(true);
    section.Expand(false);
    section.Expand(true);
    // Four Expand calls ran two makers, once each: a form stays alive while hidden and is shown
    // again.
    EXPECT_EQ(made, (std::vector<const char*>{"minimised", "expanded"}));
    EXPECT_EQ(joined, (std::vector<juce::Component*>{section.GetMinimised(), section.GetExpanded()}));
    EXPECT_EQ(section.getHeight(), 464);
    EXPECT_TRUE(section.GetExpanded()->isVisible());
    EXPECT_FALSE(section.GetMinimised()->isVisible());
}

TEST(ExpandableComponentTest, AHeldSectionWaitsAtTheSizeOfItsClassAndMakesTheFormWhenLetGo)
{
    // A class of its own gives the form a typeid, the key under which FormSizes keeps its size.
    struct Expanded : juce::Component
    {
        Expanded() { setSize(107, 464); }
    };
    // Passed by address to the sections, so it is declared before them and outlives them.
    FormSizes sizes;
    int made = 0;
    // Builds a section whose minimised form is ready and whose expanded form is made on demand;
    // the sections share one size book and one counter.
    const auto section = [&]
    {
        return std::make_unique<ExpandableComponent>(
            Form(107, 28), ExpandableComponent::Form(ExpandableComponent::FormMaker(
                                                         [&made]
                                                         {
                                                             ++made;
                                                             return std::make_unique<Expanded>();
                                                         }),
                                                     &sizes, typeid(Expanded)));
    };

    // No form of the class made yet: a held section makes its own, whose size the book keeps.
    auto first = section();
    first->Hold(true);
    first->Expand(true);
    ASSERT_NE(first->GetExpanded(), nullptr);
    EXPECT_EQ(sizes.Find(typeid(Expanded)), juce::Point<int>(107, 464));

    auto second = section();
    CountingMediator mediator;
    second->RegisterMediator(&mediator);
    second->Hold(true);
    second->Expand(true);
    // Still the one form of the first section: the 464 below comes from the size book, not from a
    // new form.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(second->IsWaiting());
    EXPECT_EQ(second->getHeight(), 464);
    EXPECT_FALSE(second->GetMinimised()->isVisible());

    // Collapsed while waiting, it waits no more; expanded and let go, it makes and shows the form
    // without restacking, as its size stays.
    second->Expand(false);
    EXPECT_FALSE(second->IsWaiting());
    second->Expand(true);
    // Cleared so that the count at the end covers the release alone.
    mediator.count = 0;
    second->Hold(false);
    EXPECT_EQ(made, 2);
    ASSERT_NE(second->GetExpanded(), nullptr);
    EXPECT_TRUE(second->GetExpanded()->isVisible());
    EXPECT_EQ(second->getHeight(), 464);
    EXPECT_EQ(mediator.count, 0);
}

TEST(ExpandableComponentTest, TakesTheShownFormsSizeAndTellsTheMediatorOnce)
{
    ExpandableComponent section(Form(107, 28), Form(107, 464));
    // Construction takes no size from either form; the first Expand does.
    EXPECT_EQ(section.getBounds(), juce::Rectangle<int>());
    // A position other than the origin shows that Expand changes the size and leaves x and y
    // alone. It is set before the mediator is registered and so is not counted.
    section.setTopLeftPosition(0, 40);
    CountingMediator mediator;
    section.RegisterMediator(&mediator);

    section.Expand(true);
    EXPECT_EQ(section.getBounds(), juce::Rectangle<int>(0, 40, 107, 464));
    EXPECT_EQ(mediator.count, 1);
    EXPECT_TRUE(section.GetExpanded()->isVisible());
    EXPECT_FALSE(section.GetMinimised()->isVisible());
    // Both start true, so the check fails unless the call writes false to both. The hidden form
    // must not take clicks meant for the shown one.
    bool clicks = true, childClicks = true;
    section.GetMinimised()->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks || childClicks);

    section.Expand(false);
    EXPECT_EQ(section.getBounds(), juce::Rectangle<int>(0, 40, 107, 28));
    EXPECT_EQ(mediator.count, 2);

    // Hiding the whole section re-stacks the part; the forms keep their visibility.
    section.setVisible(true);
    // Drops whatever the preceding setVisible(true) added.
    mediator.count = 0;
    section.setVisible(false);
    EXPECT_EQ(mediator.count, 1);
    // isVisible reports the component's own flag, not that of its parent, so it stays true inside
    // a hidden section.
    EXPECT_TRUE(section.GetMinimised()->isVisible());

    // Deregistering clears the mediator, whatever pointer is given.
    section.DeregisterMediator(nullptr);
    section.Expand(true);
    // The count stays at 1 while the height below becomes 464: without a mediator the section
    // still resizes itself.
    EXPECT_EQ(mediator.count, 1);
    EXPECT_EQ(section.getHeight(), 464);
}

TEST(StripGapComponentTest, ShadowOrTopRowNeverBoth)
{
    // The first colour is expected on the left edge, the second on the right. The last argument
    // chooses the shadow; without it the top row is drawn in the line colour.
    StripGapComponent shadowed(PluginMixerConstants::kcStripLightLineColour,
                               PluginMixerConstants::kcStripDarkLineColour, true);
    StripGapComponent plain(PluginMixerConstants::kcEmptyStripLineColour,
                            PluginMixerConstants::kcEmptyStripLineColour, false);
    for (auto* gap : {&shadowed, &plain})
        gap->setSize(107, 40);
    // JUCE does not paint what lies behind an opaque component, so this one has to fill its whole
    // area itself.
    EXPECT_TRUE(shadowed.isOpaque());

    const auto withShadow = ComponentImage::Render(shadowed);
    const auto withoutShadow = ComponentImage::Render(plain);

    // At a width of 107 the columns run from 0 to 106. Row 20 is half way down the 40, where the
    // plain background is expected between the edges.
    EXPECT_EQ(withShadow.getPixelAt(0, 20), PluginMixerConstants::kcStripLightLineColour);
    EXPECT_EQ(withShadow.getPixelAt(106, 20), PluginMixerConstants::kcStripDarkLineColour);
    EXPECT_EQ(withShadow.getPixelAt(50, 20), PluginMixerConstants::kcMixerBackgroundColour);
    // The shadow darkens the top of the inside and there is no light top row.
    EXPECT_LT(withShadow.getPixelAt(50, 0).getBrightness(),
              PluginMixerConstants::kcMixerBackgroundColour.getBrightness());

    EXPECT_EQ(withoutShadow.getPixelAt(50, 0), PluginMixerConstants::kcEmptyStripLineColour);
    // Three pixels down the light row has ended and no shadow tints the background.
    EXPECT_EQ(withoutShadow.getPixelAt(50, 3), PluginMixerConstants::kcMixerBackgroundColour);

    StripGapComponent empty(juce::Colours::white, juce::Colours::black, false);
    empty.setSize(0, 0);
    // paint is called by hand on a small image of its own, since a component of size 0 by 0 has no
    // picture to render.
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    juce::Graphics g(image);
    empty.paint(g); // nothing to draw and nothing to crash on
}
