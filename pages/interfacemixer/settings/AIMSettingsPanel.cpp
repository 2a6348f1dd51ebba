/*
 * Builds the settings column of a mixer page, places its sections and hangs help and value
 * popovers on its controls. The constructor creates the controls below the page path; the bound
 * ones then exchange values with the core through the comms manager, while the help and settings
 * keys keep their state in the client. resized() stacks the sections from the bottom edge upwards,
 * records in m_topAreaHeight how far paint() must fill from the top, and ends by trying
 * AttachHelp(), which does its work once. The tables at the top are read by index together with
 * the control arrays, so their orders must stay in step.
 */
#include "AIMSettingsPanel.h"

#include "AIMKnobTextEntry.h"

#include "AIMImages.h"
#include "BinaryData.h"
#include "FontNames.h"
#include "InputFilters.h"
#include "PageContext.h"
#include "ValuePopoverContent.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

namespace
{
juce::Image Embedded(const char* data, int size)
{
    return AIMImage(data, size);
}

using Help = Vantor::HelpPopoverContent::HelpDetails;

// One row of contextual help. The initialisers below are positional, so the order of these fields
// matters. A row with replaced set holds a placeholder in angle brackets that AttachHelp()
// exchanges for the interface title.
struct HelpRow
{
    const char* title;
    const char* page;
    juce::Point<int> offset;
    bool replaced;
};

// The row number ties this table to the anchors array in AttachHelp(), which must list its
// controls in the same order. Rows 7, 17 and 18 also get extra treatment there by number, so
// inserting a row means changing those tests, the anchors and kHelpRowCount together. Too many
// rows fail to compile, but too few leave null titles and pages without an error.
const HelpRow kHelpRows[AIMSettingsPanel::kHelpRowCount] = {
    {"USER BUTTON X", "Right-click to customise this user button.", {0, -10}, false},
    {"USER BUTTON Y", "Right-click to customise this user button.", {0, -10}, false},
    {"USER BUTTON Z", "Right-click to customise this user button.", {0, -10}, false},
    {"SAMPLE RATE", "Sets the sample rate of <audio interface title>.", {0, 0}, true},
    {"CLOCK SOURCE", "Sets the clock source for <audio interface title>.", {0, 0}, true},
    {"LOOPBACK SOURCE", "Choose the source for the Loopback input.", {0, 0}, false},
    {"DAW INPUT 9-10 SOURCE", "Choose the source for DAW inputs 9-10.", {0, 0}, false},
    {"FRONT PANEL METERING",
     "Set the <audio interface title> Front Panel Meters to show Analogue Inputs 1-8 or Line Outputs 1-8",
     {0, 0},
     true},
    {"CONTEXTUAL HELP", "Activates contextual help.", {0, 10}, false},
    {"SOLO CLEAR", "Clears any active SOLO buttons.", {0, 0}, false},
    {"SETTINGS", "Opens <audio interface title> settings window.", {0, 0}, true},
    {"DIM MONITORING", "Dims monitoring level by the amount set by the DIM LEVEL control.", {0, -8}, false},
    {"CUT MONITORING", "Cuts the monitoring.", {0, 5}, false},
    {"MONO MONITORING", "Mono the monitoring.", {0, 5}, false},
    {"PHASE INVERT", "Inverts the phase of the left monitor channel.", {0, -8}, false},
    {"ENABLE ALT SPEAKERS", "Enables LINE 3-4 outputs to be used as Alternative monitors.", {0, -8}, false},
    {"ALT MONITORING", "Switches the monitoring between Main and Alternative monitors.", {0, -8}, false},
    {"DIM LEVEL",
     "Sets the amount of dimming applied to the monitors when the DIM button is engaged.",
     {0, 0},
     false},
    {"ALT SPEAKER TRIM", "Applies a level offset to the alternative monitors", {0, 0}, false},
};

struct MonitorSwitch
{
    const char* path;
    const char* image;
    int imageSize;
};

// Indexed by MonitorButton, as is kMonitorSwitchPlaces: the constructor stores the button made
// from row i at index i, and callers fetch it by enum value. Swapping two rows here would put the
// wrong path and picture behind a name such as Cut.
const MonitorSwitch kMonitorSwitches[AIMSettingsPanel::MonitorButtonCount] = {
    {"DimButton", BinaryData::AIMDimKey_png, BinaryData::AIMDimKey_pngSize},
    {"CutButton", BinaryData::AIMCutKey_png, BinaryData::AIMCutKey_pngSize},
    {"MonoButton", BinaryData::AIMMonoKey_png, BinaryData::AIMMonoKey_pngSize},
    {"PhaseInvertButton", BinaryData::AIMPhaseKey_png, BinaryData::AIMPhaseKey_pngSize},
    {"AltSpkEnableButton", BinaryData::AIMAltSpkEnableKey_png, BinaryData::AIMAltSpkEnableKey_pngSize},
    {"AltButton", BinaryData::AIMAltKey_png, BinaryData::AIMAltKey_pngSize},
};

/** Where each monitor switch sits in the MONITORING section. */
const juce::Point<int> kMonitorSwitchPlaces[AIMSettingsPanel::MonitorButtonCount] = {
    {6, 21}, {54, 21}, {6, 68}, {54, 68}, {8, 115}, {54, 115}};

// Makes a key whose state belongs to the core, reached through the given path. The frame count
// must match the strip: here the strips of 4 frames go with Toggle and those of 9 with
// AnimatedToggle.
std::unique_ptr<VantorOrvo::CommsImageButton> MakeBoundButton(CommsManager& comms, const juce::Image& strip,
                                                              int frames, const VantorOrvoVmPath& path,
                                                              VantorImageButton::FrameConfig config)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(&comms, strip, frames, path, false, 0.0f,
                                                                 1.0f, true, juce::String(), true);
    button->SetFrameConfig(config);
    return button;
}

