/*
 * Builds the options panel as a column of three sections whose heights come from the sections
 * themselves; a height change rebuilds the column and lays it out again. A request for the default
 * profile only brings up the revert popup, and its YES button then calls the profile section.
 * Popups can join the page only once the panel finds a content zone and a page of some size, so
 * each layout tries again until that has happened.
 */
#include "AIMOptionsPanel.h"

#include "BinaryData.h"
#include "FontNames.h"
#include "PageContentContainer.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <cmath>

namespace
{
const juce::String kWheelOptionPath{"DataRoot.PluginMixer.MixerViewMouseScrollEnabled"};

} // namespace

AIMOptionsPanel::AIMOptionsPanel(const VantorOrvoVmPath& pagePath, const juce::String& title,
                                 const VantorOrvo::PageContext& context)
    : PageOptionsPanel(pagePath, title, context), m_buttonFont(GetStyles()
                                                                   .GetFont(VantorOrvo::FontNames::LatoBold)
                                                                   .withPointHeight(10.0f)
                                                                   .withExtraKerningFactor(0.02f)),
      m_panelTitle(title)
{
    // Runs while m_profileSection is still null. The popup's YES action reads that member only
    // when it is pressed, so the popup can be made first.
    InitialiseDefaultsPopup();

    // The callback changes no settings; it only brings up the popup, whose YES button applies the
    // defaults.
    m_profileSection = AddProfileSection(
        [this]
        {
            if (m_revertPopup == nullptr)
                return;
            m_revertPopup->setVisible(true);
            m_revertPopup->m_shown = true;
        },
        "SaveLoad", "PROFILE", context.fileDialogs, context.messageBoxes);
    RegisterForSectionHeightChanges(*m_profileSection);

    m_deviceSection = std::make_unique<PageOptionsSection>("DEVICE", false, GetStyles());
    VantorOrvo::DrawableButton::IconPlacement placement;
    placement.flags = 0x681;
    placement.textMargin = {0.0f, 5.0f, 0.0f, 0.0f};
    m_settingsButton = std::make_unique<VantorOrvo::DrawableButton>(placement, "SETTINGS", m_buttonFont);
    m_settingsButton->setEdgeIndent(8);
    m_settingsButton->SetClickBehaviour(Vantor::Buttons::Toggle);
    m_settingsButton->setClickingTogglesState(true);
    m_settingsButton->setLookAndFeel(&m_settingsButtonLook);
    m_settingsButton->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xffc3ffb3));
    m_settingsButton->setColour(juce::DrawableButton::textColourOnId,
                                PageOptionsConstants::SolidButtonTextColour);
    m_settingsButton->setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    // When the picture can't be read the pointer is null and the button keeps its text without the
    // cog.
    if (auto cog = juce::Drawable::createFromImageData(BinaryData::ico_cog_svg, BinaryData::ico_cog_svgSize))
        m_settingsButton->SetImagesFromDrawable(*cog, juce::Colours::black);
    m_settingsButton->setVisible(true);

    m_ioModeButton = CreateOptionButton("IOModeButton", "I/O Mode", Toggle, true, false, true);
    m_ioModeButton->setVisible(true);
    m_deviceSection->AddComponentFlexItem(*m_settingsButton, 26, {-4.0f, 6.0f, 5.0f, 6.0f});
    m_deviceSection->AddComponentFlexItem(*m_ioModeButton, 18, {0.0f, 8.0f, 6.0f, 8.0f});
    // UpdateFlexItems reads the required height at the end of the constructor, so the update has
    // to follow the adding of both buttons.
    m_deviceSection->UpdateRequiredHeight();
    m_deviceSection->setVisible(true);
    m_content.addAndMakeVisible(*m_deviceSection);
    RegisterForSectionHeightChanges(*m_deviceSection);

    // The wheel option is shared with the plug-in mixer page; the two buttons are its two sides.
    m_wheelSection = std::make_unique<PageOptionsSection>("MOUSE WHEEL", false, GetStyles());
    // The two buttons differ, apart from their text, only in the fifth argument: false for the
    // mixer side and true for the controls side of the one option.
    m_scrollMixerButton =
        CreateOptionButton(VantorOrvoVmPath(kWheelOptionPath), "Scroll Mixer", Choice, true, false, true);
    m_scrollControlsButton =
        CreateOptionButton(VantorOrvoVmPath(kWheelOptionPath), "Scroll Controls", Choice, true, true, true);
    m_wheelSection->AddComponentFlexItem(*m_scrollMixerButton, 18, {0.0f, 8.0f, 6.0f, 8.0f});
    m_wheelSection->AddComponentFlexItem(*m_scrollControlsButton, 18, {0.0f, 8.0f, 6.0f, 8.0f});
    m_wheelSection->UpdateRequiredHeight();
    m_wheelSection->setVisible(true);
    m_content.addAndMakeVisible(*m_wheelSection);
    RegisterForSectionHeightChanges(*m_wheelSection);

    // Comes last because it dereferences all three sections.
    UpdateFlexItems();
}

AIMOptionsPanel::~AIMOptionsPanel()
{
    // A component does not own its look-and-feel. The button lets go of the panel's member here,
    // so the order in which the two are destroyed does not matter.
    m_settingsButton->setLookAndFeel(nullptr);
    // The help popover is anchored to m_scrollMixerButton, which is declared after the tooltip
    // manager and would therefore be destroyed before it. The popovers go while their anchor still
    // exists.
    m_tooltipManager.DeleteAllPopovers();
}

