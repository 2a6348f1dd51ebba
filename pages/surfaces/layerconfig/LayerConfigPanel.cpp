#include "LayerConfigPanel.h"

#include "DeckUserBankArea.h"
#include "LayerSettingsContents.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <utility>

LayerConfigPanel::LayerConfigPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                                   juce::String deviceCountPath, LayerConfigConstants::EDeckTileType tileType,
                                   const LayerSettingsContents::Makers& makers)
    : m_comms(context.commsManager), m_context(context), m_pagePath(pagePath)
{
    setOpaque(true);
    setLookAndFeel(&m_look);

    // Subscribed before the contents subscribe their thousand paths: the core answers in order,
    // and what the shown content subscribes waits for this answer.
    m_selectedOptionId =
        m_comms.RegisterForNotifications(this, m_pagePath.Extend("SelectedLayerOption.EnumValue").GetPath());

    const LayerSettingsContentArgs args{context, m_pagePath, deviceCountPath, tileType};
    m_dawContent = makers.dawBased ? makers.dawBased(args) : nullptr;
    m_pluginMixerContent = makers.pluginMixer ? makers.pluginMixer(args) : nullptr;
    m_midiCcContent = makers.midiCc ? makers.midiCc(args) : nullptr;

    for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
        if (auto* content = GetContent(type))
            GetHolder(type)->addAndMakeVisible(*content);

    // The viewport's own constructor made plain bars: its override cannot run from there.
    m_viewport.recreateScrollbars();
    m_viewport.setScrollBarsShown(true, false, false, false);
    m_viewport.setScrollBarThickness(14);
    m_viewport.setViewPosition(0, 0);
    m_viewport.setInterceptsMouseClicks(false, true);
    addChildComponent(m_viewport);

    const auto scroll = CreateAutoScrollCallback(0, 60);
    for (auto type : {PluginMixerContent, DawBasedContent, MidiCcContent})
        if (auto* content = GetContent(type))
            content->SetAutoScrollToYCallback(scroll);
}

LayerConfigPanel::~LayerConfigPanel()
{
    DropPreparedContent();
    m_viewport.setViewedComponent(nullptr, false);
    setLookAndFeel(nullptr);
    m_comms.UnregisterForNotifications(this);
}

void LayerConfigPanel::ReleaseKeyEditor()
{
    for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
        if (auto* content = GetContent(type))
            content->ReleaseKeyEditor();
}

LayerSettingsContentBase* LayerConfigPanel::GetContent(ELayerSettingsContentType type) const noexcept
{
    switch (type)
    {
    case DawBasedContent:
        return m_dawContent.get();
    case PluginMixerContent:
        return m_pluginMixerContent.get();
    case MidiCcContent:
        return m_midiCcContent.get();
    case NoContent:
    default:
        return nullptr;
    }
}

VantorOrvo::ContentContainer* LayerConfigPanel::GetHolder(ELayerSettingsContentType type) noexcept
{
    switch (type)
    {
    case DawBasedContent:
        return &m_dawHolder;
    case PluginMixerContent:
        return &m_pluginMixerHolder;
    case MidiCcContent:
        return &m_midiCcHolder;
    case NoContent:
    default:
        return nullptr;
    }
}

LayerSettingsContentBase::AutoScrollCallback LayerConfigPanel::CreateAutoScrollCallback(int topBorder,
                                                                                        int border)
{
    return [this, topBorder, border](int y)
    {
        const auto relativeY = y - m_viewport.getViewPositionY();
        const auto activeBorder = relativeY <= topBorder ? topBorder : border;
        m_viewport.autoScroll(0, relativeY, activeBorder, 9999);
    };
}

void LayerConfigPanel::paint(juce::Graphics& g)
{
    g.fillAll(LayerConfigConstants::kSettingsBackgroundColour);
}

void LayerConfigPanel::FitContentAndHolder(ELayerSettingsContentType type, int holderWidth)
{
    auto* holder = GetHolder(type);
    if (holder == nullptr)
        return;

    auto* content = GetContent(type);
    const auto height = content != nullptr ? juce::jmax(0, content->GetContentHeight()) : 0;
    if (content != nullptr)
        content->setBounds(content->getX(), content->getY(), LayerSettingsContentBase::kContentWidth, height);
    holder->setBounds(holder->getX(), holder->getY(), holderWidth, height);
}

void LayerConfigPanel::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_selectedOptionId)
        return;

    Vantor::ZelProperties::ZelProperty_LayerOption message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    m_hadOption = true;
    const auto type = GetContentTypeForLayerOption(message.m_value());
    if (m_preparing && type == m_preparedType)
        return;
    // A content prepared for an earlier option is not wanted any more.
    DropPreparedContent();
    if (type == m_contentType)
        return;

    // Nothing to wait for when nothing is to be shown, nor off screen, where the page view waits
    // for the core's answers before the page is seen.
    if (type == NoContent || !isShowing())
        SwitchContent(type);
    else
        PrepareContent(type);
}

