/*
 * Turns a plug-in kind and a view size into resource names and loads the pictures behind them.
 * Full, Thumb and Minimised each build a name prefix from size and set, and Layers adds the four
 * meter pictures to it. The last two functions put those layers into a view's components:
 * StackMeterLayers fixes their order in the owner, and ShowMeterLayers can be called again
 * whenever the pictures change.
 */
#include "BusCompArt.h"

#include "BinaryData.h"
#include "StripPicture.h"

namespace BusCompArt
{
namespace
{
/** The picture of a resource file name ("BusCompEmpty.png"); empty when there is none. */
juce::Image Named(const juce::String& fileName)
{
    // Embedded resources are looked up by symbol, where the dot becomes an underscore:
    // "BusCompEmpty.png" is found as "BusCompEmpty_png".
    const auto symbol = fileName.replaceCharacter('.', '_');
    int size = 0;
    const auto* data = BinaryData::getNamedResource(symbol.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return StripPicture::FromPng(data, size);
}

juce::String SetName(int kind)
{
    return IsGeneric(kind) ? "Generic" : "Native";
}

// The order of the four entries must match the fields of MeterLayers, since they are filled by
// position.
MeterLayers Layers(const juce::String& prefix)
{
    return {Named(prefix + "VuLit.png"), Named(prefix + "VuUnlit.png"), Named(prefix + "BezelLit.png"),
            Named(prefix + "GlassUnlit.png")};
}
} // namespace

int MeterGroupOf(int kind) noexcept
{
    return IsGeneric(kind) ? 8 : 2;
}

FullSet Full(int kind)
{
    // Kind 121 gives "BusCompGeneric", so its knob is "BusCompGenericKnob.png"; kind 0 or 90 gives
    // "BusCompNative".
    const auto prefix = "BusComp" + SetName(kind);
    FullSet set;
    set.background = Named(prefix + "Background.png");
    set.knob = Named(prefix + "Knob.png");
    set.steppedKnob = Named(prefix + "KnobStepped.png");
    set.knobScale = Named(prefix + "KnobScale.png");
    set.inKey = Named(prefix + "InKey.png");
    set.meter = Layers(prefix);
    return set;
}

ThumbSet Thumb(int kind)
{
    const auto prefix = "BusCompThumb" + SetName(kind);
    return {Named(prefix + "Background.png"), Layers(prefix)};
}

ThumbSet Minimised(int kind)
{
    const auto prefix = "BusCompMini" + SetName(kind);
    return {Named(prefix + "Background.png"), Layers(prefix)};
}

juce::Image EmptyBusComp()
{
    return Named("BusCompEmpty.png");
}

juce::Image EmptySlot()
{
    return Named("BusCompEmptySlot.png");
}

juce::Image EmptyMinimisedSlot()
{
    return Named("BusCompEmptyMiniSlot.png");
}

juce::Image PreviousPageArrow()
{
    return Named("BusCompPagePrevious.png");
}

juce::Image NextPageArrow()
{
    return Named("BusCompPageNext.png");
}
// Changes the pictures alone; bounds and visibility stay with the caller.
void ShowMeterLayers(const MeterLayers& layers, juce::ImageComponent& litFace,
                     juce::ImageComponent& unlitFace, juce::ImageComponent& litBezel,
                     juce::ImageComponent& unlitGlass)
{
    litFace.setImage(layers.litFace);
    unlitFace.setImage(layers.unlitFace);
    litBezel.setImage(layers.litBezel);
    unlitGlass.setImage(layers.unlitGlass);
}

void StackMeterLayers(juce::Component& owner, juce::ImageComponent& litFace, juce::ImageComponent& unlitFace,
                      juce::ImageComponent& litBezel, juce::ImageComponent& unlitGlass)
{
    for (auto* layer : {&litFace, &unlitFace, &litBezel, &unlitGlass})
        layer->setInterceptsMouseClicks(false, false);
    // The unlit face goes in first so that the lit face, added after it, covers it once shown.
    owner.addAndMakeVisible(unlitFace);
    owner.addChildComponent(litFace);
    litBezel.setAlwaysOnTop(true);
    unlitGlass.setAlwaysOnTop(true);
    owner.addAndMakeVisible(unlitGlass);
    owner.addChildComponent(litBezel);
}

} // namespace BusCompArt
