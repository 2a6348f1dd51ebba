/*
 * Shows one layer's tab, turning the core's notifications into visible state and mouse presses
 * into core commands or popups. The constructor subscribes four paths and keeps the returned ids,
 * by which ProcessPayload tells the answers apart. The selection, layer option and unit count
 * stored there are what paint, mouseDown and the popup openers later read. The popups belong to
 * the enclosing LayerConfigContent, so they are looked up through the parent chain and filled anew
 * at each opening. The small link component at the top is the item that the drop-down's menu gets
 * from a factory.
 */
#include "LayerConfigTabComponent.h"

#include "ActionConfirmationPopup.h"
#include "BinaryData.h"
#include "ContentIdHelpers.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "LayerConfigContent.h"
#include "PortConfigMessagePopup.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <utility>

namespace
{
// Pixel measures used by resized(). `kMargin` is also the gap between PORT and REVERT, and
// `kHeaderTop` is smaller than it, so the header starts 5 pixels above the margin line.
constexpr int kMargin = 19;
constexpr int kRowHeight = 29;
constexpr int kRowGap = 10;
constexpr int kPortButtonWidth = 78;
constexpr int kHeaderTop = 14;
constexpr int kHeaderHeight = 38;

/** A Boolean body as the tab reads it: an empty or unreadable body is false. */
bool ReadBool(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
    return message.m_value();
}
} // namespace

//==============================================================================
LayerConfigTabComponent::LinkToControlSetupPopupComponent::LinkToControlSetupPopupComponent(
    juce::Value pageValue)
    : juce::PopupMenu::CustomComponent(false), m_pageValue(std::move(pageValue))
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

// The base class was constructed with false, so a click does not trigger the item automatically;
// this handler does the closing and the page change itself.
void LayerConfigTabComponent::LinkToControlSetupPopupComponent::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // Leaving the page deletes the drop-down this menu belongs to: the menus
    // close first, and the page changes only after that, on a later message.
    auto pageValue = m_pageValue;
    // The lambda holds its own copy of the Value and never touches `this`, since this item may be
    // gone once the menus are dismissed. Copies of a juce::Value share one source, so the
    // assignment reaches the page value itself.
    juce::MessageManager::callAsync(
        [pageValue]() mutable
        {
            juce::PopupMenu::dismissAllActiveMenus();
            pageValue = static_cast<int>(ContentIdHelpers::ControlSetup);
        });
}

void LayerConfigTabComponent::LinkToControlSetupPopupComponent::paint(juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();
    auto colour = findColour(juce::PopupMenu::textColourId);
    g.setColour(colour);
    // A one-pixel line sets the link apart from the items above it. It is drawn before the
    // highlight changes `colour`, so it looks the same whether or not the mouse is over the item.
    g.fillRect(4, 0, width - 8, 1);

    auto font = getLookAndFeel().getPopupMenuFont();
    if (isItemHighlighted())
    {
        font.setUnderline(true);
        colour = colour.withAlpha(1.0f);
    }
    g.setColour(colour);
    g.setFont(font);
    g.drawText(m_text, juce::Rectangle<int>(4, 2, width - 8, height - 2), juce::Justification::centred,
               false);
}

// Asks the look for the size of an ordinary, non-separator item with this text at a standard
// height of 26, so the link is measured as the look measures other items.
void LayerConfigTabComponent::LinkToControlSetupPopupComponent::getIdealSize(int& idealWidth,
                                                                             int& idealHeight)
{
    getLookAndFeel().getIdealPopupMenuItemSize(m_text, false, 26, idealWidth, idealHeight);
}

