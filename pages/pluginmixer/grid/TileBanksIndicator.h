#pragma once

#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CommsManager;

/** The thin bar under the strip grid's bottom row that shows which strips the
    control surfaces reach: one pill per bank of eight strips over the range the
    eight-fader surfaces map, and one pill under the strip the single-fader
    surface controls. It spans the whole row, so x positions in the bar are strip
    positions. With auto-scroll on it asks the grid to bring the mapped range into
    view. */
class TileBanksIndicator : public juce::Component, public PacketListener
{
public:
    /** Subscribes the bank range below `rootPath` + "PluginMixer" and the surfaces'
        settings below `rootPath`; `scrollToShowRange` asks the grid to bring a range
        of the row into view. */
    TileBanksIndicator(CommsManager& comms, const VantorOrvoVmPath& rootPath,
                       std::function<void(juce::Rectangle<int>)> scrollToShowRange);
    ~TileBanksIndicator() override;

    void paint(juce::Graphics& g) override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The number of channel-strip slots in use; call `UpdateTalonIndicatorSize` after. */
    void SetNumSlots(int numSlots) noexcept { m_numSlots = numSlots; }
    /** Resizes the eight-fader range from the slot and visible counts and the bar's
        height, and follows it with the grid's scroll when auto-scroll is on. */
    void UpdateTalonIndicatorSize();
    /** Re-evaluates which pills show and repaints when that changed. */
    void UpdateIndicatorVisibility();

    /** The eight-fader range as far as it lies on the row (the bar's width). */
    juce::Rectangle<int> GetBankArea() const;
    bool IsTalonIndicatorShown() const noexcept { return m_talonIndicatorShown; }
    bool IsSpireIndicatorShown() const noexcept { return m_spireIndicatorShown; }

private:
    bool UpdateShownFlags();
    void ScrollBankIntoViewIfAuto();
    void PaintTalonPills(juce::Graphics& g) const;
    void PaintSpirePill(juce::Graphics& g) const;

    CommsManager& m_comms;
    std::function<void(juce::Rectangle<int>)> m_scrollToShowRange;
    bool m_autoScroll = false;
    bool m_spireFollowsSelected = false;
    bool m_talonIndicatorShown = false;
    bool m_spireIndicatorShown = false;
    int m_stripWidth = 107;
    int m_numSlots = 0;
    int m_visibleStripCount = 0;
    int m_spireSelectedIndex = 0;
    int m_numSpireDevices = 0;
    juce::int64 m_startIndexId = 0;
    juce::int64 m_visibleCountId = 0;
    juce::int64 m_spireSelectedId = 0;
    juce::int64 m_autoScrollId = 0;
    juce::int64 m_spireFollowsId = 0;
    juce::int64 m_numSpireDevicesId = 0;

    // The core's indices and counts are not trusted to keep strip width x value
    // inside an int, so the range is kept in 64 bits and cut to the row where it
    // is drawn or handed on.
    juce::int64 m_bankX = 0;
    juce::int64 m_bankWidth = 0;
    int m_bankY = 0;
    int m_bankHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TileBanksIndicator)
};
