// The selected bus compressor's full view: what each plug-in kind changes, the
// VU back-light fades and their reversal, the track label's colours, typed
// popover text, and the needle following the gain reduction.

#include "BusComp.h"
#include "CentreSectionConstants.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "ValuePopoverContent.h"
#include "VuBacklightFade.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kSlot{"DataRoot.PluginMixer.BusCompSlot.1"};

// Builds the view and registers it, so each test starts with its widgets subscribed and only has
// to inject values. The comms manager is declared before the view and therefore outlives it.
class BusCompTest : public ::testing::Test
{
protected:
    BusCompTest()
    {
        StripTest::LoadStripFonts();
        m_view = std::make_unique<BusComp>(VantorOrvoVmPath("DataRoot.PluginMixer"), m_comms,
                                           TestPageContext::Styles());
        m_view->RegisterChildren();
    }

    // A test may already have deregistered and deleted the view, hence the null check.
    ~BusCompTest() override
    {
        if (m_view != nullptr)
            m_view->DeregisterChildren();
    }

    // Sends the plug-in type as its enum message. The cast lets tests pass numbers outside the two
    // kinds that have their own look, and 0 for no plug-in.
    void Kind(int kind)
    {
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        message.set_m_value((Vantor::ZelProperties::AssignerRegularity)kind);
        m_comms.Inject(kSlot + ".PluginType.EnumValue", message);
    }
    void Bypass(bool bypassed) { m_comms.InjectBool(kSlot + ".CompBypass.BoolLedState", bypassed); }

    RecordingCommsManager m_comms;
    std::unique_ptr<BusComp> m_view;
};

TEST_F(BusCompTest, EachKindSetsKnobsLegendsPopoversAndMeter)
{
    struct Case
    {
        int kind;
        int steppedFrames;
        bool legends;
        int group;
        juce::Rectangle<int> meter;
        int pivot;
        int layerY;
    };
    // The order matters: 104 comes after 121, so the last case also proves that the generic look
    // is fully undone. Knobs without steps keep 61 frames in every case.
    const Case cases[] = {
        {90, 7, false, 2, BusComp::kNativeMeterBounds, 17, 10},
        {121, 61, true, 8, BusComp::kGenericMeterBounds, 20, 9},
        {104, 7, false, 2, BusComp::kNativeMeterBounds, 17, 10}, // any other kind is native
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Kind(c.kind);
        EXPECT_TRUE(m_view->isVisible());
        for (int r = 0; r < BusComp::NumRotaries; ++r)
        {
            auto& rotary = m_view->GetRotary(r);
            const bool stepped = BusComp::IsStepped(r);
            EXPECT_EQ(rotary.GetRotary().m_numFrames, stepped ? c.steppedFrames : 61) << r;
            EXPECT_EQ(rotary.GetLegendArea().isVisible(), c.legends) << r;
            // Only a stepped knob of a native kind refuses typing; on the generic kind all the
            // popovers can be edited.
            EXPECT_EQ(rotary.IsPopoverReadOnly(), stepped && !c.legends) << r;
        }
        auto& meter = m_view->GetMeter();
        EXPECT_EQ((int)meter.GetMeterGroup(), c.group);
        EXPECT_EQ(meter.GetMeterDataType(), 0);
        EXPECT_EQ(meter.getBounds(), c.meter);
        EXPECT_EQ(meter.GetPivotOffset(), c.pivot);
        for (auto* layer : {&m_view->GetLitFace(), &m_view->GetUnlitFace(), &m_view->GetLitBezel(),
                            &m_view->GetUnlitGlass()})
            EXPECT_EQ(layer->getPosition(), juce::Point<int>(10, c.layerY));
    }

    // No plug-in hides the view and keeps the last kind's state.
    Kind(0);
    EXPECT_FALSE(m_view->isVisible());
    // The last kind was 104, so the ratio knob still has its 7 stepped frames while the view is
    // hidden.
    EXPECT_EQ(m_view->GetRotary(BusComp::Ratio).GetRotary().m_numFrames, 7);
}

