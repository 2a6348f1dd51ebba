#pragma once

#include "CommsTextButton.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "PacketListener.h"
#include "PageOptionsSection.h"
#include "SolidButtonLookAndFeel.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The profile section of an options panel: the name and state of the current
    settings profile, a mark for unsaved changes, and LOAD, SAVE, SAVE AS and
    APPLY DEFAULTS. The client never opens a profile: it lets the user pick a
    file and sends the chosen path to the core, which loads or writes it and
    reports back through the section's leaves (the name, the unsaved state and,
    on failure, an error text shown in a message box). */
class ProfileSaveLoad : public PageOptionsSection, public PacketListener, public juce::Button::Listener
{
public:
    /** Height of the name label's row. */
    static constexpr int kLabelRowHeight = 18;
    static constexpr int kButtonHeight = 26;

    /** Built by `PageOptionsPanel::AddProfileSection` on `profilePath`. Subscribes
        its own leaves at once; `resetCallback` (which may be empty) is what
        APPLY DEFAULTS asks for instead of resetting at once. */
    ProfileSaveLoad(const VantorOrvoVmPath& profilePath, const juce::String& title,
                    std::function<void()> resetCallback, CommsManager& commsManager,
                    const VantorOrvoStyleManager& styles, Vantor::FileDialogs& fileDialogs,
                    Vantor::MessageBoxes& messageBoxes);
    ~ProfileSaveLoad() override;

    /** Asks the core to give the profile its defaults ("Clear.SendPressRelease"). */
    void ResetDefaultsAction();

    void ProcessPayload(const TargetedPayload& payload) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;

    const VantorOrvoVmPath& GetProfilePath() const noexcept { return m_profilePath; }
    const juce::String& GetDefaultFileDialogPath() const noexcept { return m_defaultFileDialogPath; }
    VantorOrvoLabel& GetProfileNameLabel() noexcept { return *m_profileNameLabel; }
    juce::Label& GetUnsavedChangesLabel() noexcept { return *m_unsavedChangesLabel; }
    VantorOrvo::CommsTextButton& GetSaveButton() noexcept { return *m_saveButton; }
    juce::TextButton& GetLoadButton() noexcept { return *m_loadButton; }
    juce::TextButton& GetSaveAsButton() noexcept { return *m_saveAsButton; }
    juce::TextButton& GetApplyDefaultsButton() noexcept { return *m_applyDefaultsButton; }

private:
    void SetUpProfileButton(std::unique_ptr<juce::TextButton>& slot, const juce::String& text,
                            float topMargin, float bottomMargin, bool useOnLook, bool visible);
    /** Where the dialogs start: the folder the core last named, if it is an absolute path. */
    juce::File DialogStartingPoint() const;
    void ChooseFile(Vantor::FileDialogs::Mode mode, const juce::String& dialogTitle,
                    const juce::String& leaf);

    SolidButtonLookAndFeel m_offLook{false, true};
    SolidButtonLookAndFeel m_onLook{true, true};
    VantorOrvoVmPath m_profilePath;
    CommsManager& m_commsManager;
    Vantor::FileDialogs& m_fileDialogs;
    Vantor::MessageBoxes& m_messageBoxes;

    juce::int64 m_defaultFileDialogPathId = 0;
    juce::int64 m_needToSaveId = 0;
    juce::int64 m_errorFeedbackId = 0;
    juce::int64 m_clearOutputValidId = 0;

    juce::String m_defaultFileDialogPath;
    std::unique_ptr<Vantor::FileDialogs::Session> m_fileChooser;

    std::unique_ptr<VantorOrvoLabel> m_profileNameLabel;
    std::unique_ptr<juce::Label> m_unsavedChangesLabel;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_saveButton;
    std::unique_ptr<juce::TextButton> m_loadButton;
    std::unique_ptr<juce::TextButton> m_saveAsButton;
    std::unique_ptr<juce::TextButton> m_applyDefaultsButton;

    std::function<void()> m_resetCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProfileSaveLoad)
};
