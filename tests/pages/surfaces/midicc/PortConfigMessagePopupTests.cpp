// The port setup instructions: the text per DAW over layers and unit counts, and the popup's size.
#include "PaintRecordCheck.h"
#include "PaintRecorder.h"
#include "PortConfigMessagePopup.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoStyleManager.h"

#include <gtest/gtest.h>

namespace
{
using Vantor::ZelProperties::LayerOption;

// The check on HasInstructionsFor does not stop the test, so the text is still compared when it
// fails. Options without instructions have to be tried on the popup class directly, as this helper
// expects a true answer.
juce::String Text(int layer, LayerOption option, int units, const juce::String& device = "Talon Controller")
{
    EXPECT_TRUE(PortConfigMessagePopup::HasInstructionsFor(option));
    return PortConfigMessagePopup::MakeInstructions(layer, option, units, device);
}

const juce::String kGap = "     ";
} // namespace

// A layer has four consecutive ports, so its first is (layer - 1) * 4 + 1: layer 2 starts at port
// 5 and its three units take 5, 6 and 7. A blank line sets the units apart, and the device name in
// the intro turns plural from two units on.
TEST(PortConfigText, EachDawFamilyNamesTheLayersPortsForEveryUnit)
{
    EXPECT_EQ(
        Text(2, LayerOption::ProToolsHui, 3),
        "To configure your Talon Controllers, go to Pro Tools > Setup > Peripherals > MIDI Controllers\n\n"
        "Add a HUI Controller." +
            kGap + "Set 'Receive From' to 'Vantor V-MIDI Port 5'." + kGap +
            "Set 'Send To' to 'Vantor V-MIDI Port 5'. \n\n"
            "Add a HUI Controller." +
            kGap + "Set 'Receive From' to 'Vantor V-MIDI Port 6'." + kGap +
            "Set 'Send To' to 'Vantor V-MIDI Port 6'. \n\n"
            "Add a HUI Controller." +
            kGap + "Set 'Receive From' to 'Vantor V-MIDI Port 7'." + kGap +
            "Set 'Send To' to 'Vantor V-MIDI Port 7'. ");

    // The first unit is added as the main Mackie Control and the one after it as an extender. Both
    // port settings of a unit name the same port.
    EXPECT_EQ(Text(1, LayerOption::LogicProMcu, 2, "Spire"),
              "To configure your Spires, go to Logic X > Control Surfaces > Setup\n\n"
              "Choose New > Install > Mackie Control > Add." +
                  kGap + "Set 'Output Port' to 'Vantor V-MIDI Port 1'." + kGap +
                  "Set 'Input Port' to 'Vantor V-MIDI Port 1'. \n\n"
                  "Choose New > Install > Mackie Control Extender > Add." +
                  kGap + "Set 'Output Port' to 'Vantor V-MIDI Port 2'." + kGap +
                  "Set 'Input Port' to 'Vantor V-MIDI Port 2'. ");

    // Cubase lists the units last first.
    const auto cubase = Text(1, LayerOption::CubaseMcu, 3);
    EXPECT_TRUE(
        cubase.startsWith("To configure your Talon Controllers in Cubase/Nuendo, go to Studio > Studio "
                          "Setup...\n\nClick the + symbol > Mackie Control." +
                          kGap + "Set 'MIDI Input' to 'Vantor V-MIDI Port 3'."));
    // A missing port 2 would have the index -1 and fail this comparison, so the pair of checks
    // covers presence as well as order.
    EXPECT_LT(cubase.indexOf("Port 3"), cubase.indexOf("Port 2"));
    EXPECT_LT(cubase.indexOf("Port 2"), cubase.indexOf("Port 1"));
    EXPECT_TRUE(cubase.endsWith("Set 'MIDI Output' to 'Vantor V-MIDI Port 1'. "));

    const auto live = Text(3, LayerOption::AbletonLiveMcu, 2);
    // Slots count the units from 1 while ports follow the layer: on layer 3, slot 1 goes with port
    // 9 and slot 2 with port 10. The controller type also changes after the first unit.
    EXPECT_TRUE(live.contains("Control Surface Slot 1 > Mackie Control." + kGap +
                              "Set 'Input' to 'Vantor V-MIDI Port 9'."));
    EXPECT_TRUE(live.contains("\n\nControl Surface Slot 2 > MackieControlXT." + kGap +
                              "Set 'Input' to 'Vantor V-MIDI Port 10'."));

    EXPECT_TRUE(
        Text(1, LayerOption::StudioOneMcu, 2)
            .contains("go to Studio One > Preferences > External Devices\n\nAdd... > Mackie Control." + kGap +
                      "Set 'Receive From' to 'Vantor V-MIDI Port 1'."));
    EXPECT_TRUE(
        Text(1, LayerOption::StudioOneMcu, 2).contains("\n\nAdd... > Mackie Control Extender." + kGap));

    // LUNA's text names a port in two forms, as a Source for input and a Destination for output.
    // The second unit has an extra step, 'EXTENDER', which comes before it is activated.
    EXPECT_EQ(Text(2, LayerOption::LunaMcu, 2),
              "To configure your Talon Controllers, go to LUNA > Preferences > Controllers\n\n"
              "Set 'INPUT DEVICE' to 'Vantor V-MIDI Port 5 Source'." +
                  kGap +
                  "Set 'OUTPUT DEVICE' to 'Vantor V-MIDI Port 5 Destination'. \nClick 'ON' to activate.\n\n"
                  "Set 'INPUT DEVICE' to 'Vantor V-MIDI Port 6 Source'." +
                  kGap + "Set 'OUTPUT DEVICE' to 'Vantor V-MIDI Port 6 Destination'. \nClick 'EXTENDER'." +
                  kGap + "Click 'ON' to activate.");

    const auto reaper = Text(1, LayerOption::ReaperMcu, 4);
    EXPECT_TRUE(reaper.contains("Click 'Add' then choose 'Mackie Control Universal'." + kGap +
                                "Set 'MIDI Input' to 'Vantor V-MIDI Port 1'."));
    // The track offset is 8 for each unit before this one, so the fourth unit, on port 4 of layer
    // 1, gets 3 * 8 = 24. The first unit is checked above without an offset.
    for (const auto& [port, offset] : {std::pair{2, 8}, {3, 16}, {4, 24}})
        EXPECT_TRUE(reaper.contains("Set 'MIDI Output' to 'Vantor V-MIDI Port " + juce::String(port) +
                                    "'. \nSet Surface offset (tracks) to " + juce::String(offset) + "."))
            << port;

    // This general text names no port and no device. The next check holds two options to the same
    // text, one with a single unit and one with none.
    EXPECT_EQ(Text(2, LayerOption::Samplitude, 3),
              "Consult your DAW's manual for how to set up MCU control surfaces. ");
    EXPECT_EQ(Text(2, LayerOption::FLStudio, 1), Text(2, LayerOption::Samplitude, 0));
}

