// The dynamics and EQ sections against the recording comms manager: layouts by
// kind, the gain-reduction meters' life and validity, the Duvavevu 32C extras,
// the Heritage E colour selector and the Heritage G /3 artwork.
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelStripDynamicsMeter.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace StripTest;
using Kind = Vantor::ZelProperties::AssignerRegularity;

namespace
{
// Member order matters: the host takes a reference to comms, so comms is built first and destroyed
// last. The tests declare their sections after the fixture, so a section is gone before the host
// it points to.
struct Fixture
{
    Fixture() { LoadStripFonts(); }
    RecordingCommsManager comms;
    TestStripHost host{comms};
};

// The view interface is cast across to juce::Component to reach its visibility. A null view, or
// one that is no component, counts as not shown. isVisible reads the component's own flag, so no
// window or visible parent is needed.
bool IsShown(Vantor::SwappableAndPositionableImageComponent* view)
{
    auto* component = dynamic_cast<juce::Component*>(view);
    return component != nullptr && component->isVisible();
}
} // namespace

TEST(DynamicsMeterMappingTest, GainChangesMapOntoTheBreakpointFrames)
{
    // Each table gives the frames reached at 0, -3, -6, -10, -14 and -20, with straight lines
    // between them. In the expanded table -8 lies halfway from -6 to -10, so it gives 20 + 10 / 2
    // = 25.
    const std::array<float, 6> expanded{0, 10, 20, 30, 40, 50}, minimised{0, 3, 6, 9, 12, 15};
    const std::pair<float, int> expandedRows[] = {{2.0f, 0},    {0.0f, 0},    {-0.0f, 0},   {-1.0f, 3},
                                                  {-1.5f, 5},   {-3.0f, 10},  {-4.5f, 15},  {-6.0f, 20},
                                                  {-8.0f, 25},  {-10.0f, 30}, {-12.0f, 35}, {-14.0f, 40},
                                                  {-17.0f, 45}, {-20.0f, 50}, {-35.0f, 50}};
    for (const auto& [value, frame] : expandedRows)
        EXPECT_EQ(ChannelStripDynamicsMeter::FrameFor(value, expanded), frame) << value;
    // The shorter strip makes the rounding visible: a fraction is dropped. At -4.5 the position is
    // 3 + 1.5 = 4.5 and the frame is 4; at -17 it is 12 + 1.5 = 13.5 and the frame is 13.
    const std::pair<float, int> minimisedRows[] = {{-1.0f, 1},   {-1.5f, 1},   {-3.0f, 3},   {-4.5f, 4},
                                                   {-6.0f, 6},   {-8.0f, 7},   {-10.0f, 9},  {-12.0f, 10},
                                                   {-14.0f, 12}, {-17.0f, 13}, {-20.0f, 15}, {-90.0f, 15}};
    for (const auto& [value, frame] : minimisedRows)
        EXPECT_EQ(ChannelStripDynamicsMeter::FrameFor(value, minimised), frame) << value;

    const auto inf = std::numeric_limits<float>::infinity();
    // Not-a-number and positive infinity must rest at the first frame and negative infinity must
    // stop at the last, so no such input may reach a conversion to int unclamped.
    EXPECT_EQ(ChannelStripDynamicsMeter::FrameFor(std::nanf(""), expanded), 0);
    EXPECT_EQ(ChannelStripDynamicsMeter::FrameFor(inf, expanded), 0);
    EXPECT_EQ(ChannelStripDynamicsMeter::FrameFor(-inf, expanded), 50);
    // A fine sweep across and beyond both ends checks that a frame never leaves the strip. The
    // ASSERT forms stop at the first bad value instead of reporting thousands.
    for (float x = -40.0f; x <= 5.0f; x += 0.01f)
    {
        const auto frame = ChannelStripDynamicsMeter::FrameFor(x, expanded);
        ASSERT_GE(frame, 0) << x;
        ASSERT_LE(frame, 50) << x;
    }
}