// Makes a key without a comms manager or path. Its on/off state lives in the JUCE button itself,
// so a click has to flip it locally, and other client code follows it through the button's toggle
// state.
std::unique_ptr<VantorImageButton> MakeLocalToggle(const juce::Image& strip)
{
    auto button = std::make_unique<VantorImageButton>(strip, 4, false, 0.5f, 1.0f, true, juce::String());
    button->setClickingTogglesState(true);
    button->SetClickBehaviour(Vantor::Buttons::Toggle);
    button->SetFrameConfig(VantorImageButton::Toggle);
    return button;
}

/** Every list of the column starts and ends with a thin band drawn by its own look. */
void AddSeparators(VantorDropDownListBase& dropDown, AIMDropDownLookAndFeel& look)
{
    // Both callbacks keep a reference to the look, so it has to outlive the drop-down. The panel
    // ensures this by declaring its looks before the menus and drop-downs, since members are
    // destroyed in reverse order.
    dropDown.CustomiseMenu(
        false, [&look] { return look.CreateStartCustomSeparator(); },
        [&look] { return look.CreateEndCustomSeparator(); });
}
} // namespace

AIMSettingsPanel::AIMSettingsPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                                   Vantor::TooltipManager& tooltipManager,
                                   AIMGUIConstants::AudioInterfaceType model)
    : m_tooltipManager(tooltipManager), m_root(context.popoverParent),
      m_interfaceTitle(model == AIMGUIConstants::Brisa     ? "Brisa"
                       : model == AIMGUIConstants::Mistral ? "Mistral"
                                                           : "Interface"),
      m_model(model)
{
    using namespace AIMGUIConstants;
    auto& comms = context.commsManager;
    const auto& styles = context.styleManager;

    // The texts are stored with their placeholders still in place; AttachHelp() replaces them on a
    // copy, so GetHelpText() returns the unreplaced wording.
    for (int row = 0; row < kHelpRowCount; ++row)
        m_helpTexts[(size_t)row] = Help{kHelpRows[row].title, 1, kHelpRows[row].page, {}, {}};

    m_logoStacked = Embedded(BinaryData::AIMLogoStacked_png, BinaryData::AIMLogoStacked_pngSize);
    m_logoLine = Embedded(BinaryData::AIMLogoLine_png, BinaryData::AIMLogoLine_pngSize);
    // For a model that is neither of the two, the control image stays null. Its height is then 0,
    // and resized() gives the CONTROL section no height.
    if (model == Brisa)
        m_controlImage = Embedded(BinaryData::AIMControlBrisa_png, BinaryData::AIMControlBrisa_pngSize);
    else if (model == Mistral)
        m_controlImage = Embedded(BinaryData::AIMControlMistral_png, BinaryData::AIMControlMistral_pngSize);
    // These two images are loaded for one model only. On the others they stay null, which is what
    // switches the name plate and the PANEL METERS section off in showImage() and later in
    // resized().
    if (model == Mistral)
    {
        m_modelPlateImage =
            Embedded(BinaryData::AIMModelPlateMistral_png, BinaryData::AIMModelPlateMistral_pngSize);
        m_panelMetersImage =
            Embedded(BinaryData::AIMPanelMetersBackground_png, BinaryData::AIMPanelMetersBackground_pngSize);
    }

    // Adds a picture behind the controls, which are added later and so lie in front. A null image
    // leaves the component without a parent and invisible, the default for a JUCE component, and
    // resized() relies on that visibility to decide whether an optional section takes up space.
    // Mouse clicks pass through the pictures.
    const auto showImage = [this](juce::ImageComponent& component, const juce::Image& image)
    {
        if (!image.isValid())
            return;
        component.setImage(image, juce::RectanglePlacement::stretchToFit);
        component.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(component);
    };
    showImage(m_logo, m_logoStacked);
    showImage(m_userBackground,
              Embedded(BinaryData::AIMUserBackground_png, BinaryData::AIMUserBackground_pngSize));
    showImage(m_controlBackground, m_controlImage);
    showImage(m_modelPlate, m_modelPlateImage);
    showImage(m_panelMetersBackground, m_panelMetersImage);
    showImage(m_monitoringBackground,
              Embedded(BinaryData::AIMMonitoringBackground_png, BinaryData::AIMMonitoringBackground_pngSize));

    // On Mistral the section receives a fully transparent colour, because there the dark fill from
    // paint() reaches down behind it to the name plate. On the other models that fill stops at the
    // section's top edge, and an opaque colour is passed.
    m_viewSection = std::make_unique<AIMSettingsViewSection>(
        comms, styles, pagePath, tooltipManager,
        model == Mistral ? juce::Colour(0x00000000) : juce::Colour(0xff222426), m_root);
    addAndMakeVisible(*m_viewSection);

    // User buttons: the key picture at the left, the legend the core derives from the
    // assignment to its right; a right click anywhere on it opens the assignment list.
    const juce::Image userStrips[3] = {
        Embedded(BinaryData::AIMUserKeyRed_png, BinaryData::AIMUserKeyRed_pngSize),
        Embedded(BinaryData::AIMUserKeyYellow_png, BinaryData::AIMUserKeyYellow_pngSize),
        Embedded(BinaryData::AIMUserKeyGreen_png, BinaryData::AIMUserKeyGreen_pngSize)};
    // The strips hold 9 frames stacked vertically at twice the drawn size, hence 18 = 9 * 2. A
    // strip of 70 by 864 pixels would give a key of 35 by 48.
    m_userButtonSize = {userStrips[0].getWidth() / 2, userStrips[0].getHeight() / 18};
    const auto legendFont = styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(8.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The same index goes into both paths, so button 0 binds UserKeys.UserKey[0] and its menu
        // binds UserKeys.UserKeyAssignment[0].
        const auto index = "[" + juce::String(i) + "]";
        auto menu = std::make_unique<UserKeyAssignmentMenu>(
            pagePath.Extend("UserKeys.UserKeyAssignment" + index), false, &comms);
        menu->setLookAndFeel(&m_menuLook);
        AddSeparators(menu->m_dropDown, m_menuLook);
        // Added without being made visible, unlike the button it belongs to.
        addChildComponent(*menu);

        auto button = std::make_unique<VantorButtonWithLegend>(
            userStrips[i], 9, VantorImageButton::AnimatedToggle, pagePath.Extend("UserKeys.UserKey" + index),
            legendFont, juce::Rectangle<int>(0, 0, 35, 48), juce::Rectangle<int>(36, 12, 50, 10),
            juce::Rectangle<int>(0, 6, 86, 22), true, &comms);
        // A user button never hides: the core may leave an assignment without output.
        button->RemoveBasePropertyName("OutputValid");
        addAndMakeVisible(*button);
        // The menu hears the mouse events of the button and of its child components, hence the
        // true. The button keeps only a raw pointer to this listener, so the menu must live at
        // least as long as the button does.
        button->addMouseListener(menu.get(), true);
        m_userMenus[(size_t)i] = std::move(menu);
        m_userButtons[(size_t)i] = std::move(button);
    }

    m_sampleRate = std::make_unique<VantorDropDownStringList>(pagePath.Extend("Settings.SampleRate"), true,
                                                              juce::String(), "ItemString",
                                                              "SelectedIndexValue", &comms);
    m_sampleRate->setJustificationType(juce::Justification::centred);
    m_sampleRate->setLookAndFeel(&m_dropDownLookA);
    AddSeparators(*m_sampleRate, m_dropDownLookA);
    addAndMakeVisible(*m_sampleRate);

    m_clockSource = std::make_unique<VantorDropDownStringList>(pagePath.Extend("Settings.ClockSource"), true,
                                                               juce::String(), "ItemString",
                                                               "SelectedIndexValue", &comms);
    m_clockSource->setJustificationType(juce::Justification::centred);
    m_clockSource->setLookAndFeel(&m_dropDownLookB);
    AddSeparators(*m_clockSource, m_dropDownLookB);
    // The text starts in the colour for an invalid source and stays so until the binding below
    // reports a state, so an unconfirmed clock is not shown as valid. This drop-down also has its
    // own look instead of sharing the one used by the other three.
    m_clockSource->m_colourWhenSourceTrue = juce::Colour(0xff51cc2c);
    m_clockSource->m_colourWhenSourceFalse = juce::Colour(0xffcf2c2c);
    m_clockSource->setColour(juce::ComboBox::textColourId, m_clockSource->m_colourWhenSourceFalse);
    auto* clock = m_clockSource.get();
    // A second binding, beside the list's own path, feeds the validity flag into the text colour
    // handling. The callback captures the plain pointer, so the drop-down must not be replaced
    // while the binding can still fire.
    m_clockSource->AddBinding(pagePath.Extend("Settings.IsClockSourceValid"), "BoolValue",
                              [clock](const TargetedPayload& p)
                              { clock->OnSourceConnectionStateChanged(p); });
    addAndMakeVisible(*m_clockSource);

    m_loopback = std::make_unique<OutputSourceDropDown>(pagePath.Extend("Settings.LoopbackSource"), false,
                                                        juce::String(), &comms);
    m_loopback->setJustificationType(juce::Justification::centred);
    m_loopback->setLookAndFeel(&m_dropDownLookA);
    AddSeparators(*m_loopback, m_dropDownLookA);
    addAndMakeVisible(*m_loopback);

    m_usbSend = std::make_unique<UsbSendSourceDropDown>(pagePath.Extend("Settings.UsbSendSourceInput9_10"),
                                                        false, juce::String(), &comms);
    m_usbSend->setJustificationType(juce::Justification::centred);
    m_usbSend->setLookAndFeel(&m_dropDownLookA);
    AddSeparators(*m_usbSend, m_dropDownLookA);
    addAndMakeVisible(*m_usbSend);

    m_helpButton = MakeLocalToggle(Embedded(BinaryData::AIMHelpKey_png, BinaryData::AIMHelpKey_pngSize));
    // Help mode now shares the value behind the key's toggle state, so pressing the key switches
    // help on or off with no listener in between. A juce::Value holds a counted reference to its
    // source, so the link does not dangle when the key is destroyed.
    m_tooltipManager.GetHelpModeValue().referTo(m_helpButton->getToggleStateValue());
    addAndMakeVisible(*m_helpButton);

    m_soloClearButton =
        MakeBoundButton(comms, Embedded(BinaryData::AIMSoloClearKey_png, BinaryData::AIMSoloClearKey_pngSize),
                        4, pagePath.Extend("SoloClearButton"), VantorImageButton::Toggle);
    // The key is a child of the holder, not of the panel. JUCE treats a component as disabled when
    // its parent is, so the holder can block the key without overwriting the key's own enabled
    // state.
    m_soloClearHolder.addAndMakeVisible(*m_soloClearButton);
    addAndMakeVisible(m_soloClearHolder);

    m_settingsButton = MakeLocalToggle(Embedded(BinaryData::AIMCogKey_png, BinaryData::AIMCogKey_pngSize));
    addAndMakeVisible(*m_settingsButton);

    for (int i = 0; i < MonitorButtonCount; ++i)
    {
        auto button =
            MakeBoundButton(comms, Embedded(kMonitorSwitches[i].image, kMonitorSwitches[i].imageSize), 9,
                            pagePath.Extend(kMonitorSwitches[i].path), VantorImageButton::AnimatedToggle);
        addAndMakeVisible(*button);
        m_monitorButtons[(size_t)i] = std::move(button);
    }
    // Read from the Dim key once the loop has created it, and used for the other monitor switches
    // except AltSpkEnable. The frames are drawn at half their pixel size.
    m_monitorButtonSize = {m_monitorButtons[Dim]->GetFrameWidth() / 2,
                           m_monitorButtons[Dim]->GetFrameHeight() / 2};

    const auto knob = Embedded(BinaryData::AIMMonitorKnob_png, BinaryData::AIMMonitorKnob_pngSize);
    // The lambda captures locals by reference and is used only inside this constructor. The 61 is
    // the number of frames in the knob strip, and the size calculation below has to divide by the
    // same number.
    const auto makeKnob = [&](const char* leaf)
    {
        auto rotary = std::make_unique<VantorGuiRotary>(&comms, pagePath.Extend(leaf),
                                                        juce::Slider::RotaryHorizontalVerticalDrag, knob, 61,
                                                        juce::String(), true, false);
        addAndMakeVisible(*rotary);
        return rotary;
    };
    m_dimLevel = makeKnob("DimLevel");
    m_altSpkTrim = makeKnob("AltSpkTrim");
    m_rotarySize = {knob.getWidth() / 2, knob.getHeight() / 61 / 2};

    // The two meter keys are created for every model, but resized() gives them bounds only when
    // the PANEL METERS picture is visible. Otherwise they keep an empty size and do not appear.
    m_meterIn =
        MakeBoundButton(comms, Embedded(BinaryData::AIMMeterInKey_png, BinaryData::AIMMeterInKey_pngSize), 4,
                        pagePath.Extend("FrontPanelMetersSetToInputs"), VantorImageButton::Toggle);
    addAndMakeVisible(*m_meterIn);
    m_meterOut =
        MakeBoundButton(comms, Embedded(BinaryData::AIMMeterOutKey_png, BinaryData::AIMMeterOutKey_pngSize),
                        4, pagePath.Extend("FrontPanelMetersSetToOutputs"), VantorImageButton::Toggle);
    addAndMakeVisible(*m_meterOut);
}

