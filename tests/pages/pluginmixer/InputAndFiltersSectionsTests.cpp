// The input and filters sections against the recording comms manager: which
// controls each plug-in kind shows and where, and the saturation meter's life.
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "MeterDataDistributor.h"
#include "PluginKindMappings.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

using namespace StripTest;
using Kind = Vantor::ZelProperties::AssignerRegularity;

namespace
{
// The cross-cast goes from the image-view interface to the juce::Component the same object also
// is. A null view, or one that is no component, comes back as null, which Shown relies on.
juce::Component* AsComponent(Vantor::SwappableAndPositionableImageComponent* view)
{
    return dynamic_cast<juce::Component*>(view);
}

/** Where a view stands, or nothing while it is hidden or not made. */
std::optional<juce::Point<int>> Shown(Vantor::SwappableAndPositionableImageComponent* view)
{
    // Three states end as the same empty result: no view, a view that is no component, and a
    // hidden one. isVisible reads only the component's own flag, so the answer does not depend on
    // a parent or a window being on screen.
    auto* component = AsComponent(view);
    if (component == nullptr || !component->isVisible())
        return std::nullopt;
    return component->getPosition();
}

// Holds what a section needs to live in. Tests declare it before their sections, so that it is
// destroyed after them.
struct Fixture
{
    // Must stay above host: members are made in declaration order and destroyed in reverse, and
    // host is given a reference to this one.
    RecordingCommsManager comms;
    TestStripHost host{comms};
};
} // namespace

TEST(InputSectionTest, EachKindShowsItsControlsAtItsPlaces)
{
    using P = std::optional<juce::Point<int>>;
    // One kind and the place expected for each control. An empty entry means that the control must
    // be hidden or not made at all, since Shown does not tell the two apart.
    struct Case
    {
        int kind;
        P phase, pre, input, mic, impedance, impedanceIn;
    };
    // Kind 89, for example, must show phase at (75, 41) and input at (8, 32) and none of the other
    // four. Of these kinds only 142 places the two impedance controls, and 148 places no control.
    const Case cases[] = {
        {89, juce::Point<int>(75, 41), {}, juce::Point<int>(8, 32), {}, {}, {}},
        {104,
         juce::Point<int>(75, 12),
         juce::Point<int>(75, 66),
         juce::Point<int>(8, 4),
         juce::Point<int>(8, 59),
         {},
         {}},
        {120,
         juce::Point<int>(75, 11),
         juce::Point<int>(75, 79),
         juce::Point<int>(8, 6),
         juce::Point<int>(8, 60),
         {},
         {}},
        {142, juce::Point<int>(63, -1), juce::Point<int>(45, 75), juce::Point<int>(8, 5),
         juce::Point<int>(8, 59), juce::Point<int>(63, 26), juce::Point<int>(71, 75)},
        {151,
         juce::Point<int>(65, 11),
         juce::Point<int>(65, 67),
         juce::Point<int>(8, 5),
         juce::Point<int>(8, 60),
         {},
         {}},
        {148, {}, {}, {}, {}, {}, {}},
        // A kind without a table of its own looks native.
        {105, juce::Point<int>(75, 41), {}, juce::Point<int>(8, 32), {}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A new fixture and section for each kind, so that a control left over from the kind
        // before cannot make a row pass.
        Fixture f;
        ChannelInputExpanded section(kMixer, 0, &f.host);
        section.RegisterChildren();
        // Everything is made valid before the kind arrives, so a control missing below is missing
        // because of its kind and not because of its validity.
        InjectAllValid(f.comms);
        InjectKind(f.comms, 0, c.kind);
        // The section keeps one size whatever the kind, even for 148, where none of the controls
        // shows.
        EXPECT_EQ(section.getBounds(), juce::Rectangle<int>(107, 113));
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::Phase)), c.phase);
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::Pre)), c.pre);
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::Input)), c.input);
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::Mic)), c.mic);
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::Impedance)), c.impedance);
        EXPECT_EQ(Shown(section.GetView(ChannelInputExpanded::ImpedanceIn)), c.impedanceIn);
        // Has to come before the end of the loop body, where the section is destroyed first and
        // the fixture after it.
        section.DeregisterChildren();
    }
}