TEST(DynamicsSectionTest, EachKindShowsItsControls)
{
    using E = ChannelDynamicsExpanded;
    // Each row names the views a kind shows; the loop below expects the remaining ones of the full
    // list to be hidden. The empty row means that kind 148 shows none of them.
    const std::pair<int, std::vector<E::View>> cases[] = {
        {89,
         {E::In, E::CompFast, E::CompPeak, E::GateExp, E::GateFast, E::CompRatio, E::CompThreshold,
          E::CompRelease, E::GateRange, E::GateThreshold, E::GateRelease, E::GateHold}},
        {104,
         {E::In, E::GateExp, E::CompRatio, E::CompThreshold, E::CompRelease, E::GateRange, E::GateThreshold,
          E::GateRelease}},
        {151,
         {E::In, E::GateExp, E::CompRatio, E::CompThreshold, E::CompRelease, E::GateThreshold, E::GateRelease,
          E::CompEmphasisIn, E::GateSidechainIn, E::CompAutoGain, E::GateDepth}},
        {148, {}}};
    const std::vector<E::View> all{
        E::In,          E::CompFast,      E::CompPeak,       E::GateExp,         E::GateFast,
        E::CompRatio,   E::CompThreshold, E::CompRelease,    E::GateRange,       E::GateThreshold,
        E::GateRelease, E::GateHold,      E::CompEmphasisIn, E::GateSidechainIn, E::CompAutoGain,
        E::GateDepth};
    for (const auto& [kind, shown] : cases)
    {
        SCOPED_TRACE(kind);
        // A fresh fixture and section for each kind keep visibility left by the previous row from
        // hiding a mistake.
        Fixture f;
        E section(kMixer, 0, &f.host);
        section.RegisterChildren();
        // With everything reported valid, the kind alone decides what is shown.
        InjectAllValid(f.comms);
        InjectKind(f.comms, 0, kind);
        // The two-argument Rectangle is a width and a height at the origin, so this checks the
        // position as well as the size.
        EXPECT_EQ(section.getBounds(), juce::Rectangle<int>(107, 360));
        for (auto view : all)
            EXPECT_EQ(IsShown(section.GetView(view)),
                      std::find(shown.begin(), shown.end(), view) != shown.end())
                << view;
        section.DeregisterChildren();
    }

    Fixture f;
    E section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectAllValid(f.comms);
    InjectKind(f.comms, 0, 151);
    EXPECT_EQ(section.GetRotary(E::GateDepth)->getPosition(), juce::Point<int>(8, 206));
    EXPECT_EQ(section.GetButton(E::CompEmphasisIn)->getPosition(), juce::Point<int>(65, 126));
    EXPECT_EQ(section.GetButton(E::CompAutoGain)->getPosition(), juce::Point<int>(0, 180));
    EXPECT_EQ(section.GetButton(E::GateSidechainIn)->getPosition(), juce::Point<int>(0, 298));
    // The same section changes kind here, so the rotaries must take over the new kind's frame
    // counts and not keep those of 151.
    InjectKind(f.comms, 0, 104);
    EXPECT_EQ(section.GetRotary(E::CompRatio)->m_numFrames, 5);
    EXPECT_EQ(section.GetRotary(E::CompRelease)->m_numFrames, 6);
    EXPECT_EQ(section.GetRotary(E::GateRelease)->m_numFrames, 5);
    section.DeregisterChildren();
}

