/*
 * Runs the mixer pages of two audio interface models, "Mistral" and "Brisa". Initialise builds
 * each page's strips and buses in meter slot order, pairs neighbours that can be linked to stereo,
 * checks their leaves and fills in what is derived from them. Clients then act through
 * InvokeCommand and through values that AcceptClientValue has put in order, while OnLeavesChanged
 * works out what follows from a change, such as fader texts, mirror routes and pan validity. The
 * meter queries read the same channel list, so the order in which it is built decides which meter
 * belongs to which strip.
 */
#include "InterfaceMixerModel.h"

#include "StudioModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VantorOrvoCore
{

namespace
{
constexpr double kMaxDb = 12.0;
constexpr double kUnityPosition = 0.75;
/** Below this the fader reads "OFF". */
constexpr double kMinDb = -80.0;

// A run of strips of one sort: "word" follows "Per" and the model in the node name, "count" is how
// many the model has, and a count of 0 leaves the sort out.
struct Kind
{
    const char* word;
    int count;
    const char* name; // "%n" is the strip's number
};

// Nodes count from 0 and names from 1, so index 2 of "Analogue %n" gives "Analogue 3". The S/PDIF
// legs are lettered instead.
juce::String StripName(const Kind& kind, int index)
{
    if (juce::String(kind.word) == "SpdifInput")
        return index == 0 ? "S/PDIF L" : "S/PDIF R";
    return juce::String(kind.name).replace("%n", juce::String(index + 1));
}

juce::var SlotList(const juce::Array<int>& slots)
{
    juce::Array<juce::var> list;
    for (const auto slot : slots)
        list.add(slot);
    return list;
}
} // namespace

InterfaceMixerModel::InterfaceMixerModel(const juce::var& spec)
{
    if (const auto* pages = spec.getProperty("pages", {}).getArray())
        for (const auto& entry : *pages)
        {
            Page page;
            page.page = entry.getProperty("page", "").toString();
            page.model = entry.getProperty("model", "").toString();
            page.connected = entry.getProperty("connected", "").toString();
            page.meterDataType = entry.getProperty("meterDataType", 0);
            m_pages.push_back(page);
        }
}

juce::Result InterfaceMixerModel::Initialise(StudioModel& studio)
{
    for (auto& page : m_pages)
    {
        const bool mistral = page.model == "Mistral";
        if (!mistral && page.model != "Brisa")
            return juce::Result::fail("interfaceMixer: unknown model \"" + page.model + "\"");

        const auto prefix = page.page + ".Per" + page.model;
        // The order of this table fixes the meter slots, which are numbered from 1 as channels are
        // added. The "Mistral" strips take 8 + 1 + 2 + 16 + 8 = 35 slots, so its first bus starts
        // at 36; the "Brisa" strips take 4 + 1 + 0 + 8 + 8 = 21, so its first bus starts at 22.
        // Moving or resizing an entry shifts the meters of everything after it.
        const std::vector<Kind> kinds{
            {"AnalogueInput", mistral ? 8 : 4, "Analogue %n"},
            {"TalkbackChan", 1, "Talkback"},
            {"SpdifInput", mistral ? 2 : 0, ""},
            {mistral ? "AdatInput" : "DigitalInput", mistral ? 16 : 8, mistral ? "ADAT %n" : "Digital %n"},
            {"PlaybackReturn", 8, "Playback %n"}};
        int slot = 1;
        page.channels.clear();
        for (const auto& kind : kinds)
            for (int i = 0; i < kind.count; ++i)
            {
                Channel channel;
                channel.path = prefix + kind.word + "[" + juce::String(i) + "]";
                channel.slots.add(slot++);
                channel.name = StripName(kind, i);
                const bool pairs = juce::String(kind.word) != "TalkbackChan";
                // The second strip of each two joins the one before it as a stereo pair. For the
                // second analogue input the vector's last entry, 0, becomes the first leg, with
                // partner 1 and the linked name "Analogue 1-2"; the S/PDIF pair becomes "S/PDIF
                // L-R".
                if (pairs && i % 2 == 1)
                {
                    const auto firstIndex = static_cast<int>(page.channels.size()) - 1;
                    // This reference is good only until the push_back below, which may move the
                    // channels.
                    auto& first = page.channels[static_cast<size_t>(firstIndex)];
                    first.partner = static_cast<int>(page.channels.size());
                    first.linkedName =
                        first.name + "-" + channel.name.fromLastOccurrenceOf(" ", false, false);
                    channel.first = firstIndex;
                }
                page.channels.push_back(channel);
            }

        // Adds an output bus, taking its slots from where the strips stopped. A bus with two slots
        // is stereo in itself and gets no partner.
        const auto bus = [&](const juce::String& leaf, int slots, const juce::String& name)
        {
            Channel channel;
            channel.path = page.page + ".MasterSection.Per" + page.model + leaf;
            for (int i = 0; i < slots; ++i)
                channel.slots.add(slot++);
            channel.name = name;
            page.channels.push_back(channel);
        };
        bus("HeadphoneOut[0]", 2, "Headphone A");
        bus(mistral ? "HeadphoneOut[2]" : "HeadphoneOut[1]", 2, "Headphone B");
        bus("LineOut[0]", 1, "Line 3");
        bus("LineOut[1]", 1, "Line 4");
        bus("MonitorOut[0]", 2, "Monitor");
        // These paths are joined once here, so that the meter queries need not build them for each
        // slot they are asked about.
        for (auto& channel : page.channels)
        {
            channel.sourceValidPath = channel.path + ".SourceValid.BoolLedState";
            channel.talkbackPath = channel.path + ".Talkback.BoolLedState";
            channel.compressionSlotsPath = channel.path + ".MeterSection.CompressionMeter.MeterSlots";
            channel.compressionInPath = channel.path + ".MeterSection.CompressionInSwitch.BoolLedState";
            channel.isTalkback = channel.path.contains("TalkbackChan");
        }
        const auto line3 = static_cast<int>(page.channels.size()) - 3;
        page.channels[static_cast<size_t>(line3)].partner = line3 + 1;
        page.channels[static_cast<size_t>(line3)].linkedName = "Line 3-4";
        page.channels[static_cast<size_t>(line3) + 1].first = line3;

        for (auto& channel : page.channels)
            channel.slotsLeaf = channel.path.contains(".MasterSection.")
                                    ? ".LevelMeter.MeterSlots"
                                    : ".MeterSection.LevelMeter.MeterSlots";
        // A missing leaf stops the start here, before anything is written to this page. Only the
        // talkback strip may do without a Stereo leaf.
        for (const auto& channel : page.channels)
            for (const auto& leaf : {juce::String(".PathName.LabelDisplayText"), channel.slotsLeaf,
                                     juce::String(".Stereo.BoolLedState")})
                if (studio.FindLeaf(channel.path + leaf) == nullptr &&
                    !(leaf == ".Stereo.BoolLedState" && channel.path.contains("Talkback")))
                    return juce::Result::fail("interfaceMixer: no leaf " + channel.path + leaf);
        if (studio.FindLeaf(page.page + ".IsAudioInterfaceMixerDspConnected.BoolValue") == nullptr)
            return juce::Result::fail("interfaceMixer: no DSP leaf below " + page.page);

        // Brings the derived leaves in line with the link states the studio data starts with.
        // SetLink covers both legs of a pair, so a second leg matches neither branch; the list of
        // changes is dropped.
        juce::StringArray changes;
        for (int i = 0; i < static_cast<int>(page.channels.size()); ++i)
            if (page.channels[static_cast<size_t>(i)].partner >= 0)
                SetLink(studio, page, i, IsLinked(studio, page.channels[static_cast<size_t>(i)]), changes);
            else if (page.channels[static_cast<size_t>(i)].first < 0)
                UpdateSlots(studio, page, i, changes);
        UpdateDsp(studio, page, changes);
        UpdateMirrorLists(studio, page, changes);
        UpdateHeadphonePans(studio, page, changes);
        UpdateInserts(studio, page, changes);
    }
    return juce::Result::ok();
}

namespace
{
/** The outputs a source can be mirrored to, in list order after "Off". */
const juce::StringArray& MirrorOutputs()
{
    // SelectedIndexValue 1 stands for the first entry and 0 for "Off", so reordering the entries
    // would change what a selection already in the studio means.
    static const juce::StringArray outputs{"Line Output 3 + 4",  "Line Output 5 + 6", "Line Output 7 + 8",
                                           "Line Output 9 + 10", "S/PDIF Output",     "ADAT Output 1 + 2"};
    return outputs;
}

juce::String MirrorNode(const juce::String& channel)
{
    return channel + ".MirrorRouting";
}
} // namespace

void InterfaceMixerModel::UpdateMirrorLists(StudioModel& studio, const Page& page,
                                            juce::StringArray& changes) const
{
    // Each output's badge names the source mirrored there; every list is sent again.
    const auto& outputs = MirrorOutputs();
    // Starts with "None" for each output and fills in the names of the channels that hold one. An
    // index of 3 lands at place 2, "Line Output 7 + 8"; 0 and -1 fall outside the range and hold
    // nothing.
    juce::StringArray holders;
    for (int i = 0; i < outputs.size(); ++i)
        holders.add("None");
    for (const auto& channel : page.channels)
        if (const auto* index = studio.FindLeaf(MirrorNode(channel.path) + ".SelectedIndexValue"))
            if (const auto output = static_cast<int>(index->value) - 1;
                juce::isPositiveAndBelow(output, outputs.size()))
                if (const auto* name = studio.FindLeaf(channel.path + ".PathName.LabelDisplayText"))
                    holders.set(output, name->value.toString());
    juce::Array<juce::var> items{juce::var("Off")};
    // Gives for instance "Line Output 3 + 4<--Analogue 1#Analogue 1", and "<--None#None" after the
    // name of an output that is free.
    for (int i = 0; i < outputs.size(); ++i)
        items.add(outputs[i] + "<--" + holders[i] + "#" + holders[i]);
    for (const auto& channel : page.channels)
    {
        const auto list = MirrorNode(channel.path) + ".ItemString";
        if (studio.FindLeaf(list) == nullptr)
            continue;
        studio.UpdateValue(list, items, changes);
        changes.addIfNotAlreadyThere(list);
    }
}

void InterfaceMixerModel::RouteMirror(StudioModel& studio, const Page& page, const juce::String& source,
                                      juce::StringArray& changes) const
{
    const auto& outputs = MirrorOutputs();
    // Writes a channel's three routing leaves together, so that they agree. An index outside 1..6,
    // "Off" included, is stored as -1 with the name "-", and the post-fader switch's InputValid
    // becomes 1.
    const auto setRoute = [&](const juce::String& channel, int index)
    {
        const auto node = MirrorNode(channel);
        const bool routed = juce::isPositiveAndBelow(index - 1, outputs.size());
        studio.UpdateValue(node + ".SelectedIndexValue", routed ? index : -1, changes);
        studio.UpdateValue(node + ".SelectedMirrorRouteName", routed ? outputs[index - 1] : juce::String("-"),
                           changes);
        studio.UpdateValue(node + ".MirrorSourcePostFader.InputValid", routed ? 2 : 1, changes);
    };
    const auto* chosen = studio.FindLeaf(MirrorNode(source) + ".SelectedIndexValue");
    const auto index = chosen != nullptr ? static_cast<int>(chosen->value) : -1;
    // An output has one source: choosing it takes it from its previous holder.
    if (juce::isPositiveAndBelow(index - 1, outputs.size()))
        for (const auto& channel : page.channels)
            if (channel.path != source)
                if (const auto* other = studio.FindLeaf(MirrorNode(channel.path) + ".SelectedIndexValue");
                    other != nullptr && static_cast<int>(other->value) == index)
                    setRoute(channel.path, -1);
    setRoute(source, index);
    // Comes last because the lists are built from the selected indices, which the steps above have
    // only now settled.
    UpdateMirrorLists(studio, page, changes);
}

void InterfaceMixerModel::UpdateHeadphonePans(StudioModel& studio, const Page& page,
                                              juce::StringArray& changes) const
{
    for (const auto* output : {"Hpa", "Hpb"})
    {
        // A page without this switch counts as stereo. "Hpa" in the settings becomes "HPA" in the
        // path of the send whose pan is offered.
        const auto* stereo = studio.FindLeaf(page.page + ".Settings." + output + "Stereo.BoolLedState");
        const bool headphoneMode = stereo == nullptr || static_cast<bool>(stereo->value);
        const auto send = juce::String(".") + juce::String(output).toUpperCase() + ".Pan.OutputValid";
        for (const auto& channel : page.channels)
            if (studio.FindLeaf(channel.path + send) != nullptr)
                studio.UpdateValue(channel.path + send, headphoneMode ? 2 : 1, changes);
    }
}

void InterfaceMixerModel::UpdateInserts(StudioModel& studio, const Page& page,
                                        juce::StringArray& changes) const
{
    if (page.model != "Mistral")
        return;
    // Analogue 1 returns through the insert whose send is line output 9, analogue 2 through 10.
    for (int i = 0; i < 2; ++i)
    {
        const auto* send = studio.FindLeaf(page.page + ".Settings.LineOutput" + juce::String(9 + i) +
                                           "UseAsInsertSend.BoolLedState");
        const auto validity = send != nullptr && static_cast<bool>(send->value) ? 2 : 1;
        // Entries 0 and 1 are analogue 1 and 2 because Initialise adds the analogue inputs first.
        const auto node = page.channels[static_cast<size_t>(i)].path + ".InsertSwitch";
        for (const auto* leaf : {".InputValid", ".OutputValid"})
            if (studio.FindLeaf(node + leaf) != nullptr)
                studio.UpdateValue(node + leaf, validity, changes);
    }
}

// The first strip found with compression meter slots decides, and the search ends there. It
// compresses only while both its compression switch and its talkback are on; without such a strip
// the answer is false.
bool InterfaceMixerModel::IsCompressing(const StudioModel& studio) const
{
    const auto isOn = [&](const juce::String& path)
    {
        const auto* leaf = studio.FindLeaf(path);
        return leaf != nullptr && static_cast<bool>(leaf->value);
    };
    // The compressor whose meter the page shows: the talkback strip that publishes its meter slots.
    for (const auto& page : m_pages)
        for (const auto& channel : page.channels)
            if (studio.FindLeaf(channel.compressionSlotsPath) != nullptr)
                return isOn(channel.compressionInPath) && isOn(channel.talkbackPath);
    return false;
}

std::vector<int> InterfaceMixerModel::GetLevelMeterDataTypes() const
{
    std::vector<int> types;
    for (const auto& page : m_pages)
        types.push_back(page.meterDataType);
    return types;
}

// Returns 0 for a slot whose channel must stay silent, because its source is not valid or its
// talkback is off, and an empty optional where the mixer has no say. On the "Mistral" slot 9
// belongs to the talkback strip. The channel's own slots are searched, not the published ones, so
// the second leg of a linked pair still answers to its own source.
std::optional<float> InterfaceMixerModel::LevelHeldAt(const StudioModel& studio, int meterDataType,
                                                      int slot) const
{
    const auto isOn = [&](const juce::String& path)
    {
        const auto* leaf = studio.FindLeaf(path);
        return leaf != nullptr && static_cast<bool>(leaf->value);
    };
    for (const auto& page : m_pages)
        if (page.meterDataType == meterDataType)
            for (const auto& channel : page.channels)
                if (channel.slots.contains(slot))
                {
                    // Buses have no source of their own to lose.
                    if (const auto* valid = studio.FindLeaf(channel.sourceValidPath);
                        valid != nullptr && !static_cast<bool>(valid->value))
                        return 0.0f;
                    if (channel.isTalkback && !isOn(channel.talkbackPath))
                        return 0.0f;
                    return std::nullopt;
                }
    return std::nullopt;
}

// Reads the three hold switches in a fixed order: if several are on, no hold wins over infinite,
// and infinite over three seconds. With none on, or for a data type no page has, the default
// PeakHold is returned.
MeterSimulator::PeakHold InterfaceMixerModel::PeakHoldOf(const StudioModel& studio, int meterDataType) const
{
    const auto isOn = [&](const juce::String& path)
    {
        const auto* leaf = studio.FindLeaf(path);
        return leaf != nullptr && static_cast<bool>(leaf->value);
    };
    MeterSimulator::PeakHold hold;
    for (const auto& page : m_pages)
        if (page.meterDataType == meterDataType)
        {
            const auto settings = page.page + ".Settings.";
            if (isOn(settings + "NoPeakHold.BoolLedState"))
                hold.mode = MeterSimulator::PeakHold::None;
            else if (isOn(settings + "HoldInfinite.BoolLedState"))
                hold.mode = MeterSimulator::PeakHold::UntilCleared;
            else if (isOn(settings + "HoldThreeSeconds.BoolLedState"))
                hold = {MeterSimulator::PeakHold::Timed, kPeakHoldSeconds};
        }
    return hold;
}

// The first leg's Stereo leaf decides for the pair and no copy is kept in this object; a missing
// leaf reads as not linked.
bool InterfaceMixerModel::IsLinked(const StudioModel& studio, const Channel& first) const
{
    const auto* leaf = studio.FindLeaf(first.path + ".Stereo.BoolLedState");
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

void InterfaceMixerModel::UpdateSlots(StudioModel& studio, const Page& page, int index,
                                      juce::StringArray& changes) const
{
    const auto& channel = page.channels[static_cast<size_t>(index)];
    // A linked first leg shows the meters of both: analogue 1 goes from slot 1 to slots 1 and 2,
    // while analogue 2 keeps slot 2.
    auto slots = channel.slots;
    if (channel.partner >= 0 && IsLinked(studio, channel))
        slots.addArray(page.channels[static_cast<size_t>(channel.partner)].slots);
    studio.UpdateValue(channel.path + channel.slotsLeaf, SlotList(slots), changes);
    // Sent again even when unchanged: a client that follows the link re-reads both lists.
    changes.addIfNotAlreadyThere(channel.path + channel.slotsLeaf);
}

// Applies a link state to a whole pair. "first" must be the index of a first leg, since its
// partner is used as an index too; the callers get it from FindLink or test the partner
// themselves. The Stereo leaves are written first because UpdateSlots reads the link back from
// them.
void InterfaceMixerModel::SetLink(StudioModel& studio, const Page& page, int first, bool linked,
                                  juce::StringArray& changes) const
{
    const auto& channel = page.channels[static_cast<size_t>(first)];
    const auto& partner = page.channels[static_cast<size_t>(channel.partner)];
    studio.UpdateValue(channel.path + ".Stereo.BoolLedState", linked, changes);
    studio.UpdateValue(partner.path + ".Stereo.BoolLedState", linked, changes);

    // The old name is copied before the label is overwritten; it is needed below to tell whether
    // the scribble strip still shows it.
    const auto* name = studio.FindLeaf(channel.path + ".PathName.LabelDisplayText");
    const auto oldName = name != nullptr ? name->value.toString() : juce::String();
    const auto newName = linked ? channel.linkedName : channel.name;
    studio.UpdateValue(channel.path + ".PathName.LabelDisplayText", newName, changes);
    // The scribble strip carries the channel's name until the user gives it another.
    const auto scribble = channel.path + ".ScribbleStrip.LabelDisplayText";
    if (const auto* leaf = studio.FindLeaf(scribble); leaf != nullptr && leaf->value.toString() == oldName)
        studio.UpdateValue(scribble, newName.substring(0, kMaxNameLength), changes);

    UpdateSlots(studio, page, first, changes);
    UpdateSlots(studio, page, channel.partner, changes);
    if (channel.path.contains(".MasterSection."))
    {
        // LINE 3 and LINE 4 unlinked: every strip sends to each with a level and a mute of its own.
        for (const auto& strip : page.channels)
            for (const auto* control : {".Line_3_4.Line4Gain", ".Line_3_4.Line4Mute"})
                for (const auto* leaf : {".OutputValid", ".InputValid", ".Value.InputValidity"})
                    if (studio.FindLeaf(strip.path + control + leaf) != nullptr)
                        studio.UpdateValue(strip.path + control + leaf, linked ? 1 : 2, changes);
        return;
    }
    UpdateLinkedControls(studio, page, channel, linked, changes);
}

void InterfaceMixerModel::UpdateLinkedControls(StudioModel& studio, const Page& page, const Channel& first,
                                               bool linked, juce::StringArray& changes) const
{
    // A linked pair pans its legs apart on the larger model and balances them on the
    // smaller; the right leg's polarity switch shows only while linked.
    const auto setValidity = [&](const juce::String& node, bool valid)
    {
        for (const auto* leaf : {".OutputValid", ".InputValid", ".Value.InputValidity"})
            if (studio.FindLeaf(node + leaf) != nullptr)
                studio.UpdateValue(node + leaf, valid ? 2 : 1, changes);
    };
    // On the "Brisa" this is false whether linked or not, so MonoPan stays valid and the two leg
    // pans do not.
    const bool legs = linked && page.model == "Mistral";
    setValidity(first.path + ".LeftPan", legs);
    setValidity(first.path + ".RightPan", legs);
    setValidity(first.path + ".MonoPan", !legs);
    const auto polarity = first.path + ".MeterSection.PolaritySwitch.OutputValid";
    if (const auto* shown = studio.FindLeaf(polarity);
        shown != nullptr && static_cast<int>(shown->value) == 2)
        setValidity(first.path + ".MeterSection.PolarityRightSwitch", linked);
}

void InterfaceMixerModel::UpdateDsp(StudioModel& studio, const Page& page, juce::StringArray& changes) const
{
    const auto* connected = studio.FindLeaf(page.connected);
    const bool on = (connected == nullptr || static_cast<bool>(connected->value)) && !page.dropped;
    studio.UpdateValue(page.page + ".IsAudioInterfaceMixerDspConnected.BoolValue", on, changes);
}

// Plays the loss of the mixer DSP on the first page of a model, matched without regard to case,
// and ends it after the given time, 2.5 seconds being 2500 ms. The flag on the page, rather than
// the leaf alone, keeps the DSP off if the device's own connection changes meanwhile. False means
// that no page has this model.
bool InterfaceMixerModel::DropDsp(StudioModel& studio, const juce::String& model, double seconds,
                                  juce::StringArray& changes)
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].model.equalsIgnoreCase(model))
        {
            m_pages[i].dropped = true;
            UpdateDsp(studio, m_pages[i], changes);
            studio.GetTimedActions().After(static_cast<int>(seconds * 1000.0),
                                           [this, i, &studio](juce::StringArray& later)
                                           {
                                               m_pages[i].dropped = false;
                                               UpdateDsp(studio, m_pages[i], later);
                                           });
            return true;
        }
    return false;
}