AIMSettingsPanel::~AIMSettingsPanel()
{
    // The page's tooltip manager may already be gone: it is only borrowed here.
    for (auto& menu : m_userMenus)
        menu->setLookAndFeel(nullptr);
    // The looks are members too, and JUCE expects no component to refer to a look any more when it
    // is destroyed. The casts give the differing drop-down types one common pointer type for the
    // list.
    for (auto* dropDown :
         {static_cast<juce::ComboBox*>(m_sampleRate.get()), static_cast<juce::ComboBox*>(m_clockSource.get()),
          static_cast<juce::ComboBox*>(m_loopback.get()), static_cast<juce::ComboBox*>(m_usbSend.get())})
        dropDown->setLookAndFeel(nullptr);
}

void AIMSettingsPanel::paint(juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();
    g.setColour(juce::Colour(0xff101010));
    // Repeats the sums of resized() for the button row, so the two must change together. At a
    // height of 800 the band ends at 800 - 275 = 525 and the row fills 502 to 525. In a panel
    // shorter than 275 the band is 0 and no row is drawn.
    const auto band = juce::jmax(height - kMonitoringHeight, 0);
    const auto rowHeight = juce::jmin(band, kButtonRowHeight);
    g.fillRect(0, band - rowHeight, width, rowHeight);
    // The height comes from the last resized() and is 0 before the first one.
    g.fillRect(0, 0, width, juce::jmin(height, m_topAreaHeight));
}

