/*
 * Builds the home page's options panel and keeps its layout in step with the connection and the
 * virtual-devices section. Six link buttons and that section go into m_content and are arranged by
 * m_flexBox, while the about and version buttons sit on the panel itself and are pinned to its
 * bottom edge by resized(). Connection events register or deregister the bound controls. A change
 * of the section's visibility or height rebuilds the flex items and then runs resized(), because
 * an item holds a copied height.
 */
#include "HomePageOptions.h"

#include "FontNames.h"
#include "HomeContent.h"
#include "LinkOpener.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>

namespace
{
// The two escaped bytes are the UTF-8 form of the degree sign; fromUTF8 is needed because a plain
// juce::String literal is expected to be ASCII.
const juce::String kProductName = juce::String::fromUTF8("Vantor Orvo\xc2\xb0");
constexpr int kEdgeIndent = 8;
constexpr int kAboutInset = 6;

// Shared by the link buttons and the add and remove buttons, so icon and text sit alike in both
// groups.
VantorOrvo::DrawableButton::IconPlacement LinkPlacement()
{
    using Placement = VantorOrvo::DrawableButton::IconPlacement;
    Placement placement;
    // The icon left of the text, on the look's background.
    placement.flags = 0x481;
    placement.textMargin = {0.0f, 6.0f, 0.0f, 0.0f};
    return placement;
}

std::unique_ptr<juce::Drawable> Icon(const char* data, int size)
{
    return juce::Drawable::createFromImageData(data, (size_t)size);
}

// An image that cannot be parsed gives a null drawable; the call is then skipped and the button
// keeps the images it had.
void Render(VantorOrvo::DrawableButton& button, const char* data, int size)
{
    if (auto icon = Icon(data, size))
        button.SetImagesFromDrawable(*icon, juce::Colours::black);
}
} // namespace

