/*
 * Assembles the mixer page hidden, then shows and arranges its parts as boolean values arrive from
 * the core. ProcessPayload matches each value by target id, stores it, updates visibility and then
 * calls resized, which places only the bus strips that are visible, so that order matters. The
 * input strips are queued in the constructor and built afterwards one by one, while the bus
 * strips, settings column, popup and overlay exist from the start. The destructor undoes the
 * registrations and links that would outlast the members behind them.
 */
#include "AudioInterfaceMixerContent.h"

#include "AIMOutputBusStrip.h"
#include "AIMSettingsPanel.h"
#include "AIMSettingsPopup.h"
#include "AIMStripContainer.h"
#include "FontNames.h"
#include "MixerBlockers.h"
#include "PropertyTypes.pb.h"
#include "StripPicture.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorPopupZone.h"
#include "VarnixGUICommon.h"

namespace
{
// The base of two leaves: its BoolLedState feeds the viewport, and its SendPressRelease is invoked
// by keyPressed.
const juce::String kWheelOptionPath{"PluginMixer.MixerViewMouseScrollEnabled"};

// An unknown model gives an empty name; the callers test the model and use a general text instead.
juce::String ModelName(AIMGUIConstants::AudioInterfaceType model)
{
    return model == AIMGUIConstants::Brisa ? "Brisa" : model == AIMGUIConstants::Mistral ? "Mistral" : "";
}
} // namespace