TEST(PortConfigText, PyramixAndMixbusChangeFormWithTheUnitCount)
{
    const auto pyramixIntro =
        juce::String("To configure your Talon Controller, follow the instructions in the Pyramix "
                     "manual for adding a MCU controller. \n\nSet 'Controller' to 'Vantor Talon "
                     "MackieCtrl'.");
    // A single unit gets its ports without a label. With two units the entries start with "Talon
    // 1:" and "Talon 2:", and the text then ends without a trailing space.
    EXPECT_EQ(Text(1, LayerOption::PyramixMcu, 1),
              pyramixIntro + "\n\nSet 'MIDI In Port' to 'Vantor V-MIDI Port 1'." + kGap +
                  "Set 'MIDI Out Port' to 'Vantor V-MIDI Port 1'. ");
    EXPECT_TRUE(
        Text(1, LayerOption::PyramixMcu, 2)
            .endsWith("\n\nTalon 1: Set 'MIDI In Port' to 'Vantor V-MIDI Port 1'." + kGap +
                      "Set 'MIDI Out Port' to 'Vantor V-MIDI Port 1'.\n\nTalon 2: Set 'MIDI In Port' to "
                      "'Vantor V-MIDI Port 2'." +
                      kGap + "Set 'MIDI Out Port' to 'Vantor V-MIDI Port 2'."));

    // Both forms share this intro. One unit sets the device type 'Vantor Talon/Spire' and
    // describes a single surface; four units set 'Vantor Talon x 4' and describe a main surface
    // followed by three extenders.
    const auto mixbusIntro = "go to Mixbus > Preferences > Control Surfaces." + kGap +
                             "Tick 'Vantor Orvo Talon/Spire' and then 'Show Protocol Settings'.\n\n";
    EXPECT_TRUE(Text(1, LayerOption::MixbusMcu, 1)
                    .endsWith(mixbusIntro +
                              "Set 'Device Type' to 'Vantor Talon/Spire'.\nSet 'Surface sends via' to "
                              "'Vantor V-MIDI Port 1 Source' and 'Surface receives via' to 'Vantor "
                              "V-MIDI Port 1 Destination'. "));
    const auto four = Text(1, LayerOption::MixbusMcu, 4);
    EXPECT_TRUE(four.contains(mixbusIntro +
                              "Set 'Device Type' to 'Vantor Talon x 4'.\n\nSet 'Main surface at "
                              "position 1 sends via' to 'Vantor V-MIDI Port 1 Source'"));
    // On layer 1 an extender's position equals its port number, so k stands for both.
    for (int k = 2; k <= 4; ++k)
        EXPECT_TRUE(four.contains("\n\nSet 'Extender at position " + juce::String(k) +
                                  " sends via' to 'Vantor V-MIDI "
                                  "Port " +
                                  juce::String(k) + " Source' and 'Extender at position " + juce::String(k) +
                                  " receives via' to 'Vantor V-MIDI Port " + juce::String(k) +
                                  " Destination'. "))
            << k;
}

