/*
 * Shows the name of an enumeration value and turns button clicks into requests for a neighbouring
 * value. The value, the entry names and the valid values arrive in separate messages; their
 * handlers store them and refresh the label and the button states from what is known so far. Names
 * and values are parallel lists, and m_currentIndex is the position in both. A click computes the
 * wanted position from that index and sends the value found there, while the index itself is moved
 * by the message handlers.
 */
#pragma once

#include "FontNames.h"
#include "ShapeButton.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VmLeafNames.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A compact stepper over an enumeration node of the core: the name of the
    current value between (or beside) two triangle buttons that step to the
    previous or next valid value. It never moves by itself; the core's answer on
    "EnumValue" moves it. E is the enumeration, ValueMessage its `ZelProperty_`
    message and ArrayMessage its `ZelPropertyEnumArray_` message. */
template <typename E, typename ValueMessage, typename ArrayMessage>
class VantorEnumScroller : public juce::Component, public VantorOrvoBaseWidget, public juce::Button::Listener
{
public:
    /** The fifth flag of every creator: entry names come from the short names.
        `commsManager` null means the process-wide one. */
    VantorEnumScroller(const VantorOrvoVmPath& path, bool upperCase, bool wrapAround, bool horizontal,
                       bool reversed, bool useShortNames = true, CommsManager* commsManager = nullptr)
        : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), path, true),
          m_upperCase(upperCase), m_wrapAround(wrapAround), m_horizontal(horizontal), m_reversed(reversed),
          m_path(path), m_backButton("Back Button", m_arrowNormal, m_arrowOver, m_arrowDown),
          m_forwardButton("Forward Button", m_arrowNormal, m_arrowOver, m_arrowDown)
    {
        AddBinding(VantorOrvo::LeafNames::EnumValue,
                   [this](const TargetedPayload& p) { OnEnumValueChange(p); });
        AddBinding(useShortNames ? VantorOrvo::LeafNames::ValidEnumEntryShortNames
                                 : VantorOrvo::LeafNames::ValidEnumEntryNames,
                   [this](const TargetedPayload& p) { OnValidEnumEntryNamesChange(p); });
        AddBinding(VantorOrvo::LeafNames::ValidEnumValues,
                   [this](const TargetedPayload& p) { OnValidEnumValuesChange(p); });
        /* The legend label is set up and laid out in the vertical form alone, so the horizontal
           form does not subscribe to its text. */
        if (!m_horizontal)
            AddBinding("FunctionLegends", [this](const TargetedPayload& p) { OnFunctionLegendsChanged(p); });

        BuildChildren();
    }

    /* Undoes the registrations made in BuildChildren while the child components still exist. */
    ~VantorEnumScroller() override
    {
        m_backButton.removeListener(this);
        m_forwardButton.removeListener(this);
        m_valueLabel.removeMouseListener(this);
    }

    /* Must run after every change to the value, the index, the valid values or a limit, since the
       button states are derived from all of them. */
    void UpdateButtonEnablement()
    {
        /* With wrap-around there is no end to stop at, so both buttons stay enabled, even when
           limits are set. */
        if (m_wrapAround)
        {
            m_backButton.setEnabled(true);
            m_forwardButton.setEnabled(true);
            return;
        }

        /* Without an explicit limit the first and last entries serve as bounds, which relies on
           the list being in ascending order. For values 2, 4, 6 and current value 2, the lower
           bound is 2, so stepping down is off and stepping up is on. */
        const auto count = m_validValues.size();
        const auto lower = m_hasMinimum ? m_minimum : (count > 0 ? (int)m_validValues.getFirst() : 0);
        const auto upper = m_hasMaximum ? m_maximum : (count > 0 ? (int)m_validValues.getLast() : 0);

        /* Entries can be further apart than the distance to the limit, so the neighbour is tested
           too. With values 0, 5, 10, a minimum of 3 and current value 5, the bound alone would
           allow a step down, but the previous entry 0 is below 3. */
        auto downOk = true;
        if (m_hasMinimum)
            downOk = m_currentIndex >= 1 && m_currentIndex - 1 < count &&
                     (int)m_validValues[m_currentIndex - 1] >= lower;
        /* The same test upwards: with values 0, 5, 10, a maximum of 7 and current value 5, the
           next entry 10 exceeds 7 and the step is refused. */
        auto upOk = true;
        if (m_hasMaximum)
        {
            const auto next = (m_currentIndex + 1 >= 0 && m_currentIndex + 1 < count)
                                  ? (int)m_validValues[m_currentIndex + 1]
                                  : 0;
            upOk = m_currentIndex < count && upper >= next;
        }

        const auto backRule = lower < m_currentValue && downOk;
        const auto forwardRule = m_currentValue < upper && upOk;
        /* In reversed mode the back button steps up and the forward button down, so they exchange
           rules. This has to match the direction chosen in buttonClicked. */
        m_backButton.setEnabled(m_reversed ? forwardRule : backRule);
        m_forwardButton.setEnabled(m_reversed ? backRule : forwardRule);
    }

    /** From now on no step goes below `value`: the back (or, reversed, forward)
        button is enabled only while the previous entry is at least `value`. */
    void SetLowerValueLimit(int value)
    {
        /* The separate flag tells a limit of 0 from no limit at all. Once set, a limit can be
           changed by another call, but no method here removes it. */
        m_minimum = value;
        m_hasMinimum = true;
        UpdateButtonEnablement();
    }

    /** From now on no step goes above `value`: the forward (or, reversed, back)
        button is enabled only while the next entry is at most `value`. */
    void SetUpperValueLimit(int value)
    {
        m_maximum = value;
        m_hasMaximum = true;
        UpdateButtonEnablement();
    }

    void UpdateValueLabelText()
    {
        /* An index without a name leaves the text as it is. That covers the -1 that indexOf gives
           for an unlisted value, and names that have not arrived yet. */
        if (m_currentIndex >= 0 && m_currentIndex < m_entryNames.size())
        {
            const auto& name = m_entryNames[m_currentIndex];
            m_valueLabel.setText(m_upperCase ? name.toUpperCase() : name, juce::dontSendNotification);
        }
    }

    void buttonClicked(juce::Button* button) override
    {
        if (m_validValues.isEmpty())
            return;

        /* Up means towards higher positions in the list; reversed mode swaps which button does
           that. */
        bool up;
        if (button == &m_backButton)
            up = m_reversed;
        else if (button == &m_forwardButton)
            up = !m_reversed;
        else
            return;

        /* Turns the value limits into list positions: the first entry at or above the minimum and
           the last one at or below the maximum. Values 0, 5, 10, 15 with limits 3 and 12 give
           positions 1 and 2. */
        const auto count = m_validValues.size();
        int lowest = 0;
        if (m_hasMinimum)
            for (int i = 0; i < count; ++i)
                if ((int)m_validValues[i] >= m_minimum)
                {
                    lowest = i;
                    break;
                }
        int highest = count - 1;
        if (m_hasMaximum)
            for (int i = count - 1; i >= 0; --i)
                if ((int)m_validValues[i] <= m_maximum)
                {
                    highest = i;
                    break;
                }

        /* Passing one end continues at the other: with positions 1 to 2 allowed, a step up from 2
           gives 3 and becomes 1. This does not look at m_wrapAround; without that flag, stopping
           at the ends is left to UpdateButtonEnablement. From index -1 and without limits, a step
           up gives the first entry and a step down the last. */
        auto index = m_currentIndex + (up ? 1 : -1);
        if (index < lowest)
            index = highest;
        else if (index > highest)
            index = lowest;
        if (index < 0 || index >= count)
            return;

        /* The index stays put until the core's message reaches OnEnumValueChange, so a second
           click before that sends the same value again. */
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        message->set_m_value((int)m_validValues[index]);
        m_commsManager->SendValueChangedMsg(m_path.Extend(VantorOrvo::LeafNames::EnumValue).GetPath(),
                                            std::move(message));
    }

    /* Receives the label's clicks through the listener added in BuildChildren as well as the
       component's own; the eventComponent test limits the reset to Alt-clicks on the value label. */
    void mouseDown(const juce::MouseEvent& e) override
    {
        if (e.mods.isAltDown() && e.eventComponent == &m_valueLabel)
            m_commsManager->CallInvokeCommandFor(m_path.Extend("ResetToDefaultValue").GetPath());
    }

    void resized() override
    {
        const auto w = getWidth(), h = getHeight();
        const auto b = juce::jmin(w, 14);
        if (m_horizontal)
        {
            /* The forward button takes what the back button leaves, up to 14 pixels. A width of
               100 splits into 14, 72 and 14; a width of 20 gives 14, 0 and 6. */
            const auto f = juce::jmin(w - b, 14);
            m_backButton.setBounds(0, 0, b, h);
            m_forwardButton.setBounds(w - f, 0, f, h);
            m_valueLabel.setBounds(b, 0, w - b - f, h);
            return;
        }

        /* The buttons share the height less a margin of 2 above and below, forward on top. Height
           40 gives two buttons of 18 at y 2 and 20; height 41 gives the same size at y 2 and 21,
           with the odd pixel as a gap. */
        const auto a = juce::jmax(h - 4, 0);
        const auto half = a / 2;
        m_forwardButton.setBounds(w - b, 2, b, juce::jmin(a - half, half));
        m_backButton.setBounds(w - b, a - half + 2, b, half);
        /* The legend column is at most 42 wide. A width of 100 leaves 42 for the legend, 44 for
           the value and 14 for the buttons. */
        const auto l = juce::jmin(w - b, 42);
        m_legendLabel.setBounds(2, 4, juce::jmax(l - 4, 0), juce::jmax(h - 8, 0));
        m_valueLabel.setBounds(l, 0, w - b - l, h);
    }

    void InputValidityChangedInternal() override { setEnabled(IsInputValid()); }
    void OutputValidityChangedInternal() override { setVisible(IsOutputValid()); }

    void OnEnumValueChange(const TargetedPayload& payload)
    {
        ValueMessage message;
        if (!ParsePayloadBody(payload, message))
            return;
        m_currentValue = (int)message.m_value();
        /* The starting value 0 can also be a real one, so this flag records that the core has sent
           a value. */
        m_valueReceived = true;
        /* With no list yet the index cannot be found; OnValidEnumValuesChange looks it up once the
           list arrives. */
        if (!m_validValues.isEmpty())
            m_currentIndex = m_validValues.indexOf((E)m_currentValue);
        UpdateButtonEnablement();
        UpdateValueLabelText();
    }

    void OnValidEnumEntryNamesChange(const TargetedPayload& payload)
    {
        if (ParseStringArrayBody(payload, m_entryNames, *m_commsManager,
                                 VantorOrvo::CoreValueBounds::kMaxEnumerators))
            UpdateValueLabelText();
    }

    void OnValidEnumValuesChange(const TargetedPayload& payload)
    {
        if (!ParseEnumArrayBody<ArrayMessage>(payload, m_validValues, *m_commsManager))
            return;

        /* The same value can sit at another position in a new list: value 3 moves from index 2 to
           1 when 1, 2, 3 becomes 1, 3. The label is rewritten only if the index moved. */
        auto indexChanged = false;
        if (m_valueReceived && !m_validValues.isEmpty())
        {
            const auto index = m_validValues.indexOf((E)m_currentValue);
            indexChanged = index != m_currentIndex;
            m_currentIndex = index;
        }
        UpdateButtonEnablement();
        if (indexChanged)
            UpdateValueLabelText();
    }

    void OnFunctionLegendsChanged(const TargetedPayload& payload)
    {
        if (!ParseStringArrayBody(payload, m_functionLegends, *m_commsManager,
                                  VantorOrvo::CoreValueBounds::kMaxLegends))
            return;
        /* The first legend alone is shown, and an empty list leaves the previous text in place. */
        if (!m_functionLegends.isEmpty())
            m_legendLabel.setText(m_upperCase ? m_functionLegends[0].toUpperCase() : m_functionLegends[0],
                                  juce::dontSendNotification);
    }

    bool m_upperCase;
    bool m_wrapAround;
    bool m_horizontal;
    bool m_reversed;
    VantorOrvoVmPath m_path;
    /* Entry i here names entry i of m_validValues; the two are replaced by separate messages, so
       their lengths can differ for a while. */
    juce::StringArray m_entryNames;
    juce::Array<E> m_validValues;
    juce::StringArray m_functionLegends;
    juce::Label m_valueLabel;
    juce::Label m_legendLabel;
    /* The three arrow colours must stay declared above the buttons: members are initialised in
       declaration order, and the button constructors read them. */
    juce::Colour m_arrowNormal{0xb2ffffff};
    juce::Colour m_arrowOver{0xffffffff};
    juce::Colour m_arrowDown{0xccffffff};
    VantorOrvo::ShapeButton m_backButton;
    VantorOrvo::ShapeButton m_forwardButton;
    int m_currentValue = 0;
    /* Position of m_currentValue in m_validValues, or -1 when the list does not contain it. */
    int m_currentIndex = 0;
    bool m_valueReceived = false;
    bool m_hasMaximum = false;
    bool m_hasMinimum = false;
    int m_maximum = 0;
    int m_minimum = 0;
    juce::Colour m_valueColour{0xffedf6ff};
    int m_buttonLength = 14;
    float m_arrowSize = 6.0f;