AudioInterfaceMixerContent::AudioInterfaceMixerContent(const VantorOrvoVmPath& rootPath,
                                                       AIMGUIConstants::AudioInterfaceType model,
                                                       const VantorOrvo::PageContext& context)
    : m_model(model), m_commsManager(context.commsManager), m_rootPath(rootPath),
      m_pagePath(rootPath.Extend(model == AIMGUIConstants::Mistral ? "MistralPage" : "BrisaPage"))
{
    using namespace AIMGUIConstants;
    // The page's pictures are decoded on the picture pool while it is built off screen, and it is
    // shown once they are: its first paint decodes none of them.
    StripPicture::Retain();
    // Lives to the end of the constructor, where the pictures it has gathered are passed to
    // WaitForPictures.
    const StripPicture::Gathering pictures;
    setLookAndFeel(&m_look);
    setWantsKeyboardFocus(true);
    // It fills its bounds with the strips' background: the zone behind it is not filled as well.
    setOpaque(true);

    m_wheelOption = std::make_unique<VantorOrvo::ZelBoolPropertyAttachment>(
        m_commsManager, rootPath.Extend(kWheelOptionPath + ".BoolLedState"), true);
    // The viewport shares the attachment's value, so a change of the option reaches it without any
    // code in ProcessPayload.
    m_stripViewport.m_mouseWheelEnabled.referTo(m_wheelOption->m_value);

    m_stripContainer = std::make_unique<AIMStripContainer>(context, m_pagePath, m_tooltipManager, model,
                                                           AIMStripContainer::Strips::OnRequest);
    // False leaves ownership with m_stripContainer; the viewport must not delete it. Like the
    // other parts, the viewport is added hidden until the link state is reported.
    m_stripViewport.setViewedComponent(m_stripContainer.get(), false);
    addChildComponent(m_stripViewport);

    m_settingsPanel = std::make_unique<AIMSettingsPanel>(context, m_pagePath, m_tooltipManager, model);
    addChildComponent(*m_settingsPanel);

    // An unknown model has an empty list and therefore no bus strips.
    const auto& buses = model == Brisa     ? kBrisaOutputBusList
                        : model == Mistral ? kMistralOutputBusList
                                           : std::vector<OutputBusType>{};
    // The order of the list is the order on screen: resized places the strips from the last one
    // leftwards.
    for (const auto bus : buses)
    {
        const auto busPath = m_pagePath.Extend("MasterSection").Extend(GetBusLeaf(model, bus));
        auto* strip = new AIMOutputBusStrip(AIMSectionContext(context), busPath, m_pagePath, m_tooltipManager,
                                            model, bus);
        const auto id =
            m_commsManager.RegisterForNotifications(this, busPath.Extend("Stereo.BoolLedState").GetPath());
        // The first map turns an incoming target id into its bus, the second holds that bus's
        // stereo state. Every bus starts as stereo until the core says otherwise, and filling the
        // map here means later lookups find an entry.
        m_busByTargetId.emplace(id, bus);
        m_stereoByBus.emplace(bus, true);
        addChildComponent(strip);
        m_busStrips.add(strip);
    }

    m_auxMastersViewId = m_commsManager.RegisterForNotifications(
        this, m_pagePath.Extend("ViewState.AuxMastersView.BoolLedState").GetPath());
    m_dspConnectedId = m_commsManager.RegisterForNotifications(
        this, m_pagePath.Extend("IsAudioInterfaceMixerDspConnected.BoolValue").GetPath());
    m_ioModeId = m_commsManager.RegisterForNotifications(
        this, m_pagePath.Extend("IOModeButton.BoolLedState").GetPath());

    const auto title =
        (model == Brisa || model == Mistral ? ModelName(model) : juce::String("Interface")) + " SETTINGS";
    const auto titleFont = context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold)
                               .withPointHeight(12.0f)
                               .withExtraKerningFactor(0.03f);
    auto popup = std::make_unique<AIMSettingsPopup>(context, m_pagePath, model);
    // Asked for before the popup is moved into its frame, after which the pointer is empty.
    const auto popupHeight = popup->HeightFor(model == Mistral ? 410 : 375);
    m_popupFrame = std::make_unique<VantorPopupWithContent>(model == Mistral ? 948 : 628, popupHeight,
                                                            std::move(popup), title, juce::Colour(0xff27292b),
                                                            juce::Colour(0xff181a1c), titleFont);
    // The settings button and the popup share one value: the button opens and closes the popup,
    // and closing it from ApplyDspConnected also releases the button.
    m_settingsPanel->GetSettingsButton().getToggleStateValue().referTo(m_popupFrame->m_shown);
    RegisterPopupToBeManaged(m_popupFrame.get());

    m_stripViewport.SetDragCursor(juce::MouseCursor::LeftRightResizeCursor);
    m_stripViewport.setScrollBarThickness(kScrollBarThickness);

    m_notConnectedLabel.setText(model == Brisa || model == Mistral ? "NO " + ModelName(model) + " CONNECTED"
                                                                   : juce::String("NO DEVICE CONNECTED"),
                                juce::dontSendNotification);
    m_notConnectedLabel.setJustificationType(juce::Justification::centred);
    m_notConnectedLabel.setFont(
        context.styleManager.GetFont(VantorOrvo::FontNames::RobotoBlack).withPointHeight(24.0f));
    m_notConnectedLabel.setColour(juce::Label::textColourId, VarnixGUICommon::kDefaultTextColour);
    m_notConnectedLabel.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addChildComponent(m_notConnectedLabel);

    if (model == Brisa)
        m_overlay = std::make_unique<BrisaMixerBlocker>();
    else if (model == Mistral)
        m_overlay = std::make_unique<MistralMixerBlocker>(m_commsManager, m_pagePath);
    // Added after the strips and the viewport, so it lies in front of them.
    if (m_overlay != nullptr)
        addChildComponent(*m_overlay);

    UpdateAuxMasterVisibilities();

    // The input strips follow the page's first frame, one a message, left to right, each
    // subscribing as it comes: the page shows at once and fills in.
    for (int strip = m_stripContainer->GetNumStripsToBuild(); strip > 0; --strip)
        BuildLater(m_commsManager,
                   [this]() -> const VantorOrvo::ContentContainer*
                   {
                       // Each strip gathers its own pictures, as the constructor's gathering is
                       // gone by the time this runs. It has to exist before BuildNextStrip so that
                       // the pictures requested there are counted.
                       const StripPicture::Gathering stripPictures;
                       auto* built = m_stripContainer->BuildNextStrip();
                       WaitForPictures(stripPictures.GetPictures());
                       return built;
                   });
    // Once every strip is built and laid out, the knobs', faders' and meters' film strips are
    // scaled to the size they are drawn at on the picture pool: the page's first paint only
    // copies them.
    BuildLater(m_commsManager,
               [this]() -> const VantorOrvo::ContentContainer*
               {
                   WaitForDrawnStrips();
                   return nullptr;
               });
    WaitForPictures(pictures.GetPictures());
}

AudioInterfaceMixerContent::~AudioInterfaceMixerContent()
{
    // Stops notifications first, so that no payload is directed at a page being taken down.
    m_commsManager.UnregisterForNotifications(this);
    // The viewport does not own the container, so the link is cut before either of them goes.
    m_stripViewport.setViewedComponent(nullptr, false);
    // m_look is a member and is destroyed before the component base, which must no longer refer to
    // it by then.
    setLookAndFeel(nullptr);
    m_popupFrame.reset();
    m_overlay.reset();
    // Balances the Retain in the constructor.
    StripPicture::Release();
}

