#pragma once

#include "MeterPluginsOrvoDataListener.h"
#include "TimestampEncoder.h"

#include <functional>

namespace DededIdaOrvo
{
/** Watches the start and end of the scrollable history's window (its blocks' timestamps) and
    reports each change, so the whole-history graph can move its window box. */
class ScrollingHistoryListener : public MeterPluginsOrvoDataListener
{
public:
    using Timestamp = Vantor::GraphData::History::Timestamp;
    using Callback = std::function<void(const Timestamp& start, const Timestamp& end)>;

    static constexpr int kBlockLength = 613;
    static constexpr int kStartPosition = 601;

    ScrollingHistoryListener(CommsManager& comms, const VantorOrvoVmPath& path, int slot);

    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    void OnDataChange() override;

private:
    Callback m_callback;
    Timestamp m_start, m_end;

    JUCE_DECLARE_NON_COPYABLE(ScrollingHistoryListener)
};
} // namespace DededIdaOrvo