// m_buttonFont is copied from a look that belongs to the base class, which is complete before the
// members are built. m_linkOpener is a reference, so an opener passed in the context must outlive
// the panel; without one the system opener is used. The content must already exist, because its
// frames' values are bound below.
HomePageOptions::HomePageOptions(const VantorOrvoVmPath& rootPath, const HomeContent& homeContent,
                                 const VantorOrvo::PageContext& context)
    : PageOptionsPanel(rootPath.Extend("HomePage"), juce::String::fromUTF8("Orvo\xc2\xb0 HOME"), context),
      ConnectionEventListener(context.commsManager),
      m_linkOpener(context.linkOpener != nullptr ? *context.linkOpener : Vantor::LinkOpener::System()),
      m_buttonFont(m_solidButtonLook.m_font),
      m_versionFont(context.styleManager.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(11.0f)),
      m_exportButton(LinkPlacement(), "EXPORT REPORT", m_buttonFont),
      m_supportButton(LinkPlacement(), "Vantor SUPPORT", m_buttonFont),
      m_websiteButton(LinkPlacement(), "Vantor WEBSITE", m_buttonFont),
      m_photoNetworkButton(LinkPlacement(), "INSTAGRAM", m_buttonFont),
      m_socialNetworkButton(LinkPlacement(), "FACEBOOK", m_buttonFont),
      m_videoChannelButton(LinkPlacement(), "YOUTUBE", m_buttonFont),
      m_aboutButton(LinkPlacement(), "ABOUT " + kProductName, m_buttonFont),
      m_versionButton("v" + juce::String(VarnixGUICommon::kApplicationVersion))
{
    // A component does not own its look. The look is declared before m_versionButton and is
    // therefore destroyed after it.
    m_versionLook = std::make_unique<TextButtonLookAndFeel>(
        m_versionFont, PageOptionsConstants::DefaultTextColour, PageOptionsConstants::DefaultTextColour);

    struct Link
    {
        VantorOrvo::DrawableButton& button;
        juce::LookAndFeel& look;
        const char* icon;
        int iconSize;
    };
    // A new link button needs a row here, a place in the m_content list below, an entry in the
    // destructor's list and an add() call in UpdateFlexItems(). The three social links take the
    // secondary look.
    const Link links[] = {
        {m_exportButton, m_solidButtonLook, BinaryData::ico_export_svg, BinaryData::ico_export_svgSize},
        {m_supportButton, m_solidButtonLook, BinaryData::ico_support_svg, BinaryData::ico_support_svgSize},
        {m_websiteButton, m_solidButtonLook, BinaryData::ico_globe_svg, BinaryData::ico_globe_svgSize},
        {m_photoNetworkButton, m_secondarySolidButtonLook, BinaryData::ico_photos_svg,
         BinaryData::ico_photos_svgSize},
        {m_socialNetworkButton, m_secondarySolidButtonLook, BinaryData::ico_social_svg,
         BinaryData::ico_social_svgSize},
        {m_videoChannelButton, m_secondarySolidButtonLook, BinaryData::ico_video_svg,
         BinaryData::ico_video_svgSize},
        {m_aboutButton, m_solidButtonLook, BinaryData::ico_info_svg, BinaryData::ico_info_svgSize},
    };
    for (const auto& link : links)
    {
        link.button.setEdgeIndent(kEdgeIndent);
        link.button.setLookAndFeel(&link.look);
        Render(link.button, link.icon, link.iconSize);
    }
    for (auto* button : {&m_exportButton, &m_supportButton, &m_websiteButton, &m_photoNetworkButton,
                         &m_socialNetworkButton, &m_videoChannelButton})
        m_content.addAndMakeVisible(*button);
    // Added to the panel rather than m_content, so it keeps its place at the bottom, outside the
    // flex layout.
    addAndMakeVisible(m_aboutButton);

    // Pressing opens the popup; closing the popup releases the button.
    m_exportButton.SetClickBehaviour(Vantor::Buttons::Toggle);
    // After referTo the toggle state and the frame's m_shown are one shared value, so a write on
    // either side reaches the other without a callback here.
    m_exportButton.getToggleStateValue().referTo(homeContent.GetExportFrame().m_shown);
    m_supportButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::SupportUrl);
    m_websiteButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::VantorWebsiteUrl);
    m_photoNetworkButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::InstagramUrl);
    m_socialNetworkButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::FacebookUrl);
    m_videoChannelButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::YoutubeUrl);
    m_aboutButton.SetClickBehaviour(Vantor::Buttons::Toggle);
    m_aboutButton.getToggleStateValue().referTo(homeContent.GetAboutFrame().m_shown);

    m_versionButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_versionButton.setLookAndFeel(m_versionLook.get());
    m_versionButton.setClickingTogglesState(false);
    m_versionButton.onClick = CreateTriggerUrlFunction(VarnixGUICommon::ReleaseNotesUrl);
    addAndMakeVisible(m_versionButton);

    // Makes a button bound to a path below the panel's own. The caller owns the result; the
    // section is later handed a reference to it, so both buttons must be made before the section
    // is filled.
    const auto makeVirtualButton =
        [&](const char* leaf, const juce::String& text, const char* icon, int iconSize)
    {
        auto button = std::make_unique<VantorOrvo::CommsDrawableButton>(
            m_path.Extend(leaf), text, m_buttonFont, LinkPlacement(), -1, false, true, &context.commsManager);
        button->setEdgeIndent(kEdgeIndent);
        button->setLookAndFeel(&m_solidButtonLook);
        Render(*button, icon, iconSize);
        return button;
    };
    m_addButton = makeVirtualButton("AddNewVirtualTalon", "ADD Talon", BinaryData::ico_plus_small_svg,
                                    BinaryData::ico_plus_small_svgSize);
    m_removeButton = makeVirtualButton("RemoveVirtualTalon", "REMOVE Talon", BinaryData::ico_minus_small_svg,
                                       BinaryData::ico_minus_small_svgSize);

    m_virtualDevicesSection = std::make_unique<PageOptionsSection>("VIRTUAL DEVICES", true, GetStyles());
    m_virtualDevicesSection->AddComponentFlexItem(*m_addButton, kVirtualButtonHeight,
                                                  {-4.0f, 6.0f, 10.0f, 6.0f});
    m_virtualDevicesSection->UpdateRequiredHeight();
    m_virtualDevicesSection->AddComponentFlexItem(*m_removeButton, kVirtualButtonHeight,
                                                  {-4.0f, 6.0f, 2.0f, 6.0f});
    m_virtualDevicesSection->UpdateRequiredHeight();
    // Added hidden: the section takes no room until something makes it visible, which
    // componentVisibilityChanged() then picks up.
    m_content.addChildComponent(*m_virtualDevicesSection);
    m_virtualDevicesSection->addComponentListener(this);
    RegisterForSectionHeightChanges(*m_virtualDevicesSection);

    // A panel built while the connection is already authorised cannot count on an event that came
    // before it existed, so it calls the handler itself. A client id of 0 counts as not yet
    // authorised.
    if (context.commsManager.HasActiveConnection() && context.commsManager.GetClientId() != 0)
        OnConnectionAuthorised();
    else
        UpdateFlexItems();
}

