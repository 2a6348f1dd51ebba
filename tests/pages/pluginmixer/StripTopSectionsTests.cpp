// The forms of a strip's top part: the meter with its overload lamp, both meter
// section forms over the output-meter switch, the counts and the kind, the
// process-order selector's 20 states, the Duvavevu 32C block order, the
// collapsed plug-in list and the nameplate, driven through the recording comms
// manager as the core would.
#include "ChannelMeterExpanded.h"
#include "ChannelMeterMinimised.h"
#include "CollapsedPluginList.h"
#include "ComponentImage.h"
#include "DesktopMouse.h"
#include "Duvavevu32cProcessOrder.h"
#include "MeterWithOverload.h"
#include "NameplateSection.h"
#include "PicturePool.h"
#include "PluginKindMappings.h"
#include "PluginMixerConstants.h"
#include "ProcessOrderSelector.h"
#include "RecordingCommsManager.h"
#include "StripPicture.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestStripHost.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace StripTest;
using namespace Vantor::ZelProperties;

namespace
{
// The order of the members matters here: `host` is built on `comms`, so it is declared after it
// and destroyed before it. Tests create the fixture ahead of the sections and views they examine,
// so those go first and never outlive the comms manager they were given.
struct Fixture
{
    // The body runs once both members exist, so the typefaces are registered after the host is
    // built but before a test creates its first section, which is when text starts to be measured
    // and laid out.
    Fixture() { LoadStripFonts(); }

    RecordingCommsManager comms;
    TestStripHost host{comms};
};

/** Delivers one value (and its overload flag) as the distributor hands it over. */
void Feed(Vantor::ImageMeter& meter, float value, bool overload = false)
{
    // Both channels carry the same level and the same flag, so the outcome doesn't depend on which
    // value index the meter was made for. The values go in first through NewValues, and
    // OnDataChange then makes the meter act on them.
    MeterDataValues data;
    data.m_currentValues = {value, value};
    data.m_hasOverloads = true;
    data.m_overloadValues = {overload, overload};
    // The infinite-hold flags stay off, so a lit lamp can only come from the current overload
    // flag.
    data.m_overloadInfHoldValues = {false, false};
    meter.NewValues(data);
    meter.OnDataChange();
}

// An empty, transparent picture with its frames side by side: 55 frames of 24 by 218 give an image
// 1320 wide and 218 high. The frame tests need only the count and the size, not real artwork.
ImageStackData HorizontalStrip(int frames, int frameWidth, int frameHeight)
{
    return {juce::Image(juce::Image::ARGB, frames * frameWidth, frameHeight, true), frames, false, {}};
}

// For switches shared by the whole mixer, such as the output-meter switch, as opposed to the
// leaves of one slot.
juce::String Mixer(const juce::String& leaf)
{
    return kMixer + "." + leaf;
}

// Tied to strip index 0. Slot adds one, so "Bypass.BoolLedState" becomes
// "DataRoot.PluginMixer.ChannelStripSlot.1.Bypass.BoolLedState".
juce::String SlotLeaf(const juce::String& leaf)
{
    return Slot(0) + "." + leaf;
}

// The counts arrive as two separate messages, input first, so for a moment a section holds the new
// input count beside the old output count. Checks belong after both.
void InjectCounts(RecordingCommsManager& comms, int input, int output)
{
    comms.InjectInt(SlotLeaf("InputMeterConfiguration.NumEnabledValues"), input);
    comms.InjectInt(SlotLeaf("OutputMeterConfiguration.NumEnabledValues"), output);
}

// An empty array still sends a message, one without entries. The list test relies on this to show
// that an empty list from the core leaves the rows alone.
void InjectStrings(RecordingCommsManager& comms, const juce::StringArray& strings)
{
    ZelPropertyStringArray message;
    for (const auto& text : strings)
        message.add_m_value(text.toStdString());
    comms.Inject(SlotLeaf("CollapsedTrackPluginsList.DisplayStringsList"), message);
}
} // namespace

//==============================================================================
TEST(MeterWithOverloadTest, LevelsPickTheFrameRoundedDownAndTheLampFollowsOverloads)
{
    // The expected frames fit a straight scale from -62 to 0 over frames - 1 steps. At 55 frames,
    // -31 is halfway, 0.5 * 54 = 27, and -0.5 gives 53.56, which rounds down to 53. Levels beyond
    // either end stop at the first or last frame, and NaN counts as the bottom.
    Fixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        int frames;
        float value;
        int frame;
    };
    const Case cases[] = {{55, -62.0f, 0}, {55, -80.0f, 0}, {55, -31.0f, 27}, {55, -0.5f, 53},
                          {55, 0.0f, 54},  {55, 3.0f, 54},  {55, nan, 0},     {53, -31.0f, 26},
                          {49, 0.0f, 48},  {29, -31.0f, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.frames) + " frames, " + juce::String(c.value));
        // A new meter for each case keeps the frame left by the previous level from passing for
        // the expected one.
        MeterWithOverload meter(GMG_VantorHeritageBChannelStripPlugin, ChannelStripMeterType_Input, 1,
                                HorizontalStrip(c.frames, 16, 218), 0,
                                juce::Image(juce::Image::ARGB, 16, 10, true), f.comms);
        Feed(meter.GetMeter(), c.value);
        EXPECT_EQ(meter.GetMeter().GetCurrentFrame(), c.frame);
    }

    // The lamp sits flush with the top right corner and lights while overloaded,
    // also while the meter itself is hidden.
    MeterWithOverload meter(GMG_VantorHeritageBChannelStripPlugin, ChannelStripMeterType_Input, 1,
                            HorizontalStrip(55, 24, 218), 0, juce::Image(juce::Image::ARGB, 24, 10, true),
                            f.comms);
    // Pictures are shown at half their pixel size: a frame of 24 by 218 becomes 12 by 109, and the
    // 24 by 10 lamp becomes 12 by 5. The lamp is as wide as the meter here, so flush right still
    // means x = 0.
    EXPECT_EQ(meter.getBounds(), juce::Rectangle<int>(0, 0, 12, 109));
    EXPECT_EQ(meter.GetLamp().getBounds(), juce::Rectangle<int>(0, 0, 12, 5));
    meter.setVisible(false);
    // Off comes between two ons, so the test sees the lamp go out as well as light. isVisible
    // reports a component's own flag and ignores hidden parents, which is why it can be checked
    // while the meter is hidden.
    for (bool overload : {true, false, true})
    {
        Feed(meter.GetMeter(), 1.0f, overload);
        // Hands over the meter's pending change message at once. Without it the lamp would follow
        // only when the message loop next ran, after the check below.
        meter.GetMeter().dispatchPendingMessages();
        EXPECT_EQ(meter.GetLamp().isVisible(), overload);
    }
}