//==============================================================================
LayerConfigTabComponent::LayerConfigTabComponent(const VantorOrvo::PageContext& context,
                                                 const VantorOrvoVmPath& tabPath, int layerNumber,
                                                 juce::String deviceCountPath)
    : m_comms(context.commsManager), m_layerNumber(layerNumber)
{
    const auto& styles = context.styleManager;
    using VantorOrvo::FontNames::RobotoBlack;
    using VantorOrvo::FontNames::RobotoRegular;

    // Two runs in different weights make up one line: for layer 2 it reads "LAYER 2", with the
    // number in the heavier face.
    m_header.setJustification(juce::Justification::topLeft);
    m_header.setWordWrap(juce::AttributedString::byWord);
    m_header.setReadingDirection(juce::AttributedString::natural);
    m_header.append("LAYER ", styles.GetFont(RobotoRegular).withPointHeight(19.0f),
                    VarnixGUICommon::kSettingsLabelFontColour);
    m_header.append(juce::String(layerNumber), styles.GetFont(RobotoBlack).withPointHeight(19.0f),
                    VarnixGUICommon::kSettingsLabelFontColour);

    m_transportMasterLabel.setText("TRANSPORT\nMASTER", juce::dontSendNotification);
    m_transportMasterLabel.setFont(styles.GetFont(RobotoRegular).withPointHeight(10.0f));
    m_transportMasterLabel.setJustificationType(juce::Justification::topRight);
    m_transportMasterLabel.setColour(juce::Label::textColourId,
                                     LayerConfigConstants::kLayerTransportMasterLabelColour);
    // The badge lies over the header area; letting clicks through means that a press on it still
    // reaches the tab and can select the layer.
    m_transportMasterLabel.setInterceptsMouseClicks(false, false);
    m_transportMasterLabel.setBorderSize({0, 0, 0, 0});
    addChildComponent(m_transportMasterLabel);

    m_dropDown = std::make_unique<LayeringTargetDropDown>(tabPath.Extend("LayeringTargetSelection"), false,
                                                          juce::String(), &m_comms);
    auto pageValue = context.pageValue;
    // The factory captures the Value by copy, which still refers to the same source, so each link
    // item it makes can change the page.
    m_dropDown->CustomiseMenu(false, nullptr,
                              [pageValue]() -> std::unique_ptr<juce::PopupMenu::CustomComponent>
                              { return std::make_unique<LinkToControlSetupPopupComponent>(pageValue); });
    m_dropDown->setLookAndFeel(&m_dropDownLook);
    addAndMakeVisible(*m_dropDown);
    // Listening to the nested children too brings presses on any part of the drop-down to this
    // tab's mouseDown, so using it on an unselected tab also asks for the selection. The two
    // buttons below are listened to for the same reason.
    m_dropDown->addMouseListener(this, true);

    m_revertButton = std::make_unique<juce::TextButton>("Revert");
    m_revertButton->setButtonText("REVERT");
    m_revertButton->addMouseListener(this, true);
    m_revertButton->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(*m_revertButton);

    m_revertPath = tabPath.Extend("Revert");

    VantorOrvo::DrawableButton::IconPlacement placement;
    placement.flags = VantorOrvo::DrawableButton::IconPlacement::IconRightOfText |
                      VantorOrvo::DrawableButton::IconPlacement::SpaceAround |
                      VantorOrvo::DrawableButton::IconPlacement::LookAndFeelBackground;
    placement.textMargin = {0.0f, 6.0f, 0.0f, 0.0f};
    m_portButton = std::make_unique<VantorOrvo::DrawableButton>(
        placement, "PORT", styles.GetFont(RobotoRegular).withPointHeight(12.0f));
    // createFromImageData gives null for data it cannot read; the button then gets no image and
    // keeps its text.
    if (auto icon = juce::Drawable::createFromImageData(BinaryData::ico_port_info_svg,
                                                        BinaryData::ico_port_info_svgSize))
        m_portButton->setImages(icon.get());
    m_portButton->setEdgeIndent(6);
    m_portButton->addMouseListener(this, true);
    m_portButton->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(*m_portButton);

    m_transportMasterId =
        m_comms.RegisterForNotifications(this, tabPath.Extend("IsTransportMaster.BoolLedState").GetPath());
    m_deviceCountId = m_comms.RegisterForNotifications(this, deviceCountPath);
    m_selectedId =
        m_comms.RegisterForNotifications(this, tabPath.Extend("IsSelected").Extend("BoolLedState").GetPath());
    m_layerOptionId =
        m_comms.RegisterForNotifications(this, tabPath.Extend("LayerOptionSelection.EnumValue").GetPath());
    m_selectionPath = tabPath.Extend("IsSelected");
}