// The input section treats unknown validity as showable. The filters section does the opposite, as
// its own test below expects, so the two rules must not be merged.
TEST(InputSectionTest, ControlsHideOnlyWhileTheCoreCallsThemInvalid)
{
    Fixture f;
    ChannelInputExpanded section(kMixer, 0, &f.host);
    section.RegisterChildren();
    // No validity known yet: shown.
    InjectKind(f.comms, 0, 104);
    EXPECT_TRUE(section.GetInputTrim()->isVisible());
    // The check comes after both this validity and a change to kind 113, so it holds whether the
    // section hides the control at once or when the next kind is applied.
    f.comms.InjectValidity(Slot(0) + ".InputTrim.OutputValid", 1);
    InjectKind(f.comms, 0, 113);
    EXPECT_FALSE(section.GetInputTrim()->isVisible());
    section.DeregisterChildren();
}

// Kind and slot can arrive in either order and neither is enough alone: the meter must be null
// after the first and there after the second. RegisterChildren is not called in this test, so
// making the meter must not depend on the section's owner having called it.
TEST(InputSectionTest, TheSaturationMeterComesWithKindAndSlotInEitherOrder)
{
    for (bool slotFirst : {false, true})
    {
        SCOPED_TRACE(slotFirst);
        Fixture f;
        ChannelInputExpanded expanded(kMixer, 0, &f.host);
        ChannelInputMinimised minimised(kMixer, 0, &f.host);
        if (slotFirst)
        {
            f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 3);
            EXPECT_EQ(expanded.GetMeter(), nullptr);
            InjectKind(f.comms, 0, 104);
        }
        else
        {
            InjectKind(f.comms, 0, 104);
            EXPECT_EQ(expanded.GetMeter(), nullptr);
            f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 3);
        }
        // The casts give both entries the base type, as a braced list in a range-for needs a
        // single element type.
        for (ChannelInputForm* form :
             {static_cast<ChannelInputForm*>(&expanded), static_cast<ChannelInputForm*>(&minimised)})
        {
            auto* meter = form->GetMeter();
            // An ASSERT leaves the test here, before the lines below would follow a null pointer.
            ASSERT_NE(meter, nullptr);
            EXPECT_EQ(meter->GetMeterGroup(), Vantor::ZelProperties::GMG_VantorHeritageBChannelStripPlugin);
            EXPECT_EQ(meter->GetMeterDataType(), 6);
            EXPECT_EQ(meter->GetSlot(), 3);
            // Exact comparison is fine for these limits, because -24 and 6 have exact float
            // values.
            EXPECT_EQ(meter->m_valueMinimum, -24.0f);
            EXPECT_EQ(meter->m_valueMaximum, 6.0f);
            EXPECT_TRUE(meter->isVisible());
        }
        EXPECT_EQ(expanded.GetMeter()->getBounds(), juce::Rectangle<int>(34, 92, 21, 21));
    }
}

// One meter object serves the section through every kind change: it is retargeted, moved and
// hidden, but not replaced. That is why the pointer taken at the start is still used at the end.
TEST(InputSectionTest, TheMeterFollowsKindChangesAndStaysListeningWhenHidden)
{
    Fixture f;
    ChannelInputExpanded section(kMixer, 0, &f.host);
    InjectKind(f.comms, 0, 104);
    f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 2);
    auto* meter = section.GetMeter();
    ASSERT_NE(meter, nullptr);

    InjectKind(f.comms, 0, 113);
    // The same object as before, now with the group, range and place of kind 113.
    EXPECT_EQ(section.GetMeter(), meter);
    EXPECT_EQ(meter->GetMeterGroup(), Vantor::ZelProperties::GMG_VantorHeritageEChannelStripPlugin);
    EXPECT_EQ(meter->m_valueMinimum, -18.0f);
    EXPECT_EQ(meter->getBounds(), juce::Rectangle<int>(48, 69, 17, 17));
    EXPECT_TRUE(meter->isVisible());

    // Kind 89 has no place for the meter, so it is hidden, yet its group and range still follow
    // the kind.
    InjectKind(f.comms, 0, 89);
    EXPECT_FALSE(meter->isVisible());
    EXPECT_EQ(meter->GetMeterGroup(), Vantor::ZelProperties::GMG_NativeChannelStripPlugin);
    EXPECT_EQ(meter->m_valueMinimum, -24.0f);

    // A negative slot is only stored; the next kind moves the meter to it.
    f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", -1);
    // Slot 2 stays in force although -1 has arrived; the change to kind 142 below is what hands
    // the stored -1 to the meter.
    EXPECT_EQ(meter->GetSlot(), 2);
    InjectKind(f.comms, 0, 142);
    EXPECT_EQ(meter->GetSlot(), -1);
    EXPECT_EQ(meter->GetMeterGroup(), Vantor::ZelProperties::GMG_VantorHeritageGChannelStripPlugin);
}

