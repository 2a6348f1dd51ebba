#pragma once

#include "AIMGUIConstants.h"
#include "AIMGroupLabelLookAndFeel.h"
#include "AIMStrip.h"
#include "ContentContainer.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <unordered_map>

/** The wide component inside a mixer page's strip viewport holding every input
    strip of one model, in three groups under their captions (analogue inputs and
    talkback; S/PDIF and digital inputs; playback returns). It shows whole groups
    by the page's view flags, hides the second strip of every linked pair, and
    sizes itself to the visible strips so that the viewport scrolls over exactly them. */
class AIMStripContainer : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    static constexpr int kStripWidth = 100;
    static constexpr int kStripPitch = 102;
    static constexpr int kCaptionHeight = 16;
    static constexpr int kNumGroups = 3;

    AIMStripContainer(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                      Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model);
    ~AIMStripContainer() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void resized() override;

    const juce::OwnedArray<AIMStrip>& GetGroup(int group) const noexcept { return m_groups[group]; }
    juce::Label& GetCaption(int group) noexcept { return m_captions[group]; }
    bool GetViewFlag(int group) const noexcept { return m_viewFlags[group]; }

private:
    void UpdateVisibilityAndWidth();

    AIMGroupLabelLookAndFeel m_captionLook;
    CommsManager& m_commsManager;
    juce::OwnedArray<AIMStrip> m_groups[kNumGroups];
    juce::Label m_captions[kNumGroups];
    juce::int64 m_viewFlagIds[kNumGroups] = {};
    bool m_viewFlags[kNumGroups] = {};
    std::unordered_map<juce::int64, AIMStrip*> m_stripsByStereoId;
    std::unordered_map<const AIMStrip*, bool> m_stereoByStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMStripContainer)
};
