#pragma once

#include "Popover.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>
#include <utility>

class VantorOrvoStyleManager;

/** The content of the popover that offers LED colours: a grid of square
    swatches and, when the offered colours include "not set", a full-width
    "DEFAULT" swatch below them. It knows nothing of the core: it asks a display
    information source for the colours and hands the one clicked to a requester. */
class VantorColourPalette : public Vantor::Popover::Content, public juce::Value::Listener
{
public:
    /** Told of the colour the user picked. */
    class RequestsColour
    {
    public:
        virtual void OnColourSelected(const juce::Colour& colour) = 0;
        virtual ~RequestsColour() = default;
    };

    /** Gives the colours to offer, each with its display name, in offering order. */
    class HasDisplayInfo
    {
    public:
        virtual juce::Array<std::pair<juce::Colour, juce::String>> GetDisplayInfo() = 0;
        virtual ~HasDisplayInfo() = default;
    };

    /** One swatch. */
    struct DisplayData
    {
        juce::Rectangle<float> m_bounds;
        juce::Value m_hover{juce::var(false)};
        juce::String m_text; ///< empty for a grid cell, "DEFAULT" for the default swatch
    };

    /** The swatches' texts are drawn in a font of `styles`. */
    VantorColourPalette(int numColumns, int cellSize, int spacing, const VantorOrvoStyleManager& styles);
    ~VantorColourPalette() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void valueChanged(juce::Value& value) override;

    /** Rebuilds every swatch from the source and resizes the palette, keeping its position. */
    void UpdateDisplayInfo(HasDisplayInfo* source);

    /** Clicks are ignored while there is no requester. */
    void SetRequester(RequestsColour* requester) noexcept { m_requester = requester; }
    RequestsColour* GetRequester() const noexcept { return m_requester; }

    struct ColourHash
    {
        size_t operator()(juce::Colour colour) const noexcept { return colour.getARGB(); }
    };
    using Swatches = std::unordered_map<juce::Colour, DisplayData, ColourHash>;

    const Swatches& GetSwatches() const noexcept { return m_swatches; }
    int GetNumRows() const noexcept { return m_numRows; }

    static constexpr const char* kDefaultText = "DEFAULT";

private:
    void RemoveSwatches();
    DisplayData& AddSwatch(juce::Colour colour, juce::Rectangle<float> bounds, const juce::String& text);
    /** Only presses on the palette itself count: the popover also forwards the
        anchor's and its frame's mouse events to its content. */
    bool IsOwnEvent(const juce::MouseEvent& event) const noexcept { return event.eventComponent == this; }

    Swatches m_swatches;
    int m_numColumns = 0;
    int m_numRows = 0;
    int m_cellSize = 0;
    int m_spacing = 0;
    juce::Font m_font;
    RequestsColour* m_requester = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorColourPalette)
};