bool AudioInterfaceMixerContent::TakeApartPiece()
{
    return m_stripContainer->TakeApartLastStrip();
}

// Every watched leaf is a boolean, so one message type serves them all. Unknown ids are dropped
// before parsing. In each branch std::exchange stores the new value and yields the old one, so a
// repeated value causes no new layout.
void AudioInterfaceMixerContent::ProcessPayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    const auto id = payload.m_targetId;
    const auto known = id == m_auxMastersViewId || id == m_dspConnectedId || id == m_ioModeId ||
                       m_busByTargetId.find(id) != m_busByTargetId.end();
    if (!known || !VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const bool value = message.m_value();

    if (id == m_auxMastersViewId)
    {
        if (std::exchange(m_auxMastersView, value) == value)
            return;
        // Visibility comes first, because resized gives room only to visible strips.
        UpdateAuxMasterVisibilities();
        resized();
    }
    else if (id == m_dspConnectedId)
    {
        // The first report is always applied: until it comes the page shows only its background.
        if (std::exchange(m_dspConnected, value) == value && m_dspConnectedReported)
            return;
        // Without this flag a first report of false would equal the initial m_dspConnected, and
        // the text for a missing device would not appear.
        m_dspConnectedReported = true;
        ApplyDspConnected();
    }
    else if (id == m_ioModeId)
    {
        if (std::exchange(m_ioMode, value) == value)
            return;
        ApplyOverlayVisibility();
        m_settingsPanel->GetSoloClearHolder().setEnabled(!m_ioMode);
    }
    else
    {
        // The lookup cannot fail: an id that is none of the three above passed the check only
        // because it is in this map.
        const auto bus = m_busByTargetId.at(id);
        if (std::exchange(m_stereoByBus[bus], value) == value)
            return;
        UpdateAuxMasterVisibilities();
        resized();
    }
}

// Switches between the full-page text and the mixer controls. It is the first thing to make either
// visible.
void AudioInterfaceMixerContent::ApplyDspConnected()
{
    m_notConnectedLabel.setVisible(!m_dspConnected);
    m_settingsPanel->setVisible(m_dspConnected);
    m_stripViewport.setVisible(m_dspConnected);
    // The popup is not a child of the settings panel, so hiding the panel would leave it open.
    if (!m_dspConnected)
        m_popupFrame->m_shown = false;
    ApplyOverlayVisibility();
    UpdateAuxMasterVisibilities();
    resized();
}

// Depends on two values, so it runs when either changes: I/O mode without a link shows no overlay,
// since the full-page text is there instead.
void AudioInterfaceMixerContent::ApplyOverlayVisibility()
{
    if (m_overlay != nullptr)
        m_overlay->setVisible(m_ioMode && m_dspConnected);
}

// Sets visibility only; a caller that changes the state follows with resized() to close or open
// the gaps.
void AudioInterfaceMixerContent::UpdateAuxMasterVisibilities()
{
    for (auto* strip : m_busStrips)
    {
        const auto bus = strip->GetBusType();
        const auto stereo = m_stereoByBus[bus];
        // MonitorOut0 needs only the link, the other buses also the aux masters view. Below
        // MonitorOut0 the buses form pairs of an even and an odd value, and a stereo pair shows
        // just the even one: bus 2 stays, bus 3 is hidden while its own flag is stereo and returns
        // when that turns mono.
        strip->setVisible(m_dspConnected && (bus == AIMGUIConstants::MonitorOut0 || m_auxMastersView) &&
                          (!stereo || bus >= AIMGUIConstants::MonitorOut0 || bus % 2 == 0));
    }
}

bool AudioInterfaceMixerContent::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != 'm')
        return false;
    // Invokes the command instead of changing m_wheelOption here; the viewport goes on following
    // the attachment's value. Returning true marks the key as used, while other keys pass on to
    // the parent.
    m_commsManager.CallInvokeCommandFor(m_rootPath.Extend(kWheelOptionPath + ".SendPressRelease").GetPath());
    return true;
}

