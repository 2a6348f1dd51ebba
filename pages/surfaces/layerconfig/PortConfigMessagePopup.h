#pragma once

#include "ContentContainer.h"
#include "PropertyTypes.pb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The content of a layer's "PORT CONFIGURATION" popup: tells, for the layer's DAW, which menu
    to open in the DAW and which virtual MIDI port to pick for each unit of the surface. The text
    is built here from fixed phrases, shown read-only, and the popup takes the text's size. */
class PortConfigMessagePopup : public VantorOrvo::ContentContainer
{
public:
    /** A layer has four ports: units beyond the fourth would name the next layer's. */
    static constexpr int kMaxUnits = 4;

    PortConfigMessagePopup();

    /** Shows the instructions of `option` for layer `layer` (from 1) with `units` units named
        after `deviceName`; hides the popup, keeping its last text, for an option without them. */
    void ShowForSetup(int layer, Vantor::ZelProperties::LayerOption option, int units,
                      juce::String deviceName);

    /** The instruction text, or nothing for an option without instructions. */
    static std::optional<juce::String> BuildText(int layer, Vantor::ZelProperties::LayerOption option,
                                                 int units, const juce::String& deviceName);

    /** `text` with "es" (after a final "s") or "s" appended when `count` is 2 or more. */
    static juce::String MaybePluralise(const juce::String& text, int count);

    void resized() override;

    juce::TextEditor& GetTextBox() noexcept { return m_textBox; }

private:
    juce::TextEditor m_textBox;
    const juce::Rectangle<int> m_measuringBounds{0, 0, 100, 30};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PortConfigMessagePopup)
};
