#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Colours, sizes and names shared by the layer configuration pages of the
    fader surfaces, their settings contents and their key editors. */
namespace LayerConfigConstants
{
/** The kind of layer configuration page. */
enum EDeckTileType : int
{
    Talon = 0, ///< the 8-fader surface
    Spire = 1  ///< the single-fader surface
};

inline const juce::Colour kSettingsBackgroundColour{0xff414345};
inline const juce::Colour kUnselectedTabColour{0xff323436};
inline const juce::Colour kSettingsDividingLineColour{0x40ffffff};
inline const juce::Colour kDropDownMenuFontColour{0xc0ffffff};
inline const juce::Colour kDawCommandListBackground{0xff1a1a1a};
inline const juce::Colour kLayerTransportMasterLabelColour{0xff00ffaa};
inline const juce::Colour kcCommandSelectionScrollbarTrackColour{0x1affffff};
inline const juce::Colour kcCommandSelectionScrollbarThumbColour{0xff808080};

inline constexpr int kiSettingsHeaderImageHeight = 57;
inline constexpr int kiUserBanksRowHeight = 57;
inline constexpr int kiFactoryUserRowHeight = 38;
inline constexpr int kiLayerConfigColumnHeaderStartX = 433;
inline constexpr int kiTickboxWidth = 38;
inline constexpr int kiTextboxWidth = 152;

inline const juce::Justification kRowLabelJustification{juce::Justification::centred};

/** Leaves 20 pixels free on the right of an editable name label for the edit pencil. */
inline const juce::BorderSize<int> kBorderEditPencilPadding{0, 0, 0, 20};

/** Names a foot switch by its index within its group: "Switch 1" for 0. */
inline const std::function<juce::String(int)> c_footSwitchesIndexToKeyNameFn = [](int index)
{ return "Switch " + juce::String(index + 1); };
} // namespace LayerConfigConstants