// Flush returns how much was repainted. By the scale of the test above, -20 moves a 55-frame meter
// from frame 0 to 36 (0.677 * 54 = 36.58), which costs one repaint; the same level again picks the
// same frame and must cost none.
TEST(MeterWithOverloadTest, RepeatedLevelsRepaintNothing)
{
    Fixture f;
    Vantor::RepaintScheduler scheduler;
    juce::Component part;
    Vantor::RepaintScheduler::Part place(part);
    part.setSize(100, 200);
    part.setVisible(true);
    // Declared after the scheduler, the part and its place, so the meter is destroyed before the
    // objects it is told to repaint through.
    MeterWithOverload meter(GMG_VantorHeritageBChannelStripPlugin, ChannelStripMeterType_Input, 1,
                            HorizontalStrip(55, 16, 218), 0, juce::Image(), f.comms);
    part.addAndMakeVisible(meter);
    meter.RepaintThrough(&scheduler, &place);

    Feed(meter.GetMeter(), -20.0f);
    EXPECT_EQ(scheduler.Flush(), 1);
    Feed(meter.GetMeter(), -20.0f);
    EXPECT_EQ(scheduler.Flush(), 0);
}

//==============================================================================
TEST(ProcessOrderSelectorTest, EveryStateShowsItsArrowsAndTogglesAndSendsNothingOnReceipt)
{
    Fixture f;
    ChannelMeterExpanded section(kMixer, 0, &f.host);
    // Kind 104 is one of those that give the routing area to the process-order selector; others
    // show the block order or the generic buttons there.
    InjectKind(f.comms, 0, 104);
    auto& selector = section.GetProcessOrder();
    const auto path = SlotLeaf("Routing.EnumValue");

    // The diagram's arrows and toggles, per value: arrows 1-4 shown, toggles on.
    struct Row
    {
        // Entries are 0 or 1. Arrows are indexed from 0 here but named from 1 in the failure
        // messages; toggles are indexed by ProcessOrderSelector::Toggle.
        int arrows[4];
        int toggles[3];
    };
    // Written out by hand rather than taken from ProcessOrderSelector::States(), so a mistake in
    // that table can't confirm itself. Values come in pairs: 2n and 2n + 1 share their arrows and
    // first two toggles and differ only in the third, as with 14 and 15, which show no arrows at
    // all.
    const Row rows[20] = {{{1, 1, 1, 1}, {0, 0, 0}}, {{1, 1, 1, 1}, {0, 0, 1}}, {{1, 1, 1, 1}, {0, 0, 0}},
                          {{1, 1, 1, 1}, {0, 0, 1}}, {{1, 0, 1, 1}, {0, 0, 0}}, {{1, 0, 1, 1}, {0, 0, 1}},
                          {{1, 1, 1, 1}, {0, 0, 0}}, {{1, 1, 1, 1}, {0, 0, 1}}, {{0, 1, 0, 1}, {1, 0, 0}},
                          {{0, 1, 0, 1}, {1, 0, 1}}, {{1, 0, 0, 1}, {0, 1, 0}}, {{1, 0, 0, 1}, {0, 1, 1}},
                          {{1, 0, 0, 1}, {1, 0, 0}}, {{1, 0, 0, 1}, {1, 0, 1}}, {{0, 0, 0, 0}, {1, 1, 0}},
                          {{0, 0, 0, 0}, {1, 1, 1}}, {{0, 1, 1, 1}, {0, 1, 0}}, {{0, 1, 1, 1}, {0, 1, 1}},
                          {{0, 1, 0, 1}, {0, 1, 0}}, {{0, 1, 0, 1}, {0, 1, 1}}};

    // Every order in turn, and then back through them: toggles turn on and off.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 20; ++i)
        {
            // The second pass runs from 19 down to 0, so each toggle is also seen changing in the
            // other direction. At the turn, 19 arrives twice in a row, which must be harmless too.
            const int v = pass == 0 ? i : 19 - i;
            SCOPED_TRACE(v);
            f.comms.InjectInt(path, v);
            // Lets queued button notifications run before the checks. If setting a toggle from the
            // core were mistaken for a click, its message would be in the log by the time the log
            // is checked after the loops.
            TestMessagePump::RunPending();
            EXPECT_EQ(selector.GetValue(), v);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(selector.GetArrow(k).isVisible(), rows[v].arrows[k] != 0) << "arrow " << k + 1;
            for (int t = 0; t < 3; ++t)
                EXPECT_EQ(selector.GetToggle((ProcessOrderSelector::Toggle)t).getToggleState(),
                          rows[v].toggles[t])
                    << "toggle " << t;
        }
    // Covers all 40 values received above. Echoing a received value would send the core its own
    // state back, and the two could then chase each other.
    EXPECT_TRUE(f.comms.SentInts(path).empty());

    // Out of range and unparsable values change nothing; an empty body is value 0.
    f.comms.InjectInt(path, 14);
    for (int bad : {20, -1})
    {
        f.comms.InjectInt(path, bad);
        EXPECT_EQ(selector.GetValue(), 14);
        EXPECT_TRUE(selector.GetToggle(ProcessOrderSelector::Filter).getToggleState());
    }
    // The unparsable body comes while 14 is still held, and the empty one last, since it is the
    // one that does change the value.
    f.comms.InjectBody(path, "\xff\xff");
    EXPECT_EQ(selector.GetValue(), 14);
    f.comms.InjectBody(path, "");
    EXPECT_EQ(selector.GetValue(), 0);
    EXPECT_FALSE(selector.GetToggle(ProcessOrderSelector::Filter).getToggleState());
    EXPECT_TRUE(f.comms.SentInts(path).empty());
}