TEST(DynamicsSectionTest, MixLayoutFontsAndBypassFollowTheKind)
{
    Fixture f;
    ChannelDynamicsExpanded section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectAllValid(f.comms);

    InjectKind(f.comms, 0, 120);
    // Kind 120 gives the field 86 pixels and no caption. Kind 104 below narrows it to 48, so it
    // ends at 12 + 48 = 60, exactly where the caption starts.
    EXPECT_EQ(section.GetMixField()->getBounds(), juce::Rectangle<int>(11, 31, 86, 18));
    EXPECT_FALSE(section.GetMixLabel().isVisible());
    // Looks are compared by address: the field must use the section's own look for the kind, not
    // an equal copy.
    EXPECT_EQ(&section.GetMixField()->getLookAndFeel(), &section.GetLookFor((Kind)120));

    InjectKind(f.comms, 0, 104);
    EXPECT_EQ(section.GetMixField()->getBounds(), juce::Rectangle<int>(12, 31, 48, 18));
    EXPECT_TRUE(section.GetMixLabel().isVisible());
    EXPECT_EQ(section.GetMixLabel().getPosition(), juce::Point<int>(60, 31));
    EXPECT_EQ(section.GetMixLabel().getFont().getTypefaceName(),
              f.host.GetStyleManager().GetFont("synchro").getTypefaceName());
    // The count is asserted first because the loop would pass without checking anything if the
    // list were empty.
    ASSERT_EQ(section.GetNumericFields().size(), 7u);
    for (auto* field : section.GetNumericFields())
        EXPECT_EQ(&field->getLookAndFeel(), &section.GetLookFor((Kind)104));

    f.comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", true);
    // A component keeps its alpha in eight bits, so 0.9 comes back slightly off and needs a
    // tolerance, while 1.0 below comes back exactly.
    EXPECT_NEAR(section.GetMixLabel().getAlpha(), 0.9f, 0.01f);
    // The kind is still 104, yet the look for 151 must carry the bypass too. The flag reaches
    // looks that are not in use, so a later change of kind draws in the right state.
    EXPECT_TRUE(section.GetLookFor((Kind)151).m_isBypassed);
    EXPECT_TRUE(section.GetCompModeLook().m_bypassed);
    f.comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", false);
    EXPECT_FLOAT_EQ(section.GetMixLabel().getAlpha(), 1.0f);
    EXPECT_FALSE(section.GetLookFor((Kind)89).m_isBypassed);
    section.DeregisterChildren();
}

TEST(DynamicsSectionTest, TheMixCaptionShowsOnlyWithItsField)
{
    // The field's validity as the core reports it, then the caption: never alone, never on the
    // generic strip (its field takes the caption's room) nor on the stub (background only).
    const std::tuple<int, int, bool> cases[] = {{104, 2, true},  {104, 1, false}, {89, 1, false},
                                                {142, 1, false}, {105, 1, false}, {148, 2, false},
                                                {148, 1, false}, {120, 2, false}, {151, 2, true}};
    // The columns are the kind, the validity injected for the mix, and whether the caption is
    // expected.
    for (const auto& [kind, validity, captioned] : cases)
    {
        SCOPED_TRACE(juce::String(kind) + " " + juce::String(validity));
        Fixture f;
        ChannelDynamicsExpanded section(kMixer, 0, &f.host);
        section.RegisterChildren();
        section.setVisible(true);
        InjectAllValid(f.comms);
        InjectKind(f.comms, 0, kind);
        // This comes after InjectAllValid so that the row's own validity is the last one the
        // section receives.
        f.comms.InjectValidity(Slot(0) + ".CompMix.OutputValid", validity);
        // The field follows validity alone, even for 148. The caption also depends on the kind:
        // 120 with validity 2 shows the field without it.
        EXPECT_EQ(section.GetMixField()->isVisible(), validity == 2);
        EXPECT_EQ(section.GetMixLabel().isVisible(), captioned);
        section.DeregisterChildren();
    }

    // The caption follows the field both ways while the kind stays.
    Fixture f;
    ChannelDynamicsExpanded section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectKind(f.comms, 0, 113);
    f.comms.InjectValidity(Slot(0) + ".CompMix.OutputValid", 2);
    EXPECT_TRUE(section.GetMixLabel().isVisible());
    f.comms.InjectValidity(Slot(0) + ".CompMix.OutputValid", 1);
    EXPECT_FALSE(section.GetMixLabel().isVisible());
    f.comms.InjectValidity(Slot(0) + ".CompMix.OutputValid", 2);
    EXPECT_TRUE(section.GetMixLabel().isVisible());
    section.DeregisterChildren();
}