// Finds the pair a Stereo node belongs to, whichever leg it names: the node of analogue 2 gives
// first = 0, as that of analogue 1 does. Channels without a pair, such as the headphones, give
// false and leave both results untouched. The page pointer refers into m_pages.
bool InterfaceMixerModel::FindLink(const juce::String& stereoNode, const Page*& page, int& first) const
{
    for (const auto& candidate : m_pages)
        for (int i = 0; i < static_cast<int>(candidate.channels.size()); ++i)
        {
            const auto& channel = candidate.channels[static_cast<size_t>(i)];
            if (channel.path + ".Stereo" != stereoNode)
                continue;
            const auto start = channel.partner >= 0 ? i : channel.first;
            if (start < 0)
                return false;
            page = &candidate;
            first = start;
            return true;
        }
    return false;
}

// Tries the clearing of meters, then the level commands, then the stereo links, and returns false
// for whatever is none of these. The path is split at its last point into node and command.
bool InterfaceMixerModel::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                        CommandOutcome& outcome)
{
    const auto node = commandPath.upToLastOccurrenceOf(".", false, false);
    const auto command = commandPath.fromLastOccurrenceOf(".", false, false);
    if (node.endsWith(".ClearAllOverloads") || node.endsWith(".ClearAllPeakHolds"))
        for (const auto& candidate : m_pages)
            if (node.startsWith(candidate.page + "."))
            {
                // A click on any meter clears what every meter of the page holds.
                if (command == "SendPressRelease" && m_clearMeterHolds)
                    m_clearMeterHolds(kMeterGroup, candidate.meterDataType,
                                      node.endsWith(".ClearAllOverloads"));
                outcome.recognised = command == "SendPressRelease" || command == "SendPrePress";
                return outcome.recognised;
            }

    // A shift-press on a fader or a send level puts it back to 0 dB; the touch that
    // comes with every press changes nothing here.
    const auto position = node + ".Value.ControlPosition";
    if ((command == "ResetToZero" || command == "SendTouchOn" || command == "SendTouchOff") &&
        IsLevel(position, ".Value.ControlPosition") && studio.FindLeaf(position) != nullptr &&
        std::any_of(m_pages.begin(), m_pages.end(),
                    [&](const Page& candidate) { return node.startsWith(candidate.page + "."); }))
    {
        // 0 dB is position 0.75 and the leaf runs from 0 to 10, so this writes 7.5. The text and
        // InputValue follow through OnLeavesChanged.
        if (command == "ResetToZero")
            studio.UpdateValue(position, DbToPosition(0.0) * 10.0, outcome.changedPaths);
        outcome.recognised = true;
        return true;
    }

    const Page* page = nullptr;
    int first = -1;
    if (!node.endsWith(".Stereo") || !FindLink(node, page, first))
        return false;

    const auto& channel = page->channels[static_cast<size_t>(first)];
    // A press toggles the link on its release half, whereas SendOn and SendOff ask for a definite
    // state.
    if (command == "SendPressRelease")
        SetLink(studio, *page, first, !IsLinked(studio, channel), outcome.changedPaths);
    else if (command == "SendOn" || command == "SendOff")
        SetLink(studio, *page, first, command == "SendOn", outcome.changedPaths);
    else if (command != "SendPrePress")
        return false;
    outcome.recognised = true;
    return true;
}

