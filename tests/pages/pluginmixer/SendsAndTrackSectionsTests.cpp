#include "ChannelStripSection.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "RepaintCounter.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestStripHost.h"
#include "TrackColourComponent.h"
#include "TrackLabelComponent.h"
#include "TrackLabelExpanded.h"

#include <gtest/gtest.h>

using namespace StripTest;

namespace
{
// GoogleTest builds a new fixture for each test, so injected values and recorded commands do not
// carry over from one test to the next. Within one test they do, which matters for the loops that
// build several components on the same slot.
struct SendsAndTrackTest : ::testing::Test
{
    RecordingCommsManager comms;
    // Declared after comms because it is constructed from it. Members are destroyed in reverse
    // order, so the host goes first and its reference stays good throughout.
    TestStripHost host{comms};

    void SetUp() override { LoadStripFonts(); }

    // Builds a section, registers its children and only then names the kind, so that the kind
    // arrives at subscriptions that already exist. The result is still registered when it is
    // returned: the caller ends that, usually with a Deregister declared right after it. Kind and
    // index are free, but paths built with Slot(0) match only the default index.
    template <typename Section> std::unique_ptr<Section> Registered(int kind, int index = 0)
    {
        auto section = std::make_unique<Section>(kMixer, index, &host);
        section->RegisterChildren();
        section->setVisible(true);
        InjectKind(comms, index, kind);
        return section;
    }

    // The bar's counterpart to Registered, with the kind fixed at 89, since a test below expects
    // the same bar for several kinds. The caller calls DeregisterChildren itself.
    std::unique_ptr<TrackLabelComponent> TrackBar(int index = 0)
    {
        auto bar = std::make_unique<TrackLabelComponent>(kMixer, &host, index);
        bar->RegisterChildren();
        InjectKind(comms, index, 89);
        return bar;
    }

    /** Whether the component shows the picture registered under the key for the kind. */
    static bool Shows(const juce::Image& shown, ChannelStripSection& section, int kind, juce::int64 key)
    {
        // Comparing two juce::Image objects asks whether they share the same pixel data, not
        // whether they look alike. The check therefore passes only if the component took its
        // picture from the section's own resources under this key; an identical copy would fail.
        return shown == section.GetResources().GetImageStackData((ChannelStripSection::Kind)kind, key).image;
    }
};

// Ends a section's registration when the scope closes, including when an ASSERT leaves the test
// early. Declare it after the pointer that owns the section: locals are destroyed in reverse
// order, so this runs while the section still exists.
struct Deregister
{
    ChannelStripSection& section;
    ~Deregister() { section.DeregisterChildren(); }
};
} // namespace

//==============================================================================
TEST_F(SendsAndTrackTest, TheEightSendsBindTheirLevelAndSwitchLeavesOnly)
{
    auto sends = Registered<SendsExpanded>(89);
    Deregister done{*sends};
    ASSERT_EQ(sends->GetNumSends(), 8);
    const auto subscribed = comms.Subscribed();
    // Runs one past each end, so 0 and 9 prove that no leaf outside 1 to 8 is bound. Send numbers
    // in the paths start at 1 while GetSend counts from 0, hence GetSend(n - 1): DawSendLevel8
    // belongs to GetSend(7).
    for (int n = 0; n <= 9; ++n)
    {
        SCOPED_TRACE(n);
        const bool exists = n >= 1 && n <= 8;
        const auto level = Slot(0) + ".DawSendLevel" + juce::String(n);
        const auto on = Slot(0) + ".DawSendOn" + juce::String(n);
        EXPECT_EQ(subscribed.contains(level + ".Value.ControlPosition"), exists);
        EXPECT_EQ(subscribed.contains(on + ".BoolLedState"), exists);
        if (exists)
        {
            EXPECT_EQ(sends->GetSend(n - 1)->GetSendNumber(), n);
            EXPECT_EQ(sends->GetSend(n - 1)->GetSwitch()->getButtonText(), juce::String(n));
            EXPECT_EQ(sends->GetSend(n - 1)->GetLabel()->getText(), juce::String(n));
            // The level follows its input validity only: it stays on screen.
            EXPECT_FALSE(subscribed.contains(level + ".OutputValid"));
        }
    }
    EXPECT_EQ(SendRotaryContainer::GetHashableString(SendRotaryContainer::RotaryImg, true),
              "SendRotaryContainer::RotaryImgOn");
    EXPECT_EQ(SendRotaryContainer::GetHashableString(SendRotaryContainer::BackgroundWithSwitch, false),
              "SendRotaryContainer::BackgroundWithSwitchOff");
    // The number 3 must give an empty string even with the on flag set, not a name with a bare
    // "On" suffix.
    EXPECT_EQ(SendRotaryContainer::GetHashableString(3, true), juce::String());
}

