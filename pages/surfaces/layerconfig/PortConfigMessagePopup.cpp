/*
 * Writes the instructions for connecting a layer's units to the chosen DAW and fits the popup
 * around them. `ShowForSetup` drives it: it hides the popup for an option without instructions,
 * otherwise it takes the text from `MakeInstructions`, measures it in the text box and derives the
 * popup's size from that. `resized` then gives the box its final place. The port numbers in the
 * text depend on both layer and unit, so each layer has its own ports.
 */
#include "PortConfigMessagePopup.h"

#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoStyleManager.h"

namespace
{
using Vantor::ZelProperties::LayerOption;

const juce::String kPort = "Vantor V-MIDI Port ";
const juce::String kGap = "     ";

/** The blocks of units 1 to `units`, one blank line between two blocks. */
template <typename Block> juce::String JoinBlocks(int units, Block block, bool descending = false)
{
    // Descending order only changes the number handed to `block`: three units give 3, 2, 1 instead
    // of 1, 2, 3. With no units the loop does not run and the result is empty.
    juce::StringArray blocks;
    for (int i = 0; i < units; ++i)
        blocks.add(block(descending ? units - i : i + 1));
    return blocks.joinIntoString("\n\n");
}
} // namespace

PortConfigMessagePopup::PortConfigMessagePopup(const VantorOrvoStyleManager& styles)
{
    m_textBox.setReadOnly(true);
    // Line breaks are kept but long lines do not wrap, so that the text width measured later is
    // that of the longest line.
    m_textBox.setMultiLine(true, false);
    m_textBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_textBox.setFont(styles.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(14.0f));
    addAndMakeVisible(m_textBox);
}

bool PortConfigMessagePopup::HasInstructionsFor(int layerOption) noexcept
{
    using namespace Vantor::ZelProperties;
    // Relies on the numbering of the options: one outside the range from ProToolsHui to FLStudio
    // has no instructions, even if `MakeInstructions` has a case for it. A new option therefore
    // has to fit this range as well as the switch.
    return layerOption >= ProToolsHui && layerOption <= FLStudio && layerOption != Unknown &&
           layerOption != PluginMixer;
}

juce::String PortConfigMessagePopup::MaybePluralise(const juce::String& text, int count)
{
    // A count of 0 or 1 leaves the text as it is. From 2 on, "Input" becomes "Inputs", and a name
    // that already ends in "s" gets "es".
    if (count < 2)
        return text;
    return text + (text.endsWith("s") ? "es" : "s");
}

