/*
 * Builds a settings page of three titled sections holding drop-downs and a sleep timeout with its
 * tick box. The constructor creates the controls on paths of the core's nodes and gives them the
 * comms manager through which they work. The timeout is edited in minutes but transferred in
 * milliseconds, so two converters sit between the field and its message. The tick box's toggle
 * value is listened to, and valueChanged enables or disables the minutes field with it. Bounds
 * come from resized, and paint derives its rules from the titles' bounds.
 */
#include "ControlSetupContent.h"

#include "FontNames.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{
using namespace Vantor::ZelProperties;

// A double, so that dividing by it keeps fractions of a minute for the rounding; the way back
// casts it to an integer.
constexpr double kMillisecondsPerMinute = 60000.0;
constexpr int kToggleWidth = 38;
constexpr int kPageMargin = 38;

/** The 21 x 21 tick box outline, ticked or not, in white at the given opacity. */
std::unique_ptr<juce::Drawable> TickBox(bool ticked, float opacity)
{
    auto drawable = ticked ? juce::Drawable::createFromImageData(BinaryData::ico_checkbox_ticked_svg,
                                                                 BinaryData::ico_checkbox_ticked_svgSize)
                           : juce::Drawable::createFromImageData(BinaryData::ico_checkbox_svg,
                                                                 BinaryData::ico_checkbox_svgSize);
    // The drawable is null when the image data cannot be parsed, and the caller then gets null
    // too. Parts of the image that are not exactly white keep their colour.
    if (drawable != nullptr)
        drawable->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(opacity));
    return drawable;
}

/** The tick box sits at the left of its place, centred in height, with no text. */
VantorOrvo::DrawableButton::IconPlacement TickBoxPlacement()
{
    VantorOrvo::DrawableButton::IconPlacement placement;
    placement.flags = juce::Justification::centredLeft;
    placement.textMargin.right = 6.0f;
    return placement;
}

/** Takes `amount` from the left (or top) of `area`, never more than there is. */
juce::Rectangle<int> CutColumn(juce::Rectangle<int>& area, int amount)
{
    // The area shrinks by what is returned, so successive calls walk across it. Once it is used
    // up, further cuts come back empty rather than negative.
    return area.removeFromLeft(juce::jmin(area.getWidth(), amount));
}

juce::Rectangle<int> CutRow(juce::Rectangle<int>& area, int amount)
{
    return area.removeFromTop(juce::jmin(area.getHeight(), amount));
}
} // namespace

