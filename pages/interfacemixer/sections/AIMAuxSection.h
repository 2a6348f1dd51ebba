#pragma once

#include "AIMGreyableSection.h"
#include "AIMSectionContext.h"
#include "CommsImageButton.h"
#include "DrawnSizeImages.h"
#include "HelpPopoverContent.h"
#include "PacketListener.h"
#include "Popover.h"
#include "TooltipManager.h"
#include "VantorGuiRotary.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

/** The send of an input strip to one headphone bus (HP A, HP B): a pan switch,
    a pan knob, a level knob and a mute switch over a printed background, with a
    small title. Each control binds its own leaf below the send's path; the
    section follows the pan knob's validity, which picks the background, and the
    channel's name, which fills the help texts. */
class AIMAuxSection : public AIMGreyableSection, public PacketListener
{
public:
    enum HelpRecord
    {
        PanSwitchHelp,
        PanKnobHelp,
        LevelHelp,
        MuteHelp,
        kNumHelpRecords
    };

    static constexpr int kPanCharacterLimit = 3;
    static constexpr int kPanValueWidth = 32;
    static constexpr int kLevelValueWidth = 44;

    AIMAuxSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                  const juce::String& leaf, Vantor::TooltipManager& tooltipManager,
                  const juce::String& title);
    ~AIMAuxSection() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    /** Attaches the section's help and value popovers, once the strip has a size inside the window. */
    virtual void AddTooltips();
    /** Fills the placeholders of the help records and hands the texts to the popovers. */
    virtual void UpdateHelp();
    virtual Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                            const Vantor::HelpPopoverContent::HelpDetails& record,
                                            bool replaceOnShow);
    virtual Vantor::Popover* AddValuePopoverToRotary(juce::Component& parent, VantorGuiRotary& knob,
                                                     const juce::String& allowedCharacters,
                                                     int characterLimit, int valueWidth, bool replaceOnShow);
    /** Shows the background the pan's availability asks for. */
    virtual void UpdateBackground();

    void resized() override;

    static const std::array<Vantor::HelpPopoverContent::HelpDetails, kNumHelpRecords>& HelpRecords();

    const VantorOrvoVmPath& GetSendPath() const noexcept { return m_sendPath; }
    const juce::String& GetTitle() const noexcept { return m_title; }
    juce::Label& GetTitleLabel() noexcept { return m_titleLabel; }
    VantorOrvo::CommsImageButton& GetPanSwitch() const noexcept { return *m_panSwitch; }
    VantorGuiRotary& GetPanKnob() const noexcept { return *m_panKnob; }
    VantorOrvo::CommsImageButton& GetMute() const noexcept { return *m_mute; }
    VantorGuiRotary& GetLevel() const noexcept { return *m_level; }
    const juce::Image& GetShownBackground() const noexcept { return m_backgroundComponent.getImage(); }
    bool AreTooltipsAdded() const noexcept { return m_tooltipsAdded; }

protected:
    std::unique_ptr<VantorOrvo::CommsImageButton> MakeSwitch(const juce::Image& strip, const char* leaf);
    std::unique_ptr<VantorGuiRotary> MakeKnob(const juce::Image& strip, const char* leaf,
                                              const juce::String& name, bool resetToZero);
    void ShowBackground(const juce::Image& image);
    void StyleTitle(juce::Label& label) const;

    AIMSectionContext m_context;
    VantorOrvoVmPath m_sendPath;
    Vantor::TooltipManager& m_tooltipManager;
    juce::String m_title;
    juce::String m_channelName;
    juce::Image m_backgrounds[2];
    Vantor::DrawnSizeImageComponent m_backgroundComponent;
    juce::Label m_titleLabel;
    juce::Image m_muteStrip, m_knobStrip;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_panSwitch;
    std::unique_ptr<VantorGuiRotary> m_panKnob;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_mute;
    std::unique_ptr<VantorGuiRotary> m_level;
    bool m_panValid = true;
    bool m_tooltipsAdded = false;
    juce::Point<int> m_switchSize, m_knobSize;
    juce::int64 m_panValidId = 0, m_nameId = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMAuxSection)
};
