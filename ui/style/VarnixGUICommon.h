#pragma once

#include "HelpPopoverContent.h"
#include "PropertyTypes.pb.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <map>

/** Application-wide constants of the client. */
namespace VarnixGUICommon
{
/** The application's version text: written to the run log at start-up, shown
    in the home page's options panel and written into system reports. */
inline constexpr const char* kApplicationVersion = "2.1.12.72214";

/** The bridge the client targets, recorded in the client capabilities. */
inline constexpr const char* kTargetBridgeName = "VantorCore";

// Colours shared by the pages (ARGB).
extern const juce::Colour kWarningBackgroundFill;
extern const juce::Colour MenuItemTextColour;
extern const juce::Colour SelectedMenuItemTextColour;
extern const juce::Colour SelectedMenuItemBgColour;
/** The background of the control setup page: the selected menu item's. */
extern const juce::Colour kSettingsBackgroundColour;
extern const juce::Colour kDefaultTextColour;
extern const juce::Colour kSettingsLabelBackground;
extern const juce::Colour kSettingsLabelFontColour;
extern const juce::Colour kSettingsSecondaryLabelFontColour;
extern const juce::Colour kDropDownMenuLabelBackgroundColour;
extern const juce::Colour kDropDownMenuPopUpBackgroundColour;
extern const juce::Colour kDropDownMenuFontColour;
extern const juce::Colour GreenWidgetColour;
extern const juce::Colour OrangeWidgetColour;
extern const juce::Colour CalibrationButtonColour;
extern const juce::Colour DeviceInfoTextColour;
extern const juce::Colour kMixerHighlightedTextColour;
extern const juce::Colour kTitleBar_BackgroundColour;
extern const juce::Colour kTitleBar_TextColour;
extern const juce::Colour kPopup_BackgroundColour;
extern const juce::Colour BorderShadowColour;
extern const juce::Colour BorderShadowColourTransparent;

// Status texts of the home page.
extern const juce::String kInitialisingMessage;
extern const juce::String kCoreDisconnectedMessage;
extern const juce::String kNoDevicesMessage;

/** The software update bar's texts by updater state: the message, and the
    label of the bar's action (empty for none). */
extern const std::map<Vantor::ZelProperties::UpdaterState, const juce::StringArray> kSoftwareUpdateStrings;

/** Help on scrolling controls with the mouse wheel, for the mixer options panels. */
extern const Vantor::HelpPopoverContent::HelpDetails kMouseScrollSettingHelp;

/** Top-left and bottom-right slice points of the settings popup's 120 x 120 frame image. */
extern const juce::Point<int> kSettingsPopup9SliceImagePoints[2];

// Links of the home page's options panel.
extern const juce::URL SupportUrl;
extern const juce::URL VantorWebsiteUrl;
extern const juce::URL InstagramUrl;
extern const juce::URL FacebookUrl;
extern const juce::URL YoutubeUrl;
extern const juce::URL ReleaseNotesUrl;
} // namespace VarnixGUICommon
