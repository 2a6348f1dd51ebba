#include "LayerConfigContent.h"

#include "ActionConfirmationPopup.h"
#include "CommandSelectionViewContainer.h"
#include "DeckUserKeyArea.h"
#include "FontNames.h"
#include "LayerConfigPanel.h"
#include "LayerConfigTabsContainer.h"
#include "MidiCcSection.h"
#include "PortConfigMessagePopup.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <utility>

namespace
{
const juce::Colour kPageBackground{0xff222426};
const juce::Colour kPopupBackground{0xff27292b};
const juce::Colour kPopupOutline{0xff181a1c};
} // namespace

juce::String LayerConfigContent::NoDeviceMessageFor(LayerConfigConstants::EDeckTileType tileType)
{
    switch (tileType)
    {
    case LayerConfigConstants::Talon:
        return "NO Talon CONNECTED";
    case LayerConfigConstants::Spire:
        return "NO Spire CONNECTED";
    default:
        return VarnixGUICommon::kNoDevicesMessage;
    }
}

LayerConfigContent::LayerConfigContent(const VantorOrvo::PageContext& context,
                                       const VantorOrvoVmPath& pagePath, juce::String deviceCountPath,
                                       LayerConfigConstants::EDeckTileType tileType)
    : m_context(context), m_pagePath(pagePath), m_tileType(tileType)
{
    const auto& styles = m_context.styleManager;

    // The one key editor of the process edits this page's keys; it lies over
    // the whole window, so it is a child of the root component, not of the page.
    // It is pointed at this page first: the settings panel below already hands
    // it the keys it may step through.
    if (auto* keyEditor = m_context.keyEditor)
    {
        keyEditor->m_view.SetPagePath(m_pagePath);
        if (auto* root = m_context.popoverParent)
            root->addChildComponent(keyEditor);
    }

    m_tabs = std::make_unique<LayerConfigTabsContainer>();
    for (int layer = 0; layer < 3; ++layer)
    {
        auto* tab = m_tabs->m_tabs.add(new LayerConfigTabComponent(
            m_context, m_pagePath.Extend("LayerHeaders[" + juce::String(layer) + "]"), layer + 1,
            deviceCountPath));
        m_tabs->addAndMakeVisible(tab);
        tab->onSelectionAsked = [this, layer] { HoldForLayer(layer, kLayerWaitMs); };
        // The core selects a layer by itself: its first word of it (the old tab let go, most often)
        // holds the picture, before any tab shows the change.
        tab->onSelectionChanging = [this]
        {
            if (!IsHoldingForLayer())
                HoldForLayer(kWhicheverLayer, kCoreLayerWaitMs);
        };
    }
    m_tabs->setBounds(0, kTabStripTop, kTabStripWidth, kTabStripHeight);
    addChildComponent(*m_tabs);

    m_noDeviceLabel.setText(NoDeviceMessageFor(m_tileType), juce::dontSendNotification);
    m_noDeviceLabel.setJustificationType(juce::Justification::centred);
    m_noDeviceLabel.setFont(styles.GetFont(VantorOrvo::FontNames::RobotoBlack).withPointHeight(24.0f));
    addChildComponent(m_noDeviceLabel);

    const auto titleFont =
        styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f).withExtraKerningFactor(0.03f);

    m_portConfigPopup = std::make_unique<VantorPopupWithContent>(
        740, 100, std::make_unique<PortConfigMessagePopup>(styles), "PORT CONFIGURATION", kPopupBackground,
        kPopupOutline, titleFont);
    RegisterPopupToBeManaged(m_portConfigPopup.get());

    auto& comms = m_context.commsManager;
    auto confirmation = std::make_unique<ActionConfirmationPopup>(
        [&comms](const juce::String& command) { comms.CallInvokeCommandFor(command); },
        [this] { ClosePopups(); },
        styles.GetFont(VantorOrvo::FontNames::LatoSemibold)
            .withPointHeight(14.0f)
            .withExtraKerningFactor(0.02f));
    m_revertPopup = std::make_unique<VantorPopupWithContent>(320, 90, std::move(confirmation), "PROFILE",
                                                             kPopupBackground, kPopupOutline, titleFont);
    RegisterPopupToBeManaged(m_revertPopup.get());

    m_deviceCountId = comms.RegisterForNotifications(this, deviceCountPath);

    // The settings panel is most of the page, and the first frame shows none of it: the page
    // waits for the unit count to show anything but its background.
    BuildLater(comms,
               [this, deviceCountPath]
               {
                   m_panel =
                       std::make_unique<LayerConfigPanel>(m_context, m_pagePath, deviceCountPath, m_tileType);
                   m_panel->setVisible(m_tabs->isVisible());
                   addChildComponent(*m_panel, getIndexOfChildComponent(&m_noDeviceLabel));
                   LayOutPanel();
                   return m_panel.get();
               });
}

LayerConfigContent::~LayerConfigContent()
{
    ReleaseLayerHold();
    ReleaseKeyEditor();
    m_context.commsManager.UnregisterForNotifications(this);
}

bool LayerConfigContent::IsAwaitingAnswers(const CommsManager& comms) const
{
    return comms.IsAwaitingFirstValuesOf([this](const PacketListener& listener)
                                         { return !IsInHiddenUnitArea(listener); });
}

bool LayerConfigContent::HasMoreToAsk() const
{
    return m_panel != nullptr && !m_panel->HasHadItsOption();
}

bool LayerConfigContent::IsInHiddenUnitArea(const PacketListener& listener) const
{
    const auto* component = dynamic_cast<const juce::Component*>(&listener);
    for (; component != nullptr && component != this; component = component->getParentComponent())
        if (!component->isVisible() && (dynamic_cast<const DeckUserKeyArea*>(component) != nullptr ||
                                        dynamic_cast<const MidiCcSection*>(component) != nullptr))
            // Inside this page: what is not is counted whatever it is.
            return isParentOf(component);
    return false;
}

