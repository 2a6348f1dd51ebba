#pragma once

#include "AIMDropDownLookAndFeel.h"
#include "AIMGUIConstants.h"
#include "AIMGroupLabelLookAndFeel.h"
#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "MessageBoxes.h"
#include "OptionButtonLookAndFeel.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "VantorEnumDropDown.h"
#include "VantorImageComp.h"
#include "VantorOrvoVmPath.h"
#include "VantorTextSlider.h"
#include "VantorTextSliderLookAndFeel.h"

#include <map>
#include <memory>

class CommsManager;
namespace VantorOrvo
{
struct PageContext;
}

/** The content of a mixer page's device settings window: headphone and line output
    modes with gain modes, meter peak hold, output operating levels, mono-sum
    compensation, the S/PDIF medium, on the larger model the front-panel key
    assignments, the insert sends, and which outputs the monitor controls govern
    (taking them off the main output asks first). Laid out in columns of 280
    pixels; sections the core reports unavailable take no room. */
class AIMSettingsPopup : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    using GainModeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::HeadphoneGainMode,
                           Vantor::ZelProperties::ZelProperty_HeadphoneGainMode,
                           Vantor::ZelProperties::ZelPropertyEnumArray_HeadphoneGainMode>;
    using MediumDropDown = VantorEnumDropDown<Vantor::ZelProperties::DigitalIOMedium,
                                              Vantor::ZelProperties::ZelProperty_DigitalIOMedium,
                                              Vantor::ZelProperties::ZelPropertyEnumArray_DigitalIOMedium>;
    using LevelDropDown = VantorEnumDropDown<Vantor::ZelProperties::OperatingLevel,
                                             Vantor::ZelProperties::ZelProperty_OperatingLevel,
                                             Vantor::ZelProperties::ZelPropertyEnumArray_OperatingLevel>;
    using KeyDropDown = VantorEnumDropDown<Vantor::ZelProperties::UserKeyAssignment,
                                           Vantor::ZelProperties::ZelProperty_UserKeyAssignment,
                                           Vantor::ZelProperties::ZelPropertyEnumArray_UserKeyAssignment>;

    static constexpr int kColumnWidth = 280;
    static constexpr int kColumnGap = 40;
    static constexpr int kMaxMonitorOutputs = 11;

    AIMSettingsPopup(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                     AIMGUIConstants::AudioInterfaceType model);
    ~AIMSettingsPopup() override;

    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The popup's height in a frame of `height`: that height, or more where the column
        that ends with the monitor outputs needs it to keep each row at its full height. */
    int HeightFor(int height) const;

    /** A bound option button below the settings path: check box or radio look, grey
        (instead of hidden) while invalid, lit while the switch is off when inverted.
        It answers the mouse only over its text. */
    std::unique_ptr<VantorOrvo::CommsTextButton> CreateTextButton(const juce::String& leaf,
                                                                  const juce::String& text, bool checkBox,
                                                                  bool greyWhenInvalid, bool invertLed);

    VantorOrvo::CommsTextButton& GetHeadphonesModeButton(int hp) { return *m_hpStereoButtons[(size_t)hp]; }
    VantorOrvo::CommsTextButton& GetLineModeButton(int hp) { return *m_hpMonoButtons[(size_t)hp]; }
    VantorOrvo::CommsTextButton& GetUnbalancedButton(int hp) { return *m_unbalancedButtons[(size_t)hp]; }
    GainModeDropDown& GetGainModeDropDown(int hp) { return *m_gainModes[(size_t)hp]; }
    VantorOrvo::ContentContainer& GetMonoContainer(int hp) { return m_monoContainers[(size_t)hp]; }
    VantorOrvo::ContentContainer& GetStereoContainer(int hp) { return m_stereoContainers[(size_t)hp]; }
    VantorOrvo::CommsTextButton& GetPeakHoldButton(int index) { return *m_peakHoldButtons[(size_t)index]; }
    VantorTextSlider& GetMonoSumSlider() { return *m_monoSum; }
    VantorOrvo::ContentContainer& GetSpdifContainer() { return m_spdifContainer; }
    VantorOrvo::ContentContainer& GetOperatingLevelContainer() { return m_levelContainer; }
    VantorOrvo::ContentContainer& GetInsertsContainer() { return m_insertsContainer; }
    juce::Label& GetMonoSumHeading() { return m_monoSumHeading; }
    juce::Label& GetSpdifHeading() { return m_spdifHeading; }
    juce::Label& GetMonitorHeading() { return m_monitorHeading; }
    juce::Label& GetMonitorNote() { return m_monitorNote; }
    const juce::OwnedArray<VantorOrvo::CommsTextButton>& GetMonitorButtons() const
    {
        return m_monitorButtons;
    }
    const juce::OwnedArray<KeyDropDown>& GetKeyDropDowns() const { return m_keyDropDowns; }
    const juce::OwnedArray<juce::Label>& GetKeyLabels() const { return m_keyLabels; }
    const VantorOrvoVmPath& GetSettingsPath() const noexcept { return m_settingsPath; }

