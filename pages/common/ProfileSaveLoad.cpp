/*
 * Lets the user load, save and reset a settings profile that the core holds, by sending paths and
 * commands and showing what the core reports. LOAD and SAVE AS go through buttonClicked to
 * ChooseFile, which sends the chosen path to a leaf below m_profilePath. SAVE and the name label
 * are bound to their own paths and bypass this class's handlers. Answers come back through
 * ProcessPayload, which moves the unsaved mark, shows or hides APPLY DEFAULTS, keeps the dialogs'
 * starting path and raises error boxes.
 */
#include "ProfileSaveLoad.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "TargetedPayload.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VmLeafNames.h"

#include "PropertyTypes.pb.h"

namespace
{
namespace Leaves = VantorOrvo::LeafNames;
namespace Messages = Vantor::ZelProperties;

const juce::String kProfileNameAndStatus{"ProfileNameAndStatus"};
const juce::String kUnsavedChangesText{"* Unsaved Changes"};
const juce::String kErrorTitle{"Profile Operation"};
const juce::String kProfilePattern{"*.xml"};
// The OutputValid value of "Clear" at which APPLY DEFAULTS is shown; every other value hides it.
constexpr int kValid = 2;
} // namespace

ProfileSaveLoad::ProfileSaveLoad(const VantorOrvoVmPath& profilePath, const juce::String& title,
                                 std::function<void()> resetCallback, CommsManager& commsManager,
                                 const VantorOrvoStyleManager& styles, Vantor::FileDialogs& fileDialogs,
                                 Vantor::MessageBoxes& messageBoxes)
    : PageOptionsSection(title, true, styles), m_profilePath(profilePath), m_commsManager(commsManager),
      m_fileDialogs(fileDialogs), m_messageBoxes(messageBoxes)
{
    m_profileNameLabel =
        std::make_unique<VantorOrvoLabel>(&m_commsManager, m_profilePath.Extend(kProfileNameAndStatus),
                                          juce::String(Leaves::StringDisplay), juce::String(), false, false);
    m_profileNameLabel->setBorderSize({0, 0, 0, 0});
    m_profileNameLabel->setLookAndFeel(&m_offLook);
    m_profileNameLabel->setJustificationType(juce::Justification::centred);
    m_profileNameLabel->setFont(styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f));
    m_profileNameLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF798086));
    m_profileNameLabel->setColour(juce::Label::backgroundColourId, juce::Colour(0xFF232A2F));
    m_profileNameLabel->setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    m_profileNameLabel->setVisible(true);
    // The bottom margin of 24 is the free row for the unsaved mark. With the name ending at y 18,
    // resized puts the mark from 19 to 30, inside that margin.
    AddComponentFlexItem(*m_profileNameLabel, kLabelRowHeight, {0.0f, 8.0f, 24.0f, 8.0f});
    UpdateRequiredHeight();

    // Not an item: it sits in the free row below the name.
    m_unsavedChangesLabel = std::make_unique<juce::Label>("UnsavedChanges", kUnsavedChangesText);
    m_unsavedChangesLabel->setBorderSize({0, 0, 0, 0});
    m_unsavedChangesLabel->setJustificationType(juce::Justification::centredTop);
    m_unsavedChangesLabel->setFont(styles.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(9.0f));
    m_unsavedChangesLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF6C8093));
    // Added without being shown: the mark stays hidden until a NeedToSave value of true arrives.
    addChildComponent(*m_unsavedChangesLabel);

    SetUpProfileButton(m_loadButton, "LOAD", -4.0f, 5.0f, false, true);

    // SAVE needs no file dialog, so it is bound straight to the profile's "Save" path and this
    // section is not added as its listener. It starts disabled, and no code in this class enables
    // it.
    m_saveButton = std::make_unique<VantorOrvo::CommsTextButton>(
        &m_commsManager, m_profilePath.Extend("Save"), "SAVE", true, false, true);
    m_saveButton->setEnabled(false);
    m_saveButton->setLookAndFeel(&m_offLook);
    m_saveButton->setVisible(true);
    AddComponentFlexItem(*m_saveButton, kButtonHeight, {-4.0f, 6.0f, 5.0f, 6.0f});
    UpdateRequiredHeight();

    SetUpProfileButton(m_saveAsButton, "SAVE AS", -4.0f, 2.0f, false, true);
    // Starts hidden, unlike the other buttons, until the core reports through OutputValid that the
    // profile can be cleared.
    SetUpProfileButton(m_applyDefaultsButton, "APPLY DEFAULTS", 6.0f, 2.0f, true, false);

    // The subscriptions come after the widgets because ProcessPayload uses m_unsavedChangesLabel
    // and m_applyDefaultsButton without a null check. Each returned id is kept to tell the packets
    // apart.
    m_defaultFileDialogPathId = m_commsManager.RegisterForNotifications(
        this, m_profilePath.Extend("DefaultFileDialogPath").Extend(Leaves::StringDisplay).GetPath());
    m_needToSaveId = m_commsManager.RegisterForNotifications(
        this, m_profilePath.Extend("NeedToSave").Extend(Leaves::BoolLedState).GetPath());
    m_errorFeedbackId = m_commsManager.RegisterForNotifications(
        this, m_profilePath.Extend("ErrorFeedback").Extend(Leaves::StringDisplay).GetPath());
    m_clearOutputValidId = m_commsManager.RegisterForNotifications(
        this, m_profilePath.Extend("Clear").Extend(Leaves::OutputValid).GetPath());

    m_resetCallback = std::move(resetCallback);
    setVisible(true);
}