TEST(PortConfigText, TextsWithoutAnIntroIgnoreTheDeviceName)
{
    // MIDI CC names one port even for four units, the first of its layer: (3 - 1) * 4 + 1 = 9. A
    // count of 0 does not remove it.
    EXPECT_EQ(Text(3, LayerOption::MidiCc, 4), "Route 'Vantor V-MIDI Port 9' to your MIDI destination. ");
    EXPECT_EQ(Text(3, LayerOption::MidiCc, 0), Text(3, LayerOption::MidiCc, 1));

    const auto mainUnit =
        juce::String("Go to the 'Setup' menu in Digital Performer and choose 'Control Surface "
                     "Setup...'\n\nIn the 'Driver' drop-down list pick 'Vantor Orvo Control'.\n\n"
                     "In the 'Unit' drop-down select 'Main Unit'.\nSet 'Input Port' to 'Vantor "
                     "V-MIDI Port 5 Source 'and set 'Output Port' to 'Vantor V-MIDI Port 5 "
                     "Destination'.");
    // The main unit's part is there even with a count of 0, unlike the Pro Tools and Cubase texts,
    // which are left with just their intro. A second unit adds an expander on the next port.
    EXPECT_EQ(Text(2, LayerOption::DigitalPerformer, 0), mainUnit);
    EXPECT_EQ(Text(2, LayerOption::DigitalPerformer, 2),
              mainUnit +
                  "\n\nClick the '+' symbol and select 'Expander XT' in 'Unit' drop-down list.\nSet 'Input "
                  "Port' to 'Vantor V-MIDI Port 6 Source 'and set 'Output Port' to 'Vantor V-MIDI Port 6 "
                  "Destination'.");

    const auto bitwig = Text(2, LayerOption::Bitwig, 3);
    EXPECT_TRUE(bitwig.startsWith("Go to the Bitwig Dashboard." + kGap));
    // The ports are listed together in one line per direction, 5 to 7 for three units on layer 2.
    // With one unit the wording turns singular.
    EXPECT_TRUE(bitwig.endsWith("Configure the MIDI Inputs to 'Vantor V-MIDI Port 5, 6, 7'.\n"
                                "Configure the MIDI Ouputs to 'Vantor V-MIDI Port 5, 6, 7'."));
    EXPECT_TRUE(Text(2, LayerOption::Bitwig, 1)
                    .endsWith("Configure the MIDI Input to 'Vantor V-MIDI Port 5'.\n"
                              "Configure the MIDI Ouput to 'Vantor V-MIDI Port 5'."));
}

