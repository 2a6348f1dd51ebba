// Draws the input, dynamics, filters and EQ sections, minimised and expanded,
// the top part's forms and the sends and track sections, for every plug-in kind (and for no kind and an
// unlisted one) into build/screenshots/strip-sections/, with values and meters as the core sends them, and
// checks that no control fell back to the pink placeholder. Every form takes what the stand-in core's
// studio gives a strip of its kind, and its picture is judged as a user reads it: every legend, the
// words baked into the artwork among them, stands out from its ground and lies clear of every other
// control, picture and legend, and every key lies whole inside its form, apart from the others.
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "ChannelMeterExpanded.h"
#include "ChannelMeterMinimised.h"
#include "ComponentImage.h"
#include "NameplateSection.h"
#include "RecordingCommsManager.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"
#include "StripGalleryChecks.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestStripHost.h"
#include "TrackColourComponent.h"
#include "TrackLabelComponent.h"
#include "TrackLabelExpanded.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace StripTest;

namespace
{
// Counts the pixels that equal juce::Colours::pink exactly, so one blended with its surroundings
// is missed. A single BitmapData held over the whole scan saves opening the image anew for each
// pixel.
int CountPink(const juce::Image& image)
{
    int pink = 0;
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour(x, y) == juce::Colours::pink)
                ++pink;
    return pink;
}

// Plays the core's values for one strip. The sections must be registered first, because the
// control positions go to the paths found in comms.Subscribed(): with no subscriptions there would
// be none to set. The other leaves are sent by name, some of them for a single kind.
void InjectValues(RecordingCommsManager& comms, int index, int kind)
{
    const auto slot = Slot(index);
    Vantor::ZelProperties::ZelProperty_Double position;
    int step = 0;
    for (const auto& path : comms.Subscribed())
        if (path.startsWith(slot) && path.endsWith(".Value.ControlPosition"))
        {
            // The positions run from 2 to 8 and then start over, so paths next to each other in
            // the list get different ones: the first path gets 2.0, the seventh 8.0 and the eighth
            // 2.0 again.
            position.set_m_value(2.0 + (step++ % 7));
            comms.Inject(path, position);
        }
    for (auto* leaf : {"PhaseInvert", "DynamicsIn", "FiltersIn", "EqIn", "CompFastAttack", "LowEqBell"})
        comms.InjectBool(slot + "." + leaf + ".BoolLedState", true);
    comms.InjectString(slot + ".CompMix.Value.DisplayString", "100");
    comms.InjectString(slot + ".CompGain.Value.DisplayString", "+3.0");
    comms.InjectString(slot + ".CompAttack.Value.DisplayString", "10");
    comms.InjectString(slot + ".GateAttack.Value.DisplayString", "0.1");
    comms.InjectString(slot + ".GateSidechainFiltFreq.Value.DisplayString", "2.5");
    comms.InjectString(slot + ".GateSidechainFiltFreq.Value.DisplayStringUnits", "kHz");
    comms.InjectString(slot + ".CompEmphasisFreq.Value.DisplayString", "800");
    comms.InjectString(slot + ".CompEmphasisFreq.Value.DisplayStringUnits", "Hz");
    comms.InjectString(slot + ".GateHoldOrExpanderRatio.Value.DisplayString", "50");
    comms.InjectString(slot + ".GateHysteresisOrExpanderKnee.Value.DisplayString", "4");
    if (kind == 113)
        comms.InjectInt(slot + ".EqColour.EnumValue", 2);
    if (kind == 151)
    {
        comms.InjectBool(slot + ".GateExpander.BoolLedState", true);
        // Names and values are two lists matched by place: LEV is 0, COMP is 1 and LIM is 2. The
        // EnumValue of 1 sent after them therefore picks COMP.
        Vantor::ZelProperties::ZelPropertyStringArray names;
        for (auto* name : {"LEV", "COMP", "LIM"})
            names.add_m_value(name);
        comms.Inject(slot + ".CompMode.ValidEnumEntryShortNames", names);
        Vantor::ZelProperties::ZelPropertyEnumArray_Duvavevu32cCompMode values;
        for (int v : {0, 1, 2})
            values.add_m_value((Vantor::ZelProperties::Duvavevu32cCompMode)v);
        comms.Inject(slot + ".CompMode.ValidEnumValues", values);
        comms.InjectInt(slot + ".CompMode.EnumValue", 1);
    }
    if (kind == 142)
        comms.InjectValidity(slot + ".LowMidEqDiv3.OutputValid", 1);
}