// Puts a client's value into its stored form before it is taken; false refuses it. Paths outside
// the configured pages pass unchanged, as do those leaves of a page that have no rule here.
bool InterfaceMixerModel::AcceptClientValue(const StudioModel& studio, const juce::String& path,
                                            juce::var& value)
{
    juce::ignoreUnused(studio);
    const auto ours = std::any_of(m_pages.begin(), m_pages.end(),
                                  [&](const Page& page) { return path.startsWith(page.page + "."); });
    if (!ours)
        return true;

    if (path.endsWith(".ScribbleStrip.LabelDisplayText"))
    {
        // Trimmed again after the cut, which may have left a space at the end.
        value = value.toString().trim().substring(0, kMaxNameLength).trim();
        return true;
    }
    if (IsLevel(path, ".Value.DisplayString"))
    {
        double db = 0.0;
        // "3" is stored as "3.0", "+20" as "12.0" and "-90" as "OFF"; a text that is no level is
        // refused.
        if (!ParseDb(value.toString(), db))
            return false;
        value = FormatDb(db);
        return true;
    }
    if (IsLevel(path, ".Value.ControlPosition"))
    {
        value = juce::jlimit(0.0, 10.0, static_cast<double>(value));
        return true;
    }
    return true;
}

// Derives what follows from a batch of changes, first page by page for the connection and the
// settings, then path by path for levels, mirror routes and pan switches. Results go to
// furtherChanges and not into the list being walked.
void InterfaceMixerModel::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                          juce::StringArray& furtherChanges)
{
    for (const auto& page : m_pages)
    {
        // Tested before the page filter, because this leaf need not lie below the page.
        if (changedPaths.contains(page.connected))
            UpdateDsp(studio, page, furtherChanges);
        // Most changes are elsewhere: no text is built for a page none of them is below.
        if (std::none_of(changedPaths.begin(), changedPaths.end(),
                         [&page](const juce::String& path) { return IsBelowNode(path, page.page); }))
            continue;
        const auto settings = page.page + ".Settings.";
        if (changedPaths.contains(settings + "HpaStereo.BoolLedState") ||
            changedPaths.contains(settings + "HpbStereo.BoolLedState"))
            UpdateHeadphonePans(studio, page, furtherChanges);
        if (changedPaths.contains(settings + "LineOutput9UseAsInsertSend.BoolLedState") ||
            changedPaths.contains(settings + "LineOutput10UseAsInsertSend.BoolLedState"))
            UpdateInserts(studio, page, furtherChanges);
    }

    for (const auto& path : changedPaths)
    {
        const auto fader = path.upToLastOccurrenceOf(".Value.", false, false);
        if (IsLevel(path, ".Value.ControlPosition"))
        {
            const auto* leaf = studio.FindLeaf(path);
            if (leaf == nullptr)
                continue;
            // A position of 5.0 is 0.5 of the travel, which gives about -7.04 dB and the text
            // "-7.0".
            const auto db = PositionToDb(static_cast<double>(leaf->value) / 10.0);
            studio.UpdateValue(fader + ".Value.DisplayString", FormatDb(db), furtherChanges);
            // Position 0 is minus infinity in dB, which is stored here as the finite -80.
            studio.UpdateValue(fader + ".Value.InputValue", std::isfinite(db) ? db : kMinDb, furtherChanges);
        }
        else if (path.endsWith(".MirrorRouting.SelectedIndexValue"))
        {
            const auto source = path.upToLastOccurrenceOf(".MirrorRouting.", false, false);
            // The page is needed because an output is taken only from channels of the same page.
            for (const auto& page : m_pages)
                if (source.startsWith(page.page + "."))
                    RouteMirror(studio, page, source, furtherChanges);
        }
        else if (path.endsWith(".PanOnOff.BoolLedState"))
        {
            // A send's own pan takes input only while its pan switch is on.
            const auto* on = studio.FindLeaf(path);
            const auto pan = path.upToLastOccurrenceOf(".PanOnOff.", false, false) + ".Pan";
            const auto validity = on != nullptr && static_cast<bool>(on->value) ? 2 : 1;
            for (const auto* leaf : {".InputValid", ".Value.InputValidity"})
                if (studio.FindLeaf(pan + leaf) != nullptr)
                    studio.UpdateValue(pan + leaf, validity, furtherChanges);
        }
        else if (IsLevel(path, ".Value.DisplayString"))
        {
            double db = 0.0;
            const auto* leaf = studio.FindLeaf(path);
            // The reverse way: "-12.0" gives about 0.376 of the travel and so a position of 3.76.
            // A text that cannot be read leaves the position as it is.
            if (leaf != nullptr && ParseDb(leaf->value.toString(), db))
                studio.UpdateValue(fader + ".Value.ControlPosition", DbToPosition(db) * 10.0, furtherChanges);
        }
    }
}

