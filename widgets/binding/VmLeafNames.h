#pragma once

/** The view-model leaf names that controls of every page bind below their
    base paths: values, validities, enumeration lists and press commands. */
namespace VantorOrvo::LeafNames
{
inline constexpr const char* BoolLedState = "BoolLedState";
inline constexpr const char* IntValue = "IntValue";
inline constexpr const char* EnumValue = "EnumValue";
inline constexpr const char* StringDisplay = "StringDisplay";
inline constexpr const char* Value = "Value";
inline constexpr const char* Minimum = "Minimum";
inline constexpr const char* Maximum = "Maximum";
inline constexpr const char* InputValid = "InputValid";
inline constexpr const char* OutputValid = "OutputValid";
inline constexpr const char* ValidEnumValues = "ValidEnumValues";
inline constexpr const char* ValidEnumEntryNames = "ValidEnumEntryNames";
inline constexpr const char* ValidEnumEntryShortNames = "ValidEnumEntryShortNames";

inline constexpr const char* SendPressRelease = "SendPressRelease";
inline constexpr const char* SendPrePress = "SendPrePress";
inline constexpr const char* SendPressOnly = "SendPressOnly";
inline constexpr const char* SendRelease = "SendRelease";
inline constexpr const char* SendOn = "SendOn";
inline constexpr const char* SendOff = "SendOff";
} // namespace VantorOrvo::LeafNames