TEST_F(BusCompTest, TheMeterSlotMovesTheNeedleWithinItsGroupAndTheNeedleTakesTheMagnitude)
{
    Kind(121);
    // The slot picks a meter within the group and must leave the group itself at 8, as the kind
    // set it.
    m_comms.InjectInt(kSlot + ".MeterDataSlot.IntValue", 5);
    auto& meter = m_view->GetMeter();
    EXPECT_EQ((int)meter.GetMeterGroup(), 8);
    EXPECT_EQ(meter.GetSlot(), 5);
    // Gain reduction arrives negative: -10 dB of 0..20 is the middle of the sweep.
    EXPECT_NEAR(meter.AngleForValue(-10.0f), (-0.88f + 0.885f) / 2.0f, 1e-4f);
    EXPECT_NEAR(meter.AngleForValue(-20.0f), 0.885f, 1e-4f);
}

TEST_F(BusCompTest, BypassFadesTheBacklightOutAndBackInFromWhereItStands)
{
    Kind(90);
    auto& litFace = m_view->GetLitFace();
    auto& glass = m_view->GetUnlitGlass();
    EXPECT_TRUE(litFace.isVisible());
    EXPECT_FALSE(glass.isVisible());

    // The animator hides a component that fades out and animates a picture of it, whereas one that
    // fades in is shown at alpha 0 and raised. That is why visibility flips at once on both layers
    // while the alpha has yet to move.
    Bypass(true);
    EXPECT_FALSE(litFace.isVisible()); // its proxy fades instead
    EXPECT_TRUE(glass.isVisible());
    EXPECT_EQ(glass.getAlpha(), 0.0f);
    // 120 ms is well inside the 300 ms fade, so the alpha must lie strictly between its ends.
    TestMessagePump::RunFor(120);
    const auto midway = glass.getAlpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);

    // Back to active before the 300 ms ran out: nothing jumps to its end.
    Bypass(false);
    EXPECT_FALSE(glass.isVisible());
    EXPECT_TRUE(litFace.isVisible());
    EXPECT_EQ(litFace.getAlpha(), 0.0f);
    // The limit of 1000 ms leaves a slow machine ample time for a 300 ms fade.
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return litFace.getAlpha() >= 1.0f; }, 1000));
    EXPECT_TRUE(m_view->GetLitBezel().isVisible());
}

TEST_F(BusCompTest, AnEqualBypassValueNeitherFadesNorRecolours)
{
    Kind(90);
    Bypass(true);
    // The first fade has to finish, or the check below would see it and not a new one.
    TestMessagePump::RunUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 1000);
    auto& label = m_view->GetTrackLabel();
    // Red serves as a marker: any recolouring by the view would overwrite it.
    label.setColour(juce::Label::textColourId, juce::Colours::red);

    Bypass(true);
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating());
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colours::red);

    // A real change does recolour, which shows that the red survived because the value was equal
    // and not because the label had stopped following.
    Bypass(false);
    EXPECT_EQ(label.findColour(juce::Label::textColourId),
              CentreSectionConstants::BusCompTrackLabel_TextColour_IsSelected);
    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId),
              CentreSectionConstants::BusCompTrackLabel_BgColour_MouseOver);
}

TEST_F(BusCompTest, ThePluginNameDimsAtOnceWithoutTextAndFadesWithIt)
{
    Kind(90);
    auto& name = m_view->GetPluginNameLabel();
    // With no name text yet, both directions take effect within the call, with no fade to wait
    // for.
    Bypass(true);
    EXPECT_FLOAT_EQ(name.getAlpha(), VuBacklightFade::kBypassedNameAlpha);
    Bypass(false);
    EXPECT_FLOAT_EQ(name.getAlpha(), 1.0f);

    m_comms.InjectString(kSlot + ".PluginName.StringDisplay", "Bus Comp 2");
    Bypass(true);
    // With text the alpha is still 1 right after the change, so the dimming can only come from the
    // fade. The wait accepts anything up to 0.41, so the final alpha need not be met exactly.
    EXPECT_FLOAT_EQ(name.getAlpha(), 1.0f);
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return name.getAlpha() <= 0.41f; }, 1000));
}