// Two rules cover the table. The switch and its background show only at switch validity 2;
// otherwise the plain label takes their place. The pictures are lit when the level's validity is 2
// and the switch, if it is valid, is on. So {1, false, 2} is lit although the switch is off,
// because an invalid switch has no say, while {2, true, 1} is dim because the level is not valid.
TEST_F(SendsAndTrackTest, SendDisplayStatesFollowTheSwitchAndTheLevelsValidity)
{
    struct Case
    {
        int switchValidity;
        bool switchOn;
        int levelValidity;
        bool litPictures, switchBackground, labelShown;
        // Follows the lit state, 0.5 when lit and 0.25 when dim, and is checked even in the rows
        // where the label is hidden.
        float labelAlpha;
    };
    const Case cases[] = {
        {2, true, 2, true, true, false, 0.5f},   {2, false, 2, false, true, false, 0.25f},
        {1, false, 2, true, false, true, 0.5f},  {1, true, 1, false, false, true, 0.25f},
        {2, true, 1, false, true, false, 0.25f}, {0, false, 2, true, false, true, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.switchValidity) + " " + juce::String((int)c.switchOn) + " " +
                     juce::String(c.levelValidity));
        // Built anew for each case so that no state is left from the row before. Only the send at
        // index 2 is registered, not the whole section, which is why the paths below end in 3.
        SendsExpanded sends(kMixer, 0, &host);
        auto& send = *sends.GetSend(2);
        send.RegisterChildren();
        InjectKind(comms, 0, 89);
        const auto on = Slot(0) + ".DawSendOn3";
        // The input side stays valid in all the rows, so the switch's output validity is the only
        // one of the two that varies.
        comms.InjectValidity(on + ".InputValid", 2);
        comms.InjectValidity(on + ".OutputValid", c.switchValidity);
        comms.InjectBool(on + ".BoolLedState", c.switchOn);
        comms.InjectValidity(Slot(0) + ".DawSendLevel3.Value.InputValidity", c.levelValidity);
        // Messages still waiting are run here, so that the pictures are read after any update that
        // was posted rather than done on the spot.
        TestMessagePump::RunPending();

        using Image = SendRotaryContainer::SendImage;
        const auto background = c.switchBackground ? Image::BackgroundWithSwitch : Image::BackgroundImg;
        EXPECT_EQ(send.IsActive(), c.litPictures);
        EXPECT_TRUE(
            Shows(send.GetBackground()->getImage(), send, 89, send.GetKey(background, c.litPictures)));
        EXPECT_TRUE(
            Shows(send.GetRotary()->m_stripImage, send, 89, send.GetKey(Image::RotaryImg, c.litPictures)));
        EXPECT_EQ(send.GetSwitch()->isVisible(), c.switchValidity == 2);
        EXPECT_EQ(send.GetLabel()->isVisible(), c.labelShown);
        // Alpha is kept in eight bits.
        EXPECT_NEAR(send.GetLabel()->getAlpha(), c.labelAlpha, 0.01f);
        EXPECT_TRUE(send.GetBackground()->isVisible());
        EXPECT_EQ(send.GetLabel()->findColour(juce::Label::textColourId), juce::Colours::white);
        // The send was registered on its own, so it is deregistered on its own, before the section
        // that owns it is destroyed at the end of the loop body.
        send.DeregisterChildren();
    }
}

// The section holds the one subscription to each slot leaf and hands the value on to its sends. If
// a send subscribed for itself, its count would rise above 0 and this test would fail, even though
// the values it shows stayed right.
TEST_F(SendsAndTrackTest, SendsFollowTheirSectionsSlotLeavesWithoutSubscribingThem)
{
    auto sends = Registered<SendsExpanded>(104);
    Deregister done{*sends};
    const auto slot = Slot(0);
    comms.InjectBool(slot + ".IsSelected.BoolLedState", true);
    comms.InjectBool(slot + ".Bypass.BoolLedState", true);
    comms.InjectInt(slot + ".MeterDataSlot.IntValue", 3);
    // This leaf belongs to the mixer and not to the slot, so it is not among the four whose
    // registrations are counted below.
    comms.InjectBool(kMixer + ".AutoSelectChannelStrip.BoolLedState", true);
    for (int i = 0; i < sends->GetNumSends(); ++i)
    {
        auto* send = sends->GetSend(i);
        for (const auto* leaf : {".PluginType.EnumValue", ".IsSelected.BoolLedState", ".Bypass.BoolLedState",
                                 ".MeterDataSlot.IntValue"})
        {
            EXPECT_EQ(comms.CountRegistrations(send, slot + leaf), 0) << leaf;
            EXPECT_EQ(comms.CountRegistrations(sends.get(), slot + leaf), 1) << leaf;
        }
        EXPECT_EQ((int)send->GetPluginType(), 104);
        EXPECT_TRUE(send->IsKindKnown());
        EXPECT_TRUE(send->isVisible());
        EXPECT_TRUE(send->IsSelected());
        EXPECT_TRUE(send->IsBypassed());
        EXPECT_EQ(send->GetMeterSlot(), 3);
        EXPECT_TRUE(send->IsAutoSelect());
        EXPECT_EQ(send->GetSwitch()->getBounds().getX(), 3); // the Heritage B place
    }

    // Kind 0 keeps a shown send shown, as it does its section.
    comms.InjectBody(slot + ".PluginType.EnumValue", {});
    // The body injected above is empty and is read as kind 0, which must reach the sends through
    // the section just as 104 did.
    EXPECT_EQ((int)sends->GetSend(0)->GetPluginType(), 0);
    EXPECT_TRUE(sends->GetSend(0)->isVisible());
}