TEST(DynamicsSectionTest, TheNumericFieldsAreMadeWhenTheCoreFirstReportsOneValid)
{
    // The second pass leaves RegisterChildren out: the fields must still be made, which shows that
    // the section hears the kind and validity without it.
    for (bool registered : {true, false})
    {
        SCOPED_TRACE(registered);
        Fixture f;
        ChannelDynamicsExpanded section(kMixer, 0, &f.host);
        if (registered)
            section.RegisterChildren();
        InjectKind(f.comms, 0, 151);
        // A report of 1 is not enough to make the fields; the first report of 2 is.
        f.comms.InjectValidity(Slot(0) + ".CompGain.OutputValid", 1);
        EXPECT_TRUE(section.GetNumericFields().empty());

        // Validity for one field makes all seven, including the one for CompGain, which was last
        // reported as 1.
        f.comms.InjectValidity(Slot(0) + ".GateAttack.OutputValid", 2);
        const auto fields = section.GetNumericFields();
        ASSERT_EQ(fields.size(), 7u);
        const auto gain = Slot(0) + ".CompGain.Value.DisplayString";
        // Fields made after RegisterChildren has run missed that call, so they must be registered
        // as they are made. Without registered children they must stay unregistered.
        EXPECT_EQ(f.comms.CountRegistrations(fields[4], gain), registered ? 1 : 0);
        // Made late, they still lie above the drop-down and below what came after it.
        const auto dropDown = section.getIndexOfChildComponent(section.GetCompMode());
        for (size_t i = 0; i < fields.size(); ++i)
        {
            EXPECT_EQ(fields[i]->getParentComponent(), &section);
            // A higher child index lies further in front. The fields must fill the places directly
            // after the drop-down in list order, as if they had been made with the rest.
            EXPECT_EQ(section.getIndexOfChildComponent(fields[i]), dropDown + 1 + (int)i);
            EXPECT_EQ(&fields[i]->getLookAndFeel(), &section.GetLookFor((Kind)151));
        }

        // Reported valid again: the same fields, none made twice.
        f.comms.InjectValidity(Slot(0) + ".CompGain.OutputValid", 2);
        // The lists hold pointers, so equality means the same objects in the same order.
        EXPECT_EQ(section.GetNumericFields(), fields);
        if (registered)
        {
            // A second registration would deliver each update twice, so the count must stay at
            // one.
            EXPECT_EQ(f.comms.CountRegistrations(fields[4], gain), 1);
            section.DeregisterChildren();
        }
    }
}

TEST(DynamicsSectionTest, TheRatioKneeOverlayShowsOnlyForThe32CExpander)
{
    Fixture f;
    ChannelDynamicsExpanded section(kMixer, 0, &f.host);
    InjectKind(f.comms, 0, 151);
    EXPECT_FALSE(section.GetRatioKneeOverlay()->isVisible());
    // The overlay needs both conditions: kind 151 and the expander state on. The kind alone was
    // not enough above.
    f.comms.InjectBool(Slot(0) + ".GateExpander.BoolLedState", true);
    EXPECT_TRUE(section.GetRatioKneeOverlay()->isVisible());
    EXPECT_EQ(section.GetRatioKneeOverlay()->getBounds(), juce::Rectangle<int>(65, 283, 38, 50));
    InjectKind(f.comms, 0, 113);
    EXPECT_FALSE(section.GetRatioKneeOverlay()->isVisible());
    // No new expander state is injected here. The one received earlier must survive the time spent
    // as kind 113 and bring the overlay back.
    InjectKind(f.comms, 0, 151);
    EXPECT_TRUE(section.GetRatioKneeOverlay()->isVisible());
    f.comms.InjectBool(Slot(0) + ".GateExpander.BoolLedState", false);
    EXPECT_FALSE(section.GetRatioKneeOverlay()->isVisible());
}

