/*
 * Declares the settings column together with the sizes, enum and accessors that its page needs to
 * reach the controls. The constructor fills every owning pointer, so the accessors can dereference
 * without a check. The panel owns its controls, images and looks, but only borrows the tooltip
 * manager and the popover parent. The order of the members matters: looks come before the
 * components that use them, and the user menus before the buttons that report to them, because
 * destruction runs in reverse.
 */
#pragma once

#include "AIMContextMenuLookAndFeel.h"
#include "AIMDropDownLookAndFeel.h"
#include "AIMGUIConstants.h"
#include "AIMSettingsViewSection.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "DrawnSizeImages.h"
#include "HelpPopoverContent.h"
#include "PropertyTypes.pb.h"
#include "TooltipManager.h"
#include "VantorButtonWithLegend.h"
#include "VantorDropDownStringList.h"
#include "VantorEnumDropDown.h"
#include "VantorGuiRotary.h"
#include "VantorImageButton.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

namespace VantorOrvo
{
/* A forward declaration is enough because this header only takes the context by reference; the
   .cpp file includes the full type. */
struct PageContext;
}

using UserKeyAssignmentMenu =
    VantorEnumContextMenu<Vantor::ZelProperties::UserKeyAssignment,
                          Vantor::ZelProperties::ZelProperty_UserKeyAssignment,
                          Vantor::ZelProperties::ZelPropertyEnumArray_UserKeyAssignment>;
using OutputSourceDropDown =
    VantorEnumDropDown<Vantor::ZelProperties::OutputSource, Vantor::ZelProperties::ZelProperty_OutputSource,
                       Vantor::ZelProperties::ZelPropertyEnumArray_OutputSource>;
using UsbSendSourceDropDown =
    VantorEnumDropDown<Vantor::ZelProperties::UsbSendSource, Vantor::ZelProperties::ZelProperty_UsbSendSource,
                       Vantor::ZelProperties::ZelPropertyEnumArray_UsbSendSource>;

/** The settings column at the right edge of a mixer page, top to bottom: the logo,
    the VIEW toggles, on the larger model its name plate, the three user buttons
    with their assignment menus, the device drop-downs, on the larger model the
    front-panel meter buttons, a row with solo clear, device settings and
    contextual help, and the MONITORING section. Every control binds its own path
    below the page; the panel lays out, colours and attaches help. */
class AIMSettingsPanel : public VantorOrvo::ContentContainer
{
public:
    /* Sizes the help table, the stored texts and the anchor list, so it has to change with all
       three. */
    static constexpr int kHelpRowCount = 19;
    /* Used by both resized() and paint(), as is kButtonRowHeight, so the background stays aligned
       with the controls. */
    static constexpr int kMonitoringHeight = 275;
    static constexpr int kButtonRowHeight = 23;

    /** The six monitor switches, in creation order. */
    enum MonitorButton : int
    {
        Dim = 0,
        Cut,
        Mono,
        PhaseInvert,
        AltSpkEnable,
        Alt,
        /* The number of switches, used for array sizes and loops. It is not a valid argument for
           GetMonitorButton(). */
        MonitorButtonCount
    };

    /* The context is read only during construction, but the comms manager it names is handed on to
       the controls, and its popover parent is kept as a plain pointer. */
    AIMSettingsPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                     Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model);
    ~AIMSettingsPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /* Virtual, and called from resized() through AttachHelp() rather than from the constructor, so
       an override in a derived class is reached. The returned popover comes from the tooltip
       manager. */
    virtual Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                            const Vantor::HelpPopoverContent::HelpDetails& details,
                                            juce::Point<int> offset, int extraWidth,
                                            Vantor::Popover::Position position, bool flag);
    /* Gives a knob a popover for typing a value. The typed text goes to the core at the knob's
       display string path. */
    virtual Vantor::Popover* AddValuePopoverToRotary(juce::Component& parent, VantorGuiRotary& rotary,
                                                     const juce::String& allowedCharacters, int maxLength,
                                                     int width, Vantor::Popover::Position position,
                                                     bool flag);

    /** The settings button: its toggle state opens and closes the device settings popup. */
    juce::Button& GetSettingsButton() noexcept { return *m_settingsButton; }
    /** SOLO CLEAR, inside a holder that the page disables in I/O mode, so the
        button's own validity and the I/O mode both hold whatever order they come in. */
    juce::Button& GetSoloClearButton() noexcept { return *m_soloClearButton; }
    juce::Component& GetSoloClearHolder() noexcept { return m_soloClearHolder; }
    juce::Button& GetHelpButton() noexcept { return *m_helpButton; }
    AIMSettingsViewSection& GetViewSection() noexcept { return *m_viewSection; }
    /* The index must be 0 to 2, here and in GetUserMenu(); it is not checked. */
    VantorButtonWithLegend& GetUserButton(int index) noexcept { return *m_userButtons[(size_t)index]; }
    UserKeyAssignmentMenu& GetUserMenu(int index) noexcept { return *m_userMenus[(size_t)index]; }
    VantorDropDownStringList& GetSampleRateDropDown() noexcept { return *m_sampleRate; }
    VantorDropDownStringList& GetClockSourceDropDown() noexcept { return *m_clockSource; }
    OutputSourceDropDown& GetLoopbackDropDown() noexcept { return *m_loopback; }
    UsbSendSourceDropDown& GetUsbSendDropDown() noexcept { return *m_usbSend; }
    VantorOrvo::CommsImageButton& GetMeterInButton() noexcept { return *m_meterIn; }
    VantorOrvo::CommsImageButton& GetMeterOutButton() noexcept { return *m_meterOut; }
    VantorOrvo::CommsImageButton& GetMonitorButton(MonitorButton which) noexcept
    {
        return *m_monitorButtons[(size_t)which];
    }
    VantorGuiRotary& GetDimLevel() noexcept { return *m_dimLevel; }
    VantorGuiRotary& GetAltSpkTrim() noexcept { return *m_altSpkTrim; }
    const juce::ImageComponent& GetLogo() const noexcept { return m_logo; }
    /* True when the logo component shares its pixel data with the stacked image. This holds from
       construction until a resize leaves fewer than 113 pixels for the logo. */
    bool IsShowingStackedLogo() const { return m_logo.getImage() == m_logoStacked; }
    const juce::ImageComponent& GetModelPlate() const noexcept { return m_modelPlate; }
    const juce::ImageComponent& GetPanelMetersBackground() const noexcept { return m_panelMetersBackground; }
    const juce::ImageComponent& GetControlBackground() const noexcept { return m_controlBackground; }
    const juce::ImageComponent& GetUserBackground() const noexcept { return m_userBackground; }
    const juce::ImageComponent& GetMonitoringBackground() const noexcept { return m_monitoringBackground; }
    int GetTopAreaHeight() const noexcept { return m_topAreaHeight; }
    bool IsHelpAttached() const noexcept { return m_helpAttached; }
    /* Returns the text as stored, with any placeholder in angle brackets still in it. The row must
       be below kHelpRowCount. */
    const Vantor::HelpPopoverContent::HelpDetails& GetHelpText(int row) const
    {
        return m_helpTexts[(size_t)row];
    }

