#pragma once

#include "AIMAuxSection.h"

/** The send of an input strip to the LINE 3-4 pair. While the core reports the
    two line outputs as separate (the LINE 4 level valid), LINE 3 and LINE 4 each
    get a level knob and a mute switch, the pan switch goes, and the background,
    title and help name LINE 3 and LINE 4. */
class AIMLine3_4AuxSection : public AIMAuxSection
{
public:
    AIMLine3_4AuxSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                         const juce::String& leaf, Vantor::TooltipManager& tooltipManager,
                         const juce::String& title);
    ~AIMLine3_4AuxSection() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void AddTooltips() override;
    void UpdateHelp() override;
    void UpdateBackground() override;
    void resized() override;

    bool IsSplit() const noexcept { return m_split; }
    juce::Label& GetLine4Label() noexcept { return m_line4Label; }
    VantorOrvo::CommsImageButton& GetLine4Mute() const noexcept { return *m_line4Mute; }
    VantorGuiRotary& GetLine4Level() const noexcept { return *m_line4Level; }

private:
    bool m_split = false;
    juce::Image m_splitBackground;
    juce::Label m_line4Label;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_line4Mute;
    std::unique_ptr<VantorGuiRotary> m_line4Level;
    juce::int64 m_splitId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMLine3_4AuxSection)
};
