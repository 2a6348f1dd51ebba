#pragma once

#include "CommsImageButton.h"
#include "PacketListener.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "PropertyTypes.pb.h"
#include "VantorCommsIncDecButton.h"
#include "VantorImageButtonWithLabelLookAndFeel.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupManager.h"
#include "VantorPopupWithContent.h"

#include <array>
#include <memory>

/** The eight user-assignable DAW-command keys of the transport panel. Each key
    runs the command the user chose for it, shows the user's label and is tinted
    in the user's colour. Given 841 pixels all eight stand in a row; narrower,
    four show at a time and a page key switches between keys 1-4 and 5-8. A
    settings key at the right end opens the "DAW Commands" popup. */
class DawCommandButtons : public PageContentContainer, public VantorPopupManager, public PacketListener
{
public:
    using PageKey = VantorCommsIncDecButton<int, Vantor::ZelProperties::ZelProperty_Int32>;

    static constexpr int kNumKeys = 8;
    static constexpr int kNumKeyColours = 13; ///< LED colours 0 (not set) to 12 (light blue)
    static constexpr int kWideWidth = 841;

    /** Builds the keys below `pagePath` (the plug-in mixer page's path) and
        subscribes the page number, the keys' colours and their labels. */
    DawCommandButtons(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context);
    ~DawCommandButtons() override;

    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    bool IsPaged() const noexcept { return m_paged; }
    int GetCurrentPage() const noexcept { return m_currentPage; }
    /** Key n is GetKey(n - 1). */
    VantorOrvo::CommsImageButton& GetKey(int index) const { return *m_keys[index]; }
    PageKey& GetPageKey() noexcept { return *m_pageKey; }
    VantorImageButton& GetSettingsKey() noexcept { return *m_settingsKey; }
    VantorPopupWithContent& GetSettingsPopup() noexcept { return *m_settingsPopup; }
    juce::Component& GetPageKeyContainer() noexcept { return m_pageKeyContainer; }
    juce::Component& GetPage(int page) noexcept { return page == 1 ? m_page1 : m_page2; }
    juce::ImageComponent& GetBackground() noexcept { return *m_background; }
    juce::ImageComponent& GetOverlay() noexcept { return *m_overlay; }
    /** The picture a key shows for LED colour `value` (0 to 12). */
    const juce::Image& GetKeyColourImage(int value) const { return m_keyColourImages[(size_t)value]; }

private:
    VantorOrvo::CommsImageButton* CreateButton(int keyNumber, int x);
    void UpdatePageVisibility();
    void AttachPopupsWhenPossible();

    CommsManager& m_comms;
    VantorOrvoVmPath m_pagePath;
    juce::Rectangle<int> m_keyImageArea{0, 0, 98, 33};
    juce::Rectangle<int> m_keyLabelArea{11, 2, 84, 29};
    std::unique_ptr<VantorImageButtonWithLabelLookAndFeel> m_keyLook;
    std::unique_ptr<PageKey> m_pageKey;
    VantorOrvo::ContentContainer m_pageKeyContainer;
    std::unique_ptr<VantorPopupWithContent> m_settingsPopup;
    std::unique_ptr<VantorImageButton> m_settingsKey;
    std::unique_ptr<juce::ImageComponent> m_background;
    std::unique_ptr<juce::ImageComponent> m_overlay;
    juce::OwnedArray<VantorOrvo::CommsImageButton> m_keys;
    juce::Array<juce::int64> m_colourIds;
    juce::Array<juce::int64> m_labelIds;
    VantorOrvo::ContentContainer m_page1;
    VantorOrvo::ContentContainer m_page2;
    juce::int64 m_pageNumberId = 0;
    std::array<juce::Image, kNumKeyColours> m_keyColourImages;
    juce::Image m_settingsKeyImage;
    juce::Image m_pageKeyImage;
    juce::Image m_wideBackgroundImage;
    juce::Image m_wideOverlayImage;
    juce::Image m_narrowBackgroundImage;
    juce::Image m_narrowOverlayImage;
    bool m_paged = false;
    int m_currentPage = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DawCommandButtons)
};
