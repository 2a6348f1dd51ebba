#pragma once

#include "ContentContainer.h"

#include <limits>

class VantorOrvoStyleManager;

/** The content of a layer configuration page's "PORT CONFIGURATION" popup: a
    read-only text telling which virtual MIDI ports to set up in the layer's
    DAW, one block per unit of the surface. The text is built here from fixed
    phrases and the popup takes the text's size. */
class PortConfigMessagePopup : public VantorOrvo::ContentContainer
{
public:
    /** A layer has four ports: units beyond the fourth would name the next layer's. */
    static constexpr int kMaxUnits = 4;

    explicit PortConfigMessagePopup(const VantorOrvoStyleManager& styles);
    ~PortConfigMessagePopup() override = default;

    /** Whether there are instructions for a `LayerOption` value: PORT is shown
        only for those. */
    static bool HasInstructionsFor(int layerOption) noexcept;

    /** The instruction text for a layer (from 1), its option, the number of
        units and the surface's controller name; empty for an option without
        instructions. */
    static juce::String MakeInstructions(int layerNumber, int layerOption, int numberOfUnits,
                                         const juce::String& deviceName);

    /** `text` with "es" (after a final "s") or "s" appended when `count` is 2 or more. */
    static juce::String MaybePluralise(const juce::String& text, int count);

    /** Shows the instructions for the layer and takes their size; for an option
        without instructions it hides itself and keeps its text. */
    void ShowForSetup(int layerNumber, int layerOption, int numberOfUnits, juce::String deviceName);

    /** The widest the popup may be, frame excluded, so that it stays inside its window; its
        lines wrap when the text is wider. No limit until set. */
    void SetMaximumWidth(int width) noexcept { m_maximumWidth = width; }

    void resized() override;

    juce::TextEditor& GetTextBox() noexcept { return m_textBox; }

private:
    juce::TextEditor m_textBox;
    const juce::Rectangle<int> m_measuringBounds{0, 0, 100, 30};
    int m_maximumWidth = std::numeric_limits<int>::max();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PortConfigMessagePopup)
};
