#pragma once

#include "AIMFaderReadOut.h"
#include "AIMGUIConstants.h"
#include "ContentContainer.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;
class VantorOrvoLabel;
class AIMMeterSection;
class AIMAuxSection;
class AIMLine3_4AuxSection;
class AIMFaderSection;

/** One input channel of a mixer page: a column 100 wide stacking the meter
    section, the HP A, HP B and LINE 3-4 sends, a name row (the scribble strip, or
    for a moment after the fader moves the fader's value) and the fader section.
    While the channel cannot be mixed (sent direct to a bus, its mix routes off, or
    no valid source) the sends, the fader and the name row are greyed out. */
class AIMStrip : public VantorOrvo::ContentContainer,
                 public PacketListener,
                 public juce::Label::Listener,
                 public juce::ComponentListener
{
public:
    /** Heights of the rows, from the bottom. */
    static constexpr int kFaderSectionHeight = 275;
    static constexpr int kNameRowHeight = 23;
    static constexpr int kSendSectionHeight = 106;
    static constexpr int kSendGap = 2;
    /** After the strip first shows, the value read-out starts following the fader. */
    static constexpr int kAutoHideArmDelayMs = 300;
    static constexpr int kValueShownMs = 1000;

    AIMStrip(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
             const VantorOrvoVmPath& stripPath, Vantor::TooltipManager& tooltipManager, int stripNumber,
             AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::StripType kind);
    ~AIMStrip() override;

    void ProcessPayload(const TargetedPayload& payload) override;

    /** Greys the sends, the fader and the name row while the channel cannot be mixed,
        and the LINE 3-4 send alone while the alternate speakers are on. */
    void ManageGreyedOutSections();

    void visibilityChanged() override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    void labelTextChanged(juce::Label*) override {}
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void componentVisibilityChanged(juce::Component& component) override;

    const VantorOrvoVmPath& GetStripPath() const noexcept { return m_stripPath; }
    int GetStripNumber() const noexcept { return m_stripNumber; }
    AIMGUIConstants::StripType GetStripType() const noexcept { return m_kind; }
    bool IsGreyedOut() const noexcept { return m_greyedOut; }

    AIMMeterSection& GetMeterSection() const noexcept { return *m_meterSection; }
    AIMAuxSection& GetHpaSection() const noexcept { return *m_hpaSection; }
    AIMAuxSection& GetHpbSection() const noexcept { return *m_hpbSection; }
    AIMLine3_4AuxSection& GetLine34Section() const noexcept { return *m_line34Section; }
    AIMFaderSection& GetFaderSection() const noexcept { return *m_faderSection; }
    VantorOrvo::ContentContainer& GetNameRow() noexcept { return m_nameRow; }
    VantorOrvoLabel& GetScribbleStrip() const noexcept { return *m_scribbleStrip; }
    AIMFaderReadOut& GetValueLabel() const noexcept { return *m_valueLabel; }

private:
    enum ChannelState
    {
        DirectToBus,
        MixRoutesOff,
        SourceValid,
        AltSpeakersOn,
        kNumChannelStates
    };

    CommsManager& m_commsManager;
    VantorOrvoVmPath m_stripPath;
    Vantor::TooltipManager& m_tooltipManager;
    std::unique_ptr<AIMMeterSection> m_meterSection;
    std::unique_ptr<AIMAuxSection> m_hpaSection;
    std::unique_ptr<AIMAuxSection> m_hpbSection;
    std::unique_ptr<AIMLine3_4AuxSection> m_line34Section;
    // Destroyed from the bottom up: the fader section, the value label, the
    // scribble strip, the name row, then the sends and the meter section.
    VantorOrvo::ContentContainer m_nameRow;
    std::unique_ptr<VantorOrvoLabel> m_scribbleStrip;
    std::unique_ptr<AIMFaderReadOut> m_valueLabel;
    std::unique_ptr<AIMFaderSection> m_faderSection;
    int m_stripNumber;
    AIMGUIConstants::StripType m_kind;
    AIMGUIConstants::AudioInterfaceType m_model;
    bool m_tooltipsAdded = false;
    bool m_states[kNumChannelStates] = {};
    juce::int64 m_stateIds[kNumChannelStates] = {};
    juce::int64 m_mirrorValidityId = 0;
    bool m_greyedOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMStrip)
};
