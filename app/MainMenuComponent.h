#pragma once

#include "ConnectionEventListener.h"
#include "ContentContainer.h"
#include "ContentIdHelpers.h"
#include "EnumValue.h"
#include "HelpPopoverContent.h"
#include "MenuItem.h"
#include "PacketListener.h"
#include "TooltipManager.h"
#include "VantorImageButton.h"
#include "VantorOrvoVmPath.h"

#include <map>
#include <memory>

class VantorOrvoCommsManager;

/** The page menu: the narrow column at the left edge of the main window, with
    the options-panel toggle at the top and one button per page below it. The
    device pages' buttons show only while the core reports such a device; all
    but the home button exist only while the connection is authorised. */
class MainMenuComponent : public VantorOrvo::ContentContainer,
                          public ConnectionEventListener,
                          public PacketListener,
                          public juce::Value::Listener
{
public:
    static constexpr int kItemHeight = 56;

    MainMenuComponent(const VantorOrvoVmPath& basePath,
                      Vantor::EnumValue<ContentIdHelpers::PageId>& pageValue,
                      VantorOrvoCommsManager& commsManager);
    ~MainMenuComponent() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void valueChanged(juce::Value& value) override;
    void OnConnectionAuthorised() override;
    void OnConnectionLost() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Stores a device page's availability; true when it is new or changed. */
    bool StoreOrUpdatePageAvailability(ContentIdHelpers::PageId page, bool available);
    /** Shows the buttons the availability allows and lays the column out again. */
    void UpdateMenuItemVisibilitiesAndResize();
    /** Deletes every button, the home button too. */
    void ClearMenu();
    void AddHomeMenuItem();

    VantorImageButton* GetOptionsToggle() const noexcept { return m_optionsToggle.get(); }
    const juce::OwnedArray<MenuItem>& GetItems() const noexcept { return m_items; }
    MenuItem* FindItem(ContentIdHelpers::PageId page) const;
    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltipManager; }
    const std::map<ContentIdHelpers::PageId, Vantor::HelpPopoverContent::HelpDetails>&
    GetHelpDetails() const noexcept
    {
        return m_helpDetails;
    }

private:
    void AddItem(ContentIdHelpers::PageId page, const juce::String& iconName);
    const juce::Drawable& IconFor(const juce::String& iconName) const;

    void HideAllPopovers();
    /** Gives every button with help details a help popover in the menu's parent. */
    void AddHelpPopovers();

    // Declared first so that it goes last: its popovers borrow the buttons as anchors,
    // and ClearMenu deletes the popovers before the buttons.
    Vantor::TooltipManager m_tooltipManager;
    VantorOrvoCommsManager& m_comms;
    VantorOrvoVmPath m_homePagePath;
    juce::int64 m_numTalonDevicesId = 0;
    juce::int64 m_numSpireDevicesId = 0;
    juce::int64 m_isBrisaConnectedId = 0;
    juce::int64 m_isMistralConnectedId = 0;
    juce::Font m_itemFont;
    std::map<ContentIdHelpers::PageId, bool> m_pageAvailability;
    juce::Value m_pageValue;
    std::unique_ptr<VantorImageButton> m_optionsToggle;
    juce::Image m_toggleImage;
    std::map<juce::String, std::unique_ptr<juce::Drawable>> m_icons;
    juce::OwnedArray<MenuItem> m_items;
    int m_toggleScaleDivisor = 2;
    std::map<ContentIdHelpers::PageId, Vantor::HelpPopoverContent::HelpDetails> m_helpDetails;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainMenuComponent)
};
