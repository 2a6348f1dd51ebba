#pragma once

#include "CommsTextButton.h"
#include "LedColourIndicator.h"
#include "PageContext.h"
#include "PageOptionsPanel.h"
#include "PageOptionsSection.h"
#include "ProfileSaveLoad.h"
#include "VantorPopupManager.h"
#include "VantorPopupWithContent.h"

#include <memory>

/** The options panel of a fader surface's layer configuration page: the surface's profile, the
    MIDI CC profile (whose defaults are applied only after the user confirms, since they revert
    both surfaces) and, while the core offers it, the HUI extensions section with the button that
    restarts the DAW scripting connection and an LED showing that connection's state. */
class LayerConfigOptionsPanel : public PageOptionsPanel,
                                public VantorPopupManager,
                                public juce::ComponentListener
{
public:
    /** The panel's controls reach the core, the dialogs and the boxes through `context`. */
    LayerConfigOptionsPanel(const VantorOrvoVmPath& pagePath, const juce::String& title,
                            const VantorOrvo::PageContext& context);
    ~LayerConfigOptionsPanel() override;

    void resized() override;
    void valueChanged(juce::Value& value) override;
    void OnSectionRequiredHeightChange() override;
    void componentVisibilityChanged(juce::Component& component) override;

    /** The text the restart button shows for an LED colour value. */
    static juce::String RestartButtonTextFor(int ledColour);
    /** The LED's colour for an LED colour value and the colour it maps to. */
    static juce::Colour LedColourFor(Vantor::ZelProperties::LedColourType ledColour, juce::Colour mapped);

    ProfileSaveLoad* GetProfileSection() const noexcept { return m_profileSection.get(); }
    ProfileSaveLoad* GetMidiCcProfileSection() const noexcept { return m_midiCcProfileSection.get(); }
    PageOptionsSection* GetHuiSection() const noexcept { return m_huiSection.get(); }
    VantorOrvo::CommsTextButton* GetRestartButton() const noexcept { return m_restartButton.get(); }
    VantorOrvo::LedColourIndicator* GetRestartLed() const noexcept { return m_restartLed.get(); }
    VantorPopupWithContent* GetConfirmationPopup() const noexcept { return m_confirmationPopup.get(); }

private:
    void InitialisePopup();
    void UpdateFlexItems();
    /** Places the popups in the content zone above the panel once it has a page with a size. */
    void PlacePopups();

    std::unique_ptr<juce::Component> m_confirmationContent;
    juce::Label m_questionLabel;
    juce::Label m_noteLabel;
    std::unique_ptr<VantorPopupWithContent> m_confirmationPopup;
    std::unique_ptr<ProfileSaveLoad> m_profileSection;
    std::unique_ptr<ProfileSaveLoad> m_midiCcProfileSection;
    std::unique_ptr<PageOptionsSection> m_huiSection;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_restartButton;
    std::unique_ptr<VantorOrvo::LedColourIndicator> m_restartLed;
    juce::Value m_ledColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigOptionsPanel)
};
