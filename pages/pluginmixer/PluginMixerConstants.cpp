// One definition of every plug-in mixer constant. The copies (the hover colour
// of the plug-in list, the header shadow's colour) are made from the same
// literal as their source rather than from the source object, so they never
// depend on which file's start-up code runs first; the integer copy is a
// compile-time constant in the header.
#include "PluginMixerConstants.h"

namespace PluginMixerConstants
{
namespace
{
// Feeds both the expanded sidebar's background and the plug-in list's hover colour, so a change
// here moves both.
constexpr juce::uint32 kSidebarExpandedBackgroundArgb = 0xFF27292B;
// Black with alpha 0x59, which is 89 of 255 or about 35 percent. It is also the dark end of
// kHeaderShadowGradient.
constexpr juce::uint32 kMaxShadowDarknessArgb = 0x59000000;
} // namespace

// Colours are written as alpha, red, green, blue. Each family has a normal, a mouse-over and a
// bypassed colour; here mouse-over adds 0x20 to each of red, green and blue, as in 0x53 to 0x73.
const juce::Colour CirrusTextColour{0xFF53A88E}, CirrusMouseOverTextColour{0xFF73C8AE},
    CirrusBypassedTextColour{0xFF346857};
// Mouse-over again adds 0x20, except to red, which is already at its 0xFF limit. The bypassed
// colour is the normal one at about half alpha, so its look depends on what lies behind it, unlike
// the opaque bypassed colours of most other families.
const juce::Colour HeritageBTextColour{0xFFFFBBA0}, HeritageBMouseOverTextColour{0xFFFFDBC0},
    HeritageBBypassedTextColour{0x7FFFBBA0};
const juce::Colour HeritageETextColour{0xFF28C356}, HeritageEMouseOverTextColour{0xFF59D07D},
    HeritageEBypassedTextColour{0xFF1E9642};
const juce::Colour HeritageGTextColour{0xFF22A470}, HeritageGMouseOverTextColour{0xFF1CD68C},
    HeritageGBypassedTextColour{0xFF125340};
const juce::Colour VantorOrvoLinkTextColour{0xFF49BCFF}, VantorOrvoLinkMouseOverTextColour{0xFF73CBFF},
    VantorOrvoLinkBypassedTextColour{0xFF3890C4};
// All three are white and differ only in alpha: 80 percent, full and about half.
const juce::Colour Riz32uTextColour{0xCCFFFFFF}, Riz32uMouseOverTextColour{0xFFFFFFFF},
    Riz32uBypassedTextColour{0x80FFFFFF};
const juce::Colour FaderLevelTextColour{0xFF8899A3}, FaderLevelMouseOverTextColour{0xFFB4BFC5},
    FaderLevelBypassedTextColour{0xFF68757D};
const juce::Colour DawFaderLevelTextColour{0xFFD8D8D8}, DawFaderLevelMouseOverTextColour{0xFFFFFFFF},
    DawFaderLevelBypassedTextColour{0xFFA6A6A6};

const juce::Colour PluginTextOffColour{0xFF464A4E};
const juce::Colour kcMixerBackgroundColour{0xFF1D1D1E};
const juce::Colour kcEmptyStripLineColour{0xFF474E52};
const juce::Colour kcStripDarkLineColour{0xFF131314};
const juce::Colour kcStripLightLineColour{0xFF2F2F30};
const juce::Colour SidebarCollapsedBackgroundColour{0xFF131515};
const juce::Colour SidebarExpandedBackgroundColour{kSidebarExpandedBackgroundArgb};
// White at 20 percent alpha; the two text colours below use 25 and about 50 percent. All three
// lighten whatever background they are drawn on, so they work on the collapsed and the expanded
// sidebar alike.
const juce::Colour SidebarLineColour{0x33FFFFFF};
const juce::Colour SidebarDimTextColour{0x40FFFFFF};
const juce::Colour SidebarBrighterTextColour{0x80FFFFFF};
const juce::Colour SidebarButtonColour{0xFF959595};
const juce::Colour SidebarButtonOnColour{0xFF95A0A6};
const juce::Colour SoloSafeButtonOnColour{0xFFFFDEBF};
const juce::Colour DawModeButtonOnColour{0xFFD9D9D9};
const juce::Colour DropLineColour{0xFF82E0FF};
// Alpha 0x33 is 20 percent, so what lies under the overlay stays visible.
const juce::Colour DragSourceOverlayColour{0x3375DDFF};
const juce::Colour ScrollBarThumbColour{0xFF606062};
const juce::Colour ScrollBarBackgroundColour{0xFF2D2D2F};
const juce::Colour TileBankIndicatorBgColour{0xFF131515};
const juce::Colour TileBankIndicatorEdgeColour{0xFF485054};
const juce::Colour TalonIndicatorBankColour{0xFF3D83A1};
const juce::Colour SpireIndicatorBankColour{0xFF66D9FF};
const juce::Colour ExtraControlColourLight{0xFF95A0A6};
const juce::Colour ExtraControlColourDark{0xFF3E454A};
const juce::Colour BusCompPagingItemColour{0xFF474E52};
const juce::Colour BusCompPagingItemMouseoverColour{0xFF717679};
const juce::Colour BusCompPagingSelectedItemColour{0xFF6B757B};
const juce::Colour BusCompPagingSelectedItemMouseoverColour{0xFF8D9499};
const juce::Colour BusCompPagingTextColour{0xFF202021};
const juce::Colour PluginListCurrentItemColour{0xFFC5CDD4};
const juce::Colour PluginListScrollbarColour{0xFF3A4040};
const juce::Colour PluginListBgHoverColour{kSidebarExpandedBackgroundArgb};
const juce::Colour cMaxShadowDarkness{kMaxShadowDarknessArgb};

const juce::Rectangle<int> CollapseButtonBounds{5, 6, 16, 16};
// Starts 5 to the right of the button, which ends at x 21. Its height of 28 puts its middle at y
// 14, level with the button's middle.
const juce::Rectangle<int> CollapseLabelBounds{26, 0, 47, 28};
// Both points have x 0, so the colour changes only downwards: darkest at y 0 and fully transparent
// from y 10. The final false makes the gradient linear rather than radial.
const juce::ColourGradient kHeaderShadowGradient{
    juce::Colour(kMaxShadowDarknessArgb), 0.0f, 0.0f, juce::Colour(0x00000000), 0.0f, 10.0f, false};
// The origin is zero, so only the width and height carry meaning.
const juce::Rectangle<int> kbusCompThumbSize{0, 0, 120, 98};
const juce::Rectangle<int> kbusCompBounds{16, 2, 200, 442};

const juce::Colour kCentreSectionBackgroundColour{0xFF202021};
const juce::Colour kTrackTextLabelColour{0xFFBAC6DC};
const juce::Colour kPluginTextLabelColour{0xFF33B4FF};
const juce::Colour kTransportBgFillColour{0xFF545F65};
const juce::Colour kTransportBgOutlineColour{0xFF0A0A0A};
const juce::Colour kTransportBgTopEdgeColour{0xFF889398};
const juce::Colour kTransportBgBottomEdgeColour{0xFF2B3134};

// The limit of 200 is written out here and again in the message, so both texts have to change
// together.
const juce::String LogicProTrackLimitAlertTitle{"Logic Pro Integration - 200 Track Limit Reached"};
// The last piece goes through CharPointer_UTF8 because the bytes C2 B0 encode the degree sign, and
// a plain char literal given to juce::String should hold ASCII only. The comma after \xb0 ends the
// escape; a digit or a letter from a to f there would be read as part of it.
const juce::String LogicProTrackLimitAlertMessage{
    juce::String("DAW Control features on tracks outside of the current\r\n"
                 "200 track range will be unavailable.\r\n"
                 "\r\n"
                 "Select tracks in Logic Pro to move the range of tracks\r\n") +
    juce::String(juce::CharPointer_UTF8("covered by Vantor Orvo\xc2\xb0, or reduce the track count."))};
} // namespace PluginMixerConstants