int ControlSetupContent::MillisecondsToMinutes(double milliseconds)
{
    // NaN would pass both range checks below, as comparisons with it are false, and converting it
    // to int is undefined.
    if (std::isnan(milliseconds))
        return 0;
    // The default rounding mode sends a tie to the even neighbour.
    const auto minutes = std::nearbyint(milliseconds / kMillisecondsPerMinute);
    // The limits are tested before the cast, because converting a double outside int's range is
    // undefined. Infinities end up at the limits as well. For ordinary values, 90000 ms is 1.5 and
    // gives 2, while 150000 ms is 2.5 and also gives 2.
    if (minutes >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (minutes <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(minutes);
}

double ControlSetupContent::MinutesToMilliseconds(int minutes)
{
    // The product is formed in 64 bits: 35792 minutes are already 2147520000 ms, more than a
    // 32-bit int holds. The largest int of minutes still fits and is exact as a double.
    return static_cast<double>(static_cast<juce::int64>(minutes) *
                               static_cast<juce::int64>(kMillisecondsPerMinute));
}

ControlSetupContent::ControlSetupContent(const VantorOrvoVmPath& pagePath,
                                         const VantorOrvo::PageContext& context)
    : m_font(context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f))
{
    // These three functions must be set before AddSleepTimeout runs, since it passes them to the
    // minutes field.
    m_stringToIntFn = [](const juce::String& text) { return VantorOrvo::ParseLeadingDigitsSaturating(text); };
    m_zelMilisecondsToMinutesFn = [](ZelProperty_Double* message)
    { return MillisecondsToMinutes(message->m_value()); };
    m_minutesToMilisecondsFn = [](int minutes)
    {
        // The message is allocated on the heap and no pointer to it is kept here, so whoever calls
        // the function has to free it.
        auto* message = new ZelProperty_Double();
        message->set_m_value(MinutesToMilliseconds(minutes));
        return message;
    };

    auto* comms = &context.commsManager;

    // Titles.
    const std::pair<juce::Label*, const char*> titles[] = {
        {&m_dawMidiTitle, "DAW / MIDI\nCONFIGURATION"},
        {&m_transportTitle, "TRANSPORT & \nHYBRID MODE SETUP "},
        {&m_controllerTitle, "CONTROLLER\nSETTINGS"},
    };
    for (const auto& [title, text] : titles)
    {
        // The text is set without notification, as it is fixed wording and not an edit that a
        // listener should react to.
        title->setText(text, juce::dontSendNotification);
        title->setLookAndFeel(&m_labelLookAndFeel);
        title->setFont(m_font.withPointHeight(19.0f));
        title->setBorderSize(juce::BorderSize<int>(19));
        title->setJustificationType(juce::Justification::centredLeft);
        title->setColour(juce::Label::textColourId, VarnixGUICommon::kSettingsLabelFontColour);
        title->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
        addAndMakeVisible(*title);
    }

    // The three DAW layers: a label, the DAW type and the virtual MIDI ports each uses.
    for (int i = 0; i < 3; ++i)
    {
        auto* label = m_dawLabels.add(std::make_unique<juce::Label>());
        label->setText("DAW " + juce::String(i + 1), juce::dontSendNotification);
        label->setLookAndFeel(&m_labelLookAndFeel);
        label->setFont(m_font.withPointHeight(14.0f));
        label->setColour(juce::Label::textColourId, VarnixGUICommon::kSettingsLabelFontColour);
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);

        // The core's index starts at 0 while the label counts from 1: "DAW 1" is bound to
        // DawConfigurationSelection[0].
        auto* dropDown = m_dawTypeDropDowns.add(std::make_unique<DawTypeDropDown>(
            pagePath.Extend("DawConfigurationSelection[" + juce::String(i) + "]"), false, juce::String(),
            comms));
        SetUpDropDown(*dropDown);

        auto* ports = m_dawPortLabels.add(std::make_unique<juce::Label>());
        // Each layer has four consecutive ports: i = 0 gives 1-4, i = 1 gives 5-8 and i = 2 gives
        // 9-12.
        ports->setText("Vantor V-MIDI PORTS " + juce::String(4 * i + 1) + "-" + juce::String(4 * i + 4),
                       juce::dontSendNotification);
        ports->setLookAndFeel(&m_labelLookAndFeel);
        ports->setFont(m_font);
        ports->setColour(juce::Label::textColourId, VarnixGUICommon::kSettingsSecondaryLabelFontColour);
        ports->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(ports);
    }

    // The captioned controls.
    AddCaption(m_pluginMixerTransportCaption, "PLUG-IN MIXER TRANSPORT\n & HYBRID MODE LINKED TO");
    m_pluginMixerTransportDropDown = std::make_unique<DawInstanceDropDown>(
        pagePath.Extend("PluginMixerTransportSetup"), false, juce::String(), comms);
    SetUpDropDown(*m_pluginMixerTransportDropDown);

    AddCaption(m_midiCcTransportCaption, "MIDI CC\nTRANSPORT LINKED TO");
    m_midiCcTransportDropDown = std::make_unique<DawInstanceDropDown>(pagePath.Extend("MidiCcTransportSetup"),
                                                                      false, juce::String(), comms);
    SetUpDropDown(*m_midiCcTransportDropDown);

    AddCaption(m_brightnessCaption, "CONTROL SURFACES\nBRIGHTNESS");
    m_brightnessDropDown = std::make_unique<BrightnessDropDown>(pagePath.Extend("GlobalBrightnessType"),
                                                                false, juce::String(), comms);
    SetUpDropDown(*m_brightnessDropDown);

    // The sleep timeout lives below the home page's node, whatever the page's own path.
    AddCaption(m_sleepTimeoutCaption, "CONTROL SURFACES\nSLEEP TIMEOUT (mins)");
    AddSleepTimeout(VantorOrvoVmPath(kHomePagePath), comms);

    AddCaption(m_timecodeCaption, "Spire TIMECODE DISPLAY");
    m_timecodeDropDown = std::make_unique<DisplayModeDropDown>(pagePath.Extend("TileTimecodeDisplayMode"),
                                                               false, juce::String(), comms);
    SetUpDropDown(*m_timecodeDropDown);

    AddCaption(m_selKeysCaption, "PLUG-IN MIXER\nTalon / Spire SEL KEYS");
    m_selKeysDropDown =
        std::make_unique<VantorBoolDropDown>(pagePath.Extend("PluginMixerSelectKeyColoursEnabled"), "White",
                                             "DAW Track Colours", true, juce::String(), comms);
    SetUpDropDown(*m_selKeysDropDown);

    // The caption holds a degree sign encoded as UTF-8, so it is wrapped in CharPointer_UTF8; the
    // other captions are plain ASCII and need no wrapper.
    AddCaption(m_buttonTargetCaption, juce::String(juce::CharPointer_UTF8(
                                          "Talon / Spire DAW LAYER\r\nOrvo\xc2\xb0 BUTTON TARGET PAGE")));
    m_buttonTargetDropDown = std::make_unique<ButtonTargetDropDown>(
        pagePath.Extend("DawProfileOrvoButtonTarget"), false, juce::String(), comms);
    SetUpDropDown(*m_buttonTargetDropDown);

    AddCaption(m_soloCutCaption, "Talon / Spire SOLO AND CUT\r\nBACKLIGHT SETUP");
    m_soloCutDropDown = std::make_unique<VantorBoolDropDown>(
        pagePath.Extend("SoloAndCutSwitchesBacklightInFunctionBaseColour"), "White", "Colour", true,
        juce::String(), comms);
    SetUpDropDown(*m_soloCutDropDown);
}

