#pragma once

#include "ChannelStripSection.h"
#include "VantorDimmableButton.h"
#include "VantorStackSwapButton.h"
#include "VantorTextSliderLookAndFeel.h"

/** The collapsed fader section of a channel strip: one 28-pixel row with solo,
    cut and the fader level as an editable text, bound to the same leaves as
    the expanded form. */
class ChannelOutputMinimised : public ChannelStripSection
{
public:
    ChannelOutputMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelOutputMinimised() override;

    void SetBypassed(bool bypassed) override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;

    /** "synchro" for the heritage and Duvavevu kinds, "latobold" otherwise, at 12 pt. */
    juce::Font GetFontForPluginType(Kind kind) const;
    /** Where the level text sits for a kind. */
    static juce::Point<int> TextPositionFor(Kind kind);

    bool AreLevelsSetToPlugins() const noexcept { return m_levelsToPlugins; }
    VantorStackSwapButton* GetSolo() const noexcept { return m_solo.get(); }
    VantorDimmableButton* GetCut() const noexcept { return m_cut.get(); }
    VantorTextSlider* GetFaderLevelText() const noexcept { return m_faderLevel.get(); }

private:
    ImageStackData Stack(Kind kind, juce::int64 key) const
    {
        return m_resources.GetImageStackData(kind, key);
    }

    juce::int64 m_bgKey = 0, m_soloKey = 0, m_soloAltKey = 0, m_cutKey = 0, m_cutAltKey = 0;
    VantorTextSliderLookAndFeel m_faderLevelLook, m_dawFaderLevelLook;
    bool m_levelsToPlugins = true;
    juce::int64 m_levelsToPluginsId = 0;
    const juce::Point<int> m_textBasePosition{58, 6};
    const int m_textWidth = 39, m_textHeight = 16;

    std::unique_ptr<VantorStackSwapButton> m_solo;
    std::unique_ptr<VantorDimmableButton> m_cut;
    std::unique_ptr<VantorTextSlider> m_faderLevel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelOutputMinimised)
};