TEST(DynamicsSectionTest, FrequencyFieldsReadKilohertzAsASuffix)
{
    // Both spellings of the unit shorten to the suffix; plain hertz and a missing unit give an
    // empty one.
    EXPECT_EQ(ChannelDynamicsExpanded::KiloUnits("kHz"), "k");
    EXPECT_EQ(ChannelDynamicsExpanded::KiloUnits("KHz"), "k");
    EXPECT_EQ(ChannelDynamicsExpanded::KiloUnits("Hz"), "");
    EXPECT_EQ(ChannelDynamicsExpanded::KiloUnits(""), "");
}

TEST(DynamicsSectionTest, MetersComeWithKindAndSlotInEitherOrderAndFollowTheKind)
{
    // The kind and the meter slot arrive separately, so both orders must end with the same meters.
    for (bool slotFirst : {false, true})
    {
        SCOPED_TRACE(slotFirst);
        Fixture f;
        ChannelDynamicsExpanded expanded(kMixer, 0, &f.host);
        ChannelDynamicsMinimised minimised(kMixer, 0, &f.host);
        if (slotFirst)
            f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 4);
        InjectKind(f.comms, 0, 89);
        if (!slotFirst)
            f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 4);

        // The pointers are read straight after this, so a missing meter must end the test here.
        ASSERT_NE(expanded.GetCompMeter(), nullptr);
        ASSERT_NE(minimised.GetGateMeter(), nullptr);
        EXPECT_EQ(expanded.GetCompMeter()->GetMeterDataType(), 4);
        EXPECT_EQ(expanded.GetGateMeter()->GetMeterDataType(), 5);
        EXPECT_EQ(expanded.GetCompMeter()->GetSlot(), 4);
        EXPECT_EQ(expanded.GetCompMeter()->getBounds(), juce::Rectangle<int>(57, 160, 17, 59));
        EXPECT_EQ(minimised.GetCompMeter()->getBounds(), juce::Rectangle<int>(69, 6, 17, 17));

        // The pointer is kept to show that a change of kind reconfigures the existing meter: group
        // and position change, while the object and its slot 4 stay.
        auto* comp = expanded.GetCompMeter();
        InjectKind(f.comms, 0, 113);
        EXPECT_EQ(expanded.GetCompMeter(), comp);
        EXPECT_EQ(comp->GetMeterGroup(), Vantor::ZelProperties::GMG_VantorHeritageEChannelStripPlugin);
        EXPECT_EQ(comp->getPosition(), juce::Point<int>(60, 259));
        EXPECT_EQ(expanded.GetGateMeter()->getPosition(), juce::Point<int>(81, 259));
        EXPECT_EQ(comp->GetSlot(), 4);
        // This kind hides the meter and does not delete it; the kept pointer is still read on the
        // next line.
        InjectKind(f.comms, 0, 148);
        EXPECT_FALSE(comp->isVisible());
    }
}