void AIMSettingsPanel::resized()
{
    using namespace AIMGUIConstants;
    const auto width = getWidth(), height = getHeight();

    // MONITORING at the bottom.
    const auto monitoringHeight = juce::jmin(height, kMonitoringHeight);
    // From here on, y is the top edge of what has been placed and also the height still free above
    // it. Each section takes at most y, so a lack of height costs the upper sections first. At a
    // height of 300, MONITORING takes 275 and the button row 23, which leaves 2 pixels for
    // everything above.
    auto y = height - monitoringHeight;
    m_monitoringBackground.setBounds(0, y, width, monitoringHeight);
    for (int i = 0; i < MonitorButtonCount; ++i)
    {
        // The ALT speaker enable switch is sized like a user key; the other five take the size of
        // the Dim key.
        const auto size = i == AltSpkEnable ? m_userButtonSize : m_monitorButtonSize;
        m_monitorButtons[(size_t)i]->setBounds(kMonitorSwitchPlaces[i].x, y + kMonitorSwitchPlaces[i].y,
                                               size.x, size.y);
    }
    m_dimLevel->setBounds(6, y + 187, m_rotarySize.x, m_rotarySize.y);
    m_altSpkTrim->setBounds(53, y + 187, m_rotarySize.x, m_rotarySize.y);

    // The row of solo clear, settings and contextual help.
    const auto rowHeight = juce::jmin(y, kButtonRowHeight);
    y -= rowHeight;
    // Leaves a margin of 8 at each side. Solo clear takes its width first, help gets what remains
    // up to one key, and settings is centred in the gap between them. With a width of 98 and keys
    // of 20, available is 82, so solo clear is at 8, settings at 28 + 22 / 2 = 39 and help at 70.
    const auto available = juce::jmax(width - 16, 0);
    const auto keySize = m_helpButton->GetFrameWidth() / 2;
    const auto soloWidth = juce::jmin(available, keySize);
    const auto helpWidth = juce::jmin(available - soloWidth, keySize);
    m_soloClearHolder.setBounds(8, y + 2, soloWidth, keySize);
    // Relative to the holder, so the key starts at 0, 0 and fills it.
    m_soloClearButton->setBounds(0, 0, soloWidth, keySize);
    m_helpButton->setBounds(8 + available - helpWidth, y + 2, helpWidth, keySize);
    m_settingsButton->setBounds(8 + soloWidth + (available - soloWidth - helpWidth - keySize) / 2, y + 2,
                                keySize, keySize);

    // PANEL METERS, on the larger model only.
    if (m_panelMetersBackground.isVisible())
    {
        const auto h = juce::jmin(y, 52);
        y -= h;
        m_panelMetersBackground.setBounds(0, y, width, h);
        m_meterIn->setBounds(6, y + 26, m_meterIn->GetFrameWidth() / 2, m_meterIn->GetFrameHeight() / 2);
        m_meterOut->setBounds(m_meterIn->getRight(), y + 26, m_meterOut->GetFrameWidth() / 2,
                              m_meterOut->GetFrameHeight() / 2);
    }

    // CONTROL with its drop-downs.
    const auto controlHeight = juce::jmin(y, m_controlImage.getHeight() / 2);
    y -= controlHeight;
    m_controlBackground.setBounds(0, y, width, controlHeight);
    // One row per model and one column per drop-down, in the order of the array below, measured
    // from the top of the CONTROL section. On Mistral with the section at y = 290, the four lists
    // land at 324, 359, 394 and 429.
    static constexpr int kOffsets[3][4] = {{25, 54, 85, 0}, {34, 69, 104, 139}, {0, 0, 0, 0}};
    const auto& offsets = kOffsets[m_model == Brisa ? 0 : m_model == Mistral ? 1 : 2];
    juce::ComboBox* dropDowns[4] = {m_sampleRate.get(), m_clockSource.get(), m_loopback.get(),
                                    m_usbSend.get()};
    for (int i = 0; i < 4; ++i)
        dropDowns[i]->setBounds(8, y + offsets[i], m_dropDownWidth, 15);

    // USER.
    const auto userHeight = juce::jmin(y, 106);
    y -= userHeight;
    m_userBackground.setBounds(0, y, width, userHeight);
    for (int i = 0; i < 3; ++i)
        m_userButtons[(size_t)i]->setBounds(19, y + 13 + 30 * i, m_userButtonSize.x + 30, m_userButtonSize.y);

    // The model plate, on the larger model only.
    if (m_modelPlate.isVisible())
    {
        // The plate takes 30 pixels in all: a gap of 2 below it, its own 21 and a gap of 7 above
        // it. Starting from y = 184, the plate sits at 161 and y ends at 154.
        y -= juce::jmin(y, 2);
        const auto h = juce::jmin(y, 21);
        y -= h;
        m_modelPlate.setBounds(0, y, width, h);
        y -= juce::jmin(y, 7);
    }

    const auto viewHeight = juce::jmin(y, 112);
    y -= viewHeight;
    m_viewSection->setBounds(0, y, width, viewHeight);

    // The logo is centred in the space left at the top. Below 113 free pixels the stacked logo
    // would not fit, so the one-line logo takes over: with y = 42 it is 93 by 22 and starts at 21
    // - 11 = 10.
    const auto& logo = y < m_logoStackedSize.getHeight() ? m_logoLine : m_logoStacked;
    // Comparing juce::Image objects checks whether they share the same pixel data, not the pixels
    // themselves, so this is cheap and sets the image only when the logo really changes.
    if (m_logo.getImage() != logo)
        m_logo.setImage(logo, juce::RectanglePlacement::stretchToFit);
    const auto logoSize = y < m_logoStackedSize.getHeight() ? m_logoLineSize : m_logoStackedSize;
    m_logo.setBounds(width / 2 - logoSize.getWidth() / 2, y / 2 - logoSize.getHeight() / 2,
                     logoSize.getWidth(), logoSize.getHeight());

    // With a plate, the fill runs down to the plate and so also lies behind the view section and
    // the gap beneath it. Without one, it stops above the view section.
    m_topAreaHeight = m_modelPlate.isVisible() ? m_modelPlate.getY() : y;

    AttachHelp();
}

