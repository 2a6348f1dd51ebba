#pragma once

#include "CommsManager.h"
#include "VantorImageButton.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <type_traits>

/** An image button that steps a numeric property of the core: each press sends
    the property's value moved by a fixed step (another step while Ctrl or
    Command is held), wrapping round its limits or stopping at them. It never
    changes its value itself: it sends the new value and shows what the core
    answers, and without wrapping it disables itself when a step would go
    nowhere. T is the value type, Message the property's value message. */
template <typename T, typename Message>
class VantorCommsIncDecButton : public VantorImageButton, public VantorOrvoBaseWidget
{
public:
    /** Which leaves hold the value and its limits. */
    enum EPropertyType : int
    {
        InputValueMinimumMaximum = 0, ///< "InputValue", "Minimum", "Maximum"
        IntValueMinValMaxVal = 1      ///< "IntValue", "MinVal", "MaxVal"
    };

    VantorCommsIncDecButton(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                            const juce::Image& strip, int frameCount, EPropertyType propertyType, int step,
                            int alternativeStep, bool wrap, bool invertDisplay, float hitAlphaThreshold,
                            float activeOpacity, bool vertical, const juce::String& name)
        : VantorImageButton(strip, frameCount, invertDisplay, hitAlphaThreshold, activeOpacity, vertical,
                            name),
          VantorOrvoBaseWidget(commsManager, basePath, true), m_step(step),
          m_alternativeStep(alternativeStep), m_wrap(wrap)
    {
        SetClickBehaviour(Vantor::Buttons::PressRelease);

        const bool intLeaves = propertyType == IntValueMinValMaxVal;
        const juce::String valueLeaf = intLeaves ? "IntValue" : "InputValue";
        AddBinding(valueLeaf, [this](const TargetedPayload& payload) { OnValueChanged(payload); });
        AddBinding(intLeaves ? "MinVal" : "Minimum",
                   [this](const TargetedPayload& payload) { OnMinimumChanged(payload); });
        AddBinding(intLeaves ? "MaxVal" : "Maximum",
                   [this](const TargetedPayload& payload) { OnMaximumChanged(payload); });
        m_valuePath = basePath.Extend(valueLeaf).GetPath();
    }

    ~VantorCommsIncDecButton() override { m_commsManager->UnregisterForNotifications(this); }

    void mouseDown(const juce::MouseEvent& e) override
    {
        VantorImageButton::mouseDown(e);

        // isEnabled() is false also while a parent is disabled.
        if (!isEnabled())
            return;

        const bool alternative = e.mods.isCtrlDown() || e.mods.isCommandDown();
        auto message = std::make_unique<Message>();
        message->set_m_value(static_cast<decltype(message->m_value())>(
            NextValue(m_value, m_minimum, m_maximum, alternative ? m_alternativeStep : m_step, m_wrap)));
        m_commsManager->SendValueChangedMsg(m_valuePath, std::move(message));
    }

    void InputValidityChangedInternal() override { UpdateEnablement(); }
    void OutputValidityChangedInternal() override { setVisible(IsOutputValid()); }

    /** The value a press sends: `value` moved by `step`, wrapped round or held
        within [minimum, maximum]. The sum is taken in a wider type, so a step
        past the limits of T wraps or clamps instead of overflowing. */
    static T NextValue(T value, T minimum, T maximum, int step, bool wrap)
    {
        using Wide = std::conditional_t<std::is_integral_v<T>, long long, T>;
        const Wide sum = static_cast<Wide>(value) + static_cast<Wide>(step);

        if (wrap)
        {
            if (sum < static_cast<Wide>(minimum))
                return maximum;
            if (sum > static_cast<Wide>(maximum))
                return minimum;
            return static_cast<T>(sum);
        }

        // First held below the maximum, then above the minimum: with the limits
        // crossed (minimum above maximum) the minimum wins.
        const Wide held = sum > static_cast<Wide>(maximum) ? static_cast<Wide>(maximum) : sum;
        return held < static_cast<Wide>(minimum) ? minimum : static_cast<T>(held);
    }

    T GetValue() const noexcept { return m_value; }
    T GetMinimum() const noexcept { return m_minimum; }
    T GetMaximum() const noexcept { return m_maximum; }
    const juce::String& GetValuePath() const noexcept { return m_valuePath; }

private:
    void OnValueChanged(const TargetedPayload& payload) { TakeValue(payload, m_value); }
    void OnMinimumChanged(const TargetedPayload& payload) { TakeValue(payload, m_minimum); }
    void OnMaximumChanged(const TargetedPayload& payload) { TakeValue(payload, m_maximum); }

    void TakeValue(const TargetedPayload& payload, T& target)
    {
        Message message;
        if (!ParsePayloadBody(payload, message))
            return;
        target = static_cast<T>(message.m_value());
        UpdateEnablement();
    }

    void UpdateEnablement()
    {
        bool enabled = IsInputValid();
        // Steps of opposite signs could go either way: only validity decides then.
        const bool sameSign = (m_step < 0) == (m_alternativeStep < 0);
        if (enabled && sameSign && !m_wrap)
            enabled = m_step < 0 ? m_minimum < m_value : m_value < m_maximum;
        setEnabled(enabled);
    }

    int m_step;
    int m_alternativeStep;
    T m_minimum{};
    T m_maximum{};
    T m_value{};
    bool m_wrap;
    juce::String m_valuePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorCommsIncDecButton)
};
