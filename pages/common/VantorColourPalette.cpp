#include "VantorColourPalette.h"

#include "FontNames.h"
#include "LedColourMapper.h"
#include "VantorOrvoStyleManager.h"

#include <algorithm>

namespace
{
using Mapper = Vantor::LedColourMapper;

/** The screen colour of "not set": the only colour that makes the default swatch. */
juce::Colour NotSetColour()
{
    return Mapper::GetJuceColourFromLedColour(Vantor::ZelProperties::LedColourType_NotSet);
}
} // namespace

VantorColourPalette::VantorColourPalette(int numColumns, int cellSize, int spacing,
                                         const VantorOrvoStyleManager& styles)
    : m_numColumns(numColumns), m_cellSize(cellSize), m_spacing(spacing),
      m_font(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f))
{
    setWantsKeyboardFocus(true);
}

VantorColourPalette::~VantorColourPalette()
{
    RemoveSwatches();
}

void VantorColourPalette::RemoveSwatches()
{
    for (auto& [colour, swatch] : m_swatches)
        swatch.m_hover.removeListener(this);
    m_swatches.clear();
    m_numRows = 0;
}

VantorColourPalette::DisplayData&
VantorColourPalette::AddSwatch(juce::Colour colour, juce::Rectangle<float> bounds, const juce::String& text)
{
    auto& swatch = m_swatches[colour];
    swatch.m_bounds = bounds;
    swatch.m_text = text;
    swatch.m_hover.addListener(this);
    return swatch;
}

void VantorColourPalette::UpdateDisplayInfo(HasDisplayInfo* source)
{
    RemoveSwatches();

    const auto c = m_numColumns, s = m_cellSize, p = m_spacing;
    const auto notSet = NotSetColour();
    bool hasDefault = false;
    int numCells = 0;

    if (source != nullptr)
    {
        for (const auto& [colour, name] : source->GetDisplayInfo())
        {
            juce::ignoreUnused(name);

            // A colour without an LED value of its own (an LED value with no screen
            // colour, such as the lamp, comes back as transparent black) would make
            // an invisible swatch that sends "not set": only "not set" itself makes
            // the default swatch, the others are left out.
            if (Mapper::GetLedColourFromJuceColour(colour) == Vantor::ZelProperties::LedColourType_NotSet)
            {
                hasDefault = hasDefault || colour == notSet;
                continue;
            }

            if (m_swatches.count(colour) != 0)
                continue;

            if (numCells >= m_numRows * c)
                ++m_numRows;
            const auto column = c > 0 ? numCells % c : 0;
            AddSwatch(
                colour,
                juce::Rectangle<int>(p + (s + p) * column, p + (s + p) * (m_numRows - 1), s, s).toFloat(),
                {});
            ++numCells;
        }
    }

    const auto width = p + (s + p) * juce::jmin(c, numCells);
    auto height = p + (s + p) * m_numRows;

    if (hasDefault)
    {
        AddSwatch(notSet, juce::Rectangle<int>(p, height, width - 2 * p, s).toFloat(), kDefaultText);
        height += s + p;
    }

    setSize(width, height);
    repaint();
}

void VantorColourPalette::paint(juce::Graphics& g)
{
    const auto& font = m_font;

    for (const auto& [colour, swatch] : m_swatches)
    {
        const auto bounds = swatch.m_bounds;
        g.setColour(colour);
        g.fillRoundedRectangle(bounds, 3.0f);

        if (static_cast<bool>(swatch.m_hover.getValue()))
        {
            const auto inner = bounds.withSizeKeepingCentre(juce::jmax(0.0f, bounds.getWidth() - 2.0f),
                                                            juce::jmax(0.0f, bounds.getHeight() - 2.0f));
            g.setColour(juce::Colours::black);
            g.drawRoundedRectangle(inner, 2.0f, 1.0f);
            g.setColour(juce::Colours::white);
            g.drawRoundedRectangle(bounds, 3.0f, 1.0f);
        }

        if (swatch.m_text.isNotEmpty())
        {
            g.setColour(juce::Colour(0x99ffffff));
            g.setFont(font);
            g.drawText(swatch.m_text, bounds, juce::Justification::centred, false);
            g.setColour(juce::Colours::white.withAlpha(0.4f));
            g.drawRoundedRectangle(bounds, 3.0f, 1.0f);
        }
    }
}

void VantorColourPalette::mouseMove(const juce::MouseEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    for (auto& [colour, swatch] : m_swatches)
        swatch.m_hover = swatch.m_bounds.contains(event.position);
}

void VantorColourPalette::mouseExit(const juce::MouseEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    for (auto& [colour, swatch] : m_swatches)
        swatch.m_hover = false;
}

void VantorColourPalette::mouseDown(const juce::MouseEvent& event)
{
    if (m_requester == nullptr || !IsOwnEvent(event))
        return;

    for (const auto& [colour, swatch] : m_swatches)
    {
        if (swatch.m_bounds.contains(event.position))
        {
            m_requester->OnColourSelected(colour);
            break;
        }
    }

    // A left press picks and closes; any other button picks and leaves the palette open.
    if (event.mods.isLeftButtonDown() && m_popover != nullptr)
        m_popover->postCommandMessage(Vantor::Popover::kModalHideCommand);
}

void VantorColourPalette::valueChanged(juce::Value&)
{
    // Flags change asynchronously, so moving from one swatch to the next may
    // report the new hover before the old one ends: the cursor follows whether
    // any swatch is under the pointer now.
    const auto anyHovered =
        std::any_of(m_swatches.begin(), m_swatches.end(),
                    [](const auto& entry) { return static_cast<bool>(entry.second.m_hover.getValue()); });
    setMouseCursor(anyHovered ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}
