/*
 * Holds the strip counts and bus lists of the two mixer models and builds the path names that
 * depend on them. The lookups take a model and a kind or bus and turn unknown input into 0 or a
 * shortened or empty string rather than failing. The leg functions are separate and work on the
 * label text alone. Nothing here changes after start-up.
 */
#include "AIMGUIConstants.h"

namespace AIMGUIConstants
{
// Built during static initialisation, so static initialisers in other source files must not read
// these maps or the lists below.
const std::map<StripType, int> kBrisaStripsMap{
    {AnalogueInput, 4}, {TalkbackChan, 1}, {SpdifInput, 0}, {DigitalInput, 8}, {PlaybackReturn, 8}};
const std::map<StripType, int> kMistralStripsMap{
    {AnalogueInput, 8}, {TalkbackChan, 1}, {SpdifInput, 2}, {DigitalInput, 16}, {PlaybackReturn, 8}};

const std::vector<OutputBusType> kBrisaOutputBusList{HeadphoneOut0, HeadphoneOut2, LineOut0, LineOut1,
                                                     MonitorOut0};
const std::vector<OutputBusType> kMistralOutputBusList{HeadphoneOut0, HeadphoneOut2, LineOut0, LineOut1,
                                                       MonitorOut0};

int GetChannelCountForStripType(AudioInterfaceType model, StripType kind)
{
    // An unknown model has no map and ends as 0 strips, the same answer as for a kind its map
    // doesn't list.
    const auto* map = model == Brisa ? &kBrisaStripsMap : model == Mistral ? &kMistralStripsMap : nullptr;
    if (map == nullptr)
        return 0;
    const auto it = map->find(kind);
    return it == map->end() ? 0 : it->second;
}

juce::String GetModelPrefix(AudioInterfaceType model)
{
    return model == Brisa ? "PerBrisa" : model == Mistral ? "PerMistral" : "";
}

juce::String GetVmPathForStrip(AudioInterfaceType model, StripType kind, int index)
{
    juce::String word;
    switch (kind)
    {
    case AnalogueInput:
        word = "AnalogueInput";
        break;
    case TalkbackChan:
        word = "TalkbackChan";
        break;
    case SpdifInput:
        word = "SpdifInput";
        break;
    case DigitalInput:
        // The one kind whose word depends on the model: index 3 gives "PerBrisaDigitalInput[3]" or
        // "PerMistralAdatInput[3]". The index is not checked against the strip count.
        word = model == Brisa ? "DigitalInput" : model == Mistral ? "AdatInput" : "";
        break;
    case PlaybackReturn:
        word = "PlaybackReturn";
        break;
    default:
        return {};
    }
    return GetModelPrefix(model) + word + "[" + juce::String(index) + "]";
}

juce::String GetBusLeaf(AudioInterfaceType model, OutputBusType bus)
{
    juce::String leaf;
    switch (bus)
    {
    case HeadphoneOut0:
        leaf = "HeadphoneOut[0]";
        break;
    case HeadphoneOut1:
        leaf = "HeadphoneOut[1]";
        break;
    case HeadphoneOut2:
        // On Brisa this bus has index 1, the same leaf as HeadphoneOut1. Its bus list holds only
        // HeadphoneOut0 and HeadphoneOut2, so the two don't meet on one page.
        leaf = juce::String("HeadphoneOut") + (model == Brisa ? "[1]" : "[2]");
        break;
    case HeadphoneOut3:
        leaf = "HeadphoneOut[3]";
        break;
    case LineOut0:
        leaf = "LineOut[0]";
        break;
    case LineOut1:
        leaf = "LineOut[1]";
        break;
    case MonitorOut0:
        leaf = "MonitorOut[0]";
        break;
    default:
        break;
    }
    return GetModelPrefix(model) + leaf;
}

juce::String GetLeftLegNameForStereoPath(const juce::String& name)
{
    // "1-2" has no head to repeat: the legs are the two sides of the hyphen.
    if (!name.containsChar(' '))
        return name.upToFirstOccurrenceOf("-", false, false);
    // The head keeps its space: "IN 1-2" splits into "IN " and "1-2", and the part before the
    // hyphen gives "IN 1". Without a hyphen the whole name comes back.
    const auto head = name.upToFirstOccurrenceOf(" ", true, false);
    const auto tail = name.fromFirstOccurrenceOf(" ", false, false);
    return head + tail.upToFirstOccurrenceOf("-", false, false);
}

juce::String GetRightLegNameForStereoPath(const juce::String& name)
{
    // The hyphen is tested first because fromFirstOccurrenceOf returns an empty string when it
    // finds none; such a name is returned whole, as for the left leg.
    if (!name.containsChar(' '))
        return name.containsChar('-') ? name.fromFirstOccurrenceOf("-", false, false) : name;
    const auto head = name.upToFirstOccurrenceOf(" ", true, false);
    // For "IN 1-2" this joins "IN " and "2".
    return head + name.fromFirstOccurrenceOf("-", false, false);
}
} // namespace AIMGUIConstants