TEST(PortConfigText, UnitCountsBeyondTheLayersPortsAndBelowOne)
{
    // At most the four ports of the layer: a fifth unit would name the next layer's first port.
    const auto five = Text(1, LayerOption::ProToolsHui, 5);
    // Searching with the closing quote pins the whole port number, so a longer number that starts
    // with the same digit cannot match.
    EXPECT_TRUE(five.contains("Port 4'"));
    EXPECT_FALSE(five.contains("Port 5'"));
    EXPECT_EQ(five, Text(1, LayerOption::ProToolsHui, 4));
    EXPECT_TRUE(Text(1, LayerOption::MixbusMcu, 9).contains("'Vantor Talon x 4'"));

    // With no units the intro stays, in the singular, and no unit entry follows. A negative count
    // is treated the same way.
    EXPECT_EQ(
        Text(1, LayerOption::ProToolsHui, 0),
        "To configure your Talon Controller, go to Pro Tools > Setup > Peripherals > MIDI Controllers\n\n");
    EXPECT_EQ(Text(1, LayerOption::CubaseMcu, -2),
              "To configure your Talon Controller in Cubase/Nuendo, go to Studio > Studio Setup...\n\n");

    // The casts bring in raw numbers next to the named options. An option without instructions
    // must give an empty text and not fall back to the general one about the DAW's manual.
    for (const auto option : {LayerOption::LayerOption_None, LayerOption::Unknown, LayerOption::PluginMixer,
                              static_cast<LayerOption>(17), static_cast<LayerOption>(-1)})
    {
        EXPECT_FALSE(PortConfigMessagePopup::HasInstructionsFor(option)) << option;
        EXPECT_EQ(PortConfigMessagePopup::MakeInstructions(1, option, 2, "Talon"), "") << option;
    }
}

TEST(PortConfigText, PluralsFollowTheFinalLetterAndTheCount)
{
    // A final lower-case s takes "es" and other endings take "s". The letter is compared exactly,
    // so "BUS" becomes "BUSs". Counts of 0 and 1 leave the text as it is, and an empty text still
    // gets its "s" for 2.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Talon Controller", 2, "Talon Controllers"},
        {"Talon Controller", 1, "Talon Controller"},
        {"Bus", 3, "Buses"},
        {"BUS", 3, "BUSs"},
        {"Input", 0, "Input"},
        {"", 2, "s"},
    };
    for (const auto& [text, count, expected] : cases)
        EXPECT_EQ(PortConfigMessagePopup::MaybePluralise(text, count), expected) << text << " " << count;
}