ProfileSaveLoad::~ProfileSaveLoad()
{
    // SAVE is left out here because this section never registered as its listener.
    for (auto* button : {m_loadButton.get(), m_saveAsButton.get(), m_applyDefaultsButton.get()})
        button->removeListener(this);
    m_commsManager.UnregisterForNotifications(this);

    // The looks are members: the components must let go of them first.
    m_profileNameLabel->setLookAndFeel(nullptr);
    m_saveButton->setLookAndFeel(nullptr);
    for (auto* button : {m_loadButton.get(), m_saveAsButton.get(), m_applyDefaultsButton.get()})
        button->setLookAndFeel(nullptr);
}

void ProfileSaveLoad::SetUpProfileButton(std::unique_ptr<juce::TextButton>& slot, const juce::String& text,
                                         float topMargin, float bottomMargin, bool useOnLook, bool visible)
{
    slot = std::make_unique<juce::TextButton>(text, text);
    slot->setButtonText(text);
    slot->addListener(this);
    slot->setClickingTogglesState(false);
    slot->setLookAndFeel(useOnLook ? &m_onLook : &m_offLook);
    slot->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    slot->setVisible(visible);
    AddComponentFlexItem(*slot, kButtonHeight, {topMargin, 6.0f, bottomMargin, 6.0f});
    // The visibility was set before the button became an item, so the callback is run by hand with
    // the button's starting state.
    componentVisibilityChanged(*slot);
}

void ProfileSaveLoad::ResetDefaultsAction()
{
    m_commsManager.CallInvokeCommandFor(
        m_profilePath.Extend("Clear").Extend(Leaves::SendPressRelease).GetPath());
}

// Finds the leaf by its target id and ignores packets with other ids. A body that does not parse
// changes nothing, so the last good path, mark and button state stay in force.
void ProfileSaveLoad::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_defaultFileDialogPathId)
    {
        Messages::ZelProperty_String message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_defaultFileDialogPath = juce::String::fromUTF8(message.m_value().c_str());
    }
    else if (id == m_needToSaveId)
    {
        Messages::ZelProperty_Boolean message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_unsavedChangesLabel->setVisible(message.m_value());
    }
    else if (id == m_errorFeedbackId)
    {
        Messages::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Every text the core sends is a new failure, even the same text again.
        const auto text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_commsManager);
        // An empty text opens no box, so the core can clear the leaf without disturbing the user.
        if (text.isNotEmpty())
            m_messageBoxes.ShowMessage({Vantor::MessageBoxes::Icon::Warning, kErrorTitle, text, this}, "OK");
    }
    else if (id == m_clearOutputValidId)
    {
        Messages::ZelProperty_OutputValidity message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_applyDefaultsButton->setVisible(static_cast<int>(message.m_value()) == kValid);
    }
}

// Read anew each time a dialog opens, so a path that arrives while one is showing applies from the
// next one on. A relative path such as "Profiles/Live.xml", or no path yet, gives an empty File.
juce::File ProfileSaveLoad::DialogStartingPoint() const
{
    // Only a full path names a folder; anything else leaves the platform's default.
    if (juce::File::isAbsolutePath(m_defaultFileDialogPath))
        return juce::File(m_defaultFileDialogPath);
    return {};
}

void ProfileSaveLoad::ChooseFile(Vantor::FileDialogs::Mode mode, const juce::String& dialogTitle,
                                 const juce::String& leaf)
{
    // Worked out before the dialog opens and captured by value, so the callback does not depend on
    // this method's locals or on the leaf reference.
    const auto target = m_profilePath.Extend(leaf).Extend(Leaves::StringDisplay).GetPath();
    m_fileDialogs.Show(m_fileChooser, {mode, dialogTitle, DialogStartingPoint(), kProfilePattern},
                       [this, target](const juce::File& chosen)
                       {
                           // The path goes as the dialog gives it: the core checks the file.
                           const auto path = chosen.getFullPathName();
                           // An empty File has an empty path; sending nothing then leaves the
                           // core's profile untouched.
                           if (path.isNotEmpty())
                               m_commsManager.SendValueChangedMsg(target, path);
                       });
}

void ProfileSaveLoad::buttonClicked(juce::Button* button)
{
    if (button == m_loadButton.get())
        ChooseFile(Vantor::FileDialogs::Mode::open, "Load Settings...", "LoadNewPath");
    else if (button == m_saveAsButton.get())
        ChooseFile(Vantor::FileDialogs::Mode::save, "Save Settings...", "SaveAsPath");
    else if (button == m_applyDefaultsButton.get())
    {
        // A callback replaces the reset rather than preceding it: nothing is sent from here, so
        // the callback must call ResetDefaultsAction itself if the reset is to happen, for
        // instance after the user has answered a question.
        if (m_resetCallback)
            m_resetCallback();
        else
            ResetDefaultsAction();
    }
}

void ProfileSaveLoad::resized()
{
    // The base class places the items first, since the mark is positioned from the name label's
    // final bounds.
    PageOptionsSection::resized();
    // The constructor calls UpdateRequiredHeight before m_unsavedChangesLabel exists, so a resize
    // at that stage must find its way out here.
    if (m_profileNameLabel == nullptr || m_unsavedChangesLabel == nullptr)
        return;
    const auto name = m_profileNameLabel->getBounds();
    m_unsavedChangesLabel->setBounds(name.getX(), name.getBottom() + 1, name.getWidth(), 11);
}