// True when the path is the given leaf of a fader or of a send's gain. "Line4Gain" has a test of
// its own because ".Gain", with its leading point, does not match it.
bool InterfaceMixerModel::IsLevel(const juce::String& path, const juce::String& leaf)
{
    // The strips' faders and the sends' levels share one law.
    if (!path.endsWith(leaf))
        return false;
    const auto node = path.dropLastCharacters(leaf.length());
    return node.endsWith(".Fader") || node.endsWith(".Gain") || node.endsWith(".Line4Gain");
}

// Maps the travel 0..1 to dB in two parts that meet at 0.75 and 0 dB. Above, it is a straight
// line, so 0.875 gives 6 dB; below, halving the position takes off about 12 dB, so 0.375 gives
// about -12. Position 0 is tested first because the logarithm has no finite value there.
double InterfaceMixerModel::PositionToDb(double position)
{
    if (position <= 0.0)
        return -std::numeric_limits<double>::infinity();
    if (position >= kUnityPosition)
        return juce::jmin(kMaxDb, (position - kUnityPosition) / (1.0 - kUnityPosition) * kMaxDb);
    return juce::jmax(kMinDb, 40.0 * std::log10(position / kUnityPosition));
}

// The inverse of PositionToDb: 6 dB gives 0.875 and -40 dB gives 0.075. Levels from -80 down go to
// 0, so a fader set to "OFF" rests at the bottom of its travel.
double InterfaceMixerModel::DbToPosition(double db)
{
    if (!std::isfinite(db) || db <= kMinDb)
        return 0.0;
    if (db >= 0.0)
        return kUnityPosition + juce::jmin(db, kMaxDb) / kMaxDb * (1.0 - kUnityPosition);
    return kUnityPosition * std::pow(10.0, db / 40.0);
}

