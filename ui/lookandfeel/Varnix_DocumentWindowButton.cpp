/*
 * Paints a title-bar button in two colours, the bar's background and the shape colour, which trade
 * places while the pointer is over it.
 */
#include "Varnix_DocumentWindowButton.h"

#include "VarnixGUICommon.h"

Varnix_DocumentWindowButton::Varnix_DocumentWindowButton(const juce::String& name, juce::Path normalShape,
                                                         juce::Path toggledShape)
    : juce::Button(name), m_normalShape(std::move(normalShape)), m_toggledShape(std::move(toggledShape))
{
}

void Varnix_DocumentWindowButton::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                              bool shouldDrawButtonAsDown)
{
    g.fillAll(VarnixGUICommon::kTitleBar_BackgroundColour);

    // 0x66 of 0xff is 40 percent opacity, so the background shows through a disabled or pressed
    // button.
    auto shapeColour = !isEnabled() || shouldDrawButtonAsDown
                           ? m_colour.withAlpha(static_cast<juce::uint8>(0x66))
                           : m_colour;
    if (shouldDrawButtonAsHighlighted)
    {
        // `withAlpha` replaces the alpha instead of multiplying it: hovering fills at 20 percent,
        // pressing at the 40 percent set above.
        g.fillAll(shouldDrawButtonAsDown ? shapeColour
                                         : shapeColour.withAlpha(static_cast<juce::uint8>(0x33)));
        shapeColour = VarnixGUICommon::kTitleBar_BackgroundColour;
    }

    const auto h = static_cast<float>(getHeight());
    // Sized by height alone: a button 30 high gets a centred 12 by 12 square, however wide it is.
    const auto square =
        juce::Rectangle<float>(h, h).withCentre(getLocalBounds().toFloat().getCentre()).reduced(0.3f * h);
    const auto& shape = getToggleState() ? m_toggledShape : m_normalShape;

    g.setColour(shapeColour);
    g.fillPath(shape, shape.getTransformToScaleToFit(square, true));
}