// Here the expected targets come from States(), so the loops prove that the buttons follow the
// table; the table itself is checked by the literal examples at the end and by the invariants
// test.
TEST(ProcessOrderSelectorTest, ClicksSendTheTargetOfTheCurrentState)
{
    Fixture f;
    ChannelMeterExpanded section(kMixer, 0, &f.host);
    InjectKind(f.comms, 0, 89);
    auto& selector = section.GetProcessOrder();
    const auto path = SlotLeaf("Routing.EnumValue");
    const auto& states = ProcessOrderSelector::States();

    for (int v = 0; v < 20; ++v)
    {
        SCOPED_TRACE(v);
        const auto& state = states[(size_t)v];
        for (int k = 0; k < 4; ++k)
        {
            // The state is injected again before each click, because the click before may have
            // moved the selector on. Clearing the log then leaves only what this click sends.
            f.comms.InjectInt(path, v);
            f.comms.ClearLog();
            // A hidden arrow can't be clicked by a user, so its target in the table has no meaning
            // and is not checked.
            if (!selector.GetArrow(k).isVisible())
                continue;
            // triggerClick only posts a message, so nothing has been sent until the pending
            // messages have run.
            selector.GetArrow(k).triggerClick();
            TestMessagePump::RunPending();
            EXPECT_EQ(f.comms.SentInts(path), std::vector<int>{state.arrowTarget[k]}) << "arrow " << k + 1;
        }
        for (int t = 0; t < 3; ++t)
        {
            f.comms.InjectInt(path, v);
            f.comms.ClearLog();
            selector.GetToggle((ProcessOrderSelector::Toggle)t).triggerClick();
            TestMessagePump::RunPending();
            // The click flips the toggle: the target for the state it leaves it in.
            const int expected = state.toggleTarget[t][state.toggleOn[t] ? 1 : 0];
            EXPECT_EQ(f.comms.SentInts(path), std::vector<int>{expected}) << "toggle " << t;
        }
    }

    // Examples in words: external toggles 6 <-> 7, arrow 2 from 0 goes to 6.
    const std::tuple<int, juce::Button*, int> examples[] = {
        {6, &selector.GetToggle(ProcessOrderSelector::External), 7},
        {7, &selector.GetToggle(ProcessOrderSelector::External), 6},
        {0, &selector.GetArrow(1), 6}};
    for (const auto& [from, button, sent] : examples)
    {
        f.comms.InjectInt(path, from);
        f.comms.ClearLog();
        button->triggerClick();
        TestMessagePump::RunPending();
        EXPECT_EQ(f.comms.SentInts(path), std::vector<int>{sent});
    }
}

// Guards edits of the table. A new or changed row must keep the pairing of even and odd values, or
// an arrow click would silently switch the external toggle as well.
TEST(ProcessOrderSelectorTest, StateTableKeepsItsInvariants)
{
    const auto& states = ProcessOrderSelector::States();
    for (int v = 0; v < 20; ++v)
    {
        SCOPED_TRACE(v);
        const auto& state = states[(size_t)v];
        // A toggle's target for the state it already has is the row's own value.
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(state.toggleTarget[t][state.toggleOn[t] ? 0 : 1], v);
        EXPECT_EQ(state.toggleOn[ProcessOrderSelector::External], v % 2 == 1);
        // Clearing the lowest bit gives the even row of the pair: 7 gives 6, and 6 gives itself.
        // For even values the arrow checks therefore compare a row with itself, and the odd rows
        // are the ones really tested.
        const auto& pair = states[(size_t)(v & ~1)];
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(state.arrowVisible[k], pair.arrowVisible[k]);
            if (state.arrowVisible[k])
            {
                // An arrow keeps the external state. Arrow 2 leads from 0 to 6, so from 1 it must
                // lead to 7.
                EXPECT_EQ(state.arrowTarget[k], pair.arrowTarget[k] + v % 2);
            }
        }
    }
}

