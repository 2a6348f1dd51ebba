/*
 * Draws a label in layers: background, text, a shadow falling inwards over both, and the outline
 * last so that the shadow does not darken it. Colours come from the label itself, the shadow from
 * m_shadow, which is set from outside before painting.
 */
#include "BusCompTrackLabelLookAndFeel.h"

void BusCompTrackLabelLookAndFeel::DrawInnerShadow(juce::Graphics& g, const juce::DropShadow& shadow,
                                                   juce::Rectangle<int> area)
{
    // An even-odd ring around the area casts its shadow into it.
    juce::Path ring;
    // With non-zero winding the inner rectangle would be filled too, and the shadow would cover
    // the whole area instead of hugging its edges.
    ring.setUsingNonZeroWinding(false);
    ring.addRectangle(area.expanded(10).toFloat());
    ring.addRectangle(area.toFloat());
    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(area);
    shadow.drawForPath(g, ring);
}

void BusCompTrackLabelLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(label.findColour(juce::Label::backgroundColourId));

    juce::Colour outline;
    // While the label is being edited, its text editor shows the text, so none is drawn here.
    if (!label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont(label);
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        g.setFont(font);
        const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        // As many lines as fit, but at least one: a text area 30 high with a font height of 14
        // gets 2, one 10 high works out at 0 and is raised to 1.
        g.drawFittedText(label.getText(), textArea, label.getJustificationType(),
                         juce::jmax(1, (int)((float)textArea.getHeight() / font.getHeight())),
                         label.getMinimumHorizontalScale());
        outline = label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha);
    }
    else
    {
        outline = label.isEnabled() ? label.findColour(juce::Label::outlineColourId)
                                    : juce::Colours::white.withAlpha(0.0f);
    }

    DrawInnerShadow(g, m_shadow, label.getLocalBounds());

    g.setColour(outline);
    g.drawRect(juce::Rectangle<float>(0.5f, 0.5f, juce::jmax(0.0f, (float)label.getWidth() - 1.0f),
                                      juce::jmax(0.0f, (float)label.getHeight() - 1.0f)),
               1.0f);
}
