/*
 * Builds and lays out the grid in which the eight DAW-command keys are configured. The constructor
 * makes one row of controls per key and binds the editing controls to paths below the page path,
 * so this class holds no copy of the settings. A row's reset icon invokes its three reset commands
 * directly, while the Reset All button hands its action to ConfirmResetAll(), which runs it only
 * after a yes. The first resized() also attaches the colour palettes, so it relies on the buttons
 * the constructor made. The destructor unhooks the controls from the look and the listener they
 * were given.
 */
#include "DawCommandSettingsPopup.h"

#include "BinaryData.h"
#include "FontNames.h"
#include "MessageBoxes.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

namespace
{
const juce::Colour kFieldColour{0xff1e1f21};
const juce::Colour kFieldTextColour{0xff96999c};
const juce::Colour kResetIconColour{0xffaeb3b7};
// The colour button's fill while a key's colour is not set.
const juce::Colour kColourNotSet{0x33565d61};

// Row i starts at 54 + 40 * i, so key 8 (i = 7) covers 334 to 366 and stays clear of the Reset All
// line at 377. The pitch exceeds the row height by 8, which is the gap between rows.
constexpr int kFirstRowY = 54;
constexpr int kRowPitch = 40;
constexpr int kRowHeight = 32;

// The picture is drawn in black, and replacing that colour gives the normal and the hover version
// from one resource. Null is returned if the data can't be read as a drawable.
std::unique_ptr<juce::Drawable> ResetIcon(juce::Colour colour)
{
    auto icon = juce::Drawable::createFromImageData(BinaryData::ico_reset_svg, BinaryData::ico_reset_svgSize);
    if (icon != nullptr)
        icon->replaceColour(juce::Colours::black, colour);
    return icon;
}
} // namespace

DawCommandSettingsPopup::DawCommandSettingsPopup(const VantorOrvoVmPath& pagePath,
                                                 const VantorOrvo::PageContext& context)
    : m_pagePath(pagePath), m_comms(context.commsManager), m_messageBoxes(*context.messageBoxes),
      m_font(context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(14.0f))
{
    const std::pair<juce::Label*, const char*> headers[] = {
        {&m_commandHeader, "DAW Command"}, {&m_labelHeader, "Label"}, {&m_colourHeader, "Colour"}};
    for (const auto& [header, text] : headers)
    {
        header->setText(text, juce::dontSendNotification);
        header->setJustificationType(juce::Justification::bottomLeft);
        header->setFont(m_font);
        addAndMakeVisible(*header);
    }

    // Both icons live only until the constructor ends. That is enough because
    // DrawableButton::setImages() copies the drawables it is given, so all eight buttons can be
    // filled from the same two.
    const auto normalIcon = ResetIcon(kResetIconColour);
    const auto overIcon = ResetIcon(juce::Colours::white);

    for (int n = 1; n <= kNumKeys; ++n)
    {
        // Path names count from 1 while the arrays count from 0: CustomisableKeyConfiguration1
        // belongs to index 0 and CustomisableKeyConfiguration8 to index 7.
        const auto configuration = m_pagePath.Extend("CustomisableKeyConfiguration" + juce::String(n));

        auto* rowLabel = m_rowLabels.add(std::make_unique<juce::Label>());
        rowLabel->setText("Key " + juce::String(n), juce::dontSendNotification);
        rowLabel->setFont(m_font);
        rowLabel->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*rowLabel);

        // The AvailableDawCommands path is the same for all eight rows, whereas the CommandIndex
        // path lies below the row's own configuration.
        auto* dropDown = m_commandDropDowns.add(std::make_unique<VantorDropDownStringList>(
            m_pagePath.Extend("CustomisableKey" + juce::String(n)), false,
            m_pagePath.Extend("AvailableDawCommands"), "ItemString", configuration.Extend("CommandIndex"),
            "IntValue", &m_comms));
        dropDown->setLookAndFeel(&m_dropDownLook);
        addAndMakeVisible(*dropDown);

        auto* label = m_customLabels.add(std::make_unique<VantorOrvoLabel>(
            &m_comms, configuration.Extend("CustomName"), juce::String("StringDisplay"),
            "CustomLabel" + juce::String(n), false, true));
        label->setFont(m_font);
        label->setJustificationType(juce::Justification::centredLeft);
        // The normal and the editing colours are set in equal pairs, so the field doesn't change
        // its look when editing starts.
        label->setColour(juce::Label::backgroundColourId, kFieldColour);
        label->setColour(juce::Label::backgroundWhenEditingColourId, kFieldColour);
        label->setColour(juce::Label::outlineColourId, kFieldTextColour);
        label->setColour(juce::Label::outlineWhenEditingColourId, kFieldTextColour);
        label->setColour(juce::Label::textColourId, kFieldTextColour);
        label->setColour(juce::Label::textWhenEditingColourId, kFieldTextColour);
        // Typed text is kept when the focus moves on, and the label sends it.
        label->setEditable(true, true, false);
        // Of the listener's callbacks only editorShown() does anything here; it places the text
        // editor.
        label->addListener(this);
        addAndMakeVisible(*label);

        auto* colourButton = m_colourButtons.add(std::make_unique<VantorColourPaletteButton>(
            configuration.Extend("Colour"), false, kColourNotSet, context));
        addAndMakeVisible(*colourButton);

        auto* resetIcon = m_resetIcons.add(
            std::make_unique<juce::DrawableButton>("Reset", juce::DrawableButton::ImageFitted));
        resetIcon->setImages(normalIcon.get(), overIcon.get());
        resetIcon->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        // The click handler runs long after this loop pass has ended, so it captures its own copy
        // of the path rather than a reference to the loop's local.
        const auto configurationPath = configuration;
        resetIcon->onClick = [this, configurationPath]
        {
            // Bare commands: the core resets the key's part at once, with no press to follow.
            m_comms.CallInvokeCommandFor(configurationPath.Extend("ResetCommandIndex").GetPath());
            m_comms.CallInvokeCommandFor(configurationPath.Extend("ResetCustomName").GetPath());
            m_comms.CallInvokeCommandFor(configurationPath.Extend("ResetColour").GetPath());
        };
        addAndMakeVisible(*resetIcon);
    }

    m_resetAllCaption.setText("Reset All To Defaults: ", juce::dontSendNotification);
    m_resetAllCaption.setJustificationType(juce::Justification::centredRight);
    m_resetAllCaption.setFont(m_font);
    addAndMakeVisible(m_resetAllCaption);

    m_resetAllButton = std::make_unique<VantorOrvo::CommsTextButton>(
        &m_comms, m_pagePath.Extend("ResetDawCommandsToDefault"), "Reset", false, false, true);
    // With this hook the button passes its send action on instead of finishing the press itself.
    // The flag that comes with it isn't used.
    m_resetAllButton->m_pressReleaseConfirmation = [this](std::function<void()> sendAction, bool)
    { ConfirmResetAll(std::move(sendAction)); };
    addAndMakeVisible(*m_resetAllButton);
}