juce::String InterfaceMixerModel::FormatDb(double db)
{
    if (!std::isfinite(db) || db <= kMinDb)
        return "OFF";
    const auto rounded = std::round(db * 10.0) / 10.0;
    // Rounding -0.04 gives a negative zero, which is replaced so that the text does not read
    // "-0.0".
    return juce::String(rounded == 0.0 ? 0.0 : rounded, 1);
}

// Reads a level from a typed text and returns false, with db untouched, when it is none. "-6.5"
// and "+3" pass; "6 dB", "1.2.3" and a lone sign do not.
bool InterfaceMixerModel::ParseDb(const juce::String& text, double& db)
{
    const auto trimmed = text.trim();
    if (trimmed.equalsIgnoreCase("off") || trimmed.equalsIgnoreCase("-inf"))
    {
        db = -std::numeric_limits<double>::infinity();
        return true;
    }
    // A sign, digits and at most one point, nothing else.
    const auto body =
        trimmed.startsWithChar('+') || trimmed.startsWithChar('-') ? trimmed.substring(1) : trimmed;
    if (body.isEmpty() || !body.containsOnly("0123456789.") ||
        body.indexOfChar('.') != body.lastIndexOfChar('.') || body == ".")
        return false;
    // Clamped to -80..12 first; the lower end then counts as off, so "-80" and "-200" both give
    // minus infinity.
    db = juce::jlimit(kMinDb, kMaxDb, trimmed.getDoubleValue());
    if (db <= kMinDb)
        db = -std::numeric_limits<double>::infinity();
    return true;
}

} // namespace VantorOrvoCore