//==============================================================================
TEST(BlockOrderTest, RoutingValuesOrderTheBlocks)
{
    Fixture f;
    VantorOrvoVmPath slot(Slot(0));
    Duvavevu32cProcessOrder view(slot, f.comms);
    const auto path = SlotLeaf("DuvavevuRouting.EnumValue");
    EXPECT_EQ(view.getBounds().getWidth(), 75);
    EXPECT_EQ(view.getBounds().getHeight(), 106);

    // GetSlotOf answers where a block stands; this turns it round into which block stands at each
    // place. With blocks 0, 1 and 2 in slots 1, 2 and 0, the result is {2, 0, 1}.
    auto topToBottom = [&]
    {
        std::vector<int> blocks(3);
        for (int b = 0; b < 3; ++b)
            blocks[(size_t)view.GetContainer().GetSlotOf(b)] = b;
        return blocks;
    };
    // Values 0 to 5 cover the six possible orders of three blocks. The sequence matters: 6 and -1
    // are out of range and come right after 3, so they are expected to leave the order of 3
    // standing.
    const std::pair<int, std::vector<int>> cases[] = {{4, {2, 1, 0}}, {0, {0, 1, 2}},  {3, {2, 0, 1}},
                                                      {6, {2, 0, 1}}, {-1, {2, 0, 1}}, {5, {1, 2, 0}},
                                                      {1, {0, 2, 1}}, {2, {1, 0, 2}}};
    for (const auto& [value, order] : cases)
    {
        f.comms.InjectInt(path, value);
        EXPECT_EQ(topToBottom(), order) << value;
    }
    // An empty body counts as 0. The last case left {1, 0, 2}, so the return to the first order is
    // a visible change.
    f.comms.InjectBody(path, "");
    EXPECT_EQ(topToBottom(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(f.comms.SentInts(path).empty());
}

TEST(BlockOrderTest, ADragSendsTheOrderAndDropsTheBlocksPressWhileAClickPressesOnRelease)
{
    Fixture f;
    VantorOrvoVmPath slot(Slot(0));
    Duvavevu32cProcessOrder view(slot, f.comms);
    view.RegisterChildren();
    // Must follow RegisterChildren: the helper walks the paths subscribed so far, and controls
    // that haven't registered yet would be missed and stay invalid.
    InjectAllValid(f.comms);
    const auto path = SlotLeaf("DuvavevuRouting.EnumValue");
    DesktopMouse mouse(view);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);

    // A click on the compressor: nothing on press, its press on release.
    auto& comp = view.GetBlock(Duvavevu32cProcessOrder::Comp);
    // The pointer first moves over the block with no button held, then presses, then lets go, as a
    // real click would arrive.
    mouse.Send(mouse.Centre(comp), {});
    mouse.Send(mouse.Centre(comp), left);
    EXPECT_TRUE(f.comms.Commands().isEmpty());
    mouse.Send(mouse.Centre(comp), {});
    // Both halves of the press go out together on release, and in this order. Until then the view
    // can't tell a click from the start of a drag, so sending on the way down would operate the
    // block whenever it is moved.
    juce::StringArray press;
    press.add(SlotLeaf("CompIn.SendPrePress"));
    press.add(SlotLeaf("CompIn.SendPressRelease"));
    EXPECT_EQ(f.comms.Commands(), press);
    EXPECT_TRUE(f.comms.SentInts(path).empty());

    // Dragging the EQ block to the top of gate-comp-EQ sends 3 and no press.
    f.comms.ClearLog();
    auto& eq = view.GetBlock(Duvavevu32cProcessOrder::Eq);
    const auto from = mouse.Centre(eq);
    mouse.Send(from, {});
    mouse.Send(from, left);
    // No routing was injected, so the blocks stand in their first order with the EQ at the bottom.
    // In a view 106 high, 70 pixels is about two of the three places, which carries it to the top:
    // {2, 0, 1}, value 3.
    mouse.Send(from.translated(0.0f, -70.0f), left);
    TestMessagePump::RunPending();
    // Checked while the button is still held: the new order is sent during the drag, not on
    // release. The release that follows must add no press.
    EXPECT_EQ(f.comms.SentInts(path), std::vector<int>{3});
    mouse.Send(from.translated(0.0f, -70.0f), {});
    TestMessagePump::RunPending();
    EXPECT_TRUE(f.comms.Commands().isEmpty());
    view.DeregisterChildren();
}

//==============================================================================
namespace
{
/** Both meter forms of one strip, built and registered as the top part does. */
struct MeterSections : Fixture
{
    // Runs after the base and both sections are built, so registration finds the comms manager and
    // the host ready.
    MeterSections()
    {
        for (auto* section : Sections())
        {
            section->RegisterChildren();
            section->setVisible(true);
        }
    }
    // The body runs before the members are destroyed, so the sections are still whole when they
    // deregister, and the comms manager in the base is still there to deregister from.
    ~MeterSections()
    {
        for (auto* section : Sections())
            section->DeregisterChildren();
    }
    std::vector<ChannelStripSection*> Sections() { return {&minimised, &expanded}; }
    // Same order as Sections(), minimised first. A test that stores meters by position relies on
    // this order staying fixed.
    std::vector<StripMeterSet*> Sets() { return {&minimised.GetMeters(), &expanded.GetMeters()}; }

    ChannelMeterMinimised minimised{kMixer, 0, &host};
    ChannelMeterExpanded expanded{kMixer, 0, &host};
};
} // namespace

// The count of the side on show decides between the pair and the mono meter: 2 gives the pair, and
// 1 or even 0 gives mono. Each case runs in both forms, which must agree.
TEST(StripMeterSectionsTest, VisibleMetersFollowTheOutputSwitchAndTheCounts)
{
    struct Case
    {
        bool showOutput;
        int input, output;
        bool stereo;
        int pairType, monoType;
    };
    // Types are written as numbers, 0 for input and 2 for output. The meter on show has the type
    // of the switched side; the hidden one may differ. With the output shown and counts 2/1, the
    // mono meter on show has 2 while the hidden pair has 0.
    const Case cases[] = {
        {false, 2, 2, true, 0, 2}, {false, 1, 2, false, 2, 0}, {true, 2, 2, true, 2, 2},
        {true, 1, 1, false, 2, 2}, {true, 2, 1, false, 0, 2},  {false, 2, 1, true, 0, 2},
        {true, 1, 2, true, 2, 0},  {false, 0, 2, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.showOutput ? "output " : "input ") + juce::String(c.input) + "/" +
                     juce::String(c.output));
        MeterSections f;
        InjectKind(f.comms, 0, 113);
        f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 5);
        f.comms.InjectBool(Mixer("ShowChannelStripOutputMeters.BoolLedState"), c.showOutput);
        // Kind, meter slot and switch are known by now, yet no meter may exist: the channel counts
        // are the last thing needed before any is made.
        for (auto* set : f.Sets())
            EXPECT_FALSE(set->HasMeters());
        InjectCounts(f.comms, c.input, c.output);
        for (auto* set : f.Sets())
        {
            // An assertion that ends the test, since the meters are dereferenced just below.
            ASSERT_TRUE(set->HasMeters());
            for (auto which : {StripMeterSet::Left, StripMeterSet::Right, StripMeterSet::Mono})
            {
                auto& meter = *set->GetMeter(which);
                const bool mono = which == StripMeterSet::Mono;
                // Reads as an exclusive or. In stereo the left and right meters show (false !=
                // true) and the mono one doesn't; in mono it is the other way round.
                EXPECT_EQ(meter.isVisible(), mono != c.stereo) << which;
                EXPECT_EQ(meter.GetGroup(), GMG_VantorHeritageEChannelStripPlugin);
                EXPECT_EQ((int)meter.GetType(), mono ? c.monoType : c.pairType) << which;
                EXPECT_EQ(meter.GetSlot(), 5);
                EXPECT_EQ(meter.GetMeter().GetMeterDataType(), (int)meter.GetType());
                // The mono meter reads the first value, as the left one does; only the right meter
                // reads the second.
                EXPECT_EQ(meter.GetValueIndex(), which == StripMeterSet::Right ? 1 : 0);
            }
        }
    }
}

