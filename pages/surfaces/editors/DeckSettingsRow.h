#pragma once

#include "CommsDrawableButton.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The pieces the option rows of a DAW layer share: their tick boxes, their
    labels and the left-to-right slicing of a row into columns. */
namespace DeckSettingsRow
{
/** A column's worth of width: the heading column of every option row. */
inline constexpr int kHeadingWidth = 114;
inline constexpr int kHeadingHeight = 38;

/** A tick box bound to the switch at `path`: ticked while "BoolLedState" is
    true, every click sends the switch's press commands, enabled while the
    input is valid and shown while the output is valid. */
std::unique_ptr<VantorOrvo::CommsDrawableButton> MakeTickBox(const VantorOrvoVmPath& path,
                                                             CommsManager& commsManager);

/** Sets up a plain label: the text and the justification. */
void SetUpLabel(juce::Label& label, const juce::String& text, juce::Justification justification);

/** Sets up a plain label in the font of `styles` named `fontName` at `pointHeight`. */
void SetUpLabel(juce::Label& label, const juce::String& text, juce::Justification justification,
                const VantorOrvoStyleManager& styles, const char* fontName, float pointHeight);

/** Cuts slices from the left of a row's width; a slice never goes past what
    remains, so every slice of a narrow row is clipped, never negative. */
class Slicer
{
public:
    Slicer(int width, int height) : m_remaining(juce::jmax(0, width)), m_height(juce::jmax(0, height)) {}

    /** The next `width` pixels (or what remains) at full height. */
    juce::Rectangle<int> Take(int width);
    /** Leaves the next `width` pixels (or what remains) empty. */
    void Skip(int width) { Take(width); }
    /** Everything that remains. */
    juce::Rectangle<int> TakeRest() { return Take(m_remaining); }
    int GetRemaining() const noexcept { return m_remaining; }
    int GetX() const noexcept { return m_x; }

private:
    int m_x = 0;
    int m_remaining;
    int m_height;
};

/** Draws the vertical divider right of the heading column over the full height. */
void PaintHeadingDivider(juce::Graphics& g, int height);
} // namespace DeckSettingsRow