private:
    /* Makes an equilateral triangle pointing up, centred vertically in a square of side
       m_arrowSize. For size 6 the height is about 5.2 and the tip lies at about y 0.4. Mirroring
       flips it to point down, and the rotation, clockwise for positive angles, turns it about the
       centre of the square. */
    juce::Path Arrow(float rotation, bool mirrored) const
    {
        juce::Path triangle;
        const auto s = m_arrowSize;
        const auto height = s * 0.8660254f;
        const auto top = (s - height) / 2.0f;
        triangle.addTriangle(s / 2.0f, top, 0.0f, top + height, s, top + height);
        if (mirrored)
            triangle.applyTransform(juce::AffineTransform::verticalFlip(s));
        if (rotation != 0.0f)
            triangle.applyTransform(juce::AffineTransform::rotation(rotation, s / 2.0f, s / 2.0f));
        return triangle;
    }

    void BuildChildren()
    {
        const auto halfPi = juce::MathConstants<float>::halfPi;
        /* Horizontally, back points left and forward right; vertically, back points down and
           forward up. */
        m_backButton.setShape(m_horizontal ? Arrow(-halfPi, false) : Arrow(0.0f, true), false, true, false);
        m_forwardButton.setShape(m_horizontal ? Arrow(halfPi, false) : Arrow(0.0f, false), false, true,
                                 false);
        for (auto* button : {&m_backButton, &m_forwardButton})
        {
            button->setBorderSize(juce::BorderSize<int>(2, 4, 2, 4));
            button->setClickingTogglesState(false);
            button->addListener(this);
            addAndMakeVisible(*button);
        }

        const auto font = VantorOrvoStyleManager::GetInstance()
                              .GetFont(VantorOrvo::FontNames::LatoBold)
                              .withPointHeight(12.0f);
        m_valueLabel.setFont(font);
        m_valueLabel.setBorderSize({});
        m_valueLabel.setJustificationType(juce::Justification::centred);
        m_valueLabel.setColour(juce::Label::textColourId, m_valueColour);
        m_valueLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
        /* The label is a child and takes its own mouse events, so without this listener mouseDown
           would not see clicks on it. */
        m_valueLabel.addMouseListener(this, true);
        addAndMakeVisible(m_valueLabel);

        if (!m_horizontal)
        {
            m_legendLabel.setFont(font);
            m_legendLabel.setBorderSize({});
            m_legendLabel.setColour(juce::Label::textColourId, juce::Colour(0xff000000));
            m_legendLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0xff99959d));
            m_legendLabel.setJustificationType(juce::Justification::centred);
            addAndMakeVisible(m_legendLabel);
        }
    }
};
