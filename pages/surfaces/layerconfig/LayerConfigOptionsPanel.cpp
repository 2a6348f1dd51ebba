/*
 * Builds the side panel with two profile sections and a HUI section whose button text follows the
 * LED's colour value. The LED writes that value, a shared juce::Value carries it to valueChanged,
 * and the button is relabelled there. A change of a section's height, or of the HUI section's
 * visibility, rebuilds the flex items and lays the panel out again. The confirmation popup is
 * placed from resized, since it lies over the content zone rather than inside this panel.
 */
#include "LayerConfigOptionsPanel.h"

#include "FontNames.h"
#include "LedColourMapper.h"
#include "PageContentContainer.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

namespace
{
const juce::String kScriptingManager = "HuiRestartProToolsScriptingLanguageManager";
// Plain ints, because the LED colour is read back from a juce::Value as an int before it is
// compared.
constexpr int kGreen = Vantor::ZelProperties::Green;
constexpr int kOrange = Vantor::ZelProperties::Orange;

juce::Font StyleFont(const VantorOrvoStyleManager& styles, const char* name, float pointHeight)
{
    return styles.GetFont(name).withPointHeight(pointHeight);
}

} // namespace

// The popup comes first and the flex items last: UpdateFlexItems dereferences all three sections,
// so each must exist by then.
LayerConfigOptionsPanel::LayerConfigOptionsPanel(const VantorOrvoVmPath& pagePath, const juce::String& title,
                                                 const VantorOrvo::PageContext& context)
    : PageOptionsPanel(pagePath, title, context)
{
    InitialisePopup();

    m_profileSection =
        AddProfileSection({}, "SaveLoad", "PROFILE", context.fileDialogs, context.messageBoxes);
    RegisterForSectionHeightChanges(*m_profileSection);

    // Applying the MIDI CC defaults reverts both surfaces: it is only asked for here.
    m_midiCcProfileSection = AddProfileSection(
        [this]
        {
            m_confirmationPopup->setVisible(true);
            m_confirmationPopup->m_shown = true;
        },
        "MidiCcSaveLoad", "MIDI CC", context.fileDialogs, context.messageBoxes);
    RegisterForSectionHeightChanges(*m_midiCcProfileSection);

    m_huiSection = std::make_unique<PageOptionsSection>("HUI EXTENSIONS", true, GetStyles());
    // The first caption matches the Orange the LED starts with, so the two agree before any change
    // of colour is reported.
    m_restartButton = CreateOptionButton(kScriptingManager, "Connecting", Solid, false, false, true);
    m_restartLed = std::make_unique<VantorOrvo::LedColourIndicator>(
        m_path.Extend(kScriptingManager), "MainColour", Vantor::ZelProperties::Orange, true,
        &context.commsManager);
    // The LED lies over the button's left end; clicks on it must go through to the button.
    m_restartLed->setInterceptsMouseClicks(false, false);
    m_restartLed->m_colourTransform = &LedColourFor;
    m_restartLed->UpdateColour();
    // Shares the LED's value source instead of copying the value, so later changes of colour reach
    // valueChanged.
    m_ledColour.referTo(m_restartLed->m_ledColour);
    m_ledColour.addListener(this);

    m_huiSection->AddComponentFlexItem(*m_restartButton, 26, {0.0f, 6.0f, 2.0f, 6.0f});
    m_huiSection->UpdateRequiredHeight();
    m_huiSection->addChildComponent(*m_restartLed);
    m_restartLed->addComponentListener(m_huiSection.get());
    RegisterForSectionHeightChanges(*m_huiSection);
    m_content.addChildComponent(*m_huiSection);
    // The HUI section starts hidden; this listener lays the panel out again when it is shown or
    // hidden.
    m_huiSection->addComponentListener(this);

    UpdateFlexItems();
}

// The listeners are detached while all members are still alive, so that tearing down the LED and
// the section calls nobody back.
LayerConfigOptionsPanel::~LayerConfigOptionsPanel()
{
    m_ledColour.removeListener(this);
    m_huiSection->removeComponentListener(this);
    m_restartLed->removeComponentListener(m_huiSection.get());
}

void LayerConfigOptionsPanel::InitialisePopup()
{
    m_confirmationContent = std::make_unique<juce::Component>();
    m_confirmationContent->addAndMakeVisible(m_questionLabel);
    m_confirmationContent->addAndMakeVisible(m_noteLabel);

    const auto questionFont =
        StyleFont(GetStyles(), VantorOrvo::FontNames::LatoSemibold, 14.0f).withExtraKerningFactor(0.02f);
    m_questionLabel.setFont(questionFont);
    m_questionLabel.setBorderSize({});
    m_questionLabel.setJustificationType(juce::Justification::centredTop);
    m_questionLabel.setText("Revert MIDI CC name labels, colours and values?", juce::dontSendNotification);

    m_noteLabel.setFont(StyleFont(GetStyles(), VantorOrvo::FontNames::LatoRegular, 10.0f));
    m_noteLabel.setBorderSize({});
    m_noteLabel.setJustificationType(juce::Justification::centredTop);
    m_noteLabel.setText("(Please note this will revert settings globally for Talon and Spire)",
                        juce::dontSendNotification);

    // The popup is as wide as the question, rounded up to whole pixels, plus 57: a text 290.3
    // pixels wide gives 291 + 57 = 348.
    const auto width =
        static_cast<int>(std::ceil(questionFont.getStringWidthFloat(m_questionLabel.getText()))) + 57;
    constexpr int height = 64;
    m_confirmationContent->setBounds(0, 0, width, height);
    m_questionLabel.setBounds(0, 17, width, 20);
    m_noteLabel.setBounds(0, 37, width, 14);

    // The popup takes the content component over, so m_confirmationContent is null from here on;
    // the two labels inside it stay members of the panel.
    m_confirmationPopup = std::make_unique<VantorPopupWithContent>(
        width, height, std::move(m_confirmationContent), "MIDI CC", juce::Colour(0xff27292b),
        juce::Colour(0xff181a1c),
        StyleFont(GetStyles(), VantorOrvo::FontNames::LatoBold, 12.0f).withExtraKerningFactor(0.03f));
    m_confirmationPopup->AddActionButton("NO", [this] { m_confirmationPopup->m_shown = false; });
    m_confirmationPopup->AddActionButton("YES",
                                         [this]
                                         {
                                             // The popup is built before the MIDI CC section,
                                             // hence the check for null.
                                             if (m_midiCcProfileSection != nullptr)
                                                 m_midiCcProfileSection->ResetDefaultsAction();
                                             m_confirmationPopup->m_shown = false;
                                         });
    RegisterPopupToBeManaged(m_confirmationPopup.get());
}

