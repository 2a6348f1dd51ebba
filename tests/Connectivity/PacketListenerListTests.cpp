// The listener list of one target id against a plain model: joining order, standing once, the
// serial of each joining, and leaving in any order, across the sizes where the list starts and
// stops keeping its index and closes its gaps.
#include "PacketListenerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
struct NullListener : public PacketListener
{
    void ProcessPayload(const TargetedPayload&) override {}
};

struct Joined
{
    PacketListener* listener;
    juce::uint64 serial;
};
} // namespace

TEST(PacketListenerList, FollowsAPlainListThroughRandomJoiningAndLeaving)
{
    std::vector<std::unique_ptr<NullListener>> pool;
    for (int i = 0; i < 300; ++i)
        pool.push_back(std::make_unique<NullListener>());

    // Phases of growth and shrinking: the list passes its index size both ways several times and
    // leaves more gaps than listeners before closing them.
    struct Phase
    {
        int steps, joinPercent, poolSize;
    };

    PacketListenerList list;
    std::vector<Joined> model;
    juce::Random random(2112);
    juce::uint64 serial = 0;

    for (const auto& phase : {Phase{40, 80, 30}, Phase{60, 20, 30}, Phase{900, 75, 300}, Phase{900, 25, 300},
                              Phase{400, 50, 12}, Phase{300, 90, 300}, Phase{600, 5, 300}})
    {
        for (int step = 0; step < phase.steps; ++step)
        {
            auto* listener = pool[(size_t)random.nextInt(phase.poolSize)].get();
            const auto inModel = std::find_if(model.begin(), model.end(),
                                              [&](const Joined& j) { return j.listener == listener; });

            if (random.nextInt(100) < phase.joinPercent)
            {
                ++serial;
                ASSERT_EQ(list.Add(listener, serial), inModel == model.end());
                if (inModel == model.end())
                    model.push_back({listener, serial});
            }
            else
            {
                ASSERT_EQ(list.Remove(listener), inModel != model.end());
                if (inModel != model.end())
                    model.erase(inModel);
            }
        }

        std::vector<PacketListener*> copy, expected;
        list.CopyTo(copy);
        for (const auto& joined : model)
            expected.push_back(joined.listener);
        ASSERT_EQ(copy, expected);
        ASSERT_EQ(list.Size(), model.size());
        ASSERT_EQ(list.IsEmpty(), model.empty());

        for (const auto& listener : pool)
        {
            const auto inModel = std::find_if(model.begin(), model.end(),
                                              [&](const Joined& j) { return j.listener == listener.get(); });
            ASSERT_EQ(list.Contains(listener.get()), inModel != model.end());
            ASSERT_EQ(list.SerialOf(listener.get()), inModel != model.end() ? inModel->serial : 0u);
        }
    }

    EXPECT_FALSE(list.Add(nullptr, ++serial));
    EXPECT_FALSE(list.Remove(nullptr));
}
