#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

/** The colours, sizes and texts shared by the plug-in mixer page, its strip
    grid, the channel strips, the centre section and the bus-compressor views.
    Declared here, defined once in PluginMixerConstants.cpp. */
namespace PluginMixerConstants
{
// Text colours of the strip text sliders, one triple per plug-in kind
// (normal, mouse-over, bypassed).
extern const juce::Colour CirrusTextColour, CirrusMouseOverTextColour, CirrusBypassedTextColour;
extern const juce::Colour HeritageBTextColour, HeritageBMouseOverTextColour, HeritageBBypassedTextColour;
extern const juce::Colour HeritageETextColour, HeritageEMouseOverTextColour, HeritageEBypassedTextColour;
extern const juce::Colour HeritageGTextColour, HeritageGMouseOverTextColour, HeritageGBypassedTextColour;
extern const juce::Colour VantorOrvoLinkTextColour, VantorOrvoLinkMouseOverTextColour,
    VantorOrvoLinkBypassedTextColour;
extern const juce::Colour Riz32uTextColour, Riz32uMouseOverTextColour, Riz32uBypassedTextColour;
extern const juce::Colour FaderLevelTextColour, FaderLevelMouseOverTextColour, FaderLevelBypassedTextColour;
extern const juce::Colour DawFaderLevelTextColour, DawFaderLevelMouseOverTextColour,
    DawFaderLevelBypassedTextColour;

// Strip, grid and sidebar colours.
extern const juce::Colour PluginTextOffColour;
extern const juce::Colour kcMixerBackgroundColour;
extern const juce::Colour kcEmptyStripLineColour;
extern const juce::Colour kcStripDarkLineColour;
extern const juce::Colour kcStripLightLineColour;
extern const juce::Colour SidebarCollapsedBackgroundColour;
extern const juce::Colour SidebarExpandedBackgroundColour;
extern const juce::Colour SidebarLineColour;
extern const juce::Colour SidebarDimTextColour;
extern const juce::Colour SidebarBrighterTextColour;
extern const juce::Colour SidebarButtonColour;
extern const juce::Colour SidebarButtonOnColour;
extern const juce::Colour SoloSafeButtonOnColour;
extern const juce::Colour DawModeButtonOnColour;
extern const juce::Colour DropLineColour;
extern const juce::Colour DragSourceOverlayColour;
extern const juce::Colour ScrollBarThumbColour;
extern const juce::Colour ScrollBarBackgroundColour;
extern const juce::Colour TileBankIndicatorBgColour;
extern const juce::Colour TileBankIndicatorEdgeColour;
extern const juce::Colour TalonIndicatorBankColour;
extern const juce::Colour SpireIndicatorBankColour;
extern const juce::Colour ExtraControlColourLight;
extern const juce::Colour ExtraControlColourDark;
extern const juce::Colour BusCompPagingItemColour;
extern const juce::Colour BusCompPagingItemMouseoverColour;
extern const juce::Colour BusCompPagingSelectedItemColour;
extern const juce::Colour BusCompPagingSelectedItemMouseoverColour;
extern const juce::Colour BusCompPagingTextColour;
extern const juce::Colour PluginListCurrentItemColour;
extern const juce::Colour PluginListScrollbarColour;
extern const juce::Colour PluginListBgHoverColour;
extern const juce::Colour cMaxShadowDarkness;

// Sizes and layout.
extern const juce::Rectangle<int> CollapseButtonBounds;
extern const juce::Rectangle<int> CollapseLabelBounds;
inline constexpr int kiCentreSectionHeaderHeight = 56;
extern const juce::ColourGradient kHeaderShadowGradient;
// Compile-time, so no other file's start-up code can read it before it is set.
inline constexpr int kiMinimisedCentreSectionWidth = kiCentreSectionHeaderHeight;
extern const juce::Rectangle<int> kbusCompThumbSize;
extern const juce::Rectangle<int> kbusCompBounds;

// Centre-section and transport colours.
extern const juce::Colour kCentreSectionBackgroundColour;
extern const juce::Colour kTrackTextLabelColour;
extern const juce::Colour kPluginTextLabelColour;
extern const juce::Colour kTransportBgFillColour;
extern const juce::Colour kTransportBgOutlineColour;
extern const juce::Colour kTransportBgTopEdgeColour;
extern const juce::Colour kTransportBgBottomEdgeColour;

// Saturation-meter ranges of the input section, (start, end) in dB by plug-in kind.
inline constexpr std::pair<float, float> SaturationMeterRangeHeritageB{-24.0f, 6.0f};
inline constexpr std::pair<float, float> SaturationMeterRangeHeritageE{-18.0f, 6.0f};
inline constexpr std::pair<float, float> SaturationMeterRangeStub{0.0f, 0.0f};

// The Logic Pro track-limit alert.
extern const juce::String LogicProTrackLimitAlertTitle;
extern const juce::String LogicProTrackLimitAlertMessage;
} // namespace PluginMixerConstants
