/*
 * Shows up to two sections of fader options and lets the controls' own visibility drive the rest.
 * The range drop-down, the tick box and the +12 dB button are watched; when one appears or
 * disappears, componentVisibilityChanged updates the captions, the headings and the area itself,
 * then lays everything out again. Both paint and resized decide by the headings whether a section
 * exists, so the headings have to be up to date before either runs.
 */
#include "DeckFaderSettings.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VarnixGUICommon.h"

namespace
{
// Must equal the heading width plus the gap skipped in resized, 114 + 39. The Slicer there
// supplies widths only, while the positions come from this constant.
constexpr int kColumnX = 153; // right of the heading column and its gap
constexpr int kCaptionHeight = 19;
constexpr int kColumnWidth = 180;
} // namespace

DeckFaderSettings::DeckFaderSettings(const VantorOrvoVmPath& layerPath,
                                     const VantorOrvo::PageContext& context)
{
    using VantorOrvo::FontNames::RobotoBlack;
    using VantorOrvo::FontNames::RobotoRegular;
    auto* comms = &context.commsManager;
    const auto& styles = context.styleManager;

    DeckSettingsRow::SetUpLabel(m_channelEncoderHeading, "CHANNEL\nENCODER", juce::Justification::centred,
                                styles, RobotoRegular, 12.0f);
    // addChildComponent adds a child without showing it, so captions and headings stay hidden
    // until a control calls for them.
    addChildComponent(m_channelEncoderHeading);
    DeckSettingsRow::SetUpLabel(m_fadersHeading, "FADERS", juce::Justification::centred, styles,
                                RobotoRegular, 12.0f);
    addChildComponent(m_fadersHeading);

    m_rangeCaption = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_rangeCaption, "FADER SEL RANGE", juce::Justification::centred, styles,
                                RobotoBlack, 14.0f);
    addChildComponent(*m_rangeCaption);

    m_rangeDropDown = std::make_unique<RangeDropDown>(layerPath.Extend("DeckMasterFaderSelectDawChanRange"),
                                                      false, juce::String(), comms);
    m_rangeDropDown->setLookAndFeel(&m_dropDownLook);
    m_rangeDropDown->setVisible(false);
    addChildComponent(*m_rangeDropDown);
    // Listening starts after the control has been hidden, because the handler dereferences the
    // tick box and the +12 dB button, which do not exist yet.
    m_rangeDropDown->addComponentListener(this);

    m_autoSelectCaption = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_autoSelectCaption, "AUTO SELECT", juce::Justification::centred, styles,
                                RobotoBlack, 14.0f);
    addChildComponent(*m_autoSelectCaption);
    m_autoSelectTickBox =
        DeckSettingsRow::MakeTickBox(layerPath.Extend("EnableDeckMasterFaderAutoSelect"), *comms);
    m_autoSelectTickBox->setVisible(false);
    addChildComponent(*m_autoSelectTickBox);
    m_autoSelectTickBox->addComponentListener(this);

    m_maxLevelCaption = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_maxLevelCaption, "FADER MAX LEVEL", juce::Justification::centred, styles,
                                RobotoBlack, 14.0f);
    addChildComponent(*m_maxLevelCaption);

    const auto levelPath = layerPath.Extend("CubaseNuendoSetToTwelveDb");
    // The second flag is the one that differs, as with "Factory" and "User": +6 dB shows on while
    // the switch is off, +12 dB while it is on.
    m_sixDbButton =
        std::make_unique<VantorOrvo::CommsTextButton>(comms, levelPath, "+6 dB", false, true, true);
    m_twelveDbButton =
        std::make_unique<VantorOrvo::CommsTextButton>(comms, levelPath, "+12 dB", false, false, true);
    m_sixDbButton->setConnectedEdges(juce::Button::ConnectedOnRight);
    m_twelveDbButton->setConnectedEdges(juce::Button::ConnectedOnLeft);
    for (auto* button : {m_sixDbButton.get(), m_twelveDbButton.get()})
    {
        // Both buttons act on one switch, so pressing the one already on must not flip it back.
        button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
        button->setColour(juce::TextButton::buttonColourId, VarnixGUICommon::kSettingsLabelBackground);
        button->setColour(juce::TextButton::buttonOnColourId, VarnixGUICommon::kSettingsLabelFontColour);
        button->setColour(juce::TextButton::textColourOffId, VarnixGUICommon::kSettingsLabelFontColour);
        button->setColour(juce::TextButton::textColourOnId, juce::Colour(0xff000000));
        button->setVisible(false);
        addChildComponent(*button);
    }
    // The pair shares one path, so the visibility of this button stands for both.
    m_twelveDbButton->addComponentListener(this);

    m_restartNote = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_restartNote, "Please restart Cubase/Nuendo for changes to take effect",
                                juce::Justification::centredLeft, styles, RobotoRegular, 12.0f);
    addChildComponent(*m_restartNote);

    // Brings captions, headings and the area into their first consistent state. The handler
    // ignores its argument, so any component would do.
    componentVisibilityChanged(*m_autoSelectTickBox);
}

