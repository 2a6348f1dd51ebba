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
#include <vector>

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

    /** When the strips are made: all in the constructor, or one at each BuildNextStrip. */
    enum class Strips
    {
        AtOnce,
        OnRequest
    };

    AIMStripContainer(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                      Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model,
                      Strips strips = Strips::AtOnce);
    ~AIMStripContainer() override;

    /** Makes the next strip, left to right, shown at once where its group is; null when every
        strip is made. The caller registers it when the page is registered. */
    AIMStrip* BuildNextStrip();
    /** The strips still to be made. */
    int GetNumStripsToBuild() const noexcept { return (int)m_toBuild.size() - m_numBuilt; }

    /** Deregisters and deletes the strip made last, as the container's destructor would; false
        when no strip is left. For a page taken apart over several messages once it is left:
        nothing is laid out again. */
    bool TakeApartLastStrip();

    void ProcessPayload(const TargetedPayload& payload) override;
    void resized() override;

    const juce::OwnedArray<AIMStrip>& GetGroup(int group) const noexcept { return m_groups[group]; }
    juce::Label& GetCaption(int group) noexcept { return m_captions[group]; }
    bool GetViewFlag(int group) const noexcept { return m_viewFlags[group]; }

private:
    void UpdateVisibilityAndWidth();

    struct StripToBuild
    {
        AIMGUIConstants::StripType kind;
        int index;
    };

    AIMGroupLabelLookAndFeel m_captionLook;
    CommsManager& m_commsManager;
    const VantorOrvo::PageContext m_context;
    const VantorOrvoVmPath m_pagePath;
    Vantor::TooltipManager& m_tooltipManager;
    const AIMGUIConstants::AudioInterfaceType m_model;
    std::vector<StripToBuild> m_toBuild;
    int m_numBuilt = 0;
    bool m_showEachStrip = false;
    juce::OwnedArray<AIMStrip> m_groups[kNumGroups];
    juce::Label m_captions[kNumGroups];
    juce::int64 m_viewFlagIds[kNumGroups] = {};
    bool m_viewFlags[kNumGroups] = {};
    std::unordered_map<juce::int64, AIMStrip*> m_stripsByStereoId;
    std::unordered_map<const AIMStrip*, bool> m_stereoByStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMStripContainer)
};
