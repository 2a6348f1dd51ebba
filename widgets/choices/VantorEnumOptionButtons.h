/*
 * Builds a column of image buttons from the value list the adapter delivers and keeps their lit
 * state equal to the node's current value. A new list goes through OnValidValues, which replaces
 * the buttons and the value lookup and then lays them out; a new value goes through OnValue, which
 * changes toggle states. A click travels the other way, through the adapter to the core. The
 * lookup holds plain pointers to buttons owned by the array, so the two must be cleared and filled
 * together.
 */
#pragma once

#include "CoreEnumAdapter.h"
#include "VantorImageButton.h"

#include <map>

/** One film-strip image button per valid value of an enumeration node, stacked
    vertically; the button of the current value is lit and a click sends its
    value. The buttons appear when the core answers the adapter, which subscribes
    at construction. */
template <typename E, typename ValueMessage, typename ArrayMessage>
class VantorEnumOptionButtons : public juce::Component, public VantorOrvoBaseWidget
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorEnumOptionButtons(const VantorOrvoVmPath& path, const juce::Image& strip, int frameCount,
                            int scaleDivisor, int step, CommsManager* commsManager = nullptr)
        : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), path, true),
          m_image(strip), m_frameCount(frameCount), m_scaleDivisor(scaleDivisor), m_step(step)
    {
        m_adapter = std::make_unique<Vantor::CoreEnumAdapter<E, ValueMessage, ArrayMessage>>(
            path, [this](const juce::Array<E>& values) { OnValidValues(values); },
            [this](E value) { OnValue(value); }, nullptr, m_commsManager);

        /* The guard keeps the divisions below from dividing by zero; when it fails, both sizes
           stay 0. A strip of 80 x 480 pixels with 4 frames and divisor 2 gives buttons of 40 x 60. */
        if (m_scaleDivisor >= 1 && m_frameCount >= 1 && m_image.isValid())
        {
            m_buttonWidth = m_image.getWidth() / m_scaleDivisor;
            m_buttonHeight = m_image.getHeight() / m_frameCount / m_scaleDivisor;
        }
    }

    void resized() override
    {
        if (m_buttons.isEmpty())
            return;

        /* A step below 1 falls back to the button height, which stacks the buttons without gaps. */
        const auto step = m_step >= 1 ? m_step : m_buttonHeight;
        const auto width = juce::jmax(0, m_buttonWidth);
        const auto height = juce::jmax(0, m_buttonHeight);
        int y = 0;
        for (int i = 0; i < m_buttons.size(); ++i)
        {
            /* The advance is capped by the height left below y. With height 100 and step 40 the
               tops are 0, 40, 80, 100 and 100, so surplus buttons end up at the lower edge. */
            if (i > 0)
                y += juce::jmin(step, juce::jmax(0, getHeight() - y));
            m_buttons[i]->setBounds(0, y, width, height);
        }
    }

    void InputValidityChangedInternal() override { setEnabled(IsInputValid()); }
    void OutputValidityChangedInternal() override { setVisible(IsOutputValid()); }

    static VantorImageButton::FrameConfig FrameConfigFor(int frameCount)
    {
        /* Frame counts not listed here, such as 1 or 5, get no frame configuration. */
        switch (frameCount)
        {
        case 2:
            return VantorImageButton::OffOn;
        case 3:
            return VantorImageButton::Momentary;
        case 4:
            return VantorImageButton::Toggle;
        case 6:
            return VantorImageButton::ToggleWithPressed;
        case 9:
            return VantorImageButton::AnimatedToggle;
        default:
            return VantorImageButton::NoFrameConfig;
        }
    }

    VantorImageButton* GetButtonFor(E value) const
    {
        /* The result is null for a value without a button, and a returned pointer is valid until
           the next list of valid values arrives. */
        const auto it = m_buttonByValue.find(value);
        return it != m_buttonByValue.end() ? it->second : nullptr;
    }

    int GetNumButtons() const noexcept { return m_buttons.size(); }
    VantorImageButton* GetButton(int index) const noexcept { return m_buttons[index]; }
    Vantor::CoreEnumAdapter<E, ValueMessage, ArrayMessage>& GetAdapter() noexcept { return *m_adapter; }

private:
    void OnValidValues(const juce::Array<E>& values)
    {
        /* The lookup goes first, because removing a button from the owning array deletes it and
           would leave the map pointing at freed memory. */
        m_buttonByValue.clear();
        while (!m_buttons.isEmpty())
            m_buttons.removeLast();

        for (const auto value : values)
        {
            auto* button =
                m_buttons.add(new VantorImageButton(m_image, m_frameCount, false, 0.0f, 1.0f, true, {}));
            m_buttonByValue[value] = button;
            button->SetClickBehaviour(Vantor::Buttons::PressRelease);
            button->onClick = [this, value] { m_adapter->SendNewValueToCore(value); };
            /* The value may have arrived before the list, when there was no button to light, so
               the adapter's last value is applied here. */
            button->setToggleState(value == m_adapter->GetLastValue(), juce::dontSendNotification);
            button->SetFrameConfig(FrameConfigFor(m_frameCount));
            addAndMakeVisible(button);
        }
        /* Adding children does not make JUCE call resized() on the parent, so the new buttons
           would keep empty bounds without this call. */
        resized();
    }

    void OnValue(E newValue)
    {
        for (auto& [value, button] : m_buttonByValue)
        {
            /* Without dontSendNotification the change would run onClick and send a value back to
               the core. */
            button->setToggleState(value == newValue, juce::dontSendNotification);
            button->SetFrameConfig(button->GetFrameConfig());
        }
    }

    /* Declared before m_buttons and so destroyed after it: the click lambdas of the buttons use
       the adapter. */
    std::unique_ptr<Vantor::CoreEnumAdapter<E, ValueMessage, ArrayMessage>> m_adapter;
    juce::Image m_image;
    int m_frameCount;
    int m_scaleDivisor;
    int m_step;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    juce::OwnedArray<VantorImageButton> m_buttons;
    std::map<E, VantorImageButton*> m_buttonByValue;
};
