#pragma once

#include "AIMFaderReadOut.h"
#include "AIMGUIConstants.h"
#include "AIMSectionContext.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "DrawnSizeImages.h"
#include "HelpPopoverContent.h"
#include "PacketListener.h"
#include "Popover.h"
#include "TooltipManager.h"
#include "VantorFader.h"
#include "VantorOrvoBarMeter.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class AIMMirrorRoutingSection;

/** One output or aux-master bus of a mixer page, a column 100 wide at the right
    of the strip area (the page decides when it shows): the bus name, a two-bar
    level meter with its channel labels, the scribble strip that gives way to the
    fader's value while the fader moves, and over the printed background the aux
    master's SENDS POST, FOLLOW MIX 1-2, AFL, CUT and MONO with the link, or the
    monitor's master fader alone; on the larger model also the mirror route. While
    the alternate speakers are on, the LINE 3 and LINE 4 buses are veiled. */
class AIMOutputBusStrip : public VantorOrvo::ContentContainer,
                          public juce::Button::Listener,
                          public juce::Label::Listener,
                          public juce::ComponentListener,
                          public PacketListener
{
public:
    enum HelpEntry
    {
        SendsPostHelp,
        FollowHelp,
        AflHelp,
        CutHelp,
        MonoHelp,
        LinkHelp,
        AuxFaderHelp,
        MasterFaderHelp,
        kNumHelpEntries
    };

    static constexpr int kPictureHeight = 275;
    static constexpr int kScribbleHeight = 23;
    static constexpr int kMirrorHeight = 16;
    static constexpr int kNameHeight = 16;
    static constexpr int kFaderTravel = 235;
    static constexpr int kAutoHideArmDelayMs = 300;
    static constexpr int kValueShownMs = 1000;

    AIMOutputBusStrip(const AIMSectionContext& context, const VantorOrvoVmPath& busPath,
                      const VantorOrvoVmPath& pagePath, Vantor::TooltipManager& tooltipManager,
                      AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::OutputBusType bus);
    ~AIMOutputBusStrip() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    virtual Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                            const Vantor::HelpPopoverContent::HelpDetails& details,
                                            int extraWidth, Vantor::Popover::Position position,
                                            juce::Point<int> offset, bool replaceOnShow);
    void buttonClicked(juce::Button*) override {}
    void buttonStateChanged(juce::Button* button) override;
    void labelTextChanged(juce::Label*) override {}
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void componentVisibilityChanged(juce::Component& component) override;

    void UpdateChannelLabels();
    void UpdateHelp();

    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    /** The display form of a bus name: trimmed, upper case, HEADPHONE shortened on the
        headphone buses, and " BUS" added on every bus but the monitor. */
    static juce::String DisplayName(const juce::String& name, AIMGUIConstants::OutputBusType bus);
    static const std::array<Vantor::HelpPopoverContent::HelpDetails, kNumHelpEntries>& HelpTable();

    AIMGUIConstants::OutputBusType GetBusType() const noexcept { return m_bus; }
    const VantorOrvoVmPath& GetBusPath() const noexcept { return m_busPath; }
    const juce::String& GetBusName() const noexcept { return m_busName; }
    juce::Label& GetLeftLabel() noexcept { return m_leftLabel; }
    juce::Label& GetRightLabel() noexcept { return m_rightLabel; }
    VantorOrvo::CommsImageButton* GetLink() const noexcept { return m_link.get(); }
    VantorOrvo::CommsImageButton* GetButton(HelpEntry entry) const noexcept;
    VantorFader& GetFader() const noexcept { return *m_fader; }
    VantorOrvoBarMeterWithLabels& GetMeter() const noexcept { return *m_meter; }
    VantorOrvo::ContentContainer& GetControlLayer() noexcept { return m_controls; }
    AIMMirrorRoutingSection* GetMirrorRouting() const noexcept { return m_mirrorRouting.get(); }
    bool IsVeiled() const noexcept;

private:
    std::unique_ptr<VantorOrvo::CommsImageButton> MakeButton(const juce::Image& strip, const char* leaf);
    void AddPopovers(juce::Component& root);
    void StyleNameLabel(VantorOrvoLabel& label) const;

    AIMSectionContext m_context;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::AudioInterfaceType m_model;
    AIMGUIConstants::OutputBusType m_bus;
    VantorOrvoVmPath m_busPath;
    juce::int64 m_slotsId = 0, m_altSpeakersId = 0, m_nameId = 0;
    bool m_isMonitor;
    bool m_altSpeakersOn = false;
    bool m_helpAdded = false;
    juce::Point<int> m_buttonSize;
    juce::String m_busName, m_linkHelpText;
    juce::Font m_captionFont;
    juce::Image m_background, m_capImage;
    Vantor::DrawnSizeImageComponent m_backgroundComponent;
    VantorOrvo::ContentContainer m_controls;
    juce::Label m_nameLabel, m_leftLabel, m_rightLabel;
    std::unique_ptr<AIMFaderReadOut> m_valueLabel;
    std::unique_ptr<VantorOrvoBarMeterWithLabels> m_meter;
    std::unique_ptr<VantorOrvoLabel> m_scribbleStrip, m_mirrorCaption;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_sendsPost, m_follow, m_afl, m_cut, m_mono;
    std::unique_ptr<VantorFader> m_fader;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_link;
    std::unique_ptr<AIMMirrorRoutingSection> m_mirrorRouting;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMOutputBusStrip)
};