void AIMSettingsPanel::AttachHelp()
{
    // Popovers are attached under m_root, so this waits until the panel is somewhere inside it.
    // Every resize tries again, and the flag prevents a second set of popovers. A panel that is
    // put under m_root without a later resize gets no help.
    if (m_helpAttached || m_root == nullptr || !m_root->isParentOf(this))
        return;

    juce::Component* anchors[kHelpRowCount] = {m_userButtons[0].get(),
                                               m_userButtons[1].get(),
                                               m_userButtons[2].get(),
                                               m_sampleRate.get(),
                                               m_clockSource.get(),
                                               m_loopback.get(),
                                               m_usbSend.get(),
                                               m_meterIn.get(),
                                               m_helpButton.get(),
                                               m_soloClearButton.get(),
                                               m_settingsButton.get(),
                                               m_monitorButtons[Dim].get(),
                                               m_monitorButtons[Cut].get(),
                                               m_monitorButtons[Mono].get(),
                                               m_monitorButtons[PhaseInvert].get(),
                                               m_monitorButtons[AltSpkEnable].get(),
                                               m_monitorButtons[Alt].get(),
                                               m_dimLevel.get(),
                                               m_altSpkTrim.get()};
    for (int row = 0; row < kHelpRowCount; ++row)
    {
        // A copy, so the stored text keeps its placeholder. On Mistral, the page of row 3 becomes
        // "Sets the sample rate of Mistral."
        auto details = m_helpTexts[(size_t)row];
        if (kHelpRows[row].replaced)
            details = details.WithAngleBracketsReplacedInPages(m_interfaceTitle);
        AddHelpPopover(*m_root, *anchors[row], details, kHelpRows[row].offset, 0,
                       Vantor::Popover::Position::Left, true);
        // Row 7 is anchored to the meter input key only; the group ties the output key to the same
        // help.
        if (row == 7)
            m_tooltipManager.CreateHelpGroup(*m_meterIn, {m_meterOut.get()});
        // The two knobs, rows 17 and 18, get a value popover in addition to their help.
        if (row == 17 || row == 18)
            AddValuePopoverToRotary(*m_root, row == 17 ? *m_dimLevel : *m_altSpkTrim,
                                    Vantor::InputFilters::DefaultAllowedChars, -1, 44,
                                    Vantor::Popover::Position::Above, true);
    }
    m_helpAttached = true;
}