// Changes of switch, slot and kind must reuse the meters already made. The left meters are
// remembered by address and compared after everything has changed, so a rebuild would be noticed
// even if the new meter had the right settings.
TEST(StripMeterSectionsTest, MetersAreMadeOnceThenRetargetedByFlagSlotAndKind)
{
    MeterSections f;
    InjectKind(f.comms, 0, 104);
    f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 2);
    InjectCounts(f.comms, 1, 2);
    std::vector<MeterWithOverload*> made;
    for (auto* set : f.Sets())
    {
        made.push_back(set->GetMeter(StripMeterSet::Left));
        EXPECT_TRUE(set->GetMeter(StripMeterSet::Mono)->isVisible());
        EXPECT_EQ(set->GetMeter(StripMeterSet::Mono)->GetType(), ChannelStripMeterType_Input);
    }

    // Input count 1, then the output (2 channels) shown: the stereo pair on output data.
    f.comms.InjectBool(Mixer("ShowChannelStripOutputMeters.BoolLedState"), true);
    f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 7);
    InjectKind(f.comms, 0, 151);
    InjectCounts(f.comms, 1, 2);
    for (size_t i = 0; i < made.size(); ++i)
    {
        auto* set = f.Sets()[i];
        EXPECT_EQ(set->GetMeter(StripMeterSet::Left), made[i]);
        auto& left = *set->GetMeter(StripMeterSet::Left);
        EXPECT_TRUE(left.isVisible());
        EXPECT_FALSE(set->GetMeter(StripMeterSet::Mono)->isVisible());
        EXPECT_EQ(left.GetType(), ChannelStripMeterType_Output);
        EXPECT_EQ(left.GetSlot(), 7);
        EXPECT_EQ(left.GetGroup(), GMG_Duvavevu32CChannelStripPlugin);
        EXPECT_EQ(left.GetMeter().GetMeterGroup(), GMG_Duvavevu32CChannelStripPlugin);
    }

    // No plug-in: every meter hidden.
    InjectKind(f.comms, 0, 0);
    for (auto* set : f.Sets())
        for (auto which : {StripMeterSet::Left, StripMeterSet::Right, StripMeterSet::Mono})
            EXPECT_FALSE(set->GetMeter(which)->isVisible());
}

TEST(StripMeterSectionsTest, MetersAndCoversStandWhereTheKindPutsThem)
{
    struct Case
    {
        int kind;
        int frames;
        // Indexed by the meter enum: left, right, mono.
        juce::Point<int> expanded[3];
    };
    const Case cases[] = {{89, 55, {{4, 2}, {13, 2}, {7, 2}}},
                          {120, 49, {{4, 2}, {15, 2}, {8, 2}}},
                          {142, 55, {{4, 2}, {13, 2}, {7, 2}}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        MeterSections f;
        InjectKind(f.comms, 0, c.kind);
        f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 1);
        InjectCounts(f.comms, 2, 2);
        auto& expanded = f.expanded.GetMeters();
        auto& minimised = f.minimised.GetMeters();
        // In the minimised form the meters lie flat, so the pair differs in y and the positions
        // are the same for the kinds tested; in the expanded form they stand upright and the pair
        // differs in x, by an amount that depends on the kind.
        const juce::Point<int> row[3] = {{50, 4}, {50, 15}, {50, 8}};
        for (auto which : {StripMeterSet::Left, StripMeterSet::Right, StripMeterSet::Mono})
        {
            EXPECT_EQ(expanded.GetMeter(which)->getPosition(), c.expanded[which]) << which;
            EXPECT_EQ(expanded.GetCover(which)->getPosition(), c.expanded[which]) << which;
            EXPECT_EQ(minimised.GetMeter(which)->getPosition(), row[which]) << which;
            EXPECT_EQ(minimised.GetCover(which)->getPosition(), row[which]) << which;
        }
        EXPECT_EQ(expanded.GetMeter(StripMeterSet::Mono)->getBounds().getWidth(), 12);
        EXPECT_EQ(expanded.GetMeter(StripMeterSet::Left)->getBounds().getHeight(), 109);
        EXPECT_EQ(minimised.GetMeter(StripMeterSet::Left)->getBounds().getWidth(), 54);
        EXPECT_EQ(minimised.GetMeter(StripMeterSet::Mono)->getBounds().getHeight(), 10);
        // Full scale lights the last frame of the kind's strip.
        auto& meter = expanded.GetMeter(StripMeterSet::Left)->GetMeter();
        // Level 0 is the top of the scale, so it reveals the frame count of the picture the kind
        // chose: 54 for a strip of 55, 48 for one of 49.
        Feed(meter, 0.0f);
        EXPECT_EQ(meter.GetCurrentFrame(), c.frames - 1);
    }
}

// Kind 148 still gets its meters and covers, so code that walks them needs no special case; they
// just belong to no meter group. The middle pixel of the 50 wide picture is enough to recognise
// the placeholder.
TEST(StripMeterSectionsTest, TheStubKindHasNoMeterGroupAndItsPicturesArePlaceholders)
{
    MeterSections f;
    InjectKind(f.comms, 0, 148);
    f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 1);
    InjectCounts(f.comms, 2, 2);
    for (auto* set : f.Sets())
    {
        ASSERT_TRUE(set->HasMeters());
        EXPECT_EQ(set->GetMeter(StripMeterSet::Left)->GetGroup(), GMG_Unknown);
        const auto& image = set->GetCover(StripMeterSet::Left)->getImage();
        EXPECT_EQ(image.getWidth(), 50);
        EXPECT_EQ(image.getPixelAt(25, 25), juce::Colours::pink);
    }
}