TEST(DynamicsSectionTest, GenericMetersFollowTheirConfigurationValidity)
{
    Fixture f;
    ChannelDynamicsExpanded expanded(kMixer, 0, &f.host);
    ChannelDynamicsMinimised minimised(kMixer, 0, &f.host);
    InjectKind(f.comms, 0, 120);
    f.comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 1);
    ASSERT_NE(expanded.GetCompMeter(), nullptr);
    auto* background = expanded.GetMetersBackground();
    EXPECT_TRUE(background->isVisible());
    // Before any configuration validity arrives, the background stands on frame 0. Validity 2 for
    // the gate moves it to frame 1, and validity 1 returns it to 0.
    EXPECT_EQ(background->m_currentFrame, 0);

    f.comms.InjectValidity(Slot(0) + ".GateGainMeterConfiguration.OutputValid", 2);
    EXPECT_EQ(background->m_currentFrame, 1);
    f.comms.InjectValidity(Slot(0) + ".GateGainMeterConfiguration.OutputValid", 1);
    EXPECT_EQ(background->m_currentFrame, 0);
    EXPECT_EQ(expanded.GetGateMeter()->GetOutputValidity(), 1);

    // The minimised meters show for Generic too, covered by the invalid picture.
    EXPECT_TRUE(minimised.GetCompMeter()->isVisible());
    f.comms.InjectValidity(Slot(0) + ".CompGainMeterConfiguration.OutputValid", 1);
    EXPECT_EQ(minimised.GetCompMeter()->GetOutputValidity(), 1);

    // Another kind ends the following.
    InjectKind(f.comms, 0, 89);
    // The last validity injected was 1, so 0 proves that the meter is reset and not merely left
    // with its old state. The registration count below shows that it has stopped listening as
    // well.
    EXPECT_EQ(expanded.GetCompMeter()->GetOutputValidity(), 0);
    EXPECT_FALSE(background->isVisible());
    EXPECT_EQ(f.comms.CountRegistrations(expanded.GetCompMeter(),
                                         Slot(0) + ".CompGainMeterConfiguration.OutputValid"),
              0);
}

TEST(DynamicsSectionTest, TheThresholdPopoverOpensLeftOnlyForThe32C)
{
    RecordingCommsManager comms;
    // This test builds its own host because the fixture's is made without the second argument.
    TestStripHost host(comms, true);
    LoadStripFonts();
    juce::Component root;
    ChannelDynamicsExpanded section(kMixer, 0, &host);
    host.m_overlay.addAndMakeVisible(section);
    section.AttachTooltips();
    // The kind comes while the popover still waits for its first showing: it is made on its side.
    InjectKind(comms, 0, 151);
    auto* popover = section.MakePopoverOf(*section.GetRotary(ChannelDynamicsExpanded::CompThreshold));
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->m_position, Vantor::Popover::Position::Left);
    // The same popover is checked again: its side is not fixed when it is made but follows later
    // changes of kind.
    InjectKind(comms, 0, 104);
    EXPECT_EQ(popover->m_position, Vantor::Popover::Position::Above);
    // Takes the section out of the host's overlay while both still exist.
    host.m_overlay.removeChildComponent(&section);
}

TEST(EqSectionTest, TheColourSelectorRecoloursTheHeritageELowBand)
{
    Fixture f;
    ChannelEQExpanded section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectAllValid(f.comms);
    // GetView returns the general view interface; the knob artwork is a member of the rotary,
    // hence the cast and the null check.
    auto* lowGain = dynamic_cast<VantorGuiRotary*>(section.GetView(ChannelEQExpanded::LFGain));
    ASSERT_NE(lowGain, nullptr);

    // A colour received before the kind changes nothing until the kind arrives.
    f.comms.InjectInt(Slot(0) + ".EqColour.EnumValue", 2);
    // No colour follows the kind here, so the orange strip can come only from the stored value 2.
    // The injections after it show that, once the kind is set, a new colour applies at once: 1 is
    // black and 0 is brown.
    InjectKind(f.comms, 0, 113);
    EXPECT_EQ(lowGain->m_stripImage, section.GetOrangeKnobStrip());
    f.comms.InjectInt(Slot(0) + ".EqColour.EnumValue", 1);
    EXPECT_EQ(lowGain->m_stripImage, section.GetBlackKnobStrip());
    f.comms.InjectInt(Slot(0) + ".EqColour.EnumValue", 0);
    EXPECT_EQ(lowGain->m_stripImage, section.GetBrownKnobStrip());
    // The frequency knob of the band must be recoloured along with the gain knob.
    auto* lowFreq = dynamic_cast<VantorGuiRotary*>(section.GetView(ChannelEQExpanded::LFFreq));
    EXPECT_EQ(lowFreq->m_stripImage, section.GetBrownKnobStrip());
    section.DeregisterChildren();
}