// Divides the width from right to left: settings column, visible bus strips, and the viewport
// takes what remains. Each width is limited to the space left, so a very narrow page gives empty
// parts rather than negative sizes.
void AudioInterfaceMixerContent::resized()
{
    PageContentContainer::resized();
    const auto width = getWidth(), height = getHeight();
    m_notConnectedLabel.setBounds(0, 0, width, height);

    const auto settingsWidth = juce::jmin(width, kSettingsPanelWidth);
    const auto left = width - settingsWidth;
    if (m_overlay != nullptr)
        m_overlay->setBounds(0, 0, left, height);

    // Height kept free under the strips, buses and settings column, so that they all end at the
    // same line above the horizontal scrollbar.
    const auto scrollBar = juce::jmin(height, m_stripViewport.getScrollBarThickness(), kScrollBarThickness);
    m_settingsPanel->setBounds(left, 0, settingsWidth, height - scrollBar);

    // The left edge of what is already placed. With a width of 1000 the settings start at 900, the
    // last visible bus covers 798 to 898, the one before it 696 to 796, and the viewport gets 0 to
    // 696.
    auto right = left;
    for (int i = m_busStrips.size(); --i >= 0;)
    {
        auto* strip = m_busStrips[i];
        if (!strip->isVisible())
            continue;
        const auto edge = right - juce::jmin(right, kBusGap);
        const auto busWidth = juce::jmin(edge, kBusWidth);
        strip->setBounds(edge - busWidth, 0, busWidth, height - scrollBar);
        right = edge - busWidth;
    }

    m_stripViewport.setBounds(0, 0, right, height);
    // Position and width are passed back unchanged, so the scroll offset survives a relayout; only
    // the height follows the page.
    m_stripContainer->setBounds(m_stripContainer->getX(), m_stripContainer->getY(),
                                m_stripContainer->getWidth(),
                                juce::jmax(0, m_stripViewport.getHeight() - scrollBar));

    // The settings popup covers the content zone, the page's parent, so that its backdrop
    // also blocks the options panel; until the page has a parent there is nothing to hand it to.
    if (!ArePopupsAdded() && getParentComponent() != nullptr)
        AddPopups(this, dynamic_cast<juce::Component*>(findParentComponentOfClass<VantorPopupZone>()));
    // Runs after the popups have been handed over, so new ones get their size in the same pass. A
    // popup without a parent is left alone.
    for (auto* popup : GetPopups())
        if (const auto* host = popup->getParentComponent())
            popup->setBounds(host->getLocalBounds());

    // The M key needs the focus; an editor being typed into keeps it, or a payload's
    // relayout would commit its half-typed text.
    if (isShowing() && !TextEditorOfPageHasFocus())
        grabKeyboardFocus();
}

// With nothing focused the cast gives null and the answer is false. The popups are searched
// separately because they are children of the popup zone, not of the page.
bool AudioInterfaceMixerContent::TextEditorOfPageHasFocus() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (dynamic_cast<juce::TextEditor*>(focused) == nullptr)
        return false;
    if (isParentOf(focused))
        return true;
    for (auto* popup : GetPopups())
        if (popup->isParentOf(focused))
            return true;
    return false;
}

void AudioInterfaceMixerContent::paint(juce::Graphics& g)
{
    // The page is declared opaque, so it has to cover its whole area here.
    g.fillAll(AIMGUIConstants::kcStripBackgroundColour);
}

// Runs after the children are painted, so the shadows fall on top of the strips. For a width of
// 600 the right-hand one deepens from 584 to 600. In a viewport under 16 pixels wide the band
// shrinks to the full width, so the fill does not begin left of 0.
void AudioInterfaceMixerContent::AIMViewport::paintOverChildren(juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();
    const auto band = juce::jmin(width, 16);
    g.setGradientFill(juce::ColourGradient(
        VarnixGUICommon::BorderShadowColourTransparent, static_cast<float>(width - band), 0.0f,
        VarnixGUICommon::BorderShadowColour, static_cast<float>(width), 0.0f, false));
    g.fillRect(width - band, 0, band, height);
    // The top shadow runs the other way, darkest at the edge and gone after 16 pixels; in the top
    // right corner the two overlap.
    g.setGradientFill(juce::ColourGradient(VarnixGUICommon::BorderShadowColour, 0.0f, 0.0f,
                                           VarnixGUICommon::BorderShadowColourTransparent, 0.0f, 16.0f,
                                           false));
    g.fillRect(0, 0, width, 16);
}
