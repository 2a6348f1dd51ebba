/*
 * Holds the single definition of each colour and rectangle of the centre column. The header has to
 * stay included here: its extern declarations give these const objects external linkage, which a
 * const at namespace scope otherwise lacks. They are built during static initialisation, whose
 * order between source files is not fixed, so static objects in other files must not be made from
 * them.
 */
#include "CentreSectionConstants.h"

namespace CentreSectionConstants
{
// Defined in declaration order within this one file, so that the colours derived
// below are initialised after the colour they are made from.
const juce::Colour TrackTextColour{0xffbac6dc};
const juce::Colour TrackTextColour_Bypassed{0xff4d4d4e};
const juce::Colour kcHeaderLabelColour{0xffa6a6a6};
const juce::Colour kcEmptyMeterSelectorBorderColour{0xff383d3f};
const juce::Colour kcEmptyMeterSelectorBgColour{0xff1d1d1e};
const juce::Colour kcOverloadedTextColour{0xffff9595};
const juce::Colour kcInnerBorderColour{0xff171717};
const juce::Colour kcTopEdgeColour{0xff101011};
const juce::Colour kcBottomEdgeColour{0xff676768};
const juce::Colour kcSideEdgeColour{0xff333333};
const juce::Colour kcNormalLabelBgColour{0xff080808};
const juce::Colour kcTrackSelectedLabelBgColour{0xff3a3b3c};
const juce::Colour kcSelectedLabelBgColour{0xff3a465b};
const juce::Colour kcBypassedLabelBgColour{0xff1d1d1e};
const juce::Colour kcOverloadedLabelBgColour{0xff483030};
const juce::Colour BusCompTrackLabel_BgColour{0xff131416};
const juce::Colour BusCompTrackLabel_BgColour_MouseOver{0xff292b2e};
const juce::Colour BusCompTrackLabel_BgColour_SelectedAndTrackSelected{0xff37535d};
const juce::Colour BusCompTrackLabel_BgColour_SelectedAndTrackSelected_MouseOver{0xff40616d};
const juce::Colour BusCompTrackLabel_BgColour_TrackSelected{0xff40464c};
const juce::Colour BusCompTrackLabel_BgColour_TrackSelected_MouseOver{0xff5e666c};
const juce::Colour BusCompTrackLabel_TextColour{TrackTextColour};
const juce::Colour BusCompTrackLabel_TextColour_IsSelected{0xff33cdff};
// darker(0.7f) divides red, green and blue by 1.7 and keeps the alpha: 186, 198, 220 become 109,
// 116, 129, which is 0xff6d7481.
const juce::Colour BusCompTrackLabel_TextColour_Bypassed{TrackTextColour.darker(0.7f)};
const juce::Colour BusCompTrackLabel_TextColour_IsSelected_Bypassed{0xff3c5259};
// The one translucent colour here: alpha 4c is 76 of 255, about 30 percent, so what lies beneath
// still shows.
const juce::Colour kcOverloadedBorderOverlayColour{0x4cff4e4e};
const juce::Colour kcMeterViewBorderColour{0xff6a6e73};
const juce::Colour kcMeterViewNoSelectionTextColour{0xff414345};
const juce::Colour kcMeterViewButtonBackgroundColour{0xff313335};
const juce::Colour kcMeterViewTextColour{0xffedf6ff};
const juce::Colour kcMeterLegendBackgroundColour{0xff95999d};
const juce::Colour kcMeterLegendTextColour{juce::Colours::black};
const juce::Colour Meter_TextColour_Bypassed{0xff4d4d4e};
const juce::Rectangle<int> kMeterWindowBounds{0, 0, 480, 272};
// The window less its top 20 pixels: 20 + 252 = 272, the window's height.
const juce::Rectangle<int> kMeterViewContainerBounds{0, 20, 480, 252};
const juce::Rectangle<int> kMeterViewBounds{0, 20, 480, 222};
// Its bottom, 227 + 25 = 252, equals the container's height, and its right edge, 132 + 326 = 458,
// stops 4 pixels short of the right page button.
const juce::Rectangle<int> kMeterPagedControlsViewportBounds{132, 227, 326, 25};
const juce::Rectangle<int> kLeftPageButtonBounds{0, 227, 18, 25};
// 462 + 18 = 480, flush with the window's right edge.
const juce::Rectangle<int> kRightPageButtonBounds{462, 227, 18, 25};
} // namespace CentreSectionConstants
