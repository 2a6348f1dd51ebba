#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace VantorOrvoCore
{

/** Accepts the clients' TCP connections on 127.0.0.1 and hands each new link to a factory.
    The factory runs on the server's own thread and must return an object it keeps owning. */
class CoreServer : public juce::InterprocessConnectionServer
{
public:
    using Factory = std::function<juce::InterprocessConnection*()>;

    explicit CoreServer(Factory factory) : m_factory(std::move(factory)) {}
    ~CoreServer() override { stop(); }

private:
    juce::InterprocessConnection* createConnectionObject() override { return m_factory(); }

    Factory m_factory;
};

} // namespace VantorOrvoCore