// Goes on, off and on again, because a picture that is only ever changed one way would pass a
// single step. The key's second argument picks the lit or the dimmed picture, and the messages are
// run after each change, before the picture is compared.
TEST_F(SendsAndTrackTest, TurningASendOffDimsItsPicturesAtOnce)
{
    SendsExpanded sends(kMixer, 0, &host);
    auto& send = *sends.GetSend(0);
    send.RegisterChildren();
    InjectKind(comms, 0, 113);
    // With the level and the switch both valid, the switch alone decides between lit and dimmed.
    InjectAllValid(comms);
    comms.InjectBool(Slot(0) + ".DawSendOn1.BoolLedState", true);
    TestMessagePump::RunPending();
    const auto lit = send.GetKey(SendRotaryContainer::RotaryImg, true);
    const auto dimmed = send.GetKey(SendRotaryContainer::RotaryImg, false);
    EXPECT_TRUE(Shows(send.GetRotary()->m_stripImage, send, 113, lit));
    comms.InjectBool(Slot(0) + ".DawSendOn1.BoolLedState", false);
    TestMessagePump::RunPending();
    EXPECT_TRUE(Shows(send.GetRotary()->m_stripImage, send, 113, dimmed));
    comms.InjectBool(Slot(0) + ".DawSendOn1.BoolLedState", true);
    TestMessagePump::RunPending();
    EXPECT_TRUE(Shows(send.GetRotary()->m_stripImage, send, 113, lit));
    send.DeregisterChildren();
}

