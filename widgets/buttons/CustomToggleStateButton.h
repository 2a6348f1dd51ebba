#pragma once

#include "CommsManager.h"
#include "VantorImageButton.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Vantor
{
/** A film-strip button that lights while an enumeration property of the core has
    one value (`m_onValue`) and sets the property to that value, or back to
    `m_offValue`, when clicked. Several over one property make a selector.
    ValueMessage is the enumeration's value message, E the enumeration. */
template <typename ValueMessage, typename E>
class CustomToggleStateButton : public VantorImageButton, public VantorOrvoBaseWidget
{
public:
    /** Told of every change of the shown state, by click or by the core. */
    class Listener
    {
    public:
        virtual void OnCustomToggleStateChange(CustomToggleStateButton* button) = 0;
        virtual ~Listener() = default;
    };

    /** Binds `leaf` below `basePath` and follows the node's validity. */
    CustomToggleStateButton(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                            const juce::String& leaf, const juce::Image& strip, int frameCount)
        : VantorImageButton(strip, frameCount, false, 0.5f, 1.0f, true, {}),
          VantorOrvoBaseWidget(commsManager, basePath, true), m_basePath(basePath), m_leaf(leaf)
    {
        AddBinding(leaf, [this](const TargetedPayload& payload) { OnValueChanged(payload); });
        SetClickBehaviour(Buttons::Toggle);
        setViewportIgnoreDragFlag(true);
    }

    ~CustomToggleStateButton() override { m_commsManager->UnregisterForNotifications(this); }

    /** Adds a listener once; a second add of the same one is ignored. */
    void AddListener(Listener* listener)
    {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
    }

    void RemoveListener(Listener* listener)
    {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
    }

    /** The value this button stands for while lit, the value it rests at otherwise. */
    int GetCurrentValue() const { return getToggleState() ? m_onValue : m_offValue; }

    void buttonClicked(juce::Button* button) override
    {
        WithClickBehaviour::buttonClicked(button);
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        message->set_m_value(getToggleState() ? m_onValue : m_offValue);
        m_commsManager->SendValueChangedMsg(m_basePath.Extend(m_leaf).GetPath(), std::move(message));
        NotifyListeners();
    }

    // The image buttons of strips enable themselves only while their input is valid.
    void InputValidityChangedInternal() override { setEnabled(IsInputValid()); }
    void OutputValidityChangedInternal() override { setVisible(IsOutputValid()); }

    bool m_otherValuesAreOn = false;
    int m_onValue = 0;
    int m_offValue = 0;

private:
    void OnValueChanged(const TargetedPayload& payload)
    {
        ValueMessage message;
        if (!ParsePayloadBody(payload, message))
            return;
        const auto value = (int)message.m_value();
        const auto on = value == m_onValue ? true : value == m_offValue ? false : m_otherValuesAreOn;
        setToggleState(on, juce::dontSendNotification);
        NotifyListeners();
        UpdateImages();
    }

    void NotifyListeners()
    {
        // A listener may remove itself while being told: walk a copy.
        const auto listeners = m_listeners;
        for (auto* listener : listeners)
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                listener->OnCustomToggleStateChange(this);
    }

    VantorOrvoVmPath m_basePath;
    juce::String m_leaf;
    std::vector<Listener*> m_listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomToggleStateButton)
};
} // namespace Vantor