/** A meter value as the distributor hands it over. */
void Feed(Vantor::ImageMeter* meter, float value)
{
    // Callers pass the result of a form's getter straight in, so a form that has no such meter is
    // simply passed over.
    if (meter == nullptr)
        return;
    MeterDataValues data;
    data.m_currentValues = {value};
    meter->NewValues(data);
    meter->OnDataChange();
}
} // namespace

// For each kind this builds the four sections in both forms on a fresh core and renders each form
// once; that one picture serves the pink count, the legend checks and the gallery. The order to
// keep is: register, answer with the kind, send the values, feed the meters, render, deregister.
TEST(StripGalleryTest, EveryKindsProcessingSectionsAreDrawnWithoutPlaceholders)
{
    LoadStripFonts();
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("strip-sections");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    // Only the outcome counts, so the test asks whether the folder is there and not whether its
    // own call made it.
    ASSERT_TRUE(folder.isDirectory());

    // Kind 0 is the run without a plug-in: its sections must be hidden and are not rendered, so
    // its gallery is saved as bare background. For the other kinds all eight forms must be
    // visible.
    for (int kind : {0, 89, 104, 113, 120, 142, 151, 148, 105})
    {
        SCOPED_TRACE(kind);
        // Fresh for each kind, so no subscription or value is carried over from the one before.
        // The core and the host are declared ahead of the sections and so are destroyed after
        // them.
        RecordingCommsManager comms;
        TestStripHost host(comms);

        ChannelInputMinimised inputMin(kMixer, 0, &host);
        ChannelInputExpanded inputExp(kMixer, 0, &host);
        ChannelDynamicsMinimised dynMin(kMixer, 0, &host);
        ChannelDynamicsExpanded dynExp(kMixer, 0, &host);
        ChannelFiltersMinimised filtMin(kMixer, 0, &host);
        ChannelFiltersExpanded filtExp(kMixer, 0, &host);
        ChannelEQMinimised eqMin(kMixer, 0, &host);
        ChannelEQExpanded eqExp(kMixer, 0, &host);
        // Each array of sections runs parallel to an array of names, and index i pairs the two for
        // JudgeForm. A section added to one must be added to the other at the same place. The
        // order is also that of drawing, from top to bottom.
        ChannelStripSection* minimised[] = {&inputMin, &dynMin, &filtMin, &eqMin};
        ChannelStripSection* expanded[] = {&inputExp, &dynExp, &filtExp, &eqExp};
        const char* minimisedNames[] = {"ChannelInputMinimised", "ChannelDynamicsMinimised",
                                        "ChannelFiltersMinimised", "ChannelEQMinimised"};
        const char* expandedNames[] = {"ChannelInputExpanded", "ChannelDynamicsExpanded",
                                       "ChannelFiltersExpanded", "ChannelEQExpanded"};
        for (auto* list : {&minimised, &expanded})
            for (auto* section : *list)
            {
                section->RegisterChildren();
                // Shown by hand, so that a section found hidden later, as kind 0 expects, must
                // have been hidden by what the core sent or failed to send, and not by its
                // starting state.
                section->setVisible(true);
            }
        // Comes after registering, since InjectValues below looks up the subscriptions, and puts
        // the kind ahead of the values.
        AnswerFromStudio(comms, 0, kind);
        comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 1);
        InjectValues(comms, 0, kind);
        // Saturation mid-scale, the compressor at -6 dB and the gate at -14 dB.
        for (auto* form :
             {static_cast<ChannelInputForm*>(&inputMin), static_cast<ChannelInputForm*>(&inputExp)})
            Feed(form->GetMeter(), -6.0f);
        for (auto* form :
             {static_cast<ChannelDynamicsForm*>(&dynMin), static_cast<ChannelDynamicsForm*>(&dynExp)})
        {
            Feed(form->GetCompMeter(), -6.0f);
            Feed(form->GetGateMeter(), -14.0f);
        }

        const int gap = 6, width = 107;
        // Adds up both columns, 4 * 28 + 18 = 130 for the left and 113 + 360 + 98 + 464 + 18 =
        // 1053 for the right, which makes 1183. As the columns stand side by side, this leaves
        // room to spare. The numbers are not read from the sections: a form that grew past the
        // edge would be cut off in the gallery without failing the test.
        const int height = 28 * 4 + 3 * gap + 113 + 360 + 98 + 464 + 3 * gap;
        // Every kind names something in its sections' artwork.
        int baked = 0;
        juce::Image gallery(juce::Image::ARGB, 2 * width + 3 * gap, height + 2 * gap, true);
        {
            // The Graphics object lives in a block of its own, so drawing is finished before the
            // image is encoded.
            juce::Graphics g(gallery);
            g.fillAll(juce::Colour(0xFF101011));
            int y = gap;
            for (size_t i = 0; i < std::size(minimised); ++i)
            {
                auto* section = minimised[i];
                EXPECT_EQ(section->getHeight(), 28);
                EXPECT_EQ(section->isVisible(), kind != 0);
                if (kind != 0)
                {
                    const auto picture = ComponentImage::Render(*section);
                    EXPECT_EQ(CountPink(picture), 0) << section->getName();
                    // The results are added up as the number of words found in the artwork. A
                    // single form may have none, so the sum over the kind's eight forms is tested
                    // after drawing. Without that test, a search that finds nothing would pass
                    // unnoticed.
                    baked += JudgeForm(*section, picture, kind, minimisedNames[i]);
                    g.drawImageAt(picture, gap, y);
                }
                y += 28 + gap;
            }
            y = gap;
            for (size_t i = 0; i < std::size(expanded); ++i)
            {
                auto* section = expanded[i];
                EXPECT_EQ(section->isVisible(), kind != 0);
                if (kind != 0)
                {
                    const auto picture = ComponentImage::Render(*section);
                    EXPECT_EQ(CountPink(picture), 0);
                    baked += JudgeForm(*section, picture, kind, expandedNames[i]);
                    g.drawImageAt(picture, 2 * gap + width, y);
                }
                // The step here is the form's own height, whereas the left column counts on 28,
                // which is why that height is tested there.
                y += section->getHeight() + gap;
            }
        }

        if (kind != 0)
        {
            EXPECT_GT(baked, 0) << "no word baked into the artwork was found";
        }

        const auto file = folder.getChildFile("sections-kind-" + juce::String(kind) + ".png");
        // FileOutputStream opens an existing file at its end, so without the delete a new picture
        // would be appended to the one from an earlier run, and a viewer would go on showing the
        // old one.
        file.deleteFile();
        {
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            juce::PNGImageFormat().writeImageToStream(gallery, stream);
        }
        for (auto* list : {&minimised, &expanded})
            for (auto* section : *list)
                section->DeregisterChildren();
    }
}

