#pragma once

/** The names under which the embedded typefaces are registered with the style
    manager, and by which every part of the interface asks for a font. */
namespace VantorOrvo::FontNames
{
inline constexpr const char* RobotoRegular = "robotoregular";
inline constexpr const char* RobotoBlack = "robotoblack";
inline constexpr const char* RobotoLight = "robotolight";
inline constexpr const char* OpenSans = "opensans";
inline constexpr const char* LatoHeavy = "latoheavy";
inline constexpr const char* LatoBold = "latobold";
inline constexpr const char* LatoSemibold = "latosemibold";
inline constexpr const char* LatoMedium = "latomedium";
inline constexpr const char* LatoRegular = "latoregular";
inline constexpr const char* LatoItalic = "latoitalic";
inline constexpr const char* Synchro = "synchro";
inline constexpr const char* RubikRegular = "rubikregular";
inline constexpr const char* LcdRegular = "lcdregular";
} // namespace VantorOrvo::FontNames
