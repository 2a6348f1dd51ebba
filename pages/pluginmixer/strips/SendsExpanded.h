#pragma once

#include "ChannelStripSection.h"
#include "SendRotaryContainer.h"
#include "TextButtonLookAndFeel.h"

#include <array>
#include <memory>

/** The expanded sends section of a channel strip: the eight DAW sends in two
    staggered columns over a panel, their switches in the look of the plug-in kind. */
class SendsExpanded : public ChannelStripSection
{
public:
    SendsExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~SendsExpanded() override;

    void AttachTooltips() override;
    void UpdateImages() override;

    /** The switches' look for a kind. */
    TextButtonLookAndFeel& LookFor(Kind kind);
    SendRotaryContainer* GetSend(int index) const { return m_sends[index]; }
    int GetNumSends() const noexcept { return m_sends.size(); }

private:
    void LayOutSends();

    juce::Font m_latoBold, m_synchro, m_latoSemibold;
    // The switches' looks (Heritage E, Heritage B, default, generic), each made when a strip of
    // its kind first shows.
    std::array<std::unique_ptr<TextButtonLookAndFeel>, 4> m_looks;
    juce::int64 m_bgKey = 0;
    juce::OwnedArray<SendRotaryContainer> m_sends;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SendsExpanded)
};
