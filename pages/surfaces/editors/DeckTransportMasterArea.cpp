/*
 * Builds one settings row: a heading, then a tick box with its caption to the right. The
 * constructor binds the tick box to a path below the layer, so this class stores no copy of the
 * setting and only places and paints the parts.
 */
#include "DeckTransportMasterArea.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"

DeckTransportMasterArea::DeckTransportMasterArea(const VantorOrvoVmPath& layerPath,
                                                 const VantorOrvo::PageContext& context)
{
    DeckSettingsRow::SetUpLabel(m_heading, "TRANSPORT", juce::Justification::centred, context.styleManager,
                                VantorOrvo::FontNames::RobotoRegular, 12.0f);
    addAndMakeVisible(m_heading);

    m_caption = std::make_unique<juce::Label>();
    DeckSettingsRow::SetUpLabel(*m_caption, "This layer is the transport master",
                                juce::Justification::centredLeft);
    addAndMakeVisible(*m_caption);

    m_tickBox = DeckSettingsRow::MakeTickBox(layerPath.Extend("IsTransportMaster"), context.commsManager);
    addAndMakeVisible(*m_tickBox);
}

void DeckTransportMasterArea::paint(juce::Graphics& g)
{
    DeckSettingsRow::PaintHeadingDivider(g, getHeight());
}

void DeckTransportMasterArea::resized()
{
    m_heading.setBounds(0, 0, juce::jmin(getWidth(), DeckSettingsRow::kHeadingWidth),
                        juce::jmin(getHeight(), DeckSettingsRow::kHeadingHeight));
    DeckSettingsRow::Slicer row(getWidth(), getHeight());
    // The order of these calls is the layout: the heading column is used up first, then a gap of
    // 39, then the tick box, and the caption gets whatever width is left.
    row.Take(DeckSettingsRow::kHeadingWidth);
    row.Skip(39);
    m_tickBox->setBounds(row.Take(LayerConfigConstants::kiTickboxWidth));
    m_caption->setBounds(row.TakeRest());
}
