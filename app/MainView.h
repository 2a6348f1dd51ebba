#pragma once

#include "ConnectionEventListener.h"
#include "ContentIdHelpers.h"
#include "ContentZone.h"
#include "EnumValue.h"
#include "FreedMemory.h"
#include "MainMenuComponent.h"
#include "PageContext.h"
#include "PageFactory.h"
#include "RetiredPages.h"
#include "VantorOrvoVmPath.h"
#include "ZelSwitchLedValue.h"

#include <optional>

class VantorOrvoCommsManager;

/** The page view: the page menu on the left and the content zone to its right.
    It holds the page value. The moment the value is set (a click in the page menu,
    a link, the core's page command) the page on screen takes no more input; on the
    next message the new page and its options panel are built on "DataRoot", off
    screen, and registered while the connection is authorised. They are shown, in
    place of the old ones and in one go, once the parts the page builds on later
    messages are there, the core has answered what the page waits for (what it
    subscribed, less what it keeps hidden or grows in place once shown: `IsAwaitingAnswers`) and every
    part of it that needs more is whole (a meter window's first values) (or
    `kAnswerWaitMs` has passed since the page, whole, asked): the page's first frame is
    the page whole, laid out
    with the core's answers. The old page is deregistered and deleted after that
    frame, a piece a message. It returns to the home page when the connection is
    lost. */
class MainView : public juce::Component,
                 public ConnectionEventListener,
                 public juce::Value::Listener,
                 private juce::Timer
{
public:
    static constexpr int kMenuWidth = 56;
    /** How long a page built off screen waits for the core's first answers, from the moment it
        is whole and has asked for all of them, before it is shown without them. */
    static constexpr int kAnswerWaitMs = 150;
    /** How often a page built off screen looks whether it can be shown: its last part built, its
        pictures made or the core's last answer in, it is seen ready within this. */
    static constexpr int kReadyPollMs = 1;
    /** How long after a page is first seen ready it looks again, and is shown if it still is. */
    static constexpr int kReadyAgainMs = 4;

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

    /** The pages left and not yet deleted. */
    RetiredPages& GetRetiredPages() noexcept { return m_retiredPages; }

    /** Whether a page is being built off screen, not shown yet. */
    bool IsBuildingPage() const noexcept { return m_building != nullptr; }

private:
    /** A page built off screen: the zone holds it hidden until it is shown. */
    struct PageBeingBuilt
    {
        int page = ContentIdHelpers::None;
        std::unique_ptr<PageContentContainer> content;
        std::unique_ptr<PageOptionsPanel> panel;
        bool registered = false;
        // When the page, whole, had asked the core for all it shows: its wait for the answers
        // runs from then, not from the click, so that a machine slow to build a page still
        // gives the core its full time to answer.
        std::optional<juce::uint32> askedMs;
        // A page that asks for more once an answer is in has asked for all it shows only then.
        bool askedAll = false;
        bool readyOnce = false;
        // What the zone held before the page was built (the page on screen and its popups);
        // what the zone holds beyond it is the new page's.
        juce::Array<juce::Component::SafePointer<juce::Component>> zoneChildrenBefore;
    };

    class PageValueSource;

    void OnPageValueSet();
    void SwitchPage(int page);
    void BuildOffScreen(int page);
    bool IsReadyToShow(PageBeingBuilt& built) const;
    void ShowBuiltPage();
    void DropPageBeingBuilt();
    void UpdateOptionsToggle(int page);
    void timerCallback() override;
    bool IsAuthorised() const;

    VantorOrvo::PageContext m_context;
    VantorOrvoCommsManager& m_comms;
    PageFactory::Builder m_builder;
    VantorOrvoVmPath m_rootPath;
    PageValueSource* m_pageValueSource; // owned by the page value
    Vantor::EnumValue<ContentIdHelpers::PageId> m_pageValue;
    MainMenuComponent m_pageMenu;
    ContentZone m_contentZone;
    RetiredPages m_retiredPages;
    VantorOrvo::ZelSwitchLedValue m_pluginMixerPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_brisaPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_mistralPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_talonPanelSwitch;
    VantorOrvo::ZelSwitchLedValue m_spirePanelSwitch;
    juce::Value m_alwaysShown{true};
    juce::Value m_neverShown{false};
    Vantor::FreedMemory m_freedMemory;
    std::unique_ptr<PageBeingBuilt> m_building;
    // Whether the page on screen has been told it is left (a switch away from it has begun).
    bool m_shownPageLeft = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainView)
};