// Pins the geometry through three of the eight sends. Sends 2 and 8 share a column and lie 231
// pixels apart in both layouts (282 - 51 and 281 - 50). The positions of sends 3 to 7 are not
// checked, though their size, switch, font and colours are.
TEST_F(SendsAndTrackTest, SendsLayoutAndLookByKind)
{
    namespace PMC = PluginMixerConstants;
    struct Case
    {
        int kind;
        juce::Point<int> first, second, last;
        int switchX;
        const char* labelFont;
        juce::Colour onColour;
        juce::Point<int> rotarySize;
    };
    const Case cases[] = {
        {89, {8, 13}, {56, 51}, {56, 282}, 12, "latobold", PMC::CirrusTextColour, {40, 41}},
        {104, {8, 13}, {56, 51}, {56, 282}, 3, "rubikregular", PMC::HeritageBTextColour, {40, 41}},
        {113, {8, 13}, {56, 51}, {56, 282}, 12, "rubikregular", PMC::HeritageETextColour, {40, 41}},
        {120, {8, 13}, {56, 51}, {56, 282}, 12, "latosemibold", PMC::VantorOrvoLinkTextColour, {40, 41}},
        {142, {4, 12}, {59, 50}, {59, 281}, 13, "rubikregular", PMC::HeritageETextColour, {36, 36}},
        {151, {4, 12}, {59, 50}, {59, 281}, 12, "latobold", PMC::HeritageETextColour, {36, 36}},
        {105, {8, 13}, {56, 51}, {56, 282}, 12, "latobold", PMC::CirrusTextColour, {40, 41}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto sends = Registered<SendsExpanded>(c.kind);
        Deregister done{*sends};
        // Only the size is compared; withZeroOrigin drops the section's place in its parent.
        EXPECT_EQ(sends->getBounds().withZeroOrigin(), juce::Rectangle<int>(107, 350));
        EXPECT_EQ(sends->GetSend(0)->getPosition(), c.first);
        EXPECT_EQ(sends->GetSend(1)->getPosition(), c.second);
        EXPECT_EQ(sends->GetSend(7)->getPosition(), c.last);
        for (int i = 0; i < 8; ++i)
        {
            auto* send = sends->GetSend(i);
            EXPECT_EQ(send->getWidth(), 42);
            EXPECT_EQ(send->getHeight(), 84);
            EXPECT_EQ(send->GetSwitch()->getBounds(), juce::Rectangle<int>(c.switchX, 45, 18, 13));
            // Label and switch take the same spot because only one of them is shown at a time,
            // depending on the switch's validity.
            EXPECT_EQ(send->GetLabel()->getBounds(), send->GetSwitch()->getBounds());
            // The expected name comes from the send's own font lookup, so the table can hold the
            // short font key instead of the typeface's real name.
            EXPECT_EQ(send->GetLabel()->getFont().getTypefaceName(),
                      send->GetStyleFont(c.labelFont, 11.0f).getTypefaceName());
            EXPECT_EQ(send->GetRotary()->getWidth(), c.rotarySize.x);
            EXPECT_EQ(send->GetRotary()->getHeight(), c.rotarySize.y);
            // The switch takes the section's look.
            EXPECT_EQ(send->GetSwitch()->getLookAndFeel().findColour(juce::TextButton::textColourOnId),
                      c.onColour);
            EXPECT_EQ(send->GetSwitch()->getLookAndFeel().findColour(juce::TextButton::textColourOffId),
                      PMC::PluginTextOffColour);
        }
        EXPECT_TRUE(sends->GetBackground()->isVisible());
    }
}

// For kind 148 the resources hold no rotary picture under the send's key, so the rotary falls back
// to one 50 pixels wide. The backgrounds do not fall back: they are 214 pixels wide, twice the 107
// that sections of other kinds measure in the tests here.
TEST_F(SendsAndTrackTest, StubSendsShowThePlaceholderBesideTheirOwnBackgrounds)
{
    auto sends = Registered<SendsExpanded>(148);
    Deregister done{*sends};
    auto minimised = Registered<SendsMinimised>(148);
    auto* send = sends->GetSend(0);
    EXPECT_EQ(send->GetRotary()->m_stripImage.getWidth(), 50);
    EXPECT_FALSE(send->GetResources()
                     .MaybeGetImageStackData(Vantor::ZelProperties::PerStubChannelStripPlugin,
                                             send->GetKey(SendRotaryContainer::RotaryImg, true))
                     .has_value());
    EXPECT_TRUE(sends->GetBackground()->isVisible());
    EXPECT_EQ(sends->GetBackground()->getImage().getWidth(), 214);
    EXPECT_EQ(minimised->getHeight(), 28);
    EXPECT_EQ(minimised->GetBackground()->getImage().getWidth(), 214);
}

//==============================================================================
TEST_F(SendsAndTrackTest, TrackBarFramesAndTextColoursByState)
{
    struct Case
    {
        bool stripSelected, trackSelected, bypassed, hover;
        int frame;
        juce::uint32 colour;
    };
    const Case cases[] = {
        {false, false, false, false, 0, 0xFFD0D3D5}, {false, false, false, true, 1, 0xFFE1E3E4},
        {false, true, false, false, 2, 0xFFD0D3D5},  {false, true, false, true, 3, 0xFFE1E3E4},
        {true, false, false, false, 0, 0xFF33CDFF},  {true, false, false, true, 1, 0xFF7FDFFF},
        {true, true, false, false, 4, 0xFF33CDFF},   {true, true, false, true, 5, 0xFF7FDFFF},
        {false, false, true, true, 1, 0xFF393F41},   {true, true, true, false, 4, 0xFF1C3239},
        {true, true, true, true, 5, 0xFF1C3239},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int)c.stripSelected) + juce::String((int)c.trackSelected) +
                     juce::String((int)c.bypassed) + juce::String((int)c.hover));
        auto bar = TrackBar();
        comms.InjectBool(Slot(0) + ".IsSelected.BoolLedState", c.stripSelected);
        comms.InjectBool(Slot(0) + ".IsTrackSelected.BoolLedState", c.trackSelected);
        comms.InjectBool(Slot(0) + ".Bypass.BoolLedState", c.bypassed);
        // The event names the background as its component but is handed straight to the bar, with
        // no button held.
        if (c.hover)
            bar->mouseEnter(Mouse(*bar->GetBackground(), {40, 10}, {40, 10}, {}));
        EXPECT_EQ(bar->GetFrame(), c.frame);
        EXPECT_EQ(bar->GetTextColour().getARGB(), c.colour);
        // The static function must agree with the live bar. It takes no bypass argument, since
        // bypass changes the text colour and leaves the frame alone.
        EXPECT_EQ(TrackLabelComponent::FrameFor(c.stripSelected, c.trackSelected, c.hover), c.frame);
        if (c.hover)
        {
            bar->mouseExit(Mouse(*bar->GetBackground(), {40, 10}, {40, 10}, {}));
            // Hover frames are the odd ones, so leaving steps back by one, for example from 5 to
            // 4.
            EXPECT_EQ(bar->GetFrame(), c.frame - 1);
        }
        bar->DeregisterChildren();
    }
}

