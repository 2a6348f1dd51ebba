#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Keeps an order leaf a permutation of 1..N, N being a count leaf: a client's order that is not
    one (a number twice, one missing, a wrong length) is refused, and the stored order goes back
    to the client.

    Configured from the studio data:
        { "kind": "orderGuard", "order": "DataRoot.HomePage.TileOrder",
          "count": "DataRoot.HomePage.NumTalonDevices" }
*/
class OrderGuard : public StudioBehaviour
{
public:
    explicit OrderGuard(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;

    /** True when `order` holds each of 1..count exactly once. */
    static bool IsPermutation(const juce::var& order, int count);

private:
    juce::String m_orderPath;
    juce::String m_countPath;
};

} // namespace VantorOrvoCore
