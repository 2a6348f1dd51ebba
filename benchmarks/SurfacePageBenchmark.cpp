// The largest surface page: the 8-fader surface's DAW layer settings with four units and every
// key group shown (144 keys). Measures (a) building the content, registering its widgets with
// the comms manager and painting it once at window size (goal: under 100 ms), and (b) applying
// the burst of values that a layer switch sends to it (goal: under 20 ms of message-thread time).

#include "CommandSelectionViewContainer.h"
#include "TalonDawBasedSettingsContent.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace
{
using namespace Vantor::ZelProperties;

const juce::String kPage = "DataRoot.TalonPage";
const juce::String kUnits = "DataRoot.HomePage.NumTalonDevices";

void Pump()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

/** A comms manager without a link: registrations fill its table, sends go nowhere, and packets
    are handed in where the connection would hand them. */
class PageManager : public VantorOrvoCommsManager
{
public:
    PageManager() : VantorOrvoCommsManager(MakeSettings())
    {
        stopTimer();
        SetExpectedVersion(1, 0);
    }

    static Settings MakeSettings()
    {
        Settings settings;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    /** A value-changed frame as the core writes it. */
    static juce::MemoryBlock Frame(const juce::String& path, const google::protobuf::Message& message)
    {
        const auto body = message.SerializeAsString();
        juce::MemoryOutputStream frame;
        frame.writeInt(16);
        frame.writeShort(1);
        frame.writeShort(0);
        frame.writeInt(0);
        frame.writeInt((int)body.size() + 16);
        frame.writeInt(PayloadValueChanged);
        frame.writeInt64(VantorTargetHash(path));
        frame.write(body.data(), body.size());
        return frame.getMemoryBlock();
    }
};

/** The manager and the key editor the content hands its keys to, for one benchmark's run, lent
    to the content as the shell lends them. */
struct Services
{
    Services() { context.keyEditor = &keyEditor; }

    PageManager manager;
    CommandSelectionViewContainer keyEditor{manager, VantorOrvoStyleManager::GetInstance()};
    juce::Value status{juce::var(VantorOrvo::Authorised)};
    VantorOrvo::PageContext context{manager, VantorOrvoStyleManager::GetInstance(), status};
};

template <typename Message, typename Value> juce::MemoryBlock Value_(const juce::String& path, Value value)
{
    Message message;
    message.set_m_value(value);
    return PageManager::Frame(path, message);
}

/** What shows every group of four units: the count, the three Factory/User choices, the
    channel encoder validity. */
std::vector<juce::MemoryBlock> OpeningValues()
{
    std::vector<juce::MemoryBlock> frames;
    frames.push_back(Value_<ZelProperty_Int32>(kUnits, 4));
    for (const auto* node :
         {"SendPluginSoftKeysSelected", "AutomationSoftKeysSelected", "RightTileSoftKeysSelected"})
        frames.push_back(Value_<ZelProperty_Boolean>(kPage + "." + node + ".BoolLedState", true));
    frames.push_back(Value_<ZelProperty_OutputValidity>(
        kPage + ".RightTileSoftKeys[0].CustomKeys[2].FunctionalitySelection.OutputValid", OutputValid));
    return frames;
}

/** What a layer switch sends to a page that follows every key: each key's function name, short
    label, colour and function, and the layer's options and validities. */
std::vector<juce::MemoryBlock> LayerSwitchBurst(const TalonDawBasedSettingsContent& content, int round)
{
    std::vector<juce::MemoryBlock> frames;
    for (int group = 0; group < content.GetNumGroups(); ++group)
        for (int unit = 0; unit < TalonDawBasedSettingsContent::kMaxUnits; ++unit)
            for (auto* key : content.GetArea(group, unit).GetKeys())
            {
                const auto path = key->GetKeyPath();
                const auto text = "Layer " + juce::String(round) + " " + path.GetPath().getLastCharacters(6);
                frames.push_back(Value_<ZelProperty_String>(
                    path.Extend("UserKeyName.StringDisplay").GetPath(), text.toStdString()));
                frames.push_back(Value_<ZelProperty_String>(path.Extend("CustomName.StringDisplay").GetPath(),
                                                            (round % 2 == 0 ? "" : "Lbl")));
                frames.push_back(Value_<ZelProperty_LedColourType>(path.Extend("Colour.EnumValue").GetPath(),
                                                                   (LedColourType)(1 + round % 8)));
                frames.push_back(Value_<ZelProperty_SoftKeyFunctionType>(
                    path.Extend("FunctionalitySelection.EnumValue").GetPath(),
                    (SoftKeyFunctionType)(round % 3)));
            }
    for (const auto* node : {"AdvancedHuiSettings.Pan", "AdvancedHuiSettings.Sends", "IsTransportMaster",
                             "EnableDeckMasterFaderAutoSelect", "CubaseNuendoSetToTwelveDb"})
        frames.push_back(Value_<ZelProperty_Boolean>(kPage + "." + node + ".BoolLedState", round % 2 == 0));
    frames.push_back(Value_<ZelProperty_Int32>(kPage + ".UserBanks.SelectedOption.IntValue", 1 + round % 4));
    return frames;
}

struct Page
{
    explicit Page(Services& services) : content(kPage, kUnits, services.context)
    {
        content.setBounds(0, 0, LayerSettingsContentBase::kContentWidth, content.GetContentHeight());
        for (const auto& frame : OpeningValues())
            services.manager.DispatchPacketMessage(frame);
    }

    ~Page() { content.DeregisterChildren(); }

    TalonDawBasedSettingsContent content;
};

void TalonPageBuildRegisterAndFirstPaint(benchmark::State& state)
{
    Services services;
    int height = 0;
    for (auto _ : state)
    {
        Page page(services);
        page.content.RegisterChildren();
        juce::Image image(juce::Image::ARGB, 1100, 1000, true);
        juce::Graphics g(image);
        page.content.paintEntireComponent(g, false);
        Pump();
        height = page.content.getHeight();
        state.PauseTiming();
        page.content.DeregisterChildren();
        state.ResumeTiming();
    }
    state.counters["content height"] = height;
}
BENCHMARK(TalonPageBuildRegisterAndFirstPaint)->Unit(benchmark::kMillisecond);

void TalonPageLayerSwitchBurst(benchmark::State& state)
{
    Services services;
    auto& manager = services.manager;
    Page page(services);
    page.content.RegisterChildren();
    std::vector<std::vector<juce::MemoryBlock>> bursts;
    for (int round = 0; round < 4; ++round)
        bursts.push_back(LayerSwitchBurst(page.content, round));

    size_t next = 0;
    for (auto _ : state)
    {
        for (const auto& frame : bursts[next])
            manager.DispatchPacketMessage(frame);
        Pump();
        next = (next + 1) % bursts.size();
    }
    state.counters["values/burst"] = (double)bursts[0].size();
}
BENCHMARK(TalonPageLayerSwitchBurst)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
/** A key's keyboard macro as long as a frame allows it to be: 30,000 commands (some 885 kB). */
juce::MemoryBlock MacroFlood(const juce::String& keyPath)
{
    ZelKeyCommandArray array;
    for (int i = 0; i < 30000; ++i)
    {
        auto* command = array.add_m_value();
        command->set_m_macscancode(0x00 + (i % 40));
        command->set_m_modifiers(i % 4);
        command->set_m_pcscancode(-1);
        command->set_m_msdelaybefore(i % 500);
    }
    return PageManager::Frame(keyPath + ".KeyCommand.KeyCommandArray", array);
}

const juce::String kFloodedKey = kPage + ".FootSwitchKeys[0].CustomKeys[0]";

/** The message-thread time of the key editor taking a macro flood for its key: the rows it keeps
    (the first 2,000) taken, and the components of those in sight built and laid out (goal: the
    whole within a frame's work, some 16 ms). */
void KeyEditorTakesAMacroFlood(benchmark::State& state)
{
    Services services;
    auto& macro = services.keyEditor.m_view.GetMacroView();
    macro.setBounds(0, 0, 500, 400);
    const auto flood = MacroFlood(kFloodedKey);
    const auto none = PageManager::Frame(kFloodedKey + ".KeyCommand.KeyCommandArray", ZelKeyCommandArray());
    macro.SetKeyPath(VantorOrvoVmPath(kFloodedKey));
    int rows = 0;
    int components = 0;
    for (auto _ : state)
    {
        services.manager.DispatchPacketMessage(flood);
        Pump();
        state.PauseTiming();
        rows = macro.GetNumRows();
        components = macro.GetNumRowComponents();
        services.manager.DispatchPacketMessage(none);
        Pump();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["row components"] = components;
    macro.SetKeyPath({});
}
BENCHMARK(KeyEditorTakesAMacroFlood)->Unit(benchmark::kMillisecond);

/** The same rows appended one at a time, each laid out as it comes: what the flood cost when the
    view laid out every row it added. */
void KeyEditorAppendsTheSameRowsOneByOne(benchmark::State& state)
{
    Services services;
    auto& macro = services.keyEditor.m_view.GetMacroView();
    macro.setBounds(0, 0, 500, 400);
    const auto none = PageManager::Frame(kFloodedKey + ".KeyCommand.KeyCommandArray", ZelKeyCommandArray());
    macro.SetKeyPath(VantorOrvoVmPath(kFloodedKey));
    for (auto _ : state)
    {
        for (int i = 0; i < 2000; ++i)
            macro.AppendKeypress(Vantor::KeyStroke{'a', 0x00, 0, 0}, i % 500);
        Pump();
        state.PauseTiming();
        services.manager.DispatchPacketMessage(none);
        Pump();
        state.ResumeTiming();
    }
    state.counters["rows"] = 2000;
    macro.SetKeyPath({});
}
BENCHMARK(KeyEditorAppendsTheSameRowsOneByOne)->Unit(benchmark::kMillisecond);
} // namespace