TEST_F(SendsAndTrackTest, TrackBarLooksTheSameForEveryKindAndShortensLongNames)
{
    for (int kind : {89, 104, 142, 151, 148})
    {
        SCOPED_TRACE(kind);
        TrackLabelComponent bar(kMixer, &host, 0);
        bar.RegisterChildren();
        InjectKind(comms, 0, kind);
        EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(107, 28));
        // The text starts one pixel after the bypass button ends (5 + 18 = 23) and stops at 24 +
        // 79 = 103, four short of the bar's right edge.
        EXPECT_EQ(bar.GetTextArea(), juce::Rectangle<int>(24, 0, 79, 28));
        EXPECT_EQ(bar.GetBypassButton()->getBounds(), juce::Rectangle<int>(5, 4, 18, 21));
        // One frame for each result of FrameFor, 0 to 5.
        EXPECT_EQ(bar.GetBackground()->m_frameCount, 6);
        EXPECT_EQ(bar.GetBackground()->getImage().getWidth(), 214);

        comms.InjectString(Slot(0) + ".HostTrackName.StringDisplay", "Kick In");
        EXPECT_EQ(bar.GetShownName(), "Kick In");
        comms.InjectString(Slot(0) + ".HostTrackName.StringDisplay", "FX Return Long Name For Compaction");
        const auto shown = bar.GetShownName();
        // The injected name has 34 characters, so anything shorter proves that it was compacted.
        // The width check below uses 79, the width of the text area.
        EXPECT_LT(shown.length(), 34);
        EXPECT_TRUE(shown.startsWith("F"));
        EXPECT_LE(bar.GetFont().getStringWidthFloat(shown), 79.0f);
        bar.DeregisterChildren();
    }
}

