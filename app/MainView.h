#pragma once

#include "ConnectionEventListener.h"
#include "ContentIdHelpers.h"
#include "ContentZone.h"
#include "EnumValue.h"
#include "FreedMemory.h"
#include "MainMenuComponent.h"
#include "PageContext.h"
#include "PageFactory.h"
#include "VantorOrvoVmPath.h"
#include "ZelSwitchLedValue.h"

class VantorOrvoCommsManager;

/** The page view: the page menu on the left and the content zone to its right.
    It holds the page value and, whenever the value changes, deletes the shown
    page and its options panel and builds the new ones on "DataRoot",
    registering them while the connection is authorised. It returns to the home
    page when the connection is lost. */
class MainView : public juce::Component, public ConnectionEventListener, public juce::Value::Listener
{
public:
    static constexpr int kMenuWidth = 56;

    /** Builds pages with `builder` (the page factory unless a test gives
        another) and hands them `context`. */
    explicit MainView(const VantorOrvo::PageContext& context,
                      PageFactory::Builder builder = &PageFactory::Build);
    ~MainView() override;

    void OnConnectionLost() override;
    void valueChanged(juce::Value& value) override;
    void resized() override;

    Vantor::EnumValue<ContentIdHelpers::PageId>& GetPageValue() noexcept { return m_pageValue; }
    ContentZone& GetContentZone() noexcept { return m_contentZone; }
    MainMenuComponent& GetPageMenu() noexcept { return m_pageMenu; }
    const VantorOrvoVmPath& GetRootPath() const noexcept { return m_rootPath; }
    const VantorOrvo::PageContext& GetPageContext() const noexcept { return m_context; }

    /** The value that says whether a page's options panel is shown. */
    juce::Value& GetShowValueFor(int page);
    /** Whether the page menu's options toggle is enabled on a page. */
    static bool IsOptionsToggleEnabledFor(int page) noexcept;

private:
    void SwitchPage(int page);
    bool IsAuthorised() const;

    VantorOrvo::PageContext m_context;
    VantorOrvoCommsManager& m_comms;
    PageFactory::Builder m_builder;
    VantorOrvoVmPath m_rootPath;
    Vantor::EnumValue<ContentIdHelpers::PageId> m_pageValue;
    MainMenuComponent m_pageMenu;
    ContentZone m_contentZone;
    VantorOrvo::ZelSwitchLedValue m_pluginMixerPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_brisaPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_mistralPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_talonPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_spirePanelSwitch;
    juce::Value m_alwaysShown{true};
    juce::Value m_neverShown{false};
    Vantor::FreedMemory m_freedMemory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainView)
};
