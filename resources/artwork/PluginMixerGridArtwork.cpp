// The strip grid's own pictures. The sidebars' expand button is a 32 x 128
// film strip of four 32 x 32 frames (collapsed, collapsed under the pointer,
// expanded, expanded under the pointer): a chevron pointing right while the
// rows are collapsed and down while they are expanded. The drop marker
// (60 x 38) points down at the gap where a dragged strip will land, in the
// colour of the drop line it sits on.
#include "Artwork.h"
#include "PluginMixerConstants.h"

namespace
{
void DrawExpandChevron(juce::Graphics& g, juce::Rectangle<float> area, bool expanded, juce::Colour colour)
{
    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    const auto half = area.getWidth() * 0.22f;
    juce::Path chevron;
    if (expanded)
    {
        chevron.startNewSubPath(cx - half, cy - half * 0.5f);
        chevron.lineTo(cx, cy + half * 0.5f);
        chevron.lineTo(cx + half, cy - half * 0.5f);
    }
    else
    {
        chevron.startNewSubPath(cx - half * 0.5f, cy - half);
        chevron.lineTo(cx + half * 0.5f, cy);
        chevron.lineTo(cx - half * 0.5f, cy + half);
    }
    g.setColour(colour);
    g.strokePath(chevron,
                 juce::PathStrokeType(4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

const Artwork::Registration
    expandButton("SidebarExpandButton.png", 32, 128,
                 [](juce::Graphics& g, int width, int height)
                 {
                     const auto frameHeight = height / 4;
                     Artwork::DrawVerticalStrip(
                         g, width, frameHeight, 4,
                         [width, frameHeight](juce::Graphics& frameGraphics, int frame)
                         {
                             const auto area =
                                 juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight);
                             const auto expanded = frame >= 2;
                             const auto over = (frame % 2) == 1;
                             DrawExpandChevron(frameGraphics, area, expanded,
                                               juce::Colours::white.withAlpha(over ? 0.8f : 0.45f));
                         });
                 });

const Artwork::Registration dropMarker("GridDropMarker.png", 60, 38,
                                       [](juce::Graphics& g, int width, int height)
                                       {
                                           // A rounded tab over a point: the point's tip touches the bottom
                                           // edge, where the drop line starts.
                                           const auto w = (float)width, h = (float)height;
                                           const auto tabBottom = h * 0.45f;
                                           juce::Path marker;
                                           marker.addRoundedRectangle(4.0f, 2.0f, w - 8.0f, tabBottom, 6.0f);
                                           juce::Path point;
                                           point.addTriangle(w * 0.22f, tabBottom, w * 0.78f, tabBottom,
                                                             w * 0.5f, h);
                                           marker.addPath(point);
                                           g.setColour(PluginMixerConstants::DropLineColour);
                                           g.fillPath(marker);
                                       });
} // namespace
