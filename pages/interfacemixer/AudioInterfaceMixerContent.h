#pragma once

#include "AIMGUIConstants.h"
#include "AIMMainLookAndFeel.h"
#include "ChannelStripViewport.h"
#include "PacketListener.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupManager.h"
#include "VantorPopupWithContent.h"
#include "ZelPropertyAttachment.h"

#include <memory>
#include <unordered_map>

class AIMStripContainer;
class AIMSettingsPanel;
class AIMOutputBusStrip;
class CommsManager;

/** The monitor mixer page of one audio-interface model: a horizontally scrolling
    strip area with every input strip, the output and aux-master buses right-aligned
    beside it, the settings column at the right edge, the device settings popup, the
    I/O-mode overlay, and a full-page text while no interface is connected. It shows
    and hides them from the few leaves it watches itself; every control below binds
    its own paths. The M key toggles the mouse-wheel scrolling it shares with the
    plug-in mixer page. The input strips are made after the page's first frame, one
    a message, so that the page shows at once and fills in. */
class AudioInterfaceMixerContent : public PageContentContainer,
                                   public PacketListener,
                                   public VantorPopupManager
{
public:
    static constexpr int kBusWidth = 100;
    static constexpr int kBusGap = 2;
    static constexpr int kSettingsPanelWidth = 100;
    static constexpr int kScrollBarThickness = 12;

    /** The strip viewport: the strips' drag-to-scroll viewport with a soft shadow
        along its top and right edges. Its look draws only a slim thumb, so its
        scrollbars stay see-through. */
    class AIMViewport : public ChannelStripViewport
    {
    public:
        AIMViewport() : ChannelStripViewport({}) { recreateScrollbars(); }
        void paintOverChildren(juce::Graphics& g) override;

    protected:
        juce::ScrollBar* createScrollBarComponent(bool isVertical) override
        {
            return new juce::ScrollBar(isVertical);
        }
    };

    AudioInterfaceMixerContent(const VantorOrvoVmPath& rootPath, AIMGUIConstants::AudioInterfaceType model,
                               const VantorOrvo::PageContext& context);
    ~AudioInterfaceMixerContent() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    /** Shows every bus strip whose bus the view and the link state let show. */
    void UpdateAuxMasterVisibilities();

    /** Takes the input strips apart one at a time, the last made first. */
    bool TakeApartPiece() override;

    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    AIMGUIConstants::AudioInterfaceType GetModel() const noexcept { return m_model; }
    AIMStripContainer& GetStripContainer() const noexcept { return *m_stripContainer; }
    AIMSettingsPanel& GetSettingsPanel() const noexcept { return *m_settingsPanel; }
    AIMViewport& GetStripViewport() noexcept { return m_stripViewport; }
    const juce::OwnedArray<AIMOutputBusStrip>& GetBusStrips() const noexcept { return m_busStrips; }
    /** The I/O-mode overlay, or null for an unknown model. */
    juce::Component* GetOverlay() const noexcept { return m_overlay.get(); }
    /** The device settings popup's frame; the page view ties the options panel's settings button to it. */
    VantorPopupWithContent& GetPopupFrame() const noexcept { return *m_popupFrame; }
    juce::Label& GetNotConnectedLabel() noexcept { return m_notConnectedLabel; }
    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltipManager; }

private:
    void ApplyDspConnected();
    void ApplyOverlayVisibility();
    bool TextEditorOfPageHasFocus() const;

    AIMMainLookAndFeel m_look;
    AIMGUIConstants::AudioInterfaceType m_model;
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_rootPath;
    VantorOrvoVmPath m_pagePath;
    std::unique_ptr<AIMStripContainer> m_stripContainer;
    std::unique_ptr<AIMSettingsPanel> m_settingsPanel;
    std::unique_ptr<VantorOrvo::ZelBoolPropertyAttachment> m_wheelOption;
    AIMViewport m_stripViewport;
    juce::OwnedArray<AIMOutputBusStrip> m_busStrips;
    Vantor::TooltipManager m_tooltipManager;
    std::unique_ptr<juce::Component> m_overlay;
    juce::int64 m_auxMastersViewId = 0;
    bool m_auxMastersView = false;
    juce::int64 m_dspConnectedId = 0;
    bool m_dspConnected = false;
    bool m_dspConnectedReported = false;
    juce::int64 m_ioModeId = 0;
    bool m_ioMode = false;
    std::unique_ptr<VantorPopupWithContent> m_popupFrame;
    juce::Label m_notConnectedLabel;
    std::unordered_map<juce::int64, AIMGUIConstants::OutputBusType> m_busByTargetId;
    std::unordered_map<int, bool> m_stereoByBus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioInterfaceMixerContent)
};