private:
    /** The mixer drop-down look, with a closed box's text kept as far from its arrow as
        from the box's left edge: a last letter against the arrow reads as part of it. */
    class DropDownLook : public AIMDropDownLookAndFeel
    {
    public:
        juce::BorderSize<int> getLabelBorderSize(juce::Label& label) override;
    };

    juce::Label& Heading(juce::Label& label, const juce::String& text, juce::Component& parent);
    juce::Label& Plain(juce::Label& label, const juce::String& text, juce::Component& parent);
    void Customise(VantorDropDownListBase& dropDown, juce::Component& parent);
    void ShowHeadphoneMode(int hp, bool stereo);
    void ConfirmMonitorControl(std::function<void()> send, bool shownOn);
    void LayOutHeadphone(int hp, juce::Rectangle<int> block);
    void LayOutMonitorControl(juce::Rectangle<int> block);
    /** The warning's height in a column of `width`: one row, or two lines where it wraps. */
    int MonitorNoteHeight(int width) const;
    void LayOutFrontPanel(juce::Rectangle<int> block);

    AIMGUIConstants::AudioInterfaceType m_model;
    CommsManager& m_commsManager;
    Vantor::MessageBoxes& m_messageBoxes;
    OptionButtonLookAndFeel m_checkBoxLook{true, 14, 12.0f, 1};
    OptionButtonLookAndFeel m_radioLook{false, 14, 12.0f, 1};
    DropDownLook m_dropDownLook;
    AIMGroupLabelLookAndFeel m_headingLook;
    VantorTextSliderLookAndFeel m_sliderLook;
    juce::int64 m_hpStereoIds[2] = {0, 0};
    juce::int64 m_spdifValidId = 0;
    juce::int64 m_levelValidId = 0;
    juce::int64 m_insertsValidId = 0;
    juce::Font m_labelFont;
    juce::Font m_keyFont;
    VantorOrvoVmPath m_pagePath;
    VantorOrvoVmPath m_settingsPath;
    bool m_hpStereo[2] = {true, true};

    juce::Label m_hpHeadings[2];
    VantorOrvo::ContentContainer m_monoContainers[2];
    VantorOrvo::ContentContainer m_stereoContainers[2];
    std::unique_ptr<VantorOrvo::CommsTextButton> m_hpMonoButtons[2];
    std::unique_ptr<VantorOrvo::CommsTextButton> m_hpStereoButtons[2];
    std::unique_ptr<VantorOrvo::CommsTextButton> m_unbalancedButtons[2];
    std::unique_ptr<GainModeDropDown> m_gainModes[2];

    juce::Label m_peakHoldHeading;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_peakHoldButtons[3];

    juce::Label m_monoSumHeading, m_monoSumLabel;
    std::unique_ptr<VantorTextSlider> m_monoSum;

    VantorOrvo::ContentContainer m_spdifContainer;
    juce::Label m_spdifHeading, m_spdifNote;
    std::unique_ptr<MediumDropDown> m_spdifMedium;

    VantorOrvo::ContentContainer m_levelContainer;
    juce::Label m_levelHeading, m_levelLabels[2];
    std::unique_ptr<LevelDropDown> m_levels[2];

    juce::Label m_frontPanelHeading;
    std::map<int, juce::String> m_frontPanelKeys;
    juce::OwnedArray<VantorImageComp> m_keyImages;
    juce::OwnedArray<juce::Label> m_keyLabels;
    juce::OwnedArray<KeyDropDown> m_keyDropDowns;
    juce::Rectangle<int> m_frontPanelImageBounds;
    /** As wide as the longest key name needs, and no narrower than the row's 30. */
    int m_keyLabelWidth = 30;

    VantorOrvo::ContentContainer m_insertsContainer;
    juce::Label m_insertsHeading;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_insertButtons[2];

    juce::Label m_monitorHeading, m_monitorNote;
    juce::StringArray m_monitorOutputs;
    juce::OwnedArray<VantorOrvo::CommsTextButton> m_monitorButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMSettingsPopup)
};
