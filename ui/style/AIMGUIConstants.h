#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

/** What every part of the two audio-interface mixer pages shares: the models, the
    input strip kinds and the output buses, how many strips of each kind a model
    shows, how a strip's path is named, the leg names of a stereo pair, and the
    colours of the strips. Nothing here talks to the core. */
namespace AIMGUIConstants
{
/** The model a mixer page serves. */
enum AudioInterfaceType : int
{
    Brisa = 0,
    Mistral = 1
};

/** The kind of an input strip. */
enum StripType : int
{
    AnalogueInput = 0,
    TalkbackChan = 1,
    SpdifInput = 2,
    DigitalInput = 3,
    PlaybackReturn = 4
};

/** An output or aux-master bus. */
enum OutputBusType : int
{
    HeadphoneOut0 = 0,
    HeadphoneOut1 = 1,
    HeadphoneOut2 = 2,
    HeadphoneOut3 = 3,
    LineOut0 = 4,
    LineOut1 = 5,
    MonitorOut0 = 6
};

/** Strips of each kind per model; every kind is listed, S/PDIF with 0 on Brisa. */
extern const std::map<StripType, int> kBrisaStripsMap;
extern const std::map<StripType, int> kMistralStripsMap;

/** The buses a page shows, in the order it creates their strips. */
extern const std::vector<OutputBusType> kBrisaOutputBusList;
extern const std::vector<OutputBusType> kMistralOutputBusList;

/** Strips of a kind on a model; 0 for an unknown model or kind. */
int GetChannelCountForStripType(AudioInterfaceType model, StripType kind);

/** The path leaf of strip `index` (from 0) of a kind, relative to the page path,
    e.g. "PerBrisaAnalogueInput[0]"; empty for an unknown kind. */
juce::String GetVmPathForStrip(AudioInterfaceType model, StripType kind, int index);

/** "PerBrisa", "PerMistral", or empty for another model. */
juce::String GetModelPrefix(AudioInterfaceType model);

/** The bus leaf below the page's "MasterSection", model prefix included,
    e.g. "PerMistralHeadphoneOut[2]"; the prefix alone for an unknown bus. */
juce::String GetBusLeaf(AudioInterfaceType model, OutputBusType bus);

/** The two leg names of a stereo pair's label: "IN 1-2" gives "IN 1" and "IN 2".
    A name without a space splits at its hyphen ("1-2" gives "1" and "2"). */
juce::String GetLeftLegNameForStereoPath(const juce::String& name);
juce::String GetRightLegNameForStereoPath(const juce::String& name);

/** Fill of the whole mixer page. */
inline const juce::Colour kcStripBackgroundColour{0xff222426};
/** Background of the meter section, the output bus strip and the strip group labels. */
inline const juce::Colour kcMeterSectionForegroundColour{0xff151617};
/** Text of labels on strips, sections, group labels and bus strips. */
inline const juce::Colour kcStripLabelTextColour{0xff95a0a6};
/** Highlighted label text of the meter section. */
inline const juce::Colour kcStripLabelTextHighlightedColour{0xffdae6ec};
/** Background of the scribble strip and the fader value label. */
inline const juce::Colour kcScribbleStripBgColour{0xff101010};
/** Text of the scribble strip and the fader value label. */
inline const juce::Colour kcScribbleStripTextColour{0xccccecff};
inline const juce::Colour kMeterCoolColour{0xff49cf22};
inline const juce::Colour kMeterWarmColour{0xffdfdf32};
inline const juce::Colour kMeterHotColour{0xffff1a3f};
inline const juce::Colour kMeterPeakColour{0xffc0c8ce};
inline const juce::Colour kMeterOverloadColour{0xffff1a3f};
inline const juce::Colour kMeterBackgroundColour{0xff242628};
/** Veil painted over a section that is greyed out. */
inline const juce::Colour kGreyedOutSectionColour{0xcc222426};
/** Veil of the I/O-mode overlay. */
inline const juce::Colour kIOModeColour{0xaf000000};
/** Text of the mirror-route drop-down. */
inline const juce::Colour kcMirrorRouteComboTextColour{0xff95a0a6};
/** Background of the mirror-route drop-down. */
inline const juce::Colour kcMirrorRouteComboBgColour{0x1a000000};
inline const juce::Colour kcMirrorRoutePreFaderColour{0xffe19898};
inline const juce::Colour kcMirrorRoutePostFaderColour{0xff8ec6ff};

/** The area of the fader's knob-cap image that takes the mouse. */
inline const juce::Rectangle<int> kFaderCapHitTest{13, 4, 25, 45};
} // namespace AIMGUIConstants