TEST_F(BusCompTest, TypedPopoverTextGoesAsTypedAndItsNumberStaysInTheKnobsRange)
{
    Kind(121);
    auto& threshold = m_view->GetRotary(BusComp::Threshold);
    const auto path = kSlot + ".Threshold.Value";
    // The range comes from the core as two messages; here it is -30 to 0.
    Vantor::ZelProperties::ZelProperty_Double limit;
    limit.set_m_value(-30.0);
    m_comms.Inject(path + ".Minimum", limit);
    limit.set_m_value(0.0);
    m_comms.Inject(path + ".Maximum", limit);

    struct Case
    {
        const char* text;
        double number;
    };
    // Text that is not a number counts as 0. -45 is raised to -30 and 12 is lowered to 0.
    for (const auto& c : {Case{"-3.5", -3.5}, Case{"Off", 0.0}, Case{"-45", -30.0}, Case{"12", 0.0}})
        EXPECT_DOUBLE_EQ(threshold.NumberFromText(c.text), c.number) << c.text;

    auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(threshold.GetPopover()->GetContent());
    ASSERT_NE(content, nullptr);
    // The synchronous notification runs the label's listeners inside setText, so everything is
    // sent before the loop ends. Three texts give two messages because the empty one sends
    // nothing.
    for (const juce::String typed : {"-3.5", "Off", ""})
        content->GetValueLabel().setText(typed, juce::sendNotificationSync);
    const auto sent = m_comms.Lines("value");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], path + ".DisplayString");
    EXPECT_EQ(m_comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "-3.5");
    // The word itself is sent, not the 0 that NumberFromText makes of it.
    EXPECT_EQ(m_comms.m_values[1].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "Off");
}

TEST_F(BusCompTest, ASecondRegistrationWalkLeavesEveryWidgetSubscribedOnce)
{
    auto& label = m_view->GetTrackLabel();
    const auto path = kSlot + ".HostTrackName.StringDisplay";
    EXPECT_EQ(m_comms.CountRegistrations(&label, path), 1);
    // The constructor has already registered the children, so this is a repeat. A doubled
    // subscription would deliver each value twice.
    m_view->RegisterChildren();
    EXPECT_EQ(m_comms.CountRegistrations(&label, path), 1);

    m_view->DeregisterChildren();
    // One deregistration must be enough even after two walks, and the view must be able to
    // register again afterwards.
    EXPECT_EQ(m_comms.CountRegistrations(&label, path), 0);
    m_view->RegisterChildren();
    EXPECT_EQ(m_comms.CountRegistrations(&label, path), 1);
}

// Fades run on the desktop's shared animator, which outlives the view, so one left behind would
// still be running in later tests.
TEST_F(BusCompTest, DeletedMidFadeLeavesTheAnimatorClean)
{
    Kind(90);
    Bypass(true);
    m_view->DeregisterChildren();
    m_view.reset();
    // 350 ms is longer than the whole 300 ms fade, so the animator must be idle by then.
    TestMessagePump::RunFor(350);
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating());
}

TEST(CentreSectionConstantsTest, DerivedColoursFollowTheirSources)
{
    using namespace CentreSectionConstants;
    // The results are pinned as literal ARGB values, so a change to a source colour shows up here.
    EXPECT_EQ(BusCompTrackLabel_TextColour.getARGB(), 0xffbac6dcu);
    EXPECT_EQ(BusCompTrackLabel_TextColour_Bypassed.getARGB(), 0xff6d7481u);
    EXPECT_EQ(kcMeterLegendTextColour.getARGB(), 0xff000000u);
    // 0x4c is 76 of 255, an opacity of about 30 percent.
    EXPECT_EQ(kcOverloadedBorderOverlayColour.getAlpha(), 0x4c);
    EXPECT_EQ(kRightPageButtonBounds.getRight(), kMeterWindowBounds.getRight());
}
} // namespace