juce::String PortConfigMessagePopup::MakeInstructions(int layer, int layerOption, int units,
                                                      const juce::String& deviceName)
{
    if (!HasInstructionsFor(layerOption))
        return {};
    const auto option = static_cast<LayerOption>(layerOption);
    // Must come before the lambdas, since `firstAndLater` copies `units` when it is created. Only
    // the upper end is limited; 0 passes through.
    units = juce::jmin(units, kMaxUnits);
    // Layers and units count from 1 and each layer has four ports: layer 1 unit 1 is port 1, layer
    // 2 unit 3 is 4 * 1 + 3 = 7. A fifth unit in layer 1 would get port 5, which is the first of
    // layer 2.
    const auto port = [layer](int unit) { return juce::String(4 * (layer - 1) + unit); };
    const auto intro = [&](const juce::String& rest)
    { return "To configure your " + MaybePluralise(deviceName, units) + rest; };
    // A first unit and the extenders after it.
    const auto firstAndLater = [units](auto first, auto later)
    { return JoinBlocks(units, [&](int k) { return k == 1 ? first(k) : later(k); }); };

    // On the number: options without instructions and numbers outside the enumeration share the
    // default.
    switch (static_cast<int>(option))
    {
    case LayerOption::ProToolsHui:
        // Every unit is set up as the same kind of controller, with one port for both directions;
        // two units on layer 2 use ports 5 and 6.
        return intro(", go to Pro Tools > Setup > Peripherals > MIDI Controllers\n\n") +
               JoinBlocks(units,
                          [&](int k)
                          {
                              return "Add a HUI Controller." + kGap + "Set 'Receive From' to '" + kPort +
                                     port(k) + "'." + kGap + "Set 'Send To' to '" + kPort + port(k) + "'. ";
                          });
    case LayerOption::LogicProMcu:
    {
        // The unit's name is a parameter because the main unit and the extenders differ only in
        // that; the steps and the port rule are shared.
        const auto block = [&](const juce::String& unit, int k)
        {
            return "Choose New > Install > " + unit + " > Add." + kGap + "Set 'Output Port' to '" + kPort +
                   port(k) + "'." + kGap + "Set 'Input Port' to '" + kPort + port(k) + "'. ";
        };
        return intro(", go to Logic X > Control Surfaces > Setup\n\n") +
               firstAndLater([&](int k) { return block("Mackie Control", k); },
                             [&](int k) { return block("Mackie Control Extender", k); });
    }
    case LayerOption::CubaseMcu:
        // The only option that lists its units from last to first: three units on layer 1 give the
        // blocks for ports 3, 2 and 1.
        return intro(" in Cubase/Nuendo, go to Studio > Studio Setup...\n\n") +
               JoinBlocks(
                   units,
                   [&](int k)
                   {
                       return "Click the + symbol > Mackie Control." + kGap + "Set 'MIDI Input' to '" +
                              kPort + port(k) + "'." + kGap + "Set 'MIDI Output' to '" + kPort + port(k) +
                              "'. ";
                   },
                   true);
    case LayerOption::AbletonLiveMcu:
    {
        // The slot counts units within the layer while the port counts across layers, so unit 1 of
        // layer 2 reads slot 1 with port 5.
        const auto block = [&](const juce::String& unit, int k)
        {
            return "Control Surface Slot " + juce::String(k) + " > " + unit + "." + kGap +
                   "Set 'Input' to '" + kPort + port(k) + "'." + kGap + "Set 'Output' to '" + kPort +
                   port(k) + "'. ";
        };
        return intro(", go to Live > Preferences > MIDI\n\n") +
               firstAndLater([&](int k) { return block("Mackie Control", k); },
                             [&](int k) { return block("MackieControlXT", k); });
    }
    case LayerOption::StudioOneMcu:
    {
        const auto block = [&](const juce::String& unit, int k)
        {
            return "Add... > " + unit + "." + kGap + "Set 'Receive From' to '" + kPort + port(k) + "'." +
                   kGap + "Set 'Send To' to '" + kPort + port(k) + "'. ";
        };
        return intro(", go to Studio One > Preferences > External Devices\n\n") +
               firstAndLater([&](int k) { return block("Mackie Control", k); },
                             [&](int k) { return block("Mackie Control Extender", k); });
    }
    case LayerOption::LunaMcu:
    {
        // Here the two directions of a port have different names, so the number is followed by
        // "Source" for the input and "Destination" for the output. The extenders get one more
        // click than the first unit.
        const auto ports = [&](int k)
        {
            return "Set 'INPUT DEVICE' to '" + kPort + port(k) + " Source'." + kGap +
                   "Set 'OUTPUT DEVICE' to '" + kPort + port(k) + " Destination'. ";
        };
        return intro(", go to LUNA > Preferences > Controllers\n\n") +
               firstAndLater([&](int k) { return ports(k) + "\nClick 'ON' to activate."; }, [&](int k)
                             { return ports(k) + "\nClick 'EXTENDER'." + kGap + "Click 'ON' to activate."; });
    }
    case LayerOption::PyramixMcu:
    {
        auto text =
            intro(", follow the instructions in the Pyramix manual for adding a MCU controller. \n\n") +
            "Set 'Controller' to 'Vantor Talon MackieCtrl'.";
        const auto ports = [&](int k)
        {
            return "Set 'MIDI In Port' to '" + kPort + port(k) + "'." + kGap + "Set 'MIDI Out Port' to '" +
                   kPort + port(k) + "'.";
        };
        // A single unit needs no label; with more, each line starts with "Talon" and the unit's
        // number in the layer, not its port.
        if (units == 1)
            return text + "\n\n" + ports(1) + " ";
        for (int k = 1; k <= units; ++k)
            text << "\n\nTalon " << k << ": " << ports(k);
        return text;
    }
    case LayerOption::MixbusMcu:
    {
        auto text = intro(", go to Mixbus > Preferences > Control Surfaces." + kGap +
                          "Tick 'Vantor Orvo Talon/Spire' and then 'Show Protocol Settings'.\n\n");
        // One unit, or none, gets a form of its own without positions. From two units on, their
        // number becomes part of the device type, such as "x 3", unit 1 is the main surface and
        // the loop adds the extenders from position 2.
        if (units <= 1)
            return text + "Set 'Device Type' to 'Vantor Talon/Spire'." + "\nSet 'Surface sends via' to '" +
                   kPort + port(1) + " Source' and 'Surface receives via' to '" + kPort + port(1) +
                   " Destination'. ";
        text << "Set 'Device Type' to 'Vantor Talon x " << units << "'."
             << "\n\nSet 'Main surface at position 1 sends via' to '" << kPort << port(1)
             << " Source' and 'Main surface at position 1 receives via' to '" << kPort << port(1)
             << " Destination'. ";
        for (int k = 2; k <= units; ++k)
            text << "\n\nSet 'Extender at position " << k << " sends via' to '" << kPort << port(k)
                 << " Source' and 'Extender at position " << k << " receives via' to '" << kPort << port(k)
                 << " Destination'. ";
        return text;
    }
    case LayerOption::ReaperMcu:
    {
        const auto block = [&](const juce::String& unit, int k)
        {
            return "Click 'Add' then choose '" + unit + "'." + kGap + "Set 'MIDI Input' to '" + kPort +
                   port(k) + "'." + kGap + "Set 'MIDI Output' to '" + kPort + port(k) + "'. ";
        };
        return intro(" in Reaper, go to REAPER > Preferences > Control/OSC/web.\n\n") +
               firstAndLater([&](int k) { return block("Mackie Control Universal", k); },
                             [&](int k)
                             {
                                 // Each unit before this one takes up eight tracks, so unit 2 gets
                                 // offset 8 and unit 3 gets 16. The first unit has no offset line.
                                 return block("Mackie Control Extender", k) +
                                        "\nSet Surface offset (tracks) to " + juce::String(8 * (k - 1)) + ".";
                             });
    }
    case LayerOption::MidiCc:
        // Names only the layer's first port, whatever the number of units: layer 3 gives port 9.
        return "Route '" + kPort + port(1) + "' to your MIDI destination. ";
    case LayerOption::DigitalPerformer:
    {
        juce::String text =
            "Go to the 'Setup' menu in Digital Performer and choose 'Control Surface Setup...'\n\n"
            "In the 'Driver' drop-down list pick 'Vantor Orvo Control'.\n\n"
            "In the 'Unit' drop-down select 'Main Unit'.\nSet 'Input Port' to '" +
            kPort + port(1) + " Source 'and set 'Output Port' to '" + kPort + port(1) + " Destination'.";
        // Unit 1 is already covered as the main unit, so the loop adds nothing for a single one.
        for (int k = 2; k <= units; ++k)
            text << "\n\nClick the '+' symbol and select 'Expander XT' in 'Unit' drop-down list.\n"
                 << "Set 'Input Port' to '" << kPort << port(k) << " Source 'and set 'Output Port' to '"
                 << kPort << port(k) << " Destination'.";
        return text;
    }
    case LayerOption::Bitwig:
    {
        // All ports go into one list rather than a block per unit: three units on layer 2 read "5,
        // 6, 7", and the plural forms follow the same count.
        auto ports = port(1);
        for (int k = 2; k <= units; ++k)
            ports << ", " << port(k);
        return "Go to the Bitwig Dashboard." + kGap +
               "In the Settings tab, choose 'Controllers' from the list on " + "the left-hand side." + kGap +
               "Click 'Add Controller'.\n\n" + "In the hardware vendor list choose 'Vantor'." + kGap +
               "In the Product box, choose the option that matches your setup and click 'Add'.\n\n" +
               "Configure the MIDI " + MaybePluralise("Input", units) + " to '" + kPort + ports + "'.\n" +
               "Configure the MIDI " + MaybePluralise("Ouput", units) + " to '" + kPort + ports + "'.";
    }
    case LayerOption::Samplitude:
    case LayerOption::FLStudio:
        // These two share a general hint that depends on neither layer nor units.
        return juce::String("Consult your DAW's manual for how to set up MCU control surfaces. ");
    default:
        return {};
    }
}