LayerConfigTabComponent::~LayerConfigTabComponent()
{
    // The drop-down does not own its look, which is a member here, so the tie is cut while both
    // still exist.
    m_dropDown->setLookAndFeel(nullptr);
    m_comms.UnregisterForNotifications(this);
}

void LayerConfigTabComponent::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_selectedId)
    {
        const auto selected = ReadBool(payload);
        // The exchange stands first so that the flag is set by every answer. If the first answer
        // is true, nothing is called; a repeated true is no change; a later false calls the
        // callback. `m_selected` is assigned only afterwards, so IsSelected() still gives the old
        // state inside the callback.
        if (std::exchange(m_selectionKnown, true) && selected != m_selected && onSelectionChanging)
            onSelectionChanging();
        m_selected = selected;
        setMouseCursor(m_selected ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
        repaint();
    }
    else if (id == m_transportMasterId)
    {
        m_transportMasterLabel.setVisible(ReadBool(payload));
        repaint();
    }
    else if (id == m_deviceCountId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
        m_numberOfUnits = message.m_value();
        // The port popup is filled with the unit count when it opens, so one left open would
        // explain the setup for the old number. A tab outside a LayerConfigContent has nothing to
        // close.
        if (auto* page = findParentComponentOfClass<LayerConfigContent>())
            page->ClosePopups();
    }
    else if (id == m_layerOptionId)
    {
        Vantor::ZelProperties::ZelProperty_LayerOption message;
        // An unreadable option leaves the stored one and both buttons as they were.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_layerOption = message.m_value();
        // PORT only where there is something to explain: an option without
        // instructions would open an empty popup.
        m_portButton->setVisible(PortConfigMessagePopup::HasInstructionsFor(m_layerOption));
        m_revertButton->setVisible(m_layerOption != Vantor::ZelProperties::LayerOption_None);
    }
}

// Gets presses on the tab itself and, through the listeners, on its drop-down and buttons. The
// selection request goes out before a popup opens, so one press on PORT in an unselected tab does
// both.
void LayerConfigTabComponent::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;

    // `m_selected` is not changed here but by the core's answer, so a second press before that
    // answer asks again.
    if (!m_selected)
    {
        if (onSelectionAsked)
            onSelectionAsked();
        m_comms.CallInvokeCommandFor(m_selectionPath.Extend("SendPressRelease").GetPath());
    }

    // `eventComponent` is the component that was pressed, which may be a child of the button
    // rather than the button itself.
    const auto isIn = [&e](juce::Component& part)
    { return e.eventComponent == &part || part.isParentOf(e.eventComponent); };

    if (isIn(*m_portButton))
        OpenPortPopup();
    else if (isIn(*m_revertButton))
        OpenRevertConfirmation();
}

void LayerConfigTabComponent::OpenPortPopup()
{
    auto* page = findParentComponentOfClass<LayerConfigContent>();
    if (page == nullptr)
        return;

    auto* popup = page->GetPortConfigPopup();
    if (popup == nullptr)
        return;

    if (auto* content = dynamic_cast<PortConfigMessagePopup*>(popup->GetContent()))
    {
        // Stays empty for a tile type other than the two named below.
        juce::String deviceName;
        if (page->GetTileType() == LayerConfigConstants::Talon)
            deviceName = "Talon Controller";
        else if (page->GetTileType() == LayerConfigConstants::Spire)
            deviceName = "Spire Controller";

        content->SetMaximumWidth(popup->GetWidestContent());
        // The content's width and height are read only after this call, so that the popup is
        // fitted to the text for this layer, option and unit count.
        content->ShowForSetup(m_layerNumber, m_layerOption, m_numberOfUnits, deviceName);
        popup->ResizePopupForContentSize(content->getWidth(), content->getHeight());
    }

    popup->setVisible(true);
    popup->m_shown = true;
}