void LayerConfigPanel::RegisterChildren() const
{
    // The page selector sits above the content and the core answers in order: its few paths go
    // before the content's thousand, so that a page shown once its wait has run out shows the
    // selector whole with the rows it has, rather than its arrows alone.
    if (m_pageSelector != nullptr)
        m_pageSelector->RegisterChildren();
    // Taken once: registering may add or remove components on the way.
    const auto children = getChildren();
    for (auto* child : children)
        if (child != m_pageSelector.get())
            RegisterChild(*child);
}

void LayerConfigPanel::SwitchContent(ELayerSettingsContentType type)
{
    m_contentType = type;
    DeregisterChildren();
    ShowContent(type);
    RegisterChildren();
    m_viewport.setVisible(type != NoContent);
    resized();
}

void LayerConfigPanel::PrepareContent(ELayerSettingsContentType type)
{
    m_preparing = true;
    m_preparedType = type;
    m_preparedSinceMs = juce::Time::getMillisecondCounter();
    m_preparedReadyOnce = false;
    {
        // What the content and its page selector subscribe goes out in one write.
        const CommsManager::ScopedSendBatch batch(m_comms);
        if (type == MidiCcContent && m_pageSelector == nullptr)
        {
            m_preparedSelector =
                std::make_unique<DeckUserBankArea>(m_pagePath, "MidiCcUserBanks", "PAGE", m_context);
            m_preparedSelector->RegisterChildren();
        }
        auto* holder = GetHolder(type);
        FitContentAndHolder(type, m_viewport.getWidth());
        holder->RegisterChildren();
    }
    startTimer(4);
}

void LayerConfigPanel::timerCallback()
{
    const auto waited = juce::Time::getMillisecondCounter() - m_preparedSinceMs;
    if (m_comms.IsAwaitingFirstValues() && waited < static_cast<juce::uint32>(kAnswerWaitMs))
    {
        m_preparedReadyOnce = false;
        return;
    }
    // Ready on two looks in a row: what the last answers set off has run in between.
    if (!std::exchange(m_preparedReadyOnce, true))
        return;
    ShowPreparedContent();
}

void LayerConfigPanel::ShowPreparedContent()
{
    stopTimer();
    if (!m_preparing)
        return;
    m_preparing = false;
    const auto type = std::exchange(m_preparedType, NoContent);

    // The content shown lets go; the prepared one, registered already, takes its place.
    if (auto* shown = dynamic_cast<VantorOrvo::ContentContainer*>(m_viewport.getViewedComponent()))
        shown->DeregisterChildren();
    m_contentType = type;
    m_viewport.setViewedComponent(GetHolder(type), false);
    if (type == MidiCcContent)
    {
        if (m_preparedSelector != nullptr)
        {
            m_pageSelector = std::move(m_preparedSelector);
            addAndMakeVisible(*m_pageSelector);
        }
    }
    else
    {
        m_pageSelector.reset();
    }
    m_viewport.setVisible(true);
    resized();
}

void LayerConfigPanel::DropPreparedContent()
{
    stopTimer();
    if (!std::exchange(m_preparing, false))
        return;
    const auto type = std::exchange(m_preparedType, NoContent);
    m_preparedSelector.reset();
    if (auto* holder = GetHolder(type); holder != nullptr && holder != m_viewport.getViewedComponent())
        holder->DeregisterChildren();
}

void LayerConfigPanel::ShowContent(ELayerSettingsContentType type)
{
    if (type == NoContent)
    {
        // Nothing stays behind the hidden viewport: no content stays
        // subscribed and no page selector shows over an empty panel.
        m_viewport.setViewedComponent(nullptr, false);
        m_pageSelector.reset();
        return;
    }

    FitContentAndHolder(type, m_viewport.getWidth());
    m_viewport.setViewedComponent(GetHolder(type), false);

    if (type == MidiCcContent)
    {
        if (m_pageSelector == nullptr)
        {
            m_pageSelector =
                std::make_unique<DeckUserBankArea>(m_pagePath, "MidiCcUserBanks", "PAGE", m_context);
            addAndMakeVisible(*m_pageSelector);
        }
    }
    else
    {
        m_pageSelector.reset();
    }
}

void LayerConfigPanel::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto left = juce::jmin(width, kMargin);
    const auto innerWidth = width - left;

    for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
        FitContentAndHolder(type, innerWidth);

    if (m_pageSelector != nullptr && m_pageSelector->isVisible())
    {
        const auto gapAbove = juce::jmin(height, kSelectorGap);
        const auto selectorHeight = juce::jmin(height - gapAbove, kSelectorHeight);
        m_pageSelector->setBounds(left + kSelectorIndent, gapAbove,
                                  juce::jmax(innerWidth - kSelectorIndent, 0), selectorHeight);
        const auto gapBelow = juce::jmin(height - gapAbove - selectorHeight, kSelectorGap);
        const auto top = gapAbove + selectorHeight + gapBelow;
        m_viewport.setBounds(left, top, innerWidth, height - top);
    }
    else
    {
        const auto top = juce::jmin(height, kMargin);
        m_viewport.setBounds(left, top, innerWidth, height - top);
    }
}
