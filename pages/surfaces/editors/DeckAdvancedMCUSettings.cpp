/*
 * Builds a row with a single option, a tick box bound to DisableHandshaking below mcuPath with its
 * caption to the right. The heading gets its bounds directly, while box and caption are cut from
 * the row in call order, so reordering the calls in resized() reorders the screen.
 */
#include "DeckAdvancedMCUSettings.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"

DeckAdvancedMCUSettings::DeckAdvancedMCUSettings(const VantorOrvoVmPath& mcuPath,
                                                 const VantorOrvo::PageContext& context)
{
    m_caption = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_caption, "Disable handshaking", juce::Justification::centredLeft);
    addAndMakeVisible(*m_caption);

    m_tickBox = DeckSettingsRow::MakeTickBox(mcuPath.Extend("DisableHandshaking"), context.commsManager);
    addAndMakeVisible(*m_tickBox);

    DeckSettingsRow::SetUpLabel(m_heading, "MCU", juce::Justification::centred, context.styleManager,
                                VantorOrvo::FontNames::RobotoRegular, 12.0f);
    addAndMakeVisible(m_heading);
}

void DeckAdvancedMCUSettings::paint(juce::Graphics& g)
{
    DeckSettingsRow::PaintHeadingDivider(g, getHeight());
}

void DeckAdvancedMCUSettings::resized()
{
    // The smaller of the two sizes wins, so the heading stays inside a row that is still small or
    // empty.
    m_heading.setBounds(0, 0, juce::jmin(getWidth(), DeckSettingsRow::kHeadingWidth),
                        juce::jmin(getHeight(), DeckSettingsRow::kHeadingHeight));
    DeckSettingsRow::Slicer row(getWidth(), getHeight());
    // Called only to step past the heading's column.
    row.Take(DeckSettingsRow::kHeadingWidth);
    row.Skip(39);
    m_tickBox->setBounds(row.Take(LayerConfigConstants::kiTickboxWidth));
    m_caption->setBounds(row.Take(LayerConfigConstants::kiTextboxWidth));
}