void LayerConfigContent::OnPageLeft()
{
    PageContentContainer::OnPageLeft();
    ReleaseLayerHold();
    if (m_panel != nullptr)
        m_panel->DropPreparedContent();
    ReleaseKeyEditor();
}

void LayerConfigContent::parentHierarchyChanged()
{
    PageContentContainer::parentHierarchyChanged();
    // Given its hold while the page is still out of sight: attaching one repaints what holds it.
    if (auto* parent = getParentComponent())
        Vantor::FrameHold::Attach(*parent);
}

void LayerConfigContent::HoldForLayer(int layer, int waitMs)
{
    if (!isShowing())
        return;
    // The options panel beside the page follows the layer too (its profile's unsaved changes):
    // what holds the page holds it as well.
    auto& held =
        getParentComponent() != nullptr ? *getParentComponent() : static_cast<juce::Component&>(*this);
    m_frameHold = Vantor::FrameHold::Attach(held);
    if (m_frameHold == nullptr)
        return;
    m_frameHold->Hold();
    m_layerAsked = layer;
    m_layerWaitMs = waitMs;
    m_layerAskedMs = juce::Time::getMillisecondCounter();
    m_layerReadyOnce = false;
    startTimer(4);
}

void LayerConfigContent::ReleaseLayerHold()
{
    stopTimer();
    m_layerAsked = -1;
    if (auto* hold = std::exchange(m_frameHold, nullptr))
        hold->Release();
}

const LayerConfigTabComponent* LayerConfigContent::GetTabHeldFor() const
{
    if (m_layerAsked != kWhicheverLayer)
        return m_tabs->m_tabs[m_layerAsked];
    for (const auto* tab : m_tabs->m_tabs)
        if (tab->IsSelected())
            return tab;
    return nullptr;
}

void LayerConfigContent::timerCallback()
{
    const auto* tab = GetTabHeldFor();
    // The layer is whole once it is selected and the panel shows the settings of its option
    // (the selection and the option may come on different messages), answered.
    const auto preparing = m_panel != nullptr && m_panel->IsPreparingContent();
    const auto whole =
        tab != nullptr && tab->IsSelected() &&
        (m_panel == nullptr ||
         (!preparing && m_panel->GetContentType() == GetContentTypeForLayerOption(tab->GetLayerOption()))) &&
        !m_context.commsManager.IsAwaitingFirstValues();
    const auto waited = juce::Time::getMillisecondCounter() - m_layerAskedMs;
    if (!whole)
    {
        m_layerReadyOnce = false;
        // Settings prepared out of sight show by themselves once answered, or once the panel's own
        // wait has run out: the tabs change with them, not before.
        if (waited < static_cast<juce::uint32>(m_layerWaitMs) || preparing)
            return;
    }
    // Whole on two looks in a row: what the last answers set off has run in between.
    else if (!std::exchange(m_layerReadyOnce, true))
        return;
    ReleaseLayerHold();
}

void LayerConfigContent::ReleaseKeyEditor()
{
    // Once only: a page left is deleted after the next page has taken the editor over.
    if (std::exchange(m_keyEditorReleased, true))
        return;
    if (m_panel != nullptr)
        m_panel->ReleaseKeyEditor();
    if (auto* keyEditor = m_context.keyEditor)
    {
        // The editor outlives the page: it must not keep the page's keys, nor what it follows
        // below the page. An open editor's macro is kept as a press beside it would keep it.
        keyEditor->ReleasePage();
        if (auto* root = m_context.popoverParent; root != nullptr && keyEditor->getParentComponent() == root)
            root->removeChildComponent(keyEditor);
    }
}

void LayerConfigContent::ClosePopups()
{
    for (auto* popup : {m_portConfigPopup.get(), m_revertPopup.get()})
        if (popup != nullptr)
            popup->m_shown = false;
}

void LayerConfigContent::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_deviceCountId)
        return;

    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    const auto anyUnit = message.m_value() > 0;
    m_tabs->setVisible(anyUnit);
    if (m_panel != nullptr)
        m_panel->setVisible(anyUnit);
    m_noDeviceLabel.setVisible(!anyUnit);
}

void LayerConfigContent::resized()
{
    PageContentContainer::resized();

    // The popups cover the whole content zone, the page's parent, so that their
    // backdrop also blocks the options panel beside the page.
    if (!ArePopupsAdded() && getParentComponent() != nullptr)
        AddPopups(this, getParentComponent());
    if (auto* zone = GetPopupParent(); zone != nullptr && ArePopupsAdded())
        for (auto* popup : GetPopups())
            popup->setBounds(zone->getLocalBounds());

    m_noDeviceLabel.setBounds(getLocalBounds());
    LayOutPanel();

    if (auto* root = m_context.popoverParent)
        if (auto* keyEditor = m_context.keyEditor)
        {
            keyEditor->m_pageArea = root->getLocalArea(this, getLocalBounds());
            keyEditor->resized();
            keyEditor->setBounds(root->getLocalBounds());
            keyEditor->toFront(false);
        }
}

void LayerConfigContent::LayOutPanel()
{
    if (m_panel == nullptr)
        return;
    const auto width = getWidth(), height = getHeight();
    const auto top = juce::jmin(height, kTabStripTop);
    const auto strip = juce::jmin(height - top, kTabStripHeight);
    m_panel->setBounds(0, top + strip, width, height - top - strip);
}

void LayerConfigContent::paint(juce::Graphics& g)
{
    g.fillAll(kPageBackground);
}