// A drag starts only if the bar's own validity is 2, the host allows dragging, the host can supply
// the strip's three parts, and the press was not on the bypass button. The cursor needs less: it
// changes as soon as the bar is valid and the press is off the bypass button, so two rows show the
// resize cursor although no drag begins.
TEST_F(SendsAndTrackTest, DraggingTheTrackBarStartsAReorderOnlyWhenEverythingAllows)
{
    struct Case
    {
        const char* what;
        int ownValidity;
        bool hostValid, partsBuilt, onBypass, starts, cursorChanges;
    };
    const Case cases[] = {
        {"all set", 2, true, true, false, true, true},
        {"own validity unknown", 0, true, true, false, false, false},
        {"own validity invalid", 1, true, true, false, false, false},
        {"mixer not valid", 2, false, true, false, false, true},
        {"parts not built yet", 2, true, false, false, false, true},
        {"pressed on bypass", 2, true, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets its own comms and host, since a drag in progress is kept in the host and
        // would leak into the next row.
        RecordingCommsManager localComms;
        TestStripHost localHost(localComms);
        ChannelStripSection top(kMixer, 2, &localHost), middle(kMixer, 2, &localHost),
            bottom(kMixer, 2, &localHost);
        TrackLabelComponent bar(kMixer, &localHost, 2);
        localHost.m_stripsBuilt = 3;
        localHost.m_dragValid = c.hostValid;
        if (c.partsBuilt)
            localHost.m_parts = {{{StripHost::Row::Top, 2}, &top},
                                 {{StripHost::Row::Middle, 2}, &middle},
                                 {{StripHost::Row::Bottom, 2}, &bottom}};
        // RegisterChildren is not called on this bar, so it has to pick up its own validity
        // without it.
        localComms.InjectValidity(kMixer + ".DragAndDropChannelStrip.InputValid", c.ownValidity);
        // The flag keeps a surrounding JUCE viewport from scrolling on the same gesture, so it
        // must be set just when the bar can be dragged.
        EXPECT_EQ(bar.getViewportIgnoreDragFlag(), c.ownValidity == 2);

        juce::Component& pressed =
            c.onBypass ? static_cast<juce::Component&>(*bar.GetBypassButton()) : *bar.GetBackground();
        bar.mouseDrag(Mouse(pressed, {30, 10}, {60, 10}, Left()));
        EXPECT_EQ(localHost.IsStripDragInProgress(), c.starts);
        // The index is -1 while nothing is being dragged.
        EXPECT_EQ(localHost.GetDragSourceIndex(), c.starts ? 2 : -1);
        EXPECT_EQ(top.IsReordering(), c.starts);
        EXPECT_EQ(bottom.IsReordering(), c.starts);
        EXPECT_EQ(pressed.getMouseCursor() == juce::MouseCursor(juce::MouseCursor::LeftRightResizeCursor),
                  c.cursorChanges);

        if (!c.partsBuilt)
        {
            // Once the grid holds the strip's parts, the next movement starts the drag.
            localHost.m_parts = {{{StripHost::Row::Top, 2}, &top},
                                 {{StripHost::Row::Middle, 2}, &middle},
                                 {{StripHost::Row::Bottom, 2}, &bottom}};
            // Continues the same press with no new mouse down, so the conditions have to be tested
            // again on each movement and not once at the start.
            bar.mouseDrag(Mouse(pressed, {30, 10}, {70, 10}, Left()));
            EXPECT_TRUE(localHost.IsStripDragInProgress());
            EXPECT_TRUE(middle.IsReordering());
        }
        bar.mouseUp(Mouse(pressed, {30, 10}, {70, 10}, Left()));
        if (!c.onBypass)
        {
            EXPECT_TRUE(pressed.getMouseCursor() == juce::MouseCursor(juce::MouseCursor::NormalCursor));
        }
    }
}

//==============================================================================
TEST_F(SendsAndTrackTest, ExtraControlRowsFollowValidityAndKindAndAlwaysFitTheSection)
{
    struct Case
    {
        const char* what;
        int kind;
        bool keysValid;
        std::vector<int> shownRows;
        int rowHeight;
    };
    const Case cases[] = {
        {"all seven", 142, true, {0, 1, 2, 3, 4, 5, 6}, 15},
        {"keys hidden", 89, false, {0, 1, 2, 5, 6}, 22},
        {"Duvavevu", 151, true, {0, 1, 2, 3, 4}, 22},
        {"Duvavevu without keys", 151, false, {0, 1, 2}, 22},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto track = Registered<TrackLabelExpanded>(c.kind);
        Deregister done{*track};
        InjectAllValid(comms);
        // Comes after InjectAllValid, which would otherwise overwrite the invalid keys.
        for (auto* key : {"CompExternalKey", "GateExternalKey"})
            comms.InjectValidity(Slot(0) + "." + key + ".OutputValid", c.keysValid ? 2 : 1);

        ASSERT_EQ(track->GetNumExtraControls(), 7);
        EXPECT_EQ(track->getBounds().withZeroOrigin(), juce::Rectangle<int>(107, 161));
        EXPECT_EQ(track->GetExtrasContainer().getBounds(), juce::Rectangle<int>(5, 51, 97, 110));
        const auto labels = track->GetLabelAreas();
        ASSERT_EQ(labels.size(), (int)c.shownRows.size());
        for (int row = 0; row < 7; ++row)
        {
            auto* control = track->GetExtraControl(row);
            const auto it = std::find(c.shownRows.begin(), c.shownRows.end(), row);
            EXPECT_EQ(control->isVisible(), it != c.shownRows.end()) << row;
            if (it == c.shownRows.end())
                continue;
            // Rows close up over hidden ones, so a control's place is its position among the shown
            // rows. With the keys hidden, row 5 takes place 3 and starts at 51 + 3 * 22 = 117.
            const auto slot = (int)(it - c.shownRows.begin());
            const auto rowTop = 51 + slot * c.rowHeight;
            // Control bounds are relative to the extras container at (5, 51), while the label
            // areas are in the section's own coordinates.
            const auto inSection = control->getBounds() + track->GetExtrasContainer().getPosition();
            // Centres a 13 pixel control below a one pixel gap. With 22 pixel rows the first
            // control lies at 51 + 1 + (22 - 1 - 13) / 2 = 56; with 15 pixel rows the remainder is
            // 1, which halves to 0, and it lies at 52.
            EXPECT_EQ(inSection.getY(), rowTop + 1 + (c.rowHeight - 1 - 13) / 2) << row;
            // Wider controls begin at 61, where the label ends (5 + 56). A 13 pixel one at 75 is
            // centred on 81.5, the same middle as the 41 pixel width mode drop-down.
            EXPECT_EQ(inSection.getX(), control->getWidth() == 13 ? 75 : 61) << row;
            EXPECT_EQ(labels[slot], juce::Rectangle<int>(5, rowTop, 56, c.rowHeight)) << row;
            // Nothing is clipped: every control and label lies inside the section.
            EXPECT_LE(inSection.getBottom(), 161) << row;
            EXPECT_LE(labels[slot].getBottom(), 161) << row;
        }
    }
}

// Output validity 1 hides only the two key rows. The others keep their place, so the layout does
// not jump, but they do not all react alike: rows 0 and 5 are disabled while row 1 stays enabled.
// The table's order must match the GetExtraControl index.
TEST_F(SendsAndTrackTest, ExtraControlsThatStayGreyOutInsteadOfHiding)
{
    auto track = Registered<TrackLabelExpanded>(89);
    Deregister done{*track};
    InjectAllValid(comms);
    const std::pair<const char*, bool> rows[] = {{"AnalogueVca", true},
                                                 {"WidthMode", true},
                                                 {"WidthFreq", true},
                                                 {"CompExternalKey", false},
                                                 {"GateExternalKey", false},
                                                 {"CompAutoMakeUp", true},
                                                 {"CompAutoMakeUpCompensation", true}};
    for (const auto& [leaf, stays] : rows)
        comms.InjectValidity(Slot(0) + "." + leaf + ".OutputValid", 1);
    for (int row = 0; row < 7; ++row)
    {
        SCOPED_TRACE(rows[row].first);
        // Hidden rows keep their label text too.
        EXPECT_EQ(track->GetLabelFor(track->GetExtraControl(row)).isNotEmpty(), true);
        EXPECT_EQ(track->GetExtraControl(row)->isVisible(), rows[row].second);
    }
    EXPECT_FALSE(track->GetExtraControl(0)->isEnabled());
    EXPECT_FALSE(track->GetExtraControl(5)->isEnabled());
    EXPECT_TRUE(track->GetExtraControl(1)->isEnabled());
    EXPECT_EQ(track->GetLabelFor(track->GetExtraControl(1)), "Width Md.");
    EXPECT_EQ(track->GetLabelFor(track->GetExtraControl(6)), "Mkup Offst");
    EXPECT_EQ(track->GetLabelFor(nullptr), juce::String());
}

// A and B are two views of the single leaf StateASelected, B showing its inverse. A click on the
// one already shown on must send nothing, since the state it stands for is in force. A click on
// the other sends the command through that same leaf.
TEST_F(SendsAndTrackTest, AAndBSendOnlyWhileNotShownOn)
{
    auto track = Registered<TrackLabelExpanded>(104);
    Deregister done{*track};
    InjectAllValid(comms);
    comms.InjectBool(Slot(0) + ".StateASelected.BoolLedState", true);
    auto* a = track->GetStateA();
    auto* b = track->GetStateB();
    EXPECT_TRUE(a->GetDisplayedToggleState());
    EXPECT_FALSE(b->GetDisplayedToggleState());
    EXPECT_EQ(b->getName(), "StateASelectedInverted");

    // Clears what the setup recorded, so that an empty list means the click itself sent nothing.
    comms.ClearLog();
    TestMouse::Press(*a);
    TestMouse::Release(*a);
    EXPECT_TRUE(comms.Commands().isEmpty()) << comms.Commands().joinIntoString(", ");
    TestMouse::Press(*b);
    TestMouse::Release(*b);
    EXPECT_TRUE(comms.Commands().joinIntoString(",").contains(Slot(0) + ".StateASelected.Send"));

    // Plays the core's answer to the click on B: what the switches show is driven by the injected
    // value, and B is now the one shown on.
    comms.InjectBool(Slot(0) + ".StateASelected.BoolLedState", false);
    comms.ClearLog();
    TestMouse::Press(*b);
    TestMouse::Release(*b);
    EXPECT_TRUE(comms.Commands().isEmpty());

    // The switches sit where their pictures say, for every kind alike.
    EXPECT_EQ(track->GetUndo()->getBounds(), juce::Rectangle<int>(5, 34, 11, 11));
    EXPECT_EQ(track->GetRedo()->getBounds(), juce::Rectangle<int>(24, 34, 11, 11));
    EXPECT_EQ(a->getBounds(), juce::Rectangle<int>(47, 34, 9, 11));
    EXPECT_EQ(b->getBounds(), juce::Rectangle<int>(64, 34, 9, 11));
    EXPECT_EQ(track->GetHighQuality()->getBounds(), juce::Rectangle<int>(85, 34, 16, 11));
    EXPECT_EQ(track->GetTrackBar()->getBounds(), juce::Rectangle<int>(107, 28));
}

// The values are listed in reverse, so position and value differ: the item at index 2 has value 0.
// Sending the index would give 2. A JUCE combo box also reserves item id 0 for "nothing selected",
// so value 0 cannot serve directly as an id.
TEST_F(SendsAndTrackTest, TheWidthModeItemOfValueZeroSendsZeroWhereverItIsListed)
{
    auto track = Registered<TrackLabelExpanded>(89);
    Deregister done{*track};
    InjectAllValid(comms);
    const auto node = Slot(0) + ".WidthMode";
    Vantor::ZelProperties::ZelPropertyEnumArray_ChanStripsWidthMode values;
    for (int v : {2, 1, 0})
        values.add_m_value((Vantor::ZelProperties::ChanStripsWidthMode)v);
    comms.Inject(node + ".ValidEnumValues", values);
    Vantor::ZelProperties::ZelPropertyStringArray names;
    for (auto* name : {"High", "Low", "Full"})
        names.add_m_value(name);
    comms.Inject(node + ".ValidEnumEntryNames", names);
    // Value 2 is the first one listed, so "High" is the text expected at the start.
    comms.InjectInt(node + ".EnumValue", 2);

    auto* dropDown = dynamic_cast<TrackLabelExpanded::WidthModeDropDown*>(track->GetExtraControl(1));
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->getText(), "High");
    EXPECT_EQ(dropDown->getItemText(2), "Full");
    // The synchronous notification makes the drop-down react before this call returns, so the sent
    // value can be checked on the next line.
    dropDown->setSelectedItemIndex(2, juce::sendNotificationSync);
    // Compares the whole list, so a second send would fail as well as a wrong value.
    EXPECT_EQ(comms.SentInts(node + ".EnumValue"), std::vector<int>{0});
    EXPECT_EQ(dropDown->getWidth(), 41);
    EXPECT_EQ(dropDown->getHeight(), 13);
}

