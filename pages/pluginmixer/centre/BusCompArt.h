#pragma once

#include <juce_graphics/juce_graphics.h>

/** The bus compressors' pictures, looked up by resource name. Plug-in kind 121
    takes the generic set and every other kind the native one. Pictures are
    drawn at twice the size they are shown at. */
namespace BusCompArt
{
inline constexpr int kNativeKind = 90;
inline constexpr int kGenericKind = 121;
inline constexpr int kImageScale = 2;
inline constexpr int kContinuousFrames = 61;
inline constexpr int kSteppedFrames = 7;

inline bool IsGeneric(int kind) noexcept
{
    return kind == kGenericKind;
}

/** The meter group of a kind's gain-reduction meter: 8 for the generic kind, else 2. */
int MeterGroupOf(int kind) noexcept;

/** The four layers of a VU meter, in every size. */
struct MeterLayers
{
    juce::Image litFace, unlitFace, litBezel, unlitGlass;
};

/** Shows a meter's four layers in their components. */
void ShowMeterLayers(const MeterLayers& layers, juce::ImageComponent& litFace,
                     juce::ImageComponent& unlitFace, juce::ImageComponent& litBezel,
                     juce::ImageComponent& unlitGlass);

/** Adds a meter's four layer components to `owner` in their stacking order, none taking the
    mouse: the unlit face shown, the lit face hidden until the meter lights, and the lit bezel
    and the unlit glass kept above the needle added later (the bezel hidden until lit). */
void StackMeterLayers(juce::Component& owner, juce::ImageComponent& litFace, juce::ImageComponent& unlitFace,
                      juce::ImageComponent& litBezel, juce::ImageComponent& unlitGlass);

/** The full view's set; the native set has no knob scale, the generic set no stepped knob. */
struct FullSet
{
    juce::Image background, knob, steppedKnob, knobScale, inKey;
    MeterLayers meter;
};

/** A thumbnail's set: its tile and its meter. */
struct ThumbSet
{
    juce::Image background;
    MeterLayers meter;
};

FullSet Full(int kind);
ThumbSet Thumb(int kind);
ThumbSet Minimised(int kind);

juce::Image EmptyBusComp();
juce::Image EmptySlot();
juce::Image EmptyMinimisedSlot();
juce::Image PreviousPageArrow();
juce::Image NextPageArrow();
} // namespace BusCompArt
