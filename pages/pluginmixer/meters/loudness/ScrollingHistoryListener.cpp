/*
 * Reads the window's start and end times from the tail of each history block and calls the
 * callback when either differs from the block before.
 */
#include "ScrollingHistoryListener.h"

namespace DededIdaOrvo
{
namespace
{
/** An empty timestamp never equals anything: until both ends are known every window counts as new. */
bool Differs(const Vantor::GraphData::History::Timestamp& a, const Vantor::GraphData::History::Timestamp& b)
{
    return a.index() == 0 || b.index() == 0 || a != b;
}
} // namespace

ScrollingHistoryListener::ScrollingHistoryListener(CommsManager& comms, const VantorOrvoVmPath& path,
                                                   int slot)
    : MeterPluginsOrvoDataListener(comms, path,
                                   Vantor::ZelProperties::MeterPluginDataType_Loud_ScrollableHistory, slot)
{
}

void ScrollingHistoryListener::OnDataChange()
{
    const auto& values = GetFrontValues().m_currentValues;
    // The exact length makes the decoding safe to index: three timestamps of four floats from
    // position 601 end at 613.
    if ((int)values.size() != kBlockLength)
        return;

    const auto timing = Vantor::GraphData::History::TimingData::Decode(values.data() + kStartPosition);
    if (m_callback && (Differs(timing.start, m_start) || Differs(timing.end, m_end)))
        m_callback(timing.start, timing.end);

    // Stored even without a callback, so one set later hears of the next change, not of the
    // present window.
    m_start = timing.start;
    m_end = timing.end;
}
} // namespace DededIdaOrvo