TEST(StripMeterSectionsTest, TrackNumbersBelowOneOrAboveThreeDigitsLeaveTheDigits)
{
    MeterSections f;
    InjectKind(f.comms, 0, 104);
    const auto path = SlotLeaf("HostTrackIndex.IntValue");
    // The sequence matters, because a rejected number leaves the one before. 0 is sent twice:
    // first when nothing has been set and 0 is shown, then after 42, which stays. 999 is the
    // largest number that three digits can show, and 1000 the first that is refused.
    const std::pair<int, int> cases[] = {{0, 0}, {42, 42}, {0, 42}, {-3, 42}, {1000, 42}, {999, 999}};
    for (const auto& [sent, shown] : cases)
    {
        f.comms.InjectInt(path, sent);
        EXPECT_EQ(f.minimised.GetDigits().GetNumber(), shown) << sent;
        EXPECT_EQ(f.expanded.GetDigits().GetNumber(), shown) << sent;
    }
    // An empty body means 0 here as well, and since 0 is no track number it is ignored, unlike an
    // empty routing body, which selects order 0.
    f.comms.InjectBody(path, "");
    EXPECT_EQ(f.expanded.GetDigits().GetNumber(), 999);
    // A new kind's digits keep the number.
    InjectKind(f.comms, 0, 142);
    EXPECT_EQ(f.expanded.GetDigits().GetDigit(0)->GetCurrentDigit(), 9);
    EXPECT_EQ(f.minimised.GetDigits().getBounds(), juce::Rectangle<int>(8, 6, 35, 16));
    EXPECT_EQ(f.expanded.GetDigits().getBounds().getCentre(),
              juce::Point<int>(53, 126) + juce::Point<int>(0, 0));
}

TEST(StripMeterSectionsTest, TheDigitsAndBlockOrderPicturesAreDecodedOnlyWhenDrawn)
{
    // Pictures kept since earlier strips went would come decoded.
    Vantor::KeptPictures::Clear();
    MeterSections f;
    // Kind 151 is needed for both halves of the test: it shows the block order, and its digits use
    // the picture listed below.
    InjectKind(f.comms, 0, 151);
    f.comms.InjectInt(SlotLeaf("HostTrackIndex.IntValue"), 42);
    ASSERT_TRUE(f.expanded.GetBlockOrder().isVisible());

    // The pictures the forms hold: each data is one shared picture while a strip lives.
    const std::pair<const char*, int> data[] = {
        {BinaryData::Strip_Digits_151_png, BinaryData::Strip_Digits_151_pngSize},
        {BinaryData::Strip_BlockOrderBg_png, BinaryData::Strip_BlockOrderBg_pngSize},
        {BinaryData::Strip_GateBlock_png, BinaryData::Strip_GateBlock_pngSize},
        {BinaryData::Strip_CompBlock_png, BinaryData::Strip_CompBlock_pngSize},
        {BinaryData::Strip_EqBlock_png, BinaryData::Strip_EqBlock_pngSize}};
    // Fetched after the sections were built, so FromPng hands back the very pictures they hold,
    // and the decode counts are those of the strip. Fetching alone must not decode, or the zero
    // check would fail.
    std::vector<juce::Image> pictures;
    for (const auto& [png, size] : data)
        pictures.push_back(StripPicture::FromPng(png, size));

    for (const auto& picture : pictures)
        EXPECT_EQ(StripPicture::Decodes(picture), 0) << picture.getWidth() << "x" << picture.getHeight();

    // Drawing is what triggers the decoding. The digits appear in both forms, the block order in
    // the expanded one.
    ComponentImage::Render(f.minimised);
    ComponentImage::Render(f.expanded);
    for (const auto& picture : pictures)
        EXPECT_GE(StripPicture::Decodes(picture), 1) << picture.getWidth() << "x" << picture.getHeight();
}

TEST(ExpandedMeterSectionTest, TheRoutingAreaFollowsKindAndPluginListSwitches)
{
    using Mode = ChannelMeterExpanded::RoutingMode;
    struct Case
    {
        int kind;
        bool lists, collapsed;
        Mode mode;
    };
    // The plug-in list takes over the routing area only when lists are shown and plug-ins are
    // collapsed. Either switch alone leaves the choice to the kind: 104 with lists on keeps the
    // process order, 151 with collapsed on keeps the block order. Kind 0, no plug-in, falls back
    // to the process order.
    const Case cases[] = {
        {89, false, false, Mode::ProcessOrder},  {104, true, false, Mode::ProcessOrder},
        {148, false, false, Mode::ProcessOrder}, {0, false, false, Mode::ProcessOrder},
        {151, false, true, Mode::BlockOrder},    {120, false, false, Mode::Generic},
        {120, true, true, Mode::None},           {151, true, true, Mode::None},
        {113, true, true, Mode::None},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.kind) + (c.lists ? " lists" : "") + (c.collapsed ? " collapsed" : ""));
        Fixture f;
        ChannelMeterExpanded section(kMixer, 0, &f.host);
        InjectKind(f.comms, 0, c.kind);
        f.comms.InjectBool(Mixer("PluginMixerShowPluginLists.BoolLedState"), c.lists);
        f.comms.InjectBool(Mixer("PluginsAreCollapsed.BoolLedState"), c.collapsed);
        EXPECT_EQ(section.GetRoutingMode(), c.mode);
        // The mode and the four components are checked together, so exactly one of them shows in
        // each case.
        EXPECT_EQ(section.GetProcessOrder().isVisible(), c.mode == Mode::ProcessOrder);
        EXPECT_EQ(section.GetBlockOrder().isVisible(), c.mode == Mode::BlockOrder);
        EXPECT_EQ(section.GetGenericArea().isVisible(), c.mode == Mode::Generic);
        EXPECT_EQ(section.GetPluginList().isVisible(), c.mode == Mode::None);
    }
}