// Follows the same steps as the test above for the sends and track sections. Kind 0 is not run, so
// each section in the left column has to be visible. The expanded sends are rendered apart from
// the others, because for one kind they are expected to show the placeholder.
TEST(StripGalleryTest, EveryKindsSendsAndTrackSectionsAreDrawn)
{
    LoadStripFonts();
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("strip-sections");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());

    for (int kind : {89, 104, 113, 120, 142, 151, 148, 105})
    {
        SCOPED_TRACE(kind);
        RecordingCommsManager comms;
        TestStripHost host(comms);

        SendsMinimised sendsMin(kMixer, 0, &host);
        SendsExpanded sendsExp(kMixer, 0, &host);
        TrackColourComponent colour(kMixer, 0, &host);
        TrackLabelComponent track(kMixer, &host, 0);
        TrackLabelExpanded trackExp(kMixer, 0, &host);
        ChannelStripSection* sections[] = {&sendsMin, &colour, &track, &sendsExp, &trackExp};
        for (auto* section : sections)
        {
            section->RegisterChildren();
            section->setVisible(true);
        }
        AnswerFromStudio(comms, 0, kind);
        const auto slot = Slot(0);
        // The sends the studio gives switches have odd ones on; every send has its own level.
        Vantor::ZelProperties::ZelProperty_Double position;
        for (int n = 1; n <= 8; ++n)
        {
            // Sends 1, 3, 5 and 7 are on and the even ones off, while the levels climb from 2.0
            // for send 1 to 9.0 for send 8. Two sends drawn in each other's place can thus be told
            // apart in the picture.
            comms.InjectBool(slot + ".DawSendOn" + juce::String(n) + ".BoolLedState", n % 2 == 1);
            position.set_m_value(1.0 + n);
            comms.Inject(slot + ".DawSendLevel" + juce::String(n) + ".Value.ControlPosition", position);
        }
        comms.InjectInt(slot + ".TrackColour.IntValue", 0x00D64545);
        comms.InjectString(slot + ".HostTrackName.StringDisplay",
                           kind == 148 ? "FX Return Long Name For Compaction" : "Kick In");
        // Three states of selection are spread over the kinds: 104 has both flags on, 113 has the
        // track's flag alone, and the others have neither.
        comms.InjectBool(slot + ".IsSelected.BoolLedState", kind == 104);
        comms.InjectBool(slot + ".IsTrackSelected.BoolLedState", kind == 104 || kind == 113);
        comms.InjectBool(slot + ".StateASelected.BoolLedState", true);
        comms.InjectBool(slot + ".AnalogueVca.BoolLedState", true);
        comms.InjectString(slot + ".WidthFreq.Value.DisplayString", "120");
        comms.InjectString(slot + ".CompAutoMakeUpCompensation.Value.DisplayString", "+2.0");
        Vantor::ZelProperties::ZelPropertyEnumArray_ChanStripsWidthMode values;
        Vantor::ZelProperties::ZelPropertyStringArray names;
        for (int v = 0; v < 3; ++v)
        {
            // Value and name are added in the same pass, so that place v in one list belongs to
            // place v in the other: 0 is Full, 1 is Low and 2 is High.
            values.add_m_value((Vantor::ZelProperties::ChanStripsWidthMode)v);
            names.add_m_value(v == 0 ? "Full" : v == 1 ? "Low" : "High");
        }
        comms.Inject(slot + ".WidthMode.ValidEnumValues", values);
        comms.Inject(slot + ".WidthMode.ValidEnumEntryNames", names);
        // Lets the work posted by the injected values run before the first picture is taken.
        TestMessagePump::RunPending();

        const int gap = 6, width = 107;
        // Two columns of 107 and three gaps of 6 make 232 across. The 350 is a fixed allowance for
        // the taller column. A form that outgrows it is cut off in the gallery but still judged
        // whole, because each is rendered into a picture of its own.
        juce::Image gallery(juce::Image::ARGB, 2 * width + 3 * gap, 350 + 2 * gap, true);
        {
            juce::Graphics g(gallery);
            g.fillAll(juce::Colour(0xFF101011));
            int y = gap;
            const std::pair<ChannelStripSection*, const char*> forms[] = {{&sendsMin, "SendsMinimised"},
                                                                          {&colour, "TrackColourComponent"},
                                                                          {&track, "TrackLabelComponent"},
                                                                          {&trackExp, "TrackLabelExpanded"}};
            for (const auto& [section, name] : forms)
            {
                EXPECT_TRUE(section->isVisible());
                const auto picture = ComponentImage::Render(*section);
                EXPECT_EQ(CountPink(picture), 0);
                JudgeForm(*section, picture, kind, name);
                g.drawImageAt(picture, gap, y);
                y += section->getHeight() + gap;
            }
            // The stub kind has no pictures for single sends: they show the placeholder.
            const auto picture = ComponentImage::Render(sendsExp);
            // Compares two truths, so it fails when another kind shows pink and also when kind 148
            // shows none. Whoever gives that kind its pictures has to change this line too.
            EXPECT_EQ(CountPink(picture) > 0, kind == 148);
            JudgeForm(sendsExp, picture, kind, "SendsExpanded");
            g.drawImageAt(picture, 2 * gap + width, gap);
        }

        const auto file = folder.getChildFile("sends-track-kind-" + juce::String(kind) + ".png");
        file.deleteFile();
        {
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            juce::PNGImageFormat().writeImageToStream(gallery, stream);
        }
        for (auto* section : sections)
            section->DeregisterChildren();
    }
}