TEST(InputSectionTest, KindsWithoutMeterArtGetNoMeter)
{
    // Kinds 89 and 120 do have meter groups, 1 and 7 in the mapping test below, so having a group
    // must not be taken as a reason to make a meter.
    for (int kind : {89, 120, 148})
    {
        Fixture f;
        ChannelInputExpanded section(kMixer, 0, &f.host);
        InjectKind(f.comms, 0, kind);
        f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 1);
        EXPECT_EQ(section.GetMeter(), nullptr) << kind;
    }
}

TEST(PluginKindMappingsTest, KindsMapToMeterGroupsAndSaturationRanges)
{
    // Each row is kind, group, lowest and highest value. Kinds 105 and 0 have no group and fall
    // back to the range -24 to 6, while 148 is the one row with an empty range of 0 to 0.
    const std::tuple<int, int, float, float> rows[] = {{89, 1, -24, 6},  {104, 4, -24, 6},  {113, 6, -18, 6},
                                                       {120, 7, -24, 6}, {142, 10, -18, 6}, {151, 11, -18, 6},
                                                       {148, 0, 0, 0},   {105, 0, -24, 6},  {0, 0, -24, 6}};
    for (const auto& [kind, group, low, high] : rows)
    {
        // Groups are compared as numbers, so renumbering the enumeration fails here even where the
        // names still match.
        EXPECT_EQ((int)PluginKindMappings::MeterGroupFor((Kind)kind), group) << kind;
        const auto range = PluginKindMappings::SaturationMeterRangeFor((Kind)kind);
        EXPECT_EQ(range.first, low) << kind;
        EXPECT_EQ(range.second, high) << kind;
    }
}

TEST(FiltersSectionTest, ControlsShowOnlyWhenValidAtTheirKindsPlaces)
{
    Fixture f;
    ChannelFiltersExpanded expanded(kMixer, 0, &f.host);
    ChannelFiltersMinimised minimised(kMixer, 0, &f.host);
    expanded.RegisterChildren();
    minimised.RegisterChildren();

    // Validity unknown: hidden although the kind has artwork.
    InjectKind(f.comms, 0, 104);
    EXPECT_FALSE(expanded.GetHighPass()->isVisible());
    EXPECT_FALSE(minimised.GetFiltersIn()->isVisible());

    InjectAllValid(f.comms);
    // Kind 104 was already in force when the validity came. Going through 113 makes 104 a change
    // of kind again, so its places are applied with the controls now valid.
    InjectKind(f.comms, 0, 113);
    InjectKind(f.comms, 0, 104);
    EXPECT_EQ(expanded.getBounds(), juce::Rectangle<int>(107, 98));
    EXPECT_EQ(minimised.getBounds(), juce::Rectangle<int>(107, 28));
    EXPECT_EQ(Shown(expanded.GetHighPass()), juce::Point<int>(59, 42));
    EXPECT_EQ(Shown(expanded.GetLowPass()), juce::Point<int>(8, 7));
    EXPECT_TRUE(minimised.GetFiltersIn()->isVisible());

    // Both kinds put the high-pass control at one place, which differs from the (59, 42) of kind
    // 104.
    for (int kind : {142, 151})
    {
        InjectKind(f.comms, 0, kind);
        EXPECT_EQ(Shown(expanded.GetHighPass()), juce::Point<int>(63, 40)) << kind;
    }
    // The controls are still valid here, so it is the kind alone that hides them. The background
    // stays, which keeps the section from leaving a gap.
    InjectKind(f.comms, 0, 148);
    EXPECT_FALSE(expanded.GetFiltersIn()->isVisible());
    EXPECT_FALSE(expanded.GetLowPass()->isVisible());
    EXPECT_FALSE(minimised.GetFiltersIn()->isVisible());
    EXPECT_TRUE(expanded.GetBackground()->isVisible());

    expanded.DeregisterChildren();
    minimised.DeregisterChildren();
}