TEST(ExpandedMeterSectionTest, LegendsAreShortenedToElevenCharacters)
{
    Fixture f;
    ChannelMeterExpanded section(kMixer, 0, &f.host);
    InjectKind(f.comms, 0, 120);
    EXPECT_EQ(section.GetMultiPurposeButton(2).getButtonText(), "Q Access 3");
    // One section receives these in turn. Only the first legend of a message is used, so "x" never
    // shows, and an empty list keeps the "Width+" of the message before.
    const std::pair<juce::StringArray, juce::String> cases[] = {{{"Drive"}, "Drive"},
                                                                {{"Width+", "x"}, "Width+"},
                                                                {{}, "Width+"},
                                                                {{"Saturation Plus"}, "SaturationP"}};
    for (const auto& [legends, shown] : cases)
    {
        ZelPropertyStringArray message;
        for (const auto& text : legends)
            message.add_m_value(text.toStdString());
        // Leaves count from 1 and buttons from 0, so switch 4 is button 3.
        f.comms.Inject(SlotLeaf("MultiPurposeSwitch4.FunctionLegends"), message);
        const auto text = section.GetMultiPurposeButton(3).getButtonText();
        // The long legend is checked by its length, the others by their exact text.
        EXPECT_LE(text.length(), 11);
        if (shown != "SaturationP")
        {
            EXPECT_EQ(text, shown);
        }
    }
    // A legend for one switch leaves its neighbours with their default text.
    EXPECT_EQ(section.GetMultiPurposeButton(2).getButtonText(), "Q Access 3");
    EXPECT_EQ(section.GetMultiPurposeButton(0).getBounds(), juce::Rectangle<int>(0, 0, 74, 13));
    EXPECT_EQ(section.GetMultiPurposeButton(5).getY(), 93);
}

//==============================================================================
TEST(CollapsedPluginListTest, RowsFollowTheCoreAndAreRebuiltOnlyOnChange)
{
    Fixture f;
    CollapsedPluginList list(VantorOrvoVmPath(Slot(0)), f.comms, juce::Font(12.0f));
    list.setBounds(25, 4, 78, 106);
    const auto leaf = [](const juce::String& name) { return SlotLeaf("CollapsedTrackPluginsList." + name); };

    // Rows are built as soon as the names arrive, but the content stays hidden until the core
    // declares the list valid.
    InjectStrings(f.comms, {"Heritage B", "Heritage E", "Generic Strip"});
    ASSERT_EQ(list.GetNumRows(), 3);
    EXPECT_FALSE(list.GetContent().isVisible());
    f.comms.InjectValidity(leaf("OutputValid"), 2);
    EXPECT_TRUE(list.GetContent().isVisible());

    // The same strings keep the rows; an empty list keeps them too.
    auto* first = list.GetRow(0);
    InjectStrings(f.comms, {"Heritage B", "Heritage E", "Generic Strip"});
    InjectStrings(f.comms, {});
    EXPECT_EQ(list.GetRow(0), first);
    EXPECT_EQ(list.GetNumRows(), 3);
    // Few rows: full width less 2, no scroll bar allowance.
    EXPECT_EQ(first->getWidth(), 76);
    EXPECT_EQ(first->getHeight(), 21);

    // Visible, primary and selected indexes; beyond the rows only existing rows change.
    f.comms.InjectInt(leaf("VisibleIndexValue"), 1);
    f.comms.InjectInt(leaf("TrackPrimaryIndex.IntValue"), 0);
    EXPECT_TRUE(list.GetRow(1)->GetName().getToggleState());
    EXPECT_TRUE(list.GetRow(0)->GetDot().getToggleState());
    // A negative index is ignored and row 1 stays current, while 7, beyond the three rows, is
    // accepted and leaves no row current. Neither may scroll the list.
    f.comms.InjectInt(leaf("VisibleIndexValue"), -1);
    EXPECT_TRUE(list.GetRow(1)->GetName().getToggleState());
    f.comms.InjectInt(leaf("VisibleIndexValue"), 7);
    f.comms.InjectInt(leaf("TrackPrimaryIndex.IntValue"), 9);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(list.GetRow(i)->GetName().getToggleState());
        EXPECT_FALSE(list.GetRow(i)->GetDot().getToggleState());
    }
    EXPECT_EQ(list.getViewPositionY(), 0);

    // Colour of the current row's name: the current-item colour without a selection.
    const auto onColour = [&] { return list.GetLook().findColour(juce::TextButton::textColourOnId); };
    EXPECT_EQ(onColour(), PluginMixerConstants::PluginListCurrentItemColour);
    f.comms.InjectInt(leaf("SelectedIndexValue"), 2);
    EXPECT_EQ(onColour(), PluginMixerConstants::VantorOrvoLinkTextColour);

    // Clicks only send: the selected row's name sends nothing, the primary dot sends -1.
    f.comms.InjectInt(leaf("TrackPrimaryIndex.IntValue"), 0);
    f.comms.ClearLog();
    list.GetRow(2)->GetName().triggerClick();
    list.GetRow(1)->GetName().triggerClick();
    list.GetRow(0)->GetDot().triggerClick();
    list.GetRow(1)->GetDot().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(f.comms.SentInts(leaf("SelectedIndexValue")), std::vector<int>{1});
    EXPECT_EQ(f.comms.SentInts(leaf("TrackPrimaryIndex.IntValue")), (std::vector<int>{-1, 1}));
    // The dot of row 0 is still on although its click asked for -1: the display changes when the
    // core answers, not when the user clicks.
    EXPECT_TRUE(list.GetRow(0)->GetDot().getToggleState());
}

TEST(CollapsedPluginListTest, AnIndexOutOfViewScrollsInWithAMargin)
{
    Fixture f;
    CollapsedPluginList list(VantorOrvoVmPath(Slot(0)), f.comms, juce::Font(12.0f));
    list.setBounds(25, 4, 78, 106);
    juce::StringArray names;
    for (int i = 0; i < 12; ++i)
        names.add("Plug-in " + juce::String(i));
    InjectStrings(f.comms, names);
    const auto visible = SlotLeaf("CollapsedTrackPluginsList.VisibleIndexValue");
    // Narrower by the scroll bar.
    EXPECT_EQ(list.GetRow(0)->getWidth(), 78 - 5 - 2);

    struct Case
    {
        int index, viewY;
    };
    // Row 8 spans 168-189: scrolled so that it ends 10 above the bottom; row 7 (147-168)
    // is inside the margins then; row 1 (21-42) scrolls to 10 above its top.
    const Case cases[] = {{8, 189 - 106 + 10}, {7, 189 - 106 + 10}, {1, 11}, {0, 0}, {11, 252 - 106}};
    // Each case starts from the view the last one left. The margin gives way at the ends: row 0
    // would ask for -10 and gets 0, and row 11 would ask for 252 + 10 - 106 = 156 and gets 146,
    // the furthest the list can scroll.
    for (const auto& c : cases)
    {
        f.comms.InjectInt(visible, c.index);
        EXPECT_EQ(list.getViewPositionY(), c.viewY) << c.index;
    }
}

