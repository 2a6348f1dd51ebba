#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours and rectangles of the plug-in mixer's centre column: the track labels
    of the bus compressors and the meter plug-in's panel, selector buttons and
    pages. Filled once with the program's static data; the derived colours are
    defined after their sources in the one source file. */
namespace CentreSectionConstants
{
extern const juce::Colour TrackTextColour;
extern const juce::Colour TrackTextColour_Bypassed;
extern const juce::Colour kcHeaderLabelColour;
extern const juce::Colour kcEmptyMeterSelectorBorderColour;
extern const juce::Colour kcEmptyMeterSelectorBgColour;
extern const juce::Colour kcOverloadedTextColour;
extern const juce::Colour kcInnerBorderColour;
extern const juce::Colour kcTopEdgeColour;
extern const juce::Colour kcBottomEdgeColour;
extern const juce::Colour kcSideEdgeColour;
extern const juce::Colour kcNormalLabelBgColour;
extern const juce::Colour kcTrackSelectedLabelBgColour;
extern const juce::Colour kcSelectedLabelBgColour;
extern const juce::Colour kcBypassedLabelBgColour;
extern const juce::Colour kcOverloadedLabelBgColour;
extern const juce::Colour BusCompTrackLabel_BgColour;
extern const juce::Colour BusCompTrackLabel_BgColour_MouseOver;
extern const juce::Colour BusCompTrackLabel_BgColour_SelectedAndTrackSelected;
extern const juce::Colour BusCompTrackLabel_BgColour_SelectedAndTrackSelected_MouseOver;
extern const juce::Colour BusCompTrackLabel_BgColour_TrackSelected;
extern const juce::Colour BusCompTrackLabel_BgColour_TrackSelected_MouseOver;
extern const juce::Colour BusCompTrackLabel_TextColour;
extern const juce::Colour BusCompTrackLabel_TextColour_IsSelected;
extern const juce::Colour BusCompTrackLabel_TextColour_Bypassed;
extern const juce::Colour BusCompTrackLabel_TextColour_IsSelected_Bypassed;
extern const juce::Colour kcOverloadedBorderOverlayColour;
extern const juce::Colour kcMeterViewBorderColour;
extern const juce::Colour kcMeterViewNoSelectionTextColour;
extern const juce::Colour kcMeterViewButtonBackgroundColour;
extern const juce::Colour kcMeterViewTextColour;
extern const juce::Colour kcMeterLegendBackgroundColour;
extern const juce::Colour kcMeterLegendTextColour;
extern const juce::Colour Meter_TextColour_Bypassed;
extern const juce::Rectangle<int> kMeterWindowBounds;
extern const juce::Rectangle<int> kMeterViewContainerBounds;
extern const juce::Rectangle<int> kMeterViewBounds;
extern const juce::Rectangle<int> kMeterPagedControlsViewportBounds;
extern const juce::Rectangle<int> kLeftPageButtonBounds;
extern const juce::Rectangle<int> kRightPageButtonBounds;
} // namespace CentreSectionConstants
