/*
 * Ties a knob to a popover in which its value can be typed. What is typed leaves as a string for
 * the core under the knob's path, while the read-out and the units follow the knob's own values. A
 * local conversion back to a number clamps to the range the knob holds at the moment of the call.
 */
#include "AIMKnobTextEntry.h"

#include "CommsManager.h"
#include "TooltipManager.h"
#include "VantorSlider.h"

namespace AIMKnobTextEntry
{
double TextToNumber(const juce::String& text, double minimum, double maximum)
{
    // "12.5 dB" gives 12.5. "-" and "abc" hold no digit in the leading run and count as 0, which
    // is still clamped: in a range of 1 to 10 they give 1.
    const auto number = text.initialSectionContainingOnly("0123456789.-");
    const auto value = number.containsAnyOf("0123456789") ? number.getDoubleValue() : 0.0;
    return juce::jlimit(juce::jmin(minimum, maximum), juce::jmax(minimum, maximum), value);
}

juce::String TypedTextPath(const VantorSlider& knob)
{
    return knob.GetBasePath().Extend("Value").Extend("DisplayString").GetPath();
}

Vantor::Popover* AddValuePopover(Vantor::TooltipManager& tooltipManager, CommsManager& commsManager,
                                 juce::Component& parent, VantorSlider& knob,
                                 const juce::String& allowedCharacters, int characterLimit, int valueWidth,
                                 Vantor::Popover::Position position)
{
    auto* comms = &commsManager;
    const auto typedTextPath = TypedTextPath(knob);
    auto send = [comms, typedTextPath](const juce::String& text)
    {
        // The core parses what was typed; an empty text is no edit.
        if (text.isNotEmpty())
            comms->SendValueChangedMsg(typedTextPath, text);
    };
    // The popover lives with the page's tooltip manager, which may outlast the knob.
    juce::Component::SafePointer<VantorSlider> safeKnob(&knob);
    // The number passed in is ignored; the text is whatever display string the knob holds then, or
    // empty once the knob is gone.
    auto numberToText = [safeKnob](float)
    { return safeKnob != nullptr ? safeKnob->m_displayString.toString() : juce::String(); };
    auto textToNumber = [safeKnob](const juce::String& text)
    {
        return safeKnob != nullptr ? TextToNumber(text, safeKnob->m_minimum, safeKnob->m_maximum)
                                   : TextToNumber(text, 0.0, 0.0);
    };

    // referTo shares the knob's value source instead of copying its content, so later changes to
    // the knob's units and display string show through these two.
    juce::Value units;
    units.referTo(knob.m_displayUnits);
    juce::Value display;
    display.referTo(knob.m_displayString);
    auto* popover = tooltipManager.AddCommsValuePopover(
        parent, knob, juce::Value(juce::var()), units, juce::Value(juce::var()), send, display, numberToText,
        textToNumber, allowedCharacters, characterLimit, 0.0f, 0.0f, valueWidth, position, true);
    popover->m_followAnchor = true;
    popover->m_isPlaced = false;
    return popover;
}
} // namespace AIMKnobTextEntry