//==============================================================================
TEST(NameplateTest, ShowsTheNameOnTheKindsPicture)
{
    Fixture f;
    NameplateSection native(kMixer, 0, &f.host);
    NameplateSection other(kMixer, 1, &f.host);
    native.RegisterChildren();
    other.RegisterChildren();
    InjectAllValid(f.comms);
    EXPECT_EQ(native.getBounds(), juce::Rectangle<int>(0, 0, 107, 28));
    EXPECT_EQ(native.GetNameLabel().getBounds(), juce::Rectangle<int>(5, 6, 97, 16));

    InjectKind(f.comms, 0, 89);
    InjectKind(f.comms, 1, 105);
    // Comparing juce::Image objects compares the pixel data they share, not how they look. Equal
    // means that kinds 89 and 105 really use one picture rather than two alike.
    EXPECT_EQ(other.GetBackground()->getImage(), native.GetBackground()->getImage());
    InjectKind(f.comms, 1, 151);
    EXPECT_NE(other.GetBackground()->getImage(), native.GetBackground()->getImage());

    f.comms.InjectValidity(Slot(0) + ".PluginName.OutputValid", 2);
    f.comms.InjectString(Slot(0) + ".PluginName.StringDisplay", "An Extremely Long Channel Strip Name");
    const auto shown = native.GetNameLabel().getText();
    EXPECT_TRUE(native.GetNameLabel().isVisible());
    // The full name has 36 characters. How many survive depends on the font, so the test asks only
    // that some were dropped and that the rest fits the label's 97 pixels.
    EXPECT_LT(shown.length(), 36);
    EXPECT_LE(native.GetNameLabel().getFont().getStringWidthFloat(shown), 97.0f);
    native.DeregisterChildren();
    other.DeregisterChildren();
}

//==============================================================================
// The one test that waits for the desktop's animator: its clock cannot be injected.
TEST(StripMeterBypassTest, BypassFadesSettleAndTheOutputSwitchWhileBypassedShowsNoLiveMeter)
{
    MeterSections f;
    InjectKind(f.comms, 0, 104);
    f.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 1);
    // Two input channels and one output channel, so turning the output switch also changes from
    // the pair to the mono meter.
    InjectCounts(f.comms, 2, 1);
    const auto bypass = SlotLeaf("Bypass.BoolLedState");
    const auto showOutput = Mixer("ShowChannelStripOutputMeters.BoolLedState");
    // Runs the message loop in real time, long enough for a fade to finish.
    auto settle = [] { TestMessagePump::RunFor(700); };

    auto expectState = [&](bool bypassed, bool stereo, const char* when)
    {
        SCOPED_TRACE(when);
        for (auto* set : f.Sets())
            for (auto which : {StripMeterSet::Left, StripMeterSet::Right, StripMeterSet::Mono})
            {
                // True for the meters and covers that belong to the current layout: left and right
                // in stereo, mono otherwise. Of these either the cover or the live meter shows,
                // and the rest show neither.
                const bool ofConfiguration = (which == StripMeterSet::Mono) != stereo;
                auto* cover = set->GetCover(which);
                auto* meter = set->GetMeter(which);
                EXPECT_EQ(cover->isVisible(), bypassed && ofConfiguration) << which;
                EXPECT_EQ(meter->isVisible(), !bypassed && ofConfiguration) << which;
                // Opacity is checked only on what is visible, as a hidden component may keep
                // whatever value its fade ended on.
                if (cover->isVisible())
                {
                    EXPECT_EQ(cover->getAlpha(), 1.0f);
                }
                if (meter->isVisible())
                {
                    EXPECT_EQ(meter->getAlpha(), 1.0f);
                }
            }
        const float digits = bypassed ? 0.5f : 1.0f;
        // A tolerance is needed because JUCE keeps a component's opacity in 8 bits, which can't
        // hold 0.5 exactly.
        EXPECT_NEAR(f.minimised.GetDigits().getAlpha(), digits, 0.01f);
        EXPECT_NEAR(f.expanded.GetDigits().getAlpha(), digits, 0.01f);
        EXPECT_NEAR(f.expanded.GetProcessOrder().getAlpha(), digits, 0.01f);
    };

    settle();
    expectState(false, true, "active");
    f.comms.InjectBool(bypass, true);
    settle();
    expectState(true, true, "bypassed");

    // The output (one channel) while bypassed: the mono cover at once, no live meter.
    f.comms.InjectBool(showOutput, true);
    expectState(true, false, "output shown while bypassed");
    settle();
    expectState(true, false, "output shown while bypassed, later");

    // Bypass off and on again within a fade: it ends bypassed.
    f.comms.InjectBool(bypass, false);
    TestMessagePump::RunFor(50);
    f.comms.InjectBool(bypass, true);
    settle();
    expectState(true, false, "toggled twice");
    f.comms.InjectBool(bypass, false);
    settle();
    expectState(false, false, "active again");

    // Sections deleted in the middle of a fade leave nothing behind.
    {
        // A second strip with its own comms manager. It is destroyed 100 ms after bypass went on,
        // and the wait after the block keeps the animator running, so a fade that still pointed at
        // a deleted component would be hit.
        MeterSections g;
        InjectKind(g.comms, 0, 113);
        g.comms.InjectInt(SlotLeaf("MeterDataSlot.IntValue"), 1);
        InjectCounts(g.comms, 2, 2);
        g.comms.InjectBool(bypass, true);
        TestMessagePump::RunFor(100);
    }
    settle();
}