// Draws the nameplate and the meter forms from three strips: 0 with two meter channels, 1 with
// one, and 2 with the list of collapsed plug-ins. Animations are running here, so the pump is
// given real time. The sequence matters: block orders, meter configurations, levels, a last wait,
// and then the pictures.
TEST(StripGalleryTest, EveryKindsTopFormsAreDrawn)
{
    LoadStripFonts();
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("strip-sections");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());

    for (int kind : {0, 89, 104, 113, 120, 142, 151, 148, 105})
    {
        SCOPED_TRACE(kind);
        RecordingCommsManager comms;
        TestStripHost host(comms);
        const auto slot = Slot(0);

        // Stereo input meters; a second expanded form shows the track's collapsed plug-ins.
        NameplateSection nameplate(kMixer, 0, &host);
        ChannelMeterMinimised minimised(kMixer, 0, &host);
        ChannelMeterExpanded expanded(kMixer, 0, &host);
        ChannelMeterMinimised monoMinimised(kMixer, 1, &host);
        ChannelMeterExpanded monoExpanded(kMixer, 1, &host);
        // The mixer-wide list switches would reach every strip: this one has a core of its own.
        RecordingCommsManager listComms;
        TestStripHost listHost(listComms);
        ChannelMeterExpanded listExpanded(kMixer, 2, &listHost);
        ChannelStripSection* sections[] = {&nameplate,     &minimised,    &expanded,
                                           &monoMinimised, &monoExpanded, &listExpanded};
        for (auto* section : sections)
        {
            section->RegisterChildren();
            section->setVisible(true);
        }
        // Every block order slides its blocks and stops whatever else the desktop's animator
        // runs: the orders go first, each given time to settle, then the meters' configurations.
        for (int index : {0, 1, 2})
        {
            // listExpanded is strip 2 and hangs on listHost, so its kind and values have to go to
            // listComms. Sent to comms, they would not reach it.
            auto& core = index == 2 ? listComms : comms;
            AnswerFromStudio(core, index, kind);
            core.InjectInt(Slot(index) + ".Routing.EnumValue", 9);
            core.InjectInt(Slot(index) + ".DuvavevuRouting.EnumValue", 3);
            // The wait stands inside the loop, so for kind 151 each strip's orders get 250 ms
            // before the next strip's are sent, 750 ms in all. The other kinds go on at once.
            if (kind == 151)
                TestMessagePump::RunFor(250);
        }
        for (int index : {0, 1, 2})
        {
            auto& core = index == 2 ? listComms : comms;
            const auto path = Slot(index);
            // The strips get data slots 1, 2 and 3 and track numbers 7, 37 and 67, so no two share
            // one. Strip 1 reports a single enabled value and stands for mono; strips 0 and 2
            // report two and stand for stereo.
            core.InjectInt(path + ".MeterDataSlot.IntValue", index + 1);
            core.InjectInt(path + ".InputMeterConfiguration.NumEnabledValues", index == 1 ? 1 : 2);
            core.InjectInt(path + ".OutputMeterConfiguration.NumEnabledValues", index == 1 ? 1 : 2);
            core.InjectInt(path + ".HostTrackIndex.IntValue", 7 + 30 * index);
            core.InjectString(path + ".PluginName.StringDisplay", "Channel Strip " + juce::String(kind));
            core.InjectBool(path + ".CompIn.BoolLedState", true);
            core.InjectBool(path + ".GateIn.BoolLedState", true);
        }
        comms.InjectBool(slot + ".MultiPurposeSwitch2.BoolLedState", true);
        Vantor::ZelProperties::ZelPropertyStringArray legend;
        legend.add_m_value("Drive");
        comms.Inject(slot + ".MultiPurposeSwitch1.FunctionLegends", legend);
        {
            const auto list = Slot(2) + ".CollapsedTrackPluginsList.";
            Vantor::ZelProperties::ZelPropertyStringArray names;
            for (auto* name : {"Heritage B", "Heritage E", "Generic Strip"})
                names.add_m_value(name);
            listComms.Inject(list + "DisplayStringsList", names);
            // The visible entry, 1, and the primary one, 0, are different, so the picture can show
            // whether the two are told apart. The list is complete before the two mixer-wide
            // switches are turned on.
            listComms.InjectInt(list + "VisibleIndexValue", 1);
            listComms.InjectInt(list + "TrackPrimaryIndex.IntValue", 0);
            listComms.InjectBool(kMixer + ".PluginMixerShowPluginLists.BoolLedState", true);
            listComms.InjectBool(kMixer + ".PluginsAreCollapsed.BoolLedState", true);
        }

        // Levels: left -12 dB with its lamp lit, right -24 dB, mono -6 dB.
        auto feed = [](MeterWithOverload* meter, float value, bool overload)
        {
            // Each set is asked for its left, right and mono meter below, whichever of them it
            // has. A null answer is passed over, so the same loop serves stereo and mono strips.
            if (meter == nullptr)
                return;
            MeterDataValues data;
            // Both places carry the same level, and the overload flags likewise, so the meter gets
            // the intended one whichever of the two channels it reads.
            data.m_currentValues = {value, value};
            data.m_hasOverloads = true;
            data.m_overloadValues = {overload, overload};
            meter->GetMeter().NewValues(data);
            meter->GetMeter().OnDataChange();
            meter->GetMeter().dispatchPendingMessages();
        };
        for (auto* set : {&minimised.GetMeters(), &expanded.GetMeters(), &monoMinimised.GetMeters(),
                          &monoExpanded.GetMeters(), &listExpanded.GetMeters()})
        {
            feed(set->GetMeter(StripMeterSet::Left), -12.0f, true);
            feed(set->GetMeter(StripMeterSet::Right), -24.0f, false);
            feed(set->GetMeter(StripMeterSet::Mono), -6.0f, false);
        }

        // The meters fade in when their configuration arrives and the blocks slide to their order.
        TestMessagePump::RunFor(300);

        const int gap = 6, width = 107;
        // Three columns give 3 * 107 + 4 * 6 = 345 across, and the rows give 2 * 28 + 138 + 4 * 6
        // = 218 down. The expanded forms start at 3 * 6 + 56 = 74, and their 138 then ends at 212,
        // a gap above the bottom edge.
        juce::Image gallery(juce::Image::ARGB, 3 * width + 4 * gap, 28 * 2 + 138 + 4 * gap, true);
        {
            juce::Graphics g(gallery);
            g.fillAll(juce::Colour(0xFF101011));
            // Each entry holds the section, the top left corner of its picture and the name for
            // the checks. The columns start at 6, 119 and 232. The mono column leaves the
            // nameplate's row empty, and the third column holds the list form alone.
            const std::tuple<ChannelStripSection*, juce::Point<int>, const char*> places[] = {
                {&nameplate, {gap, gap}, "NameplateSection"},
                {&minimised, {gap, 2 * gap + 28}, "ChannelMeterMinimised"},
                {&expanded, {gap, 3 * gap + 56}, "ChannelMeterExpanded"},
                {&monoMinimised, {2 * gap + width, 2 * gap + 28}, "ChannelMeterMinimised"},
                {&monoExpanded, {2 * gap + width, 3 * gap + 56}, "ChannelMeterExpanded"},
                {&listExpanded, {3 * gap + 2 * width, 3 * gap + 56}, "ChannelMeterExpanded"}};
            for (const auto& [section, at, name] : places)
            {
                // Tested before the skip below, so that kind 0 still proves its forms are hidden
                // although none is drawn.
                EXPECT_EQ(section->isVisible(), kind != 0);
                if (kind == 0)
                    continue;
                const auto picture = ComponentImage::Render(*section);
                // The stub kind keeps the placeholder pictures of its meters and routing.
                if (kind != 148)
                {
                    EXPECT_EQ(CountPink(picture), 0);
                    JudgeForm(*section, picture, kind, name);
                }
                else
                {
                    // Pink is expected for this kind, so its count is left out and JudgeForm gives
                    // way to the two legend checks: the words must be readable and clear even over
                    // placeholder pictures.
                    ExpectLegendsReadable(*section, picture, kind, name);
                    ExpectBakedLegendsClear(*section, picture, name);
                }
                g.drawImageAt(picture, at.x, at.y);
            }
        }

        const auto file = folder.getChildFile("top-kind-" + juce::String(kind) + ".png");
        file.deleteFile();
        {
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            juce::PNGImageFormat().writeImageToStream(gallery, stream);
        }
        // The six sections hang on two cores. Both are declared ahead of them and still exist
        // here, so one loop can deregister them all.
        for (auto* section : sections)
            section->DeregisterChildren();
    }
}
