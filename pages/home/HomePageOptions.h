#pragma once

#include "CommsDrawableButton.h"
#include "ConnectionEventListener.h"
#include "DrawableButton.h"
#include "PageContext.h"
#include "PageOptionsPanel.h"
#include "PageOptionsSection.h"
#include "TextButtonLookAndFeel.h"

#include <functional>
#include <memory>

class HomeContent;

/** The home page's options panel: EXPORT REPORT (opens the report export), five
    links to the maker's web pages, the VIRTUAL DEVICES section that adds and
    removes a virtual 8-fader surface in the core, ABOUT (opens the about popup)
    and the application's version, which opens the release notes. The page stays
    shown across lost connections, so the panel registers its bound controls on
    every authorisation itself instead of through the page view. */
class HomePageOptions : public PageOptionsPanel,
                        public ConnectionEventListener,
                        public juce::ComponentListener
{
public:
    static constexpr int kLinkButtonHeight = 36;
    static constexpr int kVirtualButtonHeight = 26;
    static constexpr int kVersionStripHeight = 33;
    static constexpr int kVersionHeight = 13;

    HomePageOptions(const VantorOrvoVmPath& rootPath, const HomeContent& homeContent,
                    const VantorOrvo::PageContext& context);
    ~HomePageOptions() override;

    void resized() override;
    /** Does nothing: the panel registers itself on each authorisation. */
    void RegisterChildren() const override {}
    void OnSectionRequiredHeightChange() override;
    void OnConnectionAuthorised() override;
    void OnConnectionLost() override;
    void componentVisibilityChanged(juce::Component& component) override;

    void UpdateFlexItems();
    /** The click action that opens `url` in the default browser; an empty address opens nothing. */
    std::function<void()> CreateTriggerUrlFunction(juce::URL url);

    VantorOrvo::DrawableButton& GetExportButton() noexcept { return m_exportButton; }
    VantorOrvo::DrawableButton& GetSupportButton() noexcept { return m_supportButton; }
    VantorOrvo::DrawableButton& GetWebsiteButton() noexcept { return m_websiteButton; }
    VantorOrvo::DrawableButton& GetPhotoNetworkButton() noexcept { return m_photoNetworkButton; }
    VantorOrvo::DrawableButton& GetSocialNetworkButton() noexcept { return m_socialNetworkButton; }
    VantorOrvo::DrawableButton& GetVideoChannelButton() noexcept { return m_videoChannelButton; }
    VantorOrvo::DrawableButton& GetAboutButton() noexcept { return m_aboutButton; }
    VantorOrvo::CommsDrawableButton& GetAddButton() noexcept { return *m_addButton; }
    VantorOrvo::CommsDrawableButton& GetRemoveButton() noexcept { return *m_removeButton; }
    PageOptionsSection& GetVirtualDevicesSection() noexcept { return *m_virtualDevicesSection; }
    juce::TextButton& GetVersionButton() noexcept { return m_versionButton; }

private:
    void RegisterBoundChildren();

    Vantor::LinkOpener& m_linkOpener;
    juce::Font m_buttonFont;
    juce::Font m_versionFont;
    std::unique_ptr<TextButtonLookAndFeel> m_versionLook;
    VantorOrvo::DrawableButton m_exportButton;
    VantorOrvo::DrawableButton m_supportButton;
    VantorOrvo::DrawableButton m_websiteButton;
    VantorOrvo::DrawableButton m_photoNetworkButton;
    VantorOrvo::DrawableButton m_socialNetworkButton;
    VantorOrvo::DrawableButton m_videoChannelButton;
    VantorOrvo::DrawableButton m_aboutButton;
    std::unique_ptr<PageOptionsSection> m_virtualDevicesSection;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_addButton;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_removeButton;
    juce::TextButton m_versionButton;
    juce::FlexItem::Margin m_linkMargin{-4.0f, 6.0f, 10.0f, 6.0f};
    juce::FlexItem::Margin m_groupEndMargin{-4.0f, 6.0f, 52.0f, 6.0f};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HomePageOptions)
};
