/*
 * Holds the interface's shared colours, message texts, help entry, image points and web addresses
 * as constants built during static initialisation. The update texts are looked up by updater
 * state, each state giving two strings, with an empty one where it has no text for that position.
 * Because the values are built at run time, static initialisers in other source files cannot count
 * on them being ready.
 */
#include "VarnixGUICommon.h"

namespace VarnixGUICommon
{
const juce::Colour kWarningBackgroundFill{0xffbf404a};
const juce::Colour MenuItemTextColour{0xff798086};
const juce::Colour SelectedMenuItemTextColour{0xff9bdaff};
const juce::Colour SelectedMenuItemBgColour{0xff27292b};
// Defined after SelectedMenuItemBgColour in this file, so the copy is made
// from an initialised value.
const juce::Colour kSettingsBackgroundColour{SelectedMenuItemBgColour};
// The first byte of a colour is its alpha, so this is white at 168/255, about 66 % opacity, and
// its look depends on what lies beneath.
const juce::Colour kDefaultTextColour{0xa8ffffff};
// Black at 25/255, about 10 % opacity: it darkens the background slightly instead of replacing it.
const juce::Colour kSettingsLabelBackground{0x19000000};
const juce::Colour kSettingsLabelFontColour{0xb4ffffff};
const juce::Colour kSettingsSecondaryLabelFontColour{0x80ffffff};
const juce::Colour kDropDownMenuLabelBackgroundColour{0x19000000};
const juce::Colour kDropDownMenuPopUpBackgroundColour{0xff414345};
const juce::Colour kDropDownMenuFontColour{0xc0ffffff};
const juce::Colour GreenWidgetColour{0xff80ff60};
const juce::Colour OrangeWidgetColour{0xffffb366};
const juce::Colour CalibrationButtonColour{0xffd9d9d9};
const juce::Colour DeviceInfoTextColour{0xffb5b5b5};
const juce::Colour kMixerHighlightedTextColour{0xff19aada};
const juce::Colour kTitleBar_BackgroundColour{0xffd7d7d7};
const juce::Colour kTitleBar_TextColour{0xff2d2d2d};
const juce::Colour kPopup_BackgroundColour{0x40000000};
const juce::Colour BorderShadowColour{0x40000000};
// The same black as BorderShadowColour with zero alpha, so a blend between the two changes only
// the opacity.
const juce::Colour BorderShadowColourTransparent{0x00000000};

const juce::String kInitialisingMessage{"INITIALISING...\nPLEASE WAIT"};
// The bytes C2 B0 are the degree sign in UTF-8, and the wrapper makes the string decode them as
// one character. A hex escape takes in every hex digit after it, so a letter from A to F or a
// digit placed directly after the sign would need a separate literal.
const juce::String kCoreDisconnectedMessage{
    juce::CharPointer_UTF8("SOMETHING WENT WRONG...\nPLEASE EXIT AND RE-LAUNCH Vantor Orvo\xc2\xb0")};
const juce::String kNoDevicesMessage{"NO DEVICES CONNECTED"};

// Each text is a juce::String: a brace list of plain and UTF-8 pointers would
// pick the list-of-pointers constructor and read the degree sign as two
// Latin-1 characters.
const std::map<Vantor::ZelProperties::UpdaterState, const juce::StringArray> kSoftwareUpdateStrings{
    {Vantor::ZelProperties::UpToDate, juce::StringArray{juce::String("Update Complete"), juce::String()}},
    {Vantor::ZelProperties::Checking, juce::StringArray{juce::String("Checking..."), juce::String()}},
    {Vantor::ZelProperties::DownloadAvailable,
     juce::StringArray{juce::String("Software update available!\nClick to start download..."),
                       juce::String(juce::CharPointer_UTF8("Download Orvo\xc2\xb0 Update"))}},
    {Vantor::ZelProperties::Downloading,
     juce::StringArray{juce::String("Downloading Update"), juce::String()}},
    {Vantor::ZelProperties::InstallerReady,
     juce::StringArray{
         juce::String(juce::CharPointer_UTF8("Vantor Orvo\xc2\xb0 download complete.\nClick to install...")),
         juce::String(juce::CharPointer_UTF8("Install Orvo\xc2\xb0 Update"))}},
    {Vantor::ZelProperties::Installing, juce::StringArray{juce::String(), juce::String("Installing...")}},
};

// The values are matched by position, so their order must follow that of HelpDetails.
const Vantor::HelpPopoverContent::HelpDetails kMouseScrollSettingHelp{
    "MOUSE WHEEL SCROLL", 1, "Hold CTRL key while scrolling to temporarily Scroll Controls.", {}, {}};

// The points are 71 apart in both x and y, which makes the area between them square.
const juce::Point<int> kSettingsPopup9SliceImagePoints[2]{{25, 25}, {96, 96}};

// Constructing a URL only stores and parses its text; no connection is opened at start-up.
const juce::URL SupportUrl{"https://support.vantor.example/"};
const juce::URL VantorWebsiteUrl{"https://www.vantor.example/"};
const juce::URL InstagramUrl{"https://www.instagram.com/vantor.example/"};
const juce::URL FacebookUrl{"https://www.facebook.com/vantor.example/"};
const juce::URL YoutubeUrl{"https://www.youtube.com/@vantor.example"};
const juce::URL ReleaseNotesUrl{"https://support.vantor.example/orvo/release-notes"};
} // namespace VarnixGUICommon