TEST(PortConfigPopup, TakesTheSizeOfItsTextAndHidesForOptionsWithoutOne)
{
    PortConfigMessagePopup popup(VantorOrvoStyleManager::GetInstance());
    // The popup sizes itself but must leave its position alone, so it is moved off the origin
    // first.
    popup.setTopLeftPosition(40, 30);
    popup.ShowForSetup(1, LayerOption::ProToolsHui, 2, "Talon Controller");
    EXPECT_TRUE(popup.isVisible());
    auto& box = popup.GetTextBox();
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.getText(),
              PortConfigMessagePopup::MakeInstructions(1, LayerOption::ProToolsHui, 2, "Talon Controller"));
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(40, 30));
    // Popup and box bounds are copied at this point because the box is resized below to repeat the
    // measurement.
    const auto laidOut = popup.getBounds();
    const auto boxBounds = box.getBounds();
    // The text's size as measured in the narrow box the popup measures with.
    box.setBounds(0, 0, 100, 30);
    const juce::Point<int> text(box.getTextWidth(), box.getTextHeight());
    // A width above 300 from a box just 100 wide shows that the lines do not wrap while they are
    // measured.
    EXPECT_GT(text.x, 300) << "the longest line, not the measuring box";
    // The box sits at (19, 15) and is 38 by 23 larger than the text. The popup is therefore 19 +
    // 38 = 57 wider and 15 + 23 = 38 higher than the text, and the box reaches its right and
    // bottom edges.
    EXPECT_EQ(laidOut.getWidth(), text.x + 57);
    EXPECT_EQ(laidOut.getHeight(), text.y + 38);
    EXPECT_EQ(boxBounds, juce::Rectangle<int>(19, 15, text.x + 38, text.y + 23));

    // The same text again: the size is unchanged, the box is laid out all the same.
    box.setBounds(0, 0, 10, 10);
    popup.ShowForSetup(1, LayerOption::ProToolsHui, 2, "Talon Controller");
    EXPECT_EQ(box.getPosition(), juce::Point<int>(19, 15));

    const auto shown = box.getText();
    // An option without instructions hides the popup and leaves the box as it was, so visibility,
    // not an empty text, tells that there is nothing to show.
    popup.ShowForSetup(1, LayerOption::PluginMixer, 2, "Talon Controller");
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(box.getText(), shown) << "the last text stays";
}

TEST(PortConfigPopup, WrapsItsLinesToStayAsNarrowAsItsWindowAllows)
{
    PortConfigMessagePopup popup(VantorOrvoStyleManager::GetInstance());
    popup.ShowForSetup(1, LayerOption::ProToolsHui, 2, "Talon Controller");
    const auto natural = popup.getBounds();
    // The limit of 500 tests something only if the text would be wider without it, so the test
    // stops here otherwise.
    ASSERT_GT(natural.getWidth(), 500);

    popup.SetMaximumWidth(500);
    // The limit is set first and the popup shown again after it, since showing is the step that
    // measures the text and sets the size.
    popup.ShowForSetup(1, LayerOption::ProToolsHui, 2, "Talon Controller");
    EXPECT_EQ(popup.getWidth(), 500);
    EXPECT_GT(popup.getHeight(), natural.getHeight()) << "the lines wrap, so the text grows downwards";
    // The box keeps its offset of (19, 15) and fills the rest of the popup, 500 - 19 = 481 wide,
    // so a limit costs the text width and not the margin on the left.
    EXPECT_EQ(popup.GetTextBox().getBounds(), juce::Rectangle<int>(19, 15, 481, popup.getHeight() - 15));
    // Every line of the wrapped text is shown whole inside the popup.
    const auto findings = PaintRecordCheck::Judge(Vantor::PaintRecorder::Paint(popup));
    // The popup is painted into a recording that is then judged; the findings are joined so that a
    // failure lists them one per line.
    EXPECT_TRUE(findings.isEmpty()) << findings.joinIntoString("\n");

    // A text narrower than the limit keeps its own width.
    popup.SetMaximumWidth(2000);
    popup.ShowForSetup(1, LayerOption::ProToolsHui, 2, "Talon Controller");
    // The limit is an upper bound and not a width to fill. Going from 500 to 2000 must also undo
    // the earlier wrapping.
    EXPECT_EQ(popup.getBounds().getWidth(), natural.getWidth());
}