// Stops listening while the watched controls still exist, so that their destruction cannot call
// back into a partly destroyed object.
DeckFaderSettings::~DeckFaderSettings()
{
    m_rangeDropDown->removeComponentListener(this);
    m_autoSelectTickBox->removeComponentListener(this);
    m_twelveDbButton->removeComponentListener(this);
    m_rangeDropDown->setLookAndFeel(nullptr);
}

// Recomputes everything from the three watched controls, whichever of them changed. isVisible
// reports a component's own flag, not its parents', so hiding the area first does not distort the
// checks that follow. The captions and headings set here are not watched, so they do not trigger
// this handler again.
void DeckFaderSettings::componentVisibilityChanged(juce::Component&)
{
    setVisible(false);

    m_autoSelectCaption->setVisible(m_autoSelectTickBox->isVisible());
    m_rangeCaption->setVisible(m_rangeDropDown->isVisible());
    const auto levels = m_twelveDbButton->isVisible();
    m_maxLevelCaption->setVisible(levels);
    m_restartNote->setVisible(levels);

    m_channelEncoderHeading.setVisible(m_autoSelectTickBox->isVisible() || m_rangeDropDown->isVisible());
    m_fadersHeading.setVisible(levels);

    if (m_channelEncoderHeading.isVisible() || m_fadersHeading.isVisible())
        setVisible(true);
    // A change of visibility leaves the bounds alone and so brings no resize; without this call a
    // section that appears would keep its old layout.
    resized();
}

// The line runs the full 57 pixels of a section, also where the heading itself is shorter.
void DeckFaderSettings::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    for (auto* heading : {&m_channelEncoderHeading, &m_fadersHeading})
        if (heading->isVisible())
            g.fillRect(heading->getRight(), heading->getY(), 1, SectionHeight);
}

// Stacks the visible sections. With both shown, the first covers 0 to 57 and the second starts at
// 76, so 133 pixels hold them; with the first hidden, sectionTop stays 0 and the faders move to
// the top.
void DeckFaderSettings::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto headingWidth = juce::jmin(width, DeckSettingsRow::kHeadingWidth);

    int sectionTop = 0;
    if (m_channelEncoderHeading.isVisible())
    {
        const auto section = juce::jmin(height, SectionHeight);
        // This heading has two lines, hence one font height on top of the 38 pixels that "FADERS"
        // gets.
        const auto headingHeight = juce::roundToInt(m_channelEncoderHeading.getFont().getHeight()) + 38;
        m_channelEncoderHeading.setBounds(0, 0, headingWidth, juce::jmin(section, headingHeight));

        DeckSettingsRow::Slicer row(width, section);
        row.Take(DeckSettingsRow::kHeadingWidth);
        row.Skip(39);
        const auto column = row.Take(kColumnWidth).getWidth();
        const auto captionHeight = juce::jmin(section, kCaptionHeight);
        m_rangeCaption->setBounds(kColumnX, 0, column, captionHeight);
        // In a full section the drop-down starts at 24 and is 57 - 19 - 10 = 28 high, with 5
        // pixels free above and below.
        m_rangeDropDown->setBounds(kColumnX + 8, captionHeight + 5, juce::jmax(column - 16, 0),
                                   juce::jmax(section - captionHeight - 10, 0));

        const auto textColumn = row.Take(LayerConfigConstants::kiTextboxWidth).getWidth();
        m_autoSelectCaption->setBounds(kColumnX + column, 0, textColumn, captionHeight);
        const auto tick = LayerConfigConstants::kiTickboxWidth;
        // Centred in its column and in the space below the caption.
        m_autoSelectTickBox->setBounds(kColumnX + column + (textColumn - tick) / 2,
                                       captionHeight + (section - captionHeight - tick) / 2, tick, tick);

        sectionTop = section + juce::jmin(height - section, 19);
    }

    if (m_fadersHeading.isVisible())
    {
        const auto section = juce::jmin(height - sectionTop, SectionHeight);
        m_fadersHeading.setBounds(0, sectionTop, headingWidth, juce::jmin(section, 38));

        DeckSettingsRow::Slicer row(width, section);
        row.Take(DeckSettingsRow::kHeadingWidth);
        row.Skip(39);
        const auto column = row.Take(kColumnWidth).getWidth();
        const auto captionHeight = juce::jmin(section, kCaptionHeight);
        m_maxLevelCaption->setBounds(kColumnX, sectionTop, column, captionHeight);

        // A full column leaves 180 - 16 = 164, so 82 for each button. The second takes inner -
        // inner / 2, so an odd width such as 163 splits into 81 and 82 without a gap.
        const auto inner = juce::jmax(column - 16, 0);
        const auto buttonHeight = juce::jmax(section - captionHeight - 10, 0);
        const auto buttonY = sectionTop + captionHeight + 5;
        m_sixDbButton->setBounds(kColumnX + 8, buttonY, inner / 2, buttonHeight);
        m_twelveDbButton->setBounds(kColumnX + 8 + inner / 2, buttonY, inner - inner / 2, buttonHeight);

        // Takes what the slicer has left minus the 16 pixel gap, so it ends at the right edge: at
        // width 600 it starts at 349 and is 267 - 16 = 251 wide.
        m_restartNote->setBounds(kColumnX + column + 16, sectionTop + 19,
                                 juce::jmax(row.GetRemaining() - 16, 0), juce::jmax(section - 19, 0));
    }
}
