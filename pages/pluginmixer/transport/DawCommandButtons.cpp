/*
 * Shows the customisable DAW command keys on two pages, with a settings key that opens a popup.
 * The constructor loads the pictures, builds the children and registers for page number, key
 * colours and key names; ProcessPayload applies what arrives. When there is room both pages stand
 * side by side, otherwise resized switches to a narrow form with a page key and shows one page at
 * a time. The popup is attached from resized, once a popup zone is found among the parents.
 */
#include "DawCommandButtons.h"
#include "DrawnSizeImages.h"
#include "StripPicture.h"

#include "BinaryData.h"
#include "CoreValueBounds.h"
#include "DawCommandSettingsPopup.h"
#include "FontNames.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorPopupZone.h"

namespace
{
constexpr int kNarrowWidth = 446;
constexpr int kHeight = 41;
// These three belong together: four keys at a spacing of 100 fill the page width of 400.
constexpr int kKeysPerPage = 4;
constexpr int kKeySpacing = 100;
constexpr int kPageWidth = 400;

juce::Image Decode(const void* data, int size)
{
    return StripPicture::FromPng(static_cast<const char*>(data), size);
}

// The value is used directly as an index, so it must lie between 0 and kNumKeyColours - 1. The
// constructor's loop keeps to that range.
juce::Image KeyColourImage(int value)
{
    // One picture per LED colour, in the order of the colour enumeration.
    static const std::array<std::pair<const char*, int>, DawCommandButtons::kNumKeyColours> images{{
        {BinaryData::DawKeyColour0_png, BinaryData::DawKeyColour0_pngSize},
        {BinaryData::DawKeyColour1_png, BinaryData::DawKeyColour1_pngSize},
        {BinaryData::DawKeyColour2_png, BinaryData::DawKeyColour2_pngSize},
        {BinaryData::DawKeyColour3_png, BinaryData::DawKeyColour3_pngSize},
        {BinaryData::DawKeyColour4_png, BinaryData::DawKeyColour4_pngSize},
        {BinaryData::DawKeyColour5_png, BinaryData::DawKeyColour5_pngSize},
        {BinaryData::DawKeyColour6_png, BinaryData::DawKeyColour6_pngSize},
        {BinaryData::DawKeyColour7_png, BinaryData::DawKeyColour7_pngSize},
        {BinaryData::DawKeyColour8_png, BinaryData::DawKeyColour8_pngSize},
        {BinaryData::DawKeyColour9_png, BinaryData::DawKeyColour9_pngSize},
        {BinaryData::DawKeyColour10_png, BinaryData::DawKeyColour10_pngSize},
        {BinaryData::DawKeyColour11_png, BinaryData::DawKeyColour11_pngSize},
        {BinaryData::DawKeyColour12_png, BinaryData::DawKeyColour12_pngSize},
    }};
    const auto& [data, size] = images[(size_t)value];
    return Decode(data, size);
}
} // namespace