TEST(EqSectionTest, SelectorClicksSendTheirValueThenRest)
{
    Fixture f;
    ChannelEQMinimised section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectAllValid(f.comms);
    InjectKind(f.comms, 0, 113);
    auto* black = section.GetBlackSelector();
    const auto path = Slot(0) + ".EqColour.EnumValue";
    // triggerClick posts a message and returns at once, so the loop is pumped until the value has
    // been sent. Waiting after each click keeps the two apart and their order certain.
    black->triggerClick();
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return f.comms.SentInts(path).size() == 1; }));
    black->triggerClick();
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return f.comms.SentInts(path).size() == 2; }));
    // The first click on the black selector sends its value 1; the second sends 0, the resting
    // value.
    EXPECT_EQ(f.comms.SentInts(path), (std::vector<int>{1, 0}));
    section.DeregisterChildren();
}

TEST(EqSectionTest, HeritageGDiv3ValiditySwapsTheHighBandArtwork)
{
    // The validity may come before the kind or after it. Stored first, it must be applied when
    // kind 142 arrives; coming later, it must swap the artwork at once.
    for (bool storedFirst : {false, true})
    {
        SCOPED_TRACE(storedFirst);
        Fixture f;
        ChannelEQExpanded section(kMixer, 0, &f.host);
        section.RegisterChildren();
        InjectAllValid(f.comms);
        auto* highGain = dynamic_cast<VantorGuiRotary*>(section.GetView(ChannelEQExpanded::HFGain));
        if (storedFirst)
            f.comms.InjectValidity(Slot(0) + ".LowMidEqDiv3.OutputValid", 1);
        InjectKind(f.comms, 0, 142);
        if (!storedFirst)
        {
            // Without the report the ordinary strip must be in place, or the check after the
            // injection would prove nothing.
            EXPECT_NE(highGain->m_stripImage, section.GetHighBandAltStrip());
            f.comms.InjectValidity(Slot(0) + ".LowMidEqDiv3.OutputValid", 1);
        }
        EXPECT_EQ(highGain->m_stripImage, section.GetHighBandAltStrip());
        EXPECT_EQ(section.GetBackground()->getImage(), section.GetBackgroundAlt());
        // The swap must be reversible: validity 2 brings back the ordinary knob strip and
        // background while the kind stays.
        f.comms.InjectValidity(Slot(0) + ".LowMidEqDiv3.OutputValid", 2);
        EXPECT_NE(highGain->m_stripImage, section.GetHighBandAltStrip());
        EXPECT_NE(section.GetBackground()->getImage(), section.GetBackgroundAlt());
        section.DeregisterChildren();
    }
}

TEST(EqSectionTest, EachKindShowsItsBands)
{
    Fixture f;
    ChannelEQExpanded section(kMixer, 0, &f.host);
    section.RegisterChildren();
    InjectAllValid(f.comms);
    InjectKind(f.comms, 0, 151);
    EXPECT_EQ(section.getBounds(), juce::Rectangle<int>(107, 464));
    // These two views stay hidden although InjectAllValid ran, so the kind rules them out and not
    // their validity.
    EXPECT_FALSE(IsShown(section.GetView(ChannelEQExpanded::HMFQ)));
    EXPECT_FALSE(IsShown(section.GetView(ChannelEQExpanded::LMFQ)));
    EXPECT_TRUE(IsShown(section.GetView(ChannelEQExpanded::HMFFreq)));
    EXPECT_EQ(dynamic_cast<juce::Component*>(section.GetView(ChannelEQExpanded::HMFFreq))->getPosition(),
              juce::Point<int>(63, 151));
    InjectKind(f.comms, 0, 148);
    // Walks the enumeration from In up to NumViews, so a view added between them is covered too.
    // Each must be hidden for kind 148, even those that 151 had just shown.
    for (size_t view = ChannelEQExpanded::In; view < ChannelEQExpanded::NumViews; ++view)
        EXPECT_FALSE(IsShown(section.GetView((ChannelEQExpanded::View)view))) << view;
    section.DeregisterChildren();
}
