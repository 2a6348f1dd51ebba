// Draws both forms of the fader section for every plug-in kind into
// build/screenshots/strip-sections/, as the strips look with what the stand-in
// core's studio gives a strip of the kind: the plug-in look, the DAW look and a
// bypassed strip with solo and cut on. Each picture is judged as a user reads it:
// every legend, the words baked into the artwork among them, stands out from its
// ground and lies clear of everything else, and the keys lie whole and apart.
#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
#include "ComponentImage.h"
#include "RecordingCommsManager.h"
#include "StripGalleryChecks.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

using namespace StripTest;

namespace
{
enum class Look
{
    Plugin,
    Daw,
    BypassedSoloCut
};

/** The values the gallery shows beside what the studio holds, and the look's switches. */
void InjectStripValues(RecordingCommsManager& comms, int index, Look look)
{
    const auto slot = Slot(index);
    comms.InjectString(slot + ".FaderLevel.Value.DisplayString", "-4.5");
    comms.InjectString(slot + ".OutputTrim.Value.DisplayString", "+2.0");
    Vantor::ZelProperties::ZelProperty_Double position;
    position.set_m_value(6.4);
    comms.Inject(slot + ".FaderLevel.Value.ControlPosition", position);
    position.set_m_value(7.0);
    comms.Inject(slot + ".Width.Value.ControlPosition", position);
    position.set_m_value(3.5);
    comms.Inject(slot + ".Pan.Value.ControlPosition", position);

    comms.InjectBool(kMixer + ".PanAndFaderLevelSetToPlugins.BoolLedState", look != Look::Daw);
    if (look == Look::BypassedSoloCut)
    {
        comms.InjectBool(slot + ".Bypass.BoolLedState", true);
        comms.InjectBool(slot + ".Solo.BoolLedState", true);
        comms.InjectBool(slot + ".SoloSafe.BoolLedState", true);
        Vantor::ZelProperties::ZelProperty_LedStatus cut;
        cut.set_m_value(Vantor::ZelProperties::On);
        comms.Inject(slot + ".Cut.Status", cut);
    }
}
} // namespace

TEST(StripGalleryTest, EveryKindsFaderFormsAreDrawnToTheGallery)
{
    LoadStripFonts();
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("strip-sections");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());

    for (int kind : {89, 104, 113, 120, 142, 151, 148})
    {
        SCOPED_TRACE(kind);
        RecordingCommsManager comms;
        TestStripHost host(comms);

        const Look looks[] = {Look::Plugin, Look::Daw, Look::BypassedSoloCut};
        const int gap = 6, formWidth = 107, height = 306 + gap + 28;
        juce::Image gallery(juce::Image::ARGB, 3 * (formWidth + gap) + gap, height + 2 * gap, true);
        juce::Graphics g(gallery);
        g.fillAll(juce::Colour(0xFF101011));

        for (int column = 0; column < 3; ++column)
        {
            ChannelOutputMinimised row(kMixer, column, &host);
            ChannelFaderAssembly assembly(kMixer, column, &host);
            for (ChannelStripSection* section :
                 {static_cast<ChannelStripSection*>(&row), static_cast<ChannelStripSection*>(&assembly)})
            {
                section->RegisterChildren();
                section->setVisible(true);
            }
            AnswerFromStudio(comms, column, kind);
            InjectStripValues(comms, column, looks[column]);

            const auto x = gap + column * (formWidth + gap);
            const auto assemblyPicture = ComponentImage::Render(assembly);
            const auto rowPicture = ComponentImage::Render(row);
            g.drawImageAt(assemblyPicture, x, gap);
            g.drawImageAt(rowPicture, x, gap + 306 + gap);
            SCOPED_TRACE("look " + juce::String(column));
            ExpectLegendsReadable(assembly, assemblyPicture, kind, "ChannelFaderAssembly");
            ExpectLegendsReadable(row, rowPicture, kind, "ChannelOutputMinimised");
            ExpectBakedLegendsClear(assembly, assemblyPicture, "ChannelFaderAssembly");
            ExpectBakedLegendsClear(row, rowPicture, "ChannelOutputMinimised");
            // The stub's fader forms have no key pictures: the store's placeholders stand there.
            if (kind != 148)
            {
                ExpectKeysFitAndApart(assembly, "ChannelFaderAssembly");
                ExpectKeysFitAndApart(row, "ChannelOutputMinimised");
            }

            EXPECT_TRUE(assembly.isVisible());
            EXPECT_TRUE(row.isVisible());
            row.DeregisterChildren();
            assembly.DeregisterChildren();
        }

        const auto file = folder.getChildFile("kind-" + juce::String(kind) + ".png");
        file.deleteFile();
        {
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            juce::PNGImageFormat().writeImageToStream(gallery, stream);
        }
        EXPECT_GT(file.getSize(), 1000);
    }
}