// Uses the text the drop-down shows at the moment of the call: with "ABC" chosen it gives "Revert
// ABC profile to Default Configuration?".
juce::String LayerConfigTabComponent::MakeRevertMessage() const
{
    juce::StringArray words{"Revert"};
    if (m_dropDown != nullptr)
        words.add(m_dropDown->getText());
    words.add("profile to Default Configuration?");
    return words.joinIntoString(" ");
}

void LayerConfigTabComponent::OpenRevertConfirmation()
{
    auto* page = findParentComponentOfClass<LayerConfigContent>();
    if (page == nullptr)
        return;

    auto* popup = page->GetRevertConfirmationPopup();
    if (popup == nullptr)
        return;

    if (auto* confirmation = dynamic_cast<ActionConfirmationPopup*>(popup->GetContent()))
    {
        auto& label = confirmation->GetMessageLabel();
        label.setText(MakeRevertMessage(), juce::dontSendNotification);
        // Nothing is reverted here: the confirmation is handed the command's path for this layer.
        // It is set at each opening, because the popup is the page's and not this tab's.
        confirmation->m_commandPath = m_revertPath.Extend("SendPressRelease").GetPath();

        // The widest line decides the width, rounded up so that a fraction of a pixel is not lost.
        // A line of 242.3 pixels counts as 243 and gives a content size of 300 by 90.
        int widest = 0;
        for (const auto& line : juce::StringArray::fromLines(label.getText()))
            widest = juce::jmax(widest, (int)std::ceil(label.getFont().getStringWidthFloat(line)));
        popup->ResizePopupForContentSize(widest + 57, 90);
    }

    popup->setVisible(true);
    popup->m_shown = true;
}

void LayerConfigTabComponent::paint(juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();
    if (m_selected)
    {
        g.fillAll(LayerConfigConstants::kSettingsBackgroundColour);
    }
    else
    {
        g.fillAll(LayerConfigConstants::kUnselectedTabColour);
        // An unselected tab darkens over its lowest quarter, from clear to black at 0x66 of 0xff,
        // about 40 percent. At a height of 200 the shade covers y 150 to 200.
        const auto shade = height / 4;
        g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, 0.0f, (float)(height - shade),
                                               juce::Colours::black.withAlpha((juce::uint8)0x66), 0.0f,
                                               (float)height, false));
        g.fillRect(0, height - shade, width, shade);
    }

    m_header.draw(g, m_headerArea.toFloat());
}

void LayerConfigTabComponent::resized()
{
    // Clamped at zero, so a tab smaller than its two margins does not hand out negative sizes.
    const auto innerWidth = juce::jmax(0, getWidth() - 2 * kMargin);
    const auto innerHeight = juce::jmax(0, getHeight() - 2 * kMargin);

    // Rows are placed upwards from the bottom. For a tab of 300 by 200, the inner size is 262 by
    // 162, the buttons start at y 142 and the drop-down at y 103. REVERT starts at x 116 and is
    // 165 wide, ending at 281, on the right margin.
    const auto buttonY = kMargin + innerHeight - kRowGap - kRowHeight;
    m_portButton->setBounds(kMargin, buttonY, juce::jmin(innerWidth, kPortButtonWidth), kRowHeight);
    m_revertButton->setBounds(kMargin + kPortButtonWidth + kMargin, buttonY,
                              juce::jmax(0, innerWidth - kPortButtonWidth - kMargin), kRowHeight);

    m_dropDown->setBounds(kMargin, buttonY - kRowGap - kRowHeight, innerWidth, kRowHeight);

    const auto headerHeight = juce::jmax(0, juce::jmin(getHeight() - 2 * kHeaderTop, kHeaderHeight));
    m_headerArea = {kMargin, kHeaderTop, innerWidth, headerHeight};
    // The badge takes the right half of the header; subtracting `half` gives it the odd pixel, so
    // it still ends at the margin.
    const auto half = innerWidth / 2;
    m_transportMasterLabel.setBounds(kMargin + half, kHeaderTop, innerWidth - half, headerHeight);
}