private:
    /* Safe to call repeatedly: it does nothing until the panel is inside m_root, and nothing again
       once help is attached. */
    void AttachHelp();

    /* Declared ahead of the menus and drop-downs so that it is destroyed after them; their
       separator callbacks refer to these looks. */
    AIMDropDownLookAndFeel m_dropDownLookA;
    AIMDropDownLookAndFeel m_dropDownLookB;
    AIMContextMenuLookAndFeel m_menuLook;
    Vantor::TooltipManager& m_tooltipManager;
    /* Not owned and may be null, in which case no help or value popovers are attached. */
    juce::Component* m_root;
    juce::Image m_logoStacked, m_logoLine;
    Vantor::DrawnSizeImageComponent m_logo;
    /* The drawn size of each logo, independent of the pixel size of its image. The height of 113
       is also the limit at which resized() switches between the two. */
    const juce::Rectangle<int> m_logoStackedSize{0, 0, 87, 113};
    const juce::Rectangle<int> m_logoLineSize{0, 0, 93, 22};
    std::unique_ptr<AIMSettingsViewSection> m_viewSection;
    juce::Image m_modelPlateImage;
    Vantor::DrawnSizeImageComponent m_modelPlate;
    Vantor::DrawnSizeImageComponent m_userBackground;
    /* Must stay before m_userButtons: each button holds a raw listener pointer to its menu, so the
       buttons have to go first. */
    std::array<std::unique_ptr<UserKeyAssignmentMenu>, 3> m_userMenus;
    std::array<std::unique_ptr<VantorButtonWithLegend>, 3> m_userButtons;
    /* Kept as a member because resized() takes the height of the CONTROL section from it, at half
       the pixel height. */
    juce::Image m_controlImage;
    Vantor::DrawnSizeImageComponent m_controlBackground;
    std::unique_ptr<VantorDropDownStringList> m_sampleRate;
    std::unique_ptr<VantorDropDownStringList> m_clockSource;
    std::unique_ptr<OutputSourceDropDown> m_loopback;
    std::unique_ptr<UsbSendSourceDropDown> m_usbSend;
    juce::Image m_panelMetersImage;
    Vantor::DrawnSizeImageComponent m_panelMetersBackground;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_meterIn;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_meterOut;
    std::unique_ptr<VantorImageButton> m_helpButton;
    /* A separate parent for the solo clear key, so that disabling it leaves the key's own enabled
       state alone. */
    VantorOrvo::ContentContainer m_soloClearHolder;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_soloClearButton;
    std::unique_ptr<VantorImageButton> m_settingsButton;
    Vantor::DrawnSizeImageComponent m_monitoringBackground;
    std::array<std::unique_ptr<VantorOrvo::CommsImageButton>, MonitorButtonCount> m_monitorButtons;
    std::unique_ptr<VantorGuiRotary> m_dimLevel;
    std::unique_ptr<VantorGuiRotary> m_altSpkTrim;
    /* Drawn sizes, half the pixel size of one frame. The constructor computes them once and
       resized() only reads them. */
    juce::Point<int> m_monitorButtonSize, m_userButtonSize, m_rotarySize;
    /* Written by resized() and read by paint(), which fills this many pixels from the top. */
    int m_topAreaHeight = 0;
    const int m_dropDownWidth = 84;
    juce::String m_interfaceTitle;
    AIMGUIConstants::AudioInterfaceType m_model;
    /* Set once and never cleared, so moving the panel to another parent does not attach help
       again. */
    bool m_helpAttached = false;
    std::array<Vantor::HelpPopoverContent::HelpDetails, kHelpRowCount> m_helpTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMSettingsPanel)
};
