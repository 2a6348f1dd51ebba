#include "ScaledMenuLayer.h"

#include <cmath>

ScaledMenuLayer& ScaledMenuLayer::Of(juce::Component& window, float scale)
{
    for (auto* child : window.getChildren())
        if (auto* layer = dynamic_cast<ScaledMenuLayer*>(child))
            if (std::abs(layer->m_scale - scale) <= 0.001f * scale)
                return *layer;
    // Owned by the window from here on: it deletes itself when it is no longer needed.
    return *new ScaledMenuLayer(window, scale);
}

ScaledMenuLayer::ScaledMenuLayer(juce::Component& window, float scale) : m_window(&window), m_scale(scale)
{
    setName("Scaled menu layer");
    setInterceptsMouseClicks(false, true);
    setAlwaysOnTop(true);
    setTransform(juce::AffineTransform::scale(scale));
    Cover();
    window.addAndMakeVisible(this);
    window.addComponentListener(this);
}

ScaledMenuLayer::~ScaledMenuLayer()
{
    cancelPendingUpdate();
    for (auto* menu : getChildren())
        menu->removeComponentListener(this);
    if (m_window != nullptr)
        m_window->removeComponentListener(this);
}

void ScaledMenuLayer::Cover()
{
    if (m_window == nullptr)
        return;
    setBounds(0, 0, static_cast<int>(std::ceil(static_cast<double>(m_window->getWidth()) / m_scale)),
              static_cast<int>(std::ceil(static_cast<double>(m_window->getHeight()) / m_scale)));
}

void ScaledMenuLayer::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    if (wasResized && &component == m_window.getComponent())
        Cover();
}

void ScaledMenuLayer::componentBeingDeleted(juce::Component& component)
{
    if (&component != m_window.getComponent())
    {
        // A menu of the layer: the layer goes a moment later, unless a new menu has come in
        // meanwhile. A menu is hidden before it is destroyed, so the layer hears nothing else.
        triggerAsyncUpdate();
        return;
    }
    // The window holds the layer as a child but does not delete its children. A menu still in the
    // layer closes by itself once the component it was shown for has gone with the window.
    m_window->removeComponentListener(this);
    m_window = nullptr;
    delete this;
}

void ScaledMenuLayer::childrenChanged()
{
    for (auto* menu : getChildren())
        menu->addComponentListener(this);
    if (getNumChildComponents() == 0)
        triggerAsyncUpdate();
}

void ScaledMenuLayer::handleAsyncUpdate()
{
    if (getNumChildComponents() == 0)
        delete this;
}