DawCommandButtons::DawCommandButtons(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context)
    : m_comms(context.commsManager), m_pagePath(pagePath)
{
    // Created before the keys, because CreateButton hands this look to each of them. Both text
    // colours are white, the off state at reduced opacity.
    m_keyLook = std::make_unique<VantorImageButtonWithLabelLookAndFeel>(
        context.styleManager.GetFont(VantorOrvo::FontNames::LatoMedium).withPointHeight(14.0f),
        m_keyImageArea, m_keyLabelArea);
    m_keyLook->m_labelJustification = juce::Justification::centred;
    m_keyLook->setColour(juce::TextButton::textColourOnId, juce::Colour(0xffffffff));
    m_keyLook->setColour(juce::TextButton::textColourOffId, juce::Colour(0xb2ffffff));

    // The id returned here is what ProcessPayload compares with a payload's target.
    m_pageNumberId = m_comms.RegisterForNotifications(
        this, m_pagePath.Extend("CustomisableKeysPageNumber.IntValue").GetPath());

    // Loading each colour once means that a later colour change just picks another image from the
    // array.
    for (int value = 0; value < kNumKeyColours; ++value)
        m_keyColourImages[(size_t)value] = KeyColourImage(value);
    m_settingsKeyImage = Decode(BinaryData::DawKeySettings_png, BinaryData::DawKeySettings_pngSize);
    m_pageKeyImage = Decode(BinaryData::DawKeyPage_png, BinaryData::DawKeyPage_pngSize);
    m_wideBackgroundImage =
        Decode(BinaryData::DawKeysBackgroundWide_png, BinaryData::DawKeysBackgroundWide_pngSize);
    m_wideOverlayImage = Decode(BinaryData::DawKeysOverlayWide_png, BinaryData::DawKeysOverlayWide_pngSize);
    m_narrowBackgroundImage =
        Decode(BinaryData::DawKeysBackgroundNarrow_png, BinaryData::DawKeysBackgroundNarrow_pngSize);
    m_narrowOverlayImage =
        Decode(BinaryData::DawKeysOverlayNarrow_png, BinaryData::DawKeysOverlayNarrow_pngSize);

    // Children added later lie on top, so the background goes in first. It ignores the mouse, as
    // it is there for show alone.
    m_background = std::make_unique<Vantor::DrawnSizeImageComponent>();
    m_background->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*m_background);

    // A click does not touch m_currentPage. The key is bound to the property whose value
    // ProcessPayload reads, so the visible page changes when that notification arrives.
    m_pageKey = std::make_unique<PageKey>(&m_comms, m_pagePath.Extend("CustomisableKeysPageNumber"),
                                          m_pageKeyImage, 4, PageKey::IntValueMinValMaxVal, 1, 1, true, false,
                                          0.0f, 1.0f, true, juce::String());
    m_pageKey->SetFrameConfig(VantorImageButton::Toggle);
    m_pageKey->SetClickBehaviour(Vantor::Buttons::Toggle);
    m_pageKeyContainer.addAndMakeVisible(*m_pageKey);
    // Added without being shown: resized makes it visible in the narrow form.
    addChildComponent(m_pageKeyContainer);

    m_settingsPopup = std::make_unique<VantorPopupWithContent>(
        925, 420, std::make_unique<DawCommandSettingsPopup>(m_pagePath, context), "DAW Commands",
        juce::Colour(0xff27292b), juce::Colour(0xff181a1c),
        context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(16.0f));
    RegisterPopupToBeManaged(m_settingsPopup.get());

    m_settingsKey =
        std::make_unique<VantorImageButton>(m_settingsKeyImage, 4, false, 0.5f, 1.0f, true, juce::String());
    m_settingsKey->SetFrameConfig(VantorImageButton::Toggle);
    // A click toggles the key, which opens the popup; closing the popup turns the key off.
    m_settingsPopup->ReferShownValueTo(m_settingsKey->getToggleStateValue());
    addAndMakeVisible(*m_settingsKey);

    // Added after the background, page key and settings key, so it is drawn over them, and before
    // the two pages, which lie above it. Letting the mouse through keeps the keys beneath it
    // clickable.
    m_overlay = std::make_unique<Vantor::DrawnSizeImageComponent>();
    m_overlay->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*m_overlay);

    addAndMakeVisible(m_page1);
    addAndMakeVisible(m_page2);

    // Keys are numbered from 1 and must be created in that order, since their place in the arrays
    // follows from it. Key 6 goes on the second page at ((6 - 1) % 4) * 100 = 100.
    for (int n = 1; n <= kNumKeys; ++n)
    {
        auto& page = n <= kKeysPerPage ? m_page1 : m_page2;
        page.addAndMakeVisible(CreateButton(n, ((n - 1) % kKeysPerPage) * kKeySpacing));
    }

    UpdatePageVisibility();
}

DawCommandButtons::~DawCommandButtons()
{
    // Notifications stop first, so no payload arrives for keys that are being taken apart.
    m_comms.UnregisterForNotifications(this);
    // The keys refer to m_keyLook without owning it, so they let go of it before the members are
    // destroyed.
    for (auto* key : m_keys)
        key->setLookAndFeel(nullptr);
}

// Builds one key and adds one entry each to m_keys, m_colourIds and m_labelIds. The three arrays
// share an index, keyNumber - 1, which ProcessPayload uses to get from an id to its key. m_keys
// owns the key; the returned pointer is for adding it to a page.
VantorOrvo::CommsImageButton* DawCommandButtons::CreateButton(int keyNumber, int x)
{
    const auto keyName = "CustomisableKey" + juce::String(keyNumber);
    auto* key = m_keys.add(std::make_unique<VantorOrvo::CommsImageButton>(
        &m_comms, m_keyColourImages[0], 4, m_pagePath.Extend(keyName), false, 0.0f, 1.0f, true,
        juce::String(), true));

    key->SetFrameConfig(VantorImageButton::Toggle);
    key->setName(keyName);
    key->setViewportIgnoreDragFlag(true);
    key->setBounds(x, m_keyImageArea.getY(), m_keyImageArea.getWidth(), m_keyImageArea.getHeight());
    key->setLookAndFeel(m_keyLook.get());
    // A key is never hidden by the core; it only disables while its input is invalid.
    key->RemoveBasePropertyName("OutputValid");

    const auto configuration = m_pagePath.Extend("CustomisableKeyConfiguration" + juce::String(keyNumber));
    m_colourIds.add(
        m_comms.RegisterForNotifications(this, configuration.Extend("Colour.EnumValue").GetPath()));
    m_labelIds.add(
        m_comms.RegisterForNotifications(this, configuration.Extend("CustomName.StringDisplay").GetPath()));
    return key;
}

// Outside the narrow form both pages show, whatever the page number. Both inputs can change on
// their own, so this runs after a page notification as well as after a resize.
void DawCommandButtons::UpdatePageVisibility()
{
    m_page1.setVisible(!m_paged || m_currentPage == 1);
    m_page2.setVisible(!m_paged || m_currentPage == 2);
}