juce::Colour LayerConfigOptionsPanel::LedColourFor(Vantor::ZelProperties::LedColourType ledColour,
                                                   juce::Colour mapped)
{
    if (ledColour == Vantor::ZelProperties::Orange)
        return juce::Colour(0xffd49f00);
    // Each channel is scaled by five sixths and truncated, so 255 becomes 212 and 128 becomes 106;
    // alpha is kept. Orange has its own fixed colour above.
    const auto darken = [](juce::uint8 part) { return static_cast<juce::uint8>(part * 0.8333333); };
    return juce::Colour::fromRGBA(darken(mapped.getRed()), darken(mapped.getGreen()),
                                  darken(mapped.getBlue()), mapped.getAlpha());
}

juce::String LayerConfigOptionsPanel::RestartButtonTextFor(int ledColour)
{
    if (ledColour == kGreen)
        return "PTSL Active";
    if (ledColour == kOrange)
        return "Connecting";
    // Every value other than green and orange offers the restart.
    return "Restart PTSL";
}

// Each item copies its section's height when it is made, so the list is rebuilt whenever a height
// changes.
void LayerConfigOptionsPanel::UpdateFlexItems()
{
    m_flexBox.items.clear();
    const auto section = [this](PageOptionsSection& item)
    {
        m_flexBox.items.add(juce::FlexItem(item)
                                .withHeight(static_cast<float>(item.GetRequiredHeight()))
                                .withMargin({0.0f, 8.0f, 4.0f, 8.0f})
                                .withFlex(0.0f, 1.0f));
    };
    // With a shrink factor of 2 against the sections' 1, the spacers give up height faster when
    // the panel is too short.
    const auto spacer = [this]
    { m_flexBox.items.add(juce::FlexItem().withHeight(16.0f).withFlex(0.0f, 2.0f)); };
    section(*m_profileSection);
    spacer();
    section(*m_midiCcProfileSection);
    spacer();
    section(*m_huiSection);
}

void LayerConfigOptionsPanel::valueChanged(juce::Value& value)
{
    // Compared by source, since the Value a listener is handed need not be the member object
    // itself.
    if (value.refersToSameSourceAs(m_ledColour) && m_restartButton != nullptr)
    {
        const auto text = RestartButtonTextFor(static_cast<int>(value.getValue()));
        if (m_restartButton->getButtonText() != text)
        {
            m_restartButton->setButtonText(text);
            m_restartButton->repaint();
        }
        return;
    }
    PageOptionsPanel::valueChanged(value);
}

void LayerConfigOptionsPanel::OnSectionRequiredHeightChange()
{
    UpdateFlexItems();
    resized();
}

void LayerConfigOptionsPanel::componentVisibilityChanged(juce::Component&)
{
    UpdateFlexItems();
    resized();
}

// Runs on every resize: until a page with a size is found it returns and tries again next time;
// the popups are added once, then only resized to fill their parent.
void LayerConfigOptionsPanel::PlacePopups()
{
    if (!ArePopupsAdded())
    {
        const auto [zone, page] = FindContentZone();
        if (zone == nullptr || page == nullptr || page->getWidth() <= 0 || page->getHeight() <= 0)
            return;
        AddPopups(page, zone);
    }
    for (auto* popup : GetPopups())
    {
        auto* parent = GetPopupParent() != nullptr ? GetPopupParent() : popup->getParentComponent();
        if (parent != nullptr)
            popup->setBounds(parent->getLocalBounds());
    }
}

void LayerConfigOptionsPanel::resized()
{
    // The base class goes first, as the LED is placed from the button's bounds.
    PageOptionsPanel::resized();
    PlacePopups();

    if (m_restartButton == nullptr || m_restartLed == nullptr)
        return;
    const auto button = m_restartButton->getBounds();
    if (button.getWidth() <= 0 || button.getHeight() <= 0)
        return;
    // Leaves 8 pixels on either side and never goes below zero: a button 26 pixels high gives an
    // LED of 10, one of 16 or less gives 0.
    const auto size = [](int minuend) { return minuend < 17 ? 0 : minuend - 16; };
    m_restartLed->setBounds(button.getX() + 8, button.getY() + 8,
                            size(juce::jmin(button.getWidth(), button.getHeight())),
                            size(button.getHeight()));
}
