#pragma once

// A display refresh the test ticks by hand, lent to components that do their work
// once per frame (the strip viewport's drag-to-scroll).

#include "DisplayRefresh.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class ManualDisplayRefresh : public Vantor::DisplayRefresh
{
public:
    std::unique_ptr<Attachment> Attach(juce::Component& component, std::function<void()> onRefresh) override
    {
        juce::ignoreUnused(component);
        ++m_attachCount;
        return std::make_unique<Callback>(*this, std::move(onRefresh));
    }

    /** One refresh: every live attachment is called once. */
    void Tick()
    {
        const auto live = m_live;
        for (auto* callback : live)
            if (std::find(m_live.begin(), m_live.end(), callback) != m_live.end())
                callback->m_onRefresh();
    }

    int Live() const { return (int)m_live.size(); }
    int AttachCount() const { return m_attachCount; }

private:
    struct Callback : Attachment
    {
        Callback(ManualDisplayRefresh& owner, std::function<void()> onRefresh)
            : m_owner(owner), m_onRefresh(std::move(onRefresh))
        {
            m_owner.m_live.push_back(this);
        }
        ~Callback() override
        {
            auto& live = m_owner.m_live;
            live.erase(std::remove(live.begin(), live.end(), this), live.end());
        }
        ManualDisplayRefresh& m_owner;
        std::function<void()> m_onRefresh;
    };

    std::vector<Callback*> m_live;
    int m_attachCount = 0;
};
