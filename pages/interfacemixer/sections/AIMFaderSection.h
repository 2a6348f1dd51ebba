#pragma once

#include "AIMGUIConstants.h"
#include "AIMGreyableSection.h"
#include "AIMSectionContext.h"
#include "CommsImageButton.h"
#include "DrawnSizeImages.h"
#include "HelpPopoverContent.h"
#include "PacketListener.h"
#include "Popover.h"
#include "TooltipManager.h"
#include "VantorFader.h"
#include "VantorGuiRotary.h"
#include "VantorImageComp.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class AIMMirrorRoutingSection;

/** The bottom of an input strip: SOLO, CUT, INSERT and MON, TALK on the talkback
    strip, three pan knobs over their printed backdrops, the stereo link, the
    monitor-bus fader over its printed scale and, on the larger model, the mirror
    routing. Each control binds its own leaf below the strip path; the section
    follows the channel's name and link state for its help texts and the mono
    backdrop. Greyed, its controls are disabled; the strip hands its value read-out
    to the fader as a mouse listener so a double click on the fader edits the value. */
class AIMFaderSection : public AIMGreyableSection, public PacketListener
{
public:
    enum HelpText
    {
        SoloHelp,
        CutHelp,
        InsertFirstHelp,
        InsertSecondHelp,
        InsertBothHelp,
        MonHelp,
        TalkHelp,
        LinkHelp,
        LegPanHelp,
        MonoPanHelp,
        BalanceHelp,
        FaderHelp,
        TalkbackFaderHelp,
        kNumHelpTexts
    };

    static constexpr int kFaderTravel = 235;
    static constexpr int kMirrorHeight = 16;
    static constexpr int kMirrorCaptionHeight = 14;
    static constexpr int kPanCharacterLimit = 3;
    static constexpr int kPanValueWidth = 32;

    AIMFaderSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                    Vantor::TooltipManager& tooltipManager, AIMGUIConstants::StripType kind,
                    AIMGUIConstants::AudioInterfaceType model, int stripNumber);
    ~AIMFaderSection() override;

    void ProcessPayload(const TargetedPayload& payload) override;

    virtual Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                            const Vantor::HelpPopoverContent::HelpDetails& details,
                                            int extraWidth, Vantor::Popover::Position position,
                                            const juce::Point<int>& offset, bool replaceOnShow);
    virtual Vantor::Popover* AddValuePopoverToSlider(juce::Component& parent, VantorSlider& knob,
                                                     const juce::String& allowedCharacters,
                                                     int characterLimit, int valueWidth,
                                                     Vantor::Popover::Position position, bool replaceOnShow);

    /** Rewrites the help texts from the channel's name. */
    void UpdateHelp();

    /** The fader: the component whose mouse events the value read-out follows. */
    juce::Component& GetFader() noexcept { return *m_fader; }

    void resized() override;

    static const std::array<Vantor::HelpPopoverContent::HelpDetails, kNumHelpTexts>& HelpTexts();

    // The controls, for the strip, the tests and the tour; null where a strip has none.
    VantorOrvo::CommsImageButton* GetSolo() const noexcept { return m_solo.get(); }
    VantorOrvo::CommsImageButton* GetCut() const noexcept { return m_cut.get(); }
    VantorOrvo::CommsImageButton* GetInsert() const noexcept { return m_insert.get(); }
    VantorOrvo::CommsImageButton* GetMon() const noexcept { return m_mon.get(); }
    VantorOrvo::CommsImageButton* GetTalk() const noexcept { return m_talk.get(); }
    VantorOrvo::CommsImageButton* GetLink() const noexcept { return m_link.get(); }
    VantorGuiRotary* GetLeftPan() const noexcept { return m_leftPan.get(); }
    VantorGuiRotary* GetMonoPan() const noexcept { return m_monoPan.get(); }
    VantorGuiRotary* GetRightPan() const noexcept { return m_rightPan.get(); }
    VantorCommsImageComp* GetMonoBackdrop() const noexcept { return m_monoBackdrop.get(); }
    VantorOrvoLabel* GetInsertCaption() const noexcept { return m_insertCaption.get(); }
    VantorOrvoLabel* GetMirrorCaption() const noexcept { return m_mirrorCaption.get(); }
    AIMMirrorRoutingSection* GetMirrorRouting() const noexcept { return m_mirrorRouting.get(); }
    VantorFader& GetFaderControl() const noexcept { return *m_fader; }
    const juce::String& GetChannelName() const noexcept { return m_channelName; }
    const juce::String& GetCurrentLinkText() const noexcept { return m_currentLinkText; }
    bool ArePopoversAdded() const noexcept { return m_popoversAdded; }
    bool IsArrowsBackdropShown() const noexcept { return m_stereoLink; }

protected:
    juce::Component& GetGreyedControls() override { return m_controls; }

private:
    std::unique_ptr<VantorOrvo::CommsImageButton> MakeButton(const juce::Image& strip, const char* leaf,
                                                             float alpha);
    std::unique_ptr<VantorCommsImageComp> MakeBackdrop(const char* leaf);
    std::unique_ptr<VantorGuiRotary> MakePan(const char* leaf);
    void LayOutPans();
    void AddPopovers(juce::Component& root);
    void AddPanPopovers(juce::Component& root, VantorGuiRotary& knob,
                        const Vantor::HelpPopoverContent::HelpDetails& details);
    void UpdateLinkHelp();
    Vantor::HelpPopoverContent::HelpDetails InsertHelp() const;
    Vantor::HelpPopoverContent::HelpDetails MonoPanHelpText() const;

    AIMSectionContext m_context;
    VantorOrvoVmPath m_stripPath;
    juce::Image m_background, m_plainBackdrop, m_arrowsBackdrop, m_capImage, m_knobImage;
    Vantor::DrawnSizeImageComponent m_backgroundComponent;
    AIMGUIConstants::StripType m_kind;
    AIMGUIConstants::AudioInterfaceType m_model;
    Vantor::TooltipManager& m_tooltipManager;
    VantorOrvo::ContentContainer m_controls;
    std::unique_ptr<VantorCommsImageComp> m_leftBackdrop, m_rightBackdrop, m_monoBackdrop;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_solo, m_cut, m_talk, m_insert, m_mon, m_link;
    std::unique_ptr<VantorGuiRotary> m_leftPan, m_monoPan, m_rightPan;
    std::unique_ptr<VantorFader> m_fader;
    std::unique_ptr<AIMMirrorRoutingSection> m_mirrorRouting;
    int m_stripNumber;
    juce::String m_channelName;
    juce::String m_currentLinkText;
    std::unique_ptr<VantorOrvoLabel> m_insertCaption, m_mirrorCaption;
    bool m_popoversAdded = false;
    juce::Point<int> m_buttonSize, m_talkSize, m_knobSize, m_backdropSize;
    juce::int64 m_linkId = 0, m_nameId = 0;
    bool m_stereoLink = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMFaderSection)
};
