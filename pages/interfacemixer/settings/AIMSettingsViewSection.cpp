/*
 * Builds four image toggles from one table, binds each to a view state path under the base path,
 * and stacks them below a centred title. The section keeps no copy of the toggles' state, since
 * each button deals with the comms manager itself. Help popovers can only be attached once the
 * section sits somewhere below the root, so the layout step attaches them rather than the
 * constructor, and a flag limits this to one time.
 */
#include "AIMSettingsViewSection.h"

#include "AIMImages.h"
#include "BinaryData.h"
#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

namespace
{
// One row for each button. The row's index is also the index into m_buttons and m_helpTexts and
// sets the button's place in the column, so reordering rows moves buttons, images and help
// together.
struct ViewToggle
{
    // Relative to the base path given to the constructor, which is extended with it.
    const char* path;
    const char* image;
    int imageSize;
    const char* helpTitle;
    const char* helpPage;
};

const ViewToggle kToggles[AIMSettingsViewSection::kButtonCount] = {
    {"ViewState.AnalogueInputsView", BinaryData::AIMViewAnalogue_png, BinaryData::AIMViewAnalogue_pngSize,
     "ANALOGUE INPUTS", "Show analogue input channels in the mixer."},
    {"ViewState.DigitalInputsView", BinaryData::AIMViewDigital_png, BinaryData::AIMViewDigital_pngSize,
     "DIGITAL INPUTS", "Show digital input channels in the mixer."},
    {"ViewState.PlaybackReturnsView", BinaryData::AIMViewPlayback_png, BinaryData::AIMViewPlayback_pngSize,
     "PLAYBACK RETURNS", "Show USB Playback Returns in the mixer."},
    {"ViewState.AuxMastersView", BinaryData::AIMViewAuxMasters_png, BinaryData::AIMViewAuxMasters_pngSize,
     "AUX MASTERS", "Show Aux Masters in the mixer."},
};
} // namespace

AIMSettingsViewSection::AIMSettingsViewSection(CommsManager& commsManager,
                                               const VantorOrvoStyleManager& styles,
                                               const VantorOrvoVmPath& basePath,
                                               Vantor::TooltipManager& tooltipManager,
                                               juce::Colour background, juce::Component* root)
    : m_background(background), m_tooltipManager(tooltipManager), m_root(root)
{
    for (int i = 0; i < kButtonCount; ++i)
        m_helpTexts[(size_t)i] = {kToggles[i].helpTitle, 1, kToggles[i].helpPage, {}, {}};

    m_titleLabel.setText("VIEW", juce::dontSendNotification);
    m_titleLabel.setFont(styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(9.0f));
    m_titleLabel.setColour(juce::Label::textColourId, juce::Colour(0xff95a0a6));
    m_titleLabel.setJustificationType(juce::Justification::centred);
    m_titleLabel.setBorderSize({});
    addAndMakeVisible(m_titleLabel);

    for (int i = 0; i < kButtonCount; ++i)
    {
        const auto strip = AIMImage(kToggles[i].image, kToggles[i].imageSize);
        auto button = std::make_unique<VantorOrvo::CommsImageButton>(&commsManager, strip, 4,
                                                                     basePath.Extend(kToggles[i].path), false,
                                                                     0.0f, 1.0f, true, juce::String(), true);
        button->SetFrameConfig(VantorImageButton::Toggle);
        addAndMakeVisible(*button);
        m_buttons[(size_t)i] = std::move(button);
    }
}

AIMSettingsViewSection::~AIMSettingsViewSection()
{
    // Deletes the buttons last to first while the other members still exist. Left to the members'
    // own destruction, m_helpTexts would go before the buttons, because it is declared after them.
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it)
        it->reset();
}

void AIMSettingsViewSection::paint(juce::Graphics& g)
{
    g.fillAll(m_background);
}

void AIMSettingsViewSection::resized()
{
    m_titleLabel.setBounds(0, 4, getWidth(), 11);
    for (int i = 0; i < kButtonCount; ++i)
    {
        auto& button = *m_buttons[(size_t)i];
        // Buttons are half the size of an image frame, and an odd pixel is dropped by the integer
        // division. The rows start at y 16, 39, 62 and 85, the first just below the title, which
        // ends at 15.
        button.setBounds(2, 16 + 23 * i, button.GetFrameWidth() / 2, button.GetFrameHeight() / 2);
    }

    // A layout may come before the section is added below the root; each later layout tries again
    // until it is. With a null root no help is ever attached.
    if (m_helpAttached || m_root == nullptr || !m_root->isParentOf(this))
        return;
    for (int i = 0; i < kButtonCount; ++i)
        AddHelpPopover(*m_root, *m_buttons[(size_t)i], m_helpTexts[(size_t)i], {0, -5}, 0,
                       Vantor::Popover::Position::Left, true);
    m_helpAttached = true;
}

Vantor::Popover* AIMSettingsViewSection::AddHelpPopover(
    juce::Component& parent, juce::Component& anchor, const Vantor::HelpPopoverContent::HelpDetails& details,
    juce::Point<int> offset, int extraWidth, Vantor::Popover::Position position, bool flag)
{
    // The manager's call takes neither the offset nor the follow flag, so both are set on the
    // popover it returns.
    auto* popover = m_tooltipManager.AddHelpPopover(parent, anchor, details, extraWidth, position);
    popover->m_followAnchor = flag;
    popover->m_offset = offset;
    popover->m_isPlaced = false;
    return popover;
}