ControlSetupContent::~ControlSetupContent()
{
    // The controls go before their looks: they are declared after them.
    m_sleepTimeoutToggle->getToggleStateValue().removeListener(this);
}

juce::Label& ControlSetupContent::AddCaption(juce::Label& caption, const juce::String& text)
{
    caption.setText(text, juce::dontSendNotification);
    caption.setLookAndFeel(&m_labelLookAndFeel);
    caption.setFont(m_font);
    caption.setColour(juce::Label::textColourId, VarnixGUICommon::kSettingsSecondaryLabelFontColour);
    // Bottom alignment with a 4 pixel lower border keeps the text close above its control, whether
    // the caption has one line or two.
    caption.setJustificationType(juce::Justification::centredBottom);
    caption.setBorderSize(juce::BorderSize<int>(0, 0, 4, 0));
    addAndMakeVisible(caption);
    return caption;
}

void ControlSetupContent::SetUpDropDown(juce::ComboBox& dropDown)
{
    dropDown.setLookAndFeel(&m_dropDownLookAndFeel);
    addAndMakeVisible(dropDown);
}

void ControlSetupContent::AddSleepTimeout(const VantorOrvoVmPath& homePath, CommsManager* comms)
{
    // The container is added before the toggle, so the toggle lies in front where the two overlap.
    // The toggle is its sibling and not its child: disabling a component disables its children
    // too, and a tick box inside could not be clicked to switch the timeout back on.
    addAndMakeVisible(m_sleepTimeoutContainer);

    m_sleepTimeoutToggle = std::make_unique<VantorOrvo::CommsDrawableButton>(
        homePath.Extend("TileScreenSaverEnabled"), TickBoxPlacement(), Vantor::Buttons::PressRelease, false,
        true, comms);
    // The drawables are freed when this method returns, so setImages gets pointers that are valid
    // just for the call. The unticked box brightens from 0.33 to 0.66 under the mouse, and the
    // ticked one is drawn at 0.75.
    const auto normal = TickBox(false, 0.33f);
    const auto over = TickBox(false, 0.66f);
    const auto disabled = TickBox(true, 0.5f);
    const auto on = TickBox(true, 0.75f);
    m_sleepTimeoutToggle->setImages(normal.get(), over.get(), nullptr, disabled.get(), on.get());
    addAndMakeVisible(*m_sleepTimeoutToggle);

    auto& toggleState = m_sleepTimeoutToggle->getToggleStateValue();
    toggleState.addListener(this);
    // Adding a listener does not report the present value, so the container's first state is set
    // by hand; later changes arrive in valueChanged.
    m_sleepTimeoutContainer.setEnabled(static_cast<bool>(toggleState.getValue()));

    const auto outline = VarnixGUICommon::kSettingsLabelFontColour;
    // The outline gets half the font colour's opacity: 255 becomes 127.5 and rounds to 128. The
    // cast picks the withAlpha overload that counts from 0 to 255, not the one taking a fraction
    // from 0 to 1.
    m_settingsLookAndFeel.setColour(juce::Label::outlineColourId,
                                    outline.withAlpha(static_cast<juce::uint8>(
                                        juce::jmin(255, juce::roundToInt(outline.getAlpha() / 2.0f)))));

    // Typed text is parsed by m_stringToIntFn and turned into a message by
    // m_minutesToMilisecondsFn, while a core value comes back through m_zelMilisecondsToMinutesFn.
    // Typing 15 thus stands for 900000 ms.
    m_sleepTimeoutLabel = std::make_unique<MinutesLabel>(
        comms, homePath.Extend("ScreenSaverTime"), m_stringToIntFn, "0123456789", m_minutesToMilisecondsFn,
        m_zelMilisecondsToMinutesFn, "Value.InputValue", "Value.Minimum", "Value.Maximum", false, false);
    m_sleepTimeoutLabel->setLookAndFeel(&m_settingsLookAndFeel);
    m_sleepTimeoutLabel->setJustificationType(juce::Justification::centred);
    m_sleepTimeoutLabel->setFont(m_font);
    m_sleepTimeoutLabel->setBorderSize(juce::BorderSize<int>(0));
    m_sleepTimeoutLabel->setColour(juce::Label::backgroundColourId,
                                   VarnixGUICommon::kSettingsLabelBackground);
    // One click starts editing, and the final false keeps the typed text when the field loses
    // focus instead of discarding it.
    m_sleepTimeoutLabel->setEditable(true, true, false);
    m_sleepTimeoutLabel->setRepaintsOnMouseActivity(true);
    // As a child of the container, the field is enabled and disabled along with it.
    m_sleepTimeoutContainer.addAndMakeVisible(*m_sleepTimeoutLabel);
}