// Compares the target id with the page number, then with the colour and name ids of the keys. A
// body that does not parse leaves the display as it was.
void DawCommandButtons::ProcessPayload(const TargetedPayload& payload)
{
    namespace zp = Vantor::ZelProperties;
    const auto id = payload.m_targetId;

    if (id == m_pageNumberId)
    {
        zp::ZelProperty_Int32 message;
        // The page number is stored in the wide form too, so a later switch to the narrow form
        // opens on the right page.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_currentPage = message.m_value();
            UpdatePageVisibility();
        }
    }

    for (int i = 0; i < m_colourIds.size(); ++i)
    {
        if (m_colourIds[i] != id)
            continue;
        zp::ZelProperty_LedColourType message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            continue;
        // Lamp and Black have no key picture: the key keeps the one it shows.
        const int value = (int)message.m_value();
        if (value < 0 || value >= kNumKeyColours)
            continue;
        // The index found among the colour ids is also the key's index, so the two arrays must
        // grow in step.
        m_keys[i]->SetImageStack(m_keyColourImages[(size_t)value], 4, true, false);
        m_keys[i]->SetFrameConfig(VantorImageButton::Toggle);
    }

    for (int i = 0; i < m_labelIds.size(); ++i)
    {
        if (m_labelIds[i] != id)
            continue;
        zp::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            continue;
        const auto text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_comms);
        // An unchanged name is skipped to save a needless repaint.
        if (text == m_keys[i]->getButtonText())
            continue;
        m_keys[i]->setButtonText(text);
        m_keys[i]->repaint();
    }
}

// Picks the form by width and places the children for it. Both forms have fixed sizes, so extra
// room stays empty instead of stretching the pictures.
void DawCommandButtons::resized()
{
    const bool paged = getWidth() < kWideWidth;
    m_paged = paged;

    const auto& background = paged ? m_narrowBackgroundImage : m_wideBackgroundImage;
    // Comparing JUCE images checks whether they share the same pixel data, not each pixel, so this
    // is cheap. It keeps a resize within one form from setting the picture again.
    if (!(m_background->getImage() == background))
    {
        m_background->setImage(background);
        m_background->repaint();
    }
    const auto& overlay = paged ? m_narrowOverlayImage : m_wideOverlayImage;
    if (!(m_overlay->getImage() == overlay))
    {
        m_overlay->setImage(overlay);
        m_overlay->repaint();
    }

    m_pageKeyContainer.setVisible(paged);
    // m_paged was updated above, and the pages' visibility depends on it.
    UpdatePageVisibility();

    const int formWidth = paged ? kNarrowWidth : kWideWidth;
    m_background->setBounds(0, 0, formWidth, kHeight);
    int page2X = 0;
    if (paged)
    {
        m_pageKeyContainer.setBounds(403, 5, 19, 33);
        m_pageKey->setBounds(m_pageKeyContainer.getLocalBounds());
        m_settingsKey->setBounds(420, 5, 19, 33);
        // In the narrow form both pages occupy the same place, as one is shown at a time. In the
        // wide form the second starts where the first ends, at 4 + 400 = 404.
        page2X = 4;
    }
    else
    {
        m_settingsKey->setBounds(804, 5, 33, 33);
        page2X = 4 + kPageWidth;
    }
    m_page1.setBounds(4, 4, kPageWidth, 33);
    m_page2.setBounds(page2X, 4, kPageWidth, 33);
    m_overlay->setBounds(0, 0, formWidth, kHeight);

    // The settings key takes clicks anywhere in its bounds, whatever its picture.
    m_settingsKey->m_alwaysClickableArea = m_settingsKey->getLocalBounds();
    m_settingsKey->m_hitLimitArea = {};

    // Tried on each resize, because the group may be sized before it has been placed inside a
    // popup zone.
    AttachPopupsWhenPossible();
}

// Adds the popups once, when the surroundings are ready, and on each call fits those that have a
// parent to that parent's bounds.
void DawCommandButtons::AttachPopupsWhenPossible()
{
    if (!ArePopupsAdded())
    {
        // The popup covers the content zone (the page's parent), so its backdrop also
        // blocks the options panel; it follows the page content, the zone's child that
        // holds this group.
        juce::Component* pageContent = this;
        auto* zone = getParentComponent();
        // Climbs until a popup zone is found while remembering the component just left. With this
        // group inside a panel, inside a page, inside the zone, the loop ends with pageContent at
        // the page.
        while (zone != nullptr && dynamic_cast<VantorPopupZone*>(zone) == nullptr)
        {
            pageContent = zone;
            zone = zone->getParentComponent();
        }
        // Without a zone, with this group directly inside the zone, or with content that has no
        // size yet, nothing is added and the next resize tries again.
        if (zone == nullptr || pageContent == this || pageContent->getWidth() < 1 ||
            pageContent->getHeight() < 1)
            return;
        AddPopups(pageContent, zone);
    }

    // Runs for popups added earlier as well, so an attached popup takes on its parent's current
    // size.
    for (auto* popup : GetPopups())
        if (auto* holder = popup->getParentComponent())
            popup->setBounds(holder->getLocalBounds());
}
