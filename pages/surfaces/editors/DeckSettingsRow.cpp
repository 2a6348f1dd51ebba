/*
 * Supplies stateless helpers for tick boxes, labels and the divider, plus the Slicer, whose
 * position moves right with each Take, so columns have to be cut in left-to-right order.
 */
#include "DeckSettingsRow.h"

#include "BinaryData.h"
#include "LayerConfigConstants.h"
#include "ParsedArtwork.h"
#include "VantorOrvoStyleManager.h"

namespace DeckSettingsRow
{
namespace
{
std::unique_ptr<juce::Drawable> Icon(bool ticked, float opacity)
{
    auto drawable =
        ticked ? ParsedArtwork::CopyOf(BinaryData::ico_checkbox_ticked_svg,
                                       BinaryData::ico_checkbox_ticked_svgSize)
               : ParsedArtwork::CopyOf(BinaryData::ico_checkbox_svg, BinaryData::ico_checkbox_svgSize);
    // The opacity lives in the artwork's colours: the framework's drawable
    // button sets the alpha of the drawing it shows to 1 whenever its state
    // changes, which would leave every state drawn in full white.
    if (drawable != nullptr)
        drawable->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(opacity));
    return drawable;
}
} // namespace

std::unique_ptr<VantorOrvo::CommsDrawableButton> MakeTickBox(const VantorOrvoVmPath& path,
                                                             CommsManager& commsManager)
{
    VantorOrvo::DrawableButton::IconPlacement placement;
    placement.flags = VantorOrvo::DrawableButton::IconPlacement::IconLeftOfText |
                      VantorOrvo::DrawableButton::IconPlacement::SpaceAround;
    placement.textMargin = {0.0f, 6.0f, 0.0f, 0.0f};

    auto tickBox = std::make_unique<VantorOrvo::CommsDrawableButton>(
        path, placement, Vantor::Buttons::PressRelease, false, true, &commsManager);
    const auto normal = Icon(false, 0.33f), over = Icon(false, 0.66f);
    const auto normalOn = Icon(true, 0.5f), overOn = Icon(true, 0.75f);
    // Hovering brightens the box in both states, 0.33 to 0.66 unticked and 0.5 to 0.75 ticked. The
    // null entries are the pressed and disabled drawings, which get no artwork of their own.
    tickBox->setImages(normal.get(), over.get(), nullptr, nullptr, normalOn.get(), overOn.get());
    return tickBox;
}

void SetUpLabel(juce::Label& label, const juce::String& text, juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(justification);
}

// Leaves text and justification to the shorter overload and adds the font.
void SetUpLabel(juce::Label& label, const juce::String& text, juce::Justification justification,
                const VantorOrvoStyleManager& styles, const char* fontName, float pointHeight)
{
    SetUpLabel(label, text, justification);
    label.setFont(styles.GetFont(fontName).withPointHeight(pointHeight));
}

// Keeps m_x + m_remaining equal to the starting width. For a width of 300, Take(114), Skip(39) and
// Take(180) leave the last slice at x 153 with 147 pixels instead of 180; a negative width yields
// an empty slice.
juce::Rectangle<int> Slicer::Take(int width)
{
    const auto taken = juce::jlimit(0, m_remaining, width);
    const juce::Rectangle<int> slice(m_x, 0, taken, m_height);
    m_x += taken;
    m_remaining -= taken;
    return slice;
}

// Fills the pixel column at x 114, the first one to the right of the heading.
void PaintHeadingDivider(juce::Graphics& g, int height)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.fillRect(kHeadingWidth, 0, 1, height);
}
} // namespace DeckSettingsRow
