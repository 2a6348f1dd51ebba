/*
 * Lays out a title, a one-pixel dividing line and a paging control in one row. The control gets
 * its path and the comms manager on construction and does the paging itself.
 */
#include "DeckUserBankArea.h"

#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

DeckUserBankArea::DeckUserBankArea(const VantorOrvoVmPath& path, const juce::String& subPath,
                                   const juce::String& title, const VantorOrvo::PageContext& context)
{
    m_selector = std::make_unique<VantorPagingControl>(path.Extend(subPath), &context.commsManager);
    addAndMakeVisible(*m_selector);

    m_titleLabel.setText(title, juce::dontSendNotification);
    m_titleLabel.setJustificationType(juce::Justification::centred);
    m_titleLabel.setFont(
        context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f));
    addAndMakeVisible(m_titleLabel);
}

void DeckUserBankArea::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.fillRect(kTitleWidth, 0, 1, getHeight());
}

void DeckUserBankArea::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto titleWidth = juce::jmin(width, kTitleWidth);
    m_titleLabel.setBounds(0, 0, titleWidth, juce::jmin(height, kTitleHeight));

    // The gap gives way before x can pass the right edge: a width of 130 leaves 16 after the
    // title, so x is 130 and the selector gets no width.
    const auto x = titleWidth + juce::jmin(width - titleWidth, kGapAfterTitle);
    const auto cell = juce::jmax(height - 4, 0);
    // One square cell per tab plus two for the arrows: at height 38 a cell is 34, so 8 tabs ask
    // for 340.
    const auto selectorWidth = juce::jmin(width - x, (m_selector->GetNumTabs() + 2) * cell);
    m_selector->setBounds(x, 2, selectorWidth, cell);
}
