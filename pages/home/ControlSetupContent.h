#pragma once

#include "CommsDrawableButton.h"
#include "ContentContainer.h"
#include "DeckSettingsLookAndFeel.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "PropertyTypes.pb.h"
#include "VantorBoolDropDown.h"
#include "VantorCommsNumericLabel.h"
#include "VantorEnumDropDown.h"
#include "VantorOrvoVmPath.h"
#include "VarnixDropDownLookAndFeel.h"

#include <functional>
#include <memory>

/** The control setup page: the settings of the user's whole control-surface
    setup rather than of one device, in three sections stacked top to bottom:
    the DAW type of each of the three DAW layers, the DAWs that the transports
    are linked to, and the controller settings (sleep timeout, timecode display,
    button target page, brightness, SEL key colours, solo and cut backlight).

    Every setting is a bound control; the page only builds and lays them out,
    paints the background and the section rules, and lets the sleep-timeout
    number be edited only while the sleep-timeout toggle is on. */
class ControlSetupContent : public PageContentContainer, public juce::Value::Listener
{
public:
    using DawTypeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::DawType, Vantor::ZelProperties::ZelProperty_DawType,
                           Vantor::ZelProperties::ZelPropertyEnumArray_DawType>;
    using DawInstanceDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::ConfiguredDawInstance,
                           Vantor::ZelProperties::ZelProperty_ConfiguredDawInstance,
                           Vantor::ZelProperties::ZelPropertyEnumArray_ConfiguredDawInstance>;
    using BrightnessDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::GlobalBrightnessType,
                           Vantor::ZelProperties::ZelProperty_GlobalBrightnessType,
                           Vantor::ZelProperties::ZelPropertyEnumArray_GlobalBrightnessType>;
    using DisplayModeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::TileObjectDisplayMode,
                           Vantor::ZelProperties::ZelProperty_TileObjectDisplayMode,
                           Vantor::ZelProperties::ZelPropertyEnumArray_TileObjectDisplayMode>;
    using ButtonTargetDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::VantorOrvoButtonGuiPageOption,
                           Vantor::ZelProperties::ZelProperty_VantorOrvoButtonGuiPageOption,
                           Vantor::ZelProperties::ZelPropertyEnumArray_VantorOrvoButtonGuiPageOption>;
    using MinutesLabel = VantorCommsNumericLabel<int, Vantor::ZelProperties::ZelProperty_Double>;

    /** The home page's node, below which the core keeps the sleep-timeout pair. */
    static constexpr const char* kHomePagePath = "DataRoot.HomePage";

    /** Builds the page on `pagePath`; its controls reach the core through the context's comms manager. */
    ControlSetupContent(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context);
    ~ControlSetupContent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value& value) override;

    /** Whole minutes of a millisecond count, the nearest (a tie to the even
        neighbour); a count beyond the range of an int gives the nearer limit,
        one that is not a number 0. */
    static int MillisecondsToMinutes(double milliseconds);
    /** Milliseconds of a number of minutes, computed in 64 bits so that no int can overflow it. */
    static double MinutesToMilliseconds(int minutes);

    //==============================================================================
    const juce::Label& GetDawMidiTitle() const noexcept { return m_dawMidiTitle; }
    const juce::Label& GetTransportTitle() const noexcept { return m_transportTitle; }
    const juce::Label& GetControllerTitle() const noexcept { return m_controllerTitle; }
    const juce::OwnedArray<juce::Label>& GetDawLabels() const noexcept { return m_dawLabels; }
    const juce::OwnedArray<juce::Label>& GetDawPortLabels() const noexcept { return m_dawPortLabels; }
    const juce::OwnedArray<DawTypeDropDown>& GetDawTypeDropDowns() const noexcept
    {
        return m_dawTypeDropDowns;
    }
    DawInstanceDropDown& GetPluginMixerTransportDropDown() const noexcept
    {
        return *m_pluginMixerTransportDropDown;
    }
    DawInstanceDropDown& GetMidiCcTransportDropDown() const noexcept { return *m_midiCcTransportDropDown; }
    BrightnessDropDown& GetBrightnessDropDown() const noexcept { return *m_brightnessDropDown; }
    const VantorOrvo::ContentContainer& GetSleepTimeoutContainer() const noexcept
    {
        return m_sleepTimeoutContainer;
    }
    VantorOrvo::CommsDrawableButton& GetSleepTimeoutToggle() const noexcept { return *m_sleepTimeoutToggle; }
    MinutesLabel& GetSleepTimeoutLabel() const noexcept { return *m_sleepTimeoutLabel; }
    DisplayModeDropDown& GetTimecodeDropDown() const noexcept { return *m_timecodeDropDown; }
    VantorBoolDropDown& GetSelKeysDropDown() const noexcept { return *m_selKeysDropDown; }
    ButtonTargetDropDown& GetButtonTargetDropDown() const noexcept { return *m_buttonTargetDropDown; }
    VantorBoolDropDown& GetSoloCutDropDown() const noexcept { return *m_soloCutDropDown; }

private:
    juce::Label& AddCaption(juce::Label& caption, const juce::String& text);
    void AddSleepTimeout(const VantorOrvoVmPath& homePath, CommsManager* comms);
    void SetUpDropDown(juce::ComboBox& dropDown);

    juce::LookAndFeel_V4 m_labelLookAndFeel;
    DeckSettingsLookAndFeel m_settingsLookAndFeel;
    VarnixDropDownLookAndFeel m_dropDownLookAndFeel;
    juce::Font m_font;

    juce::Label m_dawMidiTitle, m_transportTitle, m_controllerTitle;
    juce::OwnedArray<juce::Label> m_dawLabels;
    juce::OwnedArray<juce::Label> m_dawPortLabels;
    juce::OwnedArray<DawTypeDropDown> m_dawTypeDropDowns;

    juce::Label m_pluginMixerTransportCaption;
    std::unique_ptr<DawInstanceDropDown> m_pluginMixerTransportDropDown;
    juce::Label m_midiCcTransportCaption;
    std::unique_ptr<DawInstanceDropDown> m_midiCcTransportDropDown;
    juce::Label m_brightnessCaption;
    std::unique_ptr<BrightnessDropDown> m_brightnessDropDown;
    juce::Label m_sleepTimeoutCaption;
    VantorOrvo::ContentContainer m_sleepTimeoutContainer;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_sleepTimeoutToggle;
    std::unique_ptr<MinutesLabel> m_sleepTimeoutLabel;
    juce::Label m_timecodeCaption;
    std::unique_ptr<DisplayModeDropDown> m_timecodeDropDown;
    juce::Label m_selKeysCaption;
    std::unique_ptr<VantorBoolDropDown> m_selKeysDropDown;
    juce::Label m_buttonTargetCaption;
    std::unique_ptr<ButtonTargetDropDown> m_buttonTargetDropDown;
    juce::Label m_soloCutCaption;
    std::unique_ptr<VantorBoolDropDown> m_soloCutDropDown;

    int m_ruleThickness = 2;
    int m_columnWidth = 178;
    int m_columnGap = 22;
    int m_titleWidth = 200;
    int m_sectionHeight = 200;
    int m_rowPadding = 3;

    std::function<int(const juce::String&)> m_stringToIntFn;
    std::function<int(Vantor::ZelProperties::ZelProperty_Double*)> m_zelMilisecondsToMinutesFn;
    std::function<Vantor::ZelProperties::ZelProperty_Double*(int)> m_minutesToMilisecondsFn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ControlSetupContent)
};