Vantor::Popover* AIMSettingsPanel::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                                  const Vantor::HelpPopoverContent::HelpDetails& details,
                                                  juce::Point<int> offset, int extraWidth,
                                                  Vantor::Popover::Position position, bool flag)
{
    // The manager returns the popover already created, so the follow flag and offset are set
    // afterwards, and the placed mark is cleared last.
    auto* popover = m_tooltipManager.AddHelpPopover(parent, anchor, details, extraWidth, position);
    popover->m_followAnchor = flag;
    popover->m_offset = offset;
    popover->m_isPlaced = false;
    return popover;
}

Vantor::Popover* AIMSettingsPanel::AddValuePopoverToRotary(juce::Component& parent, VantorGuiRotary& rotary,
                                                           const juce::String& allowedCharacters,
                                                           int maxLength, int width,
                                                           Vantor::Popover::Position position, bool flag)
{
    // Both are copied into the send callback, so sending does not need the rotary to exist any
    // more. Only the comms manager must still be alive then.
    auto* comms = rotary.GetCommsManager();
    const auto typedTextPath = rotary.GetBasePath().Extend("Value.DisplayString").GetPath();
    // The core parses what was typed; the client never turns it into a value itself.
    auto send = [comms, typedTextPath](const juce::String& text)
    {
        // Confirming an empty field sends nothing, and the value in the core stays as it is.
        if (text.isNotEmpty())
            comms->SendValueChangedMsg(typedTextPath, text);
    };
    // The popover's callbacks may run after the knob has been deleted. The SafePointer turns null
    // at that point, and they answer with an empty string or 0.0 instead of touching freed memory.
    juce::Component::SafePointer<VantorGuiRotary> safeRotary(&rotary);
    // Ignores the number passed in and returns the knob's display string, so the popover shows the
    // same text as the knob.
    auto valueToText = [safeRotary](float)
    { return safeRotary != nullptr ? safeRotary->m_displayString.toString() : juce::String(); };
    // The knob's range is read at the time of the call, so a minimum or maximum that has changed
    // since the popover was created is respected.
    auto textToValue = [safeRotary](const juce::String& text)
    {
        return safeRotary != nullptr
                   ? AIMKnobTextEntry::TextToNumber(text, safeRotary->m_minimum, safeRotary->m_maximum)
                   : 0.0;
    };
    auto* popover = m_tooltipManager.AddCommsValuePopover(
        parent, rotary, juce::Value(juce::var()), rotary.m_displayUnits, juce::Value(juce::var()), send,
        rotary.m_displayString, valueToText, textToValue, allowedCharacters, maxLength, 0.0f, 0.0f, width,
        position);
    popover->m_followAnchor = flag;
    popover->m_isPlaced = false;
    return popover;
}