void PortConfigMessagePopup::ShowForSetup(int layer, int layerOption, int units, juce::String deviceName)
{
    if (!HasInstructionsFor(layerOption))
    {
        // Hides a popup left open by an earlier option; its old text and size stay until the next
        // call that has instructions.
        setVisible(false);
        return;
    }

    // An earlier call may have turned wrapping on, and the width below has to be that of the
    // unwrapped lines. The box also goes back to the measuring bounds before the text is set.
    m_textBox.setMultiLine(true, false);
    m_textBox.setBounds(m_measuringBounds);
    m_textBox.setText(MakeInstructions(layer, layerOption, units, deviceName), false);
    // Kept to find out afterwards whether `setSize` changed anything.
    const auto before = getBounds();
    // A text 400 wide gives a popup of 457; `resized` then makes the box 438 wide, which leaves 38
    // more than the text needs.
    auto width = m_textBox.getTextWidth() + 57;
    if (width > m_maximumWidth)
    {
        // Wider than the window allows: the lines wrap at the widest the popup may be, and the
        // popup grows downwards instead.
        width = juce::jmax(57, m_maximumWidth);
        m_textBox.setMultiLine(true, true);
        // The wrapped height depends on the box's width, so the box gets the width that `resized`
        // will give it before the height is read. Changing the 19 in one place requires the same
        // change in the other.
        m_textBox.setBounds(19, 15, width - 19, m_measuringBounds.getHeight());
    }
    setSize(width, m_textBox.getTextHeight() + 38);
    // JUCE calls `resized` only when the size really changes. With an unchanged size the text box
    // would stay at its measuring bounds, so the layout is done by hand.
    if (getBounds() == before)
        resized();
    // Comes last, so the popup appears with its new text and size already in place.
    setVisible(true);
}

void PortConfigMessagePopup::resized()
{
    // Left and top margins are fixed and the box reaches the right and bottom edges. A text 100
    // high gives a popup of 138 and a box of 123; a popup smaller than the margins gives a box of
    // size 0.
    m_textBox.setBounds(19, 15, juce::jmax(0, getWidth() - 19), juce::jmax(0, getHeight() - 15));
}