TEST_F(SendsAndTrackTest, ExtraControlsLookColours)
{
    auto track = Registered<TrackLabelExpanded>(89);
    Deregister done{*track};
    auto& look = track->GetLook();
    const std::pair<int, juce::uint32> colours[] = {
        {juce::Label::textColourId, 0xFF3E454A},
        {juce::Label::backgroundColourId, 0xFF95A0A6},
        {juce::TextButton::buttonOnColourId, 0xFF95A0A6},
        {juce::TextButton::buttonColourId, 0xFF3E454A},
        {juce::TextEditor::highlightColourId, 0x4C3E454A},
        {juce::TextEditor::highlightedTextColourId, 0x333E454A},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xFF5E6468},
        {juce::PopupMenu::highlightedTextColourId, 0xFFB3BBBF},
        {juce::PopupMenu::backgroundColourId, 0x00000000},
    };
    for (const auto& [id, argb] : colours)
        EXPECT_EQ(look.findColour(id).getARGB(), argb) << std::hex << id;
    // Every extra control inherits the look from its container.
    for (int row = 0; row < track->GetNumExtraControls(); ++row)
        EXPECT_EQ(&track->GetExtraControl(row)->getLookAndFeel(), &look);

    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize("Full", false, 20, width, height);
    EXPECT_EQ(height, 21);
    // The second argument marks a separator. Its height is a tenth of the standard one, 20 / 10 =
    // 2, and with a standard height of 0 it becomes 10 instead of vanishing.
    look.getIdealPopupMenuItemSize({}, true, 20, width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 2);
    look.getIdealPopupMenuItemSize({}, true, 0, width, height);
    EXPECT_EQ(height, 10);
}