void ControlSetupContent::valueChanged(juce::Value& value)
{
    auto& toggleState = m_sleepTimeoutToggle->getToggleStateValue();
    // The Value passed in may be a different object from the toggle's own, so the two are matched
    // by their shared source.
    if (value.refersToSameSourceAs(toggleState))
        m_sleepTimeoutContainer.setEnabled(static_cast<bool>(toggleState.getValue()));
}

void ControlSetupContent::paint(juce::Graphics& g)
{
    g.fillAll(VarnixGUICommon::kSettingsBackgroundColour);

    g.setColour(VarnixGUICommon::kSettingsLabelBackground);
    // The rule starts at the title's right edge and is a full page width long. It therefore runs
    // past the page's right side, where it is clipped, and needs no width of its own.
    for (const auto* title : {&m_dawMidiTitle, &m_transportTitle, &m_controllerTitle})
        g.fillRect(title->getRight(), title->getY(), getWidth(), m_ruleThickness);
}

void ControlSetupContent::resized()
{
    PageContentContainer::resized();

    // The row height follows the font of the DAW / MIDI title, so changing that font moves every
    // row on the page. The ascent is truncated to whole pixels.
    const auto rowHeight = 2 * m_rowPadding + static_cast<int>(m_dawMidiTitle.getFont().getAscent());

    auto work = getLocalBounds();
    // Only the left and top are inset; the sections may reach the right and bottom edges.
    work.removeFromLeft(juce::jmin(work.getWidth(), kPageMargin));
    work.removeFromTop(juce::jmin(work.getHeight(), kPageMargin));

    // Each section: its title at the top left, then three control columns, each after a gap.
    const auto layOutSection = [&](juce::Label& title, int titleRows)
    {
        // A section is cut from what the previous ones left, so the order of the layOutSection
        // calls is the order down the page.
        auto section = CutRow(work, m_sectionHeight);
        title.setBounds(section.getX(), section.getY(), juce::jmin(section.getWidth(), m_titleWidth),
                        titleRows * rowHeight);
        // This is a copy, so the columns span the full section height whatever the title's own
        // height is.
        auto controls = section;
        CutColumn(controls, m_titleWidth);
        std::array<juce::Rectangle<int>, 3> columns;
        for (auto& column : columns)
        {
            // The gap is cut before the column, which also separates the first column from the
            // title. On a narrow page the last columns end up with no width.
            CutColumn(controls, m_columnGap);
            column = CutColumn(controls, m_columnWidth);
        }
        return columns;
    };

    auto daw = layOutSection(m_dawMidiTitle, 3);
    for (int i = 0; i < 3; ++i)
    {
        auto& column = daw[static_cast<size_t>(i)];
        // The first row stays blank, so the label, the drop-down and the ports take rows two to
        // four. The column is a reference, so each cut carries over to the next.
        CutRow(column, rowHeight);
        m_dawLabels[i]->setBounds(CutRow(column, rowHeight));
        m_dawTypeDropDowns[i]->setBounds(CutRow(column, rowHeight));
        m_dawPortLabels[i]->setBounds(CutRow(column, rowHeight));
    }

    const auto placeCaptioned = [&](juce::Rectangle<int>& cell,
                                    juce::Component& caption) -> juce::Rectangle<int>
    {
        // A captioned control uses three rows, two for the caption and one for the control. The
        // cell is shortened in place.
        caption.setBounds(CutRow(cell, 2 * rowHeight));
        return CutRow(cell, rowHeight);
    };

    auto transport = layOutSection(m_transportTitle, 4);
    // This section has two controls, and its third column stays empty.
    m_pluginMixerTransportDropDown->setBounds(placeCaptioned(transport[0], m_pluginMixerTransportCaption));
    m_midiCcTransportDropDown->setBounds(placeCaptioned(transport[1], m_midiCcTransportCaption));

    auto controller = layOutSection(m_controllerTitle, 3);
    std::array<juce::Rectangle<int>, 3> lower;
    for (size_t i = 0; i < controller.size(); ++i)
        lower[i] = controller[i].removeFromBottom(juce::jmin(controller[i].getHeight(), m_sectionHeight / 2));

    const auto sleepPlace = placeCaptioned(controller[0], m_sleepTimeoutCaption);
    // The container and the tick box share one place: the minutes field fills all of it, and the
    // tick box covers up to 38 pixels at its left. The container's bounds are set first, because
    // the field takes its size from them.
    m_sleepTimeoutContainer.setBounds(sleepPlace);
    m_sleepTimeoutLabel->setBounds(m_sleepTimeoutContainer.getLocalBounds());
    m_sleepTimeoutToggle->setBounds(sleepPlace.withWidth(juce::jmin(sleepPlace.getWidth(), kToggleWidth)));
    m_timecodeDropDown->setBounds(placeCaptioned(controller[1], m_timecodeCaption));
    m_buttonTargetDropDown->setBounds(placeCaptioned(controller[2], m_buttonTargetCaption));

    // The lower cells are filled by the same helper, so their captions and controls line up across
    // the three columns like those above.
    m_brightnessDropDown->setBounds(placeCaptioned(lower[0], m_brightnessCaption));
    m_selKeysDropDown->setBounds(placeCaptioned(lower[1], m_selKeysCaption));
    m_soloCutDropDown->setBounds(placeCaptioned(lower[2], m_soloCutCaption));
}
