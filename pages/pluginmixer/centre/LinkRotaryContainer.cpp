/*
 * Builds a knob with its scale picture and legend, all on the same core path, and can attach a
 * popover for typing the value. Typed text goes to the core as it stands, and the popover shows
 * the display string held by the knob, so the core decides what an entry means. The popover is
 * optional: the methods that deal with it do nothing, or answer false, while there is none.
 */
#include "LinkRotaryContainer.h"

#include "CommsManager.h"
#include "TooltipManager.h"
#include "ValuePopoverContent.h"

namespace
{
const juce::Rectangle<int> kRotaryBounds{20, 1, 40, 41};
const juce::Rectangle<int> kScaleBounds{20, 0, 40, 59};
const juce::Rectangle<int> kLegendBounds{0, 35, 80, 20};
const juce::Colour kLegendColour{0xff8899a3};
} // namespace

LinkRotaryContainer::LinkRotaryContainer(CommsManager& comms, Vantor::TooltipManager& tooltips,
                                         const VantorOrvoVmPath& path, const juce::Image& strip,
                                         int frameCount, const juce::Image& scale,
                                         const juce::Font& legendFont)
    : m_comms(comms), m_tooltips(tooltips), m_legendFont(legendFont)
{
    m_rotary = std::make_unique<VantorGuiRotary>(&comms, path, juce::Slider::RotaryHorizontalVerticalDrag,
                                                 strip, frameCount, "LinkRotary", true, false);
    m_legendLabel = std::make_unique<VantorCommsFunctionLegendLabel>(path, 0, false, false, &comms);
    m_scaleImage = std::make_unique<VantorCommsImageComp>(scale, 1, path, false, &comms);

    m_legendArea.setBounds(kLegendBounds);
    addAndMakeVisible(m_legendArea);
    m_legendLabel->setColour(juce::Label::textColourId, kLegendColour);
    m_legendLabel->setFont(m_legendFont);
    m_legendLabel->setJustificationType(juce::Justification::centred);
    m_legendLabel->setAlwaysOnTop(true);
    // The compaction fields are filled before UpdateText, so that call already sees the font and
    // the width of 80.
    m_legendLabel->m_compact = true;
    m_legendLabel->m_compactionFont = m_legendFont;
    m_legendLabel->m_maximumWidth = (float)kLegendBounds.getWidth();
    m_legendLabel->UpdateText();
    m_legendLabel->setBounds(0, 0, kLegendBounds.getWidth(), kLegendBounds.getHeight());
    m_legendArea.addAndMakeVisible(*m_legendLabel);

    m_scaleImage->setBounds(kScaleBounds);
    addAndMakeVisible(*m_scaleImage);
    // Added last, the knob lies in front of the scale and the legend area. It spans 1 to 42 in
    // height and the legend starts at 35, so in the shared 7 rows the knob gets the mouse.
    m_rotary->setBounds(kRotaryBounds);
    addAndMakeVisible(*m_rotary);

    // A wheel always turns the knob, also inside a scrolling viewport.
    m_rotary->m_wheelModifierFlags = 0;
}

LinkRotaryContainer::~LinkRotaryContainer()
{
    // The popover points at the knob, so it has to go before the members are destroyed.
    if (m_popover != nullptr)
        m_tooltips.RemovePopover(m_popover);
}

// Meant to be called once per container, since m_popover keeps a single popover for the destructor
// to remove.
void LinkRotaryContainer::AddValuePopoverToRotary(juce::Component& parent,
                                                  const juce::String& allowedCharacters, int maxLength,
                                                  int valueWidth)
{
    auto* comms = &m_comms;
    // The path is worked out now and captured by value, so sending does not touch the container;
    // it does need the comms manager to be alive.
    const auto typedTextPath = m_rotary->GetBasePath().Extend("Value.DisplayString").GetPath();
    auto send = [comms, typedTextPath](const juce::String& text)
    {
        // The core parses what was typed; an empty text is no edit.
        if (text.isNotEmpty())
            comms->SendValueChangedMsg(typedTextPath, text);
    };
    // The two conversions do use the container, so they hold a pointer that turns null when it is
    // deleted, and then give an empty text or 0.
    juce::Component::SafePointer<LinkRotaryContainer> self(this);
    // The number passed in is ignored: the text is the knob's display string.
    auto valueToText = [self](float)
    { return self != nullptr ? self->m_rotary->m_displayString.toString() : juce::String(); };
    auto textToValue = [self](const juce::String& text)
    { return self != nullptr ? self->NumberFromText(text) : 0.0; };

    m_popover = m_tooltips.AddCommsValuePopover(
        parent, *m_rotary, juce::Value(juce::var()), m_rotary->m_displayUnits, juce::Value(juce::var()), send,
        m_rotary->m_displayString, valueToText, textToValue, allowedCharacters, maxLength, 0.0f, 0.0f,
        valueWidth, Vantor::Popover::Position::Above);
}

// Has an effect only after AddValuePopoverToRotary, and the setting is kept in the popover's
// content, not here.
void LinkRotaryContainer::SetPopoverReadOnly(bool readOnly)
{
    if (m_popover == nullptr)
        return;
    if (auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(m_popover->GetContent()))
        content->m_readOnly = readOnly;
}

bool LinkRotaryContainer::IsPopoverReadOnly() const
{
    if (m_popover == nullptr)
        return false;
    auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(m_popover->GetContent());
    return content != nullptr && content->m_readOnly;
}

double LinkRotaryContainer::NumberFromText(const juce::String& text) const
{
    // Reads just the leading run of number characters: "-12.5 dB" gives -12.5, while "dB" or a
    // text starting with a space gives an empty run and so 0.
    const auto run = text.initialSectionContainingOnly("0123456789.-");
    const auto number = run.getDoubleValue();
    const auto minimum = m_rotary->m_minimum, maximum = m_rotary->m_maximum;
    // The result is held within the knob's range. With a range of 1 to 10, "abc" reads as 0 and
    // returns 1, and "25" returns 10.
    if (number < minimum)
        return minimum;
    return juce::jmin(number, maximum);
}