//==============================================================================
TEST_F(SendsAndTrackTest, TrackColourIsOpaqueAndRepaintsOnlyOnChange)
{
    TrackColourComponent bar(kMixer, 0, &host);
    // JUCE ignores repaint requests on a hidden component, so the repaint checks below need the
    // bar to be visible.
    bar.setVisible(true);
    EXPECT_EQ(comms.CountRegistrations(&bar, Slot(0) + ".TrackColour.IntValue"), 1);
    InjectKind(comms, 0, 104);
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(107, 28));
    // The bar inset by 3 pixels on each side: 107 - 6 = 101 and 28 - 6 = 22.
    EXPECT_EQ(bar.GetColourArea(), juce::Rectangle<int>(3, 3, 101, 22));
    EXPECT_TRUE(bar.GetTrackColour().isTransparent());

    // The top byte that arrives is replaced by full opacity, whatever it was: 0x80FF0000 shows as
    // 0xFFFF0000. That value does not fit a signed int, hence the cast. The last row also sets the
    // colour that the repaint check below sends again.
    const std::pair<int, juce::uint32> cases[] = {
        {0x00123456, 0xFF123456}, {(int)0x80FF0000, 0xFFFF0000}, {0x00D64545, 0xFFD64545}};
    for (const auto& [sent, shown] : cases)
    {
        comms.InjectInt(Slot(0) + ".TrackColour.IntValue", sent);
        EXPECT_EQ(bar.GetTrackColour().getARGB(), shown);
    }

    // Installed after the colour changes above, so their repaints are not counted.
    auto& counter = RepaintCounter::InstallOn(bar);
    comms.InjectInt(Slot(0) + ".TrackColour.IntValue", 0x00D64545);
    EXPECT_TRUE(counter.areas.empty());
    comms.InjectInt(Slot(0) + ".TrackColour.IntValue", 0x00010203);
    EXPECT_FALSE(counter.areas.empty());

    // A body that does not parse leaves the colour.
    comms.InjectBody(Slot(0) + ".TrackColour.IntValue", std::string("\xff\xff", 2));
    // Still the colour from 0x00010203, with its alpha made opaque.
    EXPECT_EQ(bar.GetTrackColour().getARGB(), 0xFF010203u);
}