DawCommandSettingsPopup::~DawCommandSettingsPopup()
{
    // Members are destroyed in reverse order of declaration, so m_dropDownLook goes before the
    // drop-downs that use it. They have to let go of it here, as JUCE asserts when a look is
    // deleted while still in use.
    for (auto* dropDown : m_commandDropDowns)
        dropDown->setLookAndFeel(nullptr);
    for (auto* label : m_customLabels)
        label->removeListener(this);
}

void DawCommandSettingsPopup::ConfirmResetAll(std::function<void()> sendAction)
{
    // An empty std::function throws when called, so there is no point in asking the question
    // without an action.
    if (sendAction == nullptr)
        return;

    Vantor::MessageBoxes::Box box;
    box.icon = Vantor::MessageBoxes::Icon::Warning;
    box.title = "Reset ALL Commands";
    box.message = "Are you sure?";
    box.associatedComponent = this;

    // The answer may come after the popup (and the page) are gone: then nothing is sent.
    juce::Component::SafePointer<DawCommandSettingsPopup> self(this);
    m_messageBoxes.ShowOkCancel(box, "YES", "CANCEL",
                                [self, sendAction = std::move(sendAction)](bool ok)
                                {
                                    if (ok && self != nullptr)
                                        sendAction();
                                });
}

void DawCommandSettingsPopup::resized()
{
    m_commandHeader.setBounds(93, 0, 420, 46);
    m_labelHeader.setBounds(525, 0, 270, 46);
    m_colourHeader.setBounds(807, 0, 54, 46);

    for (int i = 0; i < kNumKeys; ++i)
    {
        // The columns have fixed x positions shared with the headers above: 93 for the command,
        // 525 for the label and 807 for the colour.
        const int y = kFirstRowY + kRowPitch * i;
        m_rowLabels[i]->setBounds(0, y, 93, kRowHeight);
        m_commandDropDowns[i]->setBounds(93, y, 420, kRowHeight);
        m_customLabels[i]->setBounds(525, y, 270, kRowHeight);
        m_colourButtons[i]->setBounds(807, y, 54, kRowHeight);
        m_resetIcons[i]->setBounds(880, y, 22, kRowHeight);
    }

    m_resetAllCaption.setBounds(485, 377, 200, kRowHeight);
    // The button's right edge, 695 + 100 = 795, lines up with that of the label column, 525 + 270.
    m_resetAllButton->setBounds(695, 377, 100, kRowHeight);

    if (!m_popoversAttached)
    {
        // resized() can run many times, but AttachPalette() must run once per button or
        // m_colourPopovers would gain eight more entries with each layout. The array holds plain
        // pointers and doesn't delete what they point to.
        for (auto* colourButton : m_colourButtons)
            m_colourPopovers.add(colourButton->AttachPalette(m_tooltipManager, this, 4, 28, 5));
        m_popoversAttached = true;
    }
}

void DawCommandSettingsPopup::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    // The editor is a child of the label, so these are label coordinates: it keeps the label's
    // size but sits 1 pixel left and 2 pixels up.
    editor.setBounds(-1, -2, label->getWidth(), label->getHeight());
    if (editor.getJustificationType() != label->getJustificationType())
    {
        editor.setJustification(label->getJustificationType());
        editor.repaint();
    }
}