// Measures and lays out the content first and then moves it into the popup. From then on
// m_revertContent no longer holds it, while the two labels stay members of the panel.
void AIMOptionsPanel::InitialiseDefaultsPopup()
{
    m_revertContent = std::make_unique<juce::Component>();
    m_revertContent->addAndMakeVisible(m_revertQuestion);
    m_revertContent->addAndMakeVisible(m_revertWarning);

    const auto questionFont = GetStyles()
                                  .GetFont(VantorOrvo::FontNames::LatoSemibold)
                                  .withPointHeight(14.0f)
                                  .withExtraKerningFactor(0.02f);
    m_revertQuestion.setFont(questionFont);
    m_revertQuestion.setBorderSize({});
    m_revertQuestion.setJustificationType(juce::Justification::centredTop);
    m_revertQuestion.setText("Revert Mixer to Default Configuration?", juce::dontSendNotification);

    m_revertWarning.setFont(GetStyles().GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(10.0f));
    m_revertWarning.setBorderSize({});
    m_revertWarning.setJustificationType(juce::Justification::centredTop);
    m_revertWarning.setText("(Unsaved changes will be lost)", juce::dontSendNotification);

    // The popup is as wide as the question plus 57 pixels: a text of 243.4 gives 243 + 57 = 300.
    // Font and text must be set before this line, as both enter the measurement.
    const auto width = juce::roundToInt(questionFont.getStringWidthFloat(m_revertQuestion.getText())) + 57;
    constexpr int height = 64;
    m_revertContent->setBounds(0, 0, width, height);
    // The question takes 17 to 37 and the warning 37 to 51 of the 64 pixels, which leaves 13 free
    // at the bottom. Both span the full width, so their centred text shares one axis.
    m_revertQuestion.setBounds(0, 17, width, 20);
    m_revertWarning.setBounds(0, 37, width, 14);

    m_revertPopup =
        std::make_unique<VantorPopupWithContent>(width, height, std::move(m_revertContent), m_panelTitle,
                                                 juce::Colour(0xff27292b), juce::Colour(0xff181a1c),
                                                 GetStyles()
                                                     .GetFont(VantorOrvo::FontNames::LatoBold)
                                                     .withPointHeight(12.0f)
                                                     .withExtraKerningFactor(0.03f));
    m_revertPopup->AddActionButton("NO", [this] { m_revertPopup->m_shown = false; });
    // The defaults are applied before the popup is told to go; NO skips that step and changes
    // nothing but m_shown.
    m_revertPopup->AddActionButton("YES",
                                   [this]
                                   {
                                       if (m_profileSection != nullptr)
                                           m_profileSection->ResetDefaultsAction();
                                       m_revertPopup->m_shown = false;
                                   });
    // Registration passes a plain pointer; the panel keeps the ownership.
    RegisterPopupToBeManaged(m_revertPopup.get());
}

void AIMOptionsPanel::UpdateFlexItems()
{
    // The list is rebuilt from nothing at each height change; without the clearing every section
    // would appear again beside its old item.
    m_flexBox.items.clear();
    const auto section = [this](PageOptionsSection& item)
    {
        // The item stores the height as it is now and does not follow the section, which is why a
        // later change needs a rebuild.
        m_flexBox.items.add(juce::FlexItem(item)
                                .withHeight(static_cast<float>(item.GetRequiredHeight()))
                                .withMargin({0.0f, 8.0f, 4.0f, 8.0f}));
    };
    // A gap starts at 16 pixels and never grows. Its shrink factor of 2 against a section's
    // default of 1 lets the gaps give way faster when room is short.
    const auto spacer = [this]
    { m_flexBox.items.add(juce::FlexItem().withHeight(16.0f).withFlex(0.0f, 2.0f)); };
    section(*m_profileSection);
    spacer();
    section(*m_deviceSection);
    spacer();
    section(*m_wheelSection);
}

void AIMOptionsPanel::OnSectionRequiredHeightChange()
{
    // The new heights must be in the flex items before resized lays them out.
    UpdateFlexItems();
    resized();
}

void AIMOptionsPanel::resized()
{
    PageOptionsPanel::resized();
    if (!ArePopupsAdded())
    {
        // Until the panel sits in a page that has a size there is nothing to attach to. Leaving
        // here keeps ArePopupsAdded false, so the next resized tries again.
        const auto [zone, page] = FindContentZone();
        if (zone == nullptr || page == nullptr || page->getWidth() <= 0 || page->getHeight() <= 0)
            return;
        AddPopups(page, zone);
    }
    // Repeated at every layout, so a popup keeps covering its whole parent after the page changes
    // size.
    for (auto* popup : GetPopups())
        if (auto* parent = GetPopupParent())
            popup->setBounds(parent->getLocalBounds());
}

void AIMOptionsPanel::AddHelp()
{
    // May be called repeatedly: before the panel has a parent it does nothing and stays ready for
    // another try, and after the first success m_helpAdded stops a second popover.
    if (m_helpAdded || getParentComponent() == nullptr || m_scrollMixerButton == nullptr)
        return;
    auto* popover = m_tooltipManager.AddHelpPopover(*getParentComponent(), *m_scrollMixerButton,
                                                    VarnixGUICommon::kMouseScrollSettingHelp, 0,
                                                    Vantor::Popover::Position::Right);
    // This help answers the pointer also outside help mode.
    popover->m_enablementMode = Vantor::Popover::EnablementMode::AlwaysEnabled;
    popover->m_offset = {8, 0};
    popover->m_isPlaced = false;
    m_helpAdded = true;
}