// Detaches the listener first, so no visibility callback reaches a partly destroyed panel, then
// clears each look the constructor set.
HomePageOptions::~HomePageOptions()
{
    m_virtualDevicesSection->removeComponentListener(this);
    for (auto* button : {&m_exportButton, &m_supportButton, &m_websiteButton, &m_photoNetworkButton,
                         &m_socialNetworkButton, &m_videoChannelButton, &m_aboutButton})
        button->setLookAndFeel(nullptr);
    m_addButton->setLookAndFeel(nullptr);
    m_removeButton->setLookAndFeel(nullptr);
    m_versionButton.setLookAndFeel(nullptr);
}

// The URL is copied into the function but the panel is captured by pointer, so the function must
// not outlive the panel. The buttons that store it are members, which keeps to that.
std::function<void()> HomePageOptions::CreateTriggerUrlFunction(juce::URL url)
{
    return [this, url] { m_linkOpener.Open(url); };
}

// The base version is named explicitly because this class overrides RegisterChildren() with an
// empty body; an unqualified call would register nothing.
void HomePageOptions::RegisterBoundChildren()
{
    PageOptionsPanel::RegisterChildren();
}

void HomePageOptions::OnConnectionAuthorised()
{
    RegisterBoundChildren();
}

void HomePageOptions::OnConnectionLost()
{
    DeregisterChildren();
    // Both pointers are null until the constructor has made the buttons, so an earlier loss has
    // nothing to hide.
    if (m_addButton != nullptr && m_removeButton != nullptr)
    {
        m_addButton->setVisible(false);
        m_removeButton->setVisible(false);
    }
}

void HomePageOptions::OnSectionRequiredHeightChange()
{
    UpdateFlexItems();
    resized();
}

void HomePageOptions::componentVisibilityChanged(juce::Component& component)
{
    if (&component != m_virtualDevicesSection.get())
        return;
    UpdateFlexItems();
    resized();
}

// Starts from an empty list, so repeated calls do not pile up duplicates. It only describes the
// layout; callers run resized() to apply it.
void HomePageOptions::UpdateFlexItems()
{
    m_flexBox.items.clear();
    const auto add = [this](juce::Component& button, const juce::FlexItem::Margin& margin)
    {
        m_flexBox.items.add(juce::FlexItem(button)
                                .withHeight((float)kLinkButtonHeight)
                                .withFlex(0.0f, 1.0f)
                                .withMinHeight(0.0f)
                                .withMargin(margin));
    };
    // The order of the calls is the order of the items. Stacked in a column, a 36 high button with
    // margins -4 and 10 takes 42, leaving a gap of 6 before the next; the group-end margin of 52
    // widens that gap to 48.
    add(m_exportButton, m_linkMargin);
    add(m_supportButton, m_linkMargin);
    add(m_websiteButton, m_groupEndMargin);
    add(m_photoNetworkButton, m_linkMargin);
    add(m_socialNetworkButton, m_linkMargin);
    add(m_videoChannelButton, m_groupEndMargin);

    if (m_virtualDevicesSection != nullptr && m_virtualDevicesSection->isVisible())
        m_flexBox.items.add(juce::FlexItem(*m_virtualDevicesSection)
                                .withHeight((float)m_virtualDevicesSection->GetRequiredHeight())
                                .withFlex(0.0f, 1.0f)
                                .withMinHeight(0.0f)
                                .withMargin({0.0f, 8.0f, 4.0f, 8.0f}));
}

// Places the two pinned buttons after the base layout. At 200 by 600 the strip is 33 high, the
// about button lies at x 6, y 531, 188 wide, and the version text at y 567 + 10 = 577.
void HomePageOptions::resized()
{
    PageOptionsPanel::resized();
    const auto width = getWidth(), height = getHeight();
    if (width <= 0 || height <= 0)
        return;

    // A panel lower than the strip gives the strip its whole height; the about button then lies
    // wholly above the top edge.
    const auto strip = juce::jmin(height, kVersionStripHeight);
    const auto versionWidth = m_versionButton.getBestWidthForHeight(kVersionHeight);
    m_versionButton.setBounds((width - versionWidth) / 2, height - strip + (strip - kVersionHeight) / 2,
                              versionWidth, kVersionHeight);
    m_aboutButton.setBounds(kAboutInset, height - strip - kLinkButtonHeight,
                            juce::jmax(0, width - 2 * kAboutInset), kLinkButtonHeight);
}
