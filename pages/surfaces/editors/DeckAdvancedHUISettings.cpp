/*
 * Places three tick boxes with captions to the right of the heading and binds each box to its own
 * leaf below huiPath. Captions, leaves and both member arrays share one index, so the order in the
 * constructor is also the order on screen.
 */
#include "DeckAdvancedHUISettings.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"

DeckAdvancedHUISettings::DeckAdvancedHUISettings(const VantorOrvoVmPath& huiPath,
                                                 const VantorOrvo::PageContext& context)
{
    const char* const captions[] = {"Always Fine Pan", "Always Fine Sends", "Show Auto State"};
    const char* const leaves[] = {"Pan", "Sends", "ShowAuto"};
    for (size_t i = 0; i < 3; ++i)
    {
        m_captions[i] = std::make_unique<juce::Label>();
        DeckSettingsRow::SetUpLabel(*m_captions[i], captions[i], juce::Justification::centredLeft);
        addAndMakeVisible(*m_captions[i]);

        m_tickBoxes[i] = DeckSettingsRow::MakeTickBox(huiPath.Extend(leaves[i]), context.commsManager);
        addAndMakeVisible(*m_tickBoxes[i]);
    }

    DeckSettingsRow::SetUpLabel(m_heading, "HUI", juce::Justification::centred, context.styleManager,
                                VantorOrvo::FontNames::RobotoRegular, 12.0f);
    addAndMakeVisible(m_heading);
}

void DeckAdvancedHUISettings::paint(juce::Graphics& g)
{
    DeckSettingsRow::PaintHeadingDivider(g, getHeight());
}

void DeckAdvancedHUISettings::resized()
{
    m_heading.setBounds(0, 0, juce::jmin(getWidth(), DeckSettingsRow::kHeadingWidth),
                        juce::jmin(getHeight(), DeckSettingsRow::kHeadingHeight));
    DeckSettingsRow::Slicer row(getWidth(), getHeight());
    // The returned piece is not used: the heading already has its bounds, and this only moves past
    // its column.
    row.Take(DeckSettingsRow::kHeadingWidth);
    for (size_t i = 0; i < 3; ++i)
    {
        // The first gap runs from the heading column, the later two from the previous caption. The
        // MCU row also starts with 39, which keeps the first tick box at the same x in both.
        row.Skip(i == 0 ? 39 : kOptionGap);
        m_tickBoxes[i]->setBounds(row.Take(LayerConfigConstants::kiTickboxWidth));
        m_captions[i]->setBounds(row.Take(LayerConfigConstants::kiTextboxWidth));
    }
}
