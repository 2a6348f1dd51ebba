#pragma once

#include "DrawableButton.h"
#include "PageOptionsPanel.h"
#include "PageOptionsSection.h"
#include "ProfileSaveLoad.h"
#include "SolidButtonLookAndFeel.h"
#include "TooltipManager.h"
#include "VantorPopupManager.h"

#include <memory>

/** The options side panel of both interface mixer pages: PROFILE (whose defaults
    are applied only after a confirmation in a popup of its own), DEVICE (the
    button that opens the device settings popup, and the I/O-mode switch) and
    MOUSE WHEEL (whether the wheel scrolls the mixer or the controls). */
class AIMOptionsPanel : public PageOptionsPanel, public VantorPopupManager
{
public:
    AIMOptionsPanel(const VantorOrvoVmPath& pagePath, const juce::String& title,
                    const VantorOrvo::PageContext& context);
    ~AIMOptionsPanel() override;

    void resized() override;
    void AddHelp() override;
    void OnSectionRequiredHeightChange() override;

    /** The DEVICE section's settings button; the page view ties its toggle state to the popup. */
    VantorOrvo::DrawableButton& GetSettingsButton() noexcept { return *m_settingsButton; }
    VantorOrvo::CommsTextButton& GetIOModeButton() noexcept { return *m_ioModeButton; }
    VantorOrvo::CommsTextButton& GetScrollMixerButton() noexcept { return *m_scrollMixerButton; }
    VantorOrvo::CommsTextButton& GetScrollControlsButton() noexcept { return *m_scrollControlsButton; }
    ProfileSaveLoad* GetProfileSection() const noexcept { return m_profileSection.get(); }
    VantorPopupWithContent& GetRevertPopup() noexcept { return *m_revertPopup; }
    juce::Label& GetRevertQuestion() noexcept { return m_revertQuestion; }
    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltipManager; }

private:
    void InitialiseDefaultsPopup();
    void UpdateFlexItems();

    juce::Font m_buttonFont;
    Vantor::TooltipManager m_tooltipManager;
    SolidButtonLookAndFeel m_settingsButtonLook{false, true};
    juce::String m_panelTitle;
    std::unique_ptr<juce::Component> m_revertContent;
    juce::Label m_revertQuestion;
    juce::Label m_revertWarning;
    std::unique_ptr<VantorPopupWithContent> m_revertPopup;
    std::unique_ptr<ProfileSaveLoad> m_profileSection;
    std::unique_ptr<PageOptionsSection> m_deviceSection;
    std::unique_ptr<VantorOrvo::DrawableButton> m_settingsButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_ioModeButton;
    std::unique_ptr<PageOptionsSection> m_wheelSection;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_scrollMixerButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_scrollControlsButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMOptionsPanel)
};
